// VesmarViewRange: the view range the client asks the server for (0xC8), from the game viewport's
// size and zoom or the player's manual range; a changed range goes out once it has held 400 ms.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class Camera;
class World;

// Main thread. The run's features own one.
class VesmarViewRange {
public:
    using Clock = std::function<std::uint32_t()>;

    static constexpr std::int32_t Smallest = 5;
    static constexpr std::int32_t Largest = 255;
    // The range of an empty viewport or a zoom of 0 or less.
    static constexpr std::int32_t Fallback = 24;
    // How long a new automatic range must hold before it is sent.
    static constexpr std::uint32_t StableMs = 400;

    // The frame clock by default.
    explicit VesmarViewRange(Clock now = {});

    // ceil(zoom x (width + height) / 88) + 2 within 5..255; huge values clamp.
    static std::int32_t ForViewport(std::int32_t width, std::int32_t height, float zoom);

    // Every frame in the game: sends the range that applies now, at once when nothing was sent
    // yet, else once a change has held for 400 ms.
    void Update(World& world, const Camera& camera);
    // None follows the viewport again; a value (kept to 5..255) is sent at once while in the game.
    void SetManual(World& world, std::optional<std::int32_t> range);
    std::optional<std::int32_t> get_Manual() const { return manual_; }
    // Records the range as sent and as the world's, then sends 0xC8.
    void Send(World& world, std::int32_t range);
    // A new login sends its range at its first update.
    void Forget();

    std::int32_t Sent = -1;
    std::int32_t Pending = -1;
    std::uint32_t PendingSince = 0;

private:
    Clock now_;
    std::optional<std::int32_t> manual_;
};
