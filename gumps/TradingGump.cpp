// TradingGump: the secure trade window.
#include "gumps/TradingGump.h"

#include <algorithm>

#include "base/text/InvariantNumber.h"
#include "core/SaturatingConvert.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "game/managers/TargetManager.h"
#include "gumps/controls/ItemGump.h"
#include "network/NetClientExtReplies.h"
#include "ui/InterfaceArt.h"
#include "ui/Mouse.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/ColorBox.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"

namespace Game::UI::Gumps {

namespace {

// Shows both sides of a trade and turns the player's edits, clicks and drops into messages to the
// server. BuildGump makes the controls once and picks the layout; after that the amount setters,
// SetCheckboxes and UpdateContents refresh parts of the window from the stored amounts, the two
// accept flags and the two container items. Typed offers pass through OfferChanged, which holds
// them within the balance kept by set_Gold and set_Platinum before sending them. The handlers on
// child controls hold the window weakly, so BuildGump must run on a window that a shared pointer
// already owns.
constexpr std::uint16_t NewBackground = 2186;
constexpr std::uint16_t OldBackground = 2150;
constexpr std::uint16_t NotAccepted = 2151;
constexpr std::uint16_t NotAcceptedPressed = 2152;
constexpr std::uint16_t Accepted = 2153;
constexpr std::uint16_t AcceptedPressed = 2154;
constexpr std::uint16_t NewNameHue = 1153;
constexpr std::uint16_t OldNameHue = 902;
constexpr std::int32_t AreaWidth = 110;
constexpr std::int32_t AreaHeight = 80;
// Kept in 64 bits because it is compared with balances and parsed numbers that can exceed 32 bits
// before they are narrowed.
constexpr std::uint64_t MaxOffer = 0xFFFFFFFFu;

std::u16string Grouped(std::uint32_t value) {
    return InvariantNumber::FormatUnsigned(value, u"N0");
}

// "1,234" and " +1234 " read as 1234; anything else, or a number outside 32 bits, reads as none.
bool ParseOffer(std::u16string text, std::uint32_t& value) {
    // The offer boxes show grouped numbers, so their own text comes back here with commas. Every
    // comma goes, wherever it stands: "1,2,3" reads as 123.
    std::erase(text, u',');
    std::int64_t number = 0;
    if (!InvariantNumber::TryParse(text, number) || number < 0 || std::uint64_t(number) > MaxOffer)
        return false;
    value = std::uint32_t(number);
    return true;
}

// The position that keeps art of the size inside an area of the size, never below 0.
std::int32_t Inside(std::int32_t position, std::int32_t size, std::int32_t area) {
    // The lower bound is applied last, so art larger than the area starts at 0. In an area of 110,
    // art 44 wide at 100 moves to 66, while art 120 wide gets the limit -10 and ends at 0.
    return std::max(std::min(position, area - size), 0);
}

} // namespace

// No controls are made here: weak_from_this gives an empty pointer during construction, and the
// handlers set up by BuildGump would then never reach the window.
TradingGump::TradingGump(::World& world, std::uint32_t tradeSerial, const std::u16string& otherName,
                         std::uint32_t ownContainer, std::uint32_t otherContainer)
    : TextContainerGump(world, tradeSerial, 0), otherName_(otherName), ownContainer_(ownContainer),
      otherContainer_(otherContainer) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
}

std::shared_ptr<TradingGump> TradingGump::Create(::World& world, std::uint32_t tradeSerial,
                                                 const std::u16string& otherName, std::uint32_t ownContainer,
                                                 std::uint32_t otherContainer) {
    auto window = std::make_shared<TradingGump>(world, tradeSerial, otherName, ownContainer, otherContainer);
    window->BuildGump();
    return window;
}

void TradingGump::BuildGump() {
    // The layout is chosen once, here. Until this has run newLayout_ is false, so Store keeps an
    // amount without showing it.
    const std::uint32_t version = World.Services().ClientVersion();
    newLayout_ = version >= GoldVersion;
    const std::u16string ownName = World.Player ? World.Player->Name : std::u16string();
    const std::uint16_t nameHue = newLayout_ ? NewNameHue : OldNameHue;
    const std::uint8_t nameFont = newLayout_ ? 3 : 1;

    Add(std::make_shared<Controls::GumpPic>(0, 0, newLayout_ ? NewBackground : OldBackground, 0));
    auto mine = std::make_shared<Controls::Label>(ownName, false, nameHue, 0, nameFont);
    mine->X = newLayout_ ? 73 : 84;
    mine->Y = newLayout_ ? 32 : 40;
    Add(mine);
    auto theirs = std::make_shared<Controls::Label>(otherName_, false, nameHue, 0, nameFont);
    // Aligned by its right edge: the label already knows its width, so a longer name grows to the
    // left. A name 60 wide starts at 190 in the new layout and at 200 in the old one.
    theirs->X = (newLayout_ ? 250 : 260) - theirs->Width;
    theirs->Y = newLayout_ ? 244 : 170;
    Add(theirs);

    if (newLayout_) {
        // The order is fixed by the label indexes the setters pass to Store: own gold, own
        // platinum, his gold, his platinum.
        constexpr std::array<Platform::Point, 4> places{{{43, 67}, {180, 67}, {180, 190}, {180, 210}}};
        for (std::size_t i = 0; i < amounts_.size(); ++i) {
            amounts_[i] = std::make_shared<Controls::Label>(u"0", false, NewNameHue, 0, 9);
            amounts_[i]->set_OwnPlace(places[i]);
            Add(amounts_[i]);
        }
        // The window owns the boxes and the boxes own their handlers. A shared pointer in a
        // handler would close that circle and keep the window alive for good.
        const std::weak_ptr<Control> weak = weak_from_this();
        for (const Entry entry : {GoldEntry, PlatinumEntry}) {
            auto box = std::make_shared<Controls::StbTextBox>(9, -1, 100, false, FontStyle::None, 0);
            box->X = 43;
            box->Y = entry == GoldEntry ? 190 : 210;
            box->Width = 100;
            box->Height = 20;
            box->NumericOnly = true;
            box->Tag = std::int32_t(entry);
            // Set before the handler is attached, so the starting zero does not run OfferChanged.
            box->set_Text(u"0");
            box->add_TextChanged([weak, entry](Control*, std::monostate&) {
                if (const auto window = std::static_pointer_cast<TradingGump>(weak.lock()))
                    window->OfferChanged(entry);
            });
            entries_[entry] = box;
            Add(box);
        }
        offered_ = {};
    }

    // ColorBoxVersion is lower than GoldVersion, so these boxes appear only with the old layout.
    if (version < ColorBoxVersion) {
        auto left = std::make_shared<Controls::ColorBox>(110, 60, 0);
        left->set_OwnPlace({45, 90});
        Add(left);
        auto right = std::make_shared<Controls::ColorBox>(110, 60, 0);
        right->set_OwnPlace({192, 70});
        Add(right);
    }

    const std::int32_t areaY = newLayout_ ? 110 : 70;
    ownArea_ = std::make_shared<Controls::DataBox>(newLayout_ ? 30 : 45, areaY, AreaWidth, AreaHeight);
    otherArea_ = std::make_shared<Controls::DataBox>(192, areaY, AreaWidth, AreaHeight);
    for (const auto& area : {ownArea_, otherArea_}) {
        area->RectHit = true;
        area->AcceptsMouse = true;
        area->CanMove = true;
        Add(area);
    }
    SetCheckboxes();
    // Both areas are still empty at this point; UpdateContents is what fills them.
    ContentsStale = true;
}

// Replaces both controls instead of changing their art. The accept state lives in the flags, not
// in the checkbox: each new box gets the art pair for the current flag, and a change of its value
// only means that the flag should flip. Code that changes ImAccepting or HeIsAccepting must call
// this to show it.
void TradingGump::SetCheckboxes() {
    if (ownBox_)
        ownBox_->Dispose();
    if (otherMark_)
        otherMark_->Dispose();
    ownBox_ = std::make_shared<Controls::Checkbox>(ImAccepting ? Accepted : NotAccepted,
                                                   ImAccepting ? AcceptedPressed : NotAcceptedPressed);
    ownBox_->set_OwnPlace(newLayout_ ? Platform::Point{37, 29} : Platform::Point{52, 29});
    const std::weak_ptr<Control> weak = weak_from_this();
    ownBox_->add_ValueChanged([weak](Control*, std::monostate&) {
        if (const auto window = std::static_pointer_cast<TradingGump>(weak.lock()))
            window->MyCheckboxOnValueChanged();
    });
    Add(ownBox_);
    const Platform::Point mark = newLayout_ ? Platform::Point{258, 240} : Platform::Point{266, 160};
    otherMark_ =
        std::make_shared<Controls::GumpPic>(mark.x, mark.y, HeIsAccepting ? Accepted : NotAccepted, 0);
    Add(otherMark_);
}

void TradingGump::MyCheckboxOnValueChanged() {
    // The flag flips first, because both the new art and the message are taken from it.
    ImAccepting = !ImAccepting;
    SetCheckboxes();
    NetClientExt::Send_TradeResponse(World.Net(), ownContainer_, 2, ImAccepting);
}

// ---- The amounts ----

void TradingGump::Store(std::uint32_t& field, std::size_t label, std::uint32_t value) {
    // The fields start at 0 and the labels at "0", so an equal value needs no redraw.
    if (field == value)
        return;
    field = value;
    if (newLayout_ && amounts_[label])
        amounts_[label]->set_Text(Grouped(value));
}

void TradingGump::set_Gold(std::uint32_t value) {
    Store(gold_, 0, value);
}

void TradingGump::set_Platinum(std::uint32_t value) {
    Store(platinum_, 1, value);
}

void TradingGump::set_HisGold(std::uint32_t value) {
    Store(hisGold_, 2, value);
}

void TradingGump::set_HisPlatinum(std::uint32_t value) {
    Store(hisPlatinum_, 3, value);
}

// Works on the whole balance in gold, so one platinum can cover a gold offer. With 2 platinum and
// 500 gold the balance is 2,000,000,500: if 1 platinum is offered, up to 1,000,000,500 gold may
// be; if 600 gold is offered, 1,999,999,900 remains, which allows 1 platinum. Even the largest
// 32-bit amounts fit the 64-bit sum.
std::uint32_t TradingGump::MostOffered(Entry entry) const {
    const std::uint64_t balance = std::uint64_t(platinum_) * GoldPerPlatinum + gold_;
    std::uint64_t most = 0;
    if (entry == GoldEntry) {
        const std::uint64_t reserved = std::uint64_t(offered_[PlatinumEntry]) * GoldPerPlatinum;
        // A new balance does not revise offers already made, so the reserved part can exceed it.
        // The comparison keeps the unsigned subtraction from wrapping round to a huge limit.
        most = balance > reserved ? balance - reserved : 0;
    } else {
        const std::uint64_t reserved = offered_[GoldEntry];
        most = balance > reserved ? (balance - reserved) / GoldPerPlatinum : 0;
    }
    // A balance of 5 platinum is 5,000,000,000 gold, more than a 32-bit offer can hold, so the
    // limit becomes 4,294,967,295.
    return std::uint32_t(std::min(most, MaxOffer));
}

// Runs on each text change of an offer box, including the changes it makes itself. Text that does
// not parse leaves the last offer standing and sends nothing.
void TradingGump::OfferChanged(Entry entry) {
    const std::shared_ptr<Controls::StbTextBox>& box = entries_[entry];
    if (!box)
        return;
    const std::u16string text = box->get_Text();
    if (text.empty()) {
        const bool wasOffered = offered_[entry] != 0;
        // Cleared before the box is set to "0", so the pass started by that change finds an equal
        // number and stops. An emptied box is sent only if something had been offered.
        offered_[entry] = 0;
        box->set_Text(u"0");
        if (wasOffered)
            NetClientExt::Send_TradeUpdateGold(World.Net(), ownContainer_, offered_[GoldEntry],
                                               offered_[PlatinumEntry]);
        return;
    }
    std::uint32_t number = 0;
    if (!ParseOffer(text, number))
        return;
    const std::uint32_t most = MostOffered(entry);
    // Remembered because a lowered number can equal the current offer. With a limit and an offer
    // of 300, typing 3000 gives 300 again, yet the box still shows 3000 and must be rewritten.
    const bool lowered = number > most;
    if (lowered)
        number = most;
    if (number == offered_[entry] && !lowered)
        return;
    // Stored before the text is rewritten; otherwise the nested pass would compare with the old
    // offer and send the message a second time.
    offered_[entry] = number;
    // Showing the grouped form changes the text again; that pass finds the same number.
    box->set_Text(Grouped(number));
    NetClientExt::Send_TradeUpdateGold(World.Net(), ownContainer_, offered_[GoldEntry],
                                       offered_[PlatinumEntry]);
}

// ---- The boxes ----

void TradingGump::FillArea(Controls::DataBox& area, std::uint32_t container) {
    const Item* box = World.FindItem(container);
    // Cleared before the check, so a container that is not found leaves an empty area, not old
    // pictures.
    area.Clear();
    if (!box)
        return;
    for (LinkedObject* node = box->FirstChild; node; node = node->Next) {
        const auto* item = dynamic_cast<const Item*>(node);
        if (!item)
            continue;
        const std::uint16_t graphic = item->get_DisplayedGraphic();
        auto picture =
            std::make_shared<Controls::ItemGump>(*this, item->Serial, graphic, item->Hue, item->X, item->Y);
        // A picture can already be disposed when its constructor returns; such an item is left
        // out.
        if (picture->get_IsDisposed())
            continue;
        picture->HighlightOnMouseOver = true;
        const InterfaceArt::Sprite art = InterfaceArt::Static(graphic);
        // The size is needed to keep the picture inside the area, so an item without art keeps the
        // position it came with.
        if (art.Texture) {
            picture->X = Inside(picture->X, art.Source.width, area.Width);
            picture->Y = Inside(picture->Y, art.Source.height, area.Height);
        }
        area.Add(picture);
    }
}

// Without the own container neither area is touched. Without the other one, the own area is
// refilled and the other keeps its pictures.
void TradingGump::UpdateContents() {
    if (!World.FindItem(ownContainer_))
        return;
    FillArea(*ownArea_, ownContainer_);
    if (!World.FindItem(otherContainer_))
        return;
    FillArea(*otherArea_, otherContainer_);
}

// With nothing held, a left release acts on the item under the mouse: it becomes the target if one
// is being asked for, otherwise a delayed click is set. With an item held, the release drops it
// into the own container.
void TradingGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    ItemHold& hold = GameActions::Windows().get_ItemHold();
    if (!hold.IsHeld) {
        auto* item = dynamic_cast<Item*>(SelectedObject::Of(World).MouseOverObject);
        if (!item)
            return;
        if (World.TargetManager && World.TargetManager->IsTargeting) {
            World.TargetManager->Target(item->Serial);
            GameActions::Windows().CancelPendingDoubleClick();
            return;
        }
        DelayedObjectClickManager* clicks = World.DelayedObjectClickManager.get();
        // A click that is already waiting is not replaced by a new one.
        if (!clicks || clicks->Enabled)
            return;
        const Platform::Point drag = Mouse::Current().get_LDragOffset();
        // Taking off the drag offset gives the point where the button went down, then made
        // relative to the window. The sum runs in 64 bits so that extreme positions cannot
        // overflow before the clamp.
        const std::int64_t clickX = std::int64_t(Mouse::Current().Position.x) - drag.x - get_ParentX() - X;
        const std::int64_t clickY = std::int64_t(Mouse::Current().Position.y) - drag.y - get_ParentY() - Y;
        clicks->Set(item->Serial, SaturatingConvert::ClampToInt32(clickX),
                    SaturatingConvert::ClampToInt32(clickY), World.Now() + DelayedClickTime);
        return;
    }
    const Controls::DataBox& area = *ownArea_;
    // The right and bottom edges lie outside. A release anywhere else, the other party's area
    // included, sends nothing and the item stays held.
    if (x < area.X || x >= area.X + area.Width || y < area.Y || y >= area.Y + area.Height)
        return;
    const InterfaceArt::Sprite art = InterfaceArt::Static(hold.DisplayedGraphic);
    const std::int32_t width = art.Texture ? art.Source.width : 0;
    const std::int32_t height = art.Texture ? art.Source.height : 0;
    // Centres the art on the mouse, then keeps it inside. In the new layout, x 80 with art 44 wide
    // gives 80 - 30 - 22 = 28, while x 35 gives -17 and becomes 0.
    const std::int32_t dropX = Inside(x - area.X - width / 2, width, area.Width);
    const std::int32_t dropY = Inside(y - area.Y - height / 2, height, area.Height);
    GameActions::DropItem(World, hold.Serial, dropX, dropY, 0, ownContainer_);
}

void TradingGump::Dispose() {
    // Keeps a repeated call from sending the message again. The first call sends it whoever makes
    // it, not only when the player closes the window.
    if (get_IsDisposed())
        return;
    TextContainerGump::Dispose();
    NetClientExt::Send_TradeResponse(World.Net(), ownContainer_, 1, false);
}

} // namespace Game::UI::Gumps
