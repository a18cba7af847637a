// The session, login-phase and walking packets through ParsePackets: entering the world and the
// replies by client version, the switch to the game scene, logout, season, features, the login
// scene's packets and the walker's answers.
#include <gtest/gtest.h>

#include "config/ProfileManager.h"
#include "game/PlayerMobile.h"
#include "game/UseItemQueue.h"
#include "game/managers/ChatManager.h"
#include "game/managers/WalkerManager.h"
#include "network/PacketsTable.h"
#include "packets/SessionPacketDoubles.h"
#include "support/PacketHandlerKit.h"

namespace {

using SessionTest::Labels;
using TestSupport::PacketBuilder;
using TestSupport::PacketHandlerKit;
using TestSupport::TestWorld;
using Strings = std::vector<std::string>;

// Written into the enter-world packet and expected back as the player's serial.
constexpr std::uint32_t Player = 0x00000ABC;

// Gives each test its own kit, call list and services. Both services append to the one list, so
// expectations on it cover their relative order too.
class SessionPackets : public ::testing::Test {
protected:
    explicit SessionPackets(bool withMaps = false) : kit(withMaps) {}

    // The current profile is static and shared by all tests in the process, so each test starts
    // with a fresh one and TearDown drops it. Without this, the light settings of one test would
    // reach the next. The handlers receive plain addresses, and ownership of both services stays
    // with the fixture.
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        kit.handlers.set_SessionServices(&session);
        kit.handlers.set_ProductServices(&product);
    }
    void TearDown() override { ProfileManager::Current.reset(); }

    // Assigns the scene directly instead of calling StartLoginScene, so the call list gains no
    // entry that the expectations would have to allow for.
    void LoginScene() { session.scene = std::make_unique<SessionTest::RecordingLoginScene>(calls); }

    // A packet of the id with one body byte, framed as the length table says.
    static std::vector<std::uint8_t> WithByte(std::uint8_t id, std::uint8_t value) {
        // The table gives the whole packet length including the id, which is why a fixed packet
        // can be padded straight to it. Variable packets take the other branch and need no
        // padding.
        const int length = PacketsTable(0x07003200).GetPacketLength(id);
        if (length == PacketsTable::Variable)
            return PacketBuilder::Variable(id).U8(value).Build();
        return PacketBuilder::Fixed(id).U8(value).PadTo(static_cast<std::size_t>(length)).Build();
    }
    static std::vector<std::uint8_t> EnterWorld(std::uint16_t body = 0x190, std::uint8_t direction = 2) {
        // The fields written here take 18 bytes with the id, and padding brings the packet to 37.
        // The second raw byte, 0xFB, is the height: read as a signed byte it is -5, which the
        // placement test expects.
        return PacketBuilder::Fixed(0x1B)
            .U32(Player)
            .U32(0)
            .U16(body)
            .U16(300)
            .U16(400)
            .Raw({0x00, 0xFB})
            .U8(direction)
            .PadTo(37)
            .Build();
    }

    PacketHandlerKit kit;
    // Declared ahead of the two services because they hold references to it; members are destroyed
    // in reverse order, so the list outlives both.
    SessionTest::Calls calls;
    SessionTest::RecordingSession session{calls};
    SessionTest::RecordingProduct product{calls};
};

// Runs all cases on one kit, so the later ones also cover entering the world when a player already
// exists.
TEST_F(SessionPackets, EnterWorldRepliesInOrderByClientVersion) {
    struct Case {
        std::uint32_t version;
        bool profile;
        Strings sent;
    };
    // The versions sit on both sides of each threshold: 0x02000000 adds the two BF replies, and
    // 0x07004F06 adds FB. The last row shows that BF.0005 and FB also need a profile, while
    // BF.000B does not.
    const Case cases[] = {
        {0x01FFFFFF, true, {"BD", "09", "34.05"}},
        {0x02000000, true, {"BF.0005", "BF.000B", "BD", "09", "34.05"}},
        {0x07004F05, true, {"BF.0005", "BF.000B", "BD", "09", "34.05"}},
        {0x07004F06, true, {"BF.0005", "BF.000B", "BD", "09", "34.05", "FB"}},
        {0x07004F06, false, {"BF.000B", "BD", "09", "34.05"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version << " profile " << c.profile);
        calls.clear();
        kit.world.Services().version = c.version;
        // Only this case runs without a profile; the end of the loop puts a new one back for
        // whatever follows.
        if (!c.profile)
            ProfileManager::Current.reset();
        LoginScene();
        // The window size reply is filled from the current scene's camera, so the bounds must be
        // set before the packet is fed.
        session.scene->Camera.Bounds = {0, 0, 800, 600};
        kit.Feed(EnterWorld());
        // Taking the sent packets also empties the record, so each case sees only its own replies.
        const auto sent = kit.Sent();
        EXPECT_EQ(Labels(sent), c.sent);
        // No "StartGameScene" appears: entering the world leaves the scene alone, and the switch
        // waits for packet 0x55.
        EXPECT_EQ(calls, (Strings{"EnsureHello", "ResetStore", "UpdateMusicVolume"}));
        // The size reply comes first only under these two conditions; otherwise index 0 holds
        // another packet.
        if (c.profile && c.version >= 0x02000000) {
            EXPECT_EQ(sent[0], PacketBuilder::Variable(0xBF).U16(5).U32(800).U32(600).Build());
        }
        ProfileManager::Current = std::make_shared<Profile>();
    }
}

TEST_F(SessionPackets, EnterWorldPlacesTheNewPlayer) {
    // Direction 0x8A has bits set above the low three, which must not reach the player: 0x8A & 7
    // is 2.
    kit.Feed(EnterWorld(0x190, 0x8A));
    const PlayerMobile* player = kit.world->Player.get();
    // Stops the test here if no player was made, since the checks below dereference the pointer.
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Serial, Player);
    EXPECT_EQ(player->Graphic, 0x190);
    EXPECT_EQ(player->X, 300);
    EXPECT_EQ(player->Y, 400);
    EXPECT_EQ(player->Z, -5);
    EXPECT_EQ(player->Direction, 2);
    EXPECT_EQ(kit.world->RangeCenter.X, 300);
    EXPECT_EQ(kit.world->RangeCenter.Y, 400);
    EXPECT_NE(kit.world->Map, nullptr);
    EXPECT_EQ(kit.world->Season, 1);

    // A ghost enters into the season of the dead.
    kit.Feed(EnterWorld(0x192));
    EXPECT_EQ(kit.world->Season, 4);
}

// Type 0 takes the profile's level outright, so 5 becomes 20. Type 1 takes the lower of the two
// values: level 20 against 5 stays 5, and level 3 against 5 gives 3.
TEST_F(SessionPackets, EnterWorldTakesTheProfilesLightLevel) {
    struct Case {
        std::int32_t type;
        std::uint8_t level;
        std::int32_t overall;
        std::int32_t expected;
    };
    for (const Case& c : {Case{0, 20, 5, 20}, Case{1, 20, 5, 5}, Case{1, 3, 5, 3}}) {
        SCOPED_TRACE(c.type);
        Profile& profile = *ProfileManager::Current;
        profile.UseCustomLightLevel = true;
        profile.LightLevelType = c.type;
        profile.LightLevel = c.level;
        // A fresh kit for each case keeps the light left by one entry from becoming the starting
        // point of the next.
        PacketHandlerKit local;
        local.world->IsometricLight.Overall = c.overall;
        local.Feed(EnterWorld());
        const IsometricLight& light = local.world->IsometricLight;
        EXPECT_EQ(light.Overall, c.expected);
        // Start and target of the easing must both equal the new level; a start left at the old
        // value would make the light fade instead of being set at once.
        EXPECT_EQ(light.OverallEase.From, static_cast<float>(c.expected));
        EXPECT_EQ(light.OverallEase.Target, static_cast<float>(c.expected));
    }
}

// Removes one condition at a time. The first feed has neither scene nor player, the second has a
// scene only, the third a player only, and the fourth has both and switches.
TEST_F(SessionPackets, LoginCompleteSwitchesOnlyFromTheLoginSceneWithAPlayer) {
    const auto complete = PacketBuilder::Fixed(0x55).Build();
    kit.Feed(complete);
    LoginScene();
    kit.Feed(complete);
    EXPECT_TRUE(calls.empty()) << "no player";

    // Puts a player in the world through the helper rather than a packet, so no replies or calls
    // arise from entering.
    kit.world.EnterWorld();
    session.scene.reset();
    kit.Feed(complete);
    EXPECT_TRUE(calls.empty()) << "no scene";

    LoginScene();
    kit.Feed(complete);
    ASSERT_TRUE(session.scene && session.scene->IsGameScene());
    // Drops what the switch itself sent and recorded, so the checks below see only the effect of
    // the repeated packet.
    kit.Sent();
    calls.clear();
    kit.Feed(complete);
    EXPECT_TRUE(calls.empty()) << "the game scene already current";
    EXPECT_TRUE(kit.Sent().empty());
}

// Version 0x03000065 adds the BF.000F request, and 0x03000564 adds the login state reset, which
// must fall between the mail request and the restoring of windows. Each threshold is tested with
// the version just below it.
TEST_F(SessionPackets, LoginCompleteRequestsAndResetsByClientVersion) {
    struct Case {
        std::uint32_t version;
        Strings sent;
        Strings calls;
    };
    const Strings plain{"StartGameScene", "RequestMailInbox", "RestoreSavedWindows"};
    const Strings reset{"StartGameScene", "RequestMailInbox", "ResetLoginState", "RestoreSavedWindows"};
    const Case cases[] = {
        {0x03000064, {"34.04", "B5", "34.05"}, plain},
        {0x03000065, {"34.04", "B5", "34.05", "BF.000F"}, plain},
        {0x03000563, {"34.04", "B5", "34.05", "BF.000F"}, plain},
        {0x03000564, {"34.04", "B5", "34.05", "BF.000F"}, reset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version);
        kit.world.EnterWorld();
        kit.world.Services().version = c.version;
        // The previous case left a game scene current, and from there the packet does nothing, so
        // each case goes back to a login scene first.
        LoginScene();
        calls.clear();
        // Discards anything sent before the packet under test, so the labels hold only its
        // replies.
        kit.Sent();
        kit.Feed(PacketBuilder::Fixed(0x55).Build());
        EXPECT_EQ(Labels(kit.Sent()), c.sent);
        EXPECT_EQ(calls, c.calls);
        auto* game = dynamic_cast<GameScene*>(session.scene.get());
        ASSERT_NE(game, nullptr);
        // The switch must leave exactly one entry in the new scene's use queue.
        EXPECT_EQ(game->UseItems().Count(), 1);
    }
}

TEST_F(SessionPackets, LogoutActsOnlyOnTheGameScenesRequestWithTheServersFlag) {
    struct Case {
        bool gameScene;
        bool requested;
        bool flag;
        std::uint8_t answer;
        bool leaves;
        bool refused;
    };
    // Leaving takes all four: a game scene, a pending request, the feature flag and answer 1. With
    // answer 0 and the rest in place the refusal is logged; if any of the first three is missing,
    // the packet has no effect even with answer 1.
    const Case cases[] = {
        {true, true, true, 1, true, false},   {true, true, true, 0, false, true},
        {false, true, true, 1, false, false}, {true, false, true, 1, false, false},
        {true, true, false, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gameScene << c.requested << c.flag << int(c.answer));
        // Leaving closes the transport, so a shared kit would carry that closed state into the
        // next case.
        PacketHandlerKit local;
        SessionTest::Calls seen;
        SessionTest::RecordingSession scenes(seen);
        local.handlers.set_SessionServices(&scenes);
        local.world.EnterWorld();
        if (c.gameScene) {
            scenes.StartGameScene(local.world.Get());
            // Only the game scene has this field, so the request value of the login scene row is
            // not applied anywhere.
            dynamic_cast<GameScene&>(*scenes.scene).DisconnectionRequested = c.requested;
        } else {
            scenes.StartLoginScene(local.world.Get());
        }
        // Setting up the scene recorded its own Start entry, which would otherwise be mistaken for
        // the handler's.
        seen.clear();
        local.world->ClientFeatures.SetFlags(static_cast<CharacterListFlags>(c.flag ? 0x2 : 0x0), 0x07003200);
        local.Feed(PacketBuilder::Fixed(0xD1).U8(c.answer).Build());
        // Compares the whole list, so leaving means exactly one call to start the login scene; an
        // additional call would fail the row.
        EXPECT_EQ(seen == Strings{"StartLoginScene"}, c.leaves);
        EXPECT_EQ(local.world.Sent().TransportOpen(), !c.leaves);
        EXPECT_EQ(local.log.Contains("0x1D - client asked to disconnect but server answered 'NO!'"),
                  c.refused);
    }
}

TEST_F(SessionPackets, SeasonIsRememberedAndApplied) {
    struct Case {
        bool ghost;
        std::int32_t current;
        std::uint8_t season;
        std::int32_t expected;
        std::int32_t music;
    };
    // Season 7 is out of range and becomes 0, with the music still taken. A ghost ignores season 4
    // altogether, so both season and music stay as they were, yet it accepts season 2. The row
    // that starts from season 4 remembers music 42 instead of the 5 in the packet.
    const Case cases[] = {
        {false, 1, 2, 2, 5},  {false, 1, 7, 0, 5}, {true, 1, 4, 1, 0},
        {false, 4, 3, 3, 42}, {true, 1, 2, 2, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ghost << " " << c.current << " " << int(c.season));
        // Body 0x192 makes the player a ghost, and 0x190 a living one.
        kit.world.EnterWorld().Graphic = c.ghost ? 0x192 : 0x190;
        kit.world->Season = c.current;
        // Cleared for each case so that an ignored packet shows as 0, not as the 5 remembered from
        // an earlier row.
        kit.world->ServerSeasonMusic = 0;
        kit.Feed(PacketBuilder::Fixed(0xBC).U8(c.season).U8(5).Build());
        EXPECT_EQ(kit.world->Season, c.ghost && c.season == 4 ? c.current : c.expected);
        EXPECT_EQ(kit.world->ServerSeasonMusic, c.music);
    }
}

TEST_F(SessionPackets, LockedFeaturesBuildTheBodyConversionMask) {
    struct Case {
        std::uint32_t version;
        std::vector<std::uint8_t> field;
        std::uint32_t flags;
        std::uint32_t mask;
        bool chat;
    };
    // From 0x06000E02 the flags are a four-byte big-endian field: 00 01 00 00 reads 0x10000. One
    // version earlier only two bytes count, so the trailing FF FF is left unread and the result is
    // 0x0B. Flags 0x0A and 0x0B give the same mask, 0x3, so bit 0 adds nothing to it; chat is
    // enabled in just the rows where that bit is set.
    const Case cases[] = {
        {0x06000E02, {0x00, 0x00, 0x00, 0x0A}, 0x0A, 0x3, false},
        {0x06000E02, {0x00, 0x00, 0x00, 0xD1}, 0xD1, 0xE, true},
        {0x06000E02, {0x00, 0x01, 0x00, 0x00}, 0x10000, 0x0, false},
        {0x06000E01, {0x00, 0x0B, 0xFF, 0xFF}, 0x0B, 0x3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        calls.clear();
        kit.world.Services().version = c.version;
        kit.Feed(PacketBuilder::Fixed(0xB9).Raw(c.field).Build());
        EXPECT_EQ(kit.world->LockedFeatures.Flags, c.flags);
        EXPECT_EQ(kit.world->ChatManager->IsEnabled, c.chat);
        // The expected mask goes through the same decimal conversion as the recorded one. The
        // rebuild is expected even for mask 0, because an earlier conversion may have to be
        // undone.
        EXPECT_EQ(calls, Strings{"RebuildBodyConversion " + std::to_string(c.mask)});
    }
}

TEST_F(SessionPackets, ClientVersionRequestIsAnswered) {
    // The request has no body, so the handler must answer from the header alone.
    kit.Feed(PacketBuilder::Variable(0xBD).Build());
    const auto sent = kit.Sent();
    ASSERT_EQ(Labels(sent), Strings{"BD"});
    // The mailbox is reset before the hello goes out. The recording service sends nothing itself,
    // which is why BD is the only packet above.
    EXPECT_EQ(calls, (Strings{"ResetMailbox", "SendHello"}));
}

// Each packet is fed three times: without a scene, with a login scene, and with a player in the
// world. Only the second may reach the scene, and the value 7 shows that the reader still stood at
// the first body byte.
TEST_F(SessionPackets, LoginPhasePacketsGoToTheLoginSceneOutsideTheGame) {
    struct Case {
        std::uint8_t id;
        std::string operation;
    };
    const Case cases[] = {
        {0xA8, "ServerListReceived"},   {0x8C, "HandleRelayServerPacket"}, {0x86, "UpdateCharacterList"},
        {0xA9, "ReceiveCharacterList"}, {0xFD, "HandleLoginDelayPacket"},  {0x53, "HandleErrorCode"},
        {0x82, "HandleErrorCode"},      {0x85, "HandleErrorCode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Packet 0xA9 also triggers the hello, before the scene is looked at: it is recorded even
        // when there is no scene, and precedes the scene's entry when there is one.
        const Strings hello = c.id == 0xA9 ? Strings{"EnsureHello"} : Strings{};
        PacketHandlerKit local;
        SessionTest::Calls seen;
        SessionTest::RecordingSession scenes(seen);
        SessionTest::RecordingProduct features(seen);
        local.handlers.set_SessionServices(&scenes);
        local.handlers.set_ProductServices(&features);

        local.Feed(WithByte(c.id, 7));
        EXPECT_EQ(seen, hello) << "no login scene";

        seen.clear();
        scenes.scene = std::make_unique<SessionTest::RecordingLoginScene>(seen);
        local.Feed(WithByte(c.id, 7));
        Strings expected = hello;
        expected.push_back(c.operation + " 7");
        EXPECT_EQ(seen, expected);

        seen.clear();
        // The login scene stays current here, so the player's presence alone is what stops the
        // packet, along with the hello of 0xA9.
        local.world.EnterWorld();
        local.Feed(WithByte(c.id, 7));
        EXPECT_TRUE(seen.empty()) << "in game";
    }
}

TEST_F(SessionPackets, ConfirmWalkSetsTheNotoriety) {
    PlayerMobile& player = kit.world.EnterWorld();
    // Bit 0x40 is removed first: 0x47 gives 7 and 0x43 gives 3. What remains must be a usable
    // notoriety, so 0 (from 0x00 and 0x40) and 8 (from 0x48) both become 1. The first pair is
    // spelled out because it fixes the element type for the others.
    for (const auto& [byte, expected] : {std::pair{0x47, 7}, {0x48, 1}, {0x00, 1}, {0x43, 3}, {0x40, 1}}) {
        kit.Feed(PacketBuilder::Fixed(0x22).U8(0).U8(static_cast<std::uint8_t>(byte)).Build());
        EXPECT_EQ(player.Notoriety, expected) << byte;
    }
}

TEST_F(SessionPackets, DenyWalkPutsThePlayerBackAndTurnsIt) {
    PlayerMobile& player = kit.world.EnterWorld();
    // The walk flag and the request count start out set, so the checks below prove that the denial
    // clears them; with default values they could pass without any reset.
    kit.world->PlayerWalked = true;
    player.Walker->RequestCount = 2;
    // Direction 0x0D keeps only its low three bits, giving 5, and the height is a signed byte, so
    // -3 must survive the reading.
    kit.Feed(PacketBuilder::Fixed(0x21).U8(1).U16(110).U16(120).U8(0x0D).I8(-3).Build());
    EXPECT_EQ(player.X, 110);
    EXPECT_EQ(player.Y, 120);
    EXPECT_EQ(player.Z, -3);
    EXPECT_EQ(player.Direction, 5);
    EXPECT_EQ(player.Walker->RequestCount, 0);
    EXPECT_FALSE(kit.world->PlayerWalked);
    // The range centre has to follow the player back; left behind, it would measure distances from
    // the denied position.
    EXPECT_EQ(kit.world->RangeCenter.X, 110);
}

class WalkingPackets : public SessionPackets {
protected:
    // The base fixture builds its kit without maps by default; the step tested here asks for one
    // that has them.
    WalkingPackets() : SessionPackets(true) {}
};

TEST_F(WalkingPackets, MovePlayerMakesTheStepOfTheInput) {
    // With no player in the world the packet must be dropped without a reply.
    kit.Feed(PacketBuilder::Fixed(0x97).U8(0x83).Build());
    EXPECT_TRUE(kit.Sent().empty()) << "not in game";

    PlayerMobile& player = kit.world.EnterWorld(10, 10);
    // Matches the low three bits of 0x83, so the player already faces the way of the requested
    // step.
    player.Direction = 3;
    player.Stamina = 50;
    kit.Feed(PacketBuilder::Fixed(0x97).U8(0x83).Build());
    const auto sent = kit.Sent();
    ASSERT_EQ(Labels(sent), Strings{"02"});
    // The byte after the id carries the direction, and the high bit of 0x83 must be passed on with
    // it: a plain 3 would fail.
    EXPECT_EQ(sent[0][1], 0x83);
}

} // namespace
