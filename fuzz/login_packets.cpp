// Fuzz target: received frames through the packet parse while the login scene is current: no
// exception leaves a handler, the scene stays in one of its states, and no shard or character
// name is made from bytes that were not there.
#include "config/CRVEnviroment.h"
#include "config/FrameClock.h"
#include "config/Settings.h"
#include "game/NullWorldServices.h"
#include "game/World.h"
#include "login/LoginScene.h"
#include "network/NetClient.h"
#include "packets/NullSessionPacketServices.h"
#include "packets/PacketHandlers.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"
#include "tests/network/FakeTransport.h"

#include <array>
#include <memory>

namespace {

class LoginSession final : public NullSessionPacketServices {
public:
    Scene* scene = nullptr;
    Scene* CurrentScene() override { return scene; }
};

// Old and new seed, city layout and 0xFD length.
constexpr std::array<std::uint32_t, 4> Versions = {0x05000000, 0x07000C00, 0x07003200, 0x07006800};

} // namespace

// Parts: the choice (bits 0-1 the client version, bits 4-7 the state the frames arrive in), then
// one part per received frame.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::UseOwnProgramFolder();
    static NullWorldServices services;
    const Fuzz::FuzzInput input(data, size);
    const std::uint8_t choice = input.Byte(0);
    const std::uint32_t version = Versions[choice & 3];

    Fuzz::FuzzLog log;
    Settings::Current = std::make_shared<Settings>();
    FrameClock::Now = 1000;
    CRVEnviroment::NoPing = true;
    NetClient net;
    // A relay names any address: the connection stays in memory.
    net.SetTransportFactory(
        [](int kind, std::chrono::milliseconds) { return std::make_unique<FakeTransport>(kind); });
    net.Load(std::int32_t(version), 0);
    {
        World world(services, net);
        PacketHandlers handlers;
        LoginSession session;
        handlers.set_SessionServices(&session);
        LoginScene::Host host;
        host.ClientVersion = [version] { return version; };
        host.CityTextFile = [] { return std::filesystem::path("/nonexistent/citytext.enu"); };
        auto scene = std::make_unique<LoginScene>(world, std::move(host));
        session.scene = scene.get();
        scene->Load();
        scene->CurrentLoginStep = static_cast<LoginStep>((choice >> 4) % 10);

        std::size_t fed = 0;
        for (std::size_t p = 1; p < input.Count(); ++p) {
            const auto& frame = input.Part(p);
            fed += frame.size();
            handlers.ParsePackets(net, world, frame);
            scene->Update();
            ++FrameClock::Now;
            Fuzz::Require(std::uint8_t(scene->CurrentLoginStep) <= std::uint8_t(LoginStep::PopUpMessage),
                          "the scene stays in one of its states");
            // A shard entry takes 40 bytes; a character slot past the bytes is the empty default.
            Fuzz::Require(scene->Servers.size() * 40 <= fed, "no shard from missing bytes");
            if (scene->Characters)
                for (std::size_t slot = 0; slot < scene->Characters->size(); ++slot)
                    Fuzz::Require(slot * 60 < fed || (*scene->Characters)[slot].empty(),
                                  "no character name from missing bytes");
        }
        session.scene = nullptr;
        scene.reset();
    }
    CRVEnviroment::NoPing = false;
    Settings::Current = std::make_shared<Settings>();
    return 0;
}
