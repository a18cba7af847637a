// VesmarSnapshot: the communication and voice scenes: sample channels, members, lines and private
// conversations in the chat state, the voice state with the harness's engine, the window on its tab,
// and their rows of the scene table.
#include <stdexcept>

#include "config/Profile.h"
#include "config/Settings.h"
#include "features/VesmarFeatures.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/voice/NullVoiceEngine.h"
#include "game/World.h"
#include "game/managers/ChatManager.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/SnapshotVoiceEngine.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"

namespace {

using Scenes = VesmarSnapshotScenes;

// The player's chat name, the four sample players of the channel, and three names outside it: one
// who writes, one more, and one nobody has.
constexpr const char16_t* ChatName = u"Snapshot";
// The order carries meaning: ChannelTalk adds index 0 with 1 where the other three get 0,
// Conversation talks to index 3, and later scenes write from indexes 0 and 1. Reordering the names
// changes who plays which part.
constexpr const char16_t* Players[] = {u"Beatriz da Torre", u"Joaquim", u"Lia", u"Osvaldo"};
constexpr const char16_t* Fifth = u"Rainha das Abelhas";
constexpr const char16_t* Sixth = u"Capitão Rubro";
constexpr const char16_t* Nobody = u"Fantasma";

// Opens the window on the given tab through the scene's callback. Both an unset callback and a
// null window end in an exception, so callers use the result without a check of their own.
std::shared_ptr<VesmarCommsGump> CommsWindow(Scenes& scenes, World& world, std::int32_t tab) {
    if (!scenes.OpenComms)
        throw std::runtime_error("no communication window");
    std::shared_ptr<VesmarCommsGump> window = scenes.OpenComms(world, tab);
    if (!window)
        throw std::runtime_error("the communication window did not open");
    return window;
}

// Turns a world without a chat manager into an exception and otherwise hands out a reference. The
// world keeps ownership, so the reference must not outlive it.
ChatManager& Chat(World& world) {
    if (!world.ChatManager)
        throw std::runtime_error("no chat");
    return *world.ChatManager;
}

// Chat as a fresh login with the chat name sent: no channel, member, line or conversation.
void ResetChat(ChatManager& chat) {
    for (ChatConversation* open : chat.Conversations.GetOpen())
        chat.Conversations.Close(open->Name);
    chat.Conversations.ViewedName.reset();
    chat.Conversations.PendingSent.clear();
    chat.Conversations.UnseenChannelLines = 0;
    chat.Log.Lines.clear();
    chat.Channels.clear();
    chat.Members.clear();
    chat.CurrentChannel.clear();
    // The left side is the manager's own field and the right side the constant of the same name
    // above. The scenes pass that constant as recipient or sender, so it has to be in place before
    // lines are added.
    chat.ChatName = ChatName;
    chat.Status = 1;
    chat.Touch();
}

// Puts the player and the four samples into General and adds five lines: a system notice, three
// from other players and one of the player's own. It expects the empty state that ResetChat
// leaves, as it only adds.
void ChannelTalk(ChatManager& chat) {
    chat.CurrentChannel = u"General";
    chat.AddMember(ChatName, 0);
    // The bound is written out and has to match the size of Players. Only index 0, Beatriz, is
    // added with 1.
    for (std::size_t i = 0; i < 4; ++i)
        chat.AddMember(Players[i], i == 0 ? 1 : 0);
    const ChatLine lines[] = {
        {ChatLineKind::System, std::nullopt, u"Você entrou no canal General.", false},
        {ChatLineKind::Message, Players[0], u"Alguém sabe onde fica o ferreiro da vila?", false},
        {ChatLineKind::Message, Players[1], u"Perto da praça, ao lado do banco.", false},
        {ChatLineKind::Emote, Players[1], u"aponta para o norte", false},
        {ChatLineKind::Message, ChatName, u"Obrigado, vou passar lá.", true},
    };
    for (const ChatLine& line : lines) {
        // Lines of other players are noted as well as logged. The system line has no sender, and
        // testing that first keeps the dereference valid; the player's own line is left out by
        // IsSelf. That makes three noted lines out of the five.
        if (line.Sender && !chat.Conversations.IsSelf(*line.Sender))
            chat.Conversations.NoteChannelLine();
        chat.Log.Add(line);
    }
    chat.Touch();
}

// A line the player sends, as the server echoes it.
void Sent(ChatManager& chat, const std::u16string& to, const std::u16string& text) {
    // The line goes in twice: RecordSent files it under the recipient, then AddPrivate delivers it
    // with the player as the sender and the recipient as last argument. Incoming lines use
    // AddPrivate alone, with the two names swapped.
    chat.Conversations.RecordSent(to, text);
    chat.AddPrivate(ChatName, text, to);
}

// Builds a four-line exchange with Players[3], two lines from either side, and then one line to a
// name that nobody has.
void Conversation(ChatManager& chat) {
    Sent(chat, Players[3], u"Oi! Ainda tem aquele arco à venda?");
    chat.AddPrivate(Players[3], u"Tenho sim, 300 moedas.", ChatName);
    Sent(chat, Players[3], u"Fechado, te encontro no porto.");
    chat.AddPrivate(Players[3], u"Combinado!", ChatName);
    const std::u16string lost = u"Você está aí?";
    // Only RecordSent is called here, not Sent: a line to an unknown player gets no echo, just the
    // error that follows.
    chat.Conversations.RecordSent(Nobody, lost);
    const std::u16string error = std::u16string(u"Não há nenhum jogador chamado ") + Nobody + u".";
    // Error reports whether it took the text for that conversation. When it returns false the text
    // becomes a system line instead, so the message is not lost.
    if (!chat.Conversations.Error(Nobody, error))
        chat.AddLine(ChatLineKind::System, std::nullopt, error);
}

} // namespace

// Variant 0 shows channel talk only; 1 adds the conversation and opens it; 2 adds two lines from
// Players[0]; 3 combines these, adds four more senders and opens the one with Fifth; 4 has the
// channel list but no joined channel. The chat is filled first and the window opened last, so it
// opens on the finished state.
std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::CommsChatSnapshot(VesmarSnapshotScenes& scenes,
                                                                         World& world, std::int32_t variant) {
    // A window left from an earlier scene goes before the chat is reset, so it is not around while
    // the state under it is torn down.
    if (const auto open = scenes.WindowManager().GetGump<VesmarCommsGump>())
        open->Dispose();
    ChatManager& chat = Chat(world);
    ResetChat(chat);
    for (const char16_t* name : {u"General", u"Help", u"Trade", u"Looking For Group"})
        chat.AddChannel(name, false);
    chat.AddChannel(u"Guilda dos Lobos do Norte", true);

    // Without ChannelTalk, CurrentChannel stays empty as ResetChat left it, and there are no
    // members or channel lines, while the five channels added above remain on offer.
    if (variant != 4)
        ChannelTalk(chat);
    if (variant == 1 || variant == 3)
        Conversation(chat);
    if (variant == 2 || variant == 3) {
        chat.AddPrivate(Players[0], u"Vamos caçar hoje à noite?", ChatName);
        chat.AddPrivate(Players[0], u"Leve poções, o caminho é longo.", ChatName);
    }
    if (variant == 3) {
        chat.AddPrivate(Fifth, u"Mel fresco na praça ao meio-dia!", ChatName);
        chat.AddPrivate(Players[1], u"Obrigado pela ajuda ontem.", ChatName);
        chat.AddPrivate(Sixth, u"O navio parte ao amanhecer.", ChatName);
        chat.AddPrivate(Nobody, u"Estou aqui agora.", ChatName);
    }

    const std::shared_ptr<VesmarCommsGump> window = CommsWindow(scenes, world, VesmarCommsGump::Channels);
    // Variants 0, 2 and 4 skip this and stay on the channel view, so private lines in variant 2
    // arrive without their conversation being opened here.
    if (variant == 1)
        window->StartPrivate(Players[3]);
    else if (variant == 3)
        window->StartPrivate(Fifth);
    return window;
}

// Stages voice chat in a fixed order: engine, input device, state, then the window. The state
// number is cast to VoiceState without a check, so a caller must pass a value of that enum; the
// rows below use 1, 4, 7 and 9.
std::shared_ptr<Game::UI::Gumps::Gump>
VesmarSnapshot::VoiceSnapshot(VesmarSnapshotScenes& scenes, World& world, bool sampleEngine,
                              std::int32_t state, bool serverOff, bool keyRefused,
                              const std::vector<VesmarVoice::Nearby>& nearby) {
    const std::shared_ptr<VesmarVoice> voice = scenes.Feature().Voice;
    if (!voice)
        throw std::runtime_error("no voice chat");
    if (sampleEngine)
        voice->set_Engine(std::make_shared<SnapshotVoiceEngine>());
    else
        voice->set_Engine(std::make_shared<NullVoiceEngine>());
    // Settings are optional: an unset callback and a null result both skip the assignment, and the
    // scene still goes on. The device name follows the engine choice, so a sample engine is paired
    // with one of its own devices.
    if (Settings* settings = scenes.ProgramSettings ? scenes.ProgramSettings() : nullptr)
        settings->VoiceInputDevice = sampleEngine ? SnapshotVoiceEngine::UsbInterface : "";
    // The state is staged after the engine is in place and before the window opens, so the window
    // is built from the staged values.
    voice->SnapshotState(static_cast<VoiceState>(state), serverOff, nearby);
    const std::shared_ptr<VesmarCommsGump> window = CommsWindow(scenes, world, VesmarCommsGump::Voice);
    // The refused key is a flag of the window, not of the voice state, so it can be set only once
    // the window exists. UpdateKeyHint then has to run for the hint to follow the changed flag.
    if (keyRefused) {
        window->KeyRefused = true;
        window->UpdateKeyHint();
    }
    return window;
}

void VesmarSnapshotScenes::CommsRows(const AddRow& add) {
    using S = VesmarSnapshot;
    add("comms-canais",
        [](Scenes& s, World& w) -> GumpPtr { return CommsWindow(s, w, VesmarCommsGump::Channels); });
    add("comms-voz", [](Scenes& s, World& w) { return S::VoiceSnapshot(s, w, false, 1, false, false, {}); });
    // Unlike VoiceSnapshot, this row does not stage a state: it switches voice on in the profile
    // and calls Start with the null engine, so the window shows whatever state that start leads
    // to.
    add("comms-voz-ligada", [](Scenes& s, World& w) -> GumpPtr {
        const std::shared_ptr<VesmarVoice> voice = s.Feature().Voice;
        if (!voice)
            throw std::runtime_error("no voice chat");
        voice->set_Engine(std::make_shared<NullVoiceEngine>());
        // The flag is set before Start, so a start that consults the profile finds voice enabled.
        // Without a profile the step is skipped.
        if (Profile* profile = s.CurrentProfile ? s.CurrentProfile() : nullptr)
            profile->VesmarVoiceEnabled = true;
        voice->Start();
        return CommsWindow(s, w, VesmarCommsGump::Voice);
    });
    add("comms-voz-conectada",
        [](Scenes& s, World& w) { return S::VoiceSnapshot(s, w, true, 4, false, false, S::FakeNearby()); });
    add("comms-voz-servidor-desligado",
        [](Scenes& s, World& w) { return S::VoiceSnapshot(s, w, true, 7, true, false, {}); });
    add("comms-voz-tecla-recusada",
        [](Scenes& s, World& w) { return S::VoiceSnapshot(s, w, true, 4, false, true, S::FakeNearby()); });
    add("comms-voz-falhou",
        [](Scenes& s, World& w) { return S::VoiceSnapshot(s, w, true, 9, false, false, {}); });
    add("comms-mensagens", [](Scenes& s, World& w) -> GumpPtr {
        VesmarMailbox& mailbox = s.Feature().Mailbox;
        // The inbox is replaced before the window opens, and the letter to expand is then looked
        // up by index in the mailbox. The size check below guards that index.
        mailbox.SetInbox(S::FakeInbox());
        const std::shared_ptr<VesmarCommsGump> window = CommsWindow(s, w, VesmarCommsGump::Messages);
        // The fourth letter open, as a click on it leaves the list, without marking it read.
        if (mailbox.Inbox.size() > 3) {
            window->ExpandedOpen = true;
            window->ExpandedId = mailbox.Inbox[3].Id;
            // Refreshed after both ExpandedOpen and ExpandedId are set, so the list is rebuilt
            // with the letter already chosen.
            window->RefreshMail(true);
        }
        return window;
    });
    add("comms-online", [](Scenes& s, World& w) -> GumpPtr {
        s.Feature().Mailbox.SetOnline(S::FakeOnline());
        return CommsWindow(s, w, VesmarCommsGump::Online);
    });
    // A name's position is the variant it passes to CommsChatSnapshot: index 1,
    // comunicacao-privado, runs variant 1. New names must keep this match, and the loop bound
    // below must follow the count.
    const char* const chats[] = {"comunicacao-canal", "comunicacao-privado", "comunicacao-privado-novo",
                                 "comunicacao-varias", "comunicacao-sem-canal"};
    // The lambda copies n, because the row is a callable of its own and must not refer to a loop
    // variable that changes and then goes away.
    for (std::int32_t n = 0; n < 5; ++n)
        add(chats[n], [n](Scenes& s, World& w) { return S::CommsChatSnapshot(s, w, n); });
}
