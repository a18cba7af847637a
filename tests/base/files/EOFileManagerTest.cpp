/*
 * Checks how EOFileManager turns file names into paths, what marks a packed installation, the
 * order in which its loaders load and clear, and when verdata patches are applied. The path tests
 * use tiny files in a scratch folder, and the order test swaps the loaders for recording ones, so
 * neither needs real game data. The ManagerLoadTest cases write a small loadable game folder and
 * run the real loaders, so the tile layout written there must suit the client version given to the
 * manager. The tile tables they read are static members of TileDataLoader, shared by the whole
 * process and not owned by one manager.
 */
#include "base/data/EOFileManager.h"
#include "base/ClientVersion.h"
#include "base/TileDataFixture.h"
#include "base/animations/AnimDataLoader.h"
#include "base/animations/AnimationsLoader.h"
#include "base/art/ArtLoader.h"
#include "base/art/GumpsLoader.h"
#include "base/art/HuesLoader.h"
#include "base/art/LightsLoader.h"
#include "base/art/TexmapsLoader.h"
#include "base/art/TileArtLoader.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/ProfessionLoader.h"
#include "base/clilocs/SkillsLoader.h"
#include "base/clilocs/SpeechesLoader.h"
#include "base/clilocs/StringDictionaryLoader.h"
#include "base/files/VerdataLoader.h"
#include "base/fonts/FontsLoader.h"
#include "base/maps/MapLoader.h"
#include "base/maps/MultiLoader.h"
#include "base/maps/MultiMapLoader.h"
#include "base/maps/TileDataLoader.h"
#include "base/sounds/SoundsLoader.h"
#include "support/AudioDataWriter.h"
#include "support/FontDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/ImageDataWriter.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/TextDataWriter.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using TestSupport::FontDataWriter;
using TestSupport::GameDataWriter;
using TestSupport::LogCapture;
using Slot = EOFileManager::Slot;

// Loads the map before returning it, so the manager receives the entries ready for lookup. The
// file is written into dir itself, which the callers here set to the game folder, and a second
// call with the same dir overwrites it.
EOFilesOverrideMap OverrideFile(const std::filesystem::path& dir, const std::string& lines) {
    const auto path = dir / "override.txt";
    GameDataWriter::WriteText(path, lines);
    EOFilesOverrideMap map(path);
    map.Load();
    return map;
}

// Load is not called on this map, so it brings no entries and the folder alone decides each
// lookup.
EOFilesOverrideMap NoOverrides() {
    return EOFilesOverrideMap("");
}

// One byte is enough, because the tests that use this look at names and paths and do not parse the
// content.
void Touch(const std::filesystem::path& path) {
    GameDataWriter::WriteText(path, "x");
}

// The same file is asked for in another letter case and then exactly. Both give the spelling found
// on disk, and since one match is not ambiguous, nothing is warned.
TEST(EOFileManagerTest, LookupMatchesOtherLetterCaseWithoutAWarning) {
    const auto dir = TestSupport::ScratchDir("game");
    Touch(dir / "tiledata.mul");
    LogCapture log;
    EOFileManager manager(V7050, dir, NoOverrides());
    EXPECT_EQ(manager.GetEOFilePath("TILEDATA.MUL"), dir / "tiledata.mul");
    EXPECT_EQ(manager.GetEOFilePath("tiledata.mul"), dir / "tiledata.mul");
    EXPECT_TRUE(log.Texts("Warning").empty());
}

// Needs a case-sensitive file system. On another one the second Touch would write to the first
// file again, leaving one match and no warning.
TEST(EOFileManagerTest, AmbiguousCaseWarnsAndTheLaterListedFileWins) {
    const auto dir = TestSupport::ScratchDir("game");
    Touch(dir / "Art.mul");
    Touch(dir / "art.mul");
    // The listing order is the file system's; the last match is the one kept.
    std::filesystem::path last;
    // Repeats the directory walk to learn which file comes last. The folder must hold just the two
    // art files here: an override.txt written by OverrideFile could be listed last and become the
    // wrong expected path.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        last = entry.path();

    // The capture starts before the manager is built, so the expected single warning covers
    // construction and lookup together.
    LogCapture log;
    EOFileManager manager(V7050, dir, NoOverrides());
    EXPECT_EQ(manager.GetEOFilePath("ART.MUL"), last);
    const auto warnings = log.Texts("Warning");
    // An ASSERT, because reading warnings[0] from an empty list would be undefined behaviour.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Multiple files with ambiguous case found for ART.MUL, using " +
                               last.filename().string() + ". Check your data directory for duplicate files.");
}

TEST(EOFileManagerTest, OverrideMapIsAskedWithTheLowerCasedName) {
    const auto dir = TestSupport::ScratchDir("game");
    // The target lies outside the game folder and has a different file name, so this path can come
    // only from the override map and not from a folder match.
    const auto elsewhere = TestSupport::ScratchDir("other") / "my-cliloc.enu";
    Touch(elsewhere);
    EOFileManager manager(V7050, dir, OverrideFile(dir, "cliloc.enu=" + elsewhere.string() + "\n"));
    EXPECT_EQ(manager.GetEOFilePath("Cliloc.enu"), elsewhere);
    // An override that does not exist is still returned as written.
    EOFileManager missing(V7050, dir, OverrideFile(dir, "hues.mul=/nowhere/at/all/hues.mul\n"));
    EXPECT_EQ(missing.GetEOFilePath("HUES.MUL"), "/nowhere/at/all/hues.mul");
}

TEST(EOFileManagerTest, UnknownNamesAndRelativeFoldersGiveThePlainJoinedPath) {
    const auto dir = TestSupport::ScratchDir("game");
    Touch(dir / "tiledata.mul");
    EOFileManager manager(V7050, dir, NoOverrides());
    // A name with no match on disk is not an error at this stage: the caller gets folder / name
    // and meets the missing file when opening it.
    EXPECT_EQ(manager.GetEOFilePath("nothing.mul"), dir / "nothing.mul");
    // Joining a folder with a rooted path drops the folder, as std::filesystem::path does, so the
    // rooted name comes back unchanged.
    EXPECT_EQ(manager.GetEOFilePath("/abs/rooted.mul"), "/abs/rooted.mul");

    // Relative to the working directory: listed files are full paths, which
    // never equal the relative candidate.
    const auto cwd = std::filesystem::current_path();
    // The working directory belongs to the whole process. It has to be the parent while this
    // manager is built and asked, because "game" on its own is resolved against it.
    std::filesystem::current_path(dir.parent_path());
    EOFileManager relative(V7050, dir.filename(), NoOverrides());
    EXPECT_EQ(relative.GetEOFilePath("tiledata.mul"), dir.filename() / "tiledata.mul");
    // With no match found, the requested spelling is kept, so the upper-case name stays upper case
    // although the file on disk is lower case.
    EXPECT_EQ(relative.GetEOFilePath("TILEDATA.MUL"), dir.filename() / "TILEDATA.MUL");
    // Later tests must find the old working directory again. The checks above are EXPECT and not
    // ASSERT, so a failed one still reaches this line.
    std::filesystem::current_path(cwd);
}

TEST(EOFileManagerTest, PackedInstallationNeedsVersion7AndMainMisc) {
    const auto dir = TestSupport::ScratchDir("game");
    // Must run before mainmisc.eop is created: it shows that version 7 alone is not enough.
    EXPECT_FALSE(EOFileManager(0x07000000, dir, NoOverrides()).get_IsEOPInstallation());
    Touch(dir / "mainmisc.eop");
    struct Case {
        std::int32_t version;
        bool packed;
    };
    // With the file present, the version decides. 0x07000000 is the lowest value expected to count
    // as packed, so the bound is inclusive, and 0x06000E02 lies below it.
    for (const Case c : {Case{0x06000E02, false}, Case{0x07000000, true}, Case{V7050, true}}) {
        SCOPED_TRACE(c.version);
        EXPECT_EQ(EOFileManager(c.version, dir, NoOverrides()).get_IsEOPInstallation(), c.packed);
    }
}

// Records Load and ClearResources of every slot into one shared list.
class RecordingLoader : public EOFileLoader {
public:
    // Keeps its own copy of the name but only a reference to the list, so the list must still
    // exist whenever the manager calls Load or ClearResources on this loader.
    RecordingLoader(EOFileManager& manager, std::string name, std::vector<std::string>& events)
        : EOFileLoader(manager), name_(std::move(name)), events_(events) {}
    void Load() override { events_.push_back("load " + name_); }
    void ClearResources() override { events_.push_back("clear " + name_); }

private:
    std::string name_;
    std::vector<std::string>& events_;
};

// Puts a recording loader in each slot, so the test sees the sequence of calls without any game
// files. Loaders that depend on data from others rely on such an order, so a change to it should
// be deliberate.
TEST(EOFileManagerTest, LoadsAndDisposesInTheFixedOrders) {
    const auto dir = TestSupport::ScratchDir("game");
    EOFileManager manager(V7050, dir, NoOverrides());
    std::vector<std::string> events;
    for (Slot slot : EOFileManager::CreationOrder()) {
        manager.ReplaceLoaderForTests(slot, std::make_unique<RecordingLoader>(
                                                manager, std::string(EOFileManager::SlotName(slot)), events));
    }
    manager.Load(false, "ENU", std::nullopt);
    manager.Dispose();
    manager.Dispose(); // the second call does nothing

    // Clearing is neither the load order nor its reverse. Professions loads right after Skills but
    // is cleared after Verdata, and TileArt and StringDictionary load before Verdata but are
    // cleared after it. Verdata loads last, when the tables it patches are already filled.
    const std::vector<std::string> expected = {"load Animations",
                                               "load AnimData",
                                               "load Arts",
                                               "load Maps",
                                               "load Clilocs",
                                               "load Gumps",
                                               "load Fonts",
                                               "load Hues",
                                               "load TileData",
                                               "load Multis",
                                               "load Skills",
                                               "load Professions",
                                               "load Texmaps",
                                               "load Speeches",
                                               "load Lights",
                                               "load Sounds",
                                               "load MapImages",
                                               "load TileArt",
                                               "load StringDictionary",
                                               "load Verdata",
                                               "clear Animations",
                                               "clear AnimData",
                                               "clear Arts",
                                               "clear Maps",
                                               "clear Clilocs",
                                               "clear Gumps",
                                               "clear Fonts",
                                               "clear Hues",
                                               "clear TileData",
                                               "clear Multis",
                                               "clear Skills",
                                               "clear Texmaps",
                                               "clear Speeches",
                                               "clear Lights",
                                               "clear Sounds",
                                               "clear MapImages",
                                               "clear Verdata",
                                               "clear Professions",
                                               "clear TileArt",
                                               "clear StringDictionary"};
    // Comparing whole lists checks order and number at once: 20 loads and 20 clears, so a second
    // Dispose that cleared again would show up as extra entries.
    EXPECT_EQ(events, expected);
}

TEST(EOFileManagerTest, EveryLoaderHasATypedGetterOverItsOwnSlot) {
    EOFileManager manager(V7050, TestSupport::ScratchDir("game"), NoOverrides());
    // The getters return different pointer types. Casting each to the common base lets them share
    // one table and be compared with the result of GetLoader.
    const auto base = [](auto* loader) { return static_cast<EOFileLoader*>(loader); };
    const std::pair<Slot, EOFileLoader*> rows[] = {
        {Slot::Animations, base(manager.get_Animations())},
        {Slot::AnimData, base(manager.get_AnimData())},
        {Slot::Arts, base(manager.get_Arts())},
        {Slot::Maps, base(manager.get_Maps())},
        {Slot::Clilocs, base(manager.get_Clilocs())},
        {Slot::Gumps, base(manager.get_Gumps())},
        {Slot::Fonts, base(manager.get_Fonts())},
        {Slot::Hues, base(manager.get_Hues())},
        {Slot::TileData, base(manager.get_TileData())},
        {Slot::Multis, base(manager.get_Multis())},
        {Slot::Skills, base(manager.get_Skills())},
        {Slot::Texmaps, base(manager.get_Texmaps())},
        {Slot::Speeches, base(manager.get_Speeches())},
        {Slot::Lights, base(manager.get_Lights())},
        {Slot::Sounds, base(manager.get_Sounds())},
        {Slot::MapImages, base(manager.get_MapImages())},
        {Slot::Verdata, base(manager.get_Verdata())},
        {Slot::Professions, base(manager.get_Professions())},
        {Slot::TileArt, base(manager.get_TileArt())},
        {Slot::StringDictionary, base(manager.get_StringDictionary())},
    };
    // Fails when a slot is added to the enum without a row here, which would otherwise leave its
    // getter untested.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(Slot::Count));
    for (const auto& [slot, loader] : rows) {
        SCOPED_TRACE(EOFileManager::SlotName(slot));
        // Stops the test on an empty slot, since the loader is dereferenced two lines further
        // down.
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader, manager.GetLoader(slot));
        // Compares addresses: the manager itself is the folder its loaders refer to, not a copy,
        // so it has to outlive them.
        EXPECT_EQ(&loader->get_Folder(), static_cast<const EOFileFolder*>(&manager));
    }

    // A slot holding another kind of loader reads as empty through its getter.
    std::vector<std::string> events;
    // RecordingLoader derives directly from EOFileLoader and is not a fonts loader, so the typed
    // getter must check the real type and give null instead of a wrongly typed pointer.
    manager.ReplaceLoaderForTests(Slot::Fonts, std::make_unique<RecordingLoader>(manager, "Fonts", events));
    EXPECT_EQ(manager.get_Fonts(), nullptr);
    manager.Dispose();
    // Dispose leaves the loader objects in their slots. The getter still returns the hues loader,
    // which now reports itself disposed.
    EXPECT_TRUE(manager.get_Hues()->get_IsDisposed());
}

// A whole game folder: tile data, hues, radar colours and an optional verdata.mul.
class ManagerLoadTest : public TileDataFixture {
protected:
    // Writes the smallest folder on which the real loaders can run. The layout must be the one the
    // loader expects for the client version used later. The 4 counts static groups of 32 tiles,
    // which gives the 128 statics checked below, and static 64 falls within them.
    void WriteFolder(GameDataWriter::TileLayout layout) {
        GameDataWriter::TileDataBuilder(layout, 4)
            .Land(3, {0x200, 7, "grass"})
            .Static(64, {.flags = 0x10000000, .name = "roof"})
            .Write(dir_ / "tiledata.mul");
        // Only the first hue of the group gets colours. The group is written twice, so hue 9, the
        // first of the second group, starts out with the same ramp as hue 1.
        GameDataWriter::HueGroupRecord group;
        group.hues[0].colors = GameDataWriter::Ramp(0x7C00);
        GameDataWriter::WriteFile(dir_ / "hues.mul", GameDataWriter::Hues({group, group}));
        GameDataWriter::WriteFile(dir_ / "radarcol.mul", GameDataWriter::RadarColors({1, 2, 3}));
        TestSupport::ImageDataWriter::WriteEmptyImageFiles(dir_);
        // The families that cannot start without their files.
        TestSupport::TextDataWriter::WriteMinimal(dir_);
        TestSupport::AudioDataWriter::WriteMinimal(dir_);
        // The map loader needs one map file.
        GameDataWriter::WriteFile(dir_ / "map0.mul", GameDataWriter::Bytes(196, 0));
        GameDataWriter::WriteFile(dir_ / "fonts.mul",
                                  FontDataWriter::AsciiFonts({FontDataWriter::BlockFont(6, 12)}));
    }
    // An empty list still creates a file, one with no records. That is a different case from not
    // calling this at all.
    void WriteVerdata(const std::vector<GameDataWriter::VerdataPatch>& patches) {
        GameDataWriter::WriteFile(dir_ / "verdata.mul", GameDataWriter::Verdata(patches));
    }
    // Builds a replacement for a whole group of hues, with a new ramp in its first hue. File id 32
    // selects the hues, and the block id is the group number counted from 0.
    static GameDataWriter::VerdataPatch HuePatch(std::int32_t group, std::uint16_t top) {
        GameDataWriter::HueGroupRecord patch;
        patch.header = 0xABCD;
        patch.hues[0].colors = GameDataWriter::Ramp(top);
        return {.fileId = 32, .blockId = group, .data = GameDataWriter::HueGroup(patch)};
    }
};

TEST_F(ManagerLoadTest, VerdataIsForcedForOldClientsAndForAFileWithRecords) {
    struct Case {
        const char* name;
        std::int32_t version;
        bool useVerdata;
        int records; // -1: no verdata.mul
        const char* decision;
        bool patched;
    };
    const Case cases[] = {
        {"old client, asked off", 0x04000B00, false, 1, "Yes", true},
        {"old client, no file", 0x04000B00, false, -1, "Yes", false},
        {"new client, empty table", V7050, false, 0, "No", false},
        {"new client, records", V7050, false, 3, "Yes", true},
        {"new client, asked on, no file", V7050, true, -1, "Yes", false},
        {"5.0.0.97 itself, no file", 0x05000061, false, -1, "No", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh folder. The first one writes a verdata.mul, and if it stayed
        // behind, the second would no longer test a missing file.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Asks the loader which layout it will use for this version, so that the file written
        // matches the way it is read.
        WriteFolder(TileDataLoader::LayoutFor(c.version) == TileDataLayout::Old
                        ? GameDataWriter::TileLayout::Old
                        : GameDataWriter::TileLayout::New);
        // Zero passes this test too, so "empty table" gets a file without records while -1 leaves
        // the file out.
        if (c.records >= 0) {
            // The patches are identical and aim at the same group. Three records therefore give
            // three log lines but the same final colour as one.
            std::vector<GameDataWriter::VerdataPatch> patches;
            for (int i = 0; i < c.records; ++i)
                patches.push_back(HuePatch(1, 0x03E0));
            WriteVerdata(patches);
        }
        // A new capture for each case keeps messages of earlier rows out of the searches and
        // counts.
        LogCapture log;
        EOFileManager manager(c.version, dir_, NoOverrides());
        manager.Load(c.useVerdata, "ENU", std::nullopt);

        const auto traces = log.Texts("Trace");
        EXPECT_NE(std::find(traces.begin(), traces.end(), std::string("Use verdata.mul: ") + c.decision),
                  traces.end());
        const auto infos = log.Texts("Info");
        const bool patched =
            std::find(infos.begin(), infos.end(), ">> PATCHING WITH VERDATA.MUL") != infos.end();
        EXPECT_EQ(patched, c.patched);
        if (c.patched) {
            // Each record is logged, even when it rewrites a block that was already patched, so
            // the count equals the number of records.
            EXPECT_EQ(std::count(infos.begin(), infos.end(), ">>> patching  FileID: 32  -  BlockID: 1"),
                      c.records);
            EXPECT_EQ(infos.back(), "<< PATCHED.");
            // Hues are numbered from 1 with 8 to a group, so hue 9 is (9 - 1) / 8 = group 1, entry
            // 0. That is the entry HuePatch(1, 0x03E0) replaced; without the patch it keeps
            // 0x7C00.
            EXPECT_EQ(manager.get_Hues()->GetColor16(0x7C00, 9), 0x03E0);
        } else {
            EXPECT_EQ(manager.get_Hues()->GetColor16(0x7C00, 9), 0x7C00);
        }
        manager.Dispose();
    }
}

TEST_F(ManagerLoadTest, LoadFillsTablesAndReportsTheTime) {
    WriteFolder(GameDataWriter::TileLayout::New);
    LogCapture log;
    EOFileManager manager(V7050, dir_, NoOverrides());
    manager.Load(false, "ENU", std::nullopt);
    EXPECT_EQ(TileDataLoader::LandData.size(), 16384u);
    EXPECT_EQ(TileDataLoader::StaticData.size(), 128u);
    EXPECT_EQ(TileDataLoader::LandData[3].Name, u"grass");
    // Two groups of 8 hues each.
    EXPECT_EQ(manager.get_Hues()->get_HueCount(), 16);
    const auto traces = log.Texts("Trace");
    ASSERT_FALSE(traces.empty());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It also requires the time to be the last trace of the load.
    EXPECT_EQ(traces.back().rfind("Files loaded in: ", 0), 0u);
    // The number of milliseconds differs from run to run, so only the text on either side of it is
    // compared.
    EXPECT_EQ(traces.back().substr(traces.back().size() - 4), " ms!");
    manager.Dispose();
}

TEST_F(ManagerLoadTest, MissingTileDataFailsTheLoadWithItsPath) {
    WriteFolder(GameDataWriter::TileLayout::New);
    // Removed after the full folder was written, so that no other missing file can be the cause of
    // the error.
    std::filesystem::remove(dir_ / "tiledata.mul");
    EOFileManager manager(V7050, dir_, NoOverrides());
    try {
        manager.Load(false, "ENU", std::nullopt);
        // Reached only if Load returns normally. An exception of another type is not caught below
        // and fails the test as well.
        FAIL() << "expected a file-not-found error";
    } catch (const EOFileLoader::FileNotFoundError& e) {
        // The message is expected to be the bare path, with no text around it.
        EXPECT_EQ(std::string(e.what()), (dir_ / "tiledata.mul").string());
    }
}

TEST_F(ManagerLoadTest, ArtDefRunsBeforeVerdataOnTheLoadedTileData) {
    WriteFolder(GameDataWriter::TileLayout::Old);
    // Land 40 is empty and takes land 3 ("grass") from art.def; verdata then
    // rewrites group 0, so land 3 ends patched while land 40 keeps the copy.
    GameDataWriter::WriteText(dir_ / "art.def", "40 {3}\n");
    // A land group has 32 tiles, and the patch replaces them together. Land 3 is in group 0, while
    // land 40 is in group 1 (40 / 32 = 1), so the patch cannot reach it directly.
    std::vector<GameDataWriter::LandRecord> block(32);
    block[3] = {0x80, 9, "patched"};
    WriteVerdata({{.fileId = 30,
                   .blockId = 0,
                   .data = GameDataWriter::LandGroup(GameDataWriter::TileLayout::Old, block)}});
    // The old version is what turns verdata on, although Load is passed false, and it also calls
    // for the old layout used above.
    EOFileManager manager(0x04000B00, dir_, NoOverrides());
    manager.Load(false, "ENU", std::nullopt);
    EXPECT_EQ(TileDataLoader::LandData[3].Name, u"patched");
    EXPECT_EQ(TileDataLoader::LandData[3].TexID, 9);
    // This line proves the order: had verdata run first, art.def would have copied "patched" to
    // land 40.
    EXPECT_EQ(TileDataLoader::LandData[40].Name, u"grass");
    manager.Dispose();
}

} // namespace
