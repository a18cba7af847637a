// VesmarCommsMessageRow and VesmarCommsOnlineRow.
#include "features/comms/VesmarCommsMailRows.h"

#include <ctime>

#include "features/comms/VesmarCommsKit.h"

#include "base/text/Vesmar.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarLook;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

namespace {

using K = VesmarCommsKit;

// Takes the text by value, so the message itself stays unchanged. Each break becomes one space and
// the length is kept: "a\r\nb" turns into "a", two spaces, "b". Only the collapsed preview goes
// through here; an expanded body is wrapped with its breaks intact.
std::u16string OneLine(std::u16string text) {
    for (char16_t& c : text)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return text;
}

} // namespace

VesmarCommsMessageRow::VesmarCommsMessageRow() {
    CanMove = false;
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

std::u16string VesmarCommsMessageRow::LocalDate(std::uint32_t unixSeconds, bool portuguese) {
    const std::time_t seconds = std::time_t(unixSeconds);
    std::tm local{};
    // A null result means the time could not be converted, and the row then shows an empty date.
    if (!localtime_r(&seconds, &local))
        return u"";
    // Both formats give 16 characters plus the terminator, so the buffer has room to spare.
    char text[32];
    const std::size_t n =
        std::strftime(text, sizeof text, portuguese ? "%d/%m/%Y %H:%M" : "%Y-%m-%d %H:%M", &local);
    // Widens char by char, which is enough because the formats yield only ASCII digits and
    // punctuation. strftime's count leaves out the terminator.
    return std::u16string(text, text + n);
}

// Lays the header out from the right: the date first, then the width the "new" mark needs, then
// the sender in what is left. The order matters because each step reads the size or position of
// the one before. Toggle, Reply and Delete are left unset for the caller to fill in.
std::shared_ptr<VesmarCommsMessageRow>
VesmarCommsMessageRow::Create(const VesmarMessagesPacket::Message& message, std::int32_t width,
                              bool expanded) {
    auto row = std::make_shared<VesmarCommsMessageRow>();
    row->Width = width;
    row->IsNew = !message.Read;
    row->Date =
        VesmarShopStyle::Text(LocalDate(message.Time, VesmarShopStyle::get_Portuguese()), K::Plain, true);
    K::Placed(row->Date, width - row->Date->Width - 10, 6);
    row->Add(row->Date);
    std::int32_t reserve = 0;
    // The mark is created before the sender because its width must be held back, but placed after
    // it because it follows the sender's real end.
    if (row->IsNew) {
        row->NewMark = VesmarShopStyle::Text(Vesmar::Text(u"new", u"nova"), K::WarningHue);
        reserve = row->NewMark->Width + 6;
    }
    // With width 400, a date 100 wide sits at 290. A mark 30 wide reserves 36, so the sender gets
    // 290 - 36 - 16 = 238 and ends by 248; the mark then spans 254 to 284, 6 short of the date.
    // Without a mark the sender may run to 284 itself.
    row->Sender =
        K::Placed(VesmarShopStyle::Text(VesmarShopStyle::Fit(message.From, row->Date->X - reserve - 16),
                                        row->IsNew ? K::Bright : K::TitleHue),
                  10, 6);
    row->Add(row->Sender);
    if (row->NewMark) {
        K::Placed(row->NewMark, row->Sender->X + row->Sender->Width + 6, 6);
        row->Add(row->NewMark);
    }
    // The body starts 3 below the taller header label: 6 for the header's top margin plus 3. A
    // header 18 high puts it at 27.
    const std::int32_t b = std::max(row->Sender->Height, row->Date->Height) + 9;
    // A collapsed row returns early and has no buttons, so Reply and Delete are reachable only
    // once it is expanded. The preview is dimmed for read messages and stays full strength for new
    // ones.
    if (!expanded) {
        row->Body = K::Placed(VesmarShopStyle::Text(VesmarShopStyle::Fit(OneLine(message.Text), width - 20),
                                                    K::Plain, !row->IsNew),
                              10, b);
        row->Add(row->Body);
        row->Height = b + row->Body->Height + 6;
        return row;
    }
    row->Body = K::Placed(K::Wrapped(message.Text, K::Plain, width - 20, false), 10, b);
    row->Add(row->Body);
    // The wrapped body decides the height here, so the buttons can be positioned only after it is
    // built.
    const std::int32_t buttons = b + row->Body->Height + 8;
    auto reply =
        std::make_shared<VesmarButton>(ReplyButton, Vesmar::Text(u"Reply", u"Responder"), true, false);
    reply->X = 10;
    reply->Y = buttons;
    auto remove =
        std::make_shared<VesmarButton>(DeleteButton, Vesmar::Text(u"Delete", u"Apagar"), false, true);
    // Reply starts at 10, so this leaves a gap of 6 between the two buttons.
    remove->X = reply->Width + 16;
    remove->Y = buttons;
    row->Add(reply);
    row->Add(remove);
    row->Height = buttons + 30;
    return row;
}

// Queues the row's own background before the base call. The lambda works on copies of the state,
// size and depth, so what it paints is fixed at this moment and it never reads the row again; d is
// taken before the base receives depth by reference.
bool VesmarCommsMessageRow::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                             float& depth) {
    if (get_IsDisposed())
        return false;
    const bool hovered = VesmarLook::Hovered(*this, false);
    const bool fresh = IsNew;
    const std::int32_t w = Width, h = Height;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        // One fill serves both states, and a new message keeps its stronger 0.7 even while
        // hovered. It is h - 1 high to leave the last pixel row to the divider: with h = 50 the
        // fill covers rows 0 to 48 and the line is row 49.
        if (hovered || fresh)
            VesmarPanel::Fill(batcher, VesmarPalette::Hover, x, y, w, h - 1, fresh ? 0.7f : 0.45f, d);
        if (fresh)
            VesmarPanel::Fill(batcher, VesmarPalette::Gold, x, y, 3, h - 1, 1.0f, d);
        VesmarPanel::Fill(batcher, VesmarPalette::DimGold, x, y + h - 1, w, 1, 0.5f, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

// Toggle runs through the kit's release; the base sees the event only when that returns false.
void VesmarCommsMessageRow::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (!K::Release(*this, button, Toggle))
        Control::OnMouseUp(x, y, button);
}

// Ids other than the two buttons go on to the base. A click on Reply or Delete whose handler is
// unset is swallowed rather than passed on.
void VesmarCommsMessageRow::OnButtonClick(std::int32_t buttonId) {
    // Copies: the handlers may rebuild the list that holds the row.
    if (buttonId == ReplyButton && Reply) {
        const std::function<void()> reply = Reply;
        reply();
    } else if (buttonId == DeleteButton && Delete) {
        const std::function<void()> remove = Delete;
        remove();
    } else if (buttonId != ReplyButton && buttonId != DeleteButton) {
        Control::OnButtonClick(buttonId);
    }
}

VesmarCommsOnlineRow::VesmarCommsOnlineRow() {
    Height = RowHeight;
    CanMove = false;
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

// Works inward from both ends: r is the right edge of the free space and shrinks as the button or
// the "messages off" note is placed, then the name and extras fill from the left up to r.
std::shared_ptr<VesmarCommsOnlineRow>
VesmarCommsOnlineRow::Create(const VesmarMessagesPacket::OnlinePlayer& player, std::uint16_t nameHue,
                             std::int32_t width) {
    auto row = std::make_shared<VesmarCommsOnlineRow>();
    row->Width = width;
    std::int32_t r = width - 10;
    // Being writable wins. The note appears only for a player who cannot be written to and takes
    // no messages; one who takes messages but cannot be written to gets neither. At width 300, a
    // button 80 wide sits at 210 and leaves r = 202.
    if (player.get_CanWrite()) {
        auto button = std::make_shared<VesmarButton>(MessageButton, Vesmar::Text(u"Message", u"Mensagem"),
                                                     false, false);
        button->X = r - button->Width;
        button->Y = 3;
        row->Add(button);
        row->HasMessageButton = true;
        r = button->X - 8;
    } else if (!player.get_TakesMessages()) {
        row->Off =
            VesmarShopStyle::Text(Vesmar::Text(u"messages off", u"mensagens desligadas"), K::Plain, true);
        K::Placed(row->Off, r - row->Off->Width, (RowHeight - row->Off->Height) / 2);
        row->Add(row->Off);
        r = row->Off->X - 8;
    }
    row->Name = VesmarShopStyle::Text(VesmarShopStyle::Fit(player.Name, r - 10), nameHue);
    K::Placed(row->Name, 10, (RowHeight - row->Name->Height) / 2);
    row->Add(row->Name);
    // The name starts at 10, so the first extra begins 8 after its end.
    std::int32_t x = row->Name->Width + 18;
    // The extras compete in this order: guild, faction, chat. A dropped one leaves x where it was,
    // so a shorter later extra can still take that place.
    if (!player.Guild.empty())
        x = row->AddExtra(u"[" + player.Guild + u"]", K::Bright, false, x, r);
    if (!player.Faction.empty())
        x = row->AddExtra(player.Faction, K::TitleHue, false, x, r);
    if (player.get_InChat())
        row->AddExtra(Vesmar::Text(u"in chat", u"no chat"), K::Plain, true, x, r);
    return row;
}

// The label is measured before it is added, so one that does not fit never joins the row or
// Extras. Ending exactly at the limit counts as fitting: x = 100 with a label 40 wide is kept at
// limit 140 and returns 148, while at limit 139 it is dropped and returns 100.
std::int32_t VesmarCommsOnlineRow::AddExtra(const std::u16string& text, std::uint16_t hue, bool dim,
                                            std::int32_t x, std::int32_t limit) {
    auto label = VesmarShopStyle::Text(text, hue, dim);
    if (x + label->Width > limit)
        return x;
    K::Placed(label, x, (RowHeight - label->Height) / 2);
    Add(label);
    Extras.push_back(label);
    return x + label->Width + 8;
}

bool VesmarCommsOnlineRow::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                            float& depth) {
    if (get_IsDisposed())
        return false;
    const bool hovered = VesmarLook::Hovered(*this, false);
    const std::int32_t w = Width;
    const float d = depth;
    // The hover fill is 29 high, one less than RowHeight, so it stops just above the divider line.
    // Hover is sampled now, not when the lambda runs.
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        if (hovered)
            VesmarPanel::Fill(batcher, VesmarPalette::Hover, x, y, w, 29, 0.45f, d);
        VesmarPanel::Fill(batcher, VesmarPalette::DimGold, x, y + RowHeight - 1, w, 1, 0.35f, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarCommsOnlineRow::OnButtonClick(std::int32_t buttonId) {
    if (buttonId != MessageButton) {
        Control::OnButtonClick(buttonId);
        return;
    }
    // Without a handler the click ends here and does not reach the base. The local copy keeps the
    // function alive while it runs, even if the handler releases this row.
    if (Message) {
        const std::function<void()> message = Message;
        message();
    }
}
