// ChunkMeshWorld: the device, atlas and world that the chunk mesh benchmarks build meshes in.
#include "support/ChunkMeshWorld.h"

#include <vector>

#include "config/ProfileManager.h"
#include "game/Chunk.h"
#include "game/Map.h"
#include "game/NullTextureCaches.h"
#include "game/World.h"
#include "platform/Game.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"

namespace TestSupport {

namespace {

// Every art id is a 44 x 44 region of one atlas, nothing else is found.
class AtlasTextures final : public ITextureCaches {
public:
    // Keeps a reference to the atlas and hands out its address in each art sprite, so the texture
    // must outlive the use of those sprites.
    explicit AtlasTextures(const Platform::Texture2D& atlas) : atlas_(atlas) {}
    // The id is ignored: land graphic 3 and static 0x100 get the same region, which fits inside
    // the 64 x 64 atlas.
    Sprite GetArt(std::uint32_t) override { return {&atlas_, {0, 0, 44, 44}}; }
    Sprite GetTexmap(std::uint32_t id) override { return none_.GetTexmap(id); }
    Sprite GetGump(std::uint32_t id) override { return none_.GetGump(id); }
    bool PickArt(std::uint16_t, std::int32_t, std::int32_t) const override { return false; }
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return false; }
    std::vector<AnimationFrame> GetAnimationFrames(std::uint16_t b, std::uint8_t a, std::uint8_t r,
                                                   std::uint16_t& hue, bool& packed, bool p, bool e,
                                                   bool c) override {
        return none_.GetAnimationFrames(b, a, r, hue, packed, p, e, c);
    }
    void ConvertBodyIfNeeded(std::uint16_t&, bool) override {}
    bool GetBodyRecord(std::uint16_t, AnimationGroupsType&, AnimationFlags&) override { return false; }
    bool ReplaceEopGroup(std::uint16_t, std::uint8_t&) const override { return false; }
    const EquipConvData* GetEquipConversion(std::uint16_t, std::uint16_t) const override { return nullptr; }
    bool PickAnimation(std::uint16_t, std::uint16_t, std::uint8_t, std::uint8_t, bool, std::int32_t,
                       std::int32_t) const override {
        return false;
    }

private:
    const Platform::Texture2D& atlas_;
    NullTextureCaches none_;
};

} // namespace

// `textures` is null until the ChunkMeshWorld constructor sets it, and Textures() dereferences it
// unchecked, so it has to be set before anything asks for a texture.
class ChunkMeshWorld::Services final : public RecordingWorldServices {
public:
    ITextureCaches* textures = nullptr;
    ITextureCaches& Textures() const override { return *textures; }
};

ChunkMapFolder::Options ChunkMeshWorld::BusyMap(std::uint32_t side) {
    ChunkMapFolder::Options options;
    options.blocks = side;
    options.landBlocks = side * side;
    std::vector<MapDataWriter::StaticsOfBlock> statics;
    for (std::uint32_t b = 0; b < side * side; ++b) {
        std::vector<MapDataWriter::Static> records;
        // The second field cycles through 0-7 while the third rises by one every two records, so
        // no two records of a block share both. For i = 9 the record is 0x101, 1, 4, 0, 0.
        for (std::uint8_t i = 0; i < 16; ++i)
            records.push_back({std::uint16_t(0x100 + i % 4), std::uint8_t(i % 8), std::uint8_t(i / 2), 0, 0});
        statics.push_back({b, records});
    }
    options.statics = statics;
    return options;
}

// Builds things in the order they depend on each other: the game and its device, the atlas, the
// texture cache and batcher that use them, and the world last. The members are initialized in the
// order the header declares them, so the current profile is saved and the map folder loaded before
// this body runs.
ChunkMeshWorld::ChunkMeshWorld(const std::string& name, ChunkMapFolder::Options options)
    : game_(std::make_unique<Platform::Game>()), savedProfile_(ProfileManager::Current),
      folder_(name, std::move(options)), services_(std::make_unique<Services>()) {
    // A small back buffer is enough here, and without vertical sync presenting does not wait for
    // the display.
    game_->Graphics().preferredBackBufferWidth = 64;
    game_->Graphics().preferredBackBufferHeight = 64;
    game_->Graphics().synchronizeWithVerticalRetrace = false;
    game_->Graphics().ApplyChanges();
    atlas_ = std::make_unique<Platform::Texture2D>(game_->Device(), 64, 64);
    // One value per texel, 4096 in all, each an opaque mid grey.
    atlas_->SetData(std::vector<std::uint32_t>(64 * 64, 0xFF808080u));
    textures_ = std::make_unique<AtlasTextures>(*atlas_);
    batcher_ = std::make_unique<EldmoorBatcher2D>(game_->Device());
    // Replaces the global profile with a default one, so that settings left by other code do not
    // reach the world; the destructor restores the saved one.
    ProfileManager::Current = std::make_shared<Profile>();
    // Both pointers are filled in before the World is constructed, since it receives these
    // services by reference.
    services_->textures = textures_.get();
    services_->maps = &folder_.Maps();
    world_ = std::make_unique<World>(*services_, sent_.Client());
    world_->set_MapIndex(0);
}

// Takes the map down while its world still exists, then the world, and only then clears the static
// chunk pool. The batcher and the atlas go before `game_`, which is the first member and so is
// destroyed last, keeping the device alive for both.
ChunkMeshWorld::~ChunkMeshWorld() {
    world_->Map->Destroy();
    world_.reset();
    Chunk::ClearPool();
    ProfileManager::Current = savedProfile_;
    batcher_.reset();
    atlas_.reset();
}

} // namespace TestSupport
