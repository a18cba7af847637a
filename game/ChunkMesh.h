// ChunkMesh: the cached land and statics quads of one chunk, grouped by texture and drawn by visibility.
#pragma once

#include <cstdint>
#include <vector>

#include "game/TextureBucketTracker.h"
#include "platform/Rectangle.h"
#include "render/MeshLayer.h"

class Chunk;
class GameObject;
class World;
struct StaticTiles;

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

// Rebuilt only when its chunk's land, statics or house components changed; between rebuilds the
// frame only marks quads visible. Main thread only.
class ChunkMesh {
public:
    ChunkMesh();

    MeshLayer LandLayer;
    MeshLayer StaticsLayer;
    bool IsDirty = true;
    // The profile's animated water at the last build: wet land then stays out of the mesh.
    bool ExcludeWetLand = false;
    TextureBucketTracker LandBuckets{16};
    TextureBucketTracker StaticBuckets{32};

    // Rebuilds both layers from the chunk's cells and uploads them (no upload without a device).
    void Build(Chunk& chunk, World& world, Platform::GraphicsDevice* device);
    // Empty for reuse, arrays and device buffers kept.
    void SoftClear();
    // Empty, the device buffers freed.
    void Clear();

    // Statics drawn one by one instead: internal, animated, foliage, trees and a few graphics
    // whose pictures change while drawn.
    static bool IsStaticExcludedFromMesh(std::uint16_t graphic, const StaticTiles& tileData);

private:
    struct Entry {
        GameObject* object = nullptr;
        const Platform::Texture2D* texture = nullptr;
        Platform::Rectangle source;
        bool land = false;
        // A stretched tile drawn with its texture map.
        bool texmap = false;
    };
    void Collect(Chunk& chunk, World& world);
    void WriteLand(const Entry& entry, std::int32_t slot);
    void WriteStatic(const Entry& entry, std::int32_t slot, World& world);

    std::vector<Entry> entries_;
};
