// SkyFixtureOn: a world with a player and a profile, a scripted sky world, wind and random source, a fixed
// date.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/FrameClock.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Clock.h"
#include "game/Map.h"
#include "game/NullWorldServices.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "scenes/effects/IVesmarSkyWorld.h"
#include "scenes/effects/IVesmarWind.h"
#include "scenes/effects/VesmarSky.h"

namespace SkyTest {

// The weather, light and death the sky reads, and the thunders it plays.
class FakeSkyWorld : public IVesmarSkyWorld {
public:
    int32_t type = 255;
    int32_t count = 0;
    // Overall level 0 is full daylight.
    float eased = 0;
    float isometric = 1;
    bool dead = false;
    std::vector<float> thunders;

    int32_t WeatherType(const World&) const override { return type; }
    int32_t WeatherCount(const World&) const override { return count; }
    float EasedOverallLevel(const World&, uint32_t) const override { return eased; }
    float IsometricLevel(const World&, uint32_t) const override { return isometric; }
    bool IsPlayerDead(const World&) const override { return dead; }
    void Thunder(World&, float strength) override { thunders.push_back(strength); }
};

class FakeWind : public IVesmarWind {
public:
    float wind = 0;
    float get_Wind() const override { return wind; }
};

// 2024-06-20 12:00 UTC: day 172 of the year (the fixture's local time is UTC).
inline std::chrono::system_clock::time_point Midsummer() {
    return std::chrono::sys_days{std::chrono::year{2024} / 6 / 20} + std::chrono::hours{12};
}

// Over any fixture base (the graphics fixtures for the passes).
template <class Base = ::testing::Test>
class SkyFixtureOn : public Base {
protected:
    static constexpr uint32_t PlayerSerial = 0x100;

    void SetUp() override {
        Base::SetUp();
        if (const char* zone = std::getenv("TZ")) {
            savedZone = zone;
        }
        setenv("TZ", "UTC0", 1);
        tzset();
        VesmarSky::Bench = {};
        FrameClock::Now = 0;
        profile = std::make_shared<Profile>();
        ProfileManager::Current = profile;
        sky = std::make_shared<FakeSkyWorld>();
        wind = std::make_shared<FakeWind>();
        NewSky();
        Clock::SetWallSource([this] { return date; });
        world = std::make_unique<World>(services, net);
    }

    void TearDown() override {
        world.reset();
        Clock::SetWallSource(nullptr);
        ProfileManager::Current.reset();
        FrameClock::Now = 0;
        VesmarSky::Bench = {};
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        Base::TearDown();
    }

    // The player at (x, y) on the map (none: no map).
    PlayerMobile& EnterWorld(uint16_t x = 100, uint16_t y = 100, int32_t map = 0) {
        if (map >= 0) {
            world->set_MapIndex(map);
        }
        world->CreatePlayer(PlayerSerial);
        world->Player->X = x;
        world->Player->Y = y;
        return *world->Player;
    }

    // The sky as a new game has it, over the fixture's sky world, wind and random draws; the switches
    // back to neutral.
    void NewSky() {
        VesmarSky::Bench = {};
        vesmarSky = VesmarSky();
        vesmarSky.SetWorldSource(sky);
        vesmarSky.set_WindSource(wind.get());
        vesmarSky.SetRandom([this](int32_t lo, int32_t hi) { return Draw(lo, hi); });
    }

    // One drawn frame at the time.
    void Frame(uint32_t now) {
        FrameClock::Now = now;
        Sky().Update(*world);
    }

    // The next scripted draw; a draw nobody scripted fails the test and gives the lowest value.
    int32_t Draw(int32_t lo, int32_t hi) {
        ranges.emplace_back(lo, hi);
        if (draws.empty()) {
            ADD_FAILURE() << "unscripted random draw in " << lo << ".." << hi;
            return lo;
        }
        const int32_t v = draws.front();
        draws.pop_front();
        return v;
    }

    std::chrono::system_clock::time_point date = Midsummer();
    std::deque<int32_t> draws;
    std::vector<std::pair<int32_t, int32_t>> ranges;
    NullWorldServices services;
    NetClient net;
    std::unique_ptr<World> world;
    std::shared_ptr<Profile> profile;
    std::shared_ptr<FakeSkyWorld> sky;
    std::shared_ptr<FakeWind> wind;
    std::optional<std::string> savedZone;
    // The game's sky under test; each test starts with a new one.
    VesmarSky vesmarSky;

    VesmarSky& Sky() { return vesmarSky; }
    const VesmarSky& Sky() const { return vesmarSky; }
};

using SkyFixture = SkyFixtureOn<>;

} // namespace SkyTest
