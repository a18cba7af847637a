// The player's walk requests (refusals, running, local turns, the request record and bytes), doors,
// corpses, the bank and the windows left behind.
#include <gtest/gtest.h>

#include "WalkFixture.h"
#include "game/Item.h"
#include "game/UseItemQueue.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "game/managers/TargetManager.h"
#include "game/managers/WalkerManager.h"

namespace WalkTest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Tests call Start themselves, or draw their own map and enter the world by hand, before they
// touch player or Walker().
class PlayerMobileTest : public WalkFixture {
public:
    // The player stands on (1,1) of a ten by three map and already faces 2, so Walk(2) is a step
    // along x and not a turn. The clock at 1000 is the base of the step times expected below.
    void Start() {
        plan->Draw({"..........", "..........", ".........."});
        player = &EnterWorld(1, 1);
        player->Direction = 2;
        services.now = 1000;
    }
    // Runs the fixture's teardown and setup again between table rows, so that requests, flags and
    // profile settings of one row don't reach the next. Start assigns player anew, which is why a
    // row arranges its state after Reset.
    void Reset() {
        TearDown();
        SetUp();
        Start();
    }
    WalkerManager& Walker() { return *player->Walker; }

    // Null until Start or a test sets it from EnterWorld; Walker() goes through it without a
    // check.
    PlayerMobile* player = nullptr;
};

TEST_F(PlayerMobileTest, WalkIsRefusedWhileTheWalkerOrThePlayerCannotStep) {
    struct Case {
        const char* name;
        // Takes the fixture as an argument because the state to change exists only after Reset;
        // the lambdas capture nothing, so they convert to a plain function pointer.
        void (*arrange)(PlayerMobileTest&);
        bool refused;
    };
    // The first row is the control: with nothing arranged the walk succeeds, so a refusal in
    // another row comes from what that row sets. A next step time of 1001 against the clock at
    // 1000 shows that one millisecond early is refused.
    const Case cases[] = {
        {"a free player walks", [](PlayerMobileTest&) {}, false},
        {"the walker failed", [](PlayerMobileTest& t) { t.Walker().WalkingFailed = true; }, true},
        {"the next step time has not come", [](PlayerMobileTest& t) { t.Walker().NextStepTime = 1001; },
         true},
        {"five requests are recorded", [](PlayerMobileTest& t) { t.Walker().RequestCount = 5; }, true},
        {"paralysed from 6.0.14.2", [](PlayerMobileTest& t) { t.player->Flags = 0x01; }, true},
        {"paralysed before 6.0.14.2",
         [](PlayerMobileTest& t) {
             t.player->Flags = 0x01;
             t.services.version = 0x06000E01;
         },
         false},
        {"the assistant holds walking", [](PlayerMobileTest& t) { t.services.walkHeld = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.arrange(*this);
        // A refusal has to show in three places: the return value, no walk packet sent and no step
        // queued for display.
        EXPECT_EQ(player->Walk(2, false), !c.refused);
        EXPECT_EQ(TakeWalks().size(), c.refused ? 0u : 1u);
        if (c.refused) {
            EXPECT_TRUE(player->PendingSteps.IsEmpty());
        }
    }
}

TEST_F(PlayerMobileTest, RunningFollowsStaminaSpeedModeAndTheProfile) {
    struct Case {
        const char* name;
        bool ask;
        std::uint16_t stamina;
        bool dead;
        std::int32_t speedMode;
        bool alwaysRun;
        bool hiddenUnlessHidden;
        bool runs;
    };
    // Stamina 1 already walks, yet a dead player runs with 0, so death is judged ahead of stamina.
    // The last two rows don't ask to run, or ask while hidden, to tell the profile's settings from
    // the argument.
    const Case cases[] = {
        {"a rested player runs", true, 100, false, 0, false, false, true},
        {"one stamina walks", true, 1, false, 0, false, false, false},
        {"a dead player with no stamina runs", true, 0, true, 0, false, false, true},
        {"speed mode 2 forbids running", true, 100, false, 2, false, false, false},
        {"always run runs unasked", false, 100, false, 0, true, false, true},
        {"hidden with always run unless hidden walks", true, 100, false, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        player->Stamina = c.stamina;
        player->DeadFlag = c.dead;
        player->SpeedMode = c.speedMode;
        profile->AlwaysRun = c.alwaysRun;
        // The hidden case needs both settings and the flag: always run stays on, and the second
        // setting takes it back while 0x80 is set.
        if (c.hiddenUnlessHidden) {
            profile->AlwaysRunUnlessHidden = true;
            player->Flags = 0x80;
        }
        ASSERT_TRUE(player->Walk(2, c.ask));
        // Byte 1 is the direction with 0x80 added for running: 2 becomes 0x82.
        EXPECT_EQ(TakeWalks().at(0)[1], c.runs ? 0x82 : 0x02);
        EXPECT_EQ(Walker().Requests[0].Running, c.runs);
        // Walking on foot takes 400 ms, running 200.
        EXPECT_EQ(Walker().NextStepTime, 1000 + (c.runs ? 200 : 400));
    }
}

TEST_F(PlayerMobileTest, RequestsCarryTheSequenceAndTheFastWalkKeyAndRecordTheStep) {
    Start();
    // One key for two requests: the first takes it and sends it high byte first, the second finds
    // the stack empty and sends zero.
    Walker().FastWalkStack.AddValue(0x11223344);
    ASSERT_TRUE(player->Walk(2, false));
    // 1000 + 400 is exactly the next step time after a step on foot, so a request at that very
    // moment is accepted.
    services.now += 400;
    ASSERT_TRUE(player->Walk(2, false));
    // The bytes are the packet id, the direction, the sequence and the four bytes of the key.
    EXPECT_EQ(TakeWalks(), (std::vector<Bytes>{{0x02, 0x02, 0x00, 0x11, 0x22, 0x33, 0x44},
                                               {0x02, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00}}));
    const StepInfo& second = Walker().Requests[1];
    EXPECT_EQ(second.Sequence, 1);
    // The second request starts from the end of the pending first step, (2,1), and not from the
    // player's own tile, so it records x 3.
    EXPECT_EQ(second.X, 3);
    EXPECT_EQ(second.Y, 1);
    EXPECT_EQ(second.OldDirection, 2);
    EXPECT_EQ(second.Time, 1400);
    EXPECT_FALSE(second.Accepted);
    EXPECT_EQ(Walker().RequestCount, 2);
    EXPECT_EQ(Walker().UnconfirmedCount, 2);
    EXPECT_TRUE(world->PlayerWalked);
    EXPECT_EQ(services.walks, (std::vector<std::string>{"2 walk move", "2 walk move"}));
    // The player itself stays until the step is shown.
    EXPECT_EQ(player->X, 1);
    EXPECT_EQ(player->PendingSteps.Count(), 2);
}

TEST_F(PlayerMobileTest, AShownStepAdvancesTheWalkerAndAConfirmedOneLeavesIt) {
    Start();
    ASSERT_TRUE(player->Walk(2, false));
    services.now += 400;
    ASSERT_TRUE(player->Walk(2, false));
    // The confirmation arrives before the step has been shown, so the request can't leave the
    // walker until the frames below play it.
    Walker().ConfirmWalk(0);
    // Each step of the engine moves the player one tile; the confirmed first request goes, the
    // unconfirmed second one counts as shown.
    for (std::int32_t frame = 0; frame < 40 && !player->PendingSteps.IsEmpty(); ++frame) {
        // Forty frames of 50 ms give 2000 ms, more than the 800 ms two steps on foot take; the
        // limit ends the loop if the steps never drain.
        services.now += 50;
        player->Update();
    }
    EXPECT_EQ(player->X, 3);
    EXPECT_EQ(Walker().RequestCount, 1);
    EXPECT_EQ(Walker().ShownIndex, 1);
}

TEST_F(PlayerMobileTest, TheSequenceWrapsFrom255To1) {
    Start();
    // Set directly to reach the wrap in one step. 255 itself is still sent, and the number after
    // it is 1: 0 is used by a fresh walker's first request and is skipped here.
    Walker().NextSequence = 255;
    ASSERT_TRUE(player->Walk(2, false));
    EXPECT_EQ(Walker().NextSequence, 1);
    EXPECT_EQ(TakeWalks().at(0)[2], 255);
}

TEST_F(PlayerMobileTest, ANewDirectionTurnsFirstAndTurnsWithThreeUnconfirmedStayLocal) {
    Start();
    // The player faces 2, so asking for 4 only turns: the request keeps the tile (1,1) and the
    // next step may come after 80 ms instead of 400.
    ASSERT_TRUE(player->Walk(4, false));
    EXPECT_EQ(services.walks, (std::vector<std::string>{"4 walk turn"}));
    EXPECT_EQ(Walker().Requests[0].X, 1);
    EXPECT_EQ(Walker().Requests[0].Y, 1);
    EXPECT_EQ(Walker().NextStepTime, 1080);

    // With three unconfirmed the turn to 6 changes the player's own direction at once but sends no
    // packet and records no request, so the last requested direction stays 4 and the count stays
    // 1.
    Walker().UnconfirmedCount = 3;
    services.now = 2000;
    // Drops the packet of the first turn, so the check for an empty list sees the second turn
    // alone.
    TakeWalks();
    ASSERT_TRUE(player->Walk(6, false));
    EXPECT_TRUE(TakeWalks().empty());
    EXPECT_EQ(player->Direction, 6);
    EXPECT_EQ(player->LastRequestedDirection, 4);
    EXPECT_EQ(Walker().RequestCount, 1);
    EXPECT_EQ(Walker().NextStepTime, 2080);

    services.now = 2080;
    // The flag is static and outlives this test, so it is put back right after the call. With it a
    // turn takes 45 ms: 2080 + 45 = 2125.
    PlayerMobile::FastRotation = true;
    ASSERT_TRUE(player->Walk(0, false));
    PlayerMobile::FastRotation = false;
    EXPECT_EQ(Walker().NextStepTime, 2125);
}

TEST_F(PlayerMobileTest, AStepDownOfElevenOrMoreIsRecordedWithoutRotation) {
    plan->Draw({"90"});
    player = &EnterWorld(0, 0, 11);
    // Facing the way of the walk makes this a step, since a turn would record the old tile and no
    // drop. From 11 to 0 is a drop of 11, the smallest that sets the flag.
    player->Direction = 2;
    services.now = 1000;
    ASSERT_TRUE(player->Walk(2, false));
    EXPECT_EQ(Walker().Requests[0].Z, 0);
    EXPECT_TRUE(Walker().Requests[0].NoRotation);
}

TEST_F(PlayerMobileTest, ADoorAheadIsOpenedOnlyWhenTheProfileAsksAndWithinFifteen) {
    for (const auto& [autoOpen, doorZ, opens] :
         {std::tuple{true, 15, true}, std::tuple{true, 16, false}, std::tuple{false, 0, false}}) {
        SCOPED_TRACE(doorZ);
        Reset();
        profile->AutoOpenDoors = autoOpen;
        // The door stands on (2,1), the tile ahead of a player on (1,1) facing 2. Heights 15 and
        // 16 lie on either side of the limit; the third row has a door at the player's height and
        // is stopped by the profile alone.
        plan->AddItem(0x40000050, 2, 1, static_cast<std::int8_t>(doorZ), DoorGraphic);
        // Discards what was sent before this point, so that the comparison holds the door request
        // only.
        sent.Take();
        player->TryOpenDoors();
        // Packet id, a two-byte length of 5 that counts the whole packet, the command byte 0x58
        // and a closing zero.
        const std::vector<Bytes> expected =
            opens ? std::vector<Bytes>{{0x12, 0x00, 0x05, 0x58, 0x00}} : std::vector<Bytes>{};
        EXPECT_EQ(sent.Take(), expected);
    }
}

TEST_F(PlayerMobileTest, CorpsesInRangeAreQueuedOnceUnlessATargetIsOpen) {
    Start();
    UseItemQueue queue(*world);
    services.useQueue = &queue;
    profile->AutoOpenCorpses = true;
    profile->AutoOpenCorpseRange = 2;
    const auto corpse = [&](std::uint32_t serial, std::uint16_t x) {
        Item& item = plan->AddItem(serial, x, 1, 0, Item::CorpseGraphic);
        return &item;
    };
    corpse(0x40000001, 3);
    corpse(0x40000002, 4); // three tiles away
    corpse(0x40000003, 2);
    // A corpse opened by hand is still queued: it is one of the two counted below.
    player->ManualOpenedCorpses.insert(0x40000003);
    world->TargetManager->IsTargeting = true;
    // While a target is open the call also leaves the corpses unmarked, or the later calls would
    // pass over them.
    player->TryOpenCorpses();
    EXPECT_EQ(queue.Count(), 0);

    world->TargetManager->IsTargeting = false;
    player->TryOpenCorpses();
    // The repeated call finds both near corpses, at x 2 and x 3, already marked and adds nothing,
    // so the count stays 2.
    player->TryOpenCorpses();
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_TRUE(player->AutoOpenedCorpses.contains(0x40000003));
    EXPECT_FALSE(player->AutoOpenedCorpses.contains(0x40000002));
}

TEST_F(PlayerMobileTest, WindowsCloseWhenTheirObjectIsGoneOrOutOfReach) {
    using Kind = WorldServices::ObjectWindow::Kind;
    Start();
    Mobile& vendor = world->GetOrCreateMobile(0x200);
    vendor.X = 1 + 6;
    vendor.Y = 1;
    Mobile& nearVendor = world->GetOrCreateMobile(0x201);
    nearVendor.X = 1 + 5;
    nearVendor.Y = 1;
    Item& chest = plan->AddItem(0x40000010, 5, 1, 0, 0x0E75);
    Item& box = plan->AddItem(0x40000011, 4, 1, 0, 0x0E75);
    Item& inner = world->GetOrCreateItem(0x40000012);
    world->PutIntoContainer(inner, box);
    (void)chest;
    // The last number is the window's id, which the closed list reports. Shops reach five tiles
    // and close at six; containers stay at three and close at four. The inner container has no
    // place of its own and is judged by the box it lies in. A paperdoll closes when its mobile is
    // unknown, but not for distance: window 6 belongs to the vendor six tiles away.
    services.windows = {
        {Kind::Shop, 0x200, 1},           {Kind::Shop, 0x201, 2},      {Kind::Container, 0x40000010, 3},
        {Kind::Container, 0x40000012, 4}, {Kind::PaperDoll, 0x999, 5}, {Kind::PaperDoll, 0x200, 6},
    };
    player->CloseRangedGumps();
    EXPECT_EQ(services.closed, (std::vector<std::uint32_t>{1, 3, 5}));
}

TEST_F(PlayerMobileTest, AWalkRequestEmptiesAnOpenBankBox) {
    Start();
    Item& bank = world->GetOrCreateItem(0x40000020);
    bank.Layer = PlayerMobile::BankLayer;
    world->PutIntoContainer(bank, *player);
    Item& gold = world->GetOrCreateItem(0x40000021);
    world->PutIntoContainer(gold, bank);
    bank.Opened = true;
    ASSERT_TRUE(player->Walk(2, false));
    // The contents leave the world itself and not just the box, while the box stays on the player,
    // marked closed.
    EXPECT_FALSE(world->Contains(0x40000021));
    EXPECT_EQ(bank.FirstChild, nullptr);
    EXPECT_FALSE(bank.Opened);
    EXPECT_TRUE(world->Contains(0x40000020));
}

TEST_F(PlayerMobileTest, BackpackItemsAreFoundByTheirPropertyListNameInTheOrderOfPreference) {
    Start();
    EXPECT_EQ(player->FindItemByCliloc(1000), nullptr) << "no backpack";
    Item& backpack = world->GetOrCreateItem(0x40000030);
    backpack.Layer = PlayerMobile::BackpackLayer;
    world->PutIntoContainer(backpack, *player);
    Item& pouch = world->GetOrCreateItem(0x40000031);
    world->PutIntoContainer(pouch, backpack);
    Item& reagent = world->GetOrCreateItem(0x40000032);
    world->PutIntoContainer(reagent, pouch);
    Item& bandage = world->GetOrCreateItem(0x40000033);
    world->PutIntoContainer(bandage, backpack);
    // The search goes by the number in the property list, so the items need neither graphic nor
    // name of their own.
    world->ObjectPropertiesListManager->Add(reagent.Serial, 1, u"ginseng", u"", 1000, {1000});
    world->ObjectPropertiesListManager->Add(bandage.Serial, 1, u"bandage", u"", 2000, {2000});

    EXPECT_EQ(player->FindItemByCliloc(1000), &reagent) << "inside a container of the backpack";
    EXPECT_EQ(player->FindItemByCliloc(2000), &bandage);
    EXPECT_EQ(player->FindItemByCliloc(3000), nullptr);

    struct Case {
        std::vector<std::int32_t> numbers;
        std::size_t count;
        Item* found;
    };
    // The order of the numbers decides, not the order in the backpack: 2000 before 1000 gives the
    // bandage. The count limits how many numbers are tried, so {3000, 2000} with 1 stops before
    // the bandage, and a count of 9 for two numbers ends with the list.
    const Case cases[] = {
        {{3000, 2000, 1000}, 3, &bandage},
        {{1000, 2000}, 2, &reagent},
        {{3000, 2000}, 1, nullptr},
        {{3000, 1000}, 9, &reagent},
        {{}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.numbers) + " count " + std::to_string(c.count));
        EXPECT_EQ(player->FindPreferredItemByCliloc(c.numbers, c.count), c.found);
    }
}

} // namespace
} // namespace WalkTest
