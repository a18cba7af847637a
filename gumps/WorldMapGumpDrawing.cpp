// WorldMapGump: the frame's drawing (the facet's picture, zones, houses, markers, mobiles, members,
// the grid and the coordinates) and the mouse: panning, zooming, top-most, user markers, targets.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/maps/MapLoader.h"
#include "base/text/ResGumps.h"
#include "config/FrameClock.h"
#include "config/ProfileManager.h"
#include "core/SaturatingConvert.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/Notoriety.h"
#include "game/PlayerMobile.h"
#include "game/Sextant.h"
#include "game/World.h"
#include "game/managers/HouseManager.h"
#include "game/managers/PartyManager.h"
#include "game/managers/TargetManager.h"
#include "game/managers/WorldMapEntityManager.h"
#include "gumps/UserMarkersGump.h"
#include "gumps/WorldMapGump.h"
#include "gumps/WorldMapGumpZoneSets.h"
#include "gumps/WorldMapImage.h"
#include "platform/BlendState.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/Fonts.h"
#include "render/RenderedText.h"
#include "render/SolidColorTextureCache.h"
#include "render/SpriteFont.h"
#include "ui/IUIRenderLists.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/VesmarPalette.h"

using Game::UI::Controls::VesmarPalette;

namespace {

// Packed colours, red in the lowest byte and alpha in the highest: CornflowerBlue 0xFFED9564 is
// red 0x64, green 0x95, blue 0xED.
constexpr std::uint32_t Black = 0xFF000000;
constexpr std::uint32_t Red = 0xFF0000FF;
constexpr std::uint32_t Green = 0xFF00FF00;
constexpr std::uint32_t Yellow = 0xFF00FFFF;
constexpr std::uint32_t White = 0xFFFFFFFF;
constexpr std::uint32_t Grey = 0xFFA9A9A9;
constexpr std::uint32_t LimeGreen = 0xFF32CD32;
constexpr std::uint32_t CornflowerBlue = 0xFFED9564;
constexpr std::uint32_t Gold = 0xFF8ED0EC;
constexpr float QuarterTurn = 0.7853982f;
// DrawAll shows mobiles with any other notoriety as plain red squares; this value leads to the
// guild and ally handling.
constexpr std::uint8_t AllyNotoriety = 2;

// A plain cast of a float outside the int32 range is undefined in C++, so sizes derived from zoom
// and text go through the converter instead.
std::int32_t Truncate(float value) {
    return SaturatingConvert::ToInt32(value);
}

Platform::Texture2D* Solid(std::uint32_t colour) {
    return SolidColorTextureCache::GetTexture(colour);
}

// Draws nothing when the cache has no texture for the colour, so callers need no check of their
// own.
void Fill(EldmoorBatcher2D& batcher, std::uint32_t colour, std::int32_t x, std::int32_t y, std::int32_t w,
          std::int32_t h, Platform::Vector3 hue, float depth) {
    if (Platform::Texture2D* texture = Solid(colour))
        batcher.Draw(*texture, Platform::Rectangle{x, y, w, h}, hue, depth);
}

// Sprite font n, counted from 1 in creation order.
const SpriteFont* Sprite(std::int32_t n) {
    // Sprite(1) is Fonts::Get(0). Zero or a negative number gives null before the cast to size_t
    // could turn it into a huge index; Measure and Text accept that null as size 0 and nothing
    // drawn.
    return n >= 1 ? Fonts::Get(static_cast<std::size_t>(n - 1)) : nullptr;
}

Platform::Vector2 Measure(const SpriteFont* font, std::u16string_view text) {
    return font ? font->MeasureString(text) : Platform::Vector2{0, 0};
}

void Text(EldmoorBatcher2D& batcher, const SpriteFont* font, std::u16string_view text, std::int32_t x,
          std::int32_t y, Platform::Vector3 hue, float depth) {
    if (font)
        batcher.DrawString(*font, text, x, y, hue, depth);
}

// Both ends count as inside, unlike the strict comparisons used for zones in DrawAll.
bool Within(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

// The sextant text of a position on the facet, with its leading line break; empty when none.
std::u16string SextantLine(World& world, std::int32_t facet, std::int32_t x, std::int32_t y) {
    MapLoader* maps = world.Services().Maps();
    std::u16string text;
    // Without a map loader, or when no sextant text can be formed, the result is empty, so callers
    // can append it without a test.
    if (!maps || !Sextant::FormatString({x, y}, facet, maps->get_MapsDefaultSize(), text))
        return {};
    return u"\n" + text;
}

// A text of tw x th anchored at its bottom centre (px, py), moved back inside the window.
void KeepTextInside(const WorldMapGump::Frame& frame, float tw, float th, float& px, float& py) {
    // WindowWidth - 8 is the inner width W, so this is the inner right edge. With Gx 104,
    // WindowWidth 400 and tw 60, right is 496; px 480 would reach 510 and is moved to 466. The
    // right side is tested first, so text too wide for the window is corrected only there.
    const float right = static_cast<float>(frame.Gx + frame.WindowWidth - 8);
    const float bottom = static_cast<float>(frame.Gy + frame.WindowHeight);
    if (px + tw / 2 > right)
        px = right - Truncate(tw / 2);
    else if (px - tw / 2 < frame.Gx)
        px = static_cast<float>(frame.Gx + Truncate(tw / 2));
    // py is the bottom of the text, yet the test adds th once more, so the text keeps at least its
    // own height free above the bottom edge. At the top, py becomes Gy + th, which puts the first
    // row at Gy.
    if (py + th > bottom)
        py = bottom - Truncate(th);
    else if (py - th < frame.Gy)
        py = static_cast<float>(frame.Gy + Truncate(th));
}

} // namespace

// Gathers the geometry of one frame in a value, so that each drawing method works from the same
// numbers. Gx and Gy are the inner top left corner, 4 pixels inside the window; W and H are the
// inner size, while WindowWidth and WindowHeight keep the full size.
WorldMapGump::Frame WorldMapGump::FrameAt(std::int32_t x, std::int32_t y, float depth) const {
    Frame frame;
    frame.Gx = x + 4;
    frame.Gy = y + 4;
    frame.W = Width - 8;
    frame.H = Height - 8;
    frame.HalfWidth = frame.W / 2;
    frame.HalfHeight = frame.H / 2;
    frame.WindowWidth = Width;
    frame.WindowHeight = Height;
    frame.F = Zoom();
    frame.Depth = depth;
    // The picture is drawn as a square larger than the window so that its corners stay covered
    // when it is turned by 45 degrees. That needs at most about 1.42 times the longer side; 1.75
    // leaves room to spare. An inner area of 392 x 292 gives 686.
    frame.Size = Truncate(std::max(frame.W * 1.75f, frame.H * 1.75f));
    // The side of the same square in map tiles: 686 pixels at zoom 2 show 343 tiles, and Source
    // starts 171 tiles before the centre (plus the 1 added to it). DrawAll and DrawGrid use Source
    // as the visible part of the map.
    const std::int32_t scaled = Truncate(static_cast<float>(frame.Size) / frame.F);
    frame.Source = {Center.x + 1 - scaled / 2, Center.y + 1 - scaled / 2, scaled, scaled};
    return frame;
}

// Turns a map position into a pixel offset from the middle of the window, scaled by the zoom and
// turned when FlipMap is on. Callers must add Gx + HalfWidth and Gy + HalfHeight to get a screen
// position.
Platform::Point WorldMapGump::Rotated(std::int32_t x, std::int32_t y) const {
    return RotatePoint(x - Center.x, y - Center.y, 1, Zoom(), FlipMap ? 45.0f : 0.0f);
}

// Fixes the map centre and the frame now and queues a function that draws later. The queued
// function reads this gump's fields again when it runs.
bool WorldMapGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed() || !World.get_InGame())
        return false;
    // The map follows the player unless it is being dragged or is in free view. Without the
    // Panning test each frame would undo the drag made in OnMouseOver.
    if (!Panning && !get_FreeView() && World.Player)
        Center = {World.Player->X, World.Player->Y};
    const Frame frame = FrameAt(x, y, depth);
    // The frame is captured by value because it is a local that is gone when the queued function
    // runs. It also holds the depth as it was before the base call below receives it by reference.
    lists.AddGumpNoAtlas([this, frame](EldmoorBatcher2D& batcher) {
        Fill(batcher, Black, frame.Gx, frame.Gy, frame.W, frame.H, {0, 0, 1}, frame.Depth);
        const std::int32_t building = BuildsInProgress->load();
        if (building != 1) {
            // The shared_ptr copy keeps the texture alive until DrawAll is done, even if Images
            // lets go of it meanwhile. While the build counter reads 1, the message in the other
            // branch is drawn instead of the map.
            const std::shared_ptr<Platform::Texture2D> texture = Images ? Images->get_MapTexture() : nullptr;
            if (texture && !texture->IsDisposed() && batcher.ClipBegin(frame.Gx, frame.Gy, frame.W, frame.H)) {
                // The origin is the middle of Source, so the destination's x and y name the middle
                // of the square and the turn goes around the window's centre, the same point that
                // Rotated measures from.
                batcher.Draw(*texture,
                             Platform::Rectangle{frame.Gx + frame.HalfWidth, frame.Gy + frame.HalfHeight, frame.Size, frame.Size},
                             0, {0, 0, 1}, FlipMap ? QuarterTurn : 0.0f,
                             {frame.Source.width / 2.0f, frame.Source.height / 2.0f}, frame.Depth, frame.Source);
                DrawAll(batcher, frame);
                // ClipEnd belongs only to a ClipBegin that returned true, which is why both sit
                // inside the same condition.
                batcher.ClipEnd();
            }
        } else if (batcher.ClipBegin(frame.Gx, frame.Gy, frame.W, frame.H)) {
            const SpriteFont* font = Sprite(2);
            const std::u16string text = ResGumps::get_WorldMapMakingFile();
            const Platform::Vector2 size = Measure(font, text);
            Text(batcher, font, text, frame.Gx + frame.HalfWidth - Truncate(size.x / 2),
                 frame.Gy + frame.HalfHeight - Truncate(size.y / 2), {38, 1, 1}, frame.Depth);
            batcher.ClipEnd();
        }
        return true;
    });
    if (IsVisible)
        Control::AddToRenderLists(lists, x, y, depth);
    return true;
}

// Draws the layers from bottom to top: zones, houses, markers, other mobiles and members, the
// player, the grid, then the coordinates. They share frame.Depth, so the order of the calls
// decides what covers what. It must run inside the clip set up by the caller, as lines and labels
// may reach past the edge.
void WorldMapGump::DrawAll(EldmoorBatcher2D& batcher, const Frame& frame) {
    const Platform::Rectangle& source = frame.Source;
    for (const Zone* zone : Zones->GetZonesForMapIndex(ShownFacet)) {
        const Platform::Rectangle& b = zone->Bounds;
        // Skips zones whose bounding box does not overlap Source. The comparisons are strict, so a
        // box that only touches is left out: a Source from x 100 with width 343 ends at 443, and a
        // zone starting at 443 is skipped.
        if (b.x < source.x + source.width && source.x < b.x + b.width && b.y < source.y + source.height &&
            source.y < b.y + b.height)
            DrawZone(batcher, frame, *zone);
    }

    if (ShowMultis && World.HouseManager) {
        for (const auto& [serial, house] : World.HouseManager->Houses)
            if (const Item* item = World.FindItem(serial))
                DrawMulti(batcher, frame, *item);
    }

    // DrawMarker returns true for a marker under the mouse whose name it has not drawn itself. The
    // last such marker wins, and its label is drawn after the loop so that no other marker covers
    // it.
    if (ShowMarkers && MarkersLoaded) {
        const WMapMarker* hovered = nullptr;
        for (const WMapMarkerFile& file : *Markers.MarkerFiles) {
            if (file.Hidden)
                continue;
            for (const WMapMarker& marker : file.Markers)
                if (DrawMarker(batcher, frame, marker))
                    hovered = &marker;
        }
        if (hovered)
            DrawMarkerString(batcher, frame, *hovered);
    }
    // Drawn regardless of ShowMarkers. The result is ignored, so hovering over it brings up no
    // label of its own.
    if (GotoMarker)
        DrawMarker(batcher, frame, *GotoMarker);

    DrawVesmarTutorialMarks(batcher, frame);
    DrawVesmarServerMarkers(batcher, frame);

    WorldMapEntityManager* entities = World.WorldMapEntityManager.get();
    // Gives a pointer into the manager's own map, so the name fills below change the stored
    // entity. Null when there is no manager or no entry for the serial.
    const auto entityOf = [entities](std::uint32_t serial) -> WMapEntity* {
        if (!entities)
            return nullptr;
        const auto found = entities->Entities.find(serial);
        return found == entities->Entities.end() ? nullptr : &found->second;
    };
    if (ShowMobiles) {
        for (const auto& [serial, mobile] : World.Mobiles) {
            // The player is left out here and drawn after the others.
            if (!mobile || mobile.get() == World.Player.get())
                continue;
            if (mobile->Notoriety != AllyNotoriety) {
                DrawMobile(batcher, frame, *mobile, Red, false, false, false);
            } else if (mobile->get_Distance() > World.ViewRange) {
                if (const WMapEntity* entity = entityOf(serial); entity && entity->IsGuild)
                    DrawWMEntity(batcher, frame, *entity);
            } else if (WMapEntity* entity = entityOf(serial)) {
                // The mobile is in range and its name is known, so it is kept in the entity for
                // when the mobile goes out of range. Nothing is drawn for it in this branch; the
                // guild and party loops below deal with entities.
                if (entity->Name.empty() && !mobile->Name.empty())
                    entity->Name = mobile->Name;
            } else {
                DrawMobile(batcher, frame, *mobile, Green, true, true, ShowGroupBar);
            }
        }
    }

    if (entities) {
        for (const auto& [serial, entity] : entities->Entities)
            if (entity.IsGuild && !(World.PartyManager && World.PartyManager->Contains(serial)))
                DrawWMEntity(batcher, frame, entity);
    }

    if (Markers.Layers) {
        for (const WMapEntity& member : Markers.Layers->Members(FrameClock::Now)) {
            // Members from the layers need ShowParty unless they belong to the guild, and the
            // layers can still hide them one by one.
            if (!(member.IsGuild || ShowParty) || !Markers.Layers->MemberShown(World, member))
                continue;
            // Whoever the entity manager already tracks is left to the other loops, so the same
            // serial is not drawn from both sources.
            if (!entities || !entities->Entities.contains(member.Serial))
                DrawWMEntity(batcher, frame, member);
        }
    }

    if (ShowParty && World.PartyManager) {
        for (std::optional<PartyMember>& slot : World.PartyManager->Members) {
            // The cast to a signed number rejects both serial 0 and serials with the top bit set:
            // 0x80000001 becomes negative.
            if (!slot || static_cast<std::int32_t>(slot->Serial) <= 0)
                continue;
            Mobile* mobile = World.FindMobile(slot->Serial);
            WMapEntity* entity = entityOf(slot->Serial);
            // Out of view range the mobile's position is not used; the tracked entity supplies the
            // position instead. In range the mobile itself is drawn and the entity only receives a
            // missing name.
            if (!mobile || mobile->get_Distance() > World.ViewRange) {
                if (entity && !entity->IsGuild)
                    DrawWMEntity(batcher, frame, *entity);
                continue;
            }
            if (entity && entity->Name.empty() && !slot->Name.empty())
                entity->Name = slot->Name;
            DrawMobile(batcher, frame, *mobile, Yellow, ShowGroupName, true, ShowGroupBar);
        }
    }

    // Comes after all other squares, so the white one lies on top even where party members stand
    // on the same tile or the party loop has already drawn the player in yellow.
    if (World.Player)
        DrawMobile(batcher, frame, *World.Player, White, ShowPlayerName, false, ShowPlayerBar);

    if (ShouldDrawGrid())
        DrawGrid(batcher, frame);

    const std::u16string sextantOfPlayer =
        World.Player && ShowSextantCoordinates ? SextantLine(World, ShownFacet, World.Player->X, World.Player->Y)
                                               : std::u16string();
    const SpriteFont* coordinates = Sprite(2);
    if (ShowCoordinates && World.Player) {
        std::u16string text = Utf::ToUtf16(std::to_string(World.Player->X) + ", " + std::to_string(World.Player->Y) +
                                           " (" + std::to_string(World.Player->Z) + ") [" +
                                           std::to_string(ZoomIndex) + "]");
        text += sextantOfPlayer;
        // The same text is drawn twice: first a shadow one pixel to the right and below, then the
        // text itself. Swapping the two would put the shadow on top.
        Text(batcher, coordinates, text, frame.Gx + 6, frame.Gy + 6, {0, 1, 1}, frame.Depth);
        Text(batcher, coordinates, text, frame.Gx + 5, frame.Gy + 5, {0, 0, 1}, frame.Depth);
    }
    if (ShowMouseCoordinates && LastMousePosition) {
        const Platform::Point tile = CanvasToWorld(LastMousePosition->x, LastMousePosition->y);
        std::u16string text = Utf::ToUtf16(std::to_string(tile.x) + " " + std::to_string(tile.y));
        if (ShowSextantCoordinates)
            text += SextantLine(World, ShownFacet, tile.x, tile.y);
        const float height = Measure(Sprite(1), text).y;
        // Placed upwards from the bottom by the measured height, so the line break and sextant
        // text added above push the block up instead of out of the window.
        const std::int32_t ty = frame.Gy + frame.WindowHeight - static_cast<std::int32_t>(std::ceil(height)) - 15;
        Text(batcher, coordinates, text, frame.Gx + 6, ty + 1, {0, 1, 1}, frame.Depth);
        Text(batcher, coordinates, text, frame.Gx + 5, ty, {0, 0, 1}, frame.Depth);
    }
}

void WorldMapGump::DrawZone(EldmoorBatcher2D& batcher, const Frame& frame, const Zone& zone) const {
    Platform::Texture2D* texture = Solid(zone.Color);
    if (!texture || zone.Points.empty())
        return;
    for (std::size_t j = 0; j < zone.Points.size(); ++j) {
        const Platform::Point& a = zone.Points[j];
        // The modulo closes the outline: with 4 points, j = 3 joins Points[3] to Points[0].
        const Platform::Point& b = zone.Points[(j + 1) % zone.Points.size()];
        const auto [ax, ay] =
            WorldPointToGumpPoint(a.x, a.y, frame.Gx, frame.Gy, frame.HalfWidth, frame.F, frame.HalfHeight);
        const auto [bx, by] =
            WorldPointToGumpPoint(b.x, b.y, frame.Gx, frame.Gy, frame.HalfWidth, frame.F, frame.HalfHeight);
        batcher.DrawLine(*texture, {ax, ay}, {bx, by}, {0, 0, 1}, 1, frame.Depth);
    }
}

// Draws a house as a grey rectangle, its extent in tiles times the zoom: 7 tiles at zoom 2 become
// 14 pixels. An item without MultiInfo has no extent and is skipped.
void WorldMapGump::DrawMulti(EldmoorBatcher2D& batcher, const Frame& frame, const Item& item) const {
    if (!item.MultiInfo)
        return;
    const std::int32_t width = std::abs(item.MultiInfo->MaxX - item.MultiInfo->MinX);
    const std::int32_t height = std::abs(item.MultiInfo->MaxY - item.MultiInfo->MinY);
    const Platform::Point r = Rotated(item.X, item.Y);
    const std::int32_t px = frame.Gx + frame.HalfWidth + r.x;
    const std::int32_t py = frame.Gy + frame.HalfHeight + r.y;
    // The test is on the item's position alone, not on the whole rectangle; when that point is
    // outside the window, nothing is drawn.
    if (!Within(px, frame.Gx, frame.Gx + frame.WindowWidth - 12) ||
        !Within(py, frame.Gy, frame.Gy + frame.WindowHeight - 12))
        return;
    if (Platform::Texture2D* texture = Solid(Grey))
        batcher.Draw(*texture,
                     Platform::Rectangle{px, py, Truncate(width * frame.F), Truncate(height * frame.F)}, 0,
                     {0, 0, 1}, FlipMap ? QuarterTurn : 0.0f, {0.5f, 0.5f}, frame.Depth);
}

// Draws a 4 x 4 square for a person. Unlike houses and markers, a position outside the window is
// not dropped but held at the border, so it still shows the direction. Returns the point actually
// used, for the name and the bar to follow.
Platform::Point WorldMapGump::DrawPoint(EldmoorBatcher2D& batcher, const Frame& frame, std::int32_t x,
                                        std::int32_t y, std::uint32_t colour) const {
    Platform::Point r = Rotated(x, y);
    r = AdjustPosition(r.x, r.y, frame.HalfWidth - 4, frame.HalfHeight - 4);
    // std::clamp needs an upper bound not below the lower one. With Gx 104 and a WindowWidth of 10
    // the upper bound would be 102, so std::max raises it to 104.
    const std::int32_t px = std::clamp(frame.Gx + frame.HalfWidth + r.x, frame.Gx,
                                       std::max(frame.Gx, frame.Gx + frame.WindowWidth - 12));
    const std::int32_t py = std::clamp(frame.Gy + frame.HalfHeight + r.y, frame.Gy,
                                       std::max(frame.Gy, frame.Gy + frame.WindowHeight - 12));
    Fill(batcher, colour, px - 2, py - 2, 4, 4, {0, 0, 1}, frame.Depth);
    return {px, py};
}

// Draws the name centred above the point and writes the anchor back after KeepTextInside has moved
// it. Callers then place the health bar by the new point, so bar and name stay together at the
// window's edge.
void WorldMapGump::DrawName(EldmoorBatcher2D& batcher, const Frame& frame, Platform::Point& point,
                            const std::u16string& name, std::uint16_t hue) const {
    const SpriteFont* font = Sprite(1);
    const Platform::Vector2 size = Measure(font, name);
    const float tw = size.x;
    const float th = size.y;
    float px = static_cast<float>(point.x);
    float py = static_cast<float>(point.y);
    KeepTextInside(frame, tw, th, px, py);
    const std::int32_t x = Truncate(px - tw / 2);
    const std::int32_t y = Truncate(py - th);
    Text(batcher, font, name, x + 1, y + 1, {0, 1, 1}, frame.Depth);
    Text(batcher, font, name, x, y, {static_cast<float>(hue), 1, 1}, frame.Depth);
    point = {Truncate(px), Truncate(py)};
}

void WorldMapGump::DrawMobile(EldmoorBatcher2D& batcher, const Frame& frame, const Mobile& mobile,
                              std::uint32_t colour, bool drawName, bool partyHue, bool drawHpBar) const {
    Platform::Point point = DrawPoint(batcher, frame, mobile.X, mobile.Y, colour);
    if (drawName && !mobile.Name.empty()) {
        const std::uint16_t hue =
            partyHue ? 52
                     : Notoriety::GetHue(NotorietyFlag(mobile.Notoriety), Notoriety::ProfileHues(ProfileManager::Current.get()));
        DrawName(batcher, frame, point, mobile.Name, hue);
    }
    if (drawHpBar) {
        // Guards the division when HitsMax is 0 and limits hits above the maximum to 100. Hits 45
        // of 60 give 75.
        const std::int32_t percent =
            mobile.HitsMax == 0 ? 0 : std::clamp<std::int32_t>(mobile.Hits * 100 / mobile.HitsMax, 0, 100);
        DrawHpBar(batcher, point.x, point.y + 5, percent, frame.Depth);
    }
}

// Draws someone known only by tracked data. A person on another facet is still drawn at their
// coordinates, but in grey; on the shown facet guild members are green and others yellow. A
// missing name is replaced by the out of range text.
void WorldMapGump::DrawWMEntity(EldmoorBatcher2D& batcher, const Frame& frame, const WMapEntity& entity) const {
    std::uint32_t colour = Grey;
    std::uint16_t hue = 992;
    if (entity.Map == ShownFacet) {
        colour = entity.IsGuild ? LimeGreen : Yellow;
        hue = entity.IsGuild ? 68 : 52;
    }
    Platform::Point point = DrawPoint(batcher, frame, entity.X, entity.Y, colour);
    if (ShowGroupName)
        DrawName(batcher, frame, point, entity.Name.empty() ? ResGumps::get_OutOfRange() : entity.Name, hue);
    if (ShowGroupBar)
        DrawHpBar(batcher, point.x, point.y + 5, entity.HP, frame.Depth);
}

// x is the middle of the bar. A black 27 x 5 frame lies below a red 25 x 3 bar, and the blue part
// covers the red from the left: 100 percent fills 25 pixels, 75 fills 18. Values above 100 are
// capped; at 0 or less the bar stays red.
void WorldMapGump::DrawHpBar(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t percent,
                             float depth) {
    Fill(batcher, Black, x - 13, y - 2, 27, 5, {0, 0, 1}, depth);
    Fill(batcher, Red, x - 12, y - 1, 25, 3, {0, 0, 1}, depth);
    const std::int32_t p = std::min(percent, 100);
    const std::int32_t width = p >= 2 ? p * 25 / 100 : p;
    if (width > 0)
        Fill(batcher, CornflowerBlue, x - 12, y - 1, width, 3, {0, 0, 1}, depth);
}

// Draws one marker as its icon or a coloured square. Returns true only when the mouse is over it
// and its name was not drawn here, which tells DrawAll to add the label.
bool WorldMapGump::DrawMarker(EldmoorBatcher2D& batcher, const Frame& frame, const WMapMarker& marker) const {
    // Below its minimum zoom a marker without a colour disappears, while one with a colour is
    // still drawn as a square, since the icon needs the minimum zoom as well.
    if (marker.FacetIndex != ShownFacet || (ZoomIndex < marker.MinZoomIndex && marker.Color == 0))
        return false;
    const Platform::Point r = Rotated(marker.X, marker.Y);
    const std::int32_t u = frame.Gx + r.x + frame.HalfWidth;
    const std::int32_t v = frame.Gy + r.y + frame.HalfHeight;
    if (!Within(u, frame.Gx, frame.Gx + frame.WindowWidth - 12) ||
        !Within(v, frame.Gy, frame.Gy + frame.WindowHeight - 12))
        return false;
    const bool showName = ShowMarkerNames && !marker.Name.empty() && ZoomIndex > 5;
    const std::optional<Platform::Point> mouse =
        LastMousePosition ? std::optional<Platform::Point>(
                                Platform::Point{frame.Gx - 4 + LastMousePosition->x, frame.Gy - 4 + LastMousePosition->y})
                          : std::nullopt;
    bool over = false;
    if (ZoomIndex >= marker.MinZoomIndex && ShowMarkerIcons && marker.IconTexture) {
        const Platform::Texture2D& icon = *marker.IconTexture;
        const std::int32_t hw = icon.Width() / 2;
        const std::int32_t hh = icon.Height() / 2;
        batcher.Draw(icon, Platform::Vector2{float(u - hw), float(v - hh)}, {0, 0, 1}, frame.Depth);
        over = !showName && mouse && Within(mouse->x, u - hw, u + hw) && Within(mouse->y, v - hh, v + hh);
    } else {
        Fill(batcher, marker.Color, u - 2, v - 2, 4, 4, {0, 0, 1}, frame.Depth);
        // The area that reacts to the mouse is 7 pixels wide and high, a little more than the 4 x
        // 4 square itself.
        over = mouse && Within(mouse->x, u - 4, u + 2) && Within(mouse->y, v - 4, v + 2);
    }
    if (showName) {
        DrawMarkerString(batcher, frame, marker);
        // False even under the mouse, because the name is already on the map and DrawAll would
        // draw it a second time.
        return false;
    }
    return over;
}

// Works out the position from the marker again, so it can be called both from DrawMarker and later
// for the hovered one. The label ends 5 pixels above the anchor, on a backdrop 2 pixels larger on
// each side that has to be drawn before the text.
void WorldMapGump::DrawMarkerString(EldmoorBatcher2D& batcher, const Frame& frame, const WMapMarker& marker) const {
    const SpriteFont* font = Sprite(MarkerFont);
    const Platform::Vector2 size = Measure(font, marker.Name);
    const float tw = size.x;
    const float th = size.y;
    const Platform::Point r = Rotated(marker.X, marker.Y);
    float px = static_cast<float>(frame.Gx + r.x + frame.HalfWidth);
    float py = static_cast<float>(frame.Gy + r.y + frame.HalfHeight);
    KeepTextInside(frame, tw, th, px, py);
    const std::int32_t x = Truncate(px - tw / 2);
    const std::int32_t y = Truncate(py - th - 5);
    Fill(batcher, Black, x - 2, y - 2, Truncate(tw + 4), Truncate(th + 4), {0, 1, 0.5f}, frame.Depth);
    Text(batcher, font, marker.Name, x + 1, y + 1, {0, 1, 1}, frame.Depth);
    Text(batcher, font, marker.Name, x, y, {0, 0, 1}, frame.Depth);
}

void WorldMapGump::DrawGrid(EldmoorBatcher2D& batcher, const Frame& frame) const {
    Platform::Texture2D* texture = Solid(GridColor);
    if (!texture)
        return;
    // Additive blending brightens the map under the lines instead of covering it.
    batcher.SetBlendState(&Platform::BlendState::Additive());
    const Platform::Rectangle& s = frame.Source;
    const auto line = [&](std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
        const auto [ax, ay] = WorldPointToGumpPoint(x0, y0, frame.Gx, frame.Gy, frame.HalfWidth, frame.F, frame.HalfHeight);
        const auto [bx, by] = WorldPointToGumpPoint(x1, y1, frame.Gx, frame.Gy, frame.HalfWidth, frame.F, frame.HalfHeight);
        batcher.DrawLine(*texture, {ax, ay}, {bx, by}, {0, 0, 1}, 1, frame.Depth);
    };
    // Floor division keeps the first line at or before the square's edge west and north of 0 too.
    const auto first = [](std::int32_t value) { return (value >= 0 ? value / 8 : -((-value + 7) / 8)) * 8; };
    // Lines fall on multiples of 8 tiles: a Source starting at 13 begins at 8, one starting at -3
    // begins at -8. They run the full length of Source, so they still reach the window's corners
    // when the map is turned.
    for (std::int32_t y = first(s.y); y < s.y + s.height; y += 8)
        line(s.x, y, s.x + s.width, y);
    for (std::int32_t x = first(s.x); x < s.x + s.width; x += 8)
        line(x, s.y, x, s.y + s.height);
    // Lines still waiting in the batch must go out while the additive state is set; only then is
    // normal blending restored for what follows.
    batcher.Flush();
    batcher.SetBlendState(&Platform::BlendState::AlphaBlend());
}

void WorldMapGump::DrawVesmarTutorialMarks(EldmoorBatcher2D& batcher, const Frame& frame) const {
    if (!Markers.Layers)
        return;
    const std::vector<WorldMapLayers::Mark> marks = Markers.Layers->TutorialMarks();
    if (marks.empty())
        return;
    const float pulse = Markers.Layers->Pulse();
    // Size and strength follow the same pulse: 0 gives a 6 pixel square at strength 0.5, 0.5 gives
    // 8 pixels at 0.75, 1 gives 10 pixels at full strength. The black square behind is one pixel
    // larger on each side.
    const std::int32_t s = Truncate(pulse * 4) + 6;
    for (const WorldMapLayers::Mark& mark : marks) {
        if (mark.Facet != ShownFacet)
            continue;
        const Platform::Point r = Rotated(mark.X, mark.Y);
        const std::int32_t u = frame.Gx + r.x + frame.HalfWidth;
        const std::int32_t v = frame.Gy + r.y + frame.HalfHeight;
        if (!Within(u, frame.Gx, frame.Gx + frame.WindowWidth - 8) ||
            !Within(v, frame.Gy, frame.Gy + frame.WindowHeight - 8))
            continue;
        Fill(batcher, Black, u - s / 2 - 1, v - s / 2 - 1, s + 2, s + 2, {0, 0, 0.8f}, frame.Depth);
        Fill(batcher, Gold, u - s / 2, v - s / 2, s, s, {0, 0, 0.5f + 0.5f * pulse}, frame.Depth);
    }
}

void WorldMapGump::DrawVesmarServerMarkers(EldmoorBatcher2D& batcher, const Frame& frame) {
    if (!Markers.Layers)
        return;
    const std::vector<WorldMapLayers::ServerMarker>& all = Markers.Layers->ServerMarkers();
    if (all.empty())
        return;
    // The cached labels belong to one version of the marker list. When the version changes they
    // are dropped, otherwise texts of markers that are gone would stay in the cache.
    if (const std::int32_t version = Markers.Layers->MarkersVersion(); version != seenMarkersVersion_) {
        ClearServerLabels();
        seenMarkersVersion_ = version;
    }
    const std::optional<Platform::Point> mouse =
        LastMousePosition ? std::optional<Platform::Point>(
                                Platform::Point{frame.Gx - 4 + LastMousePosition->x, frame.Gy - 4 + LastMousePosition->y})
                          : std::nullopt;
    const WorldMapLayers::ServerMarker* hovered = nullptr;
    Platform::Point hoveredAt{};
    for (const WorldMapLayers::ServerMarker& marker : all) {
        if (marker.Facet != ShownFacet || !Markers.Layers->LayerVisible(marker.Layer))
            continue;
        const Platform::Point r = Rotated(marker.X, marker.Y);
        const std::int32_t u = frame.Gx + r.x + frame.HalfWidth;
        const std::int32_t v = frame.Gy + r.y + frame.HalfHeight;
        // The icon starts 7 pixels left of and above the point, so the margin of 7 keeps that
        // corner inside. On the far side, WindowWidth - 15 is the inner width less 7.
        if (!Within(u, frame.Gx + 7, frame.Gx + frame.WindowWidth - 15) ||
            !Within(v, frame.Gy + 7, frame.Gy + frame.WindowHeight - 15))
            continue;
        if (Platform::Texture2D* icon = Markers.Layers->Icon(marker.Icon))
            batcher.Draw(*icon, Platform::Vector2{float(u - 7), float(v - 7)}, {0, 0, 1}, frame.Depth);
        // Where icons overlap under the mouse, the later marker replaces the earlier one as
        // hovered. The hovered label waits until the loop is over so that no other icon or label
        // covers it; the rest get theirs at once, from zoom index 6 on.
        if (mouse && Within(mouse->x, u - 7, u + 7) && Within(mouse->y, v - 7, v + 7)) {
            hovered = &marker;
            hoveredAt = {u, v};
        } else if (ZoomIndex > 5) {
            DrawServerLabel(batcher, frame, marker.Label, u, v);
        }
    }
    if (hovered)
        DrawServerLabel(batcher, frame, hovered->Label, hoveredAt.x, hoveredAt.y);
}

void WorldMapGump::DrawServerLabel(EldmoorBatcher2D& batcher, const Frame& frame, const std::u16string& label,
                                   std::int32_t u, std::int32_t v) {
    if (label.empty())
        return;
    // A reference to the cache slot, so the text created below is stored there and used again in
    // later frames. Markers with the same label share one text.
    RenderedText*& text = serverLabels_[label];
    if (!text)
        text = RenderedText::Create(label, VesmarPalette::Text, 1, true, FontStyle::Outline,
                                    TEXT_ALIGN_TYPE::Left, 0, 30, false);
    const std::int32_t tw = text->Width;
    const std::int32_t th = text->Height;
    const std::int32_t left = frame.Gx + 2;
    // Centred on the marker and held inside the window: with Gx 104, WindowWidth 400 and a 60
    // pixel label, x is at most 434. std::max keeps the bounds in order when the label is wider
    // than the window, so its beginning stays visible.
    const std::int32_t x = std::clamp(u - tw / 2, left, std::max(left, frame.Gx + frame.WindowWidth - tw - 10));
    // Ends 10 pixels above the marker's point, clear of the icon that starts 7 above it; near the
    // top edge it is held 2 pixels inside instead.
    const std::int32_t y = std::max(frame.Gy + 2, v - th - 10);
    Fill(batcher, Black, x - 3, y - 1, tw + 6, th + 2, {0, 0, 0.7f}, frame.Depth);
    text->Draw(batcher, x, y, 0, 0, frame.Depth, tw, th, 0);
}

// The map holds plain pointers, so clearing it alone would release none of the texts; each one is
// destroyed first.
void WorldMapGump::ClearServerLabels() {
    for (auto& [label, text] : serverLabels_)
        if (text)
            text->Destroy();
    serverLabels_.clear();
}

// ---- The mouse ----

void WorldMapGump::SetPanning(bool panning) {
    Panning = panning;
    // Window dragging is switched off while the map pans, or one drag would move both.
    CanMove = !panning;
}

// Starts panning with the middle button, or with the left one in free view or with Alt, and opens
// the marker editor on Ctrl and left. While an item is held on the cursor both are skipped and
// only the base class sees the press.
void WorldMapGump::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    const bool holding = GameActions::Windows().get_ItemHold().IsHeld;
    if (!holding) {
        // Leaves out the border.
        const bool inside = x > 4 && x < Width - 8 && y > 4 && y < Height - 8;
        const bool pans =
            (button == MouseButtonType::Left && (Input::Keyboard::Current().Alt || get_FreeView())) ||
            button == MouseButtonType::Middle;
        if (pans && inside) {
            // Must be set before the drag: outside free view, AddToRenderLists would put the
            // centre back on the player as soon as panning ends.
            if (button == MouseButtonType::Middle && !get_FreeView())
                set_FreeView(true);
            // OnMouseOver measures the whole drag from the press and subtracts it from this point,
            // so it must hold the centre as it was when the button went down.
            PanStart = Center;
            SetPanning(true);
            if (Markers.ForceDrag)
                Markers.ForceDrag(true);
        }
        if (button == MouseButtonType::Left && Input::Keyboard::Current().Ctrl) {
            LastMarkerClick = CanvasToWorld(x, y);
            WMapMarkerFile* user = nullptr;
            for (WMapMarkerFile& file : *Markers.MarkerFiles)
                if (file.Name == u"userMarkers") {
                    user = &file;
                    break;
                }
            // Without the user's marker file there is nowhere to add a marker, and the press ends
            // here without reaching the base class.
            if (!user)
                return;
            if (const std::shared_ptr<UIManager> manager = Manager()) {
                // An editor that is still open is closed first, so that only the one for the new
                // position remains.
                if (const std::shared_ptr<UserMarkersGump> open = manager->GetGump<UserMarkersGump>())
                    open->Dispose();
                manager->Add(UserMarkersGump::Create(World, Markers, LastMarkerClick.x, LastMarkerClick.y,
                                                     user->Markers, u"none", u"exit", false, -1),
                             true);
            }
        }
    }
    ResizableGump::OnMouseDown(x, y, button);
}

void WorldMapGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    // Only a target request for a position on the ground is answered, and only with the left
    // button. It is handled before panning ends and before the base class sees the release.
    if (AllowPositionalTarget && World.TargetManager && World.TargetManager->IsTargeting &&
        World.TargetManager->TargetingState == TargetingKind::ServerPosition && button == MouseButtonType::Left)
        HandlePositionTarget();
    if (button == MouseButtonType::Left) {
        // With Alt still held, panning stays on. PanStart takes the current centre in any case, so
        // the next drag goes on from where this one ended.
        if (!Input::Keyboard::Current().Alt)
            SetPanning(false);
        PanStart = Center;
    } else if (button == MouseButtonType::Middle) {
        PanStart = Center;
    }
    if (Markers.ForceDrag)
        Markers.ForceDrag(false);
    Control::OnMouseUp(x, y, button);
}

void WorldMapGump::OnMouseOver(std::int32_t x, std::int32_t y) {
    // Stored before any of the returns below, so hover tests and mouse coordinates also follow
    // while the map is dragged.
    LastMousePosition = Platform::Point{x, y};
    Platform::Point offset{0, 0};
    if (Mouse::Current().LButtonPressed)
        offset = Mouse::Current().get_LDragOffset();
    else if (Mouse::Current().MButtonPressed)
        offset = Mouse::Current().get_MDragOffset();
    if (!Panning || (offset.x == 0 && offset.y == 0)) {
        ResizableGump::OnMouseOver(x, y);
        return;
    }
    // The left button takes precedence when both are down, as in the choice of the offset above;
    // the two must agree on which press the drag began with.
    const Platform::Point press =
        Mouse::Current().LButtonPressed ? Mouse::Current().LClickPosition : Mouse::Current().MClickPosition;
    // x and y are relative to the window while the press position is on the screen, so the
    // window's position is added first.
    const std::int32_t dx = x + X - press.x;
    const std::int32_t dy = y + Y - press.y;
    if (dx == 0 && dy == 0)
        return;
    // The reverse of Rotated: turned the other way and divided by the zoom, pixels become tiles.
    // Unflipped at zoom 2, a drag of 40 pixels to the right is 20 tiles, and a PanStart.x of 1000
    // becomes 980, so the map follows the mouse.
    const Platform::Point r = RotatePoint(dx, dy, -1, 1.0f / Zoom(), FlipMap ? 45.0f : 0.0f);
    Platform::Point centre{std::max(0, PanStart.x - r.x), std::max(0, PanStart.y - r.y)};
    // Without the facet's size (no map loader) only the lower bound holds.
    if (MapLoader* maps = World.Services().Maps(); maps && ShownFacet >= 0) {
        const auto& sizes = maps->get_MapsDefaultSize();
        if (static_cast<std::size_t>(ShownFacet) < sizes.size()) {
            // The inner std::max keeps the limit from falling below 0, so the centre cannot be
            // pushed negative again after the lower bound was applied.
            centre.x = std::min(centre.x, std::max(0, sizes[static_cast<std::size_t>(ShownFacet)][0]));
            centre.y = std::min(centre.y, std::max(0, sizes[static_cast<std::size_t>(ShownFacet)][1]));
        }
    }
    Center = centre;
}

void WorldMapGump::OnMouseWheel(MouseEventType direction) {
    // Both directions stop at the ends, so ZoomIndex stays a valid index into Zooms, provided that
    // list is not empty.
    if (direction == MouseEventType::WheelScrollUp)
        ZoomIndex = std::min<std::int32_t>(ZoomIndex + 1, Zooms.size() - 1);
    else if (direction == MouseEventType::WheelScrollDown)
        ZoomIndex = std::max(ZoomIndex - 1, 0);
    ResizableGump::OnMouseWheel(direction);
}

bool WorldMapGump::OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) {
    // A left press with Alt starts a pan, so a double click with Alt, or during a pan, goes to the
    // base class instead of switching top-most.
    if (button == MouseButtonType::Left && !Panning && !Input::Keyboard::Current().Alt) {
        set_TopMost(!get_TopMost());
        return true;
    }
    return ResizableGump::OnMouseDoubleClick(x, y, button);
}

void WorldMapGump::OnMouseExit(std::int32_t x, std::int32_t y) {
    // With no position stored, DrawAll leaves out the mouse coordinates and no marker counts as
    // hovered.
    LastMousePosition.reset();
    ResizableGump::OnMouseExit(x, y);
}
