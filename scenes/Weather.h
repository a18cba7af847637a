// Weather: the weather the server announces, its messages and sounds, and its particles over the world view.
//
// Two modes: the living weather (rain streaks, snow flakes, splashes and the sky's bolts, in numbers
// that follow the view's area, the intensity and the squalls) and, only while the sky is switched
// off, the plain particles (lines and dots with a changing wind). Every record is allocated here
// once; a frame allocates nothing but the flake texture, once. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace Platform {
class Texture2D;
}

class Camera;
class EldmoorBatcher2D;
class IWeatherAudio;
class IWeatherMessages;
class IWeatherSky;
class IWeatherWind;
class World;

class Weather {
public:
    static constexpr int32_t ParticleCount = 255;
    static constexpr int32_t LivingDropCount = 900;
    static constexpr int32_t SplashCount = 160;
    static constexpr uint8_t MaxCount = 70;
    static constexpr int32_t NoKind = 255;
    // The plain effect lasts this long and then thins out as its particles leave the view.
    static constexpr uint32_t EffectDuration = 360000;
    // Packed ABGR, red in the lowest byte.
    static constexpr uint32_t RainColor = 0xFFFF0000u;
    static constexpr uint32_t SnowColor = 0xFFFFFFFFu;
    static constexpr uint32_t LivingColor = 0xFFF0D2BEu;
    static constexpr uint32_t BoltGlowColor = 0xFFFFB996u;
    static constexpr uint32_t BoltMiddleColor = 0xFFFFE1CDu;
    static constexpr uint32_t BoltCoreColor = 0xFFFFFFFFu;
    // The messages' look: hue, message type (system), font, not Unicode.
    static constexpr uint16_t MessageHue = 1154;
    static constexpr uint8_t MessageType = 1;
    static constexpr uint8_t MessageFont = 3;

    struct Particle {
        float SpeedX = 0;
        float SpeedY = 0;
        float X = 0;
        float Y = 0;
        // Degrees.
        float SpeedAngle = 0;
        float SpeedMagnitude = 0;
    };

    // Positions are fractions of the view's width and height; the factors lie in 0..1.
    struct LivingDrop {
        float X = 0;
        float Y = 0;
        float EndY = 0;
        float Size = 0;
        float Speed = 0;
        float Length = 0;
        float Brightness = 0;
        float Phase = 0;
    };

    // Start 0: free.
    struct Splash {
        float X = 0;
        float Y = 0;
        uint32_t Start = 0;
    };

    // The sky it reads and the sound and messages it tells outlive it.
    Weather(World& world, IWeatherSky& sky, IWeatherAudio& audio, IWeatherMessages& messages);
    ~Weather();
    Weather(const Weather&) = delete;
    Weather& operator=(const Weather&) = delete;

    // The game scene's water while it lives; null puts the water's resting wind back. The camera is
    // the current scene's: without one the view is empty.
    void set_WindSource(IWeatherWind* wind);
    const IWeatherWind* get_WindSource() const { return wind_; }
    void set_Camera(const Camera* camera) { camera_ = camera; }
    const Camera* get_Camera() const { return camera_; }

    void Reset();
    // The weather packet: type 0 rain, 1 fierce storm, 2 snow, 3 storm brewing, 254 or 255 none.
    void Generate(int32_t type, uint8_t count, uint8_t temperature);
    void GenerateLiving(int32_t type, uint8_t count, uint8_t temperature);
    // Per frame over the world view at the world offset (x, y).
    void Draw(EldmoorBatcher2D& batcher, int32_t x, int32_t y, float depth);
    // Returns the number of drops drawn.
    int32_t DrawLiving(EldmoorBatcher2D& batcher, int32_t x, int32_t y, float depth);
    // A thunder clap for a flash of the strength (0..1): nearer for stronger flashes.
    void Thunder(float strength);
    void PlayWind();
    void PlayThunder();
    void PlaySound(int32_t sound);
    uint8_t CalculateScaledCount(uint8_t count) const;
    static float SinOscillate(int32_t amplitude, uint32_t time, float frequency);
    // 0 to 1 in steps of 1 / 4096.
    float Share();
    // A drop reborn above the view at a new place.
    void Again(LivingDrop& drop);
    // A stroke centred on the segment and one pixel longer at each end; the hue's index and mode
    // with the alpha. Also used by the light pass.
    static void BoltLine(EldmoorBatcher2D& batcher, const Platform::Texture2D& texture,
                         Platform::Vector2 start, Platform::Vector2 end, Platform::Vector3 hue, float alpha,
                         float width, float depth);
    void DrawBolt(EldmoorBatcher2D& batcher, int32_t x, int32_t y, int32_t width, int32_t height, float depth,
                  bool glow);

    World& world;
    int32_t Type = 0;
    uint8_t Count = 0;
    uint8_t ScaledCount = 0;
    uint8_t CurrentCount = 0;
    uint8_t Temperature = 0;
    // -4 to 4.
    int8_t Wind = 0;
    uint32_t EndTime = 0;
    uint32_t WindTime = 0;
    uint32_t LastTick = 0;
    bool Announced = false;
    int32_t AnnouncedType = 0;
    std::array<Particle, ParticleCount> Particles{};
    int32_t LivingKind = NoKind;
    int32_t LivingCount = 0;
    bool LivingGenerated = false;
    // The last living kind drawn: drops keep their look while they thin out.
    int32_t RenderKind = NoKind;
    float EasedDrops = 0;
    float LastSquall = 0;
    uint32_t LastLivingTick = 0;
    std::array<LivingDrop, LivingDropCount> LivingDrops{};
    bool DropsReady = false;
    std::array<Splash, SplashCount> Splashes{};
    int32_t SplashIndex = 0;
    std::unique_ptr<Platform::Texture2D> FlakeTexture;

private:
    uint32_t Now() const;
    int32_t ViewWidth() const;
    int32_t ViewHeight() const;
    void Print(const std::u16string& text);
    void MakeFlakeTexture(EldmoorBatcher2D& batcher);
    void DrawSplashes(EldmoorBatcher2D& batcher, int32_t x, int32_t y, int32_t width, int32_t height,
                      float depth);
    void DrawFlakes(EldmoorBatcher2D& batcher, int32_t x, int32_t y, int32_t width, int32_t height,
                    float depth, int32_t drops, float dt, int32_t detail);
    void DrawStreaks(EldmoorBatcher2D& batcher, int32_t x, int32_t y, int32_t width, int32_t height,
                     float depth, int32_t drops, float dt, int32_t detail, float squall);

    IWeatherSky& sky_;
    IWeatherWind* wind_;
    IWeatherAudio& audio_;
    IWeatherMessages& messages_;
    const Camera* camera_ = nullptr;
    // The first wind change after Generate counts as a change even when the wind stays.
    bool windPending_ = false;
};
