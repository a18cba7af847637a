// VesmarCommsGump: the Channels tab: the channel and member lists, the conversation strip, the log
// view, the target line and the chat commands it sends.
#include <algorithm>

#include "base/text/CultureOrder.h"
#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/comms/VesmarCommsKit.h"
#include "features/comms/VesmarCommsRow.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/World.h"
#include "game/managers/ChatManager.h"
#include "network/NetClient.h"
#include "network/NetClientExtChat.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/ScrollBarBase.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPanel;
using Game::UI::Controls::VesmarScrollBar;

namespace {

using K = VesmarCommsKit;
// Lays out the chat tab in BuildChannels and then keeps it in step with ChatManager through
// RefreshChat, where a change count and text signatures decide what is redrawn. Clicks and typed
// text change the selection or send a command, and those that change the view set forceChat_, so
// that the next RefreshChat redraws. Viewing is the state most parts share: empty means the
// channel, a name means a private conversation, and the strip, the log, the target line and
// SendMessage all read it. RefreshChat does nothing until BuildChannels has made the lists.
constexpr std::int32_t Left = 18;
constexpr std::int32_t ListWidth = 250;
constexpr std::int32_t RowWidth = 234;
constexpr std::int32_t ChatColumn = 282;
constexpr std::int32_t ChatWidth = 400;
// Log lines start 6 pixels into the 400 wide well, so they end at 382 and leave 18 pixels at the
// right.
constexpr std::int32_t LineWidth = 376;
constexpr std::int32_t FieldHeight = 26;
constexpr std::int32_t MaxName = 30;

// Strips only these four characters from both ends; other Unicode blanks, such as a no-break
// space, stay. Text made of blanks alone comes back empty, which the callers treat as nothing
// entered.
std::u16string Trim(std::u16string_view text) {
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::u16string(text);
}

std::u16string NoChannelText() {
    return Vesmar::Text(u"Join a channel or pick someone to talk to",
                        u"Entre em um canal ou escolha alguém para conversar");
}

std::u16string SelfText() {
    return Vesmar::Text(u"You can't message yourself", u"Você não pode conversar consigo mesmo");
}

std::shared_ptr<Label> Caption(const std::u16string& text, std::int32_t x, std::int32_t y) {
    auto label = VesmarShopStyle::Text(text, K::TitleHue);
    label->X = x;
    label->Y = y;
    return label;
}

std::shared_ptr<Label> Hint(const std::u16string& text, std::int32_t x, std::int32_t y,
                            std::int32_t maxWidth) {
    return K::Placed(K::Wrapped(text, K::Plain, maxWidth, true), x, y);
}

std::shared_ptr<VesmarButton> Button(std::int32_t id, const std::u16string& caption, bool primary,
                                     std::int32_t x, std::int32_t y) {
    auto button = std::make_shared<VesmarButton>(id, caption, primary, false);
    button->X = x;
    button->Y = y;
    return button;
}

std::shared_ptr<VesmarShopField> Field(std::int32_t x, std::int32_t y, std::int32_t width,
                                       const std::u16string& hint, std::int32_t maxChars,
                                       bool password = false) {
    auto field = VesmarShopField::Create(width, FieldHeight, hint, maxChars, false, password);
    field->X = x;
    field->Y = y;
    return field;
}

// False while the channel is on view. Names go through SameName, not ==, so that the strip and the
// closing of a conversation follow the same rule for equal names.
bool SameView(const std::optional<std::u16string>& viewing, std::u16string_view name) {
    return viewing && ChatConversations::SameName(*viewing, name);
}

void Empty(VesmarShopField& field) {
    field.Box().SetText(u"");
}

} // namespace

// Makes a scroll area over an inset panel of the same rectangle. Both join the group, panel first,
// so they are shown and hidden together; the caller gets only the area, to fill with rows.
std::shared_ptr<ScrollArea> VesmarCommsGump::Well(GroupId group, std::int32_t x, std::int32_t y,
                                                  std::int32_t width, std::int32_t height) {
    auto box = std::make_shared<VesmarPanel>(x, y, width, height);
    box->Inset = true;
    box->AcceptsMouse = false;
    auto area = ScrollArea::Create(x, y, width, height, std::make_shared<VesmarScrollBar>(0, 0, height), -1);
    Group(group, {box, area});
    return area;
}

// The maximum is worked out again first, because the rows have just been replaced and the old
// range belongs to the old content.
void VesmarCommsGump::RestoreScroll(ScrollArea& area, std::int32_t value) {
    area.CalculateScrollBarMaxValue();
    if (const auto bar = area.get_ScrollBar())
        bar->set_Value(value);
}

std::int32_t VesmarCommsGump::ScrollValue(const ScrollArea& area) {
    const auto bar = area.get_ScrollBar();
    return bar ? bar->get_Value() : 0;
}

// Positions run down from T and are derived from h1 and from the heights and widths of controls
// already made, so the order of the blocks matters: a control must exist before another is placed
// by its size.
void VesmarCommsGump::BuildChannels(std::int32_t h1, std::int32_t voiceBottom) {
    const std::int32_t T = ContentTop;
    const std::int32_t I = T + h1 + 4;
    Group(GroupId::Channels, {Caption(Vesmar::Text(u"Channels", u"Canais"), Left, T)});
    chat_.Channels = Well(GroupId::Channels, Left, I, ListWidth, 144);
    chat_.ChannelsEmpty =
        Hint(Vesmar::Text(u"No channel available right now", u"Nenhum canal disponível no momento"), 30,
             I + 12, 226);
    Group(GroupId::Channels, {chat_.ChannelsEmpty});

    ChannelPassword =
        Field(Left, I + 152, ListWidth,
              Vesmar::Text(u"Password (if the channel has one)", u"Senha (se o canal tiver)"), MaxName, true);
    chat_.Join = Button(JoinButton, Vesmar::Text(u"Join", u"Entrar"), true, Left, I + 184);
    chat_.Leave =
        Button(LeaveButton, Vesmar::Text(u"Leave", u"Sair"), false, chat_.Join->Width + 24, I + 184);
    Group(GroupId::Join, {ChannelPassword, chat_.Join, chat_.Leave,
                          Button(CreateChannelButton, Vesmar::Text(u"Create channel", u"Criar canal"), false,
                                 Left, I + 214)});

    // These fields take the same rows as the Join group above: I + 152 holds either the password
    // or the channel name. The Join and Create groups must therefore never be visible together.
    ChannelName = Field(Left, I + 152, ListWidth, Vesmar::Text(u"Channel name", u"Nome do canal"), MaxName);
    CreatePassword = Field(Left, I + 184, ListWidth,
                           Vesmar::Text(u"Password (optional)", u"Senha (opcional)"), MaxName, true);
    auto create = Button(CreateButton, Vesmar::Text(u"Create", u"Criar"), true, Left, I + 214);
    Group(GroupId::Create,
          {ChannelName, CreatePassword, create,
           Button(CancelButton, Vesmar::Text(u"Cancel", u"Cancelar"), false, create->Width + 24, I + 214)});

    chat_.MembersCaption = Caption(Vesmar::Text(u"Members (0)", u"Membros (0)"), Left, I + 250);
    const std::int32_t M = chat_.MembersCaption->Y + h1 + 4;
    // The well is at least 96 high and grows so that the column reaches voiceBottom. With
    // voiceBottom = M + 200 it is 96 + 72 = 168 high and ends 32 above voiceBottom, which leaves
    // room for the private button placed 8 below it. With voiceBottom at M + 128 or less it stays
    // at 96.
    const std::int32_t hM = 96 + std::max(0, voiceBottom - (M + 128));
    Group(GroupId::Channels, {chat_.MembersCaption});
    chat_.Members = Well(GroupId::Channels, Left, M, ListWidth, hM);
    chat_.MembersEmpty =
        Hint(Vesmar::Text(u"Join a channel to see its members", u"Entre em um canal para ver os membros"), 30,
             M + 12, 226);
    chat_.Private = Button(PrivateButton, Vesmar::Text(u"Private conversation", u"Conversa privada"), false,
                           Left, M + hM + 8);
    chat_.Private->IsEnabled = false;
    Group(GroupId::Channels, {chat_.MembersEmpty, chat_.Private});

    inputRow_ = M + hM + 6;
    const std::int32_t R = inputRow_;
    auto send = std::make_shared<VesmarButton>(SendButton, Vesmar::Text(u"Send", u"Enviar"), true, false);
    // 682 is ChatColumn + ChatWidth, the right edge of the chat column. The input field gives up
    // the button's width, which depends on the language: a 70 wide button sits at 612, and the
    // field, 324 wide, ends at 606, 6 pixels before it.
    send->X = 682 - send->Width;
    send->Y = R + 1;
    MessageInput =
        Field(ChatColumn, R, 394 - send->Width, Vesmar::Text(u"Type a message", u"Digite uma mensagem"), 200);
    Group(GroupId::Channels, {MessageInput, send});

    chat_.Strip = std::make_shared<VesmarCommsStrip>(ChatWidth);
    chat_.Strip->X = ChatColumn;
    chat_.Strip->Y = T - 4;
    auto line = std::make_shared<VesmarPanel>(ChatColumn, T + 22, ChatWidth, 1);
    line->Highlight = true;
    Group(GroupId::Channels, {chat_.Strip, line});
    // The height makes the log end at R - h1 - 10, which is 6 pixels above the target line at R -
    // h1 - 4. A change to one of the two offsets needs the same change in the other.
    chat_.Log = Well(GroupId::Channels, ChatColumn, T + 28, ChatWidth, R - h1 - T - 38);
    chat_.LogEmpty = Hint(u"", 294, T + 40, LineWidth);
    target_ = VesmarShopStyle::Text(u"", K::Plain);
    target_->AcceptsMouse = false;
    target_->X = ChatColumn;
    target_->Y = R - h1 - 4;
    Group(GroupId::Channels, {chat_.LogEmpty, target_});

    // The name view: shown instead of everything above while the server asks for a chat name.
    auto title = Caption(Vesmar::Text(u"Choose your chat name", u"Escolha seu nome no chat"), 140, T + 24);
    auto text = K::Placed(
        K::Wrapped(Vesmar::Text(u"This is the name other people see in the channels. Pick one and "
                                u"press Join.",
                                u"Este é o nome que as outras pessoas veem nos canais. Escolha um e "
                                u"aperte Entrar."),
                   K::Plain, 420, false),
        140, title->Y + title->Height + 8);
    auto join = std::make_shared<VesmarButton>(NameJoinButton, Vesmar::Text(u"Join", u"Entrar"), true, false);
    // The field follows the measured height of the wrapped text, since the two languages may wrap
    // to a different number of lines.
    const std::int32_t fieldY = text->Y + text->Height + 12;
    ChatNameField =
        Field(140, fieldY, 414 - join->Width, Vesmar::Text(u"Chat name", u"Nome no chat"), MaxName);
    join->X = 560 - join->Width;
    join->Y = fieldY + 1;
    Group(GroupId::NameView, {title, text, ChatNameField, join});
}

// Joins everything the two lists display into one string, so a plain comparison tells whether the
// rows are out of date. The own chat name is included because it can change which member is tagged
// as "you". Message lines and unread counts are left out, so a new message does not rebuild the
// rows. Anything new that a row displays must be added here, or it will not appear until something
// else changes.
std::u16string VesmarCommsGump::ListsSignature() const {
    const ChatManager& chat = *World.ChatManager;
    std::u16string signature = chat.CurrentChannel + u"\n" + chat.ChatName + u"\n";
    for (const auto& [name, channel] : chat.Channels)
        signature += name + (channel.HasPassword ? u"*" : u" ") + u"\n";
    signature += u"\n";
    for (const ChatMember& member : chat.Members)
        signature += member.Name + u":" + K::Number(member.Type) + u"\n";
    return signature;
}

// Brings the tab up to date with ChatManager. The name view and the viewed conversation are
// settled first, since all that is drawn later depends on them; then comes the early return, and
// only after it the costlier rebuilding.
void VesmarCommsGump::RefreshChat(bool force) {
    ChatManager* chat = World.ChatManager.get();
    if (!chat || !chat_.Channels)
        return;
    // Entered when the status and the shown view disagree. NameView is read again after
    // ApplyVisibility, so the focus goes to the field that is now showing, and only if this tab is
    // open.
    if ((chat->Status == 2) != NameView) {
        ApplyVisibility();
        if (Built && Tab == Channels) {
            if (NameView)
                ChatNameField->EnsureFocus();
            else
                FocusInput(true);
        }
    }
    ChatConversations& conversations = chat->Conversations;
    if (Viewing) {
        const ChatConversation* open = conversations.Find(*Viewing);
        // A conversation that is gone or closed can't stay on view, so the tab falls back to the
        // channel.
        if (!open || !open->Open)
            Viewing.reset();
    }
    // Called before the early return, because whether the tab is being watched can change while
    // ChangeCount stays the same.
    conversations.View(Viewing, get_Watching());
    // forceChat_ covers changes made in this window, such as another view or a scrolled strip,
    // which ChangeCount need not reflect. It is cleared only once a redraw really follows.
    if (!force && !forceChat_ && shownChange_ == std::int64_t(chat->ChangeCount))
        return;
    forceChat_ = false;
    shownChange_ = chat->ChangeCount;

    std::u16string signature = ListsSignature();
    if (signature != listsSignature_) {
        listsSignature_ = std::move(signature);
        RebuildLists();
    }
    const bool onTab = Tab == Channels && !NameView;
    chat_.ChannelsEmpty->IsVisible = chat->Channels.empty() && onTab;
    chat_.MembersEmpty->IsVisible = chat->Members.empty() && onTab;
    const std::u16string n = K::Number(std::int64_t(chat->Members.size()));
    chat_.MembersCaption->set_Text(Vesmar::Text(u"Members (" + n + u")", u"Membros (" + n + u")"));
    // Must come after RebuildLists, which can drop SelectedChannel when that channel has left the
    // list; the Join button is then disabled.
    UpdateButtons();
    RebuildStrip();
    UpdateTarget();
    RefreshMessages(!chat->CurrentChannel.empty());
    UpdateTabs();
}

// Replaces all rows of both lists. Selection is kept by name and scrolling by value, so a channel
// or member coming or going does not throw the user back to the top.
void VesmarCommsGump::RebuildLists() {
    const ChatManager& chat = *World.ChatManager;
    ++listRebuilds_;

    const std::int32_t channelScroll = ScrollValue(*chat_.Channels);
    chat_.Channels->Clear();
    channelRows_.clear();
    // The pointers refer to entries of chat.Channels and are used only within this call, so the
    // channels are sorted without being copied.
    std::vector<const ChatChannel*> channels;
    for (const auto& entry : chat.Channels)
        channels.push_back(&entry.second);
    const CultureOrder order(Vesmar::get_InterfaceCulture());
    std::sort(channels.begin(), channels.end(),
              [&](const ChatChannel* a, const ChatChannel* b) { return order(a->Name, b->Name); });
    bool selectedFound = false;
    std::int32_t y = 0;
    for (const ChatChannel* channel : channels) {
        std::optional<std::u16string> tag;
        // A row has room for one tag, and the current channel wins: a channel with a password that
        // the user is in shows "current", not "password".
        if (channel->Name == chat.CurrentChannel)
            tag = Vesmar::Text(u"current", u"atual");
        else if (channel->HasPassword)
            tag = Vesmar::Text(u"password", u"senha");
        auto row = VesmarCommsRow::Create(channel->Name, tag, RowWidth, std::nullopt, 0);
        row->Y = y;
        y += VesmarCommsRow::RowHeight;
        const bool selected = SelectedChannel && *SelectedChannel == channel->Name;
        selectedFound = selectedFound || selected;
        row->SetSelected(selected);
        // The handlers capture a copy of the name, not the channel pointer, because a click comes
        // later, when the entry may no longer exist.
        row->Click = [this, name = channel->Name] { SelectChannel(name); };
        row->DoubleClick = [this, name = channel->Name] { Join(name); };
        chat_.Channels->Add(row);
        channelRows_[channel->Name] = row;
    }
    if (!selectedFound)
        SelectedChannel.reset();
    RestoreScroll(*chat_.Channels, channelScroll);

    const std::int32_t memberScroll = ScrollValue(*chat_.Members);
    chat_.Members->Clear();
    memberRows_.clear();
    bool memberFound = false;
    y = 0;
    // Members keep the order of chat.Members and are not sorted: memberRows_[i] stands for
    // Members[i], and SelectMember depends on that match.
    for (const ChatMember& member : chat.Members) {
        std::optional<std::u16string> tag;
        if (chat.Conversations.IsSelf(member.Name))
            tag = Vesmar::Text(u"you", u"você");
        else if (member.Type != 0)
            tag = Vesmar::Text(u"moderator", u"moderador");
        auto row = VesmarCommsRow::Create(member.Name, tag, RowWidth, std::nullopt, 0);
        row->Y = y;
        y += VesmarCommsRow::RowHeight;
        // Only the first row of a repeated name is selected.
        const bool selected = !memberFound && SelectedMember && *SelectedMember == member.Name;
        memberFound = memberFound || selected;
        row->SetSelected(selected);
        row->Click = [this, name = member.Name] { SelectMember(name); };
        row->DoubleClick = [this, name = member.Name] { StartPrivate(name); };
        chat_.Members->Add(row);
        memberRows_.push_back(row);
    }
    // Someone who has left can't stay selected; the private button is updated below for the same
    // reason.
    if (!memberFound)
        SelectedMember.reset();
    RestoreScroll(*chat_.Members, memberScroll);
    UpdatePrivateEnabled();
}

void VesmarCommsGump::UpdateButtons() {
    const ChatManager& chat = *World.ChatManager;
    // Join needs a selected channel that is still listed and is not the one the user is already
    // in.
    chat_.Join->IsEnabled = SelectedChannel && chat.Channels.contains(*SelectedChannel) &&
                            *SelectedChannel != chat.CurrentChannel;
    chat_.Leave->IsEnabled = !chat.CurrentChannel.empty();
}

void VesmarCommsGump::UpdatePrivateEnabled() {
    chat_.Private->IsEnabled = SelectedMember && !World.ChatManager->Conversations.IsSelf(*SelectedMember);
}

void VesmarCommsGump::SelectChannel(const std::u16string& name) {
    SelectedChannel = name;
    for (const auto& [rowName, row] : channelRows_)
        row->SetSelected(rowName == name);
    UpdateButtons();
    FocusInput(false);
}

// Highlights by position, not by name, because a name may occur twice. With members A, B, B,
// choosing B gives index 1, so only the second row lights up. If the name has left the list, no
// row does. The loop is bounded by the rows, so a member list that has changed since they were
// built can't lead past their end.
void VesmarCommsGump::SelectMember(const std::u16string& name) {
    SelectedMember = name;
    const std::vector<ChatMember>& members = World.ChatManager->Members;
    const auto first =
        std::find_if(members.begin(), members.end(), [&](const ChatMember& m) { return m.Name == name; });
    for (std::size_t i = 0; i < memberRows_.size(); ++i)
        memberRows_[i]->SetSelected(first != members.end() && std::ptrdiff_t(i) == first - members.begin());
    UpdatePrivateEnabled();
    FocusInput(false);
}

// Adds the client language to a chat command and runs the callback at once. Without a Language
// service the language is empty. The callback gets a view that is meant for this call only and
// must not keep it.
void VesmarCommsGump::ChatSend(const std::function<void(NetClient&, std::u16string_view)>& send) {
    const std::string language = services_.Language ? services_.Language() : std::string();
    send(World.Net(), Utf::ToUtf16(language));
}

// Also reached by a double click on a row, which does not go through the enabled state of the Join
// button.
void VesmarCommsGump::Join(const std::u16string& name) {
    SelectedChannel = name;
    const std::u16string password = ChannelPassword->get_Text();
    ChatSend([&](NetClient& net, std::u16string_view language) {
        NetClientExt::Send_ChatJoinCommand(net, name, password, language);
    });
    // Cleared after the command has used its copy, so the password is not sent again with the next
    // channel joined.
    Empty(*ChannelPassword);
    FocusInput(true);
}

void VesmarCommsGump::Leave() {
    if (!World.ChatManager->CurrentChannel.empty())
        ChatSend([](NetClient& net, std::u16string_view language) {
            NetClientExt::Send_ChatLeaveChannelCommand(net, language);
        });
    FocusInput(false);
}

void VesmarCommsGump::CreateChannel() {
    // The name is trimmed but the password is not: blanks in a password may be meant, so it is
    // sent as typed. A blank name keeps the form open with its fields untouched.
    const std::u16string name = Trim(ChannelName->get_Text());
    if (name.empty()) {
        ChannelName->EnsureFocus();
        return;
    }
    const std::u16string password = CreatePassword->get_Text();
    ChatSend([&](NetClient& net, std::u16string_view language) {
        NetClientExt::Send_ChatCreateChannelCommand(net, name, password, language);
    });
    Empty(*ChannelName);
    Empty(*CreatePassword);
    LeaveCreateMode();
}

// A blank name sends nothing and leaves the name view as it is.
void VesmarCommsGump::AcceptName() {
    const std::u16string name = Trim(ChatNameField->get_Text());
    if (!name.empty())
        NetClientExt::Send_OpenChat(World.Net(), name);
}

// Opens a conversation from any tab. The switch to Channels comes before the check for the user's
// own name, so that the alert appears on the tab that has the target line.
void VesmarCommsGump::StartPrivate(const std::u16string& raw) {
    const std::u16string name = Trim(raw);
    if (name.empty())
        return;
    if (Tab != Channels)
        SetTab(Channels, true);
    ChatConversations& conversations = World.ChatManager->Conversations;
    if (conversations.IsSelf(name)) {
        ShowAlert(SelfText());
        return;
    }
    // Start may give no conversation, and the view then stays as it was. The conversation's own
    // name is used for the view, not the text passed in.
    if (ChatConversation* conversation = conversations.Start(name))
        SelectView(conversation->Name);
}

// An empty name selects the channel. An old alert is dropped here, since it would otherwise keep
// covering the target line of the new view. The redraw is left to the next RefreshChat.
void VesmarCommsGump::SelectView(std::optional<std::u16string> name) {
    Viewing = std::move(name);
    AlertText.reset();
    World.ChatManager->Conversations.View(Viewing, get_Watching());
    forceChat_ = true;
    FocusInput(true);
}

void VesmarCommsGump::CloseConversation(const std::u16string& name) {
    World.ChatManager->Conversations.Close(name);
    // Closing a conversation that is not on view leaves the current view alone.
    if (SameView(Viewing, Trim(name)))
        Viewing.reset();
    forceChat_ = true;
    FocusInput(true);
}

// Gives no badge below 1, the number up to 99 and "99+" from 100 on, so a badge is never wider
// than three characters.
std::optional<std::u16string> VesmarCommsGump::CountText(std::int64_t n) {
    if (n < 1)
        return std::nullopt;
    return n < 100 ? K::Number(n) : u"99+";
}

// Rebuilds the row of chips: the channel first, then the open conversations, with arrows at both
// ends when they don't fit. It returns early when nothing it shows has changed. StripFirst is the
// index of the first conversation chip shown and is part of the signature, so that an arrow click
// leads to a rebuild.
void VesmarCommsGump::RebuildStrip() {
    const ChatManager& chat = *World.ChatManager;
    const std::vector<ChatConversation*> open = chat.Conversations.GetOpen();
    const std::u16string label =
        chat.CurrentChannel.empty() ? Vesmar::Text(u"No channel", u"Sem canal") : u"# " + chat.CurrentChannel;
    const std::uint32_t unseen = chat.Conversations.UnseenChannelLines;
    std::u16string signature =
        label + u"|" + K::Number(unseen) + u"|" + Viewing.value_or(u"") + u"|" + K::Number(StripFirst);
    for (const ChatConversation* conversation : open)
        signature += u"|" + conversation->Name + u":" + K::Number(conversation->UnreadCount);
    if (stripSignature_ == signature)
        return;
    stripSignature_ = std::move(signature);

    chat_.Strip->Clear();
    // The channel's unseen count is shown only while a private conversation is on view; otherwise
    // its lines are already on screen.
    auto channel = VesmarCommsChip::Create(label, Viewing ? K::Plain : K::Bright, true, !Viewing,
                                           Viewing ? CountText(unseen) : std::nullopt, false, 150);
    channel->Click = [this] { SelectView(std::nullopt); };
    chat_.Strip->Add(channel);

    const std::int32_t start = channel->Width + 2;
    const std::int32_t f = ChatWidth - start;
    const std::int32_t a = VesmarShopStyle::Width(u"99+") +
                           std::max(VesmarShopStyle::Width(u"<"), VesmarShopStyle::Width(u">")) + 26;
    // The space for chips between two arrows. With a channel chip 98 wide and a = 58, start is
    // 100, f is 300 and h is 300 - 116 - 4 = 180, so the limit is 140. On a narrow strip h may
    // fall below 60, or even below zero, and the limit then stays at 60.
    const std::int32_t h = f - 2 * a - 4;
    const std::int32_t limit = std::clamp(h, 60, 140);

    std::vector<std::shared_ptr<VesmarCommsChip>> chips;
    std::optional<std::size_t> active;
    std::int32_t total = 0;
    for (const ChatConversation* conversation : open) {
        const bool isActive = SameView(Viewing, conversation->Name);
        if (isActive)
            active = chips.size();
        // Every chip is made, even one that will not be shown, because its width is needed for the
        // sums below. Its index in chips equals its index in open.
        auto chip = VesmarCommsChip::Create(conversation->Name, K::PrivateHue, false, isActive,
                                            isActive ? std::nullopt : CountText(conversation->UnreadCount),
                                            true, limit);
        chip->Click = [this, name = conversation->Name] { SelectView(name); };
        chip->Close = [this, name = conversation->Name] { CloseConversation(name); };
        total += chip->Width + 2;
        chips.push_back(std::move(chip));
    }
    const std::int32_t count = std::int32_t(chips.size());
    // Everything fits, so no arrows are needed and an earlier scroll position is dropped.
    if (total <= f) {
        StripFirst = 0;
        std::int32_t x = start;
        for (const auto& chip : chips) {
            chip->X = x;
            x += chip->Width + 2;
            chat_.Strip->Add(chip);
        }
        return;
    }

    // The last chip that fits from `from` on; the first always shows.
    const auto lastFrom = [&](std::int32_t from) {
        // With h = 180 and chips 100, 60 and 90 wide, the sums from 0 are 102, 164 and 256, so the
        // answer is 1.
        std::int32_t sum = 0, last = from;
        for (std::int32_t i = from; i < count; ++i) {
            sum += chips[std::size_t(i)]->Width + 2;
            if (sum > h)
                break;
            last = i;
        }
        return last;
    };
    // Conversations may have been closed, or the next arrow may have counted too far: 5 becomes 2
    // when three chips are left.
    StripFirst = count < 2 ? 0 : std::max(0, std::min(StripFirst, count - 1));
    if (active) {
        const std::int32_t o = std::int32_t(*active);
        StripFirst = std::min(StripFirst, o);
        // Moves right just far enough to show the active chip. In the example above with o = 2,
        // starting at 0 reaches only 1, while starting at 1 gives 62 + 92 = 154 and reaches 2. The
        // loop ends at o at the latest. It also means that the arrows can't scroll the active chip
        // out of view.
        while (StripFirst < o && lastFrom(StripFirst) < o)
            ++StripFirst;
    }
    const std::int32_t last = lastFrom(StripFirst);
    // Sums the half-open range from..to, so each arrow carries the unread messages of the chips
    // hidden on its side.
    const auto unreadOf = [&](std::int32_t from, std::int32_t to) {
        std::int64_t sum = 0;
        for (std::int32_t i = from; i < to; ++i)
            sum += open[std::size_t(i)]->UnreadCount;
        return sum;
    };
    auto back = VesmarCommsChip::Create(u"<", K::PrivateHue, false, false, CountText(unreadOf(0, StripFirst)),
                                        false, a + 40);
    back->X = start;
    back->IsVisible = StripFirst > 0;
    back->Click = [this] {
        StripFirst = std::max(StripFirst - 1, 0);
        forceChat_ = true;
    };
    chat_.Strip->Add(back);
    // The chips start after the space for the left arrow even when it is hidden, so they don't
    // shift when it appears.
    std::int32_t x = start + a + 2;
    for (std::int32_t i = StripFirst; i <= last; ++i) {
        const auto& chip = chips[std::size_t(i)];
        chip->X = x;
        x += chip->Width + 2;
        chat_.Strip->Add(chip);
    }
    auto next = VesmarCommsChip::Create(u">", K::PrivateHue, false, false,
                                        CountText(unreadOf(last + 1, count)), false, a + 40);
    next->X = ChatWidth - next->Width;
    next->IsVisible = last < count - 1;
    next->Click = [this] {
        // No upper bound is needed here, since the next rebuild limits StripFirst to the last
        // chip.
        ++StripFirst;
        forceChat_ = true;
    };
    chat_.Strip->Add(next);
}

// The name is given only when the line is drawn inside a private conversation. An own private line
// then reads "You → Mira: hi", and in the channel log "You (private): hi". An emote reads "* Mira
// waves", and a line without a sender is its bare text.
std::u16string VesmarCommsGump::LineText(const std::optional<std::u16string>& conversation,
                                         const ChatLine& line) {
    const std::u16string sender = line.Sender.value_or(u"");
    if (line.Kind == ChatLineKind::Emote)
        return sender.empty() ? line.Text : u"* " + sender + u" " + line.Text;
    if (line.Kind == ChatLineKind::Private && line.Own) {
        if (conversation)
            return Vesmar::Text(u"You", u"Você") + u" → " + *conversation + u": " + line.Text;
        return Vesmar::Text(u"You (private)", u"Você (privado)") + u": " + line.Text;
    }
    return sender.empty() ? line.Text : sender + u": " + line.Text;
}

void VesmarCommsGump::RefreshMessages(bool hasChannel) {
    const ChatManager& chat = *World.ChatManager;
    // Without a matching conversation the channel log is shown.
    const ChatConversation* conversation = Viewing ? chat.Conversations.Find(*Viewing) : nullptr;
    const ChatLog& source = conversation ? conversation->Log : chat.Log;
    const std::optional<std::u16string> name =
        conversation ? std::optional<std::u16string>(conversation->Name) : std::nullopt;

    // Lines are only appended when the same log is still on view and none of its lines were
    // dropped, as a drop shifts the indexes. With 50 lines shown and 53 present, only 50 to 52 are
    // added; in every other case the log is drawn anew.
    const bool incremental = shownLines_ > 0 && shownLog_ == &source && shownDropped_ == source.Dropped &&
                             source.Lines.size() >= shownLines_;
    if (!incremental) {
        chat_.Log->Clear();
        logHeight_ = 0;
        shownLines_ = 0;
    }
    const auto bar = chat_.Log->get_ScrollBar();
    // Read before lines are added, because they raise the maximum. Within 4 pixels of the end
    // counts as being there; a user who has scrolled further up is not pulled down by a new line.
    const bool atEnd = !incremental || (bar && bar->get_Value() >= bar->get_MaxValue() - 4);
    const bool added = source.Lines.size() > shownLines_;
    for (std::size_t i = shownLines_; i < source.Lines.size(); ++i) {
        const ChatLine& line = source.Lines[i];
        std::uint16_t hue = K::Plain;
        if (line.Kind == ChatLineKind::Private)
            hue = K::PrivateHue;
        else if (line.Kind == ChatLineKind::System)
            hue = conversation ? K::WarningHue : K::TitleHue;
        auto text =
            K::Placed(K::Wrapped(LineText(name, line), hue, LineWidth, line.Kind == ChatLineKind::Emote), 6,
                      logHeight_ + 2);
        logHeight_ += text->Height + 3;
        chat_.Log->Add(text);
    }
    shownLines_ = source.Lines.size();
    shownLog_ = &source;
    shownDropped_ = source.Dropped;
    if (!incremental || added) {
        if (!get_Watching()) {
            // While the tab is not watched the jump to the end is only noted, and the range is
            // still kept up to date.
            PendingScroll = true;
            chat_.Log->CalculateScrollBarMaxValue();
        } else if (atEnd)
            chat_.Log->ScrollToEnd();
        else
            chat_.Log->CalculateScrollBarMaxValue();
    }

    chat_.LogEmpty->IsVisible = source.Lines.empty() && Tab == Channels && !NameView;
    if (name)
        chat_.LogEmpty->set_Text(
            Vesmar::Text(u"No messages yet. Write below to talk to " + *name + u".",
                         u"Nenhuma mensagem ainda. Escreva abaixo para conversar com " + *name + u"."));
    else if (hasChannel)
        chat_.LogEmpty->set_Text(Vesmar::Text(u"No messages yet", u"Nenhuma mensagem ainda"));
    else
        chat_.LogEmpty->set_Text(NoChannelText());
}

// An alert comes before the private conversation, and that before the channel. Each branch sets
// text, hue and cell together, as the label keeps what the previous state gave it.
void VesmarCommsGump::UpdateTarget() {
    if (!target_)
        return;
    if (AlertText) {
        target_->set_Text(VesmarShopStyle::Fit(*AlertText, ChatWidth));
        target_->set_Hue(K::WarningHue);
        target_->set_Cell(30);
        return;
    }
    if (Viewing) {
        const std::u16string first =
            Vesmar::Text(u"Private conversation with " + *Viewing, u"Conversa privada com " + *Viewing);
        const std::u16string whole =
            first + Vesmar::Text(u" (Esc returns to the channel)", u" (Esc volta ao canal)");
        // When space is short the Esc hint goes first, and only then is the part with the name
        // cut.
        target_->set_Text(VesmarShopStyle::Width(whole) > ChatWidth ? VesmarShopStyle::Fit(first, ChatWidth)
                                                                    : whole);
        target_->set_Hue(K::PrivateHue);
        target_->set_Cell(30);
        return;
    }
    const ChatManager* chat = World.ChatManager.get();
    const std::u16string channel = chat ? chat->CurrentChannel : std::u16string();
    target_->set_Text(VesmarShopStyle::Fit(
        channel.empty() ? NoChannelText()
                        : Vesmar::Text(u"To the channel " + channel, u"Para o canal " + channel),
        ChatWidth));
    target_->set_Hue(K::Plain);
    target_->set_Cell(VesmarShopStyle::DimCell);
}

// Each refusal returns before the box is emptied, so the typed text stays there to be sent again.
void VesmarCommsGump::SendMessage() {
    const std::u16string text = Trim(MessageInput->get_Text());
    if (text.empty()) {
        FocusInput(true);
        return;
    }
    ChatManager& chat = *World.ChatManager;
    const auto alert = [this](const std::u16string& message) {
        ShowAlert(message);
        FocusInput(true);
    };
    if (Viewing && chat.Conversations.IsSelf(*Viewing))
        return alert(SelfText());
    if (!Viewing && chat.CurrentChannel.empty())
        return alert(NoChannelText());
    if (!World.Net().IsConnected())
        return alert(Vesmar::Text(u"Not connected to the server", u"Sem conexão com o servidor"));
    // Comes last, so that a message refused for another reason does not count against the pace.
    if (!Pace.Take(FrameNow()))
        return alert(Vesmar::Text(u"Too many messages in a row: wait a moment",
                                  u"Muitas mensagens seguidas: aguarde um instante"));
    if (Viewing) {
        const std::u16string name = *Viewing;
        // Only the private branch records the sent text here; the channel branch just sends it.
        chat.Conversations.RecordSent(name, text);
        ChatSend([&](NetClient& net, std::u16string_view language) {
            NetClientExt::Send_ChatPrivateMessageCommand(net, name, text, language);
        });
    } else {
        ChatSend([&](NetClient& net, std::u16string_view language) {
            NetClientExt::Send_ChatTextCommand(net, NetClientExt::ChatChannelMessage, text, language);
        });
    }
    Empty(*MessageInput);
    FocusInput(true);
}
