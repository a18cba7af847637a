// VesmarCommsGump: the communication window's frame.
#include "features/comms/VesmarCommsGump.h"

#include <algorithm>

#include "base/text/Vesmar.h"
#include "config/FrameClock.h"
#include "config/Profile.h"
#include "core/Clock.h"
#include "core/Utf.h"
#include "features/comms/VesmarCommsTab.h"
#include "features/mail/VesmarMailbox.h"
#include "features/voice/VesmarVoice.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/World.h"
#include "game/managers/ChatManager.h"
#include "ui/KeyCodes.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarPanel;

namespace {

// Builds the window once, then polls for changes on each Update. Group files every tab control
// under a group, and SetTab, the create form and its cancel all pass through ApplyVisibility,
// which works out the visible groups from Tab, NameView and CreateMode and then repaints the
// lists. Buttons, Enter and Escape are turned into the actions of the tabs here. The mailbox,
// voice chat, profile and window manager may each be absent, so they are looked up and tested at
// each use.
constexpr std::uint16_t TitleHue = VesmarPalette::Heading;
constexpr std::int32_t TabGap = 4;
constexpr std::int32_t InputHeight = 26;

// The count is joined to both captions before the language is picked: 3 gives "Channels (3)" or
// "Canais (3)". Zero or less gives the bare caption.
std::u16string Counted(std::u16string_view english, std::u16string_view portuguese, std::int64_t n) {
    if (n <= 0)
        return Vesmar::Text(english, portuguese);
    const std::u16string count = u" (" + Utf::ToUtf16(std::to_string(n)) + u")";
    return Vesmar::Text(std::u16string(english) + count, std::u16string(portuguese) + count);
}

ChatManager* Chat(World& world) {
    return world.ChatManager.get();
}

} // namespace

VesmarCommsGump::VesmarCommsGump(::World& world, Services services)
    : Gump(world), services_(std::move(services)) {
    CanMove = true;
    AcceptsMouse = true;
    AcceptsKeyboard = true;
    // A right click closes it like the other windows: partly off screen it is the nearest way out.
    CanCloseWithRightClick = true;
    // The size is set by hand: the width here, the height at the end of the layout in Build.
    WantsUpdateSize = false;
    Width = WindowWidth;
}

// The order matters: the Voice tab gives the bottom that the Channels tab stretches to, the
// Channels tab's input row gives the bottom of the people and mail wells, and only then is the
// window's height known.
void VesmarCommsGump::Build(std::int32_t tab) {
    // Picks up the conversation viewed before the window was last closed, but only if it still
    // exists and is open; otherwise Viewing stays empty.
    if (ChatManager* chat = Chat(World)) {
        const ChatConversations& conversations = chat->Conversations;
        if (conversations.ViewedName)
            if (const ChatConversation* viewed = conversations.Find(*conversations.ViewedName);
                viewed && viewed->Open)
                Viewing = viewed->Name;
    }

    // The Channels tab sets the height: its member list stretches to the Voice tab's left column.
    const std::int32_t captionHeight = VesmarShopStyle::Text(u"Channels", TitleHue)->Height;
    // The panel goes in first with a height of 0 and gets its real one once the input row is
    // placed.
    auto background = std::make_shared<VesmarPanel>(0, 0, WindowWidth, 0);
    Add(background);
    const std::u16string title = VesmarShopStyle::Fit(Vesmar::Text(u"Communication", u"Comunicação"), 608);
    Add(VesmarKit::Middle(VesmarKit::Centre(VesmarShopStyle::Text(title, TitleHue), 0, WindowWidth), Margin,
                          20));
    Add(VesmarKit::Close(WindowWidth, Margin, CloseButton));

    const std::array<std::u16string, 4> captions{Vesmar::Text(u"Channels", u"Canais"),
                                                 Vesmar::Text(u"Voice", u"Voz"),
                                                 Vesmar::Text(u"Messages", u"Mensagens"), u"Online"};
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        tabs_[i] = VesmarCommsTab::Create(captions[i]);
        tabs_[i]->Y = TabsTop;
        // The index is captured by value because the loop variable is gone by the time of the
        // click. A click is the player's choice, so it is persisted.
        tabs_[i]->Click = [this, index = std::int32_t(i)] { SetTab(index, true); };
        Add(tabs_[i]);
    }
    LayoutTabs();
    auto separator = std::make_shared<VesmarPanel>(Margin, 74, WindowWidth - 2 * Margin, 1);
    separator->Highlight = true;
    Add(separator);

    const std::int32_t voiceBottom = BuildVoice(captionHeight);
    BuildChannels(captionHeight, voiceBottom);
    // With inputRow_ at 500 the input ends at 526; the mail wells start at 86 + 30 = 116 and are
    // 526 - 86 - 30 = 410 high, so they end at 526 too, and the window is 544 high.
    const std::int32_t inputBottom = inputRow_ + InputHeight;
    BuildPeople(inputBottom);
    BuildMail(ContentTop + 30, inputBottom - ContentTop - 30);
    Height = inputBottom + Margin;
    background->Height = Height;

    CreateMode = false;
    ApplyVisibility();
    // Not persisted, since opening on a tab is no new choice. Built is still false, so the
    // FocusInput inside does nothing and the first focus is left to Update.
    SetTab(tab, false);
    RefreshChat(true);
    RefreshVoice();
    UpdateBlock(true);
    RefreshMail(true);
    RefreshOnline(true);
    Built = true;

    const std::shared_ptr<UIManager> manager = services_.Manager.lock();
    const std::int32_t client = manager ? manager->get_ClientBounds().width : WindowWidth;
    // Centred across the client area: a width of 1920 gives (1920 - 700) / 2 = 610. A client
    // narrower than the window, or no manager, gives 0, so the left edge stays on screen.
    X = std::max(0, (client - WindowWidth) / 2);
    Y = 60;
}

std::shared_ptr<VesmarCommsGump> VesmarCommsGump::Open(::World& world, const Services& services) {
    const Profile* profile = services.CurrentProfile ? services.CurrentProfile() : nullptr;
    const std::int32_t tab = profile ? std::clamp(profile->VesmarCommsTab, 0, 3) : 0;
    return Open(world, tab, services);
}

std::shared_ptr<VesmarCommsGump> VesmarCommsGump::Open(::World& world, std::int32_t tab,
                                                       const Services& services) {
    const std::shared_ptr<UIManager> manager = services.Manager.lock();
    if (!manager)
        return nullptr;
    // Tab indexes the tab bar and the visibility table; a value outside 0..3 would match no group
    // and leave the window blank.
    tab = std::clamp(tab, 0, 3);
    if (std::shared_ptr<VesmarCommsGump> open = manager->GetGump<VesmarCommsGump>();
        open && !open->get_IsDisposed()) {
        // Reusing the open window keeps it the only one, and this switch is stored in the profile,
        // unlike the tab a new window is built on.
        open->SetTab(tab, true);
        manager->ShowInView(*open);
        manager->MakeTopMostGump(open.get());
        return open;
    }
    auto gump = std::make_shared<VesmarCommsGump>(world, services);
    gump->Build(tab);
    // Handed over only after Build, so the manager gets a window with its controls, size and
    // position in place.
    manager->Add(gump, true);
    return gump;
}

std::int64_t VesmarCommsGump::Now() const {
    return services_.Now ? services_.Now() : Clock::MonotonicMilliseconds();
}

std::uint32_t VesmarCommsGump::FrameNow() const {
    return services_.FrameNow ? services_.FrameNow() : FrameClock::Now;
}

Profile* VesmarCommsGump::CurrentProfile() const {
    return services_.CurrentProfile ? services_.CurrentProfile() : nullptr;
}

// A new control takes the visibility its group has now, so one added after Build does not appear
// on the wrong tab. During Build every group is still hidden until ApplyVisibility runs.
void VesmarCommsGump::Group(GroupId group, std::initializer_list<std::shared_ptr<Control>> controls) {
    for (const std::shared_ptr<Control>& control : controls) {
        Add(control);
        groups_[std::size_t(group)].push_back(control);
        control->IsVisible = groupShown_[std::size_t(group)];
    }
}

// On the Channels tab the name view replaces everything else, while Join and Create take turns
// beside the Channels group. With createMode true and nameView false, Channels and Create show,
// and Join and NameView hide.
bool VesmarCommsGump::GroupShown(GroupId group, std::int32_t tab, bool nameView, bool createMode) {
    switch (group) {
    case GroupId::Channels:
        return tab == Channels && !nameView;
    case GroupId::NameView:
        return tab == Channels && nameView;
    case GroupId::Join:
        return tab == Channels && !nameView && !createMode;
    case GroupId::Create:
        return tab == Channels && !nameView && createMode;
    case GroupId::Voice:
        return tab == Voice;
    case GroupId::Messages:
        return tab == Messages;
    case GroupId::Online:
        return tab == Online;
    case GroupId::Count:
        break;
    }
    return false;
}

// Tab has to be set before ApplyVisibility and FocusInput, which both read it. Entering Messages
// or Online also asks for fresh data, within the limit kept by Ask.
void VesmarCommsGump::SetTab(std::int32_t tab, bool persist) {
    Tab = tab;
    for (std::size_t i = 0; i < tabs_.size(); ++i)
        tabs_[i]->set_IsActive(std::int32_t(i) == tab);
    if (persist)
        if (Profile* profile = CurrentProfile())
            profile->VesmarCommsTab = tab;
    ApplyVisibility();
    if (tab == Channels)
        FocusInput(true);
    else if (tab == Messages)
        AskInbox();
    else if (tab == Online)
        AskOnline();
}

void VesmarCommsGump::ApplyVisibility() {
    ChatManager* chat = Chat(World);
    // Derived afresh from the chat status on each call and not kept as a choice of the player, so
    // it cannot outlast the status.
    NameView = chat && chat->Status == 2;
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        groupShown_[g] = GroupShown(GroupId(g), Tab, NameView, CreateMode);
        for (const std::shared_ptr<Control>& control : groups_[g])
            control->IsVisible = groupShown_[g];
    }
    const std::shared_ptr<VesmarVoice> voice = VoiceChat();
    // This button depends on the voice state as well as the tab, which the group table does not
    // know, so it is set after the group loop.
    if (voice_.TryAgain)
        voice_.TryAgain->IsVisible = Tab == Voice && voice && voice->State == VoiceState::GaveUp;
    if (voice_.Key)
        voice_.Key->IsVisible = Tab == Voice;
    // The chat state counts lines as seen only while the player watches them.
    if (chat)
        chat->Conversations.View(Viewing, get_Watching());
    if (Tab == Channels) {
        RefreshChat(true);
        // The scroll waits until the log is on screen, and comes after RefreshChat so that it goes
        // to the end of the refreshed log. It is spent once.
        if (PendingScroll && !NameView && chat_.Log) {
            chat_.Log->ScrollToEnd();
            PendingScroll = false;
        }
    }
    // Comes after the conversation is marked as viewed, because that can change the unread count.
    UpdateTabs();
    RefreshMail(true);
    RefreshOnline(true);
}

bool VesmarCommsGump::get_Watching() const {
    return Tab == Channels && !NameView && !get_IsDisposed();
}

// Runs on every mail refresh, so captions are touched only when a count differs from the one last
// shown. Private lines count as 0 on the Channels tab. The shown mail count starts at -1, so the
// first call sets that caption even with no unread mail.
void VesmarCommsGump::UpdateTabs() {
    const ChatManager* chat = Chat(World);
    const std::uint32_t privateUnread = chat && Tab != Channels ? chat->Conversations.get_PrivateUnread() : 0;
    const std::int32_t mailUnread = services_.Mailbox ? services_.Mailbox->get_Unread() : 0;
    bool changed = false;
    if (privateUnread != shownPrivateUnread_) {
        shownPrivateUnread_ = privateUnread;
        tabs_[Channels]->SetText(Counted(u"Channels", u"Canais", privateUnread));
        changed = true;
    }
    if (mailUnread != shownMailUnread_) {
        shownMailUnread_ = mailUnread;
        tabs_[Messages]->SetText(Counted(u"Messages", u"Mensagens", mailUnread));
        changed = true;
    }
    // A new count changes the caption's width, which moves the tabs to its right.
    if (changed)
        LayoutTabs();
}

// Each tab starts where the one before it ends plus the gap: widths of 100 and 80 put the first
// three tabs at 18, 122 and 206.
void VesmarCommsGump::LayoutTabs() {
    std::int32_t x = Margin;
    for (const std::shared_ptr<VesmarCommsTab>& tab : tabs_) {
        tab->X = x;
        x += tab->Width + TabGap;
    }
}

// A second alert replaces the first and starts the five seconds again; Update clears it when they
// are over.
void VesmarCommsGump::ShowAlert(const std::u16string& text) {
    AlertText = text;
    AlertUntil = Now() + AlertMilliseconds;
    UpdateTarget();
}

void VesmarCommsGump::FocusInput(bool force) {
    if (!Built || get_IsDisposed() || Tab != Channels || NameView || CreateMode || !MessageInput)
        return;
    // An unforced call leaves the keyboard with a channel password being typed; an empty password
    // field gives it up.
    if (!force && ChannelPassword && ChannelPassword->Box().IsFocused && !ChannelPassword->get_Text().empty())
        return;
    MessageInput->EnsureFocus();
}

void VesmarCommsGump::AskInbox() {
    Ask(lastInboxRequest_, &VesmarMailbox::RequestInbox);
}

void VesmarCommsGump::AskOnline() {
    Ask(lastOnlineRequest_, &VesmarMailbox::RequestOnline);
}

// The inbox and the online list pass separate timestamps, so one request does not hold back the
// other. The refresh buttons come through here too, and a second press within the second is
// dropped.
void VesmarCommsGump::Ask(std::uint32_t& last, void (VesmarMailbox::*request)(NetClient*)) {
    const std::uint32_t now = FrameNow();
    // The unsigned difference stays right when the frame clock wraps: last 0xFFFFFF00 and now
    // 0x100 are 512 apart, still too soon.
    if (last != 0 && std::uint32_t(now - last) < RequestSpacing)
        return;
    // 0 stands for "never asked".
    last = std::max<std::uint32_t>(now, 1);
    if (services_.Mailbox)
        (services_.Mailbox->*request)(&World.Net());
}

void VesmarCommsGump::Update() {
    if (get_IsDisposed())
        return;
    // Unforced, so the mail and online lists are rebuilt only when their version changed or a
    // message was toggled.
    RefreshChat(false);
    RefreshVoice();
    RefreshMail(false);
    RefreshOnline(false);
    // Capture can end by a key, by Escape or with voice chat itself going away. All of them are
    // noticed here by the missing callback, and the button gets its normal face back.
    if (Capturing) {
        const std::shared_ptr<VesmarVoice> voice = services_.Voice.lock();
        if (!voice || !voice->KeyCapture) {
            Capturing = false;
            RebuildKeyButton();
        }
    }
    if (AlertText && Now() >= AlertUntil) {
        AlertText.reset();
        UpdateTarget();
    }
    // The first focus waits for the Channels tab to show, even if the window was opened on another
    // one, and is given only once.
    if (!FocusDone && Tab == Channels) {
        FocusDone = true;
        if (NameView)
            ChatNameField->EnsureFocus();
        else
            FocusInput(true);
    }
    Gump::Update();
}

// CreateMode has to be cleared first, as FocusInput refuses while it is set.
void VesmarCommsGump::LeaveCreateMode() {
    CreateMode = false;
    ApplyVisibility();
    FocusInput(true);
}

// Other keys go on to the parent. Escape undoes one layer per press: key capture, the create form,
// the viewed conversation, then the window. With the form open over a conversation it takes three
// presses to close. Off the Channels tab the middle two are passed over.
void VesmarCommsGump::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    if (key != KeyCodes::Escape) {
        if (const std::shared_ptr<Control> parent = get_Parent())
            parent->OnKeyDown(key, mod);
        return;
    }
    if (Capturing) {
        // Only the callback is dropped; Capturing stays set until the next Update sees it gone and
        // rebuilds the button.
        if (const std::shared_ptr<VesmarVoice> voice = services_.Voice.lock())
            voice->KeyCapture = nullptr;
        return;
    }
    if (CreateMode && Tab == Channels) {
        LeaveCreateMode();
        return;
    }
    if (Viewing && Tab == Channels) {
        SelectView(std::nullopt);
        return;
    }
    Dispose();
}

void VesmarCommsGump::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case CloseButton:
        Dispose();
        break;
    case JoinButton:
        if (SelectedChannel)
            Join(*SelectedChannel);
        break;
    case LeaveButton:
        Leave();
        break;
    case CreateChannelButton:
        CreateMode = true;
        // The form is shown before its name field is given the focus.
        ApplyVisibility();
        ChannelName->EnsureFocus();
        break;
    case CreateButton:
        CreateChannel();
        break;
    case CancelButton:
        LeaveCreateMode();
        break;
    case PrivateButton:
        if (SelectedMember)
            StartPrivate(*SelectedMember);
        break;
    case SendButton:
        SendMessage();
        break;
    case NameJoinButton:
        AcceptName();
        break;
    case PttKeyButton:
        StartCapture();
        break;
    case TryAgainButton:
        if (const std::shared_ptr<VesmarVoice> voice = services_.Voice.lock())
            voice->Start();
        break;
    case RefreshMessagesButton:
        AskInbox();
        break;
    case RefreshOnlineButton:
        AskOnline();
        break;
    default:
        break;
    }
}

// Both arguments are ignored in favour of the focus. Enter in the channel password joins only when
// a channel is selected.
void VesmarCommsGump::OnKeyboardReturn(std::int32_t, const std::u16string&) {
    // Enter in a field: the field that holds the keyboard focus says what it means.
    const auto focused = [](const std::shared_ptr<VesmarShopField>& field) {
        // A field that has not been created counts as not focused.
        return field && field->Box().IsFocused;
    };
    if (focused(MessageInput))
        SendMessage();
    else if (focused(ChannelName) || focused(CreatePassword))
        CreateChannel();
    else if (focused(ChatNameField))
        AcceptName();
    else if (focused(ChannelPassword) && SelectedChannel)
        Join(*SelectedChannel);
}

void VesmarCommsGump::Dispose() {
    if (get_IsDisposed())
        return;
    // From here on the conversation is no longer watched, so later lines count as unread.
    if (ChatManager* chat = Chat(World))
        chat->Conversations.View(Viewing, false);
    // Without this the next key pressed would still go to the capture of a closed window.
    if (Capturing)
        if (const std::shared_ptr<VesmarVoice> voice = services_.Voice.lock())
            voice->KeyCapture = nullptr;
    Gump::Dispose();
}
