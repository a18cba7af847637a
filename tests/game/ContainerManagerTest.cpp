/*
 * Checks the container table, from its text file to the lookup by graphic, and the choice of a
 * screen position for a container that opens. The manager reads its file while the world is built,
 * so a test has to write the file before it creates a TestWorld. Placement takes its surroundings
 * from an IContainerPlacement and leaves the result in the manager's X and Y. These persist
 * between calls, so the order of the calls in a placement test is part of what it checks.
 */
#include "game/managers/ContainerManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "config/CRVEnviroment.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/IContainerPlacement.h"
#include "game/Item.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

// Answers placement queries from plain maps and fields that a test can change between calls. A key
// absent from its map gives nullopt, which stands for no saved position, no art or no open window.
class FakePlacement : public IContainerPlacement {
public:
    std::map<std::uint32_t, Point> saved;
    std::map<std::uint16_t, Size> gumps;
    std::map<std::uint32_t, Point> windows;
    float scale = 1.0f;
    Size client{1000, 800};
    Point origin{0, 0};

    std::optional<Point> SavedPosition(std::uint32_t serial) const override { return Find(saved, serial); }
    std::optional<Size> GumpSize(std::uint16_t graphic) const override { return Find(gumps, graphic); }
    float ContainerScale() const override { return scale; }
    Size ClientSize() const override { return client; }
    Point WorldViewOrigin() const override { return origin; }
    std::optional<Point> ContainerWindowPosition(std::uint32_t serial) const override {
        return Find(windows, serial);
    }

private:
    template <typename M, typename K>
    static std::optional<typename M::mapped_type> Find(const M& map, K key) {
        const auto found = map.find(key);
        return found == map.end() ? std::nullopt : std::optional(found->second);
    }
};

using TestSupport::ReadAll;

class ContainerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = TestSupport::ScratchDir("containers");
        // Has to happen before any TestWorld exists, because the manager looks for its file below
        // this folder on construction.
        CRVEnviroment::SetProgramFolderForTests(folder_);
    }
    void TearDown() override {
        ProfileManager::Current.reset();
        CRVEnviroment::SetProgramFolderForTests({});
    }

    std::filesystem::path File() const { return folder_ / "Data" / "Client" / "containers.txt"; }
    void WriteFile(const std::string& text) const {
        std::filesystem::create_directories(File().parent_path());
        std::ofstream(File(), std::ios::binary) << text;
    }
    // The returned reference points into ProfileManager::Current, so it dangles once another call
    // replaces the profile or TearDown resets it.
    Profile& UseProfile(bool override, std::int32_t setting) {
        ProfileManager::Current = std::make_shared<Profile>();
        ProfileManager::Current->OverrideContainerLocation = override;
        ProfileManager::Current->OverrideContainerLocationSetting = setting;
        return *ProfileManager::Current;
    }

    std::filesystem::path folder_;
};

TEST_F(ContainerManagerTest, AMissingFileIsWrittenWithTheBuiltInTableAndReadBack) {
    TestSupport::TestWorld world;
    ContainerManager& manager = *world->ContainerManager;
    const std::string text = ReadAll(File());
    EXPECT_EQ(text, ContainerManager::BuiltInText());

    std::istringstream lines(text);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    // Five header lines come before 75 rows. The table below also has 75 entries, so no graphic
    // occurs twice in the built-in text.
    ASSERT_EQ(all.size(), 80u);
    EXPECT_EQ(all[0], "# FORMAT");
    EXPECT_EQ(all[2], "# LEFT = X,  TOP = Y,  RIGHT = X + WIDTH,  BOTTOM = Y + HEIGHT");
    EXPECT_EQ(all[3], "");
    EXPECT_EQ(all[4], "");
    EXPECT_EQ(all[5], "7 0 0 30 30 270 170 0 0 0");
    EXPECT_EQ(all[7], "60 72 88 44 65 186 159 80 105 162");
    EXPECT_EQ(all[79], "40167 0 0 44 65 186 159 0 0 0");
    EXPECT_EQ(text.find('\r'), std::string::npos);

    // Taken by value, so that MakeDefault cannot change it. Equality then proves that the text
    // form loses nothing of the built-in data.
    const auto read = manager.get_Table();
    manager.MakeDefault();
    EXPECT_EQ(read, manager.get_Table());
    ASSERT_EQ(read.size(), 75u);
    for (const std::uint16_t graphic : {60, 30558, 30560, 30562})
        EXPECT_EQ(read.at(graphic).MinimizerArea.width * read.at(graphic).MinimizerArea.height, 256)
            << graphic;
    EXPECT_EQ(read.at(30560).MinimizerArea, (Platform::Rectangle{105, 178, 16, 16}));
    EXPECT_EQ(read.at(30560).IconizedGraphic, 30561);
    EXPECT_TRUE(read.at(1769).MinimizerArea.IsEmpty());
    EXPECT_EQ(read.at(10851).OpenSound, 391);
    EXPECT_EQ(read.at(10851).CloseSound, 457);
}

TEST_F(ContainerManagerTest, AnExistingFileIsReadAsItIsAndARebuildReplacesIt) {
    WriteFile("# mine\n63 79 88 19 47 182 123\n");
    TestSupport::TestWorld world;
    ContainerManager& manager = *world->ContainerManager;
    EXPECT_EQ(ReadAll(File()), "# mine\n63 79 88 19 47 182 123\n");
    ASSERT_EQ(manager.get_Table().size(), 1u);

    // The old file is longer than the built-in text and ends in a valid row for graphic 1. If the
    // rebuild overwrote it without truncating, the tail would remain and that row would load.
    WriteFile(ContainerManager::BuiltInText() + std::string(5000, '#') + "\n1 2 3 4 5 6 7\n");
    manager.BuildContainerFile(true);
    EXPECT_EQ(ReadAll(File()), ContainerManager::BuiltInText());
    EXPECT_EQ(manager.get_Table().size(), 75u);
    EXPECT_EQ(manager.get_Table().count(1), 0u);
}

TEST_F(ContainerManagerTest, LinesLoadWithTheirRequiredAndOptionalValues) {
    struct Case {
        const char* line;
        bool loads;
        ContainerData data; // when it loads
    };
    // A row holds the graphic, the open and close sounds and the four edges, then optionally the
    // iconized graphic and the minimizer's left and top. ContainerData has another order, with the
    // sounds after the edges. The minimizer is always 16 by 16, so 105 162 becomes {105, 162, 16,
    // 16}.
    const Case cases[] = {
        {"63 79 88 19 47 182 123", true, {63, 19, 47, 182, 123, 79, 88, {}, 0}},
        {"63,79,88,19,47,182,123", true, {63, 19, 47, 182, 123, 79, 88, {}, 0}},
        {"63 79 88 19 47 182 123 ; note 1 2 3", true, {63, 19, 47, 182, 123, 79, 88, {}, 0}},
        {"60 72 88 44 65 186 159 80 x 5", true, {60, 44, 65, 186, 159, 72, 88, {}, 80}},
        {"60 72 88 44 65 186 159 80 105 162 9 9",
         true,
         {60, 44, 65, 186, 159, 72, 88, {105, 162, 16, 16}, 80}},
        {"60 72 88 44 65 186 159 0 0 7", true, {60, 44, 65, 186, 159, 72, 88, {0, 7, 16, 16}, 0}},
        {"60 72 88 -4 +5 186 159 70000 1 1", true, {60, -4, 5, 186, 159, 72, 88, {}, 0}},
        {"60\t72 88 44 65 186 159\r", true, {60, 44, 65, 186, 159, 72, 88, {}, 0}},
        {"60 72 88 44 65 186", false, {}},
        {"70000 0 0 1 2 3 4", false, {}},
        {"60 -1 0 1 2 3 4", false, {}},
        {"60 0 0 1 2 3 2147483648", false, {}},
        {"60 0 0 1 2 three 4", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WriteFile(std::string("# a\n\n") + c.line + "\n");
        // Capture starts before the world is built, since the warning is logged during
        // construction.
        TestSupport::LogCapture log;
        TestSupport::TestWorld world;
        const auto& table = world->ContainerManager->get_Table();
        if (c.loads) {
            ASSERT_EQ(table.size(), 1u);
            EXPECT_EQ(table.begin()->second, c.data);
            EXPECT_EQ(log.Text().find("containers.txt"), std::string::npos);
        } else {
            EXPECT_TRUE(table.empty());
            // The third line of the file: the table counts its lines from 0.
            bool warned = false;
            for (const auto& line : log.Lines())
                warned |= line.level == "Warning" &&
                          line.text == "containers.txt line 2: error parsing container data";
            EXPECT_TRUE(warned) << log.Text();
        }
    }
}

TEST_F(ContainerManagerTest, ALaterLineReplacesAnEarlierOneAndUnknownGraphicsGetTheFallback) {
    WriteFile("9 1 1 1 1 1 1\n9 2 2 2 2 2 2\n");
    TestSupport::TestWorld world;
    ContainerManager& manager = *world->ContainerManager;
    EXPECT_EQ(manager.Get(9).OpenSound, 2);

    // An unknown graphic gets a default entry under its own number, without sounds or minimizer.
    // The entry joins the table in memory, but the file is not touched.
    const ContainerData fallback = manager.Get(12345);
    EXPECT_EQ(fallback, (ContainerData{12345, 44, 65, 186, 159, 0, 0, {}, 0}));
    EXPECT_EQ(manager.get_Table().count(12345), 1u);
    EXPECT_EQ(manager.Get(12345), fallback);
    EXPECT_EQ(ReadAll(File()).find("12345"), std::string::npos);
}

class ContainerPlacementTest : public ContainerManagerTest {
protected:
    void SetUp() override {
        ContainerManagerTest::SetUp();
        world_ = std::make_unique<TestSupport::TestWorld>();
        view_.gumps[60] = {200, 150};
    }
    // The world goes first, while the program folder and profile it may use are still in place.
    void TearDown() override {
        world_.reset();
        ContainerManagerTest::TearDown();
    }
    ContainerManager& Manager() { return *(*world_)->ContainerManager; }
    // Reads X and Y back from the manager, so a call that leaves the position alone returns that
    // of the call before.
    std::pair<std::int32_t, std::int32_t> Open(std::uint32_t serial = 0x40000001,
                                               std::uint16_t graphic = 60) {
        Manager().CalculateContainerPosition(view_, serial, graphic);
        return {Manager().X, Manager().Y};
    }

    std::unique_ptr<TestSupport::TestWorld> world_;
    FakePlacement view_;
};

TEST_F(ContainerPlacementTest, TheCascadeStepsAndRestartsAtTheEdges) {
    using P = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(Open(), P(60, 60));
    EXPECT_EQ(Open(), P(80, 80));
    // Runs the 3rd to the 29th opening. Each step adds 20, so the 30th lands at 40 + 30 * 20 =
    // 640, where the window ends at 790 of 800. The next would end at 660 + 150 = 810.
    for (int i = 3; i < 30; ++i)
        Open();
    EXPECT_EQ(Open(), P(640, 640));
    EXPECT_EQ(Open(), P(40, 40)); // the 31st passes the bottom edge
    EXPECT_EQ(Open(), P(60, 60));

    // Without a profile the cascade serves as well; a scaled window counts at its scaled size.
    view_.scale = 5.0f;
    EXPECT_EQ(Open(), P(40, 40)); // 1000 by 750 fits nowhere in four attempts
}

TEST_F(ContainerPlacementTest, ModesEdgesAndRememberedPositions) {
    using P = std::pair<std::int32_t, std::int32_t>;
    UseProfile(true, 1);
    // Setting 1 is the top right corner: 1000 - 200 = 800.
    EXPECT_EQ(Open(), P(800, 0));

    Profile& profile = UseProfile(true, 2);
    profile.OverrideContainerLocationPosition = {100, 100};
    view_.gumps[61] = {300, 200};
    // Setting 2 centres the window on the stored point: 100 - 300 / 2 = -50 and 100 - 200 / 2 = 0.
    // A negative left edge is left as it is.
    EXPECT_EQ(Open(0x40000001, 61), P(-50, 0));

    profile.OverrideContainerLocationPosition = {990, 790};
    // Centring gives 840, 690. Both far edges pass the client area, so the window's width and
    // height are subtracted once each, giving 540 and 490.
    EXPECT_EQ(Open(0x40000001, 61), P(540, 490)); // moved back by its own size

    // A setting with no placement of its own keeps X and Y, yet the edge correction still runs:
    // 900 + 300 exceeds 1000, so X becomes 600.
    profile.OverrideContainerLocationSetting = 7;
    Manager().X = 900;
    Manager().Y = 10;
    EXPECT_EQ(Open(0x40000001, 61), P(600, 10));

    // A saved position wins over the profile's override.
    view_.saved[0x40000001] = {5, 6};
    EXPECT_EQ(Open(), P(5, 6));

    Manager().X = 123;
    Manager().Y = 456;
    EXPECT_EQ(Open(0x40000002, 999), P(123, 456)); // no art for the graphic
}

TEST_F(ContainerPlacementTest, NearTheObjectFollowsWhoHoldsTheContainer) {
    using P = std::pair<std::int32_t, std::int32_t>;
    UseProfile(true, 0);
    view_.origin = {10, 20};
    World& world = world_->Get();
    PlayerMobile& player = world_->EnterWorld();
    player.ScreenPosition = {300, 200};

    Item& bank = world.GetOrCreateItem(0x40000010);
    bank.Layer = 29;
    world.PutIntoContainer(bank, player);
    // An item held by a mobile goes by that mobile's screen position plus the view origin: 300 +
    // 10 + 40 = 350, and 200 + 20 less half the height of 150 is 145.
    EXPECT_EQ(Open(0x40000010), P(350, 145));

    Item& box = world.GetOrCreateItem(0x40000011);
    world.PutIntoContainer(box, bank);
    view_.windows[0x40000010] = {600, 100};
    // Inside another container the holder's open window counts instead: 100 to its right at the
    // same height, without the view origin.
    EXPECT_EQ(Open(0x40000011), P(700, 100));
    view_.windows.clear();
    EXPECT_EQ(Open(0x40000011), P(700, 100)); // the holder's window is closed: unchanged

    Mobile& horse = world.GetOrCreateMobile(0x00000200);
    horse.ScreenPosition = {100, 400};
    Item& pack = world.GetOrCreateItem(0x40000012);
    world.PutIntoContainer(pack, horse);
    EXPECT_EQ(Open(0x40000012), P(150, 345));

    Item& chest = world.GetOrCreateItem(0x40000013);
    chest.ScreenPosition = {500, 500};
    EXPECT_EQ(Open(0x40000013), P(550, 445));

    chest.ScreenPosition = {980, 780};
    // Before the correction the position is 1030, 725. Taking off the window's 200 by 150 gives
    // 830, 575.
    EXPECT_EQ(Open(0x40000013), P(830, 575)); // then corrected at the right and bottom edges

    // Starts from the 830, 575 left by the call before: 830 + 200 passes 1000, so X drops to 630,
    // while 575 + 150 fits and Y stays.
    EXPECT_EQ(Open(0x40000099), P(630, 575)); // unknown item: unchanged, yet still corrected
}

} // namespace
