// The action a mobile shows, idle fidgets, and its drawing through the real sprite batcher: the
// order of mount, body and equipment, covered layers, hues and the seated pose.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>

#include "DrawingSupport.h"
#include "config/CRVEnviroment.h"
#include "game/ChairTable.h"
#include "game/Mobile.h"
#include "support/TestPaths.h"

using namespace WorldTest;

namespace {

using Type = AnimationGroupsType;

// The tests share a fixture whose textures are fakes: Body registers a body's type and flags, Anim
// gives one action a picture of a chosen size. Distinct widths let Widths tell which layers were
// drawn and in what order. The services, the world and the batcher come from WorldDrawFixture, so
// its SetUp has to run before anything here touches them.
class MobileDrawingTest : public WorldDrawFixture {
protected:
    void SetUp() override {
        WorldDrawFixture::SetUp();
        // Random is a static hook and this lambda captures the fixture, so TearDown has to replace
        // it before the fixture is gone. Capping at high keeps a large randomValue inside the
        // range the caller asked for.
        Mobile::Random = [this](std::int32_t low, std::int32_t high) {
            return std::min(high, low + randomValue);
        };
        // A clock of 10000 puts the StepStartTime of 0 set by Creature ten seconds back, so its
        // mobiles do not count as having just stopped.
        services.now = 10000;
        EnterWorld(100, 100);
    }
    void TearDown() override {
        Mobile::Random = [](std::int32_t low, std::int32_t) { return low; };
        WorldDrawFixture::TearDown();
    }

    void Body(std::uint16_t body, Type type, std::uint32_t flags = 0) {
        textures.bodies[body] = {type, AnimationFlags(flags)};
    }
    // One frame of the given size in every row, its centre at the bottom left.
    void Anim(std::uint16_t body, std::uint8_t action, std::int32_t width = 8, std::int32_t height = 8) {
        // The frame tables hold plain pointers to the textures, while pictures owns them through
        // unique_ptr, so the pointers stay valid when pictures grows.
        pictures.push_back(std::make_unique<Platform::Texture2D>(Device(), width, height));
        // All five rows get the same picture, so the result does not depend on which row a facing
        // selects.
        for (std::uint8_t row = 0; row < 5; ++row)
            textures.frames[{body, action, row}] = {{{pictures.back().get(), {0, 0, width, height}}, 0, 0}};
    }
    Mobile& Creature(std::uint16_t body, std::uint32_t serial = 0x20) {
        Mobile& mobile = MobileAt(serial, 101, 100);
        mobile.Graphic = body;
        mobile.AlphaHue = 255;
        mobile.Direction = 4;
        mobile.StepStartTime = 0;
        return mobile;
    }
    // The animation id goes into the tile data of the graphic and not into the item, so two items
    // with the same graphic share it.
    Item& Worn(Mobile& mobile, std::uint32_t serial, std::uint8_t layer, std::uint16_t graphic,
               std::uint16_t animation) {
        Item& item = ItemIn(serial, mobile);
        item.Graphic = graphic;
        item.Layer = layer;
        GlobalStateGuard::Tile(graphic).AnimID = animation;
        return item;
    }
    // Widths of the queued sprites, first to last.
    std::vector<int> Widths() const {
        // The sign is dropped so that a sprite with a negative extent counts with the same width,
        // and rounding makes the float sizes comparable with the integers in the tests.
        std::vector<int> widths;
        for (const SpriteQuad& sprite : Sprites())
            widths.push_back(int(std::lround(std::abs(SizeOf(sprite).x))));
        return widths;
    }

    std::int32_t randomValue = 0;
};

// One row of the action table: what the body is, what the mobile is doing and the action group
// that must result. The has list names the actions that get frames, which decides the rows where a
// wanted action is replaced by another.
struct ActionCase {
    const char* name;
    Type type;
    std::uint32_t flags;
    std::vector<std::uint8_t> has;
    bool moving;
    bool running;
    bool war;
    std::uint16_t twoHanded; // animation id, 0 none
    std::uint16_t oneHanded;
    std::optional<std::uint8_t> explicitAction;
    std::uint8_t expected;
};

TEST_F(MobileDrawingTest, TheActionFollowsTheBodyKindTheStateAndTheFlags) {
    // Several rows are pairs that differ in one input. A running animal gives 1 when action 1 has
    // frames and falls back to its standing action 2 when it has none. Two-handed id 700 leaves
    // the war stance at 7 but turns walking from 0 into 1, while id 624 changes the stance itself
    // to 8.
    const ActionCase cases[] = {
        {"people standing", Type::Human, 0, {}, false, false, false, 0, 0, {}, 4},
        {"people in war mode", Type::Human, 0, {}, false, false, true, 0, 0, {}, 7},
        {"two-handed standing id", Type::Human, 0, {}, false, false, true, 624, 0, {}, 8},
        {"other two-handed id", Type::Human, 0, {}, false, false, true, 700, 0, {}, 7},
        {"one-handed in war", Type::Human, 0, {}, false, false, true, 0, 500, {}, 7},
        {"people walking", Type::Human, 0, {}, true, false, false, 0, 0, {}, 0},
        {"people running", Type::Human, 0, {}, true, true, false, 0, 0, {}, 2},
        {"walking with a two-handed item", Type::Human, 0, {}, true, false, false, 700, 0, {}, 1},
        {"running armed", Type::Human, 0, {}, true, true, false, 500, 0, {}, 3},
        {"walking in war mode", Type::Human, 0, {}, true, false, true, 0, 0, {}, 15},
        {"monster standing", Type::Monster, 0, {}, false, false, false, 0, 0, {}, 1},
        {"monster idling at 8", Type::Monster, 0x4, {8}, false, false, false, 0, 0, {}, 8},
        {"monster walking", Type::Monster, 0, {}, true, false, false, 0, 0, {}, 0},
        {"monster running at 19", Type::Monster, 0x8, {19}, true, true, false, 0, 0, {}, 19},
        {"packed monster standing", Type::Monster, 0x10000, {}, false, false, false, 0, 0, {}, 25},
        {"packed monster walking", Type::Monster, 0x10000, {}, true, false, false, 0, 0, {}, 22},
        {"packed monster running", Type::Monster, 0x10000, {}, true, true, false, 0, 0, {}, 24},
        {"sea monster standing", Type::SeaMonster, 0, {}, false, false, false, 0, 0, {}, 2},
        {"sea monster running", Type::SeaMonster, 0, {}, true, true, false, 0, 0, {}, 1},
        {"animal standing", Type::Animal, 0, {}, false, false, false, 0, 0, {}, 2},
        {"animal running", Type::Animal, 0, {1}, true, true, false, 0, 0, {}, 1},
        {"animal running without 1", Type::Animal, 0, {}, true, true, false, 0, 0, {}, 2},
        {"monster asked for 12", Type::Monster, 0, {4}, false, false, false, 0, 0, 12, 4},
        {"animal asked for 12", Type::Animal, 0, {}, false, false, false, 0, 0, 12, 5},
        {"animal lacking 26", Type::Animal, 0, {}, false, false, false, 0, 0, 26, 9},
        {"animal asked for 28", Type::Animal, 0, {10}, false, false, false, 0, 0, 28, 10},
        {"monster lacking the action", Type::Monster, 0, {}, false, false, false, 0, 0, 6, 1},
        {"action 4 becomes 5", Type::Human, 0x80, {}, false, false, false, 0, 0, 4, 5},
        {"low-group flag 0x200", Type::Human, 0x200, {}, false, false, false, 0, 0, 19, 0},
        {"offset table 0x20", Type::Monster, 0x20, {9}, false, false, false, 0, 0, 9, 17},
        {"offset table 0x40", Type::Human, 0x40, {}, false, false, false, 0, 0, 3, 12},
    };
    std::uint32_t serial = 0x100;
    for (const ActionCase& c : cases) {
        const std::uint16_t body = 50;
        // Body 50 serves all rows, so frames left from an earlier row would satisfy a fallback
        // that this row expects to fail.
        textures.frames.clear();
        Body(body, c.type, c.flags);
        for (const std::uint8_t action : c.has)
            Anim(body, action);
        // A new serial per row gives a mobile without the steps, equipment or action of the row
        // before.
        Mobile& mobile = Creature(body, serial++);
        if (c.war)
            mobile.Flags |= Mobile::WarModeFlag;
        // The step goes straight into the queue because EnqueueStep would add turns of its own.
        // One pending step is enough for the mobile to count as moving, and its last field makes
        // it a run.
        if (c.moving)
            mobile.PendingSteps.AddToBack({102, 100, 0, 2, c.running});
        // Multiplying by four keeps item serials apart. The counter has already moved on, so the
        // first row would use 0x40000404 and 0x40000405, and the second starts at 0x40000408.
        if (c.twoHanded)
            Worn(mobile, 0x40000000 + serial * 4, 2, 0x1000, c.twoHanded);
        if (c.oneHanded)
            Worn(mobile, 0x40000001 + serial * 4, 1, 0x1001, c.oneHanded);
        if (c.explicitAction)
            mobile.SetAnimation(*c.explicitAction, 0, 0, 1, false, true, true);
        // The casts make a failure print numbers, since gtest shows an 8-bit value as a character.
        EXPECT_EQ(int(mobile.GetGroupForAnimation()), int(c.expected)) << c.name;
    }
}

TEST_F(MobileDrawingTest, AMonsterActionShownByAPeopleBodyIsRenumbered) {
    Body(50, Type::Monster);
    Body(60, Type::Human);
    // Body 50 is a monster but is shown as body 60, a human one. The requested number therefore
    // belongs to the monster numbering and must be translated: 2 becomes 21, 5 becomes 11 and 25
    // becomes 4. No frames are registered, so the translation does not depend on them.
    textures.bodyConversions[50] = 60;
    Mobile& mobile = Creature(50);
    for (const auto& [asked, shown] : {std::pair{2, 21}, {5, 11}, {25, 4}}) {
        mobile.SetAnimation(std::uint8_t(asked), 0, 0, 1, false, true, true);
        EXPECT_EQ(int(mobile.GetGroupForAnimation()), shown) << asked;
    }
    // A ghost body shows the living one's actions.
    Body(400, Type::Human);
    Mobile& ghost = Creature(402, 0x21);
    EXPECT_EQ(ghost.GetGroupForAnimation(), 4);
}

// The random draw chooses the column and the body type the set of actions. A human with column 0
// gets 5, or 6 when 5 has no frames. With none of them available the fidget is dropped and
// ActionFromServer stays false. The 0x10000 monster gets 26 without having any frames.
TEST_F(MobileDrawingTest, IdleFidgetsPickAColumnAndFallBack) {
    struct Case {
        Type type;
        std::uint32_t flags;
        std::vector<std::uint8_t> has;
        std::int32_t column;
        std::uint8_t expected; // 0xFF: the fidget ends
    } cases[] = {
        {Type::Human, 0, {5, 6, 34}, 0, 5}, {Type::Human, 0, {6}, 0, 6},  {Type::Human, 0, {5, 34}, 2, 34},
        {Type::Human, 0, {}, 0, 0xFF},      {Type::Animal, 0, {9}, 1, 9}, {Type::Monster, 0x10000, {}, 0, 26},
    };
    std::uint32_t serial = 0x200;
    for (const Case& c : cases) {
        textures.frames.clear();
        Body(50, c.type, c.flags);
        for (const std::uint8_t action : c.has)
            Anim(50, action);
        randomValue = c.column;
        Mobile& mobile = Creature(50, serial++);
        mobile.SetIdleAnimation();
        EXPECT_EQ(int(mobile.ActionGroup), int(c.expected)) << int(c.type) << " " << c.column;
        EXPECT_EQ(mobile.ActionFromServer, c.expected != 0xFF);
    }
    // Body 50 and randomValue still hold the last case, which has just produced a fidget, so war
    // mode is the only reason for this mobile to stay still.
    Mobile& warrior = Creature(50, serial++);
    warrior.Flags = Mobile::WarModeFlag;
    warrior.SetIdleAnimation();
    EXPECT_FALSE(warrior.ActionFromServer);
}

TEST_F(MobileDrawingTest, AMountedHumanDrawsMountBodyAndEquipmentInPaperdollOrder) {
    Body(400, Type::Human);
    Body(200, Type::Animal);
    Body(300, Type::Equipment);
    Body(301, Type::Equipment);
    // The mount uses its own standing action 2 while rider and equipment use 25, so each needs
    // frames under its own action number.
    Anim(200, 2, 30, 40);  // the mount standing
    Anim(400, 25, 20, 50); // riding
    Anim(300, 25, 10, 30); // torso
    Anim(301, 25, 12, 60); // robe
    Mobile& rider = Creature(400);
    // Graphic 0x3EA2 is 16034, which the mount table lists with body 204. Only body 200 has a
    // picture here, so the width of 30 shows that the tile's animation id decides what is drawn.
    Item& horse = Worn(rider, 0x40000100, 25, 0x3EA2, 200);
    (void)horse;
    Worn(rider, 0x40000101, 13, 0x1500, 300);
    rider.UpdatePose();
    ASSERT_TRUE(rider.Draw(*batcher_, 100, 100, 5));
    EXPECT_EQ(Widths(), (std::vector<int>{30, 20, 10}));
    // Three sprites but two shadows: not each sprite casts one.
    EXPECT_EQ(services.shadows.size(), 2u);

    // A robe covers the torso, except one of the robes that cover nothing.
    for (const auto& [robeGraphic, widths] : {std::pair{std::uint16_t(0x1F03), std::vector<int>{30, 20, 12}},
                                              {std::uint16_t(45534), {30, 20, 10, 12}}}) {
        // Flushing empties the queue, so Widths sees only the sprites of the next draw.
        batcher_->Flush();
        Item& robe = Worn(rider, 0x40000102, 22, robeGraphic, 301);
        rider.UpdatePose();
        ASSERT_TRUE(rider.Draw(*batcher_, 100, 100, 5));
        EXPECT_EQ(Widths(), widths) << robeGraphic;
        // The robe has to go before the next pass, which puts a different one on the same layer
        // under the same serial.
        world->RemoveItem(robe.Serial, true);
    }
}

TEST_F(MobileDrawingTest, TheBodyHueFollowsTheOverrideOrder) {
    Body(400, Type::Human);
    Anim(400, 4, 20, 50);
    // With all three highlights switched on and a different hue for each, the resulting hue tells
    // which state won.
    profile().HighlightMobilesByPoisoned = profile().HighlightMobilesByParalize = true;
    profile().HighlightMobilesByInvul = true;
    profile().PoisonHue = 68;
    profile().ParalyzedHue = 332;
    profile().InvulnerableHue = 48;
    // An ordinary hue reaches the batcher one lower with mode 1, so 6 gives 5 and the paralyzed
    // hue 332 gives 331. Hue 0 gives mode 0, and 0x4005 passes unchanged with mode 7. A frozen
    // mobile with the yellow bar gets 47, from 48, so invulnerability outranks paralysis.
    struct Case {
        std::uint8_t flags;
        std::uint16_t hue;
        Platform::Vector3 expected;
    } cases[] = {
        {0, 0, {0, 0, 1}},
        {0, 0x4005, {0x4005, 7, 1}},
        {0, 6, {5, 1, 1}},
        {Mobile::HiddenFlag, 6, {909, 1, 1}},
        {Mobile::PoisonedOrFlyingFlag, 6, {5, 1, 1}}, // flying from 7.0.0.0 on: no poison hue
        {Mobile::FrozenFlag, 6, {331, 1, 1}},
        {Mobile::FrozenFlag | Mobile::YellowBarFlag, 6, {47, 1, 1}},
    };
    services.version = 0x07000000;
    for (const Case& c : cases) {
        batcher_->Flush();
        Mobile& mobile = Creature(400);
        mobile.Flags = c.flags;
        mobile.Hue = c.hue;
        mobile.UpdatePose();
        ASSERT_TRUE(mobile.Draw(*batcher_, 100, 100, 5));
        ASSERT_EQ(Sprites().size(), 1u);
        EXPECT_EQ(HueOf(Sprites()[0]), c.expected) << int(c.flags) << " " << c.hue;
    }
}

// For 0x8005 the top bit is removed, the remaining 5 is lowered to 4 and the mode becomes 2. The
// hue 0x4005 lacks that bit and keeps its whole value with mode 7.
TEST_F(MobileDrawingTest, AnItemHueWithTheTopBitHuesOnlyItsPartialPixels) {
    Body(400, Type::Human);
    Body(300, Type::Equipment);
    Anim(400, 4, 20, 50);
    Anim(300, 4, 10, 30);
    Mobile& mobile = Creature(400);
    for (const auto& [hue, expected] : {std::pair{std::uint16_t(0x8005), Platform::Vector3{4, 2, 1}},
                                        {std::uint16_t(0x4005), {0x4005, 7, 1}}}) {
        batcher_->Flush();
        Worn(mobile, 0x40000200, 13, 0x1500, 300).Hue = hue;
        mobile.UpdatePose();
        ASSERT_TRUE(mobile.Draw(*batcher_, 100, 100, 5));
        // Two sprites in both passes also show that wearing the same serial again does not add a
        // second item. The body is drawn first, so the item is at index 1.
        ASSERT_EQ(Sprites().size(), 2u);
        EXPECT_EQ(HueOf(Sprites()[1]), expected) << hue;
    }
}

TEST_F(MobileDrawingTest, AHumanOnAChairSitsFacingAnAllowedWay) {
    const auto folder = TestSupport::ScratchDir("mobile-chair");
    CRVEnviroment::SetProgramFolderForTests(folder);
    std::filesystem::create_directories(folder / "Data" / "Client");
    // After the graphic come the entries for facings 0, 2, 4 and 6, where -1 rules out facing 4,
    // the one Creature sets. The temporary stream closes at the end of the statement, so the file
    // is complete before Load reads it.
    std::ofstream(folder / "Data" / "Client" / "chair.txt") << "3000,0,2,-1,6,1,2\n";
    ChairTable::Load();
    // The folder is global state and is needed only during Load, so it is reset at once to keep
    // later tests from using it.
    CRVEnviroment::SetProgramFolderForTests({});

    Body(400, Type::Human);
    Anim(400, 25, 20, 50);
    Item& chair = GroundItem(0x40000300, 101, 100);
    chair.Graphic = 3000;
    Mobile& sitter = Creature(400);
    SittingInfoData seat;
    ASSERT_TRUE(sitter.TryGetSittingInfo(seat));
    EXPECT_EQ(seat.Direction4, 6);
    sitter.UpdatePose();
    ASSERT_TRUE(sitter.Draw(*batcher_, 100, 100, 5));
    // Facing 4 is not allowed: 6, not mirrored, row 3, action 25, shifted left 3 and down 2 + 23 + 4.
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_FALSE(sitter.IsFlipped);
    EXPECT_EQ(Corner(Sprites()[0]).x, 122 - 3);
    // The frame is anchored at its bottom, so its top corner lies the picture height of 50 above
    // the seat point: 119 + 29 - 50 = 98.
    EXPECT_EQ(Corner(Sprites()[0]).y, 119 + 2 + 23 + 4 - 50);

    // Walking off the tile, or a chair more than one step of height away, does not seat.
    chair.Z = 2;
    EXPECT_FALSE(sitter.TryGetSittingInfo(seat));
}

} // namespace
