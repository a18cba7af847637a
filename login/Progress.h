// The installer's progress counters, advanced by its tasks and read by the frame that draws them.
#pragma once

#include <atomic>
#include <cstdint>

namespace VesmarInstall {

// The caller sets the totals; the tasks only add to the others.
struct Progress {
    std::atomic<std::int64_t> Examined{0};
    std::atomic<std::int64_t> ToExamine{0};
    std::atomic<std::int64_t> Bytes{0};
    std::atomic<std::int64_t> TotalBytes{0};
    std::atomic<std::int64_t> Fetched{0};
    std::atomic<std::int64_t> ToFetch{0};
};

} // namespace VesmarInstall
