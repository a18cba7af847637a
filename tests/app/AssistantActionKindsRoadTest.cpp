// Every kind of script action on the road: in the production program logged into the local test
// shard, one script a row runs through the controller, and the shard records exactly the packets
// the outgoing builders write for it, in order; each is charged to the gate through the send hook.
// Target cursors and server windows come from the shard.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "assistant/AssistantAction.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Map.h"
#include "game/PlayerMobile.h"
#include "game/managers/TargetManager.h"
#include "game/managers/WalkerManager.h"
#include "network/NetClientExtExtended.h"
#include "network/NetClientExtItems.h"
#include "network/NetClientExtPing.h"
#include "network/NetClientExtReplies.h"
#include "network/NetClientExtRequests.h"
#include "network/NetClientExtSpeech.h"
#include "network/NetClientExtTargets.h"
#include "network/NetClientExtWalking.h"
#include "support/PacketBuilder.h"
#include "support/SampleWardrobe.h"
#include "support/SendCapture.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::TestLoginShard;

constexpr std::uint32_t Shirt = 0x4F000012;
constexpr std::uint32_t Coin = 0x4F000010;
constexpr std::uint32_t Candle = 0x4F000011;
// The id the shard puts into the cursor it opens. The target rows expect it back in the client's
// answer.
constexpr std::uint32_t CursorId = 0x00C0A5E1;

// The shirt goes into the backpack before the backpack is used twice, as worn equipment and as a
// container with contents, so that both describe the same items. The equipment is also added
// before the character is moved into the options.
TestLoginShard::Options WithShirtAndMobile() {
    TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
    TestLoginShard::Container backpack = TestLoginShard::SampleBackpack();
    backpack.items.push_back({Shirt, TestSupport::SampleWardrobe::Shirt, 1, 90, 90, 0});
    character.equipment.push_back(TestLoginShard::BackpackOf(backpack));
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(std::move(character));
    options.containers = {backpack};
    options.assistantRules = TestLoginShard::AssistantRules();
    options.mobiles = {TestLoginShard::SampleMobile()};
    return options;
}

// A serial or graphic as the decimal number a script line takes: Coin, 0x4F000010, becomes
// "1325400080".
std::u16string Text(std::uint32_t number) {
    return Utf::ToUtf16(std::to_string(number));
}

// One row: what opens first (a cursor of the shard, its windows), the script, and the packets the
// builders write for it against the world as it stands when the script starts.
struct Row {
    // Names the road's steps, the script and the failure messages of the row.
    const char* name;
    enum class Before { Nothing, ObjectCursor, PositionCursor, TwoWindows, Contents } before;
    // Called when the row's turn comes, not when the table is built, since the table exists before
    // the client has a world.
    std::function<std::u16string(World&)> script;
    // Writes the expected packets through the client it is given. The test passes a capturing one,
    // so nothing written here reaches the shard.
    std::function<void(NetClient&, World&)> expected;
};

// Builds the speech packet from the settings' language and the keywords found for the text, so the
// expected bytes follow the values the running client has at that moment.
void Speech(NetClient& net, World& world, std::u16string_view text, std::uint8_t type, std::uint16_t hue) {
    NetClientExt::Send_UnicodeSpeechRequest(net, text, type, 3, hue, Utf::ToUtf16(Settings::Current->Language),
                                            GameActions::SpeechKeywords(world, text));
}

// Needs a loaded profile, as it dereferences the current one. The rows call it only inside their
// lambdas, once the game scene is up.
const Profile& Hues() {
    return *ProfileManager::Current;
}

// The rows share one world and run in this order, so each starts from what the earlier ones left.
// movetype and equip open nothing themselves: the wait before moveitem has already made sure that
// the candle and the shirt are known. The yell row expects 1.25 to travel as plain text.
std::vector<Row> Rows() {
    using B = Row::Before;
    // For scripts that do not depend on the world: the text is copied into the lambda and the
    // world is ignored.
    const auto fixed = [](std::u16string text) { return [text](World&) { return text; }; };
    return {
        {"say", B::Nothing, fixed(u"say \"hello road\""),
         [](NetClient& n, World& w) { Speech(n, w, u"hello road", 0, Hues().SpeechHue); }},
        {"emote", B::Nothing, fixed(u"emote waves"),
         [](NetClient& n, World& w) { Speech(n, w, u"waves", 2, Hues().EmoteHue); }},
        {"whisper", B::Nothing, fixed(u"whisper psst"),
         [](NetClient& n, World& w) { Speech(n, w, u"psst", 8, Hues().WhisperHue); }},
        {"yell", B::Nothing, fixed(u"yell 1.25"),
         [](NetClient& n, World& w) { Speech(n, w, u"1.25", 9, Hues().YellHue); }},
        {"cast", B::Nothing, fixed(u"cast 4"),
         [](NetClient& n, World& w) { NetClientExt::Send_CastSpell(n, 4, std::int32_t(w.Services().ClientVersion())); }},
        {"useskill", B::Nothing, fixed(u"useskill 1"), [](NetClient& n, World&) { NetClientExt::Send_UseSkill(n, 1); }},
        {"useobject", B::Nothing, fixed(u"useobject backpack"),
         [](NetClient& n, World& w) { NetClientExt::Send_DoubleClick(n, GameActions::FindBackpack(w)->Serial); }},
        {"target", B::ObjectCursor, fixed(u"target self"),
         [](NetClient& n, World& w) {
             const PlayerMobile& me = *w.Player;
             NetClientExt::Send_TargetObject(n, me.Serial, me.Graphic, me.X, me.Y, me.Z, CursorId, 0);
         }},
        {"targettile", B::PositionCursor, fixed(u"targettile 200 150"),
         [](NetClient& n, World& w) {
             // The script names only x and y. The height expected in the packet is the map's at
             // that tile.
             NetClientExt::Send_TargetXYZ(n, 0, 200, 150, std::int8_t(w.Map->GetTileZ(200, 150)), CursorId, 0);
         }},
        {"targetrelative", B::PositionCursor, fixed(u"targetrelative 1 -2"),
         [](NetClient& n, World& w) {
             // Offsets count from where the player stands as the script starts: from 100, 100 the
             // target is 101, 98.
             const std::int32_t x = w.Player->X + 1, y = w.Player->Y - 2;
             NetClientExt::Send_TargetXYZ(n, 0, std::uint16_t(x), std::uint16_t(y), std::int8_t(w.Map->GetTileZ(x, y)),
                                          CursorId, 0);
         }},
        {"canceltarget", B::ObjectCursor, fixed(u"canceltarget"),
         [](NetClient& n, World&) { NetClientExt::Send_TargetCancel(n, 0, CursorId, 0); }},
        {"attack", B::Nothing, [](World&) { return u"attack " + Text(TestLoginShard::SampleMobile().serial); },
         [](NetClient& n, World&) { NetClientExt::Send_AttackRequest(n, TestLoginShard::SampleMobile().serial); }},
        {"warmode", B::Nothing, fixed(u"warmode on"), [](NetClient& n, World&) { NetClientExt::Send_ChangeWarMode(n, true); }},
        {"moveitem", B::Contents, [](World&) { return u"moveitem " + Text(Coin) + u" backpack 5"; },
         [](NetClient& n, World& w) {
             // The script ends in 5, yet the expected pick-up amount is 1.
             NetClientExt::Send_PickUpRequest(n, Coin, 1);
             // 0xFFFF for both coordinates leaves the place inside the backpack open.
             NetClientExt::Send_DropRequest(n, Coin, 0xFFFF, 0xFFFF, 0, 0, GameActions::FindBackpack(w)->Serial);
         }},
        {"movetype", B::Nothing, [](World&) { return u"movetype " + Text(TestSupport::SampleGameFolder::Candle) + u" any ground"; },
         [](NetClient& n, World& w) {
             const PlayerMobile& me = *w.Player;
             NetClientExt::Send_PickUpRequest(n, Candle, 1);
             // Dropped at the player's own position. 0xFFFFFFFF in place of a container serial
             // means the ground.
             NetClientExt::Send_DropRequest(n, Candle, me.X, me.Y, me.Z, 0, 0xFFFFFFFF);
         }},
        {"equip", B::Nothing, [](World&) { return u"equip " + Text(Shirt); },
         [](NetClient& n, World& w) {
             NetClientExt::Send_PickUpRequest(n, Shirt, 1);
             NetClientExt::Send_EquipRequest(n, Shirt, TestSupport::SampleWardrobe::ShirtLayer, w.Player->Serial);
         }},
        {"replygump", B::TwoWindows, fixed(u"replygump 1"),
         [](NetClient& n, World& w) {
             // Two server windows are open at this point, and the reply has to name the one with
             // AskGumpId.
             NetClientExt::Send_GumpResponse(n, w.Player->Serial, TestLoginShard::AskGumpId, 1, {}, {});
         }},
        {"contextmenu", B::Nothing, [](World&) { return u"contextmenu " + Text(TestLoginShard::SampleMobile().serial) + u" 3"; },
         [](NetClient& n, World&) { NetClientExt::Send_PopupMenuSelection(n, TestLoginShard::SampleMobile().serial, 3); }},
        // Facing another way, a step north is a turn and then the step.
        {"walk", B::Nothing, fixed(u"walk north"),
         [](NetClient& n, World& w) {
             // Read before the script runs, because walking moves the sequence on.
             std::uint8_t sequence = w.Player->Walker->NextSequence;
             // The low three bits hold the facing, and 0 is north. A player facing east with
             // sequence 7 sends two requests, 7 for the turn and 8 for the step; one already
             // facing north sends only 7.
             if ((w.Player->Direction & 7) != 0) {
                 NetClientExt::Send_WalkRequest(n, 0, sequence, false, 0);
                 // After 255 the sequence goes on at 1, so 0 is skipped.
                 sequence = std::uint8_t(sequence == 255 ? 1 : sequence + 1);
             }
             NetClientExt::Send_WalkRequest(n, 0, sequence, false, 0);
         }},
    };
}

// The packets' kinds as the send path sorts them: the id, and the sub-command of 0xBF.
std::uint32_t KindOf(const std::vector<std::uint8_t>& packet) {
    // In a 0xBF packet bytes 1 and 2 are the length and bytes 3 and 4 the sub-command, high byte
    // first: BF 00 09 00 13 gives 0xBF0013. The first byte is read unchecked, so the packet must
    // not be empty.
    return packet[0] == 0xBF && packet.size() >= 5 ? 0xBF0000u | std::uint32_t(packet[3] << 8 | packet[4]) : packet[0];
}

// Each row becomes steps on the road: those of Before, one that starts the script and one that
// waits for its packets. The fields at the end carry the expectation from the start step to the
// waiting one and are overwritten by the next row.
class AssistantActionKindsRoadTest : public AppTest::ShardRoadTest {
protected:
    AssistantActionKindsRoadTest() : ShardRoadTest("assistant-action-kinds-road", WithShirtAndMobile()) {}
    static VesmarAssistant& Assistant(GameController& game) { return game.Context().Assistant()->Get(); }

    // The shard's packets from `mark` on that are of the kinds of `wanted`.
    std::vector<Bytes> Since(std::size_t mark, const std::vector<Bytes>& wanted) const {
        // Other traffic may arrive while a script runs, so only the kinds the row expects are
        // kept. A surplus packet of such a kind stays in the result and makes the comparison fail.
        std::set<std::uint32_t> kinds;
        for (const Bytes& packet : wanted)
            kinds.insert(KindOf(packet));
        std::vector<Bytes> found;
        // One copy for the whole loop, so size and contents agree while it is walked.
        const std::vector<TestLoginShard::Packet> all = shard.Packets();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].server == TestLoginShard::Server::Game && !all[i].bytes.empty() && kinds.count(KindOf(all[i].bytes)))
                found.push_back(all[i].bytes);
        return found;
    }
    // Sends the target cursor packet of 19 bytes: kind 0 asks for an object and 1 for a position.
    void OpenCursor(std::uint8_t kind) {
        // The newest packet tells which connection to answer on. At least one must have been
        // recorded, and it must have come over the game connection.
        const std::vector<TestLoginShard::Packet> all = shard.Packets();
        shard.SendToGame(all.back().connection,
                         PacketBuilder::Fixed(0x6C).U8(kind).U32(CursorId).U8(0).U32(0).U16(0).U16(0).U16(0).U16(0).Build());
    }
    // Counts open windows that carry a server serial; those with serial 0 are left out.
    static std::size_t ServerWindows() {
        std::size_t count = 0;
        for (const auto& window : Windows()->get_Gumps())
            if (!window->get_IsDisposed() && window->ServerSerial != 0)
                ++count;
        return count;
    }
    // Queues what must be in place before the row's script. Opening and waiting are separate
    // steps, so a request is sent once while its effect may take several passes to arrive.
    void Before(const Row& row) {
        using B = Row::Before;
        if (row.before == B::ObjectCursor || row.before == B::PositionCursor) {
            const bool object = row.before == B::ObjectCursor;
            road.Then(std::string(row.name) + ": the shard opens a target cursor", [this, object](GameController&) {
                OpenCursor(object ? 0 : 1);
                return true;
            });
            road.Then(std::string(row.name) + ": the client shows it", [object](GameController& game) {
                // Without this wait the script could start before the cursor has reached the
                // client. The kind is compared too, so that a cursor of the other kind does not
                // pass.
                const TargetManager& targets = *GameWorld(game)->TargetManager;
                return targets.IsTargeting &&
                       targets.TargetingState == (object ? TargetingKind::ServerObject : TargetingKind::ServerPosition);
            });
        } else if (row.before == B::TwoWindows) {
            road.Then(std::string(row.name) + ": the shard sends two windows", [](GameController& game) {
                // These two speeches reach the shard before the start step sets mark, so they are
                // not taken for packets of the script.
                GameActions::Say(*GameWorld(game), TestLoginShard::KitCommand, 0x3B2, 0, 3);
                GameActions::Say(*GameWorld(game), TestLoginShard::AskCommand, 0x3B2, 0, 3);
                return true;
            });
            // Exactly two: a further server window still open would hold the road here.
            road.Then(std::string(row.name) + ": both are open", [](GameController&) { return ServerWindows() == 2; });
        } else if (row.before == B::Contents) {
            // Only waits and asks for nothing, so the contents have to come from the login or an
            // earlier row.
            road.Then(std::string(row.name) + ": the backpack's contents are known", [](GameController& game) {
                const World& world = *GameWorld(game);
                return world.FindItem(Coin) && world.FindItem(Candle) && world.FindItem(Shirt);
            });
        }
    }

    std::size_t mark = 0;
    std::vector<Bytes> expected;
    // For each kind of action, the time of its last charge before the script, empty if there was
    // none.
    std::map<std::uint8_t, std::optional<std::int64_t>> charged;
};

TEST_F(AssistantActionKindsRoadTest, EachActionKindReachesTheShardByteForByteAndIsCharged) {
    road.Then("the game scene with the shard's rules, the backpack and the mobile", [](GameController& game) {
        // All of these must hold first, since the rows look up the backpack and the mobile without
        // checking for null.
        World* world = GameWorld(game);
        return world && game.Context().Assistant() && GameActions::FindBackpack(*world) &&
               world->FindMobile(TestLoginShard::SampleMobile().serial) &&
               (Assistant(game).Gate().get_Policy().Features & 16);
    });
    for (const Row& row : Rows()) {
        Before(row);
        // The row is captured by copy. The steps run inside Client::Run, after the loop has ended
        // and the table it walks is gone.
        road.Then(std::string(row.name) + ": the script runs", [this, row](GameController& game) {
            World& world = *GameWorld(game);
            TestSupport::SendCapture capture(TestSupport::SampleGameFolder::ClientVersion);
            row.expected(capture.Client(), world);
            // Taken before the script starts, because the script changes what the builders read,
            // such as the walk sequence.
            expected = capture.Take();
            // Everything the shard recorded up to here belongs to earlier steps.
            mark = shard.Packets().size();
            VesmarAssistant& assistant = Assistant(game);
            charged.clear();
            {
                // The inner block releases the lock before the script is started.
                std::lock_guard lock(assistant.GateLock());
                for (const Bytes& packet : expected) {
                    bool pile = false;
                    const std::uint8_t kind = AssistantAction::Of(packet, pile);
                    // Packets of one kind share an entry, such as the turn and the step of the
                    // walk row.
                    charged[kind] = assistant.Gate().BudgetOf(kind).get_Last();
                }
            }
            std::u16string error;
            EXPECT_TRUE(assistant.StartScript(GameWorld(game), Utf::ToUtf16(row.name), row.script(world), error))
                << row.name << ": " << Utf::ToUtf8(error);
            return true;
        });
        road.Then(std::string(row.name) + ": the shard records its packets", [this, row](GameController& game) {
            // Waits until the script has ended and enough packets have arrived. More than expected
            // also goes on, so that the comparison below reports them.
            if (Assistant(game).get_Running() != 0 || Since(mark, expected).size() < expected.size())
                return false;
            // Tells a script that ran to its end from one that was stopped.
            EXPECT_EQ(Assistant(game).Runner().Reason, AssistantStop::Finished) << row.name;
            EXPECT_EQ(Since(mark, expected), expected) << row.name;
            VesmarAssistant& assistant = Assistant(game);
            std::lock_guard lock(assistant.GateLock());
            for (const auto& [kind, before] : charged) {
                const std::optional<std::int64_t> last = assistant.Gate().BudgetOf(kind).get_Last();
                // The charge must exist and differ from the earlier one. For a kind not charged
                // before, any time counts.
                EXPECT_TRUE(last && last != before) << row.name << ": kind " << int(kind) << " not charged";
            }
            return true;
        });
    }
    LeaveWorld();

    // Up to here the steps were only queued; they are played while the client runs.
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    // Each of the 19 rows queues at least a start step and a waiting step, so fewer than 38
    // finished steps means the road ended early.
    EXPECT_GE(road.Done.size(), 2 * Rows().size()) << "every row ran";
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
