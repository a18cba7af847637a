// The weather over the local test shard: the shard's weather packets (0x65) print their messages in
// the journal; a fierce storm clouds the sky over and the light laid over the world darkens it, its squalls
// bring gusts of wind and its lightning a thunder that the audio manager plays around the player; a dead
// player's sky stays clear of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "base/sounds/EOSound.h"
#include "base/text/ResGeneral.h"
#include "config/ProfileManager.h"
#include "core/RandomHelper.h"
#include "game/AudioManager.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/JournalEntry.h"
#include "game/managers/JournalManager.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarSky.h"

namespace {

using TestSupport::TestLoginShard;

// Type 0 rain, 1 fierce storm, 255 none; a temperature of 20.
std::vector<std::uint8_t> WeatherPacket(std::uint8_t type, std::uint8_t count) {
    return {0x65, type, count, 20};
}

float Brightness(Platform::Vector3 ambient) {
    return ambient.x + ambient.y + ambient.z;
}

class WeatherRoadTest : public AppTest::ShardRoadTest {
protected:
    WeatherRoadTest() : ShardRoadTest("weather-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    void SetUp() override {
        ShardRoadTest::SetUp();
        JournalManager::Entries().clear();
    }
    void TearDown() override {
        JournalManager::Entries().clear();
        ShardRoadTest::TearDown();
    }

    static bool InJournal(const std::u16string& text) {
        const auto& entries = JournalManager::Entries();
        return std::any_of(entries.begin(), entries.end(),
                           [&](const auto& entry) { return entry->Text == text; });
    }
    // Every sound the audio manager plays at a place is noted as the frames go by: a short one is over
    // a few frames later.
    void Listen(GameController& game) {
        const auto audio = std::dynamic_pointer_cast<AudioManager>(game.Services().audio);
        if (!audio)
            return;
        for (const auto& sound : audio->get_PlayingSounds())
            if (sound->CalculateByDistance)
                heard.insert(sound->get_Index());
    }
    // The storm's squalls, strikes and thunders come seconds of game time apart: a step that waits
    // for them moves the game's clock on a fifth of a second more each frame, far less than a sound
    // lasts, so that every sound is still noted.
    void Hurry() { clock->now += 200 * Platform::GameTime::TicksPerMillisecond; }
    bool Heard(std::initializer_list<std::int32_t> sounds) const {
        return std::any_of(sounds.begin(), sounds.end(), [&](std::int32_t s) { return heard.contains(s); });
    }
    // What the light laid over the middle of the world keeps of it: the mean of red, green and blue of
    // the light target, 0 to 765; where nothing is laid (alpha 0) the world shows as drawn (765).
    static double LaidLight(GameController& game) {
        const Platform::RenderTarget2D* target = game.get_RenderTargets().LightTarget();
        if (!target || target->Width() < 64 || target->Height() < 64)
            return -1;
        const Platform::Rectangle area{target->Width() / 4, target->Height() / 4, target->Width() / 2,
                                       target->Height() / 2};
        std::vector<std::uint32_t> pixels(std::size_t(area.width) * std::size_t(area.height));
        target->GetData(area, std::span(pixels));
        double sum = 0;
        for (const std::uint32_t p : pixels)
            sum += (p >> 24) == 0 ? 765.0
                                  : double(p & 0xFF) + double((p >> 8) & 0xFF) + double((p >> 16) & 0xFF);
        return sum / double(pixels.size());
    }

    std::set<std::int32_t> heard;
};

TEST_F(WeatherRoadTest, TheShardsStormReachesTheJournalDarkensTheSkyAndThundersAroundThePlayer) {
    World* world = nullptr;
    VesmarSky* sky = nullptr;
    float clearSky = 0;
    double clearLight = 0;
    int frames = 0;
    road.Then("the game scene under a clear sky", [&](GameController& game) {
        world = GameWorld(game);
        sky = &game.Context().Sky();
        if (!world || !ProfileManager::Current || sky->get_Quality() == 0 || ++frames < 20)
            return false;
        EXPECT_EQ(sky->get_Clouds(), 0.0f);
        clearSky = Brightness(sky->get_Ambient());
        clearLight = LaidLight(game);
        return clearLight > 0;
    });
    road.Then("the shard clears the weather, then it rains", [&](GameController& game) {
        Listen(game);
        shard.SendToGame(0, WeatherPacket(255, 0));
        shard.SendToGame(0, WeatherPacket(0, 40));
        return true;
    });
    road.Then("the first drops reach the journal", [&](GameController& game) {
        Listen(game);
        return InJournal(ResGeneral::get_ItBeginsToRain());
    });
    road.Then("the shard sends a fierce storm", [&](GameController& game) {
        Listen(game);
        EXPECT_FALSE(InJournal(ResGeneral::get_TheRainThickensIntoAStorm()));
        shard.SendToGame(0, WeatherPacket(1, 70));
        return true;
    });
    road.Then("the thickening rain reaches the journal", [&](GameController& game) {
        Listen(game);
        return InJournal(ResGeneral::get_TheRainThickensIntoAStorm());
    });
    road.Then("the storm clouds the sky over and the world darkens", [&](GameController& game) {
        Listen(game);
        Hurry();
        if (sky->get_State().flashActive || sky->get_Clouds() < 0.9f)
            return false;
        return Brightness(sky->get_Ambient()) < clearSky - 0.3f && LaidLight(game) < clearLight * 0.85;
    });
    road.Then("the storm's drops fall over the view", [&](GameController& game) {
        Listen(game);
        return world->Weather->DropsReady && world->Weather->EasedDrops > 100;
    });
    road.Then("a squall brings a gust of wind", [&](GameController& game) {
        Listen(game);
        Hurry();
        return Heard({20, 21, 22});
    });
    road.Then("lightning flashes and its thunder plays around the player", [&](GameController& game) {
        Listen(game);
        Hurry();
        const VesmarSky::Statistics& seen = sky->get_State().statistics;
        return seen.flashesStarted > 0 && seen.thundersPlayed > 0 && Heard({40, 518});
    });
    road.Then("the player dies", [&](GameController&) {
        const PlayerMobile& player = *world->Player;
        const std::uint32_t serial = player.Serial;
        // 0x20: the player's body becomes a ghost where it stands.
        shard.SendToGame(0, {0x20, std::uint8_t(serial >> 24), std::uint8_t(serial >> 16),
                             std::uint8_t(serial >> 8), std::uint8_t(serial), 0x01, 0x92, 0, 0, 0, 0,
                             std::uint8_t(player.X >> 8), std::uint8_t(player.X), std::uint8_t(player.Y >> 8),
                             std::uint8_t(player.Y), 0, 0, player.Direction, std::uint8_t(player.Z)});
        return true;
    });
    road.Then("the dead see the world without the storm's light", [&](GameController&) {
        if (!world->Player->get_IsDead())
            return false;
        return sky->get_Ambient() == (Platform::Vector3{1, 1, 1}) && !sky->get_LightsInUse();
    });
    road.Then("the shard ends the storm", [this](GameController&) {
        shard.SendToGame(0, WeatherPacket(255, 0));
        return true;
    });
    road.Then("the storm passes in the journal",
              [](GameController&) { return InJournal(ResGeneral::get_TheStormPasses()); });
    LeaveWorld();

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "") << "done: " << road.Done.size();
    EXPECT_TRUE(shard.Faults().empty());
}

TEST_F(WeatherRoadTest, TheStormsChancesComeFromTheSharedRandomSource) {
    // Every draw of the process at three quarters: the first flash's strength, its bolt, the gust
    // and the thunder's sound are then the ones that draw gives, never another.
    RandomHelper::SetSourceForTests([] { return 0.75; });
    VesmarSky* sky = nullptr;
    VesmarSky::State first;
    int frames = 0;
    road.Then("the game scene, then a fierce storm from the shard", [&](GameController& game) {
        sky = &game.Context().Sky();
        if (!GameWorld(game) || !ProfileManager::Current || sky->get_Quality() == 0 || ++frames < 10)
            return false;
        shard.SendToGame(0, WeatherPacket(1, 70));
        return true;
    });
    road.Then("the first lightning flashes", [&](GameController& game) {
        Listen(game);
        Hurry();
        if (sky->get_State().statistics.flashesStarted == 0)
            return false;
        first = sky->get_State();
        return true;
    });
    road.Then("a gust and a thunder play around the player", [&](GameController& game) {
        Listen(game);
        Hurry();
        return Heard({20, 21, 22}) && Heard({40, 518});
    });
    LeaveWorld();

    Client::Run(nullptr);
    RandomHelper::SetSourceForTests(nullptr);
    ASSERT_EQ(road.Failed, "") << "done: " << road.Done.size();
    // A roll of 750 out of 1000, squared for the first flash of a burst.
    EXPECT_FLOAT_EQ(first.flashStrength, 0.75f * 0.75f);
    EXPECT_EQ(first.boltSeed, 1 + std::int32_t(0.75 * double(VesmarSky::MaxBoltSeed)));
    EXPECT_EQ(first.statistics.flashesStarted, 1u);
    EXPECT_TRUE(heard.contains(22)) << "the last of the three gusts";
    EXPECT_FALSE(heard.contains(20) || heard.contains(21));
    EXPECT_TRUE(heard.contains(40)) << "the first of the two thunders";
    EXPECT_FALSE(heard.contains(518));
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
