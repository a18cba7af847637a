// WorldMapImage: the picture of a whole facet, one pixel per tile in radar colours with a relief
// shading, built once per set of data files and kept as a PNG in the maps cache folder.
//
// What a build reads is captured on the main thread (Capture); the build itself (Build) then
// touches no live game object, so it can run on another thread while the game goes on.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class World;

class WorldMapImage {
public:
    // One block's land and statics, as the map loader had them when the build was asked for.
    struct Block {
        std::uint64_t MapAddress = 0;
        std::uint64_t StaticAddress = 0;
        std::uint32_t StaticCount = 0;
        // The land or the statics lie in the product patch rather than in the data file.
        bool MapInPatch = false;
        bool StaticsInPatch = false;
        // No record, or a map offset marked absent: the block is skipped with its statics.
        bool Absent = true;
    };

    struct Source {
        std::int32_t Index = -1;
        // Tiles.
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        std::int32_t BlocksWide = 0;
        std::int32_t BlocksHigh = 0;
        std::filesystem::path MapFile;
        std::filesystem::path StaticsFile;
        // The product patch's key while it changed the facet, else empty.
        std::string PatchKey;
        // Block (bx, by) at bx * BlocksHigh + by.
        std::vector<Block> Blocks;
        // The product patch's bytes, when a block lies in it.
        std::vector<std::uint8_t> Patch;
        std::vector<std::uint16_t> RadarColors;
        // The middle shade of every hue, by hue number (0 unused).
        std::vector<std::uint16_t> HueColors;
        // Static graphics that are drawn, by graphic.
        std::vector<bool> Drawable;
    };

    // The absent map offset: every bit set.
    static constexpr std::uint64_t AbsentAddress = ~std::uint64_t{0};

    // What the build of facet `index` needs; none for an index outside the loader's facets or
    // without data files (logged).
    static std::optional<Source> Capture(World& world, std::int32_t index);

    // The MD5 of a file's bytes as 32 lower-case hexadecimal digits; none when it cannot be read.
    static std::optional<std::string> calculateMd5(const std::filesystem::path& file);
    // "map" + index + "_" + the digest of the key's UTF-16 bytes + ".png".
    static std::string CacheName(std::int32_t index, std::string_view mapDigest, std::string_view staticsDigest,
                                 std::string_view patchKey);

    // (Width + 2) x (Height + 2) packed pixels (red lowest), the frame transparent. Throws
    // std::runtime_error for data that does not fit the files or the picture.
    static std::vector<std::uint32_t> Build(const Source& source);

    // A 15-bit colour as an opaque pixel.
    static std::uint32_t Pixel(std::uint16_t colour);
};

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

// The facet pictures of a run: the cache folder, the cache file of each map data file, the
// picture last loaded, and the one thread that builds or reads them, one load after another. The
// thread only makes pixels; Poll, on the main thread, makes the texture and puts it in place.
class WorldMapImageCache {
public:
    using Counter = std::shared_ptr<std::atomic<std::int32_t>>;

    // The cache folder is Data/Client/MapsCache under the program folder. Without a device the
    // pictures are made but no texture.
    WorldMapImageCache(const std::filesystem::path& programFolder, Platform::GraphicsDevice* device);
    ~WorldMapImageCache();
    WorldMapImageCache(const WorldMapImageCache&) = delete;
    WorldMapImageCache& operator=(const WorldMapImageCache&) = delete;

    const std::filesystem::path MapsCacheFolder;

    // Main thread: the picture of the facet last loaded, or none.
    std::shared_ptr<Platform::Texture2D> get_MapTexture() const { return state_.MapTexture; }
    // Main thread: the facet of that picture, -1 without one.
    std::int32_t get_TextureFacet() const { return state_.TextureFacet; }

    // Queues the load of a captured facet after the one running. `builds` counts the builds of
    // the asking window while they run; `loaded` runs on the main thread once the new picture is
    // in place (not after a failure).
    void LoadMap(WorldMapImage::Source source, Counter builds, std::function<void()> loaded);
    // Main thread, every frame the map is shown: the pictures finished since the last call become
    // the texture in use, the old one is released and each load's `loaded` runs.
    void Poll();
    // Deletes every "*.png" of the cache folder; the pictures in use stay.
    void ResetCache() const;
    // Blocks until the queue is empty and no load runs (tests).
    void WaitIdle();
    // Pictures built from the data files so far, and pictures read from the cache folder.
    std::int32_t get_Builds() const { return built_; }
    std::int32_t get_Reads() const { return read_; }

private:
    struct Job {
        WorldMapImage::Source Source;
        Counter Builds;
        std::function<void()> Loaded;
    };
    struct Picture {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        std::vector<std::uint32_t> Pixels;
    };
    struct State {
        std::shared_ptr<Platform::Texture2D> MapTexture;
        std::int32_t TextureFacet = -1;
    };
    struct Finished {
        Picture Image;
        std::int32_t Facet = -1;
        std::function<void()> Loaded;
    };

    void Run();
    // On the worker: the facet's picture, read from the cache or built; none after a failure.
    std::optional<Picture> Produce(const Job& job);
    std::optional<std::filesystem::path> CachePath(const WorldMapImage::Source& source);
    std::optional<Picture> BuildAndStore(const Job& job, const std::filesystem::path& path);

    Platform::GraphicsDevice* device_;
    // Main thread only.
    State state_;
    // Worker only: map data file path to its cache picture, digested once per run.
    std::map<std::filesystem::path, std::filesystem::path> mapCacheFiles_;
    std::atomic<std::int32_t> built_{0};
    std::atomic<std::int32_t> read_{0};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Finished> finished_;
    bool running_ = false;
    bool stop_ = false;
    std::thread worker_;
};
