// SystemChatControl: the chat input line, its modes, its history and its recent lines.
#include "gumps/SystemChatControl.h"

#include <algorithm>
#include <cctype>

#include "base/text/Format.h"
#include "base/text/InvariantNumber.h"
#include "base/text/ResGeneral.h"
#include "base/text/ResGumps.h"
#include "base/text/StringHelper.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "game/Entity.h"
#include "game/EoAssist.h"
#include "game/GameActions.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/ChatManager.h"
#include "game/managers/CommandManager.h"
#include "game/managers/MacroManager.h"
#include "game/managers/MessageEventArgs.h"
#include "game/managers/MessageManager.h"
#include "game/managers/PartyManager.h"
#include "network/NetClientExtChat.h"
#include "network/NetClientExtParty.h"
#include "render/RenderedText.h"
#include "ui/IUIManager.h"
#include "ui/KeyCodes.h"
#include "ui/Keyboard.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/TextChangingEventArgs.h"

using Game::UI::Controls::AlphaBlendControl;
using Game::UI::Controls::Label;
using Game::UI::Controls::StbTextBox;
using Game::UI::Controls::TextChangingEventArgs;

namespace {

constexpr FontStyle LineStyle = FontStyle::Outline;
// Colours the text box until Build applies the mode's own hue, and is the answer of GetChatHue for
// a value outside the enum.
constexpr std::uint16_t DefaultHue = 33;

// A usable parent has a serial from 1 to 0x7FFFFFFF; null, zero and anything from 0x80000000 up
// count as no speaker.
bool IsValidParent(const Entity* parent) {
    return parent && parent->Serial != 0 && parent->Serial < 0x80000000;
}

// Such names are left out of the recent lines, so a system message shows its text alone instead of
// "System: text".
bool IsSystemName(std::u16string_view name) {
    return name.empty() || StringHelper::EqualsIgnoreAsciiCase(name, u"system");
}

} // namespace

// ---- ChatLineTime ----

std::u16string SystemChatControl::ChatLineTime::get_Text() const {
    // The rendered text can be destroyed while this entry still points at it, so its flag is
    // checked before it is read.
    return text_ && !text_->IsDestroyed ? text_->get_Text() : std::u16string();
}

bool SystemChatControl::ChatLineTime::get_IsGone() const {
    return !text_ || text_->IsDestroyed;
}

// Clearing the pointer makes get_IsGone true from here on and turns a second call into a no-op.
void SystemChatControl::ChatLineTime::Destroy() {
    if (text_ && !text_->IsDestroyed)
        text_->Destroy();
    text_ = nullptr;
}

// ---- Building ----

std::shared_ptr<SystemChatControl> SystemChatControl::Create(::World& world, ::MessageHistory& history,
                                                             std::int32_t x, std::int32_t y,
                                                             std::int32_t width, std::int32_t height) {
    std::shared_ptr<SystemChatControl> self(new SystemChatControl(world, history, x, y, width, height));
    // Build calls shared_from_this, which needs an owning shared pointer to exist already, so it
    // cannot move into the constructor.
    self->Build();
    return self;
}

SystemChatControl::SystemChatControl(::World& world, ::MessageHistory& history, std::int32_t x,
                                     std::int32_t y, std::int32_t width, std::int32_t height)
    : world_(world), history_(history) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    // The control itself takes neither keys nor mouse; the text box inside it is given the focus
    // and the background accepts the mouse.
    AcceptsKeyboard = false;
    AcceptsMouse = false;
    CanCloseWithRightClick = false;
    WantsUpdateSize = false;
}

// The world may be gone by now (the program's end): the handlers only hold this weakly, so they
// are left behind; Dispose takes them out.
SystemChatControl::~SystemChatControl() = default;

// Creates the three children, hooks the text and message events, then applies the starting state.
// From then on text changes pass through FormatEntry and FollowPrefix, Enter goes to
// OnKeyboardReturn, and incoming messages become recent lines. The mode, activity, layout and
// focus calls at the end use all three children, so they must stay after their creation.
void SystemChatControl::Build() {
    const Profile& profile = CurrentProfileOrDefaults();
    textBox_ = std::make_shared<StbTextBox>(profile.ChatFont, MaxEntryLength, Width, true, LineStyle,
                                            DefaultHue, TEXT_ALIGN_TYPE::Left);
    // Long entries show their display line breaks; Enter sends instead of breaking the line.
    textBox_->set_IsSingleLine(false);
    textBox_->SubmitOnEnter = true;
    // mode_ is read when the event fires, so each change is laid out by the rules of the mode
    // current at that moment.
    beforeTextChanged_ = textBox_->add_BeforeTextChanged(
        [this](Control*, TextChangingEventArgs& args) { FormatEntry(args, mode_); });
    // The prefix goes first because it can change mode_, which picks the hue and decides whether a
    // mode label takes up width.
    textChanged_ = textBox_->add_TextChanged([this](Control*, std::monostate&) {
        FollowPrefix();
        RecalculateHuesAndSizes();
    });
    // The message manager can keep its handlers longer than this control lives. A weak pointer
    // neither prolongs that life nor dangles when an event arrives late.
    const std::weak_ptr<SystemChatControl> self =
        std::static_pointer_cast<SystemChatControl>(shared_from_this());
    if (world_.MessageManager)
        promptToken_ = world_.MessageManager->add_ServerPromptChanged([self] {
            if (const std::shared_ptr<SystemChatControl> chat = self.lock())
                chat->ServerPromptChanged();
        });

    background_ = std::make_shared<AlphaBlendControl>(profile.HideChatGradient ? 0.0f : 0.5f);
    background_->Width = Width;
    background_->IsVisible = !profile.ActivateChatAfterEnter;
    background_->AcceptsMouse = true;
    Add(background_);
    Add(textBox_);

    modeLabel_ = std::make_shared<Label>(u"", true, 0, 0, 0xFF, LineStyle, TEXT_ALIGN_TYPE::Left);
    modeLabel_->IsVisible = false;
    Add(modeLabel_);

    if (world_.MessageManager)
        messageToken_ = world_.MessageManager->add_MessageReceived([self](Entity*,
                                                                          const MessageEventArgs& message) {
            // A disposed control can still be held by someone, so being alive is not enough to
            // take a new line.
            if (const std::shared_ptr<SystemChatControl> chat = self.lock(); chat && !chat->get_IsDisposed())
                chat->ChatOnMessageReceived(message);
        });

    // The mode is set before the activity flag, and set_IsActive ends by fitting editability and
    // the background to that flag.
    set_Mode(ChatMode::Default);
    textBox_->set_Hue(GetChatHue(mode_));
    set_IsActive(!profile.ActivateChatAfterEnter);
    Resize();
    SetFocus();
}

// Uses world_, so it has to run while the world still exists; that is why Dispose calls it and the
// destructor does not. Zeroing the tokens keeps a second Dispose from removing the manager's
// handlers again.
void SystemChatControl::Unsubscribe() {
    if (textBox_) {
        textBox_->remove_BeforeTextChanged(beforeTextChanged_);
        textBox_->remove_TextChanged(textChanged_);
    }
    if (world_.MessageManager) {
        if (promptToken_)
            world_.MessageManager->remove_ServerPromptChanged(promptToken_);
        if (messageToken_)
            world_.MessageManager->remove_MessageReceived(messageToken_);
    }
    promptToken_ = messageToken_ = 0;
}

void SystemChatControl::Dispose() {
    Unsubscribe();
    Control::Dispose();
}

// ---- Tables ----

std::u16string SystemChatControl::Prefix(ChatMode mode) {
    // Default has no prefix and falls through to the empty string.
    switch (mode) {
    case ChatMode::Whisper:
        return ResGumps::get_Whisper();
    case ChatMode::Emote:
        return ResGumps::get_Emote();
    case ChatMode::Yell:
        return ResGumps::get_Yell();
    case ChatMode::Party:
        return ResGumps::get_Party();
    case ChatMode::Guild:
        return ResGumps::get_Guild();
    case ChatMode::Alliance:
        return ResGumps::get_Alliance();
    case ChatMode::ClientCommand:
        return ResGumps::get_Command();
    case ChatMode::EOAMChat:
        return ResGumps::get_EOAM();
    case ChatMode::Prompt:
        return ResGumps::get_Prompt();
    case ChatMode::EOChat:
        return ResGumps::get_Chat();
    case ChatMode::Default:
        break;
    }
    return {};
}

// Most hues are read from the profile at each call, so a changed setting takes effect at the next
// recalculation. The client command, EOAM and prompt modes use fixed hues.
std::uint16_t SystemChatControl::GetChatHue(ChatMode mode) {
    const Profile& p = CurrentProfileOrDefaults();
    switch (mode) {
    case ChatMode::Default:
        return p.SpeechHue;
    case ChatMode::Whisper:
        return p.WhisperHue;
    case ChatMode::Emote:
        return p.EmoteHue;
    case ChatMode::Yell:
        return p.YellHue;
    case ChatMode::Party:
        return p.PartyMessageHue;
    case ChatMode::Guild:
        return p.GuildMessageHue;
    case ChatMode::Alliance:
        return p.AllyMessageHue;
    case ChatMode::ClientCommand:
        return 1161;
    case ChatMode::EOAMChat:
        return 83;
    case ChatMode::Prompt:
        return 946;
    case ChatMode::EOChat:
        return p.ChatMessageHue;
    }
    return DefaultHue;
}

// Returns 0 for anything that is not a party position, so callers can use the result as a
// condition: "10" gives 10, while "11", "0" and "add" give 0. A nonzero result minus one is an
// index into Members.
std::int32_t SystemChatControl::MemberNumber(std::u16string_view text) {
    std::int32_t n = 0;
    return InvariantNumber::TryParse(text, n) && n >= 1 && n <= 10 ? n : 0;
}

// Cuts off the first part of a text longer than SplitLength. Commands and prompt answers stay
// whole at any length. Used both for the line breaks shown while typing and for sending, so the
// parts sent match the lines seen.
SystemChatControl::Split SystemChatControl::TrySplitMessage(std::u16string_view text, ChatMode mode) {
    Split split;
    if (text.size() <= SplitLength || mode == ChatMode::ClientCommand || mode == ChatMode::Prompt) {
        split.First = std::u16string(text);
        return split;
    }
    // This cut in the middle of a word stands only if the search below finds no break.
    std::size_t at = SplitLength;
    // The search starts at SplitLength itself, a valid index because the text is longer than that.
    // A space exactly there still allows a first part of full length.
    for (std::size_t i = SplitLength + 1; i-- > 0;) {
        if (text[i] == u' ' || text[i] == u'\n') {
            at = i;
            break;
        }
    }
    split.First = std::u16string(text.substr(0, at));
    // White space at the cut belongs to neither part, so the next part starts with a word.
    std::size_t rest = at;
    while (rest < text.size() && StringHelper::IsAsciiWhiteSpace(text[rest]))
        ++rest;
    split.Rest = std::u16string(text.substr(rest));
    split.IsSplit = true;
    return split;
}

// Rebuilds the display breaks from scratch on each change: old breaks become spaces, then the text
// is cut part by part and joined with newlines. The caret is shifted along so that it stays by the
// same character.
void SystemChatControl::FormatEntry(TextChangingEventArgs& args, ChatMode mode) {
    std::u16string remaining = args.NewText;
    // Without this, breaks from the previous layout would stay in the middle of lines after an
    // insertion or deletion.
    std::replace(remaining.begin(), remaining.end(), u'\n', u' ');
    std::u16string shown;
    std::int64_t caret = args.CaretIndex;
    for (;;) {
        Split split = TrySplitMessage(remaining, mode);
        if (!split.IsSplit)
            break;
        // Counts the white space lost at the cut. One newline takes its place, so a caret past the
        // cut moves by 1 - dropped: a single space gives 0, a cut inside a word gives +1, and two
        // spaces give -1.
        const std::int64_t dropped = std::int64_t(remaining.size() - split.First.size() - split.Rest.size());
        if (caret >= std::int64_t(split.First.size()))
            args.CaretIndex += std::int32_t(1 - dropped);
        caret -= std::int64_t(split.First.size());
        if (!shown.empty())
            shown += u'\n';
        shown += split.First;
        remaining = std::move(split.Rest);
    }
    if (!shown.empty())
        shown += u'\n';
    shown += remaining;
    args.NewText = std::move(shown);
}

// Decides whether a message belongs in the recent lines and how it reads. An empty result means it
// is not listed; hue starts as the message's own and is replaced by the profile's for guild,
// alliance and party.
std::u16string SystemChatControl::RecentLineText(const MessageEventArgs& m, std::uint16_t& hue) {
    hue = m.Hue;
    if (m.TextKind == 0)
        return {};
    const Profile& p = CurrentProfileOrDefaults();
    switch (m.Type) {
    case MessageType::Guild:
        hue = p.GuildMessageHue;
        return Format::Composite(ResGumps::get_GuildName0Text1(), m.Name, m.Text);
    case MessageType::Alliance:
        hue = p.AllyMessageHue;
        return Format::Composite(ResGumps::get_AllianceName0Text1(), m.Name, m.Text);
    case MessageType::Party:
        hue = p.PartyMessageHue;
        return Format::Composite(ResGumps::get_PartyName0Text1(), m.Name, m.Text);
    default:
        break;
    }
    // From here on it matters whether the message has a real speaker.
    const bool valid = IsValidParent(m.Parent);
    // With the name "Bob" and the text "hi" the line reads "Bob: hi"; with an empty name or
    // "System" it reads "hi".
    if (m.Type == MessageType::System || (m.Type == MessageType::Regular && !valid))
        return IsSystemName(m.Name) ? m.Text : m.Name + u": " + m.Text;
    if (m.Type == MessageType::Label && !valid)
        return m.Text;
    // Remaining messages tied to an entity are not listed here.
    if (valid)
        return {};
    // Of the other types without a speaker, only those with a system name are kept.
    return IsSystemName(m.Name) ? m.Text : std::u16string();
}

// ---- State ----

void SystemChatControl::set_IsActive(bool active) {
    // Both flags on the box follow the activity state. Needs the text box and the background to
    // exist, so Build calls it only after creating them.
    textBox_->IsEditable = active;
    textBox_->IsVisible = active;
    isActive_ = active;
    if (active) {
        textBox_->Width = background_->Width - 3;
        // Opening the line starts with an empty entry; closing it leaves the text alone.
        textBox_->ClearText();
    }
    SetFocus();
}

// The box is made editable just while it asks for the keyboard and then gets its real state back.
// An inactive line therefore asks for focus too, without becoming open to typing.
void SystemChatControl::SetFocus() {
    textBox_->IsEditable = true;
    textBox_->SetKeyboardFocus();
    textBox_->IsEditable = isActive_;
    background_->IsVisible = isActive_;
}

// An open but empty line does not count as composing.
bool SystemChatControl::get_IsComposing() const {
    return isActive_ && !textBox_->get_Text().empty();
}

void SystemChatControl::set_Mode(ChatMode mode) {
    SwitchMode(mode, {});
}

// Changes the mode and puts rest, the text left after a typed prefix, into the box. mode_ is set
// before anything else because the text calls below raise change events whose handlers read it.
void SystemChatControl::SwitchMode(ChatMode mode, const std::u16string& rest) {
    const ChatMode old = mode_;
    mode_ = mode;
    // Leaving Prompt for another mode hands the manager an empty response, so Escape or Enter on
    // an empty line also ends in a response.
    if (old == ChatMode::Prompt && mode != ChatMode::Prompt && world_.MessageManager)
        world_.MessageManager->SendServerPromptResponse(u"");
    // On an inactive line only the mode is recorded; label and text stay as they are.
    if (!isActive_)
        return;
    switch (mode) {
    case ChatMode::Default:
        modeLabel_->IsVisible = false;
        RecalculateHuesAndSizes();
        textBox_->ClearText();
        break;
    case ChatMode::EOAMChat:
    case ChatMode::EOChat:
        // Hiding the label first lets AppendChatModePrefix replace a prefix already on show. Going
        // from a client command to EOAM with a second hyphen depends on this.
        modeLabel_->IsVisible = false;
        RecalculateHuesAndSizes();
        AppendChatModePrefix(Prefix(mode), rest);
        break;
    case ChatMode::Whisper:
    case ChatMode::Emote:
    case ChatMode::Yell:
    case ChatMode::Party:
    case ChatMode::Guild:
    case ChatMode::Alliance:
    case ChatMode::ClientCommand:
    case ChatMode::Prompt:
        AppendChatModePrefix(Prefix(mode), rest);
        break;
    }
}

void SystemChatControl::AppendChatModePrefix(const std::u16string& prefix, const std::u16string& text) {
    // The prefix already shown stays: the characters that chose the mode are consumed once.
    if (modeLabel_->IsVisible)
        return;
    modeLabel_->set_Text(prefix);
    modeLabel_->IsVisible = true;
    // The label's width has just changed, so the box is moved clear of it before the text goes in.
    Resize();
    textBox_->SetText(text);
}

// Has to follow a mode change that sets no text, because otherwise the colours and layout would
// wait for the next edit.
void SystemChatControl::RecalculateHuesAndSizes() {
    const std::uint16_t hue = GetChatHue(mode_);
    textBox_->set_Hue(hue);
    modeLabel_->set_Hue(hue);
    Resize();
}

// Lays everything out from the bottom edge up, 18 pixels for one line and 15 more per break. With
// two breaks the box is 48 high and starts at Height - 48, so its lower edge stays at Height while
// it grows upward.
void SystemChatControl::Resize() {
    if (!textBox_)
        return;
    const std::u16string text = textBox_->get_Text();
    const std::int32_t breaks = std::int32_t(std::count(text.begin(), text.end(), u'\n'));
    modeLabel_->X = 3;
    modeLabel_->Y = Height - 18;
    // A hidden label takes no room. With a visible one 40 wide, the box starts at 43 and is Width
    // - 43 wide.
    const std::int32_t b = modeLabel_->IsVisible ? modeLabel_->Width : 0;
    textBox_->X = b + 3;
    textBox_->Y = Height - 15 * breaks - 18;
    textBox_->Width = Width - b - 3;
    textBox_->Height = 15 * breaks + 18;
    background_->X = 0;
    // The background copies the box's top and height, so it has to be placed after it.
    background_->Y = textBox_->Y;
    background_->Width = Width;
    background_->Height = textBox_->Height;
}

void SystemChatControl::ResetTextBox() {
    textBox_->ClearText();
    set_Mode(ChatMode::Default);
    // SwitchMode returns early on an inactive line without touching the label, so it is hidden
    // here in either case.
    modeLabel_->IsVisible = false;
    RecalculateHuesAndSizes();
}

void SystemChatControl::ServerPromptChanged() {
    // PromptKind is nonzero while the server waits for an answer. Acting only when the mode
    // disagrees with it keeps repeated events from clearing what is being typed.
    const bool active = world_.MessageManager && world_.MessageManager->PromptKind != 0;
    if (active && mode_ != ChatMode::Prompt) {
        set_Mode(ChatMode::Prompt);
        RecalculateHuesAndSizes();
    } else if (!active && mode_ == ChatMode::Prompt) {
        set_Mode(ChatMode::Default);
        RecalculateHuesAndSizes();
    }
}

// ---- Per frame ----

void SystemChatControl::Update() {
    for (auto it = lines_.begin(); it != lines_.end();) {
        // An expired line is destroyed first, which makes it count as gone. The same test then
        // also removes lines whose text was destroyed elsewhere.
        if (it->Expiry < FrameClock::Now)
            it->Destroy();
        it = it->get_IsGone() ? lines_.erase(it) : std::next(it);
    }
    // Read on each update, so switching the gradient on or off shows without rebuilding the
    // control.
    background_->Alpha = CurrentProfileOrDefaults().HideChatGradient ? 0.0f : 0.5f;
    Control::Update();
}

// ---- Prefixes ----

// The mode follows each change of the text as it comes, not the next frame: a line and its Enter that
// arrive between two frames go out in the mode their first characters chose.
void SystemChatControl::FollowPrefix() {
    // Switching the mode sets the text, which raises TextChanged and comes back here. The guard
    // stops the remaining text from being read as another prefix.
    if (followingPrefix_)
        return;
    followingPrefix_ = true;
    // Mid-input the box holds back its change events; the text left after a prefix is laid out as any
    // other change is.
    const bool inInput = textBox_->InInput;
    textBox_->InInput = false;
    if (mode_ == ChatMode::Default && isActive_)
        DetectPrefix();
    else if (mode_ == ChatMode::ClientCommand && textBox_->get_Text() == u"-")
        set_Mode(ChatMode::EOAMChat);
    textBox_->InInput = inInput;
    followingPrefix_ = false;
}

// Looks at the first character only, in Default mode. "! hello" switches to Yell and leaves
// "hello", while "!" or "!hello" stays ordinary speech because yell, emote and whisper need the
// space.
void SystemChatControl::DetectPrefix() {
    const std::u16string text = textBox_->get_Text();
    if (text.empty())
        return;
    const bool spaced = text.size() > 1 && text[1] == u' ';
    // A paste holds more than the prefix: only the characters that chose the mode go.
    switch (text[0]) {
    case u'!':
        if (spaced)
            SwitchMode(ChatMode::Yell, text.substr(2));
        break;
    case u',':
        // Without this status the comma is ordinary text.
        if (world_.ChatManager && world_.ChatManager->Status == 1)
            SwitchMode(ChatMode::EOChat, text.substr(1));
        break;
    case u'-':
        // The hyphen pair passes through the command mode first; the second switch then overwrites
        // both the label and the text.
        SwitchMode(ChatMode::ClientCommand, text.substr(1));
        // "--" pasted goes to the assistant windows, as it does typed a hyphen apiece.
        if (text.size() > 1 && text[1] == u'-')
            SwitchMode(ChatMode::EOAMChat, text.substr(2));
        break;
    case u':':
        if (spaced)
            SwitchMode(ChatMode::Emote, text.substr(2));
        break;
    case u';':
        if (spaced)
            SwitchMode(ChatMode::Whisper, text.substr(2));
        break;
    case u'\\':
        SwitchMode(ChatMode::Guild, text.substr(1));
        break;
    case u'|':
        SwitchMode(ChatMode::Alliance, text.substr(1));
        break;
    case u'/': {
        const std::size_t space = text.find(u' ', 1);
        const std::int32_t n =
            space == std::u16string::npos ? 0 : MemberNumber(std::u16string_view(text).substr(1, space));
        // No member number means a party command or a message to the whole party: "/add" leaves
        // "add" in party mode for SendParty to interpret.
        if (n == 0) {
            SwitchMode(ChatMode::Party, text.substr(1));
            break;
        }
        const PartyManager* party = world_.PartyManager.get();
        // Positions are counted from 1 in the text and from 0 in Members, so 10 reads index 9. A
        // slot can be empty, which is tested before the name is used.
        std::optional<PartyMember> member =
            party ? party->Members[std::size_t(n - 1)] : std::optional<PartyMember>();
        // The label naming the recipient must be shown before set_Mode. AppendChatModePrefix
        // leaves a visible label alone, so the general party prefix does not replace it.
        if (member && member->Serial != 0)
            AppendChatModePrefix(Format::Composite(ResGumps::get_Tell0(), member->get_Name()), {});
        else
            AppendChatModePrefix(ResGumps::get_TellEmpty(), {});
        set_Mode(ChatMode::Party);
        // The number goes back in front of the message because SendParty finds the recipient by
        // reading it from the text. It also comes after set_Mode, which empties the box.
        textBox_->SetText(InvariantNumber::ToString(n) + u" " + text.substr(space + 1));
        break;
    }
    default:
        break;
    }
}

// ---- Sending ----

void SystemChatControl::OnKeyboardReturn(std::int32_t, const std::u16string& text) {
    // Enter sends one part at a time. A long text keeps its rest in the box, in the same mode, for
    // the next Enter; once nothing is left the line returns to Default. An empty entry sends
    // nothing and resets as well.
    if (text.empty() || (!isActive_ && CurrentProfileOrDefaults().ActivateChatAfterEnter)) {
        ResetTextBox();
        return;
    }
    // Kept in a local because sending can change mode_, while the party check below needs the mode
    // the text was sent in.
    const ChatMode mode = mode_;
    Split split = TrySplitMessage(text, mode);
    if (split.IsSplit) {
        HandleMessageSend(split.First, mode);
        // The next part goes to the same party member.
        if (mode == ChatMode::Party) {
            // The first two characters hold any number from 1 to 10. For a text starting with "10
            // " the rest gets "10 " in front too, or it would go to the whole party.
            if (const std::int32_t n = MemberNumber(std::u16string_view(text).substr(0, 2)))
                split.Rest = InvariantNumber::ToString(n) + u" " + split.Rest;
        }
        textBox_->SetText(split.Rest);
    } else {
        HandleMessageSend(text, mode);
        textBox_->ClearText();
    }
    if (textBox_->get_Text().empty())
        ResetTextBox();
}

void SystemChatControl::HandleMessageSend(const std::u16string& text, ChatMode mode) {
    // Stored before sending, together with the mode, so Recall can bring back both.
    history_.Entries.push_back({text, mode_});
    // One past the last entry, so the first Ctrl+Q steps back onto the line just sent.
    history_.Index = std::int32_t(history_.Entries.size());
    const Profile& p = CurrentProfileOrDefaults();
    switch (mode) {
    case ChatMode::Default:
        GameActions::Say(world_, text, p.SpeechHue, 0, 3);
        break;
    case ChatMode::Whisper:
        GameActions::Say(world_, text, p.WhisperHue, 8, 3);
        break;
    case ChatMode::Emote: {
        // The emote character is put on both sides of the text sent; the history keeps the text
        // without it.
        const std::u16string c = ResGeneral::get_EmoteChar();
        GameActions::Say(world_, c + text + c, p.EmoteHue, 2, 3);
        break;
    }
    case ChatMode::Yell:
        GameActions::Say(world_, text, p.YellHue, 9, 3);
        break;
    case ChatMode::Party:
        SendParty(text);
        break;
    case ChatMode::Guild:
        GameActions::Say(world_, text, p.GuildMessageHue, 13, 3);
        break;
    case ChatMode::Alliance:
        GameActions::Say(world_, text, p.AllyMessageHue, 14, 3);
        break;
    case ChatMode::ClientCommand: {
        // Splits at spaces and skips empty pieces, so repeated spaces add no arguments. The
        // command name is passed on its own and is also the first element of the list.
        std::vector<std::u16string> pieces;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = std::min(text.find(u' ', at), text.size());
            if (end > at)
                pieces.emplace_back(text.substr(at, end - at));
            at = end + 1;
        }
        // A text of nothing but spaces gives no pieces, and front() on an empty vector would be
        // undefined.
        if (!pieces.empty() && world_.CommandManager)
            world_.CommandManager->Execute(pieces.front(), pieces);
        break;
    }
    case ChatMode::EOAMChat:
        // Both the assistant and its window are optional; without them the text is dropped after
        // entering the history.
        if (world_.EoAssist)
            if (EoAssist::CustomWindow* window = world_.EoAssist->get_CustomWindow())
                window->SignalMessage(text);
        break;
    case ChatMode::Prompt:
        if (world_.MessageManager)
            world_.MessageManager->SendServerPromptResponse(text);
        break;
    case ChatMode::EOChat:
        NetClientExt::Send_ChatTextCommand(
            world_.Net(), 0x61, text, Utf::ToUtf16(Settings::Current ? Settings::Current->Language : ""));
        break;
    }
}

void SystemChatControl::PartyNotice(const std::u16string& text) {
    if (world_.MessageManager)
        world_.MessageManager->HandleMessage(nullptr, text, ResGeneral::get_System(), 0xFFFF,
                                             MessageType::Regular, 3, 1, false, u"");
}

// Reads the whole text, ignoring case, as one of the party commands, and otherwise as a message.
// "add" is a command, while "add me" is sent as chat.
void SystemChatControl::SendParty(const std::u16string& text) {
    PartyManager* party = world_.PartyManager.get();
    if (!party)
        return;
    // A Leader of zero stands for no party throughout this method.
    const bool inParty = party->Leader != 0;
    const std::uint32_t player = world_.Player ? world_.Player->Serial : 0;
    const auto is = [&text](std::u16string_view command) {
        return StringHelper::EqualsIgnoreAsciiCase(text, command);
    };
    NetClient& net = world_.Net();
    if (is(u"add")) {
        // Someone without a party may invite too; only a member who is not the leader is refused.
        if (inParty && party->Leader != player)
            PartyNotice(ResGumps::get_YouAreNotPartyLeader());
        else
            NetClientExt::Send_PartyInviteRequest(net);
    } else if (is(u"loot")) {
        // Only flips the local flag; no packet is sent here.
        if (inParty)
            party->CanLoot = !party->CanLoot;
        else
            PartyNotice(ResGumps::get_YouAreNotInAParty());
    } else if (is(u"quit")) {
        if (inParty)
            NetClientExt::Send_PartyRemoveRequest(net, player);
        else
            PartyNotice(ResGumps::get_YouAreNotInAParty());
    } else if (is(u"accept") || is(u"decline")) {
        // An invitation can be answered only outside a party and while an inviter is recorded.
        if (inParty || party->Inviter == 0) {
            PartyNotice(ResGumps::get_NoOneHasInvitedYouToBeInAParty());
        } else if (is(u"accept")) {
            // Inviter is used for the request and for Leader, so it is cleared last. Setting
            // Leader at once makes the next text count as sent from within a party.
            GameActions::RequestPartyAccept(world_, party->Inviter);
            party->Leader = party->Inviter;
            party->Inviter = 0;
        } else {
            NetClientExt::Send_PartyDecline(net, party->Inviter);
            party->Leader = 0;
            party->Inviter = 0;
        }
    } else if (is(u"rem")) {
        // Removal sends serial 0 here, where quitting sends the player's own serial.
        if (inParty && party->Leader == player)
            NetClientExt::Send_PartyRemoveRequest(net, 0);
        else
            PartyNotice(ResGumps::get_YouAreNotPartyLeader());
    } else if (!inParty) {
        GameActions::Print(world_, ResGumps::get_NotInParty(), 946, 1, 3);
    } else {
        // A target of 0 stands for no single recipient. It remains 0 if the text has no space,
        // does not begin with a number from 1 to 10, or names an empty slot.
        std::uint32_t target = 0;
        const std::size_t space = text.find(u' ');
        if (space != std::u16string::npos) {
            // In "10 hello" the space is at index 2, so "10" is parsed and Members[9] is looked
            // up.
            if (const std::int32_t n = MemberNumber(std::u16string_view(text).substr(0, space))) {
                const std::optional<PartyMember>& member = party->Members[std::size_t(n - 1)];
                target = member ? member->Serial : 0;
            }
        }
        NetClientExt::Send_PartyMessage(net, text, target);
    }
}

// ---- Keys ----

void SystemChatControl::Recall(const MessageHistory::Entry& entry) {
    // The mode goes first, since switching it replaces or clears the text.
    set_Mode(entry.Mode);
    textBox_->SetText(entry.Text);
}

// Cuts from just after the last space before the caret up to the caret. In "hello big world" with
// the caret at 15, the space at 9 is found, "hello big " remains and the caret goes to 10.
void SystemChatControl::DeleteWordBeforeCaret() {
    const std::u16string text = textBox_->get_Text();
    if (text.empty())
        return;
    // The caret is clamped to 0 up to the text length, so the unsigned positions below stay in
    // range.
    const std::size_t caret =
        std::min<std::size_t>(std::size_t(std::max(textBox_->get_CaretIndex(), 0)), text.size());
    // At position 0, caret - 1 would wrap to the largest value and search the whole text, so that
    // case counts as no space found.
    const std::size_t space = caret == 0 ? std::u16string::npos : text.rfind(u' ', caret - 1);
    if (space == std::u16string::npos) {
        textBox_->ClearText();
        return;
    }
    textBox_->SetText(text.substr(0, space + 1) + text.substr(caret));
    textBox_->set_CaretIndex(std::int32_t(space + 1));
}

void SystemChatControl::OnKeyDown(std::int32_t key, std::uint16_t) {
    using Input::Keyboard;
    // Ctrl+Backspace deletes a word only without Alt and Shift; plain Backspace below requires all
    // three to be up.
    const bool ctrlOnly = Keyboard::Current().Ctrl && !Keyboard::Current().Alt && !Keyboard::Current().Shift;
    if (key == KeyCodes::Backspace && ctrlOnly && isActive_) {
        DeleteWordBeforeCaret();
        if (textBox_->get_Text().empty())
            set_Mode(ChatMode::Default);
    } else if (key == KeyCodes::Backspace && !Keyboard::Current().Ctrl && !Keyboard::Current().Alt &&
               !Keyboard::Current().Shift) {
        // Backspace on an empty line drops the chosen mode, which is how a consumed prefix is
        // taken back.
        if (isActive_ && textBox_->get_Text().empty())
            set_Mode(ChatMode::Default);
    } else if (key == KeyCodes::Escape) {
        if (mode_ == ChatMode::Prompt)
            set_Mode(ChatMode::Default);
    } else if ((key == KeyCodes::Q || key == KeyCodes::W) && Keyboard::Current().Ctrl) {
        const std::shared_ptr<IUIManager> manager = IUIManager::get_Current();
        // A macro bound to the same key combination takes precedence over the history.
        const bool bound = world_.MacroManager && world_.MacroManager->FindMacro(key, false, true, false);
        if (!manager || !manager->get_IsGameScene() || CurrentProfileOrDefaults().DisableCtrlQWBtn || bound ||
            !isActive_)
            return;
        auto& entries = history_.Entries;
        // Q walks back and W forward. With three entries and Index 3 after a send, Q recalls 2, 1
        // and 0 and then stays at 0.
        if (key == KeyCodes::Q) {
            if (history_.Index < 0)
                return;
            if (history_.Index > 0)
                --history_.Index;
            // With an empty history Index can be 0 with nothing to recall, so the size is checked
            // as well.
            if (std::size_t(history_.Index) < entries.size())
                Recall(entries[std::size_t(history_.Index)]);
        } else if (history_.Index + 1 >= std::int32_t(entries.size())) {
            // Going forward past the newest entry empties the box; Index stays where it is.
            textBox_->ClearText();
        } else {
            ++history_.Index;
            Recall(entries[std::size_t(history_.Index)]);
        }
    }
}

// ---- Recent lines ----

void SystemChatControl::ChatOnMessageReceived(const MessageEventArgs& message) {
    std::uint16_t hue = 0;
    // RecentLineText both filters and formats; an empty text is its way of saying the message is
    // not listed.
    const std::u16string text = RecentLineText(message, hue);
    if (!text.empty())
        AddLine(text, message.Font, hue, message.IsUnicode);
}

void SystemChatControl::AddLine(const std::u16string& text, std::uint8_t font, std::uint16_t hue,
                                bool unicode) {
    // The oldest line makes room before the new one is added at the back, the end that is drawn
    // lowest.
    if (lines_.size() >= MaxLines)
        lines_.pop_front();
    RenderedText* rendered =
        RenderedText::Create(text, hue, font, unicode, LineStyle, TEXT_ALIGN_TYPE::Left, 320, 30, false);
    // The expiry is an absolute time on the frame clock, the same clock Update compares it with.
    lines_.emplace_back(rendered, FrameClock::Now + LineLifetime);
}

bool SystemChatControl::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                         float& depth) {
    if (get_IsDisposed())
        return false;
    if (!lines_.empty()) {
        // Measured from the top of the text box, so the recent lines move up as a long entry
        // grows.
        const std::int32_t bottom = y + textBox_->Y - 20;
        // depth is a reference that the base call below receives and may change, so the drawing
        // function gets a copy of its present value.
        const float z = depth;
        // The function is handed to the render list and uses a raw pointer to this control, which
        // must still exist when the list is drawn.
        lists.AddGumpNoAtlas([self = this, x, y, bottom, z](EldmoorBatcher2D& batcher) {
            std::int32_t running = bottom;
            auto& lines = self->lines_;
            for (auto it = lines.end(); it != lines.begin();) {
                --it;
                if (it->get_IsGone() || !it->get_RenderedText()->get_HasContent()) {
                    // erase returns the position after the removed line, and the decrement at the
                    // top of the loop then reaches the next older one, so none is skipped.
                    it = lines.erase(it);
                    continue;
                }
                RenderedText* text = it->get_RenderedText();
                running -= text->Height;
                // Lines that would start above the control are kept, not drawn.
                if (running >= y)
                    text->DrawGlyphs(batcher, x + 2, running, z, 1.0f, 0, 1.0f, 0, 0, text->Width,
                                     text->Height);
            }
            return true;
        });
    }
    return Control::AddToRenderLists(lists, x, y, depth);
}
