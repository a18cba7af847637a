// The target cursor on a small world: opening and closing by the server's flags, the object and
// position replies as sent and kept, the criminal questions and the client's own picks.
#include "game/managers/TargetManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "base/maps/TileDataLoader.h"
#include "game/House.h"
#include "game/RecordingGameWindows.h"
#include "game/World.h"
#include "game/WorldFixture.h"
#include "game/managers/HouseManager.h"

namespace {

using WorldTest::Bytes;
using WorldTest::U16;
using WorldTest::U32;

constexpr std::uint32_t Player = WorldTest::WorldHarness::PlayerSerial;
constexpr std::uint32_t Other = 0x20;
constexpr std::uint16_t Table = 0x0B3F;
// Four different bytes, so a reply with the id in the wrong place or byte order fails.
constexpr std::uint32_t Cursor = 0x01020304;

// Each test starts with the player in the world at 100, 100, a fresh profile and an empty sink.
// Tile data and the current profile are shared by the whole process, so they are saved here and
// put back.
class TargetManagerTest : public WorldTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        savedTiles = TileDataLoader::StaticData;
        // The last entry is 0x3FFF, so graphic 0x5000 in the position test lies beyond the table.
        TileDataLoader::StaticData.resize(0x4000);
        TileDataLoader::StaticData[Table].Flags = TileFlag::Surface;
        TileDataLoader::StaticData[Table].Height = 5;
        savedProfile = ProfileManager::Current;
        ProfileManager::Current = std::make_shared<Profile>();
        EnterWorld(100, 100);
        // Drops the packets sent while entering the world, because the tests count what follows.
        sink.Take();
    }
    void TearDown() override {
        ProfileManager::Current = savedProfile;
        TileDataLoader::StaticData = savedTiles;
        WorldFixture::TearDown();
    }

    TargetManager& Targets() { return *world->TargetManager; }
    void Open(TargetingKind kind, TargetFlags flags = TargetFlags::Neutral) {
        Targets().SetTargeting(kind, Cursor, flags);
    }
    // For steps that must send exactly one packet. EXPECT is used because ASSERT cannot leave a
    // function that returns a value.
    Bytes TakeOne() {
        std::vector<Bytes> sent = sink.Take();
        EXPECT_EQ(sent.size(), 1u);
        return sent.empty() ? Bytes{} : sent[0];
    }

    GameTest::RecordingGameWindows windows;
    std::vector<StaticTiles> savedTiles;
    std::shared_ptr<Profile> savedProfile;
};

// A kind of None leaves the open pick untouched even with the Cancel flag: state and cursor id
// stay as they were.
TEST_F(TargetManagerTest, KindNoneIsIgnored) {
    Open(TargetingKind::ServerPosition);
    Targets().SetTargeting(TargetingKind::None, 9, TargetFlags::Cancel);
    EXPECT_TRUE(Targets().IsTargeting);
    EXPECT_EQ(Targets().TargetingState, TargetingKind::ServerPosition);
    EXPECT_EQ(Targets().CursorId, Cursor);
}

// The reply closes the old pick and so carries its id, with 3 as the flags byte, while CursorId
// ends up as the 77 of the new request.
TEST_F(TargetManagerTest, ACancelRequestWhileOpenRepliesAndKeepsTheNewCursorId) {
    Open(TargetingKind::ServerObject, TargetFlags::Harmful);
    Targets().SetTargeting(TargetingKind::ServerObject, 77, TargetFlags::Cancel);
    const Bytes sent = TakeOne();
    ASSERT_EQ(sent.size(), 19u);
    EXPECT_EQ(sent[0], 0x6C);
    EXPECT_EQ(U32(sent, 2), Cursor);
    EXPECT_EQ(sent[6], 3);
    EXPECT_FALSE(Targets().IsTargeting);
    EXPECT_EQ(Targets().TargetingType, TargetFlags::Neutral);
    EXPECT_EQ(Targets().CursorId, 77u);
}

// In the 19-byte reply the kind is at byte 1, the cursor id at 2, the flags at 6, x at 11, z at 15
// and the graphic at 17. From version 0x07000900 the height of a surface static is added to z: 10
// + 5 = 15. An object pick ignores bare ground and a graphic past the tile data, and stays open.
TEST_F(TargetManagerTest, PositionAnswersByKindTileAndVersion) {
    struct Case {
        const char* name;
        TargetingKind kind;
        std::uint16_t graphic;
        std::uint32_t version;
        bool sent;
        std::int16_t z;
    };
    const Case cases[] = {
        {"ground for an object pick", TargetingKind::ServerObject, 0, 0x07000900, false, 0},
        {"ground for a position pick", TargetingKind::ServerPosition, 0, 0x07000900, true, 10},
        {"surface static from 7.0.9.0", TargetingKind::ServerObject, Table, 0x07000900, true, 15},
        {"surface static before 7.0.9.0", TargetingKind::ServerObject, Table, 0x070008FF, true, 10},
        {"graphic beyond the tile data", TargetingKind::ServerObject, 0x5000, 0x07000900, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.version = c.version;
        Open(c.kind);
        Targets().Target(c.graphic, 300, 400, 10);
        const std::vector<Bytes> sent = sink.Take();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(Targets().IsTargeting, !c.sent);
        if (!c.sent)
            continue;
        // A position reply has 1 here even when an object pick was open.
        EXPECT_EQ(sent[0][1], 1);
        EXPECT_EQ(U16(sent[0], 11), 300);
        EXPECT_EQ(static_cast<std::int16_t>(U16(sent[0], 15)), c.z);
        EXPECT_EQ(U16(sent[0], 17), c.graphic);
        // Kept byte for byte, because TargetLast sends it again.
        EXPECT_EQ(Bytes(Targets().LastTargetPacket.begin(), Targets().LastTargetPacket.end()), sent[0]);
        EXPECT_EQ(Targets().LastTargetInfo.Z, c.z);
    }
}

TEST_F(TargetManagerTest, TargetingThePlayerSendsTheReplyAndAStatusRequestButKeepsTheLastTarget) {
    MobileAt(Other, 101, 100);
    Open(TargetingKind::ServerObject, TargetFlags::Harmful);
    Targets().Target(Other);
    // Clears the packets of the first pick, so the two counted below belong to the pick of the
    // player: the target reply 0x6C and then the status request 0x34.
    sink.Take();
    Open(TargetingKind::ServerObject, TargetFlags::Harmful);
    Targets().Target(Player);
    const std::vector<Bytes> sent = sink.Take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], 0x6C);
    EXPECT_EQ(U32(sent[0], 7), Player);
    EXPECT_EQ(sent[1][0], 0x34);
    EXPECT_EQ(Targets().LastTargetInfo.Serial, Other);
    EXPECT_EQ(Targets().LastTargetInfo.Z, -128);
    EXPECT_EQ(windows.calls.back(), "CancelPendingDoubleClick");
}

// With notoriety 1 on the other mobile the pick goes straight out. With 4 nothing is sent until
// the stored question is answered.
TEST_F(TargetManagerTest, TheBeneficialQueryAsksBeforeHealingACriminal) {
    ProfileManager::Current->EnabledBeneficialCriminalActionQuery = true;
    world->Player->Notoriety = 1;
    Mobile& other = MobileAt(Other, 101, 100);
    other.HitsRequest = 2;

    other.Notoriety = 1;
    Open(TargetingKind::ServerObject, TargetFlags::Beneficial);
    Targets().Target(Other);
    EXPECT_EQ(sink.Take().size(), 1u);
    EXPECT_TRUE(windows.calls.empty() || windows.calls.front() != "OpenQuestion");

    other.Notoriety = 4;
    Open(TargetingKind::ServerObject, TargetFlags::Beneficial);
    Targets().Target(Other);
    EXPECT_TRUE(sink.Take().empty());
    ASSERT_TRUE(windows.question);
    // The same callback is answered twice: a no must not use up the pick, and the yes must still
    // send the held target.
    windows.question(false);
    EXPECT_TRUE(Targets().IsTargeting) << "a no leaves the pick open";
    windows.question(true);
    const std::vector<Bytes> sent = sink.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(U32(sent[0], 7), Other);
    EXPECT_FALSE(Targets().IsTargeting);
}

TEST_F(TargetManagerTest, TargetLastResendsTheStoredPositionWithTheCurrentKind) {
    Open(TargetingKind::ServerPosition);
    Targets().Target(Table, 300, 400, 10);
    const Bytes position = TakeOne();
    Targets().SetTargeting(TargetingKind::ServerObject, 0x0A0B0C0D, TargetFlags::Harmful);
    Targets().TargetLast();
    const Bytes again = TakeOne();
    ASSERT_EQ(again.size(), 19u);
    EXPECT_EQ(again[1], 0);
    EXPECT_EQ(U32(again, 2), 0x0A0B0C0Du);
    EXPECT_EQ(again[6], 1);
    // Kind, cursor id and flags, bytes 1 to 6, come from the pick now open; from byte 7 on the
    // stored reply is repeated unchanged.
    EXPECT_EQ(Bytes(again.begin() + 7, again.end()), Bytes(position.begin() + 7, position.end()));
    EXPECT_FALSE(Targets().IsTargeting);
}

TEST_F(TargetManagerTest, CancellingACallbackPickCallsItOnceWithNone) {
    int calls = 0;
    // A non-null start value that is never dereferenced, so the null checked below can only come
    // from the callback.
    GameObject* picked = reinterpret_cast<GameObject*>(1);
    Targets().SetTargeting([&](GameObject* object) {
        ++calls;
        picked = object;
    });
    Targets().CancelTarget();
    Targets().CancelTarget();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(picked, nullptr);
    EXPECT_EQ(sink.Take().size(), 1u) << "one cancel reply";
}

TEST_F(TargetManagerTest, TheClientSidePicks) {
    Open(TargetingKind::IgnorePlayer);
    Targets().Target(Player);
    Bytes sent = TakeOne();
    // Picking oneself to ignore is answered with a cancel, recognised by 0xFFFF as x.
    EXPECT_EQ(U16(sent, 11), 0xFFFF) << "the cancel reply";
    EXPECT_FALSE(Targets().IsTargeting);

    Item& bag = GroundItem(0x40000050, 100, 100);
    Open(TargetingKind::SetGrabBag);
    Targets().Target(bag.Serial);
    EXPECT_EQ(ProfileManager::Current->GrabBagSerial, bag.Serial);
    EXPECT_FALSE(Targets().IsTargeting);

    Open(TargetingKind::ClientSide);
    Targets().Target(bag.Serial);
    // The sink was last emptied after the ignore pick, so this covers the grab bag pick too: its
    // serial goes to the profile and not to the server.
    EXPECT_TRUE(sink.Take().empty()) << "the info pick answers nobody";
    EXPECT_EQ(Targets().LastTargetInfo.Serial, bag.Serial);
}

TEST_F(TargetManagerTest, ThePreviewHouseGoesWithTheEndOfThePlacement) {
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "replaced by another pick");
        Targets().SetTargetingMulti(Cursor, 0x64, 1, 2, 3, 0);
        // The preview is the house stored under serial 0. Both ways of ending a placement, a
        // cancel and a new pick, must remove it and clear MultiTargetInfo, or it would stay among
        // the houses.
        world->HouseManager->Houses[0] = std::make_unique<House>(*world, 0);
        ASSERT_TRUE(Targets().IsPlacingMulti());
        if (cancel)
            Targets().CancelTarget();
        else
            Open(TargetingKind::ServerObject);
        EXPECT_EQ(world->HouseManager->TryGetHouse(0), nullptr);
        EXPECT_FALSE(Targets().MultiTargetInfo);
        sink.Take();
    }
}

} // namespace
