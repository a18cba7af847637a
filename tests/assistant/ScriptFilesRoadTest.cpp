// Scripts from real files on their way to the runner: a profiles root with the player's saved
// scripts, a game folder with routines.json and a routine's script, and a small real map. The host
// reads called scripts through the store (whatever the case of the call) and the shard's harvest
// resources through the routine set; the runner steps the scripts frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../scenes/effects/LandFixture.h"
#include "assistant/AssistantGate.h"
#include "assistant/AssistantJournal.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/AssistantLibrary.h"
#include "assistant/script/AssistantRoutines.h"
#include "assistant/script/AssistantRunner.h"
#include "assistant/script/AssistantStore.h"
#include "core/Utf.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// The "rock" resource in routines.json has to cover this graphic, or findtile would find nothing
// in these tests.
constexpr std::uint16_t RockFace = 35;

// Puts the script store, the routine set, the assistant host and the runner together on real
// files. A script reports back by setting timers, which the tests look up after the run.
class ScriptFilesRoadTest : public ::testing::Test {
protected:
    // The store is built from root, which works because root is declared before it: members are
    // initialised in the order of their declaration.
    ScriptFilesRoadTest()
        : root(TestSupport::ScratchDir("script-files-road")), store(AssistantStore::FolderIn(root / "profiles")) {
        routines = root / "game" / "assistant";
        fs::create_directories(routines);
        fs::copy_file(TestSupport::SourceDir() / "tests/assistant/data/routines.json", routines / "routines.json");
        // Rock faces two and four tiles east of the player at (32, 32).
        LandTest::MW::StaticsOfBlock block{4 * 8 + 4, {{RockFace, 2, 0, 0, 0}, {RockFace, 4, 0, 0, 0}}};
        // Block 36 (4 * 8 + 4) starts at tile (32, 32), as a block is 8 tiles wide, so the offsets
        // 2 and 4 put the rock faces at (34, 32) and (36, 32).
        world = LandTest::BuildWorld("script-files-road-map", [](std::int32_t, std::int32_t) {
            return LandTest::MW::Cell{3, 0};
        }, {block});
        // Must come after the copy above, which puts the file in place.
        set = AssistantRoutineSet::ReadFile(routines / "routines.json");
        host = std::make_unique<AssistantHost>(*world->world, gate, journal,
                                               [this](const std::u16string& name) { return store.Read(name); });
        host->ResourceByName = [this](std::u16string_view id) { return set->Resource(id); };
        runner.Stopped = [this](AssistantStop reason) { stop = reason; };
    }

    // Runs a script to its end, one frame every 16 ms.
    void Run(const std::u16string& title, const std::optional<std::u16string>& text) {
        const auto error = runner.Start(title, text, *host, false, now);
        ASSERT_FALSE(error) << Utf::ToUtf8(error->Text(false));
        // The 1000 frames, 16 seconds of script time, keep a script that does not end from hanging
        // the test; the check after the loop then fails.
        for (int frame = 0; runner.Run && frame < 1000; ++frame) {
            now += 16;
            // The host's clock is set before the tick, so commands run in this frame read the same
            // time as the runner.
            host->set_Now(now);
            runner.Tick(now, true, true, true, false);
        }
        ASSERT_FALSE(runner.Run);
    }
    // Timers are stored under the folded key of their name, so the lookup has to fold the name the
    // same way.
    bool TimerSet(const std::u16string& name) const { return host->Timers.contains(ScriptText::Key(name)); }

    fs::path root;
    fs::path routines;
    AssistantStore store;
    ChunkTest::GlobalTables tables;
    std::unique_ptr<ChunkTest::ChunkWorld> world;
    std::shared_ptr<const AssistantRoutineSet> set;
    AssistantGate gate;
    AssistantJournal journal;
    // Declared after the world, gate and journal it is built with, and so destroyed before them.
    std::unique_ptr<AssistantHost> host;
    AssistantRunner runner;
    AssistantStop stop = AssistantStop::None;
    std::int64_t now = 5000;
};

TEST_F(ScriptFilesRoadTest, ASavedScriptCallsAnotherWhateverTheCaseAndFindsTheShardsRockFaces) {
    fs::create_directories(store.Folder());
    // Binary mode keeps the \r\n as written, so this file has Windows line ends while the script
    // saved through the store has \n.
    std::ofstream(store.Folder() / "Helper.txt", std::ios::binary) << "if findtile \"rock\" 5\r\n"
                                                                      "    settimer \"found\" 0\r\n"
                                                                      "endif\r\n";
    ASSERT_TRUE(store.Write(u"Harvest", u"call \"HELPER\"\nif tiledistance == 2\n    settimer \"near\" 0\nendif\n"));
    // "harvest" differs from the saved "Harvest" by case alone and counts as the same script, so
    // the write is turned down instead of replacing it.
    EXPECT_FALSE(store.Write(u"harvest", u"say lost")) << "the saved script is kept";
    EXPECT_EQ(store.Names(), (std::vector<std::u16string>{u"Harvest", u"Helper"}));

    Run(u"Harvest", store.Read(u"harvest"));
    EXPECT_EQ(stop, AssistantStop::Finished);
    EXPECT_TRUE(TimerSet(u"found"));
    EXPECT_TRUE(TimerSet(u"near"));
    // The nearer face at distance 2 is chosen. The place was found inside the called script, yet
    // the caller's tiledistance reads it, so both share the host's tile state.
    EXPECT_EQ(host->Tiles.Place, (ResourceTile{34, 32, 0, RockFace, true}));
}

TEST_F(ScriptFilesRoadTest, ARoutineFromTheGameFolderRestsItsPlaceAndMovesOnToTheNextOne) {
    ASSERT_FALSE(set->Error);
    const AssistantRoutine* mining = set->Routine(u"mining");
    ASSERT_TRUE(mining);
    // The first findtile takes the face at distance 2 and ignoretile rests it, so the second has
    // to pass it over and take the one at distance 4. Without the rest, tiledistance would be 2
    // again and the timer would stay unset.
    std::ofstream(routines / "mining.txt", std::ios::binary) << "if findtile rock\n"
                                                                "    ignoretile\n"
                                                                "endif\n"
                                                                "if findtile rock and tiledistance == 4\n"
                                                                "    settimer \"second\" 0\n"
                                                                "endif\n";
    Run(mining->Name.Of(false), AssistantRoutineSet::ReadScript(routines, mining->Script));
    EXPECT_EQ(stop, AssistantStop::Finished);
    EXPECT_TRUE(TimerSet(u"second"));
    EXPECT_EQ(host->Tiles.RestUntil.size(), 1u);
    // The rest began in an earlier frame than the final now, so slightly less than 600000 ms
    // remain; the bound leaves one second for the frames in between.
    EXPECT_GT(host->Tiles.RestUntil.begin()->second, now + 599000) << "the rock's rest of 600 s";
}

TEST_F(ScriptFilesRoadTest, AReadyMadeScriptBuiltFromSavedAnswersStartsOnTheRunner) {
    const AssistantLibraryEntry& potions = *AssistantLibrary::Entry(u"lib-potions");
    const AssistantChoices saved = AssistantRoutineSet::ParseChoices(u"lib-potions.life=70;lib-potions.cure=no");
    const std::u16string text = AssistantLibrary::Script(potions, AssistantRoutineSet::ChoicesOf(potions.Routine, &saved), true);
    ASSERT_FALSE(runner.Start(potions.Routine.Name.Of(true), text, *host, false, now));
    // The saved life=70 must turn up as the number in the generated condition.
    EXPECT_NE(text.find(u"elseif hitspercent < 70 and findtype 0x0F0C"), std::u16string::npos);
    // No tick is run here: a start without an error shows that the generated text parses, and the
    // script is then stopped by hand.
    runner.Stop(AssistantStop::Player);
}

} // namespace
