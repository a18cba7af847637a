// Drawing fixture of the world tests: the real sprite batcher on a headless device, fake texture
// caches with rectangular hit masks, an art table and a clean profile and selection per test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "WorldFixture.h"
#include "config/Profile.h"
#include "base/files/EOFile.h"
#include "base/maps/LandTiles.h"
#include "base/maps/StaticTiles.h"
#include "game/ITextureCaches.h"
#include "render/BatcherFixture.h"

namespace WorldTest {

// Pictures and hit masks by id; a mask is a rectangle of the picture, opaque or of a given shape.
class FakeTextures : public ITextureCaches {
public:
    struct Body {
        AnimationGroupsType type = AnimationGroupsType::Monster;
        AnimationFlags flags = AnimationFlags::None;
    };
    using FrameKey = std::tuple<std::uint16_t, std::uint8_t, std::uint8_t>; // body, action, row
    using MaskKey = std::tuple<std::uint16_t, std::uint16_t, std::uint8_t, std::uint8_t, bool>;

    std::map<std::uint32_t, Sprite> art, texmaps, gumps;
    std::map<std::uint16_t, Platform::Rectangle> artMasks;
    std::map<std::uint16_t, Body> bodies;
    std::map<std::uint16_t, std::uint16_t> bodyConversions;
    std::map<FrameKey, std::vector<AnimationFrame>> frames;
    std::map<std::pair<std::uint16_t, std::uint16_t>, EquipConvData> equipment;
    std::map<MaskKey, Platform::Rectangle> animationMasks;
    // The opaque pixels inside a mask's rectangle, in the picture's own pixels; none: all of them.
    using Shape = std::function<bool(std::int32_t, std::int32_t)>;
    std::map<std::uint16_t, Shape> artShapes;
    std::map<MaskKey, Shape> animationShapes;
    std::map<std::uint16_t, std::uint8_t> eopGroups;
    // Object-group replacement lists: (list, action) -> action.
    std::map<std::pair<std::size_t, std::uint16_t>, std::uint8_t> groupReplacements;
    std::uint16_t frameHue = 0;
    bool packed = false;
    // Every GetAnimationFrames call: body, action, row and the corpse flag.
    std::vector<std::tuple<std::uint16_t, std::uint8_t, std::uint8_t, bool>> frameRequests;

    Sprite GetArt(std::uint32_t id) override { return Find(art, id); }
    Sprite GetTexmap(std::uint32_t id) override { return Find(texmaps, id); }
    Sprite GetGump(std::uint32_t id) override { return Find(gumps, id); }
    bool PickArt(std::uint16_t graphic, std::int32_t x, std::int32_t y) const override;
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return false; }
    std::vector<AnimationFrame> GetAnimationFrames(std::uint16_t body, std::uint8_t action, std::uint8_t row,
                                                   std::uint16_t& hue, bool& packedFrames, bool isParent,
                                                   bool isEquipment, bool isCorpse) override;
    void ConvertBodyIfNeeded(std::uint16_t& body, bool isCorpse) override;
    bool GetBodyRecord(std::uint16_t body, AnimationGroupsType& type, AnimationFlags& flags) override;
    bool ReplaceEopGroup(std::uint16_t body, std::uint8_t& group) const override;
    std::uint8_t GetGroupReplacement(std::size_t list, std::uint16_t action) const override {
        const auto it = groupReplacements.find({list, action});
        return it == groupReplacements.end() ? 0xFF : it->second;
    }
    const EquipConvData* GetEquipConversion(std::uint16_t body, std::uint16_t graphic) const override;
    bool PickAnimation(std::uint16_t graphic, std::uint16_t frame, std::uint8_t action, std::uint8_t row,
                       bool packedFrames, std::int32_t x, std::int32_t y) const override;

private:
    static Sprite Find(const std::map<std::uint32_t, Sprite>& table, std::uint32_t id) {
        const auto it = table.find(id);
        return it == table.end() ? Sprite{} : it->second;
    }
};

// Restores the process-wide tables a test changes: tile data, static marks, season tables and
// the profile.
class GlobalStateGuard {
public:
    GlobalStateGuard();
    ~GlobalStateGuard();

    static StaticTiles& Tile(std::uint16_t graphic);
    static LandTiles& LandTile(std::uint16_t graphic);

private:
    std::vector<StaticTiles> statics_;
    std::vector<LandTiles> land_;
};

// A data file whose table names `count` one-byte items, for code that only asks whether an entry exists.
std::unique_ptr<EOFile> FileWithEntries(const std::string& name, std::size_t count);

class WorldDrawFixture : public BatcherFixture, protected WorldHarness {
protected:
    static constexpr std::uint32_t ArtEntries = 0x14000;

    void SetUp() override;
    void TearDown() override;

    // A picture of the size registered as the art of an id (statics from 0x4000).
    const Platform::Texture2D& Art(std::uint32_t id, std::int32_t width, std::int32_t height);
    Profile& profile() { return *profile_; }

    std::span<const SpriteQuad> Sprites() const { return batcher_->QueuedSprites(); }
    // Top-left corner of a queued sprite.
    static Platform::Vector3 Corner(const SpriteQuad& sprite) { return sprite.vertices[0].position; }
    static Platform::Vector3 HueOf(const SpriteQuad& sprite) { return sprite.vertices[0].hue; }
    static Platform::Vector2 SizeOf(const SpriteQuad& sprite) {
        return {sprite.vertices[3].position.x - sprite.vertices[0].position.x,
                sprite.vertices[3].position.y - sprite.vertices[0].position.y};
    }

    GlobalStateGuard globals;
    FakeTextures textures;
    std::unique_ptr<EOFile> artFile;
    std::unique_ptr<EOFile> texmapFile;
    std::vector<std::unique_ptr<Platform::Texture2D>> pictures;

private:
    std::shared_ptr<Profile> profile_;
};

} // namespace WorldTest
