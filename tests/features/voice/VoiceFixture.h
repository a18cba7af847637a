// A voice chat over the stand-in library: a world with the player, a connected capture as the game
// connection, a profile and settings of its own, a clock the test turns and a fixed jitter source.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "config/Profile.h"
#include "config/Settings.h"
#include "features/voice/VesmarNativeVoiceEngine.h"
#include "features/voice/VesmarVoice.h"
#include "support/SendCapture.h"
#include "support/TestWorld.h"
#include "support/VoiceStub.h"

namespace VoiceTest {

class VoiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        profile->VesmarVoiceEnabled = true;
        profile->VesmarVoiceMic = true;
        world.EnterWorld(100, 100);
        voice = std::make_unique<VesmarVoice>(MakeHost(TestSupport::VoiceStub::Path()), std::mt19937(7));
    }

    VesmarVoice::Host MakeHost(std::optional<std::filesystem::path> library) {
        VesmarVoice::Host host;
        host.Now = [this] { return now; };
        host.CurrentProfile = [this] { return withProfile ? profile.get() : nullptr; };
        host.CurrentSettings = [this] { return &settings; };
        host.SaveSettings = [this] { ++saves; };
        host.Connection = [this] { return &world.Net(); };
        host.FocusAllowsTalk = [this] { return focusAllowsTalk; };
        host.MakeEngine = [library] { return VesmarNativeVoiceEngine::TryCreate(library); };
        return host;
    }

    // One due tick at the current time, then the clock moves on by `after`.
    void Tick(std::uint32_t after = 100) {
        voice->Tick(world.Get());
        now += after;
    }
    // Ticks until the time has advanced by at least `ms`.
    void Run(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 100)
            Tick();
    }
    // Ticks until the condition holds after one (a bounded wait); the time of that tick.
    std::uint32_t TickUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 100000; ++i) {
            const std::uint32_t at = now;
            Tick();
            if (done())
                return at;
        }
        ADD_FAILURE() << "never";
        return now;
    }
    std::size_t TokenRequests() {
        std::size_t count = 0;
        for (const auto& packet : world.Sent().Take())
            count += packet == std::vector<std::uint8_t>{0xBF, 0x00, 0x06, 0x52, 0x56, 0x01};
        return count;
    }
    // Enabled, token answered and connected.
    void Connect() {
        Tick();
        std::string token = "room-token";
        voice->OnToken("wss://voice.test", token);
        stub.PushEvent(1);
        Tick();
        ASSERT_EQ(voice->State, VoiceState::Connected);
        world.Sent().Take();
        stub.ClearCalls();
    }

    TestSupport::VoiceStub stub;
    TestSupport::TestWorld world;
    std::shared_ptr<Profile> profile = std::make_shared<Profile>();
    bool withProfile = true;
    Settings settings;
    int saves = 0;
    bool focusAllowsTalk = true;
    std::uint32_t now = 1000;
    std::unique_ptr<VesmarVoice> voice;
};

} // namespace VoiceTest
