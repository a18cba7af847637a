// The static frame profiler: time per nesting of named contexts over the last 60 frames.
//
// The frame loop marks frames and contexts; each nesting of contexts (its
// path, outermost first) gets one record holding its time in each of the
// last 60 frames. Times come from Clock's high-resolution ticks. Everything
// but GetContext does nothing until the profiler is enabled. Main thread only.
#pragma once

#include "core/ProfilerContext.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class Profiler {
public:
    static constexpr std::int32_t ProfileTimeCount = 60;

    struct ContextAndTick {
        ProfilerContext Context;
        std::int64_t Tick; // stopwatch ticks when it was entered
        // "<context> [<tick>]"
        std::string ToString() const;
    };

    class ProfileData {
    public:
        ProfileData(std::vector<ProfilerContext> context, double firstTime);

        // The one record with no context and a time of 0.
        static const ProfileData& Empty();

        // Milliseconds in this nesting over the last (up to) 60 frames.
        double TimeInContext() const;
        bool MatchesContext(std::span<const ProfilerContext> path) const;
        void AddNewHitLength(double milliseconds);
        // "RENDER_FRAME:RENDER_FRAME_UI - 12.3ms"
        std::string ToString() const;

        const std::vector<ProfilerContext>& Context() const { return context_; }
        std::int32_t LastIndex() const { return lastIndex_; }
        const std::array<double, ProfileTimeCount>& Times() const { return times_; }

    private:
        std::vector<ProfilerContext> context_; // empty for the frame total
        std::array<double, ProfileTimeCount> times_{};
        std::int32_t lastIndex_ = 0;
    };

    static bool Enabled();
    // The start-up enables it when the command line asks for it.
    static void SetEnabled(bool enabled);

    // Folds the last frame's times into the records and starts a frame.
    static void BeginFrame();
    // Adds the time since BeginFrame to the frame total.
    static void EndFrame();
    static void EnterContext(ProfilerContext context);
    // Records the time of the innermost context and leaves it. A context
    // other than the innermost is logged and the innermost left all the same;
    // std::out_of_range when no context is open.
    static void ExitContext(ProfilerContext context);
    static bool InContext(ProfilerContext context);
    // The first record whose path ends with the context, else Empty().
    // The reference stays valid for the run.
    static const ProfileData& GetContext(ProfilerContext context);

    static double LastFrameTimeMS();
    static const ProfileData& TotalFrameTime();
    // Every record, in order of creation.
    static std::vector<const ProfileData*> AllRecords();

    // Off, with no records and the stopwatch not started (tests only).
    static void ResetForTests();
};
