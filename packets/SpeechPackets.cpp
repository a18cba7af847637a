// SpeechPackets: the speech packets: old and unicode speech, localized messages, the server's text
// prompts and the chat system's messages.
#include "packets/SpeechPackets.h"

#include <cstdint>
#include <string>

#include "base/clilocs/ClilocLoader.h"
#include "base/fonts/FontsLoader.h"
#include "base/io/StackDataReader.h"
#include "base/text/Format.h"
#include "base/text/ResGeneral.h"
#include "base/text/StringHelper.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "game/Entity.h"
#include "game/GameActions.h"
#include "game/World.h"
#include "game/managers/ChatManager.h"
#include "game/managers/MessageManager.h"
#include "login/ILoginScene.h"
#include "network/NetClientExtPing.h"
#include "packets/PacketHandlers.h"
#include "render/RenderedText.h"
#include "scenes/Scene.h"

namespace {

// Turns incoming speech, localized messages, prompts and chat commands into calls on the world's
// managers. Register binds each packet id to a handler, which reads its fields in wire order, so
// the reads can't be rearranged. The three speech handlers look up the speaker, choose a text kind
// and finish in MessageManager::HandleMessage. Prompts are stored in the same manager for a later
// answer, while ChatMessage updates ChatManager and echoes its lines through PrintChat.
constexpr std::int32_t TextKindSystem = 1;
constexpr std::int32_t TextKindObject = 2;
constexpr std::int32_t TextKindGuild = 3;
// Text offsets count from the packet's start, with the three bytes of id and length. Old speech: 3
// + 11 bytes of fixed fields + a 30-byte name = 44. Unicode speech adds a 4-byte language, which
// gives 48.
constexpr std::int32_t TalkTextOffset = 44;
constexpr std::int32_t UnicodeTalkTextOffset = 48;
// Flag bits that only packet 0xCC carries: the first puts the affix ahead of the text, the second
// makes the message a system one.
constexpr std::uint8_t AffixBefore = 0x01;
constexpr std::uint8_t AffixSystem = 0x02;
// A shard closes its party invitations with these.
constexpr std::uint32_t PartyInviteEnded[] = {1008092, 1005445};
constexpr WindowKind PartyInviteKind = WindowKind::PartyInvite;
// Enough for every open invitation; a window that never leaves the registry stops the loop.
constexpr int MaxInvitations = 64;

// All five fields must match, and the callers also check the name, so ordinary system speech isn't
// swallowed.
bool IsHandshake(std::uint32_t serial, std::uint16_t graphic, std::uint8_t type, std::uint16_t hue,
                 std::uint16_t font) {
    return serial == 0 && graphic == 0 && type == 0 && hue == 0xFFFF && font == 0xFFFF;
}

// Both 0 and 0xFFFFFFFF stand for "no object"; such speech is shown as system text.
bool IsObjectSerial(std::uint32_t serial) {
    return serial != 0 && serial != 0xFFFFFFFF;
}

// A speaker without a name takes the packet's name, or the text when that is empty too.
void NameSpeaker(Entity& speaker, const std::u16string& name, const std::u16string& text) {
    if (speaker.Name.empty())
        speaker.Name = name.empty() ? text : name;
}

// Without a loaded profile the hue falls back to 0.
void PrintChat(World& world, const std::u16string& text) {
    const Profile* profile = ProfileManager::Current.get();
    GameActions::Print(world, nullptr, text, profile ? profile->ChatMessageHue : 0, 0, 1, true);
}

// Text without the placeholder stays as it is, and later occurrences are left alone.
void ReplaceFirst(std::u16string& text, std::u16string_view what, std::u16string_view with) {
    const std::size_t at = text.find(what);
    if (at != std::u16string::npos)
        text.replace(at, what.size(), with);
}

} // namespace

// The slots are kept by reference and dereferenced at each use, so they and the window registry
// must outlive this object.
SpeechPackets::SpeechPackets(IWindowRegistry& windows,
                             const PacketServiceSlot<IObjectPacketServices>& objects,
                             const PacketServiceSlot<ISessionPacketServices>& session)
    : windows_(windows), objects_(objects), session_(session) {}

// The table calls back into this object, which therefore has to live as long as its handlers can
// be called.
void SpeechPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0x1C, *this, &SpeechPackets::Talk);
    handlers.Add(0x9A, *this, &SpeechPackets::ASCIIPrompt);
    handlers.Add(0xAE, *this, &SpeechPackets::UnicodeTalk);
    handlers.Add(0xB2, *this, &SpeechPackets::ChatMessage);
    handlers.Add(0xC1, *this, &SpeechPackets::DisplayClilocString);
    // Shares the handler with 0xC1; the handler reads the id again to tell the two layouts apart.
    handlers.Add(0xCC, *this, &SpeechPackets::DisplayClilocString);
    handlers.Add(0xC2, *this, &SpeechPackets::UnicodePrompt);
}

void SpeechPackets::Talk(World& world, StackDataReader& reader) {
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint16_t graphic = reader.ReadUInt16BE();
    const std::uint8_t type = reader.ReadUInt8();
    const std::uint16_t hue = reader.ReadUInt16BE();
    const std::uint16_t font = reader.ReadUInt16BE();
    const std::u16string name = reader.ReadRawString(30);
    std::u16string text;
    // A packet that ends with the name has no text, and the message goes on with an empty one.
    if (reader.Length() > TalkTextOffset) {
        reader.Seek(TalkTextOffset);
        text = reader.ReadRawString();
    }
    Entity* speaker = world.Get(serial);
    // The handshake is answered and never shown as speech.
    if (IsHandshake(serial, graphic, type, hue, font) && name.starts_with(u"SYSTEM")) {
        NetClientExt::Send_ACKTalk(world.Net());
        return;
    }
    std::int32_t kind = TextKindSystem;
    // Type 1 stays system text even when the speaker is known; otherwise a valid serial and a
    // found entity are both needed.
    if (type != 1 && IsObjectSerial(serial) && speaker) {
        kind = TextKindObject;
        NameSpeaker(*speaker, name, text);
    }
    world.MessageManager->HandleMessage(speaker, text, name, hue, MessageType(type), std::uint8_t(font), kind,
                                        false, u"");
}

void SpeechPackets::UnicodeTalk(World& world, StackDataReader& reader) {
    // Outside the game the packet is dropped with its fields unread; during the login scene it
    // only leaves log lines.
    if (!world.get_InGame()) {
        if (dynamic_cast<ILoginScene*>(SessionServices().CurrentScene())) {
            Log::Warn("UnicodeTalk received during LoginScene");
            if (reader.Length() > UnicodeTalkTextOffset) {
                Log::PushIndent();
                Log::Warn("Handled UnicodeTalk in LoginScene");
                Log::PopIndent();
            }
        }
        return;
    }
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint16_t graphic = reader.ReadUInt16BE();
    const std::uint8_t type = reader.ReadUInt8();
    const std::uint16_t hue = reader.ReadUInt16BE();
    const std::uint16_t font = reader.ReadUInt16BE();
    const std::u16string language = reader.ReadRawString(4);
    const std::u16string name = reader.ReadRawString();
    if (IsHandshake(serial, graphic, type, hue, font) &&
        StringHelper::EqualsIgnoreAsciiCase(name, u"system")) {
        NetClientExt::Send_ACKTalk(world.Net());
        return;
    }
    std::u16string text;
    if (reader.Length() > UnicodeTalkTextOffset) {
        // The name read before this has no fixed length, so the absolute seek puts the reader on
        // the text however far that read went.
        reader.Seek(UnicodeTalkTextOffset);
        text = reader.ReadString(TextEncoding::Utf16BE);
    }
    Entity* speaker = world.Get(serial);
    std::int32_t kind = TextKindSystem;
    // Guild and alliance speech is tested first, so it keeps its own kind even with a known
    // speaker, whose empty name is then not filled in.
    if (type == std::uint8_t(MessageType::Guild) || type == std::uint8_t(MessageType::Alliance)) {
        kind = TextKindGuild;
    } else if (type != 1 && IsObjectSerial(serial) && speaker) {
        kind = TextKindObject;
        NameSpeaker(*speaker, name, text);
    }
    const Profile* profile = ProfileManager::Current.get();
    // The packet's font serves only the handshake test; the text is shown in the profile's chat
    // font, or font 1 without a profile.
    world.MessageManager->HandleMessage(speaker, text, name, hue, MessageType(type),
                                        profile ? profile->ChatFont : 1, kind, true, language);
}

void SpeechPackets::DisplayClilocString(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    // Goes back to the id, which decides the layout, then past the two length bytes to the serial
    // at offset 3.
    reader.Seek(0);
    const std::uint8_t id = reader.ReadUInt8();
    reader.Seek(3);
    const std::uint32_t serial = reader.ReadUInt32BE();
    reader.Skip(2);
    const std::uint8_t type = reader.ReadUInt8();
    const std::uint16_t hue = reader.ReadUInt16BE();
    // Only the low byte counts: 0x0103 gives font 3.
    const std::uint8_t font = std::uint8_t(reader.ReadUInt16BE() & 0xFF);
    const std::uint32_t number = reader.ReadUInt32BE();
    Entity* speaker = world.Get(serial);
    // Called before the text lookup, so the listener also hears of numbers that end up showing
    // nothing.
    if (AssistantCliloc)
        AssistantCliloc(number);

    const bool affixed = id == 0xCC;
    // In 0xCC the flags come before the name and the affix after it. For 0xC1 the flags stay 0, so
    // no later flag test succeeds.
    const std::uint8_t flags = affixed ? reader.ReadUInt8() : 0;
    const std::u16string name = reader.ReadRawString(30);
    const std::u16string affix = affixed ? reader.ReadRawString() : std::u16string();

    // Runs ahead of the lookup below, so the invitations close even when the number has no text.
    for (const std::uint32_t ended : PartyInviteEnded) {
        if (number != ended)
            continue;
        for (int i = 0; i < MaxInvitations && Windows().Close(PartyInviteKind, 0); ++i) {
        }
    }

    std::u16string arguments;
    // The arguments are big-endian in 0xCC but little-endian in 0xC1; a packet that ends here has
    // none.
    if (reader.Position() < reader.Length())
        arguments = reader.ReadString(affixed ? TextEncoding::Utf16BE : TextEncoding::Utf16LE);
    const ClilocLoader* clilocs = ObjectServices().Clilocs();
    // A number the table lacks would translate to its placeholder: it shows nothing instead.
    if (!clilocs || !clilocs->GetString(std::int32_t(number), std::nullopt))
        return;
    std::u16string text = clilocs->Translate(std::int32_t(number), arguments);
    if (text.empty())
        return;
    // Trimming only tests for a blank affix; the affix is joined with its spaces. Text "50" and
    // affix " gold" give "50 gold" without the AffixBefore bit.
    if (!StringHelper::TrimWhiteSpace(affix).empty())
        text = (flags & AffixBefore) ? affix + text : text + affix;

    const FontsLoader* fonts = RenderedText::GetServices().Fonts;
    // A font that isn't available falls back to 0.
    const std::uint8_t shownFont = fonts && fonts->UnicodeFontExists(font) ? font : 0;

    std::int32_t kind = TextKindSystem;
    const bool fromSystem = !name.empty() && StringHelper::EqualsIgnoreAsciiCase(name, u"system");
    if (!IsObjectSerial(serial) || fromSystem) {
        kind = TextKindSystem;
    } else if (!speaker) {
        // A label needs its object, so one for an unknown object is dropped unless flagged as
        // system. Other types go on as system text.
        if (type == std::uint8_t(MessageType::Label) && !(flags & AffixSystem))
            return;
    } else {
        kind = TextKindObject;
        if (speaker->Name.empty())
            speaker->Name = name;
    }
    // The system flag changes the type only; a known speaker still keeps the object kind chosen
    // above.
    const MessageType shownType = (flags & AffixSystem) ? MessageType::System : MessageType(type);
    world.MessageManager->HandleMessage(speaker, text, name, hue, shownType, shownFont, kind, true, u"");
}

void SpeechPackets::ASCIIPrompt(World& world, StackDataReader& reader) {
    SetPrompt(world, reader, 1);
}

void SpeechPackets::UnicodePrompt(World& world, StackDataReader& reader) {
    SetPrompt(world, reader, 2);
}

void SpeechPackets::SetPrompt(World& world, StackDataReader& reader, std::int32_t kind) {
    // A prompt that arrives outside the game leaves the pending one untouched.
    if (!world.get_InGame())
        return;
    const std::uint64_t value = reader.ReadUInt64BE();
    MessageManager& messages = *world.MessageManager;
    messages.PromptKind = kind;
    // Splits the value back into its wire bytes, highest first: 0x0102030405060708 puts 0x01 at
    // index 0 (shift 56) and 0x08 at index 7 (shift 0).
    for (int i = 0; i < 8; ++i)
        messages.PromptData[std::size_t(i)] = std::uint8_t(value >> (56 - 8 * i));
    // Raised last, so listeners find the kind and the data already set.
    messages.RaiseServerPromptChanged();
}

void SpeechPackets::ChatMessage(World& world, StackDataReader& reader) {
    const std::uint16_t command = reader.ReadUInt16BE();
    ChatManager& chat = *world.ChatManager;
    // These helpers advance the reader, so the order of their calls is the order of the fields.
    const auto language = [&] { reader.Skip(4); };
    const auto text = [&] { return reader.ReadString(TextEncoding::Utf16BE); };
    const auto more = [&] { return reader.Position() < reader.Length(); };

    // These commands are numbered messages with up to two arguments; 37 to 39, left out of the
    // ranges, are spoken lines handled below.
    if ((command >= 1 && command <= 36) || (command >= 40 && command <= 44)) {
        language();
        const std::u16string first = text();
        const std::u16string second = more() ? text() : std::u16string();
        // Commands count from 1 and the messages from 0: command 10 takes message 9.
        std::u16string message = ChatManager::GetMessage(command - 1);
        if (message.empty())
            return;
        if (!first.empty()) {
            ReplaceFirst(message, u"%1", first);
            // Keeps the current channel's name in step when command 10 replaces it with the second
            // argument.
            if (command == 10 && first == chat.CurrentChannel)
                chat.CurrentChannel = second;
        }
        if (command == 10 || command == 23)
            ReplaceFirst(message, u"%2", second);
        // These three commands may belong to a conversation with the named person. If it claims
        // the message, the line stays out of the main chat log but is still printed below.
        const bool claimed =
            (command == 12 || command == 15 || command == 22) && chat.Conversations.Error(first, message);
        if (!claimed) {
            chat.AddLine(ChatLineKind::System, std::nullopt, message);
            chat.Touch();
        }
        PrintChat(world, message);
        return;
    }
    switch (command) {
    case 37:
    case 38: {
        language();
        const std::u16string name = ChatConversations::StripColour(text());
        const std::u16string line = ChatConversations::CleanText(text());
        chat.AddLine(command == 38 ? ChatLineKind::Emote : ChatLineKind::Message, name, line);
        PrintChat(world, name + u": " + line);
        break;
    }
    case 39: {
        language();
        const std::u16string name = text();
        const std::u16string line = text();
        const std::u16string recipient = more() ? text() : std::u16string();
        PrintChat(world, chat.AddPrivate(name, line, recipient));
        break;
    }
    case 1000: {
        language();
        const std::u16string name = text();
        // The flag arrives as a character: 0x31 is the digit '1', so a plain 1 counts as false.
        chat.AddChannel(name, reader.ReadUInt16BE() == 0x31);
        break;
    }
    case 1001: {
        language();
        // Touch is called only if a channel was really removed.
        if (chat.Channels.erase(text()) > 0)
            chat.Touch();
        break;
    }
    case 1003:
        chat.Status = 2;
        break;
    case 1004:
        chat.Reset();
        chat.Status = 0;
        break;
    case 1005:
        language();
        chat.ChatName = text();
        chat.Status = 1;
        chat.Touch();
        break;
    case 1006: {
        language();
        std::uint16_t rank = reader.ReadUInt16BE();
        // Accepts the rank as a digit character or a plain number: both 0x32 and 2 give 2. It
        // precedes the name, so it is read first.
        if (rank >= u'0' && rank <= u'9')
            rank = std::uint16_t(rank - u'0');
        chat.AddMember(text(), rank);
        break;
    }
    case 1007:
        language();
        chat.RemoveMember(text());
        break;
    case 1008: {
        language();
        const std::u16string name = more() ? text() : std::u16string();
        chat.Members.clear();
        chat.LeftChannel(name);
        break;
    }
    case 1009: {
        language();
        const std::u16string name = text();
        chat.CurrentChannel = name;
        // The old channel's members go; command 1006 adds the new ones one by one.
        chat.Members.clear();
        const std::u16string line = Format::Composite(ResGeneral::get_YouHaveJoinedThe0Channel(), name);
        chat.AddLine(ChatLineKind::System, std::nullopt, line);
        PrintChat(world, line);
        break;
    }
    case 1012: {
        language();
        const std::u16string name = text();
        // Leaving some other channel keeps the current one and its members, yet the notice is
        // still shown.
        if (name == chat.CurrentChannel) {
            chat.CurrentChannel.clear();
            chat.Members.clear();
        }
        const std::u16string line = Format::Composite(ResGeneral::get_YouHaveLeftThe0Channel(), name);
        chat.AddLine(ChatLineKind::System, std::nullopt, line);
        PrintChat(world, line);
        break;
    }
    default:
        break;
    }
}
