// The road of the native plug-ins: the production program starts with two test plug-ins in its
// Data/Plugins (named by the "plugins" setting, one with a ".dll" ending) and logs into the local
// test shard. The shard's packets pass both receive hooks before the client handles them, the
// client's sends pass both send hooks on the way to the shard, the events of the real event handler
// reach the hooks, the first plug-in's own thread injects and sends ten thousand packets while the
// frames run, and the scene's load and unload and the shutdown reach them too.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "app/ShardRoad.h"
#include "base/io/StackDataReader.h"
#include "base/maps/TileDataLoader.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "game/PlayerMobile.h"
#include "gumps/SystemChatControl.h"
#include "network/NetClient.h"
#include "packets/PacketHandlers.h"
#include "platform/GameWindow.h"
#include "platform/GraphicsDevice.h"
#include "snapshot/NullSnapshot.h"
#include "support/PluginFolder.h"

namespace {

using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;

constexpr int ThreadPackets = 10000;

Bytes Marked(std::uint8_t mark, std::uint8_t length) {
    Bytes packet(length, 'x');
    packet[0] = 0x0C;
    packet[1] = 0;
    packet[2] = length;
    packet[3] = mark;
    return packet;
}

TestLoginShard::Options WithServerPackets() {
    TestLoginShard::Options options =
        AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.worldPackets = {Marked(TEST_MARK_SHORTEN, 10), Marked(TEST_MARK_DROP, 8), Marked('N', 9)};
    return options;
}

// The back buffer after the plug-ins drew, before the frame is presented: the pixel inside the
// quad's viewport, one outside it, and the device's viewport then.
struct BackBufferProbe final : NullSnapshot {
    explicit BackBufferProbe(std::filesystem::path plugin) : plugin(std::move(plugin)) {}
    void AfterDraw(Platform::GraphicsDevice& device) override {
        const TestPluginState* state = TestSupport::PluginFolder::State(plugin);
        viewports.push_back(device.GetViewport());
        if (!state || state->draws < 2)
            return;
        std::uint32_t pixel[1] = {};
        device.GetBackBufferData({24, 16, 1, 1}, pixel);
        inside = Platform::Color::FromPacked(pixel[0]);
        device.GetBackBufferData({4, 30, 1, 1}, pixel);
        outside = Platform::Color::FromPacked(pixel[0]);
        ++seen;
    }
    std::filesystem::path plugin;
    std::vector<Platform::Viewport> viewports;
    Platform::Color inside, outside;
    int seen = 0;
};

std::int32_t Sequence(const Bytes& packet) {
    return std::int32_t(packet[4] << 24 | packet[5] << 16 | packet[6] << 8 | packet[7]);
}

// 0 to ThreadPackets - 1, each once.
void ExpectInOrder(const std::vector<std::int32_t>& sequence, const char* what) {
    EXPECT_EQ(sequence.size(), std::size_t(ThreadPackets)) << what;
    for (std::size_t i = 0; i < sequence.size(); ++i)
        if (sequence[i] != std::int32_t(i)) {
            ADD_FAILURE() << what << " packet " << i << " came as " << sequence[i];
            return;
        }
}

// The markers of the 0x0C packets a hook saw, in order.
Bytes Marks(const std::uint8_t* ids, const std::uint8_t* marks, std::int32_t seen) {
    Bytes found;
    for (int i = 0; i < std::min(seen, TEST_PLUGIN_LOG); ++i)
        if (ids[i] == 0x0C)
            found.push_back(marks[i]);
    return found;
}

class PluginRoadTest : public AppTest::ShardRoadTest {
protected:
    PluginRoadTest() : ShardRoadTest("plugin-road", WithServerPackets()) {}

    void SetUp() override {
        ShardRoadTest::SetUp();
        plugins.root = folder;
        first = plugins.Place(VESMAR_TEST_PLUGIN, "Assistant/libvesmar_test_plugin.so");
        second = plugins.Place(VESMAR_TEST_PLUGIN_SECOND, "libvesmar_test_plugin_second.so");
        Settings::Current->Plugins = std::vector<std::string>{"./Assistant/libvesmar_test_plugin.dll",
                                                              "libvesmar_test_plugin_second.so"};
    }

    TestPluginState& First() const { return *TestSupport::PluginFolder::State(first); }
    TestPluginState& Second() const { return *TestSupport::PluginFolder::State(second); }

    static void Push(GameController& game, std::uint32_t type, std::int32_t key = 0, std::uint8_t button = 0,
                     float wheel = 0) {
        Platform::Event event;
        event.type = type;
        event.key = key;
        event.button = button;
        event.wheelY = wheel;
        game.HandleSdlEvent(event);
    }

    TestSupport::PluginFolder plugins;
    std::filesystem::path first, second;
    // What the client's handler of 0x0C got: the server's packets and the injected ones.
    std::vector<Bytes> handled;
    std::vector<std::int32_t> injected;
};

TEST_F(PluginRoadTest, PluginsFilterTheShardsPacketsSeeTheEventsAndInjectAndSendFromTheirThread) {
    auto probe = std::make_shared<BackBufferProbe>(first);
    road.Then("the plug-ins are loaded and the handler of 0x0C is ours", [this, probe](GameController& game) {
        game.Services().snapshot = probe;
        EXPECT_EQ(First().initializes, 1);
        EXPECT_EQ(Second().initializes, 1);
        game.Context().Handlers().Add(0x0C, [this](World&, StackDataReader& reader) {
            const auto data = reader.Data();
            if (data.size() == 12 && data[3] == TEST_MARK_THREAD)
                injected.push_back(Sequence(Bytes(data.begin(), data.end())));
            else
                handled.emplace_back(data.begin(), data.end());
        });
        First().staticIndex = 1;
        First().clilocNumber = TestSupport::SampleGameFolder::OwnCliloc;
        return true;
    });
    road.Then("in the world, the plug-ins told", [this](GameController& game) {
        return GameWorld(game) && First().connected == 1 && First().asked;
    });
    road.Then("the shard's packets went through both receive hooks", [this](GameController&) {
        if (handled.size() < 2)
            return false;
        // The first copy shortened S to 6 bytes, the second refused D; both saw all three.
        Bytes shortened = Marked(TEST_MARK_SHORTEN, 10);
        shortened.resize(6);
        EXPECT_EQ(handled, (std::vector<Bytes>{shortened, Marked('N', 9)}));
        const Bytes marks{TEST_MARK_SHORTEN, TEST_MARK_DROP, 'N'};
        EXPECT_EQ(Marks(First().recvIds, First().recvMarks, First().recvSeen), marks);
        EXPECT_EQ(Marks(Second().recvIds, Second().recvMarks, Second().recvSeen), marks);
        // The new form only, and the plug-in-only lists reached them both.
        EXPECT_EQ(First().recvOld, 0);
        EXPECT_GE(std::count(First().recvIds, First().recvIds + First().recvSeen, 0xBF), 2);
        EXPECT_GE(std::count(Second().recvIds, Second().recvIds + Second().recvSeen, 0xBF), 2);
        return true;
    });
    road.Then("the client functions answered the first tick in the world", [this](GameController& game) {
        const TestPluginState& state = First();
        const World& world = *GameWorld(game);
        EXPECT_EQ(state.lengthFixed, 3);
        EXPECT_EQ(state.lengthVariable, -1);
        EXPECT_EQ(state.lengthOutside, -1);
        EXPECT_EQ(state.positionAnswer, 1);
        EXPECT_EQ(state.staticAbove, 0);
        EXPECT_EQ(state.staticValid, 1);
        EXPECT_EQ(std::string(state.staticName), Utf::ToUtf8(TileDataLoader::StaticData[1].Name));
        EXPECT_EQ(state.tileValid, 1);
        EXPECT_EQ(state.clilocAnswer, 1);
        EXPECT_STRNE(state.clilocText, "");
        EXPECT_EQ(std::string(state.filePath), Settings::Current->EldmoorOnlineDirectory);
        EXPECT_EQ(game.Window().Title().rfind("Plugged - ", 0), 0u) << game.Window().Title();
        // Its step was taken, and the move told to the plug-ins.
        EXPECT_EQ(state.moveAnswer, 1);
        return state.positions > 0 && state.x == world.Player->X && state.y == world.Player->Y;
    });
    road.Then("the client's sends go through both send hooks", [](GameController& game) {
        for (std::uint8_t mark : {std::uint8_t('N'), std::uint8_t(TEST_MARK_ZERO),
                                  std::uint8_t(TEST_MARK_REPLACE), std::uint8_t(TEST_MARK_LONGER)})
            game.Context().Connection().Send(Marked(mark, 8));
        return true;
    });
    road.Then("the shard got what the hooks left", [this](GameController&) {
        std::vector<Bytes> arrived;
        for (const auto& packet : shard.Packets())
            if (packet.server == TestLoginShard::Server::Game && packet.bytes[0] == 0x0C)
                arrived.push_back(packet.bytes);
        if (arrived.size() < 2)
            return false;
        EXPECT_EQ(arrived, (std::vector<Bytes>{Marked('N', 8), Bytes{0x0C, 0x00, 0x05, 'r', '!'}}));
        EXPECT_EQ(Marks(First().sendIds, First().sendMarks, First().sendSeen), (Bytes{'N', 'Z', 'R', 'L'}));
        // Z and L ended at the first.
        EXPECT_EQ(Marks(Second().sendIds, Second().sendMarks, Second().sendSeen), (Bytes{'N', 'R'}));
        return true;
    });
    road.Then("the events reach the hooks", [this](GameController& game) {
        namespace T = Platform::EventType;
        // A press in the first 350 ms of the run counts as the second of a double click.
        if (FrameClock::Now < 1000)
            return false;
        TestPluginState& state = First();
        state.swallowKey = 'c';
        state.consumeKey = 'b';
        Push(game, T::WindowFocusLost);
        Push(game, T::WindowFocusGained);
        EXPECT_EQ(state.focusLost, 1);
        EXPECT_EQ(state.focusGained, 1);
        Push(game, T::KeyDown, 'a');
        EXPECT_EQ(state.lastKey, 'a');
        EXPECT_EQ(state.lastPressed, 1);
        Push(game, T::KeyUp, 'a');
        EXPECT_EQ(state.lastKey, 0);
        EXPECT_EQ(state.lastPressed, 0);
        const int keys = state.keys;
        Push(game, T::KeyDown, 'b'); // consumed by the window-message hook
        EXPECT_EQ(state.keys, keys);
        EXPECT_EQ(state.lastEventType, 0x300u);
        // The chat line keeps the keys while active under "Active chat when pressing ENTER", and so
        // does any control but its text box that holds the focus.
        const auto chat = std::dynamic_pointer_cast<SystemChatControl>(Windows()->ChatLine.Get());
        EXPECT_TRUE(chat);
        if (chat) {
            const bool wasActive = chat->get_IsActive();
            ProfileManager::Current->ActivateChatAfterEnter = true;
            chat->set_IsActive(true);
            Push(game, T::KeyDown, 'd');
            EXPECT_EQ(state.keys, keys) << "the active chat line keeps the key";
            ProfileManager::Current->ActivateChatAfterEnter = false;
            chat->set_IsActive(wasActive);
            Windows()->set_KeyboardFocusControl(chat);
            Push(game, T::KeyDown, 'e');
            EXPECT_EQ(state.keys, keys) << "another control with the focus keeps the key";
            Windows()->set_KeyboardFocusControl(nullptr);
            Push(game, T::KeyDown, 'f');
            EXPECT_EQ(state.keys, keys + 1);
        }
        Push(game, T::MouseButtonDown, 0, 2);
        Push(game, T::MouseButtonUp, 0, 2);
        EXPECT_EQ(state.lastButton, 2);
        EXPECT_EQ(state.lastWheel, 0);
        Push(game, T::MouseWheel, 0, 0, -2.6f);
        EXPECT_EQ(state.lastButton, 0);
        EXPECT_EQ(state.lastWheel, -2);
        return true;
    });
    road.Then("the plug-in's thread starts", [this](GameController&) {
        TestSupport::PluginFolder::StartThread(first, ThreadPackets);
        return true;
    });
    road.Then("every injected packet handled whole and in order", [this](GameController&) {
        if (injected.size() < std::size_t(ThreadPackets))
            return false;
        ExpectInOrder(injected, "injected");
        EXPECT_EQ(First().threadRefused, 1);
        return true;
    });
    road.Then("every sent packet at the shard, in order", [this](GameController&) {
        if (!__atomic_load_n(&First().threadDone, __ATOMIC_ACQUIRE))
            return false;
        std::vector<std::int32_t> sent;
        for (const auto& packet : shard.Packets())
            if (packet.server == TestLoginShard::Server::Game && packet.bytes.size() == 12 &&
                packet.bytes[0] == 0x0C && packet.bytes[3] == TEST_MARK_THREAD)
                sent.push_back(Sequence(packet.bytes));
        if (sent.size() < std::size_t(ThreadPackets))
            return false;
        ExpectInOrder(sent, "sent");
        // Neither plug-in saw its own thread's packets.
        for (int i = 0; i < std::min(First().recvSeen, TEST_PLUGIN_LOG); ++i)
            EXPECT_NE(First().recvMarks[i], TEST_MARK_THREAD);
        return true;
    });
    road.Then("the first plug-in's quad is on the back buffer", [probe](GameController&) {
        if (probe->seen < 2)
            return false;
        EXPECT_EQ(probe->inside, Platform::Color(0, 255, 0));
        EXPECT_NE(probe->outside, Platform::Color(0, 255, 0));
        // The list set a viewport of its own; every frame ends with the one it had.
        for (const Platform::Viewport& viewport : probe->viewports)
            EXPECT_EQ(viewport, probe->viewports.front());
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);

    EXPECT_EQ(road.Failed, "");
    EXPECT_EQ(First().disconnected, 1);
    EXPECT_EQ(First().closing, 1);
    EXPECT_EQ(Second().closing, 1);
    EXPECT_GT(First().ticks, 0);
}

} // namespace
