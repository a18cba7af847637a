// HealthLinesManager: the small health bars under the mobiles in the world view, with the
// optional hit-percentage text and the marker of the selected target.
#pragma once

#include <cstdint>

class EldmoorBatcher2D;
class Mobile;
class World;

class HealthLinesManager {
public:
    static constexpr std::int32_t BarWidth = 34;
    static constexpr std::int32_t BarHeight = 8;
    static constexpr std::uint16_t BackgroundGump = 4200;
    static constexpr std::uint16_t BarGump = 4201;

    explicit HealthLinesManager(World& world) : world(world) {}
    HealthLinesManager(const HealthLinesManager&) = delete;
    HealthLinesManager& operator=(const HealthLinesManager&) = delete;

    World& world;

    // The profile's ShowMobilesHP.
    bool get_IsEnabled() const;
    void Draw(EldmoorBatcher2D& batcher, float depth);
    // The line with its corner at (x, y); push lifts the marker over the texts above it.
    void DrawHealthLine(EldmoorBatcher2D& batcher, Mobile& mobile, std::int32_t x, std::int32_t y,
                        std::int32_t push, float depth, bool stranger, bool marked);
    // The filled width of a hit percentage, 0 to 34 pixels.
    static std::int32_t FilledWidth(std::int32_t percentage);

private:
    struct Frame {
        std::int32_t CenterY = 0;
        std::int32_t Width = 0;
        std::int32_t Height = 0;
    };
    // The body's current animation frame; zeros when it has none.
    Frame CurrentFrame(Mobile& mobile) const;
};
