// VesmarQuestMarks: the marks over the heads of the people who have a quest for the player (a grey
// or yellow question mark, a yellow exclamation mark), bobbing gently.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "features/voice/VesmarSpeakerIcon.h"

class EldmoorBatcher2D;
class World;

// Main thread. The drawing walks the last published snapshot, which is never changed in place.
class VesmarQuestMarks {
public:
    using Entry = std::pair<std::uint32_t, std::uint8_t>; // serial, kind 1..3
    using Snapshot = std::shared_ptr<const std::vector<Entry>>;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;
    // A rectangle in cells of the 6 x 10 grid.
    struct Cell {
        std::int32_t X, Y, W, H;
    };

    // #F2C94C, #9AA0A6 and #100C06, opaque, packed like the palette's colours.
    static constexpr std::uint32_t Yellow = 0xFF4CC9F2;
    static constexpr std::uint32_t Grey = 0xFFA6A09A;
    static constexpr std::uint32_t Outline = 0xFF060C10;
    static const std::vector<Cell> Exclamation;
    static const std::vector<Cell> Question;

    // No clock: the system's monotonic one.
    explicit VesmarQuestMarks(Clock now = {});

    // All marks anew; a later pair for a serial overrides an earlier one.
    void Replace(const std::vector<Entry>& pairs);
    Snapshot get_Snapshot() const { return snapshot_; }

    // The marks over the mobiles in view, each only when it lies wholly in the viewport; how many.
    std::int32_t DrawOverheads(EldmoorBatcher2D& batcher, World& world, const VesmarSpeakerIcon::View& view,
                               float depth) const;
    // One mark of the kind from (x, y), outlined, in cells of `cell` pixels.
    static void Draw(EldmoorBatcher2D& batcher, std::int32_t kind, std::int32_t x, std::int32_t y,
                     std::int32_t cell, float depth);
    static void Shape(EldmoorBatcher2D& batcher, const std::vector<Cell>& shape, std::uint32_t colour,
                      std::int32_t x, std::int32_t y, std::int32_t cell, float depth);
    // Pixels of a cell by the camera's zoom: 4, 3 or 2.
    static std::int32_t CellFor(float zoom);
    // The vertical bob at the clock's milliseconds: 0.8 swings a second, `cell` pixels high.
    static std::int32_t Bob(std::int64_t milliseconds, std::int32_t cell);

private:
    Clock now_;
    Snapshot snapshot_;
};
