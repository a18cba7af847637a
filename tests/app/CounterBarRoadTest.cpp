// The roads of the counter bar and the loot grid over the local test shard. The counter bar: the
// production program logs in, the bar is opened as the settings page opens it, a candle stack lifted
// from the backpack window with the mouse and released over the bar makes a cell and goes back to
// the bag, the cell counts the stack, and a double click on it uses the candles at the shard; quitting
// writes gumps.xml, and the next run's login brings the bar and the backpack window back. The loot
// grid: a corpse on the ground is opened, and a click on its cell picks the loot up into the backpack
// at the shard.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "config/CRVEnviroment.h"
#include "config/ProfileManager.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/ContainerGump.h"
#include "gumps/CounterBarGump.h"
#include "gumps/GridLootGump.h"
#include "gumps/controls/ItemGump.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketWindow.h"
#include "platform/Event.h"
#include "scenes/GameScene.h"
#include "support/FakeMouseDevice.h"
#include "support/PacketBuilder.h"
#include "ui/Mouse.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"

namespace {

using Game::UI::Controls::ItemGump;
using Game::UI::Gumps::ContainerGump;
using Game::UI::Gumps::CounterBarGump;
using Game::UI::Gumps::GridLootGump;
using TestSupport::PacketBuilder;
using TestSupport::SampleGameFolder;
using TestSupport::TestLoginShard;

// All three serials leave the top bit clear. That matters because WithBackpackAndCorpse sets that
// bit on the corpse's packet and Uses masks it off the serials it reads.
constexpr std::uint32_t CandleStack = 0x4F000020;
constexpr std::uint32_t CorpseSerial = 0x4F000030;
constexpr std::uint32_t Loot = 0x4F000031;

// The sample backpack with its items replaced by one stack of 12 candles at 70, 90. The first test
// counts on these numbers: the cell must read 12 and the drop packet must carry x 70.
TestLoginShard::Container Backpack() {
    TestLoginShard::Container backpack = TestLoginShard::SampleBackpack();
    backpack.items = {{CandleStack, SampleGameFolder::Candle, 12, 70, 90, 0}};
    return backpack;
}

// A corpse beside the starting tile holding a coin, and the packet that puts it on the ground.
TestLoginShard::Options WithBackpackAndCorpse() {
    TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
    const TestLoginShard::Container backpack = Backpack();
    // The backpack goes in twice, worn here and listed in options.containers below. Both come from
    // one local, so their serials agree. The character has to be complete before it is moved into
    // Account.
    character.equipment.push_back(TestLoginShard::BackpackOf(backpack));
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(std::move(character));
    TestLoginShard::Container corpse;
    corpse.serial = CorpseSerial;
    corpse.gump = ContainerGump::CorpseGumpGraphic;
    corpse.items = {{Loot, SampleGameFolder::GoldCoin, 1, 40, 50, 0}};
    options.containers = {backpack, corpse};
    // The corpse's amount is the body it was.
    options.worldPackets.push_back(PacketBuilder::Variable(0x1A)
                                       .U32(CorpseSerial | 0x80000000)
                                       .U16(ContainerGump::CorpseItemGraphic)
                                       .U16(400)
                                       .U16(SampleGameFolder::StartX + 1)
                                       .U16(SampleGameFolder::StartY)
                                       .I8(0)
                                       .Build());
    // The top bit set on the serial in this packet announces the amount field. Without it 400
    // would be read as the x coordinate.
    return options;
}

// Both tests start from the same account, backpack and corpse. The helpers look windows up afresh
// on each call, because a step that returns false is tried again later and a window may open or
// close in between.
class CounterBarRoadTest : public AppTest::ShardRoadTest {
protected:
    CounterBarRoadTest() : ShardRoadTest("counter-bar-road", WithBackpackAndCorpse()) {}

    // Null until the game scene is current, loaded and has a player, so the first step of a road
    // can wait on it. Later steps dereference the result unchecked and rely on that first step
    // having passed.
    static World* GameWorld(GameController& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        return scene && scene->IsLoaded() && scene->get_World().Player ? &scene->get_World() : nullptr;
    }
    // A disposed window counts as closed, and a missing window manager gives null too, so callers
    // need one null test. Without a serial, the window is looked up by its type alone.
    template <typename T>
    static std::shared_ptr<T> Open(std::optional<std::uint32_t> serial = std::nullopt) {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<T>(serial) : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    // Finds the stack by serial among the pictures in the open backpack window. The result is null
    // when the window is closed or does not show the stack.
    std::shared_ptr<ItemGump> Candles() const {
        const auto window = Open<ContainerGump>(backpack.serial);
        for (const auto& picture :
             window ? window->FindControls<ItemGump>() : std::vector<std::shared_ptr<ItemGump>>{})
            if (picture->LocalSerial == CandleStack)
                return picture;
        return nullptr;
    }
    // Presses and releases wherever the pointer already is, so PointAt has to come first. Two
    // calls with no clock change between them form a double click.
    static void Click(GameController& game) {
        Button(game, Platform::EventType::MouseButtonDown);
        Button(game, Platform::EventType::MouseButtonUp);
    }
    // The serial of each use (0x06) the shard received after the first `after` of them.
    std::vector<std::uint32_t> Uses(std::size_t after = 0) const {
        std::vector<std::uint32_t> serials;
        const std::vector<Bytes> uses = Received(0x06);
        // Bytes 1 to 4 follow the packet id, high byte first: 06 4F 00 00 20 gives 0x4F000020.
        // When `after` is not below the number received, the list comes back empty.
        for (std::size_t i = after; i < uses.size(); ++i)
            serials.push_back(
                std::uint32_t(uses[i][1] << 24 | uses[i][2] << 16 | uses[i][3] << 8 | uses[i][4]) &
                0x7FFFFFFF);
        return serials;
    }
    static bool Contains(const std::vector<std::uint32_t>& serials, std::uint32_t serial) {
        return std::find(serials.begin(), serials.end(), serial) != serials.end();
    }

    // Built by the same function as the shard's copy, so the serials match. It holds the starting
    // contents and does not follow later moves; shard.ContainerItems gives the current ones.
    const TestLoginShard::Container backpack = Backpack();
};

// The steps are queued first and run inside Client::Run. They capture `from` and `used` by
// reference, so those locals must stay alive until that call returns.
TEST_F(CounterBarRoadTest, ACandleStackDroppedOnTheBarIsCountedUsedAndTheBarComesBackAfterTheNextLogin) {
    road.Then("the game scene with the backpack worn", [](GameController& game) {
        World* world = GameWorld(game);
        if (!world || !GameActions::FindBackpack(*world) || !ProfileManager::Current)
            return false;
        // Can be set only once a profile is loaded, hence the test for Current above. The second
        // run does not set it again.
        ProfileManager::Current->CounterBarEnabled = true;
        return true;
    });
    road.Then("the backpack is opened",
              [](GameController& game) { return GameActions::OpenBackpack(*GameWorld(game)); });
    // The window and its contents do not have to be there as soon as the backpack is opened, so
    // this step repeats until the stack's picture is found.
    road.Then("its window shows the candles", [this](GameController&) { return Candles() != nullptr; });
    road.Then("the counter bar opens beside it as the settings page opens it", [this](GameController& game) {
        game.Context().Handlers().Windows().Add(std::make_shared<PacketWindow>(WindowKind::CounterBar, 0));
        const auto bar = Open<CounterBarGump>();
        const auto bag = Open<ContainerGump>(backpack.serial);
        if (!bar)
            return false;
        EXPECT_TRUE(bar->IsVisible);
        EXPECT_TRUE(GameActions::Windows().IsOpen(IGameWindows::Kind::CounterBar));
        // Ten pixels right of the bag with the tops level, so the bar does not cover the candles
        // and both can be reached with the pointer.
        bar->X = bag->X + bag->Width + 10;
        bar->Y = bag->Y;
        return true;
    });
    // The screen point where the candles are grabbed. It is found in the next step and used again
    // when the drag is measured from it.
    std::optional<Platform::Point> from;
    road.Then("the pointer moves onto the candles", [&](GameController& game) {
        // Moves the test clock on by one second, which keeps the coming press apart in time from
        // earlier input.
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        const auto picture = Candles();
        const auto bag = Open<ContainerGump>(backpack.serial);
        // A point where the candle's art is opaque.
        for (int dy = 0; dy < picture->Height && !from; ++dy)
            for (int dx = 0; dx < picture->Width && !from; ++dx) {
                // The picture's position is relative to the bag, so the two are added: a bag at x
                // 100 with a picture at 70 and dx 3 probes x 173.
                const Platform::Point at{bag->X + picture->X + dx, bag->Y + picture->Y + dy};
                // Asks the windows' own hit test, so a point counts only if the picture itself
                // would get the mouse there. The first hit ends both loops through `!from`.
                if (Windows()->GetMouseOverControl(at) == picture)
                    from = at;
            }
        if (!from)
            return false;
        PointAt(game, from->x, from->y);
        return true;
    });
    road.Then("the left button goes down on them", [&](GameController& game) {
        // The press waits until the hovered control has caught up with the moved pointer. Pressed
        // earlier, the button could act on something else.
        if (Windows()->MouseOverControl.Get() != Candles())
            return false;
        Button(game, Platform::EventType::MouseButtonDown);
        return true;
    });
    road.Then("dragging lifts them", [&](GameController& game) {
        // Ten pixels each way with the button held turns the press into a drag. The step is done
        // when the lift packet, 0x07, has reached the shard.
        PointAt(game, from->x + 10, from->y + 10);
        return !Received(0x07).empty();
    });
    road.Then("released over the bar they make a cell and go back to the bag", [&](GameController& game) {
        const auto bar = Open<CounterBarGump>();
        PointAt(game, bar->X + 20, bar->Y + 20);
        Button(game, Platform::EventType::MouseButtonUp);
        // The cell is expected in the same step as the release, before any answer from the shard.
        // The drop packet, 0x08, is what the step then waits for.
        EXPECT_EQ(bar->get_Cells().size(), 1u);
        return !Received(0x08).empty();
    });
    road.Then("the cell counts the stack the shard put back", [](GameController&) {
        const auto bar = Open<CounterBarGump>();
        const auto cells = bar->get_Cells();
        return cells.size() == 1 && cells[0]->get_Amount() == 12 &&
               cells[0]->get_Picture()->get_Label()->get_Text() == u"12";
    });
    road.Then("a double click on the cell uses the candles", [this](GameController& game) {
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        const auto bar = Open<CounterBarGump>();
        const auto cell = bar->get_Cells().at(0);
        // Positions are nested: the cell lies in the box and the box in the bar, so all three
        // offsets are added, plus 10 to land inside the cell.
        PointAt(game, bar->X + bar->get_Box()->X + cell->X + 10, bar->Y + bar->get_Box()->Y + cell->Y + 10);
        if (Windows()->MouseOverControl.Get() != cell)
            return false;
        Click(game);
        Click(game);
        return true;
    });
    // Looks through the whole list, since uses of other objects, such as the backpack, may stand
    // in it as well.
    road.Then("the shard records the use", [this](GameController&) { return Contains(Uses(), CandleStack); });
    std::size_t used = 0;
    road.Then("the macros' slot 1 uses them again", [&](GameController&) {
        // Taken before the slot is used, so that the next step reads only what came later: with 2
        // uses received, it starts at index 2.
        used = Uses().size();
        GameActions::Windows().UseCounterBarSlot(u"1");
        return true;
    });
    road.Then("the shard records the second use", [&](GameController&) {
        // A use of the double click may still arrive after the count was taken: the slot's use is
        // the one that names the candles last.
        const std::vector<std::uint32_t> later = Uses(used);
        return !later.empty() && later.back() == CandleStack;
    });

    Client::Run(nullptr);
    // Failed is empty when the whole road passed. The test stops here otherwise, because the code
    // below indexes into packets that might not have come.
    ASSERT_EQ(road.Failed, "");
    const std::vector<Bytes> drops = Received(0x08);
    ASSERT_EQ(drops.size(), 1u);
    const Bytes& drop = drops[0];
    // The drop packet holds its id, the item serial in bytes 1 to 4, x in 5 and 6, y in 7 and 8, z
    // in 9, a grid slot in 10 and the container in 11 to 14.
    EXPECT_EQ(std::uint32_t(drop[11] << 24 | drop[12] << 16 | drop[13] << 8 | drop[14]), backpack.serial);
    EXPECT_EQ(drop[5] << 8 | drop[6], 70) << "back where it was lifted";

    // The next run logs in again and finds its windows.
    const std::size_t usesBefore = Uses().size();
    // A fresh road drops the finished steps and their captures before new ones are queued.
    road = AppTest::Road();
    CRVEnviroment::SkipLogin = true;
    // Mouse::Current() is shared state that outlives a run, so the device of the first run is
    // taken off before the second begins.
    Mouse::Current().set_Device(nullptr);
    road.Then("the counter bar is back with its cell, counting", [](GameController& game) {
        const auto bar = GameWorld(game) ? Open<CounterBarGump>() : nullptr;
        if (!bar)
            return false;
        EXPECT_TRUE(bar->IsVisible);
        EXPECT_TRUE(GameActions::Windows().IsOpen(IGameWindows::Kind::CounterBar)) << "the macros find it";
        const auto cells = bar->get_Cells();
        // The graphic shows that the cell itself was restored, and the amount of 12 that it counts
        // the backpack's contents again.
        return cells.size() == 1 && cells[0]->get_Graphic() == SampleGameFolder::Candle &&
               cells[0]->get_Amount() == 12;
    });
    road.Then("the backpack window is back through the shard",
              [this](GameController&) { return Open<ContainerGump>(backpack.serial) != nullptr; });
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(Contains(Uses(usesBefore), backpack.serial))
        << "the restored window asked the shard to open it";
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(CounterBarRoadTest, AClickOnACorpsesLootCellPicksItUpIntoTheBackpack) {
    road.Then("the game scene with the corpse beside the player", [](GameController& game) {
        World* world = GameWorld(game);
        if (!world || !world->FindItem(CorpseSerial) || !ProfileManager::Current)
            return false;
        // Has to be set before the corpse is opened, since the road then expects a GridLootGump
        // for it.
        ProfileManager::Current->GridLootType = 1;
        return true;
    });
    road.Then("the corpse is opened", [](GameController& game) {
        GameActions::DoubleClick(*GameWorld(game), CorpseSerial);
        // Finishes at once so that the corpse is not used again on a retry; waiting for the window
        // is left to the next step.
        return true;
    });
    road.Then("its loot grid opens with the coin", [](GameController&) {
        const auto grid = Open<GridLootGump>(CorpseSerial);
        return grid && grid->get_Cells().size() == 1 && grid->get_Cells()[0]->LocalSerial == Loot;
    });
    road.Then("a click on the cell", [this](GameController& game) {
        clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        const auto grid = Open<GridLootGump>(CorpseSerial);
        const auto cell = grid->get_Cells().at(0);
        // The hit area starts some way down inside the cell, so its Y is added to the cell's. The
        // control under the pointer must then be the hit area, not the cell.
        PointAt(game, grid->X + cell->X + 20, grid->Y + cell->Y + cell->get_HitArea()->Y + 20);
        if (Windows()->MouseOverControl.Get() != cell->get_HitArea())
            return false;
        Click(game);
        return true;
    });
    road.Then("the shard puts the coin into the backpack", [this](GameController&) {
        const auto kept = shard.ContainerItems(backpack.serial);
        // Reads the shard's contents rather than a client window, so the step passes only when the
        // move has happened at the shard.
        return std::any_of(kept.begin(), kept.end(), [](const auto& item) { return item.serial == Loot; });
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(Contains(Uses(), CorpseSerial));
    const std::vector<Bytes> lifts = Received(0x07);
    // One click must lift once. Together with the empty corpse below, this shows that the coin was
    // moved and not copied.
    ASSERT_EQ(lifts.size(), 1u);
    EXPECT_EQ(std::uint32_t(lifts[0][1] << 24 | lifts[0][2] << 16 | lifts[0][3] << 8 | lifts[0][4]), Loot);
    EXPECT_TRUE(shard.ContainerItems(CorpseSerial).empty());
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
