// Shared fixture of the world tests.
#include "WorldFixture.h"

#include <algorithm>
#include <filesystem>

#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "network/NetClient.h"
#include "network/SocketWrapper.h"
#include "support/SampleGameFolder.h"
#include "support/TestPaths.h"

namespace WorldTest {

namespace {

// Builds the surroundings of the world tests: a NetClient over a transport that opens no socket,
// recorded service calls, sample game files loaded once per program, and helpers that place
// entities in a World. SetUpWorld comes first, since the helpers dereference the world, and
// EnterWorld comes before Frame in tests that need a player. What a test caused is read back from
// services.calls as text and from the sink as packets.
std::string Hex(std::uint32_t serial) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", serial);
    return text;
}

// Connects at once and takes every byte it is given.
class SinkTransport final : public SocketWrapper {
public:
    SinkTransport() : SocketWrapper(std::chrono::milliseconds(100)) {}
    bool get_IsConnected() const override { return connected; }
    std::optional<EndPoint> get_LocalEndPoint() const override { return std::nullopt; }
    void Connect(const Uri&) override {
        connected = true;
        // Raised inside Connect, after the flag is set, so that a handler asking get_IsConnected
        // already gets true.
        InvokeOnConnected();
    }
    // Reporting the full count leaves the caller no remainder to send again.
    int Send(const std::uint8_t*, int, int count) override { return count; }
    int Read(std::span<std::uint8_t>) override { return 0; }
    void Disconnect() override { connected = false; }
    void Dispose() override {}

    bool connected = false;
};

} // namespace

void FakeServices::DisposeItemWindows(std::uint32_t serial, bool corpse) {
    // Serials are recorded in upper-case hex without prefix or padding, so 0x100 reads "100";
    // ClosePaperDoll records its serial in decimal instead.
    calls.push_back("DisposeItemWindows " + Hex(serial) + (corpse ? " corpse" : ""));
}
void FakeServices::UpdateMaxDrawZ(bool force) {
    calls.push_back(force ? "UpdateMaxDrawZ force" : "UpdateMaxDrawZ");
}
float FakeServices::ShadowReach(float height, std::int32_t tileX, std::int32_t tileY,
                                const GroundAt& groundAt, Platform::Vector2) const {
    reaches.push_back({height, tileX, tileY, groundAt(tileX, tileY)});
    return shadowReach;
}

struct PacketSink::State {
    NetClient client;
    std::vector<Bytes> packets;
};

PacketSink::PacketSink() : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.client.Load(0x07003200, 0);
    s.client.SetTransportFactory(
        [](int, std::chrono::milliseconds) { return std::make_unique<SinkTransport>(); });
    NetClient::SendHooks hooks;
    // The span does not own its bytes, so each packet is copied. The captured State lives on the
    // heap and keeps its address as long as the sink.
    hooks.sent = [&s](std::int32_t, std::span<const std::uint8_t> packet) {
        s.packets.emplace_back(packet.begin(), packet.end());
    };
    s.client.SetSendHooks(std::move(hooks));
    // The factory and the hook must be in place by now: the connection takes its transport from
    // the one and is recorded through the other.
    s.client.Connect("127.0.0.1", 2593);
    s.client.CollectAvailableData();
}

// Defined here because unique_ptr needs the complete State to delete it.
PacketSink::~PacketSink() = default;

NetClient& PacketSink::Client() {
    return state_->client;
}

std::vector<Bytes> PacketSink::Take() {
    // Packets still queued must reach the hook before the list is handed over; the exchange leaves
    // an empty list for the next call.
    state_->client.Flush();
    return std::exchange(state_->packets, {});
}

EOFileManager& SampleFiles() {
    // Built on the first call and shared by later tests, so a change to it would carry over from
    // one test to the next.
    static const std::unique_ptr<EOFileManager> manager = [] {
        const auto folder = TestSupport::ScratchDir("world-sample-game");
        TestSupport::SampleGameFolder::Write(folder);
        auto loaded = std::make_unique<EOFileManager>(TestSupport::SampleGameFolder::ClientVersion, folder,
                                                      EOFilesOverrideMap(""));
        loaded->Load(false, "ENU", std::nullopt);
        return loaded;
    }();
    return *manager;
}

MapLoader& SampleMaps() {
    return dynamic_cast<MapLoader&>(*SampleFiles().GetLoader(EOFileManager::Slot::Maps));
}

void WorldHarness::SetUpWorld() {
    services.maps = &SampleMaps();
    world = std::make_unique<World>(services, sink.Client());
}

void WorldHarness::TearDownWorld() {
    world.reset();
}

PlayerMobile& WorldHarness::EnterWorld(std::uint16_t x, std::uint16_t y) {
    world->CreatePlayer(PlayerSerial);
    PlayerMobile& player = *world->Player;
    player.X = x;
    player.Y = y;
    world->RangeCenter = {x, y};
    world->set_MapIndex(0);
    // Needs the map that set_MapIndex has just chosen, because tiles belong to its chunks.
    player.AddToTile(x, y);
    // Drops what entering the world recorded, so a test starts from an empty list.
    services.calls.clear();
    return player;
}

Item& WorldHarness::GroundItem(std::uint32_t serial, std::uint16_t x, std::uint16_t y) {
    Item& item = world->GetOrCreateItem(serial);
    // A live item under this serial is returned as it is, perhaps still inside a holder.
    world->RemoveItemFromContainer(item);
    item.X = x;
    item.Y = y;
    item.AddToTile(x, y);
    return item;
}

Item& WorldHarness::ItemIn(std::uint32_t serial, Entity& holder) {
    Item& item = world->GetOrCreateItem(serial);
    EXPECT_TRUE(world->PutIntoContainer(item, holder));
    return item;
}

Mobile& WorldHarness::MobileAt(std::uint32_t serial, std::uint16_t x, std::uint16_t y) {
    Mobile& mobile = world->GetOrCreateMobile(serial);
    mobile.X = x;
    mobile.Y = y;
    mobile.AddToTile(x, y);
    return mobile;
}

void WorldHarness::Frame(std::uint32_t milliseconds) {
    services.now += milliseconds;
    world->Update();
}

} // namespace WorldTest
