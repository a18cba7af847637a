// CounterBarGump::CounterItem: one counting cell of the counter bar, its picture with the amount,
// and the window that carries a cell while it is dragged.
#include <cstdlib>
#include <string_view>

#include "base/text/InvariantNumber.h"
#include "base/text/ResGumps.h"
#include "base/text/StringHelper.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/CounterBarGump.h"
#include "gumps/EntryDialog.h"
#include "gumps/ItemCellArt.h"
#include "gumps/controls/ContextMenuControl.h"
#include "ui/InterfaceArt.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/Label.h"

namespace Game::UI::Gumps {

namespace {

using CounterItem = CounterBarGump::CounterItem;

// Null when there is no current manager or it is not a UIManager, so each caller tests the result
// before using it.
std::shared_ptr<UIManager> Windows() {
    return std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
}

// The difference wraps as the 32-bit amount does.
std::int32_t Difference(std::int32_t amount, std::int32_t compareTo) {
    // Subtracting as unsigned makes the wrap well defined, where signed overflow would not be. For
    // example 5 against 8 gives 0xFFFFFFFD, which reads back as -3.
    return std::int32_t(std::uint32_t(amount) - std::uint32_t(compareTo));
}

} // namespace

// ---- The picture ----

CounterItem::ImageWithText::ImageWithText(::World& world) : world_(world) {
    // The picture takes no mouse input itself, so the cell around it can be the control under the
    // mouse that FrameColour and FinalizeDragDrop look for.
    AcceptsMouse = false;
    WantsUpdateSize = false;
}

// Pictures must be made here: the constructor leaves label_ null, and Update dereferences it
// untested.
std::shared_ptr<CounterItem::ImageWithText> CounterItem::ImageWithText::Create(::World& world) {
    auto picture = std::make_shared<ImageWithText>(world);
    picture->label_ = std::make_shared<Controls::Label>(u"", true, LabelHue, 0, 1, FontStyle::Outline);
    picture->label_->X = 2;
    picture->Add(picture->label_);
    return picture;
}

void CounterItem::ImageWithText::ChangeGraphic(std::uint16_t graphic, std::uint16_t hue) {
    // Clearing only zeroes the graphic. The old hue and partial flag stay, but drawing tests the
    // graphic first and so never reads them.
    if (graphic == 0) {
        graphic_ = 0;
        return;
    }
    graphic_ = graphic;
    hue_ = hue;
    partial_ = InterfaceArt::IsPartialHue(graphic);
}

bool CounterItem::ImageWithText::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                  float& depth) {
    if (get_IsDisposed())
        return false;
    // An empty picture skips the art but still runs the base call, which is also where the label
    // is reached. The art is queued before that call.
    if (graphic_ != 0)
        ItemCellArt::QueueItem(lists, world_, graphic_, {x, y, Width, Height},
                               ControlHue::Item(hue_, partial_, 1.0f), depth);
    return Control::AddToRenderLists(lists, x, y, depth);
}

void CounterItem::ImageWithText::Update() {
    Control::Update();
    // The picture takes its size from the cell each update, and the label keeps 15 pixels above
    // the bottom edge: a cell 40 high puts it at 25.
    if (const std::shared_ptr<Control> parent = get_Parent()) {
        Width = parent->Width;
        Height = parent->Height;
        label_->Y = parent->Height - 15;
    }
}

// ---- The cell ----

CounterItem::CounterItem(const std::shared_ptr<CounterBarGump>& owner, std::int32_t compareTo)
    : owner_(owner), world_(owner->World), compareTo_(compareTo) {
    // The initialisers read owner->World, so the owner must not be null. It is kept only as a weak
    // pointer, so a cell does not keep its bar alive.
    AcceptsMouse = true;
    CanMove = true;
    CanCloseWithRightClick = false;
    WantsUpdateSize = false;
}

std::shared_ptr<CounterItem> CounterItem::Create(const std::shared_ptr<CounterBarGump>& owner,
                                                 std::uint16_t graphic, std::uint32_t packedHue,
                                                 std::int32_t compareTo) {
    // The children are made after make_shared because SetGraphic builds the context menu through
    // shared_from_this, which cannot work inside a constructor. SetGraphic comes last since it
    // also writes to picture_.
    auto cell = std::make_shared<CounterItem>(owner, compareTo);
    cell->highlight_ = std::make_shared<Controls::AlphaBlendControl>(0.0f);
    cell->Add(cell->highlight_);
    cell->picture_ = ImageWithText::Create(cell->world_);
    cell->Add(cell->picture_);
    cell->SetGraphic(graphic, packedHue);
    return cell;
}

void CounterItem::SetGraphic(std::uint16_t graphic, std::uint32_t packedHue) {
    // The hue sits in the upper 16 bits: 0x00350001 gives hue 0x35. The low bit keeps a compared
    // hue of 0 (packed 1) apart from no comparison (packed 0).
    picture_->ChangeGraphic(graphic, std::uint16_t(packedHue >> 16));
    graphic_ = graphic;
    if (packedHue != 0)
        hue_ = std::uint16_t(packedHue >> 16);
    else
        hue_.reset();
    // The menu's entries depend on graphic_ and hue_, so it is rebuilt after both are set.
    ConfigureContextMenu();
}

// A cell whose bar no longer exists counts as locked.
bool CounterItem::OwnerEditable() const {
    const std::shared_ptr<CounterBarGump> owner = owner_.lock();
    return owner && !owner->get_IsReadOnly();
}

void CounterItem::ConfigureContextMenu() {
    auto menu = std::make_shared<Controls::ContextMenuControl>(shared_from_this());
    if (graphic_ == 0) {
        if (const std::shared_ptr<CounterBarGump> owner = owner_.lock())
            owner->AddMenuEntries(*menu);
    } else {
        // The cell owns the menu through ContextMenu, so the actions hold it weakly; a shared
        // pointer in them would form a cycle and the cell would never be freed.
        const std::weak_ptr<Control> weak = weak_from_this();
        const auto entry = [&menu, weak](std::u16string text, void (CounterItem::*action)()) {
            auto made = std::make_shared<Controls::ContextMenuItemEntry>();
            made->Text = std::move(text);
            made->Action = [weak, action] {
                if (const auto cell = std::dynamic_pointer_cast<CounterItem>(weak.lock()))
                    ((*cell).*action)();
            };
            menu->Items.push_back(std::move(made));
        };
        entry(ResGumps::get_UseObject(), &CounterItem::Use);
        entry(ResGumps::get_CounterCompareTo(), &CounterItem::CompareToSelected);
        entry(hue_ ? ResGumps::get_CounterIgnoreHueOff() : ResGumps::get_CounterIgnoreHueOn(),
              &CounterItem::ToggleIgnoreHue);
    }
    ContextMenu = std::move(menu);
}

// Both directions go through SetGraphic, so the picture's hue and the menu change together with
// the comparison.
void CounterItem::ToggleIgnoreHue() {
    // The item's hue from before is not remembered: comparing again compares with hue 0.
    SetGraphic(graphic_, hue_ ? 0u : 1u);
}

void CounterItem::OpenCompareToDialog(std::int32_t height, const std::u16string& caption,
                                      const std::u16string& text) {
    // The dialog can outlive the cell, so its callback holds the cell weakly and does nothing once
    // the cell is gone.
    const std::weak_ptr<Control> weak = weak_from_this();
    auto dialog = EntryDialog::Create(
        world_, 250, height, caption,
        [weak](const std::u16string& entered) {
            if (const auto cell = std::dynamic_pointer_cast<CounterItem>(weak.lock()))
                cell->CompareToDialogClosed(entered);
        },
        text);
    if (const std::shared_ptr<UIManager> windows = Windows())
        windows->Add(dialog);
}

void CounterItem::CompareToSelected() {
    OpenCompareToDialog(160,
                        ResGumps::get_CounterCompareToDialogText1() + u"\n" +
                            ResGumps::get_CounterCompareToDialogText2(),
                        Utf::ToUtf16(std::to_string(compareTo_)));
}

void CounterItem::CompareToDialogClosed(const std::u16string& text) {
    // Empty text means 0, which turns the comparison off and shows the plain amount.
    if (text.empty()) {
        compareTo_ = 0;
        return;
    }
    std::int32_t value = 0;
    if (InvariantNumber::TryParse(std::u16string_view(text), value)) {
        compareTo_ = value;
        return;
    }
    // Text that is not a number leaves compareTo_ as it was and asks again, in a taller dialog
    // with an extra message and the rejected text ready to correct.
    OpenCompareToDialog(180,
                        ResGumps::get_CounterCompareToDialogText1() + u"\n" +
                            ResGumps::get_CounterCompareToDialogText2() + u"\n\n" +
                            ResGumps::get_CounterCompareToDialogInvalid(),
                        text);
}

void CounterItem::RemoveItem() {
    picture_->ChangeGraphic(0, 0);
    amount_ = 0;
    graphic_ = 0;
    // The root is taken before Dispose, so finding the bar does not depend on what disposal leaves
    // of the parent link. The bar then lays out its remaining cells.
    const std::shared_ptr<Control> root = get_RootParent();
    Dispose();
    if (auto* bar = dynamic_cast<CounterBarGump*>(root.get()))
        bar->SetupLayout();
}

void CounterItem::Use() {
    if (graphic_ == 0 || !world_.Player)
        return;
    // 0xFFFF is passed in place of a hue when the cell does not compare hues. If nothing matches,
    // nothing happens.
    if (const Item* item = world_.Player->FindItem(graphic_, hue_.value_or(0xFFFF)))
        GameActions::DoubleClick(world_, item->Serial);
}

// ---- Counting ----

void CounterItem::Update() {
    Control::Update();
    // Tested after the base update, which may have disposed the cell.
    if (get_IsDisposed())
        return;
    picture_->Width = highlight_->Width = Width;
    picture_->Height = highlight_->Height = Height;
    const std::shared_ptr<Control> parent = get_Parent();
    // The sizes above follow every update, but counting waits for the timer and stops while the
    // parent is disabled. After a count at 1000 the next one needs a clock value above 1100.
    if (!parent || !parent->IsEnabled || !(nextRefresh_ < FrameClock::Now))
        return;
    nextRefresh_ = FrameClock::Now + RefreshInterval;
    if (graphic_ == 0) {
        picture_->get_Label()->set_Text(u"");
        return;
    }
    // The old amount is kept across a change of graphic, so the first count of a new graphic is
    // compared with the previous one's. A new cell starts from 0, and any first count above that
    // registers as a gain.
    const std::int32_t old = amount_;
    amount_ = world_.Player ? std::int32_t(world_.Player->GetTotalAmountOfItem(graphic_, hue_)) : 0;
    UpdateOnChangeAnimation(old);
    picture_->get_Label()->set_Text(CalculateDisplayAmountText());
}

void CounterItem::UpdateOnChangeAnimation(std::int32_t oldAmount) {
    const Profile* profile = CurrentProfile();
    if (!profile || !profile->CounterBarHighlightOnChange)
        return;
    // Only a change restarts the flash; later counts with the same amount just carry the fade on.
    if (amount_ != oldAmount) {
        highlight_->Hue = amount_ > oldAmount ? GainHue : LossHue;
        changeTime_ = FrameClock::Now;
    }
    // The highlight fades linearly over FlashTime: 1250 after the change the alpha is 0.75, and
    // from 5000 on it is held at 0. Unsigned subtraction keeps the elapsed time right when the
    // clock wraps.
    const std::uint32_t since = FrameClock::Now - changeTime_;
    highlight_->Alpha = std::max(0.0f, 1.0f - float(since) / float(FlashTime));
}

std::u16string CounterItem::CalculateAmountPrefix(std::int32_t difference) const {
    // A negative difference needs no prefix because its digits already carry the minus sign.
    if (compareTo_ == 0 || difference < 0)
        return u"";
    return difference > 0 ? u"+" : u"\uFFFD";
}

std::u16string CounterItem::CalculateDisplayAmountText() const {
    const std::int32_t difference = Difference(amount_, compareTo_);
    const std::u16string prefix = CalculateAmountPrefix(difference);
    // A single item shows no number when nothing is compared. With a comparison the prefix is not
    // empty, so 11 against 10 still shows "+1", while 12 against 15 shows "-3".
    if (prefix.empty() && difference == 1)
        return u"";
    // The limit applies to the magnitude, so with a limit of 1000 both 1500 and -1500 are
    // abbreviated.
    const Profile* profile = CurrentProfile();
    // The magnitude in 64 bits: the smallest 32-bit difference has no 32-bit magnitude.
    if (profile && profile->CounterBarDisplayAbbreviatedAmount &&
        std::llabs(std::int64_t(difference)) >= std::int64_t(profile->CounterBarAbbreviatedAmount))
        return prefix + StringHelper::IntToAbbreviatedString(difference);
    return prefix + Utf::ToUtf16(std::to_string(difference));
}

// ---- Drawing ----

std::uint32_t CounterItem::FrameColour() const {
    const std::shared_ptr<UIManager> windows = Windows();
    // The mouse-over colour wins over the low-amount warning.
    if (windows && windows->MouseOverControl.Get().get() == this)
        return ItemCellArt::Yellow;
    const Profile* profile = CurrentProfile();
    // The warning looks at the difference, not the raw amount: 12 against 10 with a limit of 5
    // gives 2 and turns the frame red. Reaching the limit exactly does not, and an empty cell
    // never warns.
    if (profile && profile->CounterBarHighlightOnAmount && graphic_ != 0 &&
        Difference(amount_, compareTo_) < profile->CounterBarHighlightAmount)
        return ItemCellArt::Red;
    return ItemCellArt::Grey;
}

bool CounterItem::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    // The contents are queued first and the frame after them.
    Control::AddToRenderLists(lists, x, y, depth);
    ItemCellArt::QueueOutline(lists, FrameColour(), {x, y, Width, Height}, {0, 0, 1}, depth);
    return true;
}

// ---- Input ----

void CounterItem::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left) {
        ItemHold& hold = GameActions::Windows().get_ItemHold();
        if (hold.IsHeld) {
            // The cell only records what to count. The graphic and hue are read before the drop,
            // so they do not depend on what DropItem leaves in the hold, and the drop itself
            // happens on a locked bar too.
            if (OwnerEditable())
                SetGraphic(hold.Graphic, std::uint32_t(hold.Hue) << 16 | 1);
            GameActions::DropItem(world_, hold.Serial, hold.X, hold.Y, 0, hold.Container);
        } else if (const Profile* profile = CurrentProfile(); profile && profile->CastSpellsByOneClick) {
            Use();
        }
        return;
    }
    if (button == MouseButtonType::Right) {
        // Without Alt the right button keeps its ordinary handling. With Alt it removes the cell,
        // and on a locked bar it does nothing.
        if (!Input::Keyboard::Current().Alt)
            Control::OnMouseUp(x, y, button);
        else if (OwnerEditable())
            RemoveItem();
        return;
    }
    if (graphic_ != 0)
        Control::OnMouseUp(x, y, button);
}

bool CounterItem::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    const Profile* profile = CurrentProfile();
    // With the one-click option on, OnMouseUp already uses the item, so using it here as well
    // would repeat the action.
    if (button == MouseButtonType::Left && !(profile && profile->CastSpellsByOneClick))
        Use();
    return true;
}

void CounterItem::OnMouseOver(std::int32_t x, std::int32_t y) {
    Control::OnMouseOver(x, y);
    Item* backpack = GameActions::FindBackpack(world_);
    const Item* item =
        backpack && graphic_ != 0 ? backpack->FindItem(graphic_, hue_.value_or(0xFFFF)) : nullptr;
    // Without a matching item in the backpack the tooltip is left as it was.
    if (item)
        SetTooltip(item->Serial);
}

void CounterItem::OnMouseExit(std::int32_t, std::int32_t) {
    Tooltip = std::monostate{};
}

void CounterItem::OnDragBegin(std::int32_t, std::int32_t) {
    const std::shared_ptr<CounterBarGump> owner = owner_.lock();
    const std::shared_ptr<UIManager> windows = Windows();
    // A cell already inside a drag window is not wrapped in a second one.
    if (!owner || owner->get_IsReadOnly() || !windows || dynamic_cast<DraggableGump*>(get_Parent().get()))
        return;
    auto carrier = std::make_shared<DraggableGump>(world_);
    // The window opens 22 pixels left of and above the point where the button went down: a press
    // at (300, 200) puts it at (278, 178).
    carrier->X = Mouse::Current().LClickPosition.x - 22;
    carrier->Y = Mouse::Current().LClickPosition.y - 22;
    carrier->Width = Width;
    carrier->Height = Height;
    const std::shared_ptr<Control> self = shared_from_this();
    // The bar must be looked up before the cell moves into the carrier, because afterwards the
    // cell's root is no longer the bar. The bar is needed below to close the gap.
    const std::shared_ptr<Control> bar = get_RootParent();
    X = Y = 0;
    carrier->Add(self);
    windows->Add(carrier);
    windows->AttemptDragControl(carrier, true);
    if (auto* from = dynamic_cast<CounterBarGump*>(bar.get()))
        from->SetupLayout();
}

void CounterItem::OnDragEnd(std::int32_t, std::int32_t) {
    const std::shared_ptr<Control> carrier = get_Parent();
    const std::shared_ptr<UIManager> windows = Windows();
    // Reached through the drag window's own OnDragEnd, so the parent is expected to be that
    // window; a cell still in its bar has nothing to finish.
    if (!OwnerEditable() || !windows || !dynamic_cast<DraggableGump*>(carrier.get()))
        return;
    FinalizeDragDrop(carrier, windows->GetAllMouseOverControlsOfType<CounterBarGump>());
}

void CounterItem::FinalizeDragDrop(const std::shared_ptr<Control>& dragWindow,
                                   const std::vector<std::shared_ptr<Control>>& controlsUnderMouse) {
    if (!controlsUnderMouse.empty()) {
        const std::shared_ptr<Control>& hit = controlsUnderMouse.front();
        // The bar's own area is the window itself, which has no root above it.
        const std::shared_ptr<Control> root = hit->get_RootParent() ? hit->get_RootParent() : hit;
        if (auto bar = std::dynamic_pointer_cast<CounterBarGump>(root); bar && bar->get_Box()) {
            const std::shared_ptr<Control> self = shared_from_this();
            const auto& box = bar->get_Box();
            const auto& children = box->get_Children();
            // Dropping on a cell takes that cell's index, so a drop on index 2 lands at 2, before
            // the cell that was there. A drop elsewhere on the bar appends at the end.
            const auto at = std::find(children.begin(), children.end(), hit);
            if (dynamic_cast<CounterItem*>(hit.get()) && at != children.end())
                box->Insert(std::size_t(at - children.begin()), self);
            else
                box->Add(self);
            bar->SetupLayout();
        }
    }
    // Disposed only after the cell has moved into a box. When the drop misses every bar, the cell
    // is still this window's child at this point.
    if (dragWindow)
        dragWindow->Dispose();
}

// ---- The drag window ----

CounterBarGump::DraggableGump::DraggableGump(::World& world) : Gump(world) {
    AcceptsMouse = false;
    AcceptsKeyboard = false;
    CanMove = true;
    WantsUpdateSize = false;
}

// Nothing is left to do here: the cell's OnDragBegin has already placed the window and started the
// drag.
void CounterBarGump::DraggableGump::OnDragBegin(std::int32_t, std::int32_t) {}

void CounterBarGump::DraggableGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    const std::shared_ptr<UIManager> windows = Windows();
    const std::shared_ptr<Control> over = windows ? windows->MouseOverControl.Get() : nullptr;
    // The drop is passed on only while the mouse is over this window or something inside it, and
    // the first child is the carried cell.
    if (over && (over.get() == this || over->get_RootParent().get() == this) && !get_Children().empty()) {
        // Held by a shared pointer of its own, since the call can move the cell out of the child
        // list and dispose this window.
        const std::shared_ptr<Control> first = get_Children().front();
        first->OnDragEnd(x, y);
    }
    Gump::OnDragEnd(x, y);
}

} // namespace Game::UI::Gumps
