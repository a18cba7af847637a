// WorldMapImage: capturing a facet's blocks, the cache name and the picture build.
#include "gumps/WorldMapImage.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "base/io/MMFileReader.h"
#include "base/maps/MapLoader.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/GameObject.h"
#include "game/Map.h"
#include "game/World.h"
#include "network/MD5Behaviour.h"
#include "platform/PngCodec.h"
#include "platform/Texture2D.h"

namespace {

constexpr std::int32_t PieceSize = 4096;

std::string Hex(const MD5Behaviour::Digest& digest) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        text.push_back(Digits[byte >> 4]);
        text.push_back(Digits[byte & 15]);
    }
    return text;
}

// The bytes [offset, offset + length) of a file or the patch; throws when they lie beyond it.
std::span<const std::uint8_t> Slice(std::span<const std::uint8_t> bytes, std::uint64_t offset,
                                    std::uint64_t length, const char* what) {
    if (offset > bytes.size() || length > bytes.size() - offset)
        throw std::runtime_error(std::string("read past the end of the ") + what);
    return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

std::uint16_t U16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

std::uint16_t Lookup(const std::vector<std::uint16_t>& table, std::size_t index) {
    return index < table.size() ? table[index] : 0;
}

} // namespace

std::uint32_t WorldMapImage::Pixel(std::uint16_t colour) {
    // floor(i * 255 / 31) for each 5-bit channel.
    const auto channel = [](std::uint32_t five) { return five * 255 / 31; };
    const std::uint32_t red = channel((colour >> 10) & 31);
    const std::uint32_t green = channel((colour >> 5) & 31);
    const std::uint32_t blue = channel(colour & 31);
    return red | green << 8 | blue << 16 | 0xFF000000u;
}

std::optional<WorldMapImage::Source> WorldMapImage::Capture(World& world, std::int32_t index) {
    MapLoader* maps = world.Services().Maps();
    EOFileManager* files = world.Services().FileManager();
    const HuesLoader* hues = files ? files->get_Hues() : nullptr;
    if (!maps || index < 0 || static_cast<std::size_t>(index) >= maps->get_MapsDefaultSize().size())
        return std::nullopt;
    Source source;
    source.Index = index;
    const MapLoader::Size tiles = maps->get_MapsDefaultSize()[static_cast<std::size_t>(index)];
    const MapLoader::Size blocks = maps->GetBlocksSize(index);
    source.Width = tiles[0];
    source.Height = tiles[1];
    source.BlocksWide = blocks[0];
    source.BlocksHigh = blocks[1];
    if (source.Width <= 0 || source.Height <= 0 || source.BlocksWide <= 0 || source.BlocksHigh <= 0 ||
        source.BlocksWide * 8 > source.Width || source.BlocksHigh * 8 > source.Height)
        return std::nullopt;
    const EOFile* mapFile = maps->GetMapFile(index);
    const EOFile* staticsFile = maps->GetStaticFile(index);
    if (!mapFile || !staticsFile) {
        Log::Error("error loading worldmap: facet " + std::to_string(index) + " has no map or statics file");
        return std::nullopt;
    }
    source.MapFile = mapFile->get_FilePath();
    source.StaticsFile = staticsFile->get_FilePath();
    source.PatchKey = maps->VesmarPatchKey(index);

    const MemoryFileReader* patch = maps->get_VesmarPatchReader();
    const Map map(world, index);
    source.Blocks.resize(static_cast<std::size_t>(source.BlocksWide) * static_cast<std::size_t>(source.BlocksHigh));
    bool usesPatch = false;
    for (std::int32_t bx = 0; bx < source.BlocksWide; ++bx) {
        for (std::int32_t by = 0; by < source.BlocksHigh; ++by) {
            const std::optional<IndexMap> entry = map.GetIndex(bx, by);
            Block& block = source.Blocks[static_cast<std::size_t>(bx) * source.BlocksHigh + by];
            if (!entry || !entry->MapFile || entry->MapAddress == AbsentAddress)
                continue;
            block.Absent = false;
            block.MapAddress = entry->MapAddress;
            block.MapInPatch = patch && entry->MapFile == patch;
            block.StaticAddress = entry->StaticAddress;
            block.StaticCount = entry->StaticFile ? entry->StaticCount : 0;
            block.StaticsInPatch = patch && entry->StaticFile == patch;
            usesPatch = usesPatch || block.MapInPatch || block.StaticsInPatch;
        }
    }
    if (usesPatch) {
        const std::span<const std::uint8_t> bytes = patch->View();
        source.Patch.assign(bytes.begin(), bytes.end());
    }
    if (hues) {
        source.RadarColors = hues->get_RadarColors();
        source.HueColors.resize(static_cast<std::size_t>(std::max(hues->get_HueCount(), 0)));
        for (std::size_t hue = 1; hue < source.HueColors.size(); ++hue)
            source.HueColors[hue] = hues->GetColor16(0x4000, static_cast<std::uint16_t>(hue));
    }
    source.Drawable.resize(0x10000);
    for (std::uint32_t graphic = 0; graphic < 0x10000; ++graphic)
        source.Drawable[graphic] = GameObject::CanBeDrawn(world, static_cast<std::uint16_t>(graphic));
    return source;
}

std::optional<std::string> WorldMapImage::calculateMd5(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    MD5Behaviour md5;
    std::array<char, PieceSize> piece{};
    while (in) {
        in.read(piece.data(), piece.size());
        const std::streamsize got = in.gcount();
        if (got > 0)
            md5.Update(reinterpret_cast<const std::uint8_t*>(piece.data()), static_cast<std::size_t>(got));
    }
    if (in.bad())
        return std::nullopt;
    md5.Finalize();
    return Hex(md5.Result());
}

std::string WorldMapImage::CacheName(std::int32_t index, std::string_view mapDigest, std::string_view staticsDigest,
                                     std::string_view patchKey) {
    // The key is hashed as UTF-16 little-endian, two bytes per character.
    std::u16string key = Utf::ToUtf16(mapDigest);
    key += Utf::ToUtf16(staticsDigest);
    key += Utf::ToUtf16(patchKey);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(key.size() * 2);
    for (const char16_t c : key) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    return "map" + std::to_string(index) + "_" + Hex(MD5Behaviour::Hash(bytes)) + ".png";
}

std::vector<std::uint32_t> WorldMapImage::Build(const Source& source) {
    const std::size_t stride = static_cast<std::size_t>(source.Width) + 2;
    const std::size_t rows = static_cast<std::size_t>(source.Height) + 2;
    std::vector<std::uint32_t> pixels(stride * rows, 0);
    std::vector<std::int8_t> heights(pixels.size(), 0);

    // Private readers, opened when first needed.
    std::optional<MMFileReader> mapReader;
    std::optional<MMFileReader> staticsReader;
    const auto bytesOf = [&](std::optional<MMFileReader>& reader, const std::filesystem::path& path, bool inPatch) {
        if (inPatch)
            return std::span<const std::uint8_t>(source.Patch);
        if (!reader)
            reader.emplace(path);
        return reader->View();
    };
    const auto pixelAt = [&](std::int32_t bx, std::int32_t by, std::int32_t cx, std::int32_t cy) {
        const std::size_t x = static_cast<std::size_t>(bx) * 8 + static_cast<std::size_t>(cx) + 1;
        const std::size_t y = static_cast<std::size_t>(by) * 8 + static_cast<std::size_t>(cy) + 1;
        if (x >= stride - 1 || y >= rows - 1)
            throw std::runtime_error("a block lies outside the picture");
        return y * stride + x;
    };

    for (std::int32_t bx = 0; bx < source.BlocksWide; ++bx) {
        for (std::int32_t by = 0; by < source.BlocksHigh; ++by) {
            const Block& block = source.Blocks[static_cast<std::size_t>(bx) * source.BlocksHigh + by];
            if (block.Absent)
                continue;
            const std::span<const std::uint8_t> land =
                Slice(bytesOf(mapReader, source.MapFile, block.MapInPatch), block.MapAddress,
                      MapLoader::LandBlockSize, "map file");
            for (std::int32_t cell = 0; cell < 64; ++cell) {
                const std::uint8_t* at = land.data() + 4 + cell * 3;
                const std::size_t p = pixelAt(bx, by, cell % 8, cell / 8);
                pixels[p] = Pixel(Lookup(source.RadarColors, U16(at) & 0x3FFF));
                heights[p] = static_cast<std::int8_t>(at[2]);
            }
            if (block.StaticCount == 0)
                continue;
            const std::span<const std::uint8_t> statics =
                Slice(bytesOf(staticsReader, source.StaticsFile, block.StaticsInPatch), block.StaticAddress,
                      std::uint64_t{block.StaticCount} * MapLoader::StaticRecordSize, "statics file");
            for (std::size_t at = 0; at < statics.size(); at += MapLoader::StaticRecordSize) {
                const std::uint8_t* record = statics.data() + at;
                const std::uint16_t graphic = U16(record);
                const std::uint8_t x = record[2];
                const std::uint8_t y = record[3];
                const auto z = static_cast<std::int8_t>(record[4]);
                const std::uint16_t hue = U16(record + 5);
                if (graphic == 0 || graphic == 0xFFFF || x > 7 || y > 7 ||
                    (graphic < source.Drawable.size() && !source.Drawable[graphic]))
                    continue;
                const std::size_t p = pixelAt(bx, by, x, y);
                if (z < heights[p])
                    continue;
                const std::uint16_t colour = hue != 0 ? Lookup(source.HueColors, hue)
                                                      : Lookup(source.RadarColors, std::size_t{graphic} + 0x4000);
                pixels[p] = Pixel(colour);
                heights[p] = z;
            }
        }
    }

    // Lit from the south-west: higher than that neighbour is brighter, lower darker.
    for (std::int32_t y = 1; y <= source.Height - 2; ++y) {
        for (std::int32_t x = 1; x <= source.Width - 2; ++x) {
            const std::size_t p = static_cast<std::size_t>(y + 1) * stride + static_cast<std::size_t>(x) + 1;
            const std::size_t q = static_cast<std::size_t>(y + 2) * stride + static_cast<std::size_t>(x);
            const std::uint32_t pixel = pixels[p];
            if (heights[p] == heights[q] || (pixel & 0x00FFFFFF) == 0)
                continue;
            const float factor = heights[p] < heights[q] ? 0.8f : 1.25f;
            std::uint32_t shaded = pixel & 0xFF000000u;
            for (std::uint32_t shift = 0; shift < 24; shift += 8) {
                const float channel = static_cast<float>((pixel >> shift) & 0xFF) * factor;
                shaded |= static_cast<std::uint32_t>(std::min(channel, 255.0f)) << shift;
            }
            pixels[p] = shaded;
        }
    }
    return pixels;
}

WorldMapImageCache::WorldMapImageCache(const std::filesystem::path& programFolder, Platform::GraphicsDevice* device)
    : MapsCacheFolder(programFolder / "Data" / "Client" / "MapsCache"), device_(device), worker_([this] { Run(); }) {}

WorldMapImageCache::~WorldMapImageCache() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void WorldMapImageCache::LoadMap(WorldMapImage::Source source, Counter builds, std::function<void()> loaded) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Job{std::move(source), std::move(builds), std::move(loaded)});
    }
    wake_.notify_all();
}

void WorldMapImageCache::Poll() {
    std::vector<Finished> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
    }
    for (Finished& finished : done) {
        if (device_) {
            auto texture = std::make_shared<Platform::Texture2D>(*device_, finished.Image.Width, finished.Image.Height);
            texture->SetData(finished.Image.Pixels);
            state_.MapTexture = std::move(texture);
        }
        state_.TextureFacet = finished.Facet;
        if (finished.Loaded)
            finished.Loaded();
    }
}

void WorldMapImageCache::ResetCache() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(MapsCacheFolder, error)) {
        if (entry.path().extension() == ".png")
            std::filesystem::remove(entry.path(), error);
    }
}

void WorldMapImageCache::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void WorldMapImageCache::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
            if (stop_)
                return;
            job = std::move(queue_.front());
            queue_.pop_front();
            running_ = true;
        }
        std::optional<Picture> picture = Produce(job);
        if (picture) {
            std::lock_guard lock(mutex_);
            finished_.push_back(Finished{std::move(*picture), job.Source.Index, std::move(job.Loaded)});
        }
        {
            std::lock_guard lock(mutex_);
            running_ = false;
        }
        idle_.notify_all();
    }
}

std::optional<std::filesystem::path> WorldMapImageCache::CachePath(const WorldMapImage::Source& source) {
    if (const auto known = mapCacheFiles_.find(source.MapFile); known != mapCacheFiles_.end())
        return known->second;
    const std::optional<std::string> mapDigest = WorldMapImage::calculateMd5(source.MapFile);
    const std::optional<std::string> staticsDigest = WorldMapImage::calculateMd5(source.StaticsFile);
    if (!mapDigest || !staticsDigest) {
        Log::Error("error loading worldmap: cannot read " +
                   (mapDigest ? source.StaticsFile : source.MapFile).string());
        return std::nullopt;
    }
    std::filesystem::path path =
        MapsCacheFolder / WorldMapImage::CacheName(source.Index, *mapDigest, *staticsDigest, source.PatchKey);
    mapCacheFiles_.emplace(source.MapFile, path);
    return path;
}

std::optional<WorldMapImageCache::Picture> WorldMapImageCache::BuildAndStore(const Job& job,
                                                                               const std::filesystem::path& path) {
    if (job.Builds)
        ++*job.Builds;
    std::filesystem::path temporary = path;
    temporary += ".part";
    std::optional<Picture> picture;
    try {
        Picture built{job.Source.Width + 2, job.Source.Height + 2, WorldMapImage::Build(job.Source)};
        std::filesystem::create_directories(MapsCacheFolder);
        // Written aside and renamed, so that a failed write never leaves a picture that looks whole.
        Platform::PngCodec::WriteFile(temporary, built.Width, built.Height, built.Pixels);
        std::filesystem::rename(temporary, path);
        ++built_;
        picture = std::move(built);
    } catch (const std::exception& error) {
        Log::Error(std::string("error loading worldmap: ") + error.what());
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
    }
    if (job.Builds)
        --*job.Builds;
    return picture;
}

std::optional<WorldMapImageCache::Picture> WorldMapImageCache::Produce(const Job& job) {
    const std::optional<std::filesystem::path> path = CachePath(job.Source);
    if (!path)
        return std::nullopt;
    std::error_code error;
    if (std::filesystem::exists(*path, error)) {
        try {
            std::ifstream in(*path, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            Platform::PngImage image = Platform::PngCodec::Decode(bytes);
            ++read_;
            return Picture{image.width, image.height, std::move(image.pixels)};
        } catch (const std::exception& failure) {
            // A picture that does not decode is made again once instead of being trusted forever.
            Log::Error("worldmap: the cached picture " + path->string() + " cannot be read (" + failure.what() +
                       "); building it again");
            std::filesystem::remove(*path, error);
        }
    }
    return BuildAndStore(job, *path);
}
