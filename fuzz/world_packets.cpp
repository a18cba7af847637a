// Fuzz target: received packets with a player in the world. The world is entered the way a
// server enters it, with a login-confirm packet (0x1B) through ParsePackets, on the sample game
// folder's map, tile data and multis; then random frames go through the same entry point and
// the full handler table. The packet_framing target feeds packets with no player, where most
// world, status, movement, container and effect handlers stop at their first check.
//
// The contract checked after every frame: no crash, hang or leak (libFuzzer and ASan), and the
// world's item and mobile tables hold no more objects than the bytes so far could have made
// (every object is named by a serial of 4 bytes of the input). A handler that throws on a
// malformed packet is the dispatcher's promise (the packet is dropped, an Error logged), not a
// broken contract here.
#include "base/data/EOFileManager.h"
#include "base/maps/MapLoader.h"
#include "base/maps/MultiLoader.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/NullWorldServices.h"
#include "network/NetClient.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketLogger.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"
#include "support/PacketBuilder.h"
#include "support/SampleGameFolder.h"
#include "tests/network/FakeTransport.h"

#include <memory>
#include <optional>
#include <sstream>

namespace {

using TestSupport::SampleGameFolder;

constexpr std::uint32_t PlayerSerial = 0x00000100;

// The sample game folder, loaded once for the process.
EOFileManager& SampleFiles() {
    static const std::unique_ptr<EOFileManager> files = [] {
        static const Fuzz::FuzzFolder folder;
        SampleGameFolder::Write(folder.Path() / "game");
        auto loaded = std::make_unique<EOFileManager>(SampleGameFolder::ClientVersion, folder.Path() / "game",
                                                      EOFilesOverrideMap(""));
        loaded->Load(false, "ENU", std::nullopt);
        return loaded;
    }();
    return *files;
}

// What the world asks of the program: the sample folder's loaders, a clock the input moves, a
// game controller and a profile.
class FuzzWorldServices : public NullWorldServices {
public:
    std::uint32_t now = 1000;

    std::uint32_t Now() const override { return now; }
    std::uint32_t ClientVersion() const override { return SampleGameFolder::ClientVersion; }
    bool HasGameController() const override { return true; }
    bool HasProfile() const override { return true; }
    MapLoader* Maps() const override {
        return dynamic_cast<MapLoader*>(SampleFiles().GetLoader(EOFileManager::Slot::Maps));
    }
    EOFileManager* FileManager() const override { return &SampleFiles(); }
    MultiLoader* Multis() const override {
        return dynamic_cast<MultiLoader*>(SampleFiles().GetLoader(EOFileManager::Slot::Multis));
    }
};

std::vector<std::uint8_t> EnterWorldPacket(std::uint16_t x, std::uint16_t y) {
    // 0x1B: serial, unused, body, x, y, unused, z, direction, then the map's size and padding.
    return TestSupport::PacketBuilder::Fixed(0x1B)
        .U32(PlayerSerial)
        .U32(0)
        .U16(SampleGameFolder::WalkingBody)
        .U16(x)
        .U16(y)
        .U8(0)
        .I8(0)
        .U8(2)
        .PadTo(37)
        .Build();
}

} // namespace

// Parts: the choice (byte 0: bit 0 runs a world update after every frame, the rest is the
// milliseconds a frame moves the clock; bytes 1 and 2 are the player's x and y within the sample
// map's 64 x 64 tiles of ground), then one part per frame of server bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseOwnProgramFolder();
    (void)SampleFiles();
    if (!ProfileManager::Current)
        ProfileManager::Current = std::make_shared<Profile>();

    const Fuzz::FuzzInput input(data, size);
    const Fuzz::FuzzInput::Bytes& choice = input.Part(0);
    const bool update = (input.Byte(0) & 1) != 0;
    const std::uint32_t step = input.Byte(0) >> 1;
    const std::uint16_t x = choice.size() > 1 ? choice[1] % 64 : 20;
    const std::uint16_t y = choice.size() > 2 ? choice[2] % 64 : 20;

    Fuzz::FuzzLog log;
    NetClient client;
    client.SetTransportFactory(
        [](int kind, std::chrono::milliseconds) { return std::make_unique<FakeTransport>(kind); });
    client.Load(SampleGameFolder::ClientVersion, 0);
    client.Connect("127.0.0.1", 2593);
    client.CollectAvailableData();
    Fuzz::Require(client.IsConnected(), "the fake transport connects");

    FuzzWorldServices services;
    std::optional<World> world;
    world.emplace(services, client);
    PacketLogger logger;
    std::ostringstream dumps;
    logger.SetOutput(&dumps);
    logger.set_Enabled(false);
    PacketHandlers handlers(nullptr, &logger);

    const std::vector<std::uint8_t> enter = EnterWorldPacket(x, y);
    Fuzz::Require(handlers.ParsePackets(client, *world, enter) == 1, "the login confirm is one packet");
    Fuzz::Require(world->Player != nullptr && world->Player->Serial == PlayerSerial,
                  "the login confirm puts the player in the world");
    Fuzz::Require(log.Count("Error") == 0, "entering the world fails nothing");

    std::size_t fed = enter.size();
    for (std::size_t p = 1; p < input.Count(); ++p) {
        if (!client.IsConnected())
            break; // a broken stream or a logout ended the connection
        const Fuzz::FuzzInput::Bytes& part = input.Part(p);
        log.Clear();
        handlers.ParsePackets(client, *world, part);
        fed += part.size();
        services.now += step;
        if (update && world->Player)
            world->Update();
        Fuzz::Require(world->Items.size() + world->Mobiles.size() <= 1 + fed / 4,
                      "the world holds no more objects than the input named");
    }
    world.reset();
    client.Disconnect();
    return 0;
}
