// WeatherFixture: a weather over a world with a settable clock, a 640 x 480 camera, a scripted random
// source, a recording sky, wind, audio and message outlet, and the headless batcher.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/text/Vesmar.h"
#include "core/RandomHelper.h"
#include "game/NullWorldServices.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "render/BatcherFixture.h"
#include "render/Camera.h"
#include "render/SolidColorTextureCache.h"
#include "scenes/IWeatherSky.h"
#include "scenes/IWeatherWind.h"
#include "scenes/Weather.h"
#include "support/WeatherOutlets.h"

namespace WeatherTest {

class Clocked : public NullWorldServices {
public:
    std::uint32_t now = 0;
    std::uint32_t Now() const override { return now; }
};

class FakeSky : public IWeatherSky {
public:
    bool off = false;
    int32_t detail = 2;
    float squall = -1;
    bool fixed = false;
    std::vector<VesmarBoltSegment> bolt;
    float brightness = 1;
    Platform::Vector2 origin;

    bool get_IsSwitchedOff() const override { return off; }
    int32_t get_DetailLevel() const override { return detail; }
    float get_SquallStrength() const override { return squall; }
    bool get_IsClockFixed() const override { return fixed; }
    bool Bolt(int32_t, int32_t, std::span<const VesmarBoltSegment>& segments, float& b,
              Platform::Vector2& o) override {
        if (bolt.empty()) {
            return false;
        }
        segments = bolt;
        b = brightness;
        o = origin;
        return true;
    }
};

class FakeWind : public IWeatherWind {
public:
    float wind = 0;
    float get_Wind() const override { return wind; }
};

using FakeAudio = TestSupport::RecordingWeatherAudio;
using FakeMessages = TestSupport::RecordingWeatherMessages;

// The draw that makes RandomRange(low, high) give value.
inline double Pick(int value, int low, int high) {
    return (value - low + 0.5) / (high - low + 1);
}
inline double Coin(bool value) {
    return value ? 0.75 : 0.25;
}

class WeatherFixture : public BatcherFixture {
protected:
    static constexpr float Depth = 0.5f;
    static constexpr uint16_t PlayerX = 1000;
    static constexpr uint16_t PlayerY = 2000;

    void SetUp() override {
        BatcherFixture::SetUp();
        Target(16, 16);
        SolidColorTextureCache::Initialize(Device());
        Vesmar::SetInterfaceCulture("");
        world = std::make_unique<World>(services, net);
        world->CreatePlayer(1);
        world->Player->X = PlayerX;
        world->Player->Y = PlayerY;
        camera.Bounds = {0, 0, 640, 480};
        MakeWeather();
    }

    void TearDown() override {
        batcher_->End();
        weather.reset();
        world.reset();
        RandomHelper::SetSourceForTests(nullptr);
        SolidColorTextureCache::Reset();
        Vesmar::SetInterfaceCulture("");
        BatcherFixture::TearDown();
    }

    // A fresh weather wired to the fakes at time 1000; earlier recordings are forgotten.
    void MakeWeather() {
        // What the old one queued goes first: its flake texture goes with it.
        batcher_->End();
        weather = std::make_unique<Weather>(*world, sky, audio, messages);
        weather->set_WindSource(&wind);
        weather->set_Camera(&camera);
        RandomHelper::SetSourceForTests([this] {
            if (draws.empty()) {
                return fallback;
            }
            const double d = draws.front();
            draws.pop_front();
            return d;
        });
        audio.played.clear();
        messages.printed.clear();
        services.now = 1000;
    }

    // Begins a frame at the time and draws the weather; the queue stays for inspection.
    void Frame(std::uint32_t now) {
        batcher_->End();
        services.now = now;
        batcher_->Begin();
        weather->Draw(*batcher_, 0, 0, Depth);
    }

    // Every plain particle in the middle of the view, where none leaves it in one frame.
    void CentreParticles() {
        for (Weather::Particle& p : weather->Particles) {
            p.X = 320;
            p.Y = 240;
        }
    }

    // Every living drop alike, halfway down, ready to be drawn.
    void SetDrops(Weather::LivingDrop drop) {
        weather->DropsReady = true;
        weather->LivingDrops.fill(drop);
    }

    size_t Queued() const { return batcher_->QueuedCount(); }
    const SpriteQuad& Sprite(size_t i) const { return batcher_->QueuedSprites()[i]; }
    const Platform::Texture2D* TextureOf(size_t i) const { return batcher_->QueuedTextures()[i]; }
    static const Platform::Texture2D* Solid(uint32_t color) {
        return SolidColorTextureCache::GetTexture(color);
    }
    static float Distance(const Platform::Vector3& a, const Platform::Vector3& b) {
        return std::hypot(a.x - b.x, a.y - b.y);
    }

    Clocked services;
    NetClient net;
    std::unique_ptr<World> world;
    Camera camera{0.5f, 2.5f, 0.1f};
    FakeSky sky;
    FakeWind wind;
    FakeAudio audio;
    FakeMessages messages;
    std::deque<double> draws;
    double fallback = 0;
    std::unique_ptr<Weather> weather;
};

} // namespace WeatherTest
