// ChunkMeshWorld: a headless device, one atlas texture for every art id, a profile and a world over a map
// folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "support/ChunkMapFolder.h"
#include "support/RecordingWorldServices.h"
#include "support/SendCapture.h"

namespace Platform {
class Game;
class Texture2D;
} // namespace Platform
class EldmoorBatcher2D;
class ITextureCaches;
class Profile;
class World;

namespace TestSupport {

class ChunkMeshWorld {
public:
    ChunkMeshWorld(const std::string& name, ChunkMapFolder::Options options);
    ~ChunkMeshWorld();

    // A square map of side x side blocks, each with 16 statics of four graphics from 0x100 up.
    static ChunkMapFolder::Options BusyMap(std::uint32_t side);

    Platform::Game& Game() { return *game_; }
    World& Get() { return *world_; }
    EldmoorBatcher2D& Batcher() { return *batcher_; }

private:
    class Services;
    std::unique_ptr<Platform::Game> game_;
    std::unique_ptr<Platform::Texture2D> atlas_;
    std::unique_ptr<ITextureCaches> textures_;
    std::unique_ptr<EldmoorBatcher2D> batcher_;
    std::shared_ptr<Profile> savedProfile_;
    ChunkMapFolder folder_;
    std::unique_ptr<Services> services_;
    SendCapture sent_;
    std::unique_ptr<World> world_;
};

} // namespace TestSupport
