// Waits for what another thread or process does (a shard, an HTTP server, a room server, a child
// process, a file), by the wall clock.
#pragma once

#include <chrono>
#include <thread>

namespace TestSupport {

// Long enough for a machine that is busy with other builds; the same in every build, so that a
// sanitized run gets no other answer than a plain one. A wait that holds only fails after it.
inline constexpr std::chrono::milliseconds OutsideWait{60'000};

// A wait's end on the steady clock. A count of frames or polls is no measure of time: a fast loop
// spends it before a starved thread has run at all.
class Deadline {
public:
    using Clock = std::chrono::steady_clock;
    explicit Deadline(std::chrono::milliseconds within = OutsideWait) : end_(Clock::now() + within) {}
    bool Passed() const { return Clock::now() >= end_; }
    void Restart(std::chrono::milliseconds within = OutsideWait) { end_ = Clock::now() + within; }

private:
    Clock::time_point end_;
};

// The end of a wait that drives the game's frames: it has passed once both the wall clock's limit
// and a count of frames have. A step may wait for the shard's thread, which a busy machine starves
// (the wall clock's part), or for the game's own clock, which the frames move (the frames' part: a
// busy machine's slow frames must not cut the game's time short).
class FrameDeadline {
public:
    explicit FrameDeadline(int frames, std::chrono::milliseconds within = OutsideWait)
        : wall_(within), frames_(frames) {}
    // Counts one frame; true once both limits have passed.
    bool Passed() { return ++seen_ > frames_ && wall_.Passed(); }

private:
    Deadline wall_;
    int frames_;
    int seen_ = 0;
};

// Runs one frame and asks the condition, until it holds or the frame deadline has passed.
template <typename FrameAndCondition>
bool FramesUntil(FrameAndCondition frameAndCondition, int frames,
                 std::chrono::milliseconds poll = std::chrono::milliseconds(1)) {
    FrameDeadline deadline(frames);
    while (!frameAndCondition()) {
        if (deadline.Passed())
            return false;
        std::this_thread::sleep_for(poll);
    }
    return true;
}

// Polls the condition until it holds, or the time is up (then one last look).
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds within = OutsideWait,
                std::chrono::milliseconds poll = std::chrono::milliseconds(1)) {
    const Deadline deadline(within);
    while (!condition()) {
        if (deadline.Passed())
            return condition();
        std::this_thread::sleep_for(poll);
    }
    return true;
}

} // namespace TestSupport
