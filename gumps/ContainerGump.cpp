// ContainerGump: the window of one container item.
#include "gumps/ContainerGump.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "config/ProfileManager.h"
#include "core/Log.h"
#include "core/SaturatingConvert.h"
#include "base/maps/StaticTiles.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/SerialHelper.h"
#include "game/UseItemQueue.h"
#include "game/World.h"
#include "game/managers/ContainerManager.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "game/managers/TargetManager.h"
#include "gumps/controls/ItemGump.h"
#include "ui/InterfaceArt.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/HitBox.h"

namespace Game::UI::Gumps {

namespace {

// Builds the window of one container item, keeps its picture, icon and item pictures in step with
// the world, and turns mouse releases into target answers, drops or delayed clicks. Create calls
// BuildGump for the frame; the item pictures come with UpdateContents, which clears the children,
// builds the frame again and then runs ItemsOnAdded. Item positions are stored unscaled: placing a
// picture multiplies by GetScale and a drop divides by it. The layout has to be loaded before
// items are placed or a drop is bounded, and the fold state has to outlive a rebuild.
constexpr std::uint8_t BackpackLayer = 21;
// Create compares with a strict greater-than, so a client of exactly this version keeps the
// graphic it was given.
constexpr std::uint32_t BackpackStyleVersion = 0x07003500;
// The first of two neighbouring frames: Update adds 1 for the open eye, so the pair is 69 and 70.
constexpr std::uint16_t EyeArt = 69;
// The minimizer reacts to a click, not to the end of a drag.
constexpr std::int32_t ClickSlack = 4;

// Layers 1-10, 12-14, 17-20 and 22-24 show in a corpse.
constexpr std::array<bool, 30> CorpseLayers = {
    false, true,  true,  true,  true,  true,  true,  true,  true,  true,  true,  false, true,  true,  true,
    false, false, true,  true,  true,  true,  false, true,  true,  true,  false, false, false, false, false,
};

// Graphics a held item goes into at their own place.
bool DropsIntoItself(std::uint16_t graphic) {
    // A drop on one of these names that item as the target and takes its X and Y, where a
    // container under the cursor gets 0xFFFF for both.
    switch (graphic) {
    case 0x0EFA:
    case 0x2252:
    case 0x2253:
    case 0x238C:
    case 0x23A0:
    case 0x2D50:
        return true;
    default:
        return false;
    }
}

// Zero means that nothing is selected. The upper half of the range is refused as well: 0x7FFFFFFF
// passes, 0x80000000 does not.
bool ValidSelection(std::uint32_t serial) {
    return serial != 0 && serial < 0x80000000;
}

// Takes the graphic of a window, not of an item. Besides scale 1, a match means that item art
// comes from the gump art, with BookArtOffset taken off the item's graphic.
bool IsBookGraphic(std::uint16_t graphic) {
    return graphic == ContainerGump::BookGraphic || graphic == ContainerGump::OtherBookGraphic;
}

} // namespace

// ---- The picture ----

ContainerGump::GumpPicContainer::GumpPicContainer(ContainerGump& owner, std::uint16_t graphic, std::uint16_t hue)
    : GumpPic(0, 0, graphic, hue), owner_(owner) {
    FromServerLayout = false;
}

// The picture's size is scaled but its art is not, so the point is divided by the scale before the
// pixel test. At scale 1.5 a point at x 150 is looked up at x 100 of the art.
bool ContainerGump::GumpPicContainer::Contains(std::int32_t x, std::int32_t y) {
    if (RectHit)
        return true;
    const float scale = owner_.GetScale();
    return GumpPicBase::Contains(SaturatingConvert::ToInt32(double(float(x) / scale)),
                                 SaturatingConvert::ToInt32(double(float(y) / scale)));
}

// ---- The window ----

ContainerGump::ContainerGump(::World& world) : TextContainerGump(world, 0, 0) {
    AcceptsMouse = true;
}

ContainerGump::ContainerGump(::World& world, std::uint32_t serial, std::uint16_t gumpId, SoundPlayer sounds)
    : TextContainerGump(world, serial, 0), Graphic(gumpId), sounds_(std::move(sounds)) {
    AcceptsMouse = true;
}

// The result is not null even on failure: without the item it is a window already disposed and not
// built, so a caller has to test get_IsDisposed.
std::shared_ptr<ContainerGump> ContainerGump::Create(::World& world, std::uint32_t serial, std::uint16_t gumpId,
                                                     bool playSound, SoundPlayer sounds) {
    auto window = std::make_shared<ContainerGump>(world, serial, gumpId, std::move(sounds));
    if (!world.FindItem(serial)) {
        window->Dispose();
        return window;
    }
    const Profile* profile = CurrentProfile();
    const Item* backpack = world.Player ? world.Player->FindItemByLayer(BackpackLayer) : nullptr;
    // The style applies to the backpack the player wears, not to other bags with the same art. It
    // has to be settled before BuildGump, which picks the layout by Graphic.
    if (backpack && backpack->Serial == serial && world.Services().ClientVersion() > BackpackStyleVersion &&
        profile) {
        std::uint16_t style = 0x3C;
        switch (profile->BackpackStyle) {
        case 1:
            style = 30558;
            break;
        case 2:
            style = 30560;
            break;
        case 3:
            style = 30562;
            break;
        default:
            break;
        }
        // A style without art leaves the graphic passed in, so the window still has something to
        // draw.
        if (InterfaceArt::Exists(style))
            window->Graphic = style;
    }
    window->BuildGump();
    if (window->Graphic == CorpseGumpGraphic && world.Player) {
        // The erase stands first because it does two jobs: it uses up the mark of a corpse opened
        // by hand, whatever the profile says, and its result tells whether there was one. A corpse
        // without that mark that was opened automatically starts hidden, and ItemsOnAdded shows it
        // once it has content.
        if (world.Player->ManualOpenedCorpses.erase(serial) == 0 &&
            world.Player->AutoOpenedCorpses.contains(serial) && profile && profile->SkipEmptyCorpse) {
            window->IsVisible = false;
            window->HideIfEmpty = true;
        }
    }
    // Has to follow BuildGump, which fills the layout; a sound number of 0 means silence.
    if (playSound && window->layout_.OpenSound != 0)
        window->Play(window->layout_.OpenSound);
    return window;
}

// Asked from the manager at each call and not stored, so a changed setting takes effect at the
// next rebuild without further work here.
float ContainerGump::GetScale() const {
    if (IsBookGraphic(Graphic))
        return 1.0f;
    const std::shared_ptr<UIManager> manager = Manager();
    return manager ? manager->ContainerScale : 1.0f;
}

// The fraction is cut off, not rounded: 45 at scale 1.5 gives 67.5 and becomes 67.
std::int32_t ContainerGump::Scaled(std::int32_t value, float scale) const {
    return SaturatingConvert::ToInt32(double(float(value) * scale));
}

// An empty player, which is the default in Create, makes the window silent.
void ContainerGump::Play(std::int32_t sound) const {
    if (sounds_)
        sounds_(sound);
}

// The size test guards the table: tile data may name a layer of 30 or more, which then counts as
// not shown.
bool ContainerGump::ShownInCorpse(std::uint8_t layer) {
    return layer < CorpseLayers.size() && CorpseLayers[layer];
}

// Makes the frame without the items. It runs for a new window, for a refresh and when the icon has
// no art, so it has to cope with parts left from an earlier run. If the item is gone it disposes
// the window, which UpdateContents tests for afterwards.
void ContainerGump::BuildGump() {
    CanMove = true;
    CanCloseWithRightClick = true;
    WantsUpdateSize = false;
    const Item* item = World.FindItem(LocalSerial);
    if (!item) {
        Dispose();
        return;
    }
    if (World.ContainerManager) {
        layout_ = World.ContainerManager->Get(Graphic);
    } else {
        // Without a container manager the window keeps its graphic and uses a fixed content area,
        // 142 wide (186 - 44) and 94 high (159 - 65).
        layout_ = {};
        layout_.Graphic = Graphic;
        layout_.Left = 44;
        layout_.Top = 65;
        layout_.Right = 186;
        layout_.Bottom = 159;
    }
    if (picture_)
        picture_->Dispose();
    if (minimizer_)
        minimizer_->Dispose();
    if (eye_)
        eye_->Dispose();
    // The eye is made again for a corpse alone, so its old pointer is dropped here; the picture
    // and the minimizer are replaced below in either case.
    eye_.reset();

    const float scale = GetScale();
    picture_ = std::make_shared<GumpPicContainer>(*this, layout_.Graphic, 0);
    // A double click on the unfolded picture, or with another button, leaves args.Result
    // untouched.
    picture_->MouseDoubleClick.Add([this](Control*, MouseDoubleClickEventArgs& args) {
        if (isMinimized_ && args.Button == MouseButtonType::Left) {
            set_IsMinimized(false);
            args.Result = true;
        }
    });
    Add(picture_);

    // Above the picture, so that the art under it does not take its clicks.
    const Platform::Rectangle& area = layout_.MinimizerArea;
    // The area is given in pixels of the unscaled art, so position and size take the same scale as
    // the picture; otherwise the box would slide off the spot it covers.
    minimizer_ = std::make_shared<Controls::HitBox>(Scaled(area.x, scale), Scaled(area.y, scale),
                                                    Scaled(area.width, scale), Scaled(area.height, scale),
                                                    u"", 0.25f);
    minimizer_->MouseUp.Add([this](Control*, MouseEventArgs& args) {
        // With an item in hand the release belongs to a drop, so it must not fold the window.
        if (args.Button != MouseButtonType::Left || isMinimized_ ||
            GameActions::Windows().get_ItemHold().IsHeld)
            return;
        const Platform::Point moved = Mouse::Current().get_LDragOffset();
        // Widened before abs, because the absolute value of INT32_MIN does not fit in 32 bits. An
        // offset of 4 on both axes still folds the window; 5 on one of them is a drag.
        if (std::abs(std::int64_t(moved.x)) > ClickSlack || std::abs(std::int64_t(moved.y)) > ClickSlack)
            return;
        set_IsMinimized(true);
    });
    Add(minimizer_);

    // A corpse gets the eye and no container hue, since the hue setting is read in the other
    // branch alone.
    if (Graphic == CorpseGumpGraphic) {
        eye_ = std::make_shared<Controls::GumpPic>(Scaled(45, scale), Scaled(30, scale), EyeArt, 0);
        eye_->FromServerLayout = false;
        eye_->Width = Scaled(eye_->Width, scale);
        eye_->Height = Scaled(eye_->Height, scale);
        eyeOpen_ = false;
        Add(eye_);
    } else if (const Profile* profile = CurrentProfile(); profile && profile->HueContainerGumps) {
        picture_->Hue = item->Hue;
    }
    // The picture starts at the size of its art and is scaled once here; the window then takes the
    // scaled size as its own.
    picture_->Width = Scaled(picture_->Width, scale);
    picture_->Height = Scaled(picture_->Height, scale);
    Width = picture_->Width;
    Height = picture_->Height;
}

// Swaps the picture between icon and container art, fits the window to it and hides the other
// children while folded. Without a live picture just the flag changes, and UpdateContents applies
// it later.
void ContainerGump::set_IsMinimized(bool value) {
    isMinimized_ = value;
    if (!picture_ || picture_->get_IsDisposed())
        return;
    picture_->set_Graphic(value ? layout_.IconizedGraphic : layout_.Graphic);
    // A graphic without art leaves the picture disposed, which is how a missing icon is noticed.
    if (picture_->get_IsDisposed()) {
        // No icon art: the window keeps its art rather than vanish.
        isMinimized_ = false;
        picture_.reset();
        BuildGump();
        return;
    }
    const float scale = GetScale();
    // Relies on set_Graphic having put the size of the new art in place; scaling the former,
    // already scaled size would compound with each fold.
    picture_->Width = Scaled(picture_->Width, scale);
    picture_->Height = Scaled(picture_->Height, scale);
    Width = picture_->Width;
    Height = picture_->Height;
    // The picture itself stays visible in both states, because folded it is the icon.
    for (const std::shared_ptr<Control>& child : get_Children())
        if (child != picture_)
            child->IsVisible = !value;
    // Comes after the new size is set, since unfolding near an edge can push part of the window
    // out of view.
    if (const std::shared_ptr<UIManager> manager = Manager())
        manager->ShowInView(*this);
}

// Drops the three pointers along with the children, so that BuildGump does not work on parts that
// have left the window.
void ContainerGump::UpdateContents() {
    Clear();
    picture_.reset();
    minimizer_.reset();
    eye_.reset();
    BuildGump();
    if (get_IsDisposed())
        return;
    // BuildGump lays out the unfolded art, so a folded window is folded again here. This comes
    // before the items, whose pictures take their visibility from the flag, and the flag may fall
    // back to false when the icon has no art.
    if (isMinimized_)
        set_IsMinimized(true);
    ItemsOnAdded();
}

void ContainerGump::ItemsOnAdded() {
    const Item* container = World.FindItem(LocalSerial);
    if (!container)
        return;
    // Looks at the raw list: a single child of whatever kind reveals the window, even one that the
    // tests below skip.
    if (container->FirstChild && HideIfEmpty && !IsVisible)
        IsVisible = true;
    const bool corpse = container->Graphic == CorpseItemGraphic;
    const bool book = IsBookGraphic(Graphic);
    const float scale = book ? 1.0f : GetScale();
    const Profile* profile = CurrentProfile();
    const bool scaleItems = profile && profile->ScaleItemsInsideContainers;
    for (LinkedObject* node = container->FirstChild; node; node = node->Next) {
        auto* item = dynamic_cast<Item*>(node);
        if (!item || item->Amount == 0)
            continue;
        const StaticTiles& data = item->get_ItemData();
        // Two different layers are read: the item's own layer says whether the test applies, the
        // tile data's layer whether it passes. A loose item with layer 0 therefore passes this
        // test whatever its tile data says.
        if (corpse && item->Layer != 0 && !ShownInCorpse(data.Layer))
            continue;
        // Holds for every container, not just corpses: wearables on these three tile-data layers
        // get no picture.
        if (data.get_IsWearable() && (data.Layer == 11 || data.Layer == 15 || data.Layer == 16))
            continue;
        // Has to come before X and Y are read, because it may change the position stored in the
        // item.
        CheckItemControlPosition(*item);
        // For the book graphics the gump number is the item's graphic less the offset: 0x2D00
        // becomes 0x0097.
        const std::uint16_t graphic =
            book ? std::uint16_t(item->get_DisplayedGraphic() - BookArtOffset) : item->get_DisplayedGraphic();
        // The shift touches the drawn place, not the stored one: an item stored at Y 100 is drawn
        // at 80. CheckItemControlPosition allows 20 more at the bottom and a drop adds the 20
        // back.
        const std::int32_t y = Graphic == BookGraphic ? std::int32_t(item->Y) - BookShift : item->Y;
        auto picture =
            std::make_shared<Controls::ItemGump>(*this, item->Serial, graphic, item->Hue, item->X, item->Y, book);
        if (picture->get_IsDisposed())
            continue;
        picture->IsVisible = !isMinimized_;
        // The setting governs the size of the item art alone. Positions follow the scale either
        // way, or the items would not lie on the scaled picture.
        if (scaleItems) {
            picture->Width = Scaled(picture->Width, scale);
            picture->Height = Scaled(picture->Height, scale);
        }
        picture->X = Scaled(item->X, scale);
        picture->Y = Scaled(y, scale);
        Add(picture);
    }
}

// Works in stored, unscaled units and writes the result into the item, so later readers of the
// item see the corrected place. Without art to measure, the plain content bounds apply.
void ContainerGump::CheckItemControlPosition(Item& item) const {
    const float scale = GetScale();
    const bool book = IsBookGraphic(Graphic);
    const std::int32_t bottom = layout_.Bottom + (Graphic == BookGraphic ? BookShift : 0);
    std::int32_t right = layout_.Right;
    std::int32_t low = bottom;
    const InterfaceArt::Sprite art = book ? InterfaceArt::Gump(std::uint16_t(item.get_DisplayedGraphic() - BookArtOffset))
                                          : InterfaceArt::Static(item.get_DisplayedGraphic());
    if (art.Texture) {
        // The art's size is divided by the scale to bring it into stored units: with a right bound
        // of 186, art 44 wide and scale 2, the largest X is 186 - 22 = 164.
        right = SaturatingConvert::ToInt32(double(float(layout_.Right) - float(art.Source.width) / scale));
        low = SaturatingConvert::ToInt32(double(float(bottom) - float(art.Source.height) / scale));
    }
    // std::clamp is undefined when the low bound exceeds the high one, which art larger than the
    // content area can bring about; these plain comparisons stay defined.
    const auto clamp = [](std::int32_t value, std::int32_t low, std::int32_t high) {
        if (value < low)
            return low;
        if (value > high)
            return high;
        return value;
    };
    item.X = std::uint16_t(clamp(item.X, layout_.Left, right));
    item.Y = std::uint16_t(clamp(item.Y, layout_.Top, low));
}

// ---- Persistence ----

void ContainerGump::Save(pugi::xml_node& element) const {
    Gump::Save(element);
    element.append_attribute("graphic") = static_cast<unsigned>(Graphic);
    WriteBool(element, "isminimized", isMinimized_);
}

void ContainerGump::Restore(const pugi::xml_node&) {
    // The window comes back with the server's answer to a use request, one a second.
    UseItemQueue* queue = World.Services().UseQueue();
    if (queue) {
        // Needs LocalSerial to be set before the call, since the constructor used for restoring
        // leaves it at 0.
        if (SerialHelper::IsItem(LocalSerial) && World.FindItem(LocalSerial))
            queue->Add(LocalSerial);
        else
            Log::Warn("gumps.xml: the container " + std::to_string(LocalSerial) +
                      " is not in the world; it is not reopened");
    }
    // This object goes whether or not a request was queued; the server's answer opens a window of
    // its own.
    Dispose();
}

// ---- Input ----

void ContainerGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    const std::shared_ptr<UIManager> manager = Manager();
    if (manager && manager->get_IsMouseOverWorld())
        return;
    DropOrClick(x, y);
}

// Tries the meanings of a release in a fixed order: target answer, drop, out-of-reach sound,
// delayed click. The point comes in scaled window pixels and is turned into stored units just
// before a drop.
void ContainerGump::DropOrClick(std::int32_t x, std::int32_t y) {
    ItemHold& hold = GameActions::Windows().get_ItemHold();
    auto* selected = dynamic_cast<Entity*>(SelectedObject::Of(World).MouseOverObject);
    const std::uint32_t serial = selected ? selected->Serial : 0;
    const bool valid = ValidSelection(serial);
    if (World.TargetManager && World.TargetManager->IsTargeting && !hold.IsHeld && valid) {
        World.TargetManager->Target(serial);
        // The release is used up, so a double click still pending from it must not run as well;
        // the same goes for a drop.
        GameActions::Windows().CancelPendingDoubleClick();
        return;
    }
    const Item* container = World.FindItem(LocalSerial);
    // Reach is measured to the outermost container, since a bag inside another has no place of its
    // own in the world.
    const Entity* root = container ? World.Get(container->get_RootContainer()) : nullptr;
    if (!container || !root)
        return;
    const std::int32_t distance = root->get_Distance();
    // The starting values describe a drop into this container at the release point; an item under
    // the cursor may redirect them.
    std::uint32_t target = LocalSerial;
    std::int32_t dropX = x;
    std::int32_t dropY = y;
    bool canDrop = false;
    bool intoItem = false;
    if (distance <= DropDistance && valid) {
        canDrop = hold.IsHeld;
        if (canDrop) {
            if (const auto* onto = dynamic_cast<const Item*>(selected)) {
                if (onto->get_ItemData().get_IsContainer()) {
                    target = onto->Serial;
                    // The release point belongs to this window's art and means nothing inside the
                    // other container, so it is not passed on.
                    dropX = dropY = 0xFFFF;
                    intoItem = true;
                } else if (hold.PilesOnto(onto) || DropsIntoItself(onto->Graphic)) {
                    target = onto->Serial;
                    dropX = onto->X;
                    dropY = onto->Y;
                    intoItem = true;
                }
            }
        }
    } else if (distance <= DropDistance) {
        // Nothing valid lies under the cursor, so the hand is not looked at yet; the next test
        // does that.
        canDrop = true;
    }

    if (canDrop && hold.IsHeld) {
        std::shared_ptr<ContainerGump> into;
        if (const std::shared_ptr<UIManager> manager = Manager())
            into = manager->GetGump<ContainerGump>(target);
        // The release point is converted for a drop on the background or on a plain item lying
        // there. A drop into an item already carries its own coordinates and must skip this.
        const auto* onto = dynamic_cast<const Item*>(selected);
        if (into && !intoItem &&
            (!selected || (serial != target && onto && !onto->get_ItemData().get_IsContainer()))) {
            const float scale = GetScale();
            const bool book = IsBookGraphic(into->Graphic);
            // Undoes the higher drawing of the first book graphic before the bounds are applied;
            // the bottom bound below is lowered by the same amount.
            if (into->Graphic == BookGraphic)
                dropY += BookShift;
            const ContainerData& bounds = into->get_Layout();
            const std::int32_t left = Scaled(bounds.Left, scale);
            const std::int32_t top = Scaled(bounds.Top, scale);
            const std::int32_t right = Scaled(bounds.Right, scale);
            const std::int32_t bottom =
                Scaled(bounds.Bottom + (into->Graphic == BookGraphic ? BookShift : 0), scale);
            const InterfaceArt::Sprite art =
                book ? InterfaceArt::Gump(std::uint16_t(hold.DisplayedGraphic - BookArtOffset))
                     : InterfaceArt::Static(hold.DisplayedGraphic);
            std::int32_t width = 0;
            std::int32_t height = 0;
            const Profile* profile = CurrentProfile();
            if (art.Texture) {
                width = art.Source.width;
                height = art.Source.height;
                if (profile && profile->ScaleItemsInsideContainers) {
                    width = Scaled(width, scale);
                    height = Scaled(height, scale);
                }
            }
            // Added before the bounds, so that an item gripped near its edge still ends up inside
            // the content area.
            if (profile && profile->RelativeDragAndDropItems) {
                dropX += hold.GrabOffset.X;
                dropY += hold.GrabOffset.Y;
            }
            // Centres the art on the cursor unless its far edge would pass the bound. With width
            // 45 and right 186, a release at 100 gives 100 - 22 = 78; at 170 the edge would be at
            // 193, so X becomes 186 - 45 = 141.
            dropX = right < dropX + width - width / 2 ? right - width : dropX - width / 2;
            dropY = bottom < dropY + height - height / 2 ? bottom - height : dropY - height / 2;
            // The left and top bounds come last and so win over the right and bottom ones when the
            // art is larger than the area. Dividing by the scale returns to stored units: 141 at
            // scale 1.5 becomes 94.
            dropX = std::int32_t(std::uint16_t(SaturatingConvert::ToInt32(double(float(std::max(dropX, left)) / scale))));
            dropY = std::int32_t(std::uint16_t(SaturatingConvert::ToInt32(double(float(std::max(dropY, top)) / scale))));
        }
        GameActions::DropItem(World, hold.Serial, dropX, dropY, 0, target);
        GameActions::Windows().CancelPendingDoubleClick();
        return;
    }
    // At this point a held item without leave to drop means the container is too far away; the
    // item stays in hand.
    if (!canDrop && hold.IsHeld) {
        Play(OutOfReachSound);
        return;
    }
    if (!hold.IsHeld && valid && World.DelayedObjectClickManager && !World.DelayedObjectClickManager->Enabled) {
        const Platform::Point drag = Mouse::Current().get_LDragOffset();
        // The cursor less the drag offset is the point of the press, made relative to the window:
        // cursor 312, offset 2, parent 0 and window at 200 give 110. The sums run in 64 bits so
        // they cannot wrap before they are clamped.
        const std::int64_t clickX = std::int64_t(Mouse::Current().Position.x) - drag.x - get_ParentX() - X;
        const std::int64_t clickY = std::int64_t(Mouse::Current().Position.y) - drag.y - get_ParentY() - Y;
        World.DelayedObjectClickManager->Set(serial, SaturatingConvert::ClampToInt32(clickX),
                                             SaturatingConvert::ClampToInt32(clickY),
                                             World.Now() + DelayedClickTime);
    }
}

void ContainerGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    Profile* profile = CurrentProfile();
    if (profile && profile->OverrideContainerLocation && profile->OverrideContainerLocationSetting > 1) {
        // Stores the centre of the window, not its corner: X 100 with width 230 gives 215.
        profile->OverrideContainerLocationPosition = {
            SaturatingConvert::ClampToInt32(std::int64_t(X) + Width / 2),
            SaturatingConvert::ClampToInt32(std::int64_t(Y) + Height / 2)};
    }
    Gump::OnDragEnd(x, y);
}

// ---- Frame ----

void ContainerGump::Update() {
    TextContainerGump::Update();
    // The base update may have disposed the window, and nothing below may run on it then.
    if (get_IsDisposed())
        return;
    const Item* item = World.FindItem(LocalSerial);
    if (!item || item->IsDestroyed) {
        Dispose();
        return;
    }
    const Profile* profile = CurrentProfile();
    if (profile && profile->HighlightContainerWhenSelected) {
        const std::shared_ptr<UIManager> manager = Manager();
        const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
        // Comparing the root parent also catches the cursor over an item picture or another child
        // of this window.
        if (over && over->get_RootParent().get() == this)
            SelectedObject::Of(World).MouseOverContainer = const_cast<Item*>(item);
    }
    // The time starts at 0, so the eye first changes soon after the window appears and then at
    // intervals of just over 750 on the world's clock.
    if (eye_ && !eye_->get_IsDisposed() && eyeTime_ < World.Now()) {
        eyeOpen_ = !eyeOpen_;
        const float scale = GetScale();
        eye_->set_Graphic(std::uint16_t(EyeArt + (eyeOpen_ ? 1 : 0)));
        eye_->Width = Scaled(eye_->Width, scale);
        eye_->Height = Scaled(eye_->Height, scale);
        eyeTime_ = World.Now() + EyeInterval;
    }
}

// ---- Closing ----

void ContainerGump::CloseWithRightClick() {
    TextContainerGump::CloseWithRightClick();
    if (layout_.CloseSound != 0)
        Play(layout_.CloseSound);
}

void ContainerGump::Dispose() {
    if (get_IsDisposed())
        return;
    const Item* item = World.FindItem(LocalSerial);
    const std::shared_ptr<UIManager> manager = Manager();
    const Profile* profile = CurrentProfile();
    // Has to happen before the base class disposes the window, while its place can still be read.
    if (item && World.Player && manager && profile && profile->OverrideContainerLocationSetting == 3)
        manager->SavedPositions[LocalSerial] = get_OwnPlace();
    // The windows of the containers inside close with this one, and theirs with them.
    if (item && manager) {
        // The serials are collected first, so that closing windows does not run while the item's
        // live child list is being walked.
        std::vector<std::uint32_t> inside;
        for (LinkedObject* node = item->FirstChild; node; node = node->Next)
            if (const auto* child = dynamic_cast<const Item*>(node))
                inside.push_back(child->Serial);
        for (const std::uint32_t serial : inside)
            if (const std::shared_ptr<ContainerGump> nested = manager->GetGump<ContainerGump>(serial))
                nested->Dispose();
    }
    TextContainerGump::Dispose();
}

} // namespace Game::UI::Gumps
