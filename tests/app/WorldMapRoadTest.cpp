// The world map in the running client: the game actions open it over the test shard's world, its
// facet picture is built on the worker and put in place between frames, and a second opening reads
// the cached picture instead of building it again.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>

#include "app/BootFixture.h"
#include "app/Bootstrap.h"
#include "app/GameController.h"
#include "app/LoginRoad.h"
#include "base/text/ResGumps.h"
#include "config/CRVEnviroment.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Map.h"
#include "game/managers/JournalEntry.h"
#include "game/managers/JournalManager.h"
#include "gumps/WorldMapGump.h"
#include "gumps/WorldMapImage.h"
#include "platform/Texture2D.h"
#include "scenes/GameScene.h"
#include "support/LogCapture.h"
#include "support/SampleGameFolder.h"
#include "support/TestLoginShard.h"
#include "ui/GumpKinds.h"
#include "ui/UIManager.h"

namespace {

using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;

// Runs the whole client once and drives the world map from a callback called frame by frame. A
// small state machine opens the map, waits for the built picture, closes the window, opens it
// again and waits for the picture to be read from the cache. Most figures are copied into locals
// on the way, since the windows are gone when the boot returns, and are checked afterwards with
// the journal and the cache folder. The journal is shared by the whole process, so it is emptied
// before and after the test to keep the count of notices its own.
class WorldMapRoadTest : public AppTest::BootFixture {
protected:
    void SetUp() override {
        SetUpBoot("worldmap-road");
        SampleGameFolder::Write(folder / "game");
        JournalManager::Entries().clear();
    }
    void TearDown() override { JournalManager::Entries().clear(); }

    TestSupport::LogCapture log;
};

TEST_F(WorldMapRoadTest, TheActionsOpenTheMapWhosePictureIsBuiltOnceAndThenReadFromTheCache) {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Ardan", false)}}};
    TestLoginShard shard(options);

    // A phase moves on only when its condition holds, and the last one reached is checked after
    // the run, so a wait that never ends can be told from a wrong result.
    enum class Phase { Enter, Building, Reopen, Reading, Done } phase = Phase::Enter;
    // The starting values differ from the expected 1, 1 and 0, so a phase that was never reached
    // cannot pass by chance.
    std::int32_t builds = -1, reads = -1, width = 0, facet = -2;
    std::filesystem::path cacheFolder;
    const auto windows = [] { return std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current()); };
    AppTest::LoginRoad road({.stepsEast = 0, .readGround = false, .frame = [&](GameController& game) {
        auto* scene = dynamic_cast<GameScene*>(game.CurrentScene());
        // The callback also runs during login and loading; until there is a player it only asks
        // for another frame.
        if (!scene || !scene->IsLoaded() || !scene->get_World().Player)
            return false;
        World& world = scene->get_World();
        const std::shared_ptr<UIManager> ui = windows();
        const std::shared_ptr<WorldMapGump> map = ui ? ui->GetGump<WorldMapGump>() : nullptr;
        switch (phase) {
        case Phase::Enter:
            GameActions::OpenWorldMap(world);
            phase = Phase::Building;
            return false;
        case Phase::Building:
            // The window exists before its picture does, so each part is tested in turn until the
            // texture is in place.
            if (!map || !map->Images || !map->Images->get_MapTexture())
                return false;
            // Everything needed from this window is copied before it is disposed of.
            builds = map->Images->get_Builds();
            width = map->Images->get_MapTexture()->Width();
            facet = map->Images->get_TextureFacet();
            cacheFolder = map->Images->MapsCacheFolder;
            map->Dispose();
            phase = Phase::Reopen;
            return false;
        case Phase::Reopen:
            // The disposed window may still be listed for a while; opening is held back until it
            // is gone, so that the second opening makes a new window.
            if (map)
                return false;
            GameActions::OpenWorldMap(world);
            // Opening again while one is open brings it forward instead of making a second.
            GameActions::OpenWorldMap(world);
            phase = Phase::Reading;
            return false;
        case Phase::Reading: {
            // Waits for the read to be counted, which can come before the texture is in place; the
            // texture is checked in the next phase.
            if (!map || map->Images->get_Reads() == 0)
                return false;
            reads = map->Images->get_Reads();
            // In front of the normal windows; the top bar keeps the front layer.
            const auto& gumps = ui->get_Gumps();
            const auto front = std::find_if(gumps.begin(), gumps.end(), [](const auto& gump) { return gump->Layer != 0; });
            EXPECT_TRUE(front != gumps.end() && *front == map);
            EXPECT_EQ(std::count_if(ui->get_Gumps().begin(), ui->get_Gumps().end(),
                                    [](const auto& gump) { return dynamic_cast<WorldMapGump*>(gump.get()); }),
                      1);
            phase = Phase::Done;
            return false;
        }
        case Phase::Done:
            // One more frame: the read picture was put in place between frames.
            EXPECT_TRUE(map && map->Images->get_MapTexture());
            // The count is unchanged after the second opening, so that picture came from the
            // cache. It also shows that the count outlives the first window.
            EXPECT_EQ(map->Images->get_Builds(), builds);
            // gumps.xml's kind 18 makes the same window over the same tables.
            if (const GumpKinds::Kind* kind = GumpKinds::Shared().Find(18); kind && kind->Create) {
                const std::shared_ptr<Game::UI::Controls::Control> restored = kind->Create(world);
                const auto* restoredMap = dynamic_cast<WorldMapGump*>(restored.get());
                // The same Images pointer, not just equal contents: a restored window shares the
                // picture tables with the open one.
                EXPECT_TRUE(restoredMap && restoredMap->Images == map->Images);
                restored->Dispose();
            } else {
                ADD_FAILURE() << "no window kind 18";
            }
            // Ends the road; the phases before it return false to be given another frame.
            return true;
        }
        return true;
    }});
    road.Install();

    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Boot returns only when the client has closed, so the locals written by the callback are
    // final below. Any other result stops the test here.
    ASSERT_EQ(Bootstrap::Boot(nullptr, AppTest::LoginRoad::Arguments((folder / "game").string(), shard.LoginPort(),
                                                                      "tester", "s3cret",
                                                                      SampleGameFolder::ClientVersionText)),
              Bootstrap::BootResult::Closed);
    EXPECT_EQ(phase, Phase::Done) << "stopped at frame " << road.frames;
    // The first opening built the picture, so none was in the cache when the test began.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(facet, 0);
    EXPECT_EQ(width, 7168 + 2);
    // Both loads told the player, from the main thread.
    std::int32_t notices = 0;
    // A null entry adds 0 and a matching one adds 1.
    for (const auto& entry : JournalManager::Entries())
        notices += entry && entry->Text == ResGumps::get_WorldMapLoaded();
    // One notice for the build and one for the read: 1 + 1 = 2.
    EXPECT_EQ(notices, 2);
    // Stops here if the Building phase never stored the folder, because the directory iterator
    // below throws on an empty path.
    ASSERT_FALSE(cacheFolder.empty());
    EXPECT_EQ(cacheFolder, CRVEnviroment::ProgramFolder() / "Data" / "Client" / "MapsCache");
    std::int32_t pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cacheFolder))
        pictures += entry.path().extension() == ".png";
    // Two openings leave a single picture behind, so the read did not write another beside it.
    EXPECT_EQ(pictures, 1);
}

} // namespace
