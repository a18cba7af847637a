// Drawing fixture of the world tests.
#include "DrawingSupport.h"

#include "base/maps/TileDataLoader.h"
#include "config/ProfileManager.h"
#include "game/SeasonManager.h"
#include "game/SelectedObject.h"
#include "game/StaticFilters.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"

namespace WorldTest {

namespace {

bool Inside(const Platform::Rectangle& mask, std::int32_t x, std::int32_t y) {
    return mask.Contains(x, y);
}

// Without a game scene the world's selection is the process's idle one, which the tests share.
void ClearSelection(const World& world) {
    // This selection outlives any one test's world, so a pointer left in it could name an object
    // that is already gone.
    SelectedObject& selection = SelectedObject::Of(world);
    selection.MouseOverObject = selection.MouseDownObject = selection.HighlightedObject = nullptr;
    selection.MouseOverHealthBar = nullptr;
    selection.MouseOverContainer = selection.MouseOverCorpse = nullptr;
    selection.TranslatedMousePosition = {};
}

} // namespace

// A graphic without a mask is never hit. With a mask but no shape the whole rectangle counts as
// opaque; a shape is asked only for points inside the rectangle.
bool FakeTextures::PickArt(std::uint16_t graphic, std::int32_t x, std::int32_t y) const {
    const auto it = artMasks.find(graphic);
    if (it == artMasks.end() || !Inside(it->second, x, y))
        return false;
    const auto shape = artShapes.find(graphic);
    return shape == artShapes.end() || shape->second(x, y);
}

std::vector<ITextureCaches::AnimationFrame>
FakeTextures::GetAnimationFrames(std::uint16_t body, std::uint8_t action, std::uint8_t row,
                                 std::uint16_t& hue, bool& packedFrames, bool, bool, bool isCorpse) {
    // The request is logged before a corpse's body is converted, so tests see the body the caller
    // asked for.
    frameRequests.emplace_back(body, action, row, isCorpse);
    if (isCorpse)
        ConvertBodyIfNeeded(body, true);
    // Both outputs are set even when no frames are found and the result is empty.
    hue = frameHue;
    packedFrames = packed;
    const auto it = frames.find({body, action, row});
    return it == frames.end() ? std::vector<AnimationFrame>{} : it->second;
}

// Applies a single conversion: with 1 to 2 and 2 to 3 registered, body 1 becomes 2. The corpse
// flag plays no part.
void FakeTextures::ConvertBodyIfNeeded(std::uint16_t& body, bool) {
    if (const auto it = bodyConversions.find(body); it != bodyConversions.end())
        body = it->second;
}

// On false, type and flags keep what the caller had in them.
bool FakeTextures::GetBodyRecord(std::uint16_t body, AnimationGroupsType& type, AnimationFlags& flags) {
    const auto it = bodies.find(body);
    if (it == bodies.end())
        return false;
    type = it->second.type;
    flags = it->second.flags;
    return true;
}

bool FakeTextures::ReplaceEopGroup(std::uint16_t body, std::uint8_t& group) const {
    const auto it = eopGroups.find(body);
    if (it == eopGroups.end())
        return false;
    group = it->second;
    return true;
}

// The pointer leads into the equipment map, so it holds until that entry is erased; null means no
// conversion is registered.
const EquipConvData* FakeTextures::GetEquipConversion(std::uint16_t body, std::uint16_t graphic) const {
    const auto it = equipment.find({body, graphic});
    return it == equipment.end() ? nullptr : &it->second;
}

bool FakeTextures::PickAnimation(std::uint16_t graphic, std::uint16_t frame, std::uint8_t action,
                                 std::uint8_t row, bool packedFrames, std::int32_t x, std::int32_t y) const {
    // The packed flag is part of the key, so a mask registered for unpacked frames is not found
    // when packed ones are asked for.
    const MaskKey key{graphic, frame, action, row, packedFrames};
    const auto it = animationMasks.find(key);
    if (it == animationMasks.end() || !Inside(it->second, x, y))
        return false;
    const auto shape = animationShapes.find(key);
    return shape == animationShapes.end() || shape->second(x, y);
}

GlobalStateGuard::GlobalStateGuard() {
    // The sample folder loads the tile data first, so that what is saved is what it holds.
    SampleFiles();
    statics_ = TileDataLoader::StaticData;
    land_ = TileDataLoader::LandData;
    // Resizing keeps the loaded records and fills up with blank ones, so every 16-bit graphic has
    // a record that Tile can return.
    TileDataLoader::StaticData.resize(0x10000);
    // Land graphics must stay below 0x4000, as LandTile does not check its index.
    TileDataLoader::LandData.resize(0x4000);
}

GlobalStateGuard::~GlobalStateGuard() {
    TileDataLoader::StaticData = statics_;
    TileDataLoader::LandData = land_;
    // Unlike the tile data, the marks, season tables and profile are not saved beforehand: they
    // are emptied, whatever they held before the guard.
    StaticFilters::Marks.fill(0);
    for (auto& table : SeasonManager::StaticTables)
        table.clear();
    for (auto& table : SeasonManager::LandTables)
        table.clear();
    ProfileManager::Current.reset();
}

StaticTiles& GlobalStateGuard::Tile(std::uint16_t graphic) {
    return TileDataLoader::StaticData[graphic];
}

LandTiles& GlobalStateGuard::LandTile(std::uint16_t graphic) {
    return TileDataLoader::LandData[graphic];
}

std::unique_ptr<EOFile> FileWithEntries(const std::string& name, std::size_t count) {
    const std::filesystem::path path = TestSupport::ScratchDir(name) / "data.mul";
    // The file is written before it is opened. Its single byte is what every entry assigned below
    // points at, with offset 0 and length 1.
    TestSupport::GameDataWriter::WriteFile(path, {0});
    auto file = std::make_unique<EOFile>(path);
    file->get_Entries().assign(count, EOFileIndex{.Offset = 0, .Length = 1});
    return file;
}

// The world must exist before the services are filled in and the selection is cleared. The
// services receive raw pointers, while the fixture's members own the files and textures.
void WorldDrawFixture::SetUp() {
    BatcherFixture::SetUp();
    SetUpWorld();
    // Every art and texture id names an item, so drawing may record its offsets.
    artFile = FileWithEntries("world-drawing-art", ArtEntries);
    texmapFile = FileWithEntries("world-drawing-texmaps", 0x4000);
    services.artFile = artFile.get();
    services.texmapFile = texmapFile.get();
    services.textures = &textures;
    profile_ = std::make_shared<Profile>();
    // The manager and the fixture share one profile, so a change made through profile() is what
    // code reading the current profile sees.
    ProfileManager::Current = profile_;
    ClearSelection(*world);
}

// Undoes SetUp in reverse, clearing the selection while the world it is looked up by still exists.
// The globals member restores the tile data later, when the fixture itself is destroyed.
void WorldDrawFixture::TearDown() {
    ClearSelection(*world);
    TearDownWorld();
    BatcherFixture::TearDown();
}

const Platform::Texture2D& WorldDrawFixture::Art(std::uint32_t id, std::int32_t width, std::int32_t height) {
    // Each picture is allocated on its own, so the address kept in the art table stays good as the
    // list grows. Registering an id again replaces its sprite, but the earlier picture lives on
    // until the fixture ends.
    pictures.push_back(std::make_unique<Platform::Texture2D>(Device(), width, height));
    textures.art[id] = {pictures.back().get(), {0, 0, width, height}};
    return *pictures.back();
}

} // namespace WorldTest
