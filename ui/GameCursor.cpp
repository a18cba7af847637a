// GameCursor: pointer graphic, system cursors and the cursor's drawing.
#include "ui/GameCursor.h"

#include <cstdlib>
#include <string>
#include <variant>

#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "game/Entity.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Map.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/VesmarScenery.h"
#include "game/World.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "game/managers/TargetManager.h"
#include "platform/ColorCursor.h"
#include "render/EldmoorBatcher2D.h"
#include "render/Fonts.h"
#include "render/SpriteFont.h"
#include "ui/InterfaceArt.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"

namespace {

// Chooses the mouse pointer's graphic from the game state and puts it on screen, together with the
// things that travel with the pointer. CreateGraphic fills the tables of system cursors and hot
// spots, Update picks a graphic and applies it on a change, and Draw paints the preview, target
// marks, held item, tooltip and, last, the pointer. The mouse thread setting decides who shows the
// pointer: Update with a system cursor, or Draw with the art itself. A graphic's column is the
// link between the tables, since the same column means the same pointer shape in each set.
constexpr std::uint16_t NormalBase = 0x206A;
constexpr std::uint16_t WarBase = 0x2053;
constexpr std::uint16_t MapHue = 51;
constexpr std::uint16_t CannotBuildHue = 33;

// Row 2 repeats the graphics of row 0 and differs only in the hue CreateGraphic asks for. Column
// 9, for example, gives 0x2073 in rows 0 and 2 and 0x205C in row 1.
GameCursor::Graphics BuildGraphics() {
    GameCursor::Graphics table{};
    for (std::size_t column = 0; column < GameCursor::Columns; ++column) {
        table[0][column] = std::uint16_t(NormalBase + column);
        table[1][column] = std::uint16_t(WarBase + column);
        table[2][column] = std::uint16_t(NormalBase + column);
    }
    return table;
}

// The returned function shares ownership of the platform cursor, so the cursor lives as long as
// its entry in SystemCursors. It is empty when creation fails, and Update tests for that before
// calling it.
GameCursor::ShowCursor PlatformCursor(const CursorSurface& image, std::int32_t hotX, std::int32_t hotY) {
    std::shared_ptr<Platform::ColorCursor> cursor =
        Platform::ColorCursor::Create(image.width, image.height, image.pixels, hotX, hotY);
    if (!cursor)
        return {};
    return [cursor] { cursor->Show(); };
}

// Missing settings count as off, which leaves the pointer to DrawPointer.
bool RunsMouseInSeparateThread() {
    return Settings::Current && Settings::Current->RunMouseInASeparateThread;
}

// The right and bottom edges are outside: x 10 with w 5 covers 10 to 14. A width or height of zero
// contains nothing.
bool Inside(Platform::Point p, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h;
}

} // namespace

// Filled during static initialization. A GameCursor built by another source file's static
// initializer could find the table still zero.
const GameCursor::Graphics GameCursor::CursorGraphics = BuildGraphics();

// The world, the window manager and the held item are kept by reference, the manager also inside
// the tooltip's callback, so all three must outlive the cursor. The graphics are made in the body
// because CreateGraphic needs host_ and the tables to be constructed.
GameCursor::GameCursor(::World& world, UIManager& ui, ::ItemHold& hold, float scale, Host host)
    : Tooltip(world, [&ui] { return ui.get_ClientBounds(); }), World(world), ItemHold(hold), ui_(ui),
      host_(std::move(host)) {
    CreateGraphic(scale);
}

GameCursor::~GameCursor() {
    DestroyPreview();
}

// The two ranges do not touch: the war graphics end at 0x2062 and the normal ones start at 0x206A.
// A value in the gap, such as 0x2065, gives 18 and so -1, and NoGraphic gives -1 as well.
std::int32_t GameCursor::ColumnOf(std::uint16_t graphic) {
    const std::int32_t column = graphic < NormalBase ? graphic - WarBase : graphic - NormalBase;
    return column >= 0 && column < std::int32_t(Columns) ? column : -1;
}

// May be called again for a new scale. Each entry is emptied first, so a graphic without an image
// loses its old cursor instead of keeping one of the wrong size.
void GameCursor::CreateGraphic(float scale) {
    for (std::size_t set = 0; set < SystemCursors.size(); ++set) {
        for (std::size_t column = 0; column < Columns; ++column) {
            SystemCursors[set][column] = {};
            std::int32_t hotX = 0, hotY = 0;
            std::unique_ptr<CursorSurface> image =
                host_.CursorImage
                    ? host_.CursorImage(CursorGraphics[set][column], set == 2 ? MapHue : 0, hotX, hotY, scale)
                    : nullptr;
            if (!image)
                continue;
            // Hot spots are stored per column and shared by the three sets, the last set with a
            // non-zero spot winning. An image that reports 0, 0 leaves the stored spot alone.
            if (hotX != 0 || hotY != 0) {
                HotSpots[0][column] = hotX;
                HotSpots[1][column] = hotY;
            }
            SystemCursors[set][column] = host_.SystemCursor ? host_.SystemCursor(*image, hotX, hotY)
                                                            : PlatformCursor(*image, hotX, hotY);
        }
    }
    // Makes the next Update show the new cursor even though the graphic number is the same.
    NeedGraphicUpdate = true;
}

void GameCursor::ResetGraphic() {
    Graphic = NoGraphic;
    NeedGraphicUpdate = true;
}

bool GameCursor::InWorld() const {
    return ui_.get_IsGameScene();
}

bool GameCursor::WarMode() const {
    return World.Player && World.Player->IsWarMode;
}

bool GameCursor::OffFirstMap() const {
    return !World.Map || World.Map->Index != 0;
}

// War mode wins over the map, so the hued set 2 appears only in peace and away from the first map.
// Outside the game scene the plain set is used whatever the world holds.
std::size_t GameCursor::SystemSet() const {
    if (!InWorld())
        return 0;
    if (WarMode())
        return 1;
    return OffFirstMap() ? 2 : 0;
}

// Gives the direction from the first point to the second in eight steps clockwise: 0 is up, 2
// right, 4 down and 6 left, with y growing downwards. The code's digits are the sign of dx, the
// sign of dy and the steepness. From 0,0 to 100,30 the code is 331, so 2; to 10,10 it is 332, so
// 3; to 10,30 it is 333, so 4.
std::int32_t GameCursor::GetMouseDirection(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                                           std::int32_t current) {
    // Widened to 64 bits so that the difference of two far apart coordinates and the products
    // below cannot overflow.
    const std::int64_t dx = std::int64_t(x1) - x0;
    const std::int64_t dy = std::int64_t(y1) - y0;
    std::int32_t code = 100 * (dx < 0 ? 1 : dx == 0 ? 2 : 3) + 10 * (dy < 0 ? 1 : dy == 0 ? 2 : 3);
    if (dx == 0 && dy == 0)
        return current;
    if (dx != 0 && dy != 0) {
        const std::int64_t a = std::abs(dx);
        const std::int64_t b = std::abs(dy);
        // The unit digit is 1 when the line is at least 2.5 times as wide as it is high, 3 when it
        // is at least 2.5 times as high as it is wide, and 2 between. Lines along an axis keep the
        // digit 0.
        code += 2 * a >= 5 * b ? 1 : 2 * b < 5 * a ? 2 : 3;
    }
    switch (code) {
    case 111:
    case 120:
    case 131:
        return 6;
    case 112:
        return 7;
    case 113:
    case 210:
    case 313:
        return 0;
    case 132:
        return 5;
    case 133:
    case 230:
    case 333:
        return 4;
    case 311:
    case 320:
    case 331:
        return 2;
    case 312:
        return 1;
    case 332:
        return 3;
    default:
        return current;
    }
}

// 0xFFFF stands for no held item. For gump art the offset is taken off again, so the number is an
// index into the gump art and must be looked up there, as DraggedImage does.
std::uint16_t GameCursor::GetDraggingItemGraphic() const {
    if (!ItemHold.IsHeld)
        return 0xFFFF;
    return ItemHold.UsesGumpArt ? std::uint16_t(ItemHold.DisplayedGraphic - ::ItemHold::GumpArtOffset)
                                : ItemHold.DisplayedGraphic;
}

float GameCursor::ItemScale() const {
    return ProfileManager::Current && ProfileManager::Current->ScaleItemsInsideContainers ? ui_.ContainerScale
                                                                                          : 1.0f;
}

namespace {

InterfaceArt::Sprite DraggedImage(const ItemHold& hold, std::uint16_t graphic) {
    return hold.UsesGumpArt ? InterfaceArt::Gump(graphic) : InterfaceArt::Static(graphic);
}

} // namespace

Platform::Point GameCursor::GetDraggingItemOffset() const {
    if (!ItemHold.IsHeld)
        return {0, 0};
    const InterfaceArt::Sprite image = DraggedImage(ItemHold, GetDraggingItemGraphic());
    const float s = ItemScale();
    return {(std::int32_t(float(image.Source.width) * s) >> 1) - ItemHold.GrabOffset.X,
            (std::int32_t(float(image.Source.height) * s) >> 1) - ItemHold.GrabOffset.Y};
}

// The order of the tests is the priority: targeting, dragging, waiting, editable text, then the
// direction over the world. Columns 0 to 7 are the directions of GetMouseDirection. Only rows 0
// and 1 are needed here, as row 2 holds the same numbers as row 0.
std::uint16_t GameCursor::AssignGraphicByState() {
    const std::size_t set = InWorld() && WarMode() ? 1 : 0;
    std::int32_t column = DefaultColumn;
    const std::shared_ptr<Game::UI::Controls::Control> over = ui_.MouseOverControl.Get();
    if (World.TargetManager && World.TargetManager->IsTargeting) {
        column = TargetColumn;
    } else if (ui_.get_IsDragging() || ForceDragCursor) {
        column = DragColumn;
    } else if (Waiting) {
        column = WaitColumn;
    } else if (over && over->get_AcceptKeyboardInput() && over->IsEditable) {
        column = TextColumn;
    } else if (ui_.get_IsMouseOverWorld() && ProfileManager::Current) {
        const Platform::Rectangle view =
            host_.Viewport ? host_.Viewport().value_or(Platform::Rectangle{}) : Platform::Rectangle{};
        // Measured from the middle of the viewport. With the pointer exactly on it there is no
        // direction, and the last argument, 1, is used.
        column = GetMouseDirection(view.x + (view.width >> 1), view.y + (view.height >> 1),
                                   Mouse::Current().Position.x, Mouse::Current().Position.y, 1);
    }
    return CursorGraphics[set][std::size_t(column)];
}

void GameCursor::Update() {
    const std::uint16_t graphic = AssignGraphicByState();
    if (graphic != Graphic) {
        Graphic = graphic;
        NeedGraphicUpdate = true;
    }
    if (NeedGraphicUpdate) {
        // Cleared even when nothing is shown, so a change that comes while Active is false is used
        // up. Whoever sets Active again has to call ResetGraphic to get the cursor applied.
        NeedGraphicUpdate = false;
        const std::int32_t column = ColumnOf(Graphic);
        if (Active && RunsMouseInSeparateThread() && column >= 0) {
            // The column comes from the graphic but the set from the current state. A move to
            // another map leaves the graphic number as it was, so it needs ResetGraphic to bring
            // up the hued cursor.
            if (const ShowCursor& show = SystemCursors[SystemSet()][std::size_t(column)])
                show();
        }
    }

    // A pinned item follows the pointer again once the pointer reaches it.
    if (ItemHold.IsHeld && GetDraggingItemGraphic() != 0xFFFF && ItemHold.IsParked && !ui_.get_IsDragging()) {
        const InterfaceArt::Sprite image = DraggedImage(ItemHold, GetDraggingItemGraphic());
        const Platform::Point offset = GetDraggingItemOffset();
        if (Inside(Mouse::Current().Position, ItemHold.ParkedPosition.X - offset.x,
                   ItemHold.ParkedPosition.Y - offset.y, image.Source.width, image.Source.height)) {
            // KeepParked holds the item in place while the pointer is still on it. Leaving the
            // item clears the flag, and the next time the pointer comes back the item is picked
            // up.
            if (!ItemHold.KeepParked) {
                ItemHold.IsParked = false;
                ItemHold.ParkedPosition = {};
            }
        } else {
            ItemHold.KeepParked = false;
        }
    }
}

void GameCursor::DestroyPreview() {
    for (const std::unique_ptr<Multi>& piece : PlacementPreview) {
        if (!piece->IsDestroyed)
            piece->Destroy();
    }
    PlacementPreview.clear();
}

// Builds the preview anew on each drawn frame, so it follows the pointer and the chosen design.
// The target manager is used unchecked; Draw calls this only when there is one.
void GameCursor::DrawPlacementPreview() {
    HouseCustomizationManager* designer = World.HouseCustomizationManager.get();
    if (!World.TargetManager->IsPlacingMulti() || !designer || designer->SelectedGraphic == 0) {
        DestroyPreview();
        return;
    }
    CUSTOM_HOUSE_BUILD_TYPE kind{};
    const bool canBuild = designer->CanBuildHere(PlacementTiles, kind);
    DestroyPreview();
    const GameObject* under = dynamic_cast<const GameObject*>(SelectedObject::Of(World).MouseOverObject);
    const std::int32_t playerZ = World.Player ? World.Player->Z : 0;
    for (const CustomBuildObject& tile : PlacementTiles) {
        // With no object under the pointer the pieces are still made but get no position and join
        // no tile.
        std::unique_ptr<Multi> piece = Multi::Create(World, tile.Graphic);
        piece->AlphaHue = 255;
        piece->Hue = canBuild ? 0 : CannotBuildHue;
        piece->State = CHMOF_PREVIEW;
        if (under) {
            piece->X = std::uint16_t(tile.X + under->X);
            piece->Y = std::uint16_t(tile.Y + under->Y);
            // X and Y are relative to the object under the pointer, but the height is relative to
            // the player. The sum is narrowed to a signed byte, so it has to stay within -128 to
            // 127.
            piece->Z = std::int8_t(tile.Z + playerZ);
            piece->AddToTile(piece->X, piece->Y);
        }
        PlacementPreview.push_back(std::move(piece));
    }
}

// Needs a current profile and a target manager, both of which Draw checks first.
void GameCursor::DrawTargetMarks(EldmoorBatcher2D& batcher) {
    const Profile& profile = *ProfileManager::Current;
    if (profile.AuraOnMouse) {
        std::uint16_t hue = 0;
        switch (World.TargetManager->TargetingType) {
        case TargetFlags::Neutral:
            hue = 946;
            break;
        case TargetFlags::Harmful:
            hue = 35;
            break;
        case TargetFlags::Beneficial:
            hue = 90;
            break;
        default:
            break;
        }
        Aura.Draw(batcher, Mouse::Current().Position.x, Mouse::Current().Position.y, hue, 0.0f);
    }
    const GameObject* under = dynamic_cast<const GameObject*>(SelectedObject::Of(World).MouseOverObject);
    const SpriteFont* font = Fonts::Get(1);
    if (profile.ShowTargetRangeIndicator && under && font && ui_.get_IsMouseOverWorld()) {
        // The distance is drawn twice, one pixel apart and in different hues, so that the first
        // copy shows as an edge behind the second.
        const std::u16string distance = Utf::ToUtf16(std::to_string(under->get_Distance()));
        batcher.DrawString(*font, distance, Mouse::Current().Position.x - 26,
                           Mouse::Current().Position.y - 21, {0, 1, 1}, 0.0f);
        batcher.DrawString(*font, distance, Mouse::Current().Position.x - 25,
                           Mouse::Current().Position.y - 20, {0, 0, 1}, 0.0f);
    }
}

// A held item disappears from the pointer as soon as its drop is sent, though it still counts as
// held. A parked item is drawn at its parked place instead of the pointer.
void GameCursor::DrawDraggedItem(EldmoorBatcher2D& batcher) {
    if (!ItemHold.IsHeld || ItemHold.DropSent)
        return;
    const InterfaceArt::Sprite image = DraggedImage(ItemHold, GetDraggingItemGraphic());
    if (!image.Texture)
        return;
    const float s = ItemScale();
    const Platform::Point offset = GetDraggingItemOffset();
    const Platform::Point at = ItemHold.IsParked
                                   ? Platform::Point{ItemHold.ParkedPosition.X, ItemHold.ParkedPosition.Y}
                                   : Mouse::Current().Position;
    Platform::Rectangle destination{at.x - offset.x, at.y - offset.y,
                                    std::int32_t(float(image.Source.width) * s),
                                    std::int32_t(float(image.Source.height) * s)};

    // Bit 0x8000 asks for a partial hue and is stripped. A hue with bit 0x4000 goes to the batcher
    // whole, with mode 7. Other hues count from 1, with 0 for none, so one is taken off: 0x8021
    // becomes 33 and is passed as 32 with mode 2.
    std::uint16_t h = ItemHold.Hue;
    bool partial = ItemHold.IsPartialHue;
    if (h & 0x8000) {
        partial = true;
        h &= 0x7FFF;
    }
    const float alpha = ItemHold.IsTranslucent ? 0.5f : 1.0f;
    Platform::Vector3 hue{0, 0, alpha};
    if (h & 0x4000)
        hue = {float(h), 7, alpha};
    else if (h != 0)
        hue = {float(h - 1), partial ? 2.0f : 1.0f, alpha};

    batcher.Draw(*image.Texture, destination, hue, 0.0f, image.Source);
    // A stack shows as two copies, the second 5 pixels right and down. An item whose displayed
    // graphic differs from its own is drawn once.
    if (ItemHold.Amount > 1 && ItemHold.DisplayedGraphic == ItemHold.Graphic && ItemHold.IsStackable) {
        destination.x += 5;
        destination.y += 5;
        batcher.Draw(*image.Texture, destination, hue, 0.0f, image.Source);
    }
}

// Asks for the graphic afresh instead of using the one Update stored. Art of 2 pixels or less in
// either direction is skipped, as nothing would be left without its border.
void GameCursor::DrawPointer(EldmoorBatcher2D& batcher) {
    const std::uint16_t graphic = AssignGraphicByState();
    const InterfaceArt::Sprite art = InterfaceArt::Static(graphic);
    const std::int32_t column = ColumnOf(graphic);
    if (!art.Texture || column < 0 || art.Source.width <= 2 || art.Source.height <= 2)
        return;
    // The marker pixels on the art's border stay hidden.
    const Platform::Rectangle source{art.Source.x + 1, art.Source.y + 1, art.Source.width - 2,
                                     art.Source.height - 2};
    // The same condition that selects set 2 in SystemSet. The batcher's hue counts from 0, so 50
    // here is the MapHue of 51 used for the system cursors.
    const Platform::Vector3 hue =
        InWorld() && !WarMode() && OffFirstMap() ? Platform::Vector3{50, 1, 1} : Platform::Vector3{0, 0, 1};
    batcher.Draw(*art.Texture,
                 Platform::Vector2{float(Mouse::Current().Position.x - HotSpots[0][std::size_t(column)]),
                                   float(Mouse::Current().Position.y - HotSpots[1][std::size_t(column)])},
                 hue, 0.0f, source);
}

void GameCursor::Draw(EldmoorBatcher2D& batcher) {
    if (InWorld() && World.TargetManager && World.TargetManager->IsTargeting && ProfileManager::Current) {
        DrawPlacementPreview();
        DrawTargetMarks(batcher);
    } else {
        // Removes the preview pieces once targeting ends or the game scene is left.
        DestroyPreview();
    }
    DrawDraggedItem(batcher);
    DrawToolTip(batcher, Mouse::Current().Position);
    if (!RunsMouseInSeparateThread())
        DrawPointer(batcher);
}

// Returns false when the object has no properties, so the caller can try the next source. The
// tooltip's content is set only when the serial changes, not on each frame. The properties manager
// must exist, which DrawToolTip checks.
bool GameCursor::ShowObject(EldmoorBatcher2D& batcher, std::uint32_t serial, Platform::Point pointer) {
    if (!World.ObjectPropertiesListManager->Contains(serial))
        return false;
    if (Tooltip.get_IsEmpty() || Tooltip.Serial != serial)
        Tooltip.SetGameObject(serial);
    Tooltip.Draw(batcher, pointer.x, pointer.y + 24);
    return true;
}

// Tries the object under the pointer in the world, then the serial of the control under it, then
// that control's text, and draws the first that has something to show.
void GameCursor::DrawToolTip(EldmoorBatcher2D& batcher, Platform::Point pointer) {
    const std::shared_ptr<Game::UI::Controls::Control> control = ui_.MouseOverControl.Get();
    if (InWorld() && World.ClientFeatures.get_AllowsTooltips() && World.ObjectPropertiesListManager) {
        ObjectPropertiesListManager& properties = *World.ObjectPropertiesListManager;
        BaseGameObject* over = SelectedObject::Of(World).MouseOverObject;
        bool qualifies = true;
        if (const Item* item = dynamic_cast<const Item*>(over); item && VesmarScenery::Is(*item))
            qualifies = properties.Contains(item->Serial);
        // An item carried on the pointer suppresses object tooltips; a parked one does not.
        if (ItemHold.IsHeld && !ItemHold.IsParked)
            qualifies = false;
        if (qualifies) {
            const Entity* entity = dynamic_cast<const Entity*>(over);
            if (entity && ui_.get_IsMouseOverWorld() && ShowObject(batcher, entity->Serial, pointer))
                return;
            const std::uint32_t* serial = control ? std::get_if<std::uint32_t>(&control->Tooltip) : nullptr;
            // Zero and values from 0x80000000 up are not taken as an object's serial.
            if (serial && *serial > 0 && *serial < 0x80000000u && ShowObject(batcher, *serial, pointer))
                return;
        } else if (!Tooltip.get_IsEmpty() && (!control || ui_.get_IsMouseOverWorld())) {
            Tooltip.Clear();
        }
    }

    // Holding a button hides the text tooltip and drops its content, so it is set again after the
    // release.
    if (!control || std::holds_alternative<std::monostate>(control->Tooltip) || Mouse::Current().ButtonHeld) {
        if (!Tooltip.get_IsEmpty())
            Tooltip.Clear();
        return;
    }
    // A control whose tooltip is a serial ends here, having had its chance above.
    const std::u16string* text = std::get_if<std::u16string>(&control->Tooltip);
    if (!text)
        return;
    if (Tooltip.get_IsEmpty() || Tooltip.Text != *text) {
        // An object's text must not stay on when the text tooltip is refused (tooltips off).
        if (Tooltip.Serial != 0)
            Tooltip.Clear();
        Tooltip.SetText(*text, control->TooltipMaxWidth);
    }
    Tooltip.Draw(batcher, pointer.x, pointer.y + 24);
}
