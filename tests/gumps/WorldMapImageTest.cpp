/*
 * Checks how a facet's map and statics files become the pixels of its world map picture, and how
 * that picture is cached on disk. Facet writes a small map to a scratch folder and returns the
 * Source that describes it; tests either pass that to WorldMapImage::Build and look up pixels with
 * Facet::At, or hand it to a WorldMapImageCache. A cache load has three steps in a fixed order:
 * LoadMap starts it, WaitIdle lets the work finish, and Poll runs the callback. Expected digests
 * come from OpenSSL, so they do not depend on the code under test.
 */
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <fstream>
#include <iterator>

#include "gumps/WorldMapImage.h"
#include "platform/PngCodec.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A second MD5 to compare with, as lower-case hex. The high half of each byte goes first, so 0xA3
// becomes "a3" and the 16 bytes give 32 characters.
std::string OpenSslMd5(const Bytes& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex.push_back(Digits[digest[i] >> 4]);
        hex.push_back(Digits[digest[i] & 15]);
    }
    return hex;
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and a
    // reader may open the file right after. An existing file is replaced.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Low byte first, as the records in the map and statics files need it: 100 is written as 64 00 in
// hex.
void Put16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A 16 x 16 facet of 2 x 2 blocks: every cell tile 1 at height 0 but the ones the test raises,
// radar colours 1 (land) and 0x4000 + graphic (statics), hue 5's middle shade.
struct Facet {
    // Colours have five bits a channel, red in bits 10 to 14, green in 5 to 9 and blue in 0 to 4.
    // Each of the three fills one channel, so a pixel shows at once whether land, static or hue
    // won.
    static constexpr std::uint16_t Land = 0x7C00;      // red
    static constexpr std::uint16_t Tree = 0x03E0;      // green, graphic 100
    static constexpr std::uint16_t Hued = 0x001F;      // blue, hue 5
    static constexpr std::uint16_t TreeGraphic = 100;

    explicit Facet(const fs::path& folder) : folder(folder) {
        source.Index = 0;
        source.Width = 16;
        source.Height = 16;
        source.BlocksWide = 2;
        source.BlocksHigh = 2;
        source.MapFile = folder / "map0.mul";
        source.StaticsFile = folder / "statics0.mul";
        source.Blocks.resize(4);
        // Land tiles take the first 0x4000 entries and statics follow, so graphic 100 is looked up
        // at 0x4064. Entries left at 0 give black.
        source.RadarColors.assign(0x4000 + 0x1000, 0);
        source.RadarColors[1] = Land;
        source.RadarColors[0x4000 + TreeGraphic] = Tree;
        source.RadarColors[0x4000 + TreeGraphic + 1] = Tree;
        source.HueColors.assign(10, 0);
        source.HueColors[5] = Hued;
        source.Drawable.assign(0x10000, true);
        heights.fill(0);
    }

    // A cell is y * 8 + x within its block, so tile (3, 3) of block 0 is index 27.
    void SetHeight(std::int32_t block, std::int32_t cell, std::int8_t z) { heights[block * 64 + cell] = z; }
    // The position is not checked, so a test can add a record that lies outside its block. Hue 0
    // means the static keeps its radar colour.
    void AddStatic(std::int32_t block, std::uint16_t graphic, std::uint8_t x, std::uint8_t y, std::int8_t z,
                   std::uint16_t hue = 0) {
        statics[block].push_back({graphic, x, y, z, hue});
    }

    // Writes both files and points every block at its records.
    const WorldMapImage::Source& Write() {
        Bytes map;
        Bytes staticsBytes;
        for (std::int32_t block = 0; block < 4; ++block) {
            WorldMapImage::Block& entry = source.Blocks[block];
            entry.Absent = false;
            // The address is taken before the four header bytes are added, so it points at the
            // header. With 64 cells of 3 bytes a block is 4 + 192 = 196 bytes long, and block 3
            // starts at 588.
            entry.MapAddress = map.size();
            map.insert(map.end(), 4, 0);
            for (std::int32_t cell = 0; cell < 64; ++cell) {
                Put16(map, 1);
                map.push_back(static_cast<std::uint8_t>(heights[block * 64 + cell]));
            }
            // The address counts bytes but the count is in records, of 7 bytes each. A block
            // without statics gets count 0 and the address where the next block's records begin.
            entry.StaticAddress = staticsBytes.size();
            entry.StaticCount = static_cast<std::uint32_t>(statics[block].size());
            for (const Record& r : statics[block]) {
                Put16(staticsBytes, r.graphic);
                staticsBytes.push_back(r.x);
                staticsBytes.push_back(r.y);
                staticsBytes.push_back(static_cast<std::uint8_t>(r.z));
                Put16(staticsBytes, r.hue);
            }
        }
        WriteBytes(source.MapFile, map);
        WriteBytes(source.StaticsFile, staticsBytes);
        // The caller gets a reference to the member, so it is good only while the Facet lives and
        // shows later changes to source.
        return source;
    }

    // Block b's cell (x, y) in the picture: block b lies at (b / 2, b % 2) (down each column first).
    std::uint32_t At(const std::vector<std::uint32_t>& pixels, std::int32_t block, std::int32_t x,
                     std::int32_t y) const {
        // The 1 skips the frame, and 18 is the 16 tiles plus a frame pixel on both sides. Block
        // 1's cell (3, 3) is at px 4 and py 12, index 12 * 18 + 4 = 220.
        const std::int32_t px = (block / 2) * 8 + x + 1;
        const std::int32_t py = (block % 2) * 8 + y + 1;
        return pixels[static_cast<std::size_t>(py) * 18 + px];
    }

    // Write stores the fields one at a time: a record takes 7 bytes in the file, while the struct
    // in memory may be padded.
    struct Record {
        std::uint16_t graphic;
        std::uint8_t x, y;
        std::int8_t z;
        std::uint16_t hue;
    };
    fs::path folder;
    WorldMapImage::Source source;
    std::array<std::int8_t, 256> heights{};
    std::array<std::vector<Record>, 4> statics;
};

TEST(WorldMapImage, ChannelsExpandFiveBitsByFloorAndTheFrameIsTransparent) {
    // Colour 0 is opaque black, which keeps a black tile apart from the frame and from absent
    // blocks, whose pixels are 0 throughout.
    EXPECT_EQ(WorldMapImage::Pixel(0), 0xFF000000u);
    EXPECT_EQ(WorldMapImage::Pixel(0x7FFF), 0xFFFFFFFFu);
    // Red 5 -> 41, green 1 -> 8, blue 31 -> 255; red is the lowest byte of the pixel.
    EXPECT_EQ(WorldMapImage::Pixel((5 << 10) | (1 << 5) | 31), 0xFFFF0829u);

    Facet facet(TestSupport::ScratchDir("worldmap-image-frame"));
    const std::vector<std::uint32_t> pixels = WorldMapImage::Build(facet.Write());
    ASSERT_EQ(pixels.size(), 18u * 18u);
    for (std::int32_t i = 0; i < 18; ++i) {
        EXPECT_EQ(pixels[i], 0u) << "top row " << i;
        EXPECT_EQ(pixels[17 * 18 + i], 0u) << "bottom row " << i;
        EXPECT_EQ(pixels[i * 18], 0u) << "left column " << i;
        EXPECT_EQ(pixels[i * 18 + 17], 0u) << "right column " << i;
    }
    EXPECT_EQ(facet.At(pixels, 0, 0, 0), WorldMapImage::Pixel(Facet::Land));
}

TEST(WorldMapImage, StaticsCoverTheLandFromItsHeightUpAndHuesWin) {
    Facet facet(TestSupport::ScratchDir("worldmap-image-statics"));
    facet.SetHeight(0, 0, 5);
    facet.SetHeight(0, 1, 5);
    facet.AddStatic(0, Facet::TreeGraphic, 0, 0, 5);      // equal height: covers
    facet.AddStatic(0, Facet::TreeGraphic, 1, 0, 4);      // lower: hidden
    facet.AddStatic(0, Facet::TreeGraphic, 2, 0, 0, 5);   // hued
    facet.AddStatic(0, Facet::TreeGraphic, 9, 0, 0);      // x beyond the block: skipped
    facet.AddStatic(1, 0, 0, 0, 10);                      // graphic 0: skipped
    // Looking this graphic up at 0x4000 + 0xFFFF would read far past the 0x5000 radar colours, so
    // it has to be skipped first.
    facet.AddStatic(1, 0xFFFF, 1, 0, 10);
    facet.AddStatic(1, 200, 2, 0, 10);                    // not drawn
    facet.AddStatic(1, Facet::TreeGraphic, 3, 3, 0);
    facet.AddStatic(1, Facet::TreeGraphic + 1, 3, 3, 0, 5); // a later one of equal height wins
    facet.source.Drawable[200] = false;
    const std::vector<std::uint32_t> pixels = WorldMapImage::Build(facet.Write());

    const std::uint32_t land = WorldMapImage::Pixel(Facet::Land);
    EXPECT_EQ(facet.At(pixels, 0, 0, 0), WorldMapImage::Pixel(Facet::Tree));
    EXPECT_EQ(facet.At(pixels, 0, 2, 0), WorldMapImage::Pixel(Facet::Hued));
    EXPECT_EQ(facet.At(pixels, 1, 0, 0), land);
    EXPECT_EQ(facet.At(pixels, 1, 1, 0), land);
    EXPECT_EQ(facet.At(pixels, 1, 2, 0), land);
    EXPECT_EQ(facet.At(pixels, 1, 3, 3), WorldMapImage::Pixel(Facet::Hued));
}

// A tile is compared with its south-west neighbour, (x - 1, y + 1): if it is higher its channels
// are multiplied by 1.25, if lower by 0.8. Raising a single tile therefore brightens it and
// darkens its north-east neighbour.
TEST(WorldMapImage, ShadingBrightensHigherAndDarkensLowerTilesButNeverBlackOrEdgeOnes) {
    Facet facet(TestSupport::ScratchDir("worldmap-image-shade"));
    // Tile (3, 3) and its south-west neighbour (2, 4) lie in block 0.
    facet.SetHeight(0, 3 * 8 + 3, 10);
    // Tile (5, 3) lower than (4, 4).
    facet.SetHeight(0, 4 * 8 + 4, 10);
    // A black tile higher than its neighbour stays black.
    facet.AddStatic(0, Facet::TreeGraphic + 3, 6, 3, 10);
    // The first tile row is never shaded.
    facet.SetHeight(0, 0 * 8 + 2, 10);
    const std::vector<std::uint32_t> pixels = WorldMapImage::Build(facet.Write());

    const std::uint32_t land = WorldMapImage::Pixel(Facet::Land); // red 255
    // The same float product and cut as the expected shading: 255 * 0.8 gives 204 in the lowest
    // byte, which is red.
    const std::uint32_t darker = 0xFF000000u | static_cast<std::uint32_t>(255 * 0.8f);
    EXPECT_EQ(facet.At(pixels, 0, 3, 3), land) << "255 * 1.25 is capped at 255";
    EXPECT_EQ(facet.At(pixels, 0, 5, 3), darker);
    // Graphic 103 has no radar colour set, so its static covers the land with black.
    EXPECT_EQ(facet.At(pixels, 0, 6, 3), 0xFF000000u);
    EXPECT_EQ(facet.At(pixels, 0, 2, 0), land);

    // A mid colour shows both factors, each channel truncated.
    Facet mid(TestSupport::ScratchDir("worldmap-image-shade-mid"));
    // No channel reaches 255 when brightened, so both factors can be seen: 82 * 1.25 = 102.5 is
    // cut to 102, and 82 * 0.8 = 65.6 to 65.
    mid.source.RadarColors[1] = (10 << 10) | (20 << 5) | 3; // 82, 164, 24
    mid.SetHeight(0, 3 * 8 + 3, 10);
    mid.SetHeight(0, 4 * 8 + 4, 10);
    const std::vector<std::uint32_t> shaded = WorldMapImage::Build(mid.Write());
    EXPECT_EQ(mid.At(shaded, 0, 3, 3), 0xFF1ECD66u); // 102, 205, 30
    EXPECT_EQ(mid.At(shaded, 0, 5, 3), 0xFF138341u); // 65, 131, 19
}

TEST(WorldMapImage, DataBeyondItsFilesFailsTheBuild) {
    Facet facet(TestSupport::ScratchDir("worldmap-image-short"));
    facet.AddStatic(0, Facet::TreeGraphic, 0, 0, 0);
    facet.Write();
    WorldMapImage::Source source = facet.source;
    // The block would start at byte 774 of a 784-byte file, leaving 10 of the 196 bytes it needs.
    source.Blocks[3].MapAddress = 4 * 196 - 10;
    EXPECT_THROW(WorldMapImage::Build(source), std::runtime_error);
    source = facet.source;
    // A thousand records need 7000 bytes, but the statics file holds one record of 7.
    source.Blocks[0].StaticCount = 1000;
    EXPECT_THROW(WorldMapImage::Build(source), std::runtime_error);
    // An absent block is skipped with its statics.
    source = facet.source;
    // The same count that failed above does no harm here, because the flag is looked at before the
    // records are read. The block's pixels stay 0.
    source.Blocks[0].Absent = true;
    source.Blocks[0].StaticCount = 1000;
    const std::vector<std::uint32_t> pixels = WorldMapImage::Build(source);
    EXPECT_EQ(facet.At(pixels, 0, 0, 0), 0u);
}

TEST(WorldMapImage, DigestsFollowTheFilesAndTheKeysUtf16Bytes) {
    const fs::path folder = TestSupport::ScratchDir("worldmap-image-md5");
    const Bytes bytes = [] {
        Bytes b(10000);
        for (std::size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<std::uint8_t>(i * 7);
        return b;
    }();
    WriteBytes(folder / "a" / "map0.mul", bytes);
    WriteBytes(folder / "b" / "map0.mul", bytes);
    const std::optional<std::string> a = WorldMapImage::calculateMd5(folder / "a" / "map0.mul");
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, OpenSslMd5(bytes));
    // Equal bytes in another folder give an equal digest: neither the path nor the file's time
    // takes part.
    EXPECT_EQ(WorldMapImage::calculateMd5(folder / "b" / "map0.mul"), a);
    EXPECT_FALSE(WorldMapImage::calculateMd5(folder / "missing.mul"));

    const std::string m = std::string(32, 'a');
    const std::string s = std::string(32, 'b');
    Bytes utf16;
    // The name's digest covers the map digest, the statics digest and the key as one UTF-16 text,
    // low byte first, so "a" is hashed as 61 00. The 67 characters make 134 bytes.
    for (const char c : m + s + "key") {
        utf16.push_back(static_cast<std::uint8_t>(c));
        utf16.push_back(0);
    }
    EXPECT_EQ(WorldMapImage::CacheName(3, m, s, "key"), "map3_" + OpenSslMd5(utf16) + ".png");
    const std::string ascii = m + s + "key";
    EXPECT_NE(WorldMapImage::CacheName(3, m, s, "key"),
              "map3_" + OpenSslMd5(Bytes(ascii.begin(), ascii.end())) + ".png");
    EXPECT_NE(WorldMapImage::CacheName(3, m, s, "key"), WorldMapImage::CacheName(3, m, s, "other"));
}

class WorldMapImageCacheTest : public ::testing::Test {
protected:
    // One load, then the main thread's poll.
    std::int32_t Load(WorldMapImageCache& cache, const WorldMapImage::Source& source) {
        std::int32_t loads = 0;
        // The callback refers to the local loads, which works because Poll runs it before this
        // method returns. After a failed load it does not run and the result is 0.
        cache.LoadMap(source, builds, [&loads] { ++loads; });
        cache.WaitIdle();
        EXPECT_EQ(loads, 0) << "nothing is put in place before the main thread polls";
        cache.Poll();
        return loads;
    }

    fs::path program = TestSupport::ScratchDir("worldmap-cache");
    // Not a total: the tests find it at 0 again after a finished load and after a failed one.
    WorldMapImageCache::Counter builds = std::make_shared<std::atomic<std::int32_t>>(0);
};

TEST_F(WorldMapImageCacheTest, APictureIsBuiltOnceAndReadFromItsFileInLaterRuns) {
    Facet facet(program / "game");
    const WorldMapImage::Source& source = facet.Write();
    fs::path picture;
    {
        // A new cache object on the same folder stands for a new run of the program; the scope
        // ends the first run before the picture is examined.
        WorldMapImageCache cache(program, nullptr);
        EXPECT_EQ(Load(cache, source), 1);
        EXPECT_EQ(cache.get_Builds(), 1);
        EXPECT_EQ(cache.get_TextureFacet(), 0);
        EXPECT_EQ(builds->load(), 0);
        // The same files again in the run: no new build.
        EXPECT_EQ(Load(cache, source), 1);
        EXPECT_EQ(cache.get_Builds(), 1);
        EXPECT_EQ(cache.get_Reads(), 1);
        // The next line dereferences the first directory entry, so the test must stop here if the
        // folder is empty.
        ASSERT_EQ(std::distance(fs::directory_iterator(cache.MapsCacheFolder), fs::directory_iterator()), 1);
        picture = fs::directory_iterator(cache.MapsCacheFolder)->path();
    }
    EXPECT_EQ(picture.parent_path(), program / "Data" / "Client" / "MapsCache");
    const Platform::PngImage image = Platform::PngCodec::Decode(ReadBytes(picture));
    EXPECT_EQ(image.width, 18);
    EXPECT_EQ(image.height, 18);
    EXPECT_EQ(image.pixels, WorldMapImage::Build(source));

    WorldMapImageCache next(program, nullptr);
    EXPECT_EQ(Load(next, source), 1);
    EXPECT_EQ(next.get_Builds(), 0);
    EXPECT_EQ(next.get_Reads(), 1);

    // One changed statics byte names a new picture.
    facet.AddStatic(2, Facet::TreeGraphic, 1, 1, 0);
    WorldMapImageCache changed(program, nullptr);
    // AddStatic changes only the list in memory. Write has to run again before the statics file,
    // its digest and so the picture's name differ; the old picture stays, which makes two.
    EXPECT_EQ(Load(changed, facet.Write()), 1);
    EXPECT_EQ(changed.get_Builds(), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(changed.MapsCacheFolder), fs::directory_iterator()), 2);
    changed.ResetCache();
    EXPECT_TRUE(fs::is_empty(changed.MapsCacheFolder));
}

TEST_F(WorldMapImageCacheTest, AnUnreadablePictureIsBuiltAgainAndFailuresAreLogged) {
    TestSupport::LogCapture log;
    Facet facet(program / "game");
    const WorldMapImage::Source& source = facet.Write();
    fs::path picture;
    {
        WorldMapImageCache cache(program, nullptr);
        Load(cache, source);
        picture = fs::directory_iterator(cache.MapsCacheFolder)->path();
    }
    // A half-written picture from a failed run.
    Bytes half = ReadBytes(picture);
    // The name still matches the game files, so the cache finds this picture and notices the
    // damage only on decoding. It must then build again and replace the file.
    half.resize(half.size() / 2);
    WriteBytes(picture, half);
    {
        WorldMapImageCache cache(program, nullptr);
        EXPECT_EQ(Load(cache, source), 1);
        EXPECT_EQ(cache.get_Builds(), 1);
        EXPECT_TRUE(log.Contains("cannot be read"));
        EXPECT_EQ(Platform::PngCodec::Decode(ReadBytes(picture)).pixels, WorldMapImage::Build(source));
    }

    // A missing statics file: no picture, one line.
    WorldMapImage::Source missing = source;
    missing.StaticsFile = program / "game" / "nothing.mul";
    missing.MapFile = program / "game" / "other.mul";
    // The map file is a readable copy, which leaves the statics file as the one cause of the
    // failure.
    WriteBytes(missing.MapFile, ReadBytes(source.MapFile));
    WorldMapImageCache cache(program, nullptr);
    EXPECT_EQ(Load(cache, missing), 0);
    EXPECT_TRUE(log.Contains("error loading worldmap: cannot read"));

    // A block beyond its file: the build fails, logged, and leaves no file.
    WorldMapImage::Source broken = source;
    broken.MapFile = program / "game" / "broken.mul";
    // A hundred bytes are fewer than the 196 of a single block, so reading fails at the first one.
    WriteBytes(broken.MapFile, Bytes(100, 0));
    EXPECT_EQ(Load(cache, broken), 0);
    EXPECT_EQ(builds->load(), 0);
    EXPECT_TRUE(log.Contains("error loading worldmap: read past the end of the map file"));
    for (const auto& entry : fs::directory_iterator(cache.MapsCacheFolder))
        EXPECT_NE(entry.path().extension(), ".part");
}

} // namespace
