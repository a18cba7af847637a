// One file that a plan says must be fetched: its record key, where it goes and what it must be.
#include "login/Job.h"

namespace VesmarInstall {

std::string Job::ToString() const {
    return "Job { Key = " + Key + ", Dest = " + Dest.string() + ", Entry = " + Entry.ToString() + " }";
}

std::int64_t TotalSize(const std::vector<Job>& jobs) {
    std::int64_t total = 0;
    for (const Job& job : jobs)
        total += job.Entry.Size;
    return total;
}

} // namespace VesmarInstall
