// VesmarCommsGump: the Messages and Online tabs: the mailbox newest first with one message
// expanded at a time, and the players online with their notoriety colours.
#include <algorithm>

#include "base/text/Vesmar.h"
#include "features/comms/VesmarCommsGump.h"
#include "features/comms/VesmarCommsKit.h"
#include "features/comms/VesmarCommsMailRows.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/Notoriety.h"
#include "game/World.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"

using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarButton;

namespace {

using K = VesmarCommsKit;
// Lays out the Messages and Online tabs and rebuilds their row lists from the mailbox. BuildMail
// creates both tabs over the same area, and the refresh methods compare the mailbox's version
// numbers with those last shown, so an unforced call without a change costs little. Row handlers
// lead back to the window, to the mailbox or to a private chat. Expanding a message only marks the
// list as dirty, and the next refresh redraws it.
constexpr std::int32_t Right = 682;
// The wells run from 18 to 682, 664 wide, which leaves 16 beside the rows.
constexpr std::int32_t RowWidth = 648;

// Starts empty; the refresh methods fill in either the loading text or the empty-list text.
std::shared_ptr<Label> Dim(std::int32_t x, std::int32_t y) {
    return K::Placed(K::Wrapped(u"", K::Plain, 640, true), x, y);
}

} // namespace

void VesmarCommsGump::BuildMail(std::int32_t wellTop, std::int32_t wellHeight) {
    const std::int32_t T = ContentTop;
    const auto caption = [&](const std::u16string& text) {
        auto label = VesmarShopStyle::Text(text, K::TitleHue);
        label->X = Margin;
        // Centres the caption on a strip 24 high: a label 18 high sits 3 below the top.
        label->Y = T + (24 - label->Height) / 2;
        return label;
    };
    const auto refresh = [&](std::int32_t id) {
        auto button =
            std::make_shared<VesmarButton>(id, Vesmar::Text(u"Refresh", u"Atualizar"), false, false);
        // Placed by its own width, so the right edge stays put whichever language the caption is
        // in.
        button->X = Right - button->Width;
        button->Y = T;
        return button;
    };

    mail_.MailCaption = caption(Vesmar::Text(u"Messages (0)", u"Mensagens (0)"));
    mail_.RefreshMail = refresh(RefreshMessagesButton);
    mail_.DeleteError = VesmarShopStyle::Text(u"", K::WarningHue);
    mail_.DeleteError->Y = mail_.MailCaption->Y;
    mail_.DeleteError->IsVisible = false;
    Group(GroupId::Messages, {mail_.MailCaption, mail_.RefreshMail, mail_.DeleteError});
    mail_.Mail = Well(GroupId::Messages, Margin, wellTop, Right - Margin, wellHeight);
    mail_.MailEmpty = Dim(30, T + 42);
    Group(GroupId::Messages, {mail_.MailEmpty});

    mail_.OnlineCaption = caption(Vesmar::Text(u"Players online (0)", u"Jogadores online (0)"));
    Group(GroupId::Online, {mail_.OnlineCaption, refresh(RefreshOnlineButton)});
    mail_.Players = Well(GroupId::Online, Margin, wellTop, Right - Margin, wellHeight);
    mail_.OnlineEmpty = Dim(30, T + 42);
    Group(GroupId::Online, {mail_.OnlineEmpty});
}

void VesmarCommsGump::RefreshMail(bool force) {
    VesmarMailbox* mailbox = services_.Mailbox;
    if (!mailbox || !mail_.Mail)
        return;
    // Comes before the version check because the tab captions also carry the private chat count,
    // which changes without any change to the inbox.
    UpdateTabs();
    // The version tells of changes in the mailbox; mailDirty_ tells of a message expanded or
    // collapsed here, which need not change the version.
    if (!force && !mailDirty_ && shownInbox_ == mailbox->InboxVersion)
        return;
    shownInbox_ = mailbox->InboxVersion;
    mailDirty_ = false;
    // Read before the rows are cleared and put back once the new ones are in, so a rebuild does
    // not throw the player back to the top.
    const std::int32_t scroll = ScrollValue(*mail_.Mail);
    mail_.Mail->Clear();

    // Sorting pointers leaves the mailbox's own order alone. They point into the inbox, so they
    // hold only during this call.
    std::vector<const VesmarMailbox::Message*> messages;
    for (const auto& message : mailbox->Inbox)
        messages.push_back(&message);
    // Newest first, with the higher id first at equal times so that rows do not trade places
    // between rebuilds. Id 2 at time 60 and ids 4 and 7 at time 50 come out as 2, 7, 4.
    std::sort(messages.begin(), messages.end(), [](const auto* a, const auto* b) {
        return a->Time != b->Time ? a->Time > b->Time : a->Id > b->Id;
    });
    std::int32_t y = 0;
    for (const VesmarMailbox::Message* message : messages) {
        // ExpandedOpen is tested as well, because ExpandedId is 0 when nothing is expanded and
        // would otherwise match a message with that id.
        auto row =
            VesmarCommsMessageRow::Create(*message, RowWidth, ExpandedOpen && ExpandedId == message->Id);
        row->Y = y;
        // Rows differ in height, so each starts where the one before it ended.
        y += row->Height;
        // The handlers keep the id and not the message pointer, since the inbox may have changed
        // by the time of the click.
        const std::uint32_t id = message->Id;
        row->Toggle = [this, id] { ToggleMessage(id); };
        row->Reply = [this, from = message->From] { StartPrivate(from); };
        row->Delete = [this, id] {
            VesmarMailbox* box = services_.Mailbox;
            const auto found = std::find_if(box->Inbox.begin(), box->Inbox.end(),
                                            [id](const VesmarMailbox::Message& m) { return m.Id == id; });
            // A message that has already gone from the inbox is passed over.
            if (found != box->Inbox.end())
                box->Delete(*found, &World.Net());
        };
        mail_.Mail->Add(row);
    }
    RestoreScroll(*mail_.Mail, scroll);

    const std::u16string n = K::Number(std::int64_t(mailbox->Inbox.size()));
    mail_.MailCaption->set_Text(Vesmar::Text(u"Messages (" + n + u")", u"Mensagens (" + n + u")"));
    mail_.MailEmpty->set_Text(
        mailbox->InboxLoaded
            ? Vesmar::Text(
                  u"No private messages. People can write to you here even when you are offline.",
                  u"Nenhuma mensagem privada. As pessoas podem escrever para você aqui mesmo quando você "
                  u"estiver offline.")
            : Vesmar::Text(u"Loading messages...", u"Carregando mensagens..."));
    // The group switch shows this label along with the tab, so its own condition is applied again
    // here; ApplyVisibility forces this refresh after the switch for that reason.
    mail_.MailEmpty->IsVisible = Tab == Messages && mailbox->Inbox.empty();

    if (mailbox->DeleteFailed) {
        // Room is measured against a four-digit caption, so the error does not shift as the count
        // grows. The 42 is the margin of 18 plus a gap of 12 on either side: with the button at
        // 600 and a caption 120 wide, 438 remain.
        const std::int32_t room =
            mail_.RefreshMail->X -
            VesmarShopStyle::Width(Vesmar::Text(u"Messages (9999)", u"Mensagens (9999)")) - 42;
        mail_.DeleteError->set_Text(VesmarShopStyle::Fit(
            Vesmar::Text(u"Could not delete the message", u"Não foi possível apagar a mensagem"), room));
    } else {
        mail_.DeleteError->set_Text(u"");
    }
    // Set after the text, as it depends on the fitted width. The label ends 12 before the button;
    // at the full 438 from 600 it starts at 150, 12 past a caption ending at 138.
    mail_.DeleteError->X = mail_.RefreshMail->X - 12 - mail_.DeleteError->Width;
    mail_.DeleteError->IsVisible = Tab == Messages && mailbox->DeleteFailed;
}

// One id is kept, so expanding a message collapses the one before it.
void VesmarCommsGump::ToggleMessage(std::uint32_t id) {
    if (ExpandedOpen && ExpandedId == id) {
        ExpandedOpen = false;
        ExpandedId = 0;
    } else {
        ExpandedOpen = true;
        ExpandedId = id;
        if (VesmarMailbox* mailbox = services_.Mailbox)
            for (auto& message : mailbox->Inbox)
                if (message.Id == id) {
                    // Expanding is what marks a message as read; collapsing sends nothing.
                    mailbox->MarkRead(message, &World.Net());
                    break;
                }
    }
    // The rebuild is left to the next Update, because this is called from a handler of one of the
    // rows it would clear.
    mailDirty_ = true;
}

// Rows keep the mailbox's order and share one height. There is no dirty flag, as nothing in this
// list expands.
void VesmarCommsGump::RefreshOnline(bool force) {
    VesmarMailbox* mailbox = services_.Mailbox;
    if (!mailbox || !mail_.Players)
        return;
    if (!force && shownOnline_ == mailbox->OnlineVersion)
        return;
    shownOnline_ = mailbox->OnlineVersion;
    const std::int32_t scroll = ScrollValue(*mail_.Players);
    mail_.Players->Clear();
    std::int32_t y = 0;
    for (const auto& player : mailbox->Online) {
        auto row = VesmarCommsOnlineRow::Create(player, NotorietyHue(player.Notoriety), RowWidth);
        row->Y = y;
        y += VesmarCommsOnlineRow::RowHeight;
        row->Message = [this, name = player.Name] { StartPrivate(name); };
        mail_.Players->Add(row);
    }
    RestoreScroll(*mail_.Players, scroll);
    const std::u16string n = K::Number(std::int64_t(mailbox->Online.size()));
    mail_.OnlineCaption->set_Text(
        Vesmar::Text(u"Players online (" + n + u")", u"Jogadores online (" + n + u")"));
    mail_.OnlineEmpty->set_Text(mailbox->OnlineLoaded
                                    ? Vesmar::Text(u"Nobody online right now.", u"Ninguém online no momento.")
                                    : Vesmar::Text(u"Loading the list...", u"Carregando a lista..."));
    // An empty list shows its text only on this tab, for the same reason as the empty inbox.
    mail_.OnlineEmpty->IsVisible = Tab == Online && mailbox->Online.empty();
}

// The range check also guards the table below, which has entries for 0 to 7. Without a profile a
// notoriety of 6 gives 35.
std::uint16_t VesmarCommsGump::NotorietyHue(std::int32_t notoriety) const {
    if (notoriety < 1 || notoriety > 7)
        return K::Plain;
    std::uint16_t hue = 0;
    if (const Profile* profile = CurrentProfile()) {
        hue = Notoriety::GetHue(NotorietyFlag(notoriety), Notoriety::ProfileHues(profile));
    } else {
        static constexpr std::uint16_t Fixed[] = {0, 90, 68, 946, 946, 49, 35, 52};
        hue = Fixed[notoriety];
    }
    // A hue of 0, which a profile may hold, falls back to the plain text colour.
    return hue == 0 ? K::Plain : hue;
}
