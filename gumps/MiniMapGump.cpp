// MiniMapGump: the radar map of the surroundings.
#include "gumps/MiniMapGump.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "base/art/ExpandColor15.h"
#include "base/maps/MapLoader.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "game/Chunk.h"
#include "game/GameObject.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/Multi.h"
#include "game/Notoriety.h"
#include "game/PlayerMobile.h"
#include "game/ProfileListFile.h"
#include "game/World.h"
#include "game/managers/PartyManager.h"
#include "gumps/WorldMapLayers.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIRenderLists.h"

namespace {

// Packed with alpha in the top byte and red in the lowest, so 0xFF0000FF is red and 0xFF00FFFF is
// red plus green.
constexpr std::uint32_t Yellow = 0xFF00FFFF;
constexpr std::uint32_t LimeGreen = 0xFF32CD32;
constexpr std::uint32_t Red = 0xFF0000FF;
constexpr std::uint32_t White = 0xFFFFFFFF;

// Full alpha also keeps a painted pixel from being 0, the value that Contains treats as a hole.
std::uint32_t Opaque(std::uint16_t colour) {
    return ExpandColor15(colour) | 0xFF000000u;
}

// Low byte first: the bytes 0x34 0x12 give 0x1234. Reading byte by byte needs no alignment in the
// file data.
std::uint16_t U16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

void Fill(EldmoorBatcher2D& batcher, std::uint32_t colour, std::int32_t x, std::int32_t y, std::int32_t side,
          Platform::Vector3 hue, float depth) {
    if (Platform::Texture2D* texture = SolidColorTextureCache::GetTexture(colour))
        batcher.Draw(*texture, Platform::Rectangle{x, y, side, side}, hue, depth);
}

// A notoriety hue as the shader takes it: bit 0x4000 a raw hue, 0x8000 a partial one.
Platform::Vector3 NotorietyVector(std::uint16_t hue) {
    const std::uint16_t h = hue & 0x7FFF;
    if (h & 0x4000)
        return {static_cast<float>(h), 7, 1};
    if (h == 0)
        return {0, 0, 1};
    // Hue numbers start at 1 while the vector's start at 0. Hue 0x8023 gives 0x23 - 1 = 34 with
    // mode 2; without the top bit the mode is 1.
    return {static_cast<float>(h - 1), (hue & 0x8000) ? 2.0f : 1.0f, 1};
}

} // namespace

MiniMapGump::MiniMapGump(::World& world, std::shared_ptr<Sources> sources)
    : Gump(world, 0, 0), sources_(std::move(sources)) {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = true;
    WantsUpdateSize = false;
}

MiniMapGump::~MiniMapGump() = default;

std::shared_ptr<MiniMapGump> MiniMapGump::Create(::World& world, std::shared_ptr<Sources> sources) {
    return std::shared_ptr<MiniMapGump>(new MiniMapGump(world, std::move(sources)));
}

// Null when there are no sources or the picture of the current size has not loaded; the painting,
// hit and drawing code uses this as its guard.
MiniMapGump::Picture* MiniMapGump::Current() const {
    if (!sources_)
        return nullptr;
    Picture& picture = sources_->Pictures[large_ ? 1 : 0];
    return picture.Loaded ? &picture : nullptr;
}

const std::vector<std::uint32_t>& MiniMapGump::get_Pixels() const {
    // Static, so that the returned reference stays valid when there is no picture.
    static const std::vector<std::uint32_t> none;
    const Picture* picture = Current();
    return picture ? picture->Work : none;
}

// Without an argument the size flips; with one it is set. The result tells whether the map is now
// large.
bool MiniMapGump::ToggleSize(std::optional<bool> large) {
    large_ = large.value_or(!large_);
    CreateMap();
    return large_;
}

// Each size is kept after its first successful load; a failed load is tried again at the next
// call. The window then takes the picture's size and is repainted even if the player has not
// moved.
void MiniMapGump::CreateMap() {
    if (!sources_)
        return;
    Picture& picture = sources_->Pictures[large_ ? 1 : 0];
    if (!picture.Loaded && sources_->Art) {
        GumpInfo art = sources_->Art(large_ ? LargeArt : SmallArt);
        // The pixel count must match the dimensions exactly, because later code indexes the pixels
        // by y * Width + x.
        if (!art.IsEmpty() && art.Pixels.size() == std::size_t(art.Width) * std::size_t(art.Height)) {
            picture.Width = art.Width;
            picture.Height = art.Height;
            picture.Base = std::move(art.Pixels);
            // Base stays as loaded and serves as the mask; Work is the copy that gets painted.
            // Filling it here gives a usable frame even while there is no player to paint around.
            picture.Work = picture.Base;
            picture.Loaded = true;
        }
    }
    if (!picture.Loaded)
        return;
    Width = picture.Width;
    Height = picture.Height;
    CreateMiniMapTexture(true);
}

// Three kinds of key meet here. An unhued static 0x0100 is looked up in the radar table at 0x4100;
// hue 0x21 arrives as 0x4021 and takes the colour of hue 0x21; land arrives marked as hued but
// below 0x4000, so it is looked up unchanged. A missing answer gives colour 0.
std::uint16_t MiniMapGump::KeyColour(std::uint32_t key, bool hued) const {
    if (!hued)
        key += 0x4000;
    if (hued && key > 0x4000)
        return sources_->HueColour ? sources_->HueColour(static_cast<std::uint16_t>(key - 0x4000)) : 0;
    const std::optional<std::uint16_t> radar = sources_->Radar ? sources_->Radar(key) : std::nullopt;
    return radar.value_or(0);
}

// A tile covers two rows because the map is turned by 45 degrees: dx - dy and dx + dy are both odd
// or both even, so single pixels would leave a checkerboard of gaps.
void MiniMapGump::CreatePixels(std::uint16_t colour, std::int32_t x, std::int32_t y) {
    Picture* picture = Current();
    if (!picture || x < 0 || x >= picture->Width)
        return;
    const std::uint32_t pixel = Opaque(colour);
    for (std::int32_t row = y; row < y + 2; ++row) {
        if (row >= picture->Height)
            return;
        // A tile starting at row -1 still has its second row in the picture, so this row is
        // skipped rather than ending the loop.
        if (row < 0)
            continue;
        const std::size_t at = std::size_t(row) * std::size_t(picture->Width) + std::size_t(x);
        // The test reads Base, not Work: the frame stays untouched, and a later tile may paint
        // over an earlier one.
        if (picture->Base[at] == MapAreaColour)
            picture->Work[at] = pixel;
    }
}

void MiniMapGump::PaintBlock(const IndexMap& entry, std::int32_t bx, std::int32_t by, std::int32_t px,
                             std::int32_t py) {
    const std::span<const std::uint8_t> land = entry.MapFile->View();
    // The whole block has to lie in the file, since the loop below reads all 64 cells without
    // further checks.
    if (entry.MapAddress + MapLoader::LandBlockSize > land.size())
        return;
    // The highest drawable static of each cell.
    struct Cell {
        std::int8_t Z = -128;
        bool Taken = false;
        bool Hued = false;
        std::uint32_t Key = 0;
    };
    std::array<Cell, 64> cells{};
    if (entry.StaticFile && entry.StaticCount > 0) {
        const std::span<const std::uint8_t> statics = entry.StaticFile->View();
        const std::uint64_t end = entry.StaticAddress + std::uint64_t{entry.StaticCount} * MapLoader::StaticRecordSize;
        // A run of statics that would pass the end of the file is skipped as a whole, and the
        // block shows land alone.
        for (std::uint64_t at = entry.StaticAddress; end <= statics.size() && at < end;
             at += MapLoader::StaticRecordSize) {
            // A record holds the graphic in bytes 0 and 1, x and y in the block, a signed height,
            // and the hue in bytes 5 and 6.
            const std::uint8_t* record = statics.data() + at;
            const std::uint16_t graphic = U16(record);
            const std::uint8_t x = record[2];
            const std::uint8_t y = record[3];
            const auto z = static_cast<std::int8_t>(record[4]);
            const std::uint16_t hue = U16(record + 5);
            // Coordinates above 7 would index past the 64 cells.
            if (x > 7 || y > 7 || graphic == 0 || graphic == 0xFFFF || !GameObject::CanBeDrawn(World, graphic))
                continue;
            Cell& cell = cells[std::size_t(y) * 8 + x];
            // At equal heights the earlier record stays.
            if (z <= cell.Z)
                continue;
            // A hued static keeps its hue plus 0x4000 in place of its graphic, the form KeyColour
            // expects.
            cell = {z, true, hue > 0, hue > 0 ? std::uint32_t{hue} + 0x4000 : graphic};
        }
    }
    const std::int32_t half = Width / 2;
    for (std::int32_t cy = 0; cy < 8; ++cy) {
        for (std::int32_t cx = 0; cx < 8; ++cx) {
            // Each land cell takes 3 bytes after a header of 4: the graphic, then a signed height.
            // Cell x = 2, y = 1 is number 10, at offset 4 + 30 = 34.
            const std::uint8_t* at = land.data() + entry.MapAddress + 4 + (cy * 8 + cx) * 3;
            const Cell& cell = cells[std::size_t(cy) * 8 + cx];
            std::uint32_t key = U16(at);
            // Land counts as hued so that KeyColour does not shift its graphic into the statics'
            // range.
            bool hued = true;
            // A static at the same height as the land wins.
            if (cell.Taken && cell.Z >= static_cast<std::int8_t>(at[2])) {
                key = cell.Key;
                hued = cell.Hued;
            }
            const std::int32_t tx = bx * 8 + cx;
            const std::int32_t ty = by * 8 + cy;
            // A house or boat piece shows over whatever the files have there.
            if (const Chunk* chunk = World.Map->PeekChunk(tx, ty)) {
                const GameObject* top = chunk->GetAnchor(cx, cy);
                // The search goes to the end of the tile's list first and then backwards, so the
                // topmost piece is the one found.
                while (top && top->TileNext)
                    top = top->TileNext;
                for (const GameObject* o = top; o; o = o->TilePrevious) {
                    if (!dynamic_cast<const Multi*>(o))
                        continue;
                    hued = o->Hue != 0;
                    key = hued ? std::uint32_t{o->Hue} + 0x4000 : o->Graphic;
                    break;
                }
            }
            // A tile 3 east and 1 south of the player is drawn 3 - 1 = 2 pixels right and 3 + 1 =
            // 4 pixels below the middle.
            const std::int32_t dx = tx - px;
            const std::int32_t dy = ty - py;
            CreatePixels(KeyColour(key, hued), dx - dy + half, dx + dy + half);
        }
    }
}

// Repaints when forced or when the player has moved to another tile; otherwise a frame costs just
// the comparison. Without a player nothing is recorded, so the last position still stands for the
// next call.
void MiniMapGump::CreateMiniMapTexture(bool force) {
    Picture* picture = Current();
    if (!picture || !World.Player)
        return;
    const std::uint16_t px = World.Player->X;
    const std::uint16_t py = World.Player->Y;
    if (!force && px == lastX_ && py == lastY_)
        return;
    lastX_ = px;
    lastY_ = py;
    // Starting from the clean frame removes the land painted around the old position; without a
    // map this is all that shows.
    picture->Work = picture->Base;
    if (World.Map) {
        const std::int32_t w = Width;
        const std::int32_t h = Height;
        // Tiles are turned into blocks of 8 with one block to spare on each side. At px = 1000 and
        // a width of 200 the range is 950 >> 3 = 118 less one to 1050 >> 3 = 131 plus one, so 117
        // to 132. Pixels that fall outside the picture are dropped by CreatePixels.
        const std::int32_t fromX = std::max(0, ((px - w / 4) >> 3) - 1);
        const std::int32_t toX = ((px + w / 4) >> 3) + 1;
        const std::int32_t fromY = std::max(0, ((py - h / 4) >> 3) - 1);
        const std::int32_t toY = ((py + h / 4) >> 3) + 1;
        for (std::int32_t bx = fromX; bx <= toX; ++bx) {
            for (std::int32_t by = fromY; by <= toY; ++by) {
                // Past the facet, or a block without land, ends the column.
                const std::optional<IndexMap> entry = World.Map->GetIndex(bx, by);
                if (!entry || !entry->MapFile)
                    break;
                PaintBlock(*entry, bx, by, px, py);
            }
        }
    }
    // The upload waits for AddToRenderLists, where the device is at hand.
    textureStale_ = true;
}

bool MiniMapGump::InsideMap(std::int32_t x, std::int32_t y, std::int32_t r) const {
    const Picture* picture = Current();
    if (!picture)
        return false;
    // The diagonal points lie at about r / sqrt(2), so the nine points approximate a disc: radius
    // 7 gives 4 and radius 2 gives 1. All of them must be on the map area of Base, which keeps
    // markers off the frame. The bounds are tested before the pixel is read.
    const std::int32_t d = r * 7 / 10;
    const std::array<std::array<std::int32_t, 2>, 9> points = {{{x, y},
                                                                 {x + r, y},
                                                                 {x - r, y},
                                                                 {x, y + r},
                                                                 {x, y - r},
                                                                 {x + d, y + d},
                                                                 {x - d, y + d},
                                                                 {x + d, y - d},
                                                                 {x - d, y - d}}};
    return std::all_of(points.begin(), points.end(), [&](const std::array<std::int32_t, 2>& p) {
        return p[0] >= 0 && p[1] >= 0 && p[0] < Width && p[1] < Height && p[0] < picture->Width &&
               p[1] < picture->Height &&
               picture->Base[std::size_t(p[1]) * std::size_t(picture->Width) + std::size_t(p[0])] == MapAreaColour;
    });
}

void MiniMapGump::Update() {
    Gump::Update();
    if (get_IsDisposed() || !World.get_InGame())
        return;
    const std::int32_t facet = World.Map ? World.Map->Index : -1;
    // A new facet needs a forced repaint, because the player may stand at the same coordinates
    // there. Having no map counts as facet -1.
    if (facet != lastMap_) {
        CreateMap();
        lastMap_ = facet;
    }
    const std::uint32_t now = World.Services().Now();
    // The signed difference survives the clock's wrap: with nextBlink_ at 0xFFFFFFF0 and now at 5
    // it is 21, so the blink is due.
    if (static_cast<std::int32_t>(now - nextBlink_) >= 0) {
        blink_ = !blink_;
        nextBlink_ = now + BlinkTime;
    }
}

void MiniMapGump::UpdateContents() {
    CreateMap();
}

bool MiniMapGump::Contains(std::int32_t x, std::int32_t y) {
    const Picture* picture = Current();
    if (!picture || get_IsDisposed() || x < 0 || y < 0 || x >= Width || y >= Height || x >= picture->Width ||
        y >= picture->Height)
        return false;
    // Hits follow the picture's shape: a pixel of 0 is a hole and does not count as the window.
    return picture->Work[std::size_t(y) * std::size_t(picture->Width) + std::size_t(x)] != 0;
}

bool MiniMapGump::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return false;
    ToggleSize();
    return true;
}

bool MiniMapGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (!IsVisible || get_IsDisposed())
        return false;
    // With no picture for this size there is nothing to show or to click, so the window closes
    // itself. Past this point sources_ and Current() are known to be set.
    if (!Current()) {
        Log::Warn("MiniMap: no frame picture for the " + std::string(large_ ? "large" : "small") +
                  " size; the window closes");
        Dispose();
        return false;
    }
    CreateMiniMapTexture(false);
    Platform::GraphicsDevice* device = sources_->Device ? sources_->Device() : nullptr;
    // The texture must match the picture because all of Work is uploaded into it. A size change
    // makes a new one, which is empty and therefore marked stale.
    if (device && (!texture_ || texture_->Width() != Width || texture_->Height() != Height)) {
        texture_ = std::make_unique<Platform::Texture2D>(*device, Width, Height);
        textureStale_ = true;
    }
    if (texture_ && textureStale_) {
        texture_->SetData(std::span<const std::uint32_t>(Current()->Work));
        textureStale_ = false;
    }
    // Copied because depth is the caller's variable and may have changed by the time the queued
    // function runs.
    const float d = depth;
    lists.AddGumpNoAtlas([this, x, y, d](EldmoorBatcher2D& batcher) {
        Draw(batcher, x, y, d);
        return true;
    });
    return Gump::AddToRenderLists(lists, x, y, depth);
}

// The map, the server markers and the party and guild dots are drawn in every frame; the other
// mobiles and the player's own dot follow in just the lit half of the blink.
void MiniMapGump::Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (texture_ && !texture_->IsDisposed())
        batcher.Draw(*texture_, Platform::Vector2{float(x), float(y)}, {0, 0, 1}, depth);
    DrawVesmarServerMarkers(batcher, x, y, depth);
    DrawVesmarMembers(batcher, x, y, depth);
    if (!blink_ || !World.Player)
        return;
    const std::int32_t cx = x + Width / 2;
    const std::int32_t cy = y + Height / 2;
    const PlayerMobile& player = *World.Player;
    const NotorietyHues hues = Notoriety::ProfileHues(ProfileManager::Current.get());
    for (const auto& [serial, mobile] : World.Mobiles) {
        // Party members are left to DrawVesmarMembers, which gives them a steady dot.
        if (!mobile || mobile.get() == &player || (World.PartyManager && World.PartyManager->Contains(serial)))
            continue;
        const std::int32_t dx = std::int32_t(mobile->X) - player.X;
        const std::int32_t dy = std::int32_t(mobile->Y) - player.Y;
        Fill(batcher, Red, cx + dx - dy, cy + dx + dy, 2,
             NotorietyVector(Notoriety::GetHue(NotorietyFlag(mobile->Notoriety), hues)), depth);
    }
    Fill(batcher, White, cx, cy, 2, {0, 0, 1}, depth);
}

void MiniMapGump::DrawMemberDot(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t dx,
                                std::int32_t dy, std::uint32_t colour, float depth) {
    // u and v count from the window's corner, as InsideMap expects; the window's position is added
    // just for drawing. The square of 4 runs from u - 1 to u + 2.
    const std::int32_t u = dx - dy + Width / 2;
    const std::int32_t v = dx + dy + Height / 2;
    if (InsideMap(u, v, 2))
        Fill(batcher, colour, x + u - 1, y + v - 1, 4, {0, 0, 1}, depth);
}

void MiniMapGump::DrawVesmarMembers(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (!World.Player)
        return;
    const PlayerMobile& player = *World.Player;
    if (World.PartyManager) {
        for (const std::optional<PartyMember>& member : World.PartyManager->Members) {
            if (!member || member->Serial == player.Serial)
                continue;
            const auto found = World.Mobiles.find(member->Serial);
            // Members without a mobile at hand or beyond the view range get no dot here; the layer
            // data below is the second source of positions.
            if (found == World.Mobiles.end() || !found->second || found->second->get_Distance() > World.ViewRange)
                continue;
            DrawMemberDot(batcher, x, y, std::int32_t(found->second->X) - player.X,
                          std::int32_t(found->second->Y) - player.Y, Yellow, depth);
        }
    }
    if (!sources_->Layers)
        return;
    const std::int32_t facet = World.Map ? World.Map->Index : -1;
    for (const WMapEntity& member : sources_->Layers->Members(World.Services().Now())) {
        // Coordinates mean nothing across facets, so members elsewhere are skipped before the
        // layers are asked whether to show them.
        if (member.Map != facet || !sources_->Layers->MemberShown(World, member))
            continue;
        DrawMemberDot(batcher, x, y, std::int32_t(member.X) - player.X, std::int32_t(member.Y) - player.Y,
                      member.IsGuild ? LimeGreen : Yellow, depth);
    }
}

void MiniMapGump::DrawVesmarServerMarkers(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    if (!sources_->Layers || !World.Player)
        return;
    WorldMapLayers& layers = *sources_->Layers;
    const std::int32_t facet = World.Map ? World.Map->Index : -1;
    for (const WorldMapLayers::ServerMarker& marker : layers.ServerMarkers()) {
        if (marker.Facet != facet || !layers.LayerVisible(marker.Layer))
            continue;
        const std::int32_t dx = marker.X - World.Player->X;
        const std::int32_t dy = marker.Y - World.Player->Y;
        const std::int32_t u = dx - dy + Width / 2;
        const std::int32_t v = dx + dy + Height / 2;
        // The radius matches the 7 pixels by which the icon's corner is moved up and left below. A
        // marker too near the frame is dropped, not moved to the edge.
        if (!InsideMap(u, v, 7))
            continue;
        if (Platform::Texture2D* icon = layers.Icon(marker.Icon))
            batcher.Draw(*icon, Platform::Vector2{float(x + u - 7), float(y + v - 7)}, {0, 0, 1}, depth);
    }
}

void MiniMapGump::Save(pugi::xml_node& element) const {
    Gump::Save(element);
    // The stored flag is true for the large size, and Restore reads it back the same way.
    WriteBool(element, "isminimized", large_);
}

void MiniMapGump::Restore(const pugi::xml_node& element) {
    Gump::Restore(element);
    try {
        large_ = ProfileListFile::ReadBool(element, "isminimized");
    } catch (...) {
        // Not restored: nothing may find it.
        Dispose();
        throw;
    }
    // Runs after the size is known, so that the matching picture is loaded and the window gets its
    // dimensions.
    CreateMap();
}

void MiniMapGump::Dispose() {
    // A draw already queued may still run after this; Draw checks the texture pointer first.
    texture_.reset();
    Gump::Dispose();
}
