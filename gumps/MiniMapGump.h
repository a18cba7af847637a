// MiniMapGump: the round radar map of the player's surroundings, two pixels per tile in the
// isometric diamond, painted from the map files into the disc of its frame picture, with the
// shard's markers, party and guild members and blinking dots of the nearby mobiles over it. It has
// a small and a large size.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/art/GumpInfo.h"
#include "gumps/Gump.h"

class EldmoorBatcher2D;
struct IndexMap;
class WorldMapLayers;

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class MiniMapGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::uint16_t SmallArt = 0x1392;
    static constexpr std::uint16_t LargeArt = 0x1393;
    // The opaque (8, 8, 8) of the frame pictures marks the disc that is painted.
    static constexpr std::uint32_t MapAreaColour = 0xFF080808;
    static constexpr std::uint32_t BlinkTime = 500;

    // One size's frame picture: the pixels as the art has them, and the copy the map is painted on.
    struct Picture {
        bool Loaded = false;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        std::vector<std::uint32_t> Base;
        std::vector<std::uint32_t> Work;
    };

    // What every mini map of the run paints from; the pictures are read once per size and kept.
    struct Sources {
        // The decoded gump art of a graphic; empty when it has none.
        std::function<GumpInfo(std::uint16_t graphic)> Art;
        // The 15-bit radar colour at a key (land graphics, statics from 0x4000); none outside the table.
        std::function<std::optional<std::uint16_t>(std::uint32_t key)> Radar;
        // The colour a hue gives to the 15-bit colour 0x4000.
        std::function<std::uint16_t(std::uint16_t hue)> HueColour;
        // The device the picture's texture is made on; none (tests) paints pixels only.
        std::function<Platform::GraphicsDevice*()> Device;
        // The shard's markers and members; none draws neither.
        std::shared_ptr<WorldMapLayers> Layers;
        std::array<Picture, 2> Pictures;
    };

    static std::shared_ptr<MiniMapGump> Create(::World& world, std::shared_ptr<Sources> sources);
    ~MiniMapGump() override;

    GumpType get_GumpType() const override { return GumpType::MiniMap; }

    // Sets the size (none: the other one), rebuilds, and gives the new size.
    bool ToggleSize(std::optional<bool> large = std::nullopt);
    bool get_IsLarge() const { return large_; }
    bool get_Blink() const { return blink_; }

    // Takes the current size's picture, gives the window its size and repaints with force.
    void CreateMap();
    // Paints the surroundings into the working copy; without force only after the player moved.
    void CreateMiniMapTexture(bool force);
    // Writes a 15-bit colour as two pixels down from (x, y), on map-area pixels only.
    void CreatePixels(std::uint16_t colour, std::int32_t x, std::int32_t y);
    // Whether (x, y) and its eight neighbours at distance r (the diagonals at r * 7 / 10) lie on
    // the map area of the window.
    bool InsideMap(std::int32_t x, std::int32_t y, std::int32_t r) const;

    // The working copy of the current size; empty before a picture was had.
    const std::vector<std::uint32_t>& get_Pixels() const;
    Platform::Texture2D* get_Texture() const { return texture_.get(); }

    void Update() override;
    void UpdateContents() override;
    bool Contains(std::int32_t x, std::int32_t y) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Save(pugi::xml_node& element) const override;
    void Restore(const pugi::xml_node& element) override;
    void Dispose() override;

private:
    MiniMapGump(::World& world, std::shared_ptr<Sources> sources);
    Picture* Current() const;
    // The 15-bit colour of a tile's key.
    std::uint16_t KeyColour(std::uint32_t key, bool hued) const;
    void PaintBlock(const IndexMap& entry, std::int32_t bx, std::int32_t by, std::int32_t px, std::int32_t py);
    void Draw(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth);
    void DrawMemberDot(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t dx,
                       std::int32_t dy, std::uint32_t colour, float depth);
    void DrawVesmarMembers(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth);
    void DrawVesmarServerMarkers(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth);

    std::shared_ptr<Sources> sources_;
    bool large_ = false;
    std::int32_t lastMap_ = -1;
    std::uint16_t lastX_ = 0;
    std::uint16_t lastY_ = 0;
    bool blink_ = false;
    std::uint32_t nextBlink_ = 0;
    bool textureStale_ = false;
    std::unique_ptr<Platform::Texture2D> texture_;
};
