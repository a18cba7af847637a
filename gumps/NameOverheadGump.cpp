// NameOverheadGump: the name plate of one object.
#include "gumps/NameOverheadGump.h"

#include <algorithm>

#include "base/clilocs/ClilocLoader.h"
#include "base/fonts/FontsLoader.h"
#include "base/maps/StaticTiles.h"
#include "base/text/InvariantNumber.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Mobile.h"
#include "game/OverheadLayout.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/CommandManager.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "game/managers/TargetManager.h"
#include "gumps/BaseHealthBarGump.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "render/SolidColorTextureCache.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/AlphaBlendControl.h"

namespace Game::UI::Gumps {

namespace {

// Keeps a name plate over one object and turns mouse input on it into actions on that object.
// Create constructs and builds the plate; after that Update decides whether it may live and picks
// its colours, while AddToRenderLists lays out the name, finds the anchor and queues the drawing.
// The object is looked up by serial each time, since it can vanish between calls. A press, a hover
// and a release share pressed_, held_ and their two points to tell a drag from a click and to hold
// the plate still under the pointer. Host callbacks are optional and tested before use.
constexpr std::uint8_t PlateFont = 0xFF;
constexpr std::int32_t DropReach = 4;
// How far a plate's middle stands over the top of what it names, as over a mobile's frame.
constexpr std::int32_t NameOverheadPlateOverTop = 15;

bool IsItemSerial(std::uint32_t serial) {
    return serial >= 0x40000000 && serial <= 0x7FFFFFFF;
}

// The strip's colour by the hit percentage, packed like the solid colours.
std::uint32_t StripColour(std::int32_t percent) {
    // The bounds are exclusive: 29 is in the lowest band, 30 already in the next, and 80 or more
    // in the last. Red sits in the low byte and alpha in the high one, as in the header's Red.
    if (percent < 30)
        return 0xFF0000FF;
    if (percent < 50)
        return 0xFF00FFFF;
    if (percent < 80)
        return 0xFF32CD9A;
    return 0xFF008000;
}

} // namespace

std::shared_ptr<NameOverheadGump> NameOverheadGump::Create(::World& world, std::uint32_t serial, Host host) {
    auto plate = std::make_shared<NameOverheadGump>(world, serial, std::move(host));
    plate->BuildGump();
    return plate;
}

NameOverheadGump::NameOverheadGump(::World& world, std::uint32_t serial, Host host)
    : Gump(world, serial, 0), host_(std::move(host)) {
    CanMove = false;
    AcceptsMouse = true;
    CanCloseWithRightClick = true;
    SetTooltip(serial);
}

void NameOverheadGump::BuildGump() {
    // Leaving here keeps background_ null, so the other methods must test it before use.
    if (!World.Get(LocalSerial)) {
        Dispose();
        return;
    }
    background_ = std::make_shared<Controls::AlphaBlendControl>(0.7f);
    background_->AcceptsMouse = false;
    background_->Width = PlateWidth;
    background_->Height = PlainHeight;
    Width = PlateWidth;
    Height = PlainHeight;
    Add(background_);
}

// The plate owns this raw pointer. Clearing it after Destroy lets the method run twice in a row,
// as when Update frees the text and Dispose then does so again.
void NameOverheadGump::FreeText() {
    if (text_) {
        text_->Destroy();
        text_ = nullptr;
    }
}

// Runs on each call of AddToRenderLists, so a changed name, amount or profile setting shows up
// without any notice. It returns false for a missing object or an empty name, and the caller then
// draws nothing.
bool NameOverheadGump::SetName() {
    Entity* entity = World.Get(LocalSerial);
    if (!entity)
        return false;
    std::u16string name;
    FontsLoader* fonts = RenderedText::GetServices().Fonts;
    const bool isItem = SerialHelper::IsItem(LocalSerial);
    if (const auto* item = dynamic_cast<const Item*>(entity); isItem && item) {
        std::u16string data;
        // The property list's name wins. Without the list, without an entry or with an empty name,
        // one is put together from the item's own data.
        if (!World.ObjectPropertiesListManager ||
            !World.ObjectPropertiesListManager->TryGetNameAndData(LocalSerial, name, data) || name.empty()) {
            name.clear();
            const StaticTiles& tiles = item->get_ItemData();
            // A stack of 5 starts with "5 ". A corpse gets no count, whatever its Amount.
            if (!item->get_IsCorpse() && item->Amount > 1)
                name = InvariantNumber::FormatUnsigned(item->Amount) + u" ";
            std::u16string part;
            // The first source that applies wins: a translated name, then the tile's name adjusted
            // for singular or plural, then the cliloc text at 1020000 plus the graphic, so graphic
            // 3821 reads entry 1023821.
            if (std::optional<std::u16string> translated = Vesmar::TranslatedItemName(item->Graphic))
                part = *translated;
            else if (!tiles.Name.empty())
                part = StringHelper::GetPluralAdjustedString(tiles.Name, item->Amount > 1);
            else if (auto* clilocs = dynamic_cast<const ClilocLoader*>(Vesmar::ClilocSource().get()))
                part = clilocs->GetString(1020000 + item->Graphic);
            name += StringHelper::CapitalizeAllWords(part);
            // Otherwise a stack with no known name would show its bare count.
            if (part.empty())
                name.clear();
        }
        strip_ = false;
    } else {
        name = entity->Name;
        const Profile* profile = ProfileManager::Current.get();
        strip_ = dynamic_cast<const Mobile*>(entity) && profile && profile->NameOverheadShowHpBar;
    }
    if (name.empty())
        return false;
    // The height depends on the strip, and AddToRenderLists centres the plate by it, so the name
    // has to be laid out before the position is worked out.
    Height = strip_ ? StripHeight : PlainHeight;
    if (background_)
        background_->Height = Height;

    // Names from the property list may carry markup: measure and cut them as HTML.
    if (fonts && isItem)
        fonts->set_HtmlMode(true);
    std::int32_t width = fonts ? fonts->GetWidthUnicode(1, name) : 0;
    // Longer names are cut to 100 pixels, which leaves 2 on either side of the 104 pixel plate.
    if (fonts && width > MaxTextWidth) {
        name = fonts->GetTextByWidthUnicode(1, name, MaxTextWidth, true, TEXT_ALIGN_TYPE::Center,
                                            FontStyle::Outline);
        width = MaxTextWidth;
    }
    // The mode is a switch on the loader that all text shares; left on, later plain text would be
    // measured as markup.
    if (fonts && isItem)
        fonts->set_HtmlMode(false);

    // The text object is made once and then reused. The width is raised to at least 1, which
    // covers the 0 that results when there is no font loader.
    if (!text_)
        text_ = RenderedText::Create(name, ItemHue, PlateFont, true, FontStyle::Outline,
                                     TEXT_ALIGN_TYPE::Center, std::max(width, 1), 30, true);
    else {
        text_->MaxWidth = std::max(width, 1);
        text_->set_Text(name);
    }
    Width = PlateWidth;
    if (background_)
        background_->Width = PlateWidth;
    return true;
}

void NameOverheadGump::Update() {
    Gump::Update();
    if (get_IsDisposed())
        return;
    Entity* entity = World.Get(LocalSerial);
    // Status 1 and 3 let the plate live. CloseWithRightClick sets 2, so a plate the player closed
    // fails this test.
    if (!entity || entity->IsDestroyed ||
        (entity->ObjectHandlesStatus != 1 && entity->ObjectHandlesStatus != 3)) {
        FreeText();
        Dispose();
        return;
    }
    const bool lastTarget = World.TargetManager && World.TargetManager->LastTargetInfo.Serial == LocalSerial;
    border_ = lastTarget ? Red : Black;
    const auto* mobile = dynamic_cast<const Mobile*>(entity);
    const std::uint16_t hue = mobile ? BaseHealthBarGump::NotorietyHue(mobile->Notoriety) : ItemHue;
    if (background_)
        background_->Hue = hue;
    // SetName creates the text in ItemHue, so a mobile's notoriety colour reaches it here, on the
    // Update that follows. Later calls touch the text only when the hue differs.
    if (text_ && text_->get_Hue() != hue)
        text_->set_Hue(hue);
}

// Gives the point in world-screen coordinates that the middle of the plate goes to, before the
// view's projection. It fails only when the object is gone, which the caller answers by disposing
// the plate.
bool NameOverheadGump::Anchor(Platform::Point& point) {
    Entity* entity = World.Get(LocalSerial);
    if (auto* mobile = dynamic_cast<Mobile*>(entity); mobile && SerialHelper::IsMobile(LocalSerial)) {
        // While the pointer rests on the plate, it stays where it was first touched, so a walking
        // mobile does not pull it away from under the pointer.
        if (held_) {
            point = heldAt_;
            return true;
        }
        // Centred over the drawn figure (on a chair, where the chair puts it), where the layout puts plates.
        point = OverheadLayout::PlateMiddle(mobile->FigureHead());
        return true;
    }
    if (auto* item = dynamic_cast<Item*>(entity); item && IsItemSerial(LocalSerial)) {
        if (item->get_IsCorpse()) {
            // Over the body the corpse draws, as a living body's plate stands over its frame.
            const Platform::Point foot = item->CorpseAnchor(item->ScreenPosition.X, item->ScreenPosition.Y);
            point.x = foot.x;
            // Screen y grows downwards, so going up means subtracting: a foot at 300 with a rise
            // of 40 puts the middle at 300 - 40 - 15 = 245.
            point.y = foot.y - item->CorpseRise() - NameOverheadPlateOverTop;
            return true;
        }
        // The art stands on the tile's foot, 44 px below the tile box's corner; the plate rises over it.
        const ITextureCaches::Sprite art =
            World.Services().Textures().GetArt(item->get_DisplayedGraphic() + ITextureCaches::StaticArtBase);
        const Platform::Point corner = item->DrawnCorner();
        point.x = item->DrawnFoot().x;
        // With the corner at 200 and art 60 pixels high, the foot is at 244, the art's top at 184
        // and the plate's middle at 169.
        point.y = corner.y + 44 - art.Source.height - NameOverheadPlateOverTop;
        return true;
    }
    if (!entity)
        return false;
    point = {X, Y};
    return true;
}

// A plate that was left out of the last frame must not catch the mouse at its old place.
bool NameOverheadGump::Contains(std::int32_t x, std::int32_t y) {
    return drawn_ && Gump::Contains(x, y);
}

bool NameOverheadGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t, std::int32_t, float& depth) {
    // Cleared first, so each early return below also leaves the plate out of hit testing.
    drawn_ = false;
    if (get_IsDisposed() || !SetName())
        return false;
    Platform::Point anchor;
    if (!Anchor(anchor)) {
        FreeText();
        Dispose();
        return false;
    }
    const IWorldView::WorldView view = host_.View ? host_.View() : World.Services().GetWorldView();
    const Platform::Point at = view.Project(anchor.x, anchor.y);
    // Centres the plate on the projected point and adds the view's offset: 300 with a width of 104
    // in a view starting at 10 gives 300 - 52 + 10 = 258.
    const std::int32_t x = at.x - Width / 2 + view.X;
    const std::int32_t y = at.y - Height / 2 + view.Y;
    if (x < view.X || y < view.Y || x + Width > view.X + view.Width || y + Height > view.Y + view.Height)
        return false;
    X = x;
    Y = y;
    drawn_ = true;

    // Taken before the base call, which gets depth by reference and may change it. Border, text
    // and strip are all layered from this one value, and the drawing callbacks hold copies, so
    // they do not depend on locals of this call.
    const float d = depth;
    const std::uint32_t border = border_;
    const std::int32_t w = Width, h = Height;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        const Platform::Texture2D* texture = SolidColorTextureCache::GetTexture(border);
        // Starts one pixel outside the plate at the top left, so the border frames the background
        // instead of covering its edge.
        return texture && batcher.DrawRectangle(*texture, x - 1, y - 1, w + 1, h + 1, {0, 0, 1}, d);
    });
    Gump::AddToRenderLists(lists, x, y, depth);
    if (text_) {
        // Centres the text with a margin of 2. A text 60 wide starts at (104 - 60 - 4) / 2 + 2 =
        // 22; one 100 wide starts at 2, and the max keeps a wider one from starting further left.
        const std::int32_t left = x + std::max(0, w - text_->Width - 4) / 2 + 2;
        lists.AddText(text_, left, y + 2, d + 0.02f, 1.0f, 0);
    }
    const Entity* entity = World.Get(LocalSerial);
    if (strip_ && dynamic_cast<const Mobile*>(entity)) {
        const std::int32_t percent = std::clamp<std::int32_t>(entity->HitsPercentage, 0, 100);
        const std::uint32_t colour = StripColour(percent);
        // The clamp above keeps this between 0 and the full width: 50 percent of 104 fills 52
        // pixels. Division rounds down, so 1 percent fills one pixel.
        const std::int32_t filled = w * percent / 100;
        lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
            const Platform::Texture2D* black = SolidColorTextureCache::GetTexture(Black);
            const Platform::Texture2D* bar = SolidColorTextureCache::GetTexture(colour);
            if (!black || !bar)
                return false;
            // Black covers the bottom 3 pixels over the full width, and the coloured part lies
            // over it at a higher depth, so lost hits show as black.
            batcher.Draw(*black, Platform::Rectangle{x, y + h - 3, w, 3}, {0, 0, 1}, d + 0.03f);
            batcher.Draw(*bar, Platform::Rectangle{x, y + h - 3, filled, 3}, {0, 0, 1}, d + 0.04f);
            return true;
        });
    }
    return true;
}

void NameOverheadGump::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left) {
        // DoDrag compares the pointer with this point to detect movement, and hands it to the
        // health bar as the place it was grabbed.
        pressedAt_ = Mouse::Current().Position;
        pressed_ = true;
    }
    Gump::OnMouseDown(x, y, button);
}

void NameOverheadGump::OnMouseOver(std::int32_t x, std::int32_t y) {
    // Called on every hover while the button is down; DoDrag does nothing until the pointer has
    // really moved.
    if (pressed_)
        DoDrag();
    if (!held_ && SerialHelper::IsMobile(LocalSerial)) {
        if (!dynamic_cast<Mobile*>(World.Get(LocalSerial))) {
            Dispose();
            return;
        }
        Platform::Point anchor;
        // Anchor is asked while held_ is still false, so it returns the live place, which is then
        // frozen until the pointer leaves, a drag starts or a release ends a drag.
        if (Anchor(anchor)) {
            heldAt_ = anchor;
            held_ = true;
        }
    }
    Gump::OnMouseOver(x, y);
}

void NameOverheadGump::OnMouseExit(std::int32_t x, std::int32_t y) {
    held_ = false;
    Gump::OnMouseExit(x, y);
}

void NameOverheadGump::DoDrag() {
    const Platform::Point now = Mouse::Current().Position;
    // There is no threshold: one pixel on either axis starts the drag.
    if (now.x == pressedAt_.x && now.y == pressedAt_.y)
        return;
    // Cleared before anything is started, so one press leads to one drag at most, even if a later
    // check gives up.
    pressed_ = false;
    held_ = false;
    Entity* entity = World.Get(LocalSerial);
    if (!entity)
        return;
    const auto* item = dynamic_cast<const Item*>(entity);
    const std::shared_ptr<UIManager> manager = Manager();
    if (SerialHelper::IsMobile(LocalSerial) || (item && item->IsDamageable)) {
        // Another window is already being dragged, so no bar is pulled out as well.
        if (manager && manager->get_IsDragging())
            return;
        const Profile* profile = ProfileManager::Current.get();
        // For the player's own plate, the profile option allows either the status window or the
        // bar, so the window is closed before the bar appears.
        if (World.Player && entity == World.Player.get() && profile &&
            profile->StatusGumpBarMutuallyExclusive && host_.CloseStatusWindow)
            host_.CloseStatusWindow();
        if (host_.DragHealthBar)
            host_.DragHealthBar(*entity, pressedAt_.x, pressedAt_.y);
        return;
    }
    GameActions::PickUp(World, LocalSerial, 0, 0, -1);
}

void NameOverheadGump::DropOnto(Entity& entity) {
    ItemHold& hold = GameActions::Windows().get_ItemHold();
    // The limit is exclusive: a distance of 3 still works, 4 only plays the sound and the item
    // stays in hand.
    if (entity.get_Distance() >= DropReach) {
        if (host_.PlaySound)
            host_.PlaySound(OutOfReachSound);
        return;
    }
    // These starting values also mean that no place was found. If none of the cases below applies,
    // they remain, nothing is dropped and the item stays held.
    std::uint32_t container = 0xFFFFFFFF;
    std::int32_t x = 0, y = 0, z = 0;
    auto* item = dynamic_cast<Item*>(&entity);
    // Whatever is not an item, such as a mobile, takes the drop as a container does.
    if (!item || item->get_ItemData().get_IsContainer()) {
        container = entity.Serial;
        x = 0xFFFF;
        y = 0xFFFF;
    } else if (item->get_ItemData().get_IsSurface()) {
        // The item is put on top of the surface: Z 5 with height 6 gives 11. A height of 255
        // counts as 0.
        const std::uint8_t height = item->get_ItemData().Height;
        x = item->X;
        y = item->Y;
        z = item->Z + (height == 255 ? 0 : height);
    } else if (item->get_ItemData().get_IsStackable() &&
               item->get_DisplayedGraphic() == hold.DisplayedGraphic) {
        container = item->Serial;
        x = item->X;
        y = item->Y;
        z = item->Z;
    }
    if (container != 0xFFFFFFFF || x != 0 || y != 0)
        GameActions::DropItem(World, hold.Serial, x, y, z, container);
}

// Decides in a fixed order: the end of a drag is ignored, an active target cursor takes the click,
// and only then does it count as a single click or, with an item in hand, as a drop.
void NameOverheadGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button != MouseButtonType::Left) {
        Gump::OnMouseUp(x, y, button);
        return;
    }
    pressed_ = false;
    ItemHold& hold = GameActions::Windows().get_ItemHold();
    const std::shared_ptr<UIManager> manager = Manager();
    // Movement rules out a click only with empty hands. Someone carrying an item has usually moved
    // the mouse, and that release must still reach the drop.
    if (!hold.IsHeld) {
        const Platform::Point offset = Mouse::Current().get_LDragOffset();
        if ((manager && manager->get_IsDragging()) || offset.x != 0 || offset.y != 0) {
            held_ = false;
            return;
        }
    }
    TargetManager* targets = World.TargetManager.get();
    if (targets && targets->IsTargeting) {
        switch (targets->TargetingState) {
        // These kinds do not accept a plate as target; the click is used up without a single click
        // or a drop.
        case TargetingKind::MultiPlacement:
        case TargetingKind::IgnorePlayer:
            break;
        case TargetingKind::ClientSide:
            targets->Target(LocalSerial);
            // Forgets this click's time, so a quick next click is not paired with it as a double
            // click.
            Mouse::Current().LastLeftButtonClickTime = 0;
            if (Entity* entity = World.Get(LocalSerial); entity && host_.OpenInspector)
                host_.OpenInspector(*entity);
            break;
        case TargetingKind::HueCommand:
            if (World.CommandManager)
                World.CommandManager->OnHueTarget(World.Get(LocalSerial));
            break;
        case TargetingKind::None:
            break;
        default:
            targets->Target(LocalSerial);
            Mouse::Current().LastLeftButtonClickTime = 0;
            break;
        }
    } else if (!hold.IsHeld) {
        // The click is queued for 350 ms from now, which leaves time for a double click. One that
        // is already waiting is not replaced.
        DelayedObjectClickManager* clicks = World.DelayedObjectClickManager.get();
        if (clicks && !clicks->Enabled)
            clicks->Set(LocalSerial, Mouse::Current().Position.x, Mouse::Current().Position.y,
                        World.Now() + ClickDelay);
    } else if (Entity* entity = World.Get(LocalSerial)) {
        DropOnto(*entity);
    }
    Gump::OnMouseUp(x, y, button);
}

bool NameOverheadGump::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return false;
    // In war mode a double click on a mobile attacks it. An item is first tried as a corpse, and
    // the ordinary double click is sent only when OpenCorpse returns false; a mobile in peace goes
    // straight to it.
    if (SerialHelper::IsMobile(LocalSerial) && World.Player && World.Player->get_InWarMode())
        GameActions::Attack(World, LocalSerial);
    else if (!(SerialHelper::IsItem(LocalSerial) && GameActions::OpenCorpse(World, LocalSerial)))
        GameActions::DoubleClick(World, LocalSerial);
    return true;
}

void NameOverheadGump::CloseWithRightClick() {
    // The status is kept on the object and so outlasts the plate: at 2, Update would dispose any
    // new plate for it too.
    if (Entity* entity = World.Get(LocalSerial))
        entity->ObjectHandlesStatus = 2;
    Gump::CloseWithRightClick();
}

void NameOverheadGump::Dispose() {
    FreeText();
    Gump::Dispose();
}

} // namespace Game::UI::Gumps
