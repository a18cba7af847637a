// ItemGump: one item of a container, trade or shop window, lifted, used or looted with the mouse.
#include "gumps/controls/ItemGump.h"

#include <cstdlib>
#include <optional>

#include "base/maps/StaticTiles.h"
#include "config/ProfileManager.h"
#include "core/SaturatingConvert.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "game/managers/TargetManager.h"
#include "gumps/controls/ControlHelpers.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/ControlHue.h"

namespace Game::UI::Controls {

namespace {

// Shows one world item as a picture and turns mouse input on it into lift, use and loot requests
// to GameActions. The item is looked up again by LocalSerial whenever it is needed, so no pointer
// to it is held between calls. Update decides on lifting from the shared mouse state, either by
// hold time or by drag distance, and AttemptPickUp works out the grab point. Drawing and hit
// testing both rely on Art and DrawsAsStack, so a stack can also be picked by its second copy.
constexpr std::uint8_t BackpackLayer = 21;

bool ScalesItems() {
    const Profile* profile = CurrentProfile();
    return profile && profile->ScaleItemsInsideContainers;
}

// A scale of 1 leaves sizes unchanged when no window manager is installed.
float ContainerScale() {
    const std::shared_ptr<UIManager> manager = Manager();
    return manager ? manager->ContainerScale : 1.0f;
}

// A press held past the lift time: 0 and 0xFFFFFFFF mark no press.
bool HeldLongEnough(std::uint32_t now) {
    const std::uint32_t pressed = Mouse::Current().LastLeftButtonClickTime;
    // The sum is made in 64 bits so that a press close to the 32-bit limit cannot wrap and look
    // old. The comparison is strict: a press at 1000 lifts from 1351 on, not at 1350.
    return pressed != 0 && pressed != 0xFFFFFFFF && std::uint64_t(pressed) + ItemGump::HoldToLiftTime < now;
}

} // namespace

ItemGump::ItemGump(Gumps::Gump& window, std::uint32_t serial, std::uint16_t graphic, std::uint16_t hue,
                   std::int32_t x, std::int32_t y, bool isGumpArt)
    : World(window.World), IsGumpArt(isGumpArt) {
    // The narrowing wraps values outside the 16-bit range: 40000 becomes -25536.
    X = static_cast<std::int16_t>(x);
    Y = static_cast<std::int16_t>(y);
    LocalSerial = serial;
    AcceptsMouse = true;
    CanMove = false;
    WantsUpdateSize = false;
    SetTooltip(serial);
    // IsGumpArt must be set by now, because Art uses it to choose between gump and static art.
    // This call may already dispose the new control.
    set_Graphic(graphic);
    Hue = hue;
}

InterfaceArt::Sprite ItemGump::Art() const {
    return IsGumpArt ? InterfaceArt::Gump(Graphic) : InterfaceArt::Static(Graphic);
}

void ItemGump::set_Graphic(std::uint16_t graphic) {
    Graphic = graphic;
    const InterfaceArt::Sprite art = Art();
    if (!art.Texture) {
        if (IsGumpArt)
            InterfaceArt::ReportDropped("ItemGump", graphic);
        else
            InterfaceArt::ReportDroppedStatic("ItemGump", graphic);
        // Graphic already holds the new number here, while Width, Height and PartialHue keep their
        // earlier values.
        Dispose();
        return;
    }
    Width = art.Source.width;
    Height = art.Source.height;
    PartialHue = !IsGumpArt && InterfaceArt::IsPartialHue(graphic);
}

void ItemGump::SelectObject() {
    SelectedObject::Of(World).MouseOverObject = World.Get(LocalSerial);
}

// False when the serial names no item, for coins, for an amount of 1 and for items that are not
// stackable. The flag also rules out multis; drawing sets it, hit testing does not.
bool ItemGump::DrawsAsStack(bool requireNotMulti) const {
    const auto* item = dynamic_cast<const ::Item*>(World.Get(LocalSerial));
    return item && !(requireNotMulti && item->IsMulti) && !item->get_IsCoin() && item->Amount > 1 &&
           item->get_ItemData().get_IsStackable();
}

void ItemGump::Update() {
    if (get_IsDisposed())
        return;
    Control::Update();
    if (!World.get_InGame())
        return;
    const std::shared_ptr<UIManager> manager = Manager();
    // The press must have gone to this very control, so dragging a held button across other items
    // does not lift them.
    if (CanPickUp && !GameActions::Windows().get_ItemHold().IsHeld && Mouse::Current().LButtonPressed &&
        manager && manager->get_PressedControl(std::size_t(MouseButtonType::Left)).get() == this) {
        // The hold test comes first: once it passes, CanPickup is not called and an open split
        // window is left where it is.
        if (HeldLongEnough(World.Now()) || CanPickup()) {
            AttemptPickUp();
            return;
        }
    }
    if (manager && manager->MouseOverControl.Get().get() == this)
        SelectObject();
}

bool ItemGump::CanPickup() {
    const Platform::Point drag = Mouse::Current().get_LDragOffset();
    // One axis reaching the distance is enough: a drag of (4, 4) does not lift, (5, 0) does.
    // Widening before abs keeps the smallest 32-bit value from overflowing.
    if (std::abs(std::int64_t(drag.x)) < DragToLiftDistance &&
        std::abs(std::int64_t(drag.y)) < DragToLiftDistance)
        return false;
    // The item's open amount window, which the window manager knows.
    const std::shared_ptr<UIManager> manager = Manager();
    const std::shared_ptr<Control> split = manager ? manager->FindSplitMenu(LocalSerial) : nullptr;
    if (!split || split->get_IsDisposed())
        return true;
    // Places the window so that the press point lies 80 right and 40 down inside it: a press at
    // (300, 200) puts it at (220, 160). The drag then passes to that window, and the false result
    // keeps the item from being lifted as well.
    split->X = Clamp32(std::int64_t(Mouse::Current().LClickPosition.x) - 80);
    split->Y = Clamp32(std::int64_t(Mouse::Current().LClickPosition.y) - 40);
    manager->AttemptDragControl(split);
    manager->MakeTopMostGump(split.get());
    return false;
}

void ItemGump::AttemptPickUp() {
    if (!CanPickUp)
        return;
    const InterfaceArt::Sprite art = Art();
    // The grab point is the middle of the art, scaled like the container: art 44 wide gives 22,
    // and 33 at a scale of 1.5.
    std::int32_t gx = art.Source.width / 2;
    std::int32_t gy = art.Source.height / 2;
    if (ScalesItems()) {
        const float scale = ContainerScale();
        gx = SaturatingConvert::ToInt32(double(float(gx) * scale));
        gy = SaturatingConvert::ToInt32(double(float(gy) * scale));
    }
    std::optional<IGameWindows::Point> offset;
    const Profile* profile = CurrentProfile();
    if (profile && profile->RelativeDragAndDropItems) {
        // The distance from the mouse to the item's middle on screen. With a parent at 100, X 20,
        // gx 22 and the mouse at 130, it is 12. Without the profile option the offset stays empty.
        offset =
            IGameWindows::Point{Clamp32(std::int64_t(gx) + get_ParentX() + X - Mouse::Current().Position.x),
                                Clamp32(std::int64_t(gy) + get_ParentY() + Y - Mouse::Current().Position.y)};
    }
    GameActions::PickUp(World, LocalSerial, gx, gy, -1, offset, IsGumpArt);
}

void ItemGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    SelectObject();
    Control::OnMouseUp(x, y, button);
}

void ItemGump::OnMouseOver(std::int32_t x, std::int32_t y) {
    SelectObject();
    Control::OnMouseOver(x, y);
}

bool ItemGump::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return false;
    // While a target is being chosen the double click is left unhandled, so it neither uses nor
    // loots the item.
    if (World.TargetManager && World.TargetManager->IsTargeting)
        return false;
    const Profile* profile = CurrentProfile();
    const auto* item = dynamic_cast<const ::Item*>(World.Get(LocalSerial));
    // Looting applies only to a live item that is no container and has nothing inside. Holding
    // Ctrl skips it, so the item is used instead.
    if (!Input::Keyboard::Current().Ctrl && profile && profile->DoubleClickToLootInsideContainers && item &&
        !item->IsDestroyed && !item->get_ItemData().get_IsContainer() && !item->FirstChild) {
        const std::uint32_t root = item->get_RootContainer();
        const ::Item* backpack = World.Player ? World.Player->FindItemByLayer(BackpackLayer) : nullptr;
        // An item held by a mobile (the backpack's contents) has that mobile as its root.
        if (dynamic_cast<const ::Item*>(World.Get(root)) && !(backpack && backpack->Serial == root)) {
            // Takes the whole pile. This is reached only when the root is itself an item, such as
            // a chest, and not the player's backpack.
            GameActions::GrabItem(World, LocalSerial, item->Amount, 0);
            return true;
        }
    }
    GameActions::DoubleClick(World, LocalSerial);
    return true;
}

bool ItemGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    Control::AddToRenderLists(lists, x, y, depth);

    std::uint16_t hue = Hue;
    bool partial = PartialHue;
    const std::shared_ptr<UIManager> manager = Manager();
    const bool hovered = HighlightOnMouseOver && manager && manager->MouseOverControl.Get().get() == this;
    const Entity* entity = World.Get(LocalSerial);
    // The item is also highlighted while it is the container under the mouse. The cast brings both
    // pointers to the same base type before they are compared.
    const bool selectedContainer =
        entity && SelectedObject::Of(World).MouseOverContainer &&
        static_cast<const Entity*>(SelectedObject::Of(World).MouseOverContainer) == entity;
    if (hovered || selectedContainer) {
        hue = HighlightHue;
        // The highlight hue replaces partial hueing, so it is applied to the whole picture.
        partial = false;
    }
    const Platform::Vector3 vector = ControlHue::Item(hue, partial, 1.0f);
    const InterfaceArt::Sprite art = Art();
    if (!art.Texture)
        return true;
    const Platform::Rectangle area{x, y, Width, Height};
    const bool stack = DrawsAsStack(true);
    // Depth is a reference, so its present value is copied. The lambda holds copies of all it
    // draws with and does not depend on this control when the list runs it.
    const float at = depth;
    lists.AddGumpWithAtlas([art, area, vector, stack, at](EldmoorBatcher2D& batcher) {
        batcher.Draw(*art.Texture, area, vector, at, art.Source);
        if (stack) {
            // The second copy has the same size and depth: a stack at (100, 50) is drawn again at
            // (105, 55).
            const Platform::Rectangle shifted{Clamp32(std::int64_t(area.x) + StackShift),
                                              Clamp32(std::int64_t(area.y) + StackShift), area.width,
                                              area.height};
            batcher.Draw(*art.Texture, shifted, vector, at, art.Source);
        }
        return true;
    });
    return true;
}

bool ItemGump::Picks(std::int32_t x, std::int32_t y) const {
    return IsGumpArt ? InterfaceArt::PickGump(Graphic, x, y) : InterfaceArt::PickStatic(Graphic, x, y);
}

bool ItemGump::Contains(std::int32_t x, std::int32_t y) {
    if (!Art().Texture)
        return false;
    std::int32_t px = Clamp32(std::int64_t(x) - Offset.x);
    std::int32_t py = Clamp32(std::int64_t(y) - Offset.y);
    // Undoes the container scale, since the art is tested in its own pixels: at a scale of 2, a
    // point 30 in becomes 15.
    if (ScalesItems()) {
        const float scale = ContainerScale();
        px = SaturatingConvert::ToInt32(double(float(px) / scale));
        py = SaturatingConvert::ToInt32(double(float(py) / scale));
    }
    if (Picks(px, py))
        return true;
    // Moving the point back by the shift tests the second copy against the same art. On art 44
    // pixels square, (47, 47) misses the first copy and is tried as (42, 42).
    return DrawsAsStack(false) &&
           Picks(Clamp32(std::int64_t(px) - StackShift), Clamp32(std::int64_t(py) - StackShift));
}

} // namespace Game::UI::Controls
