// VesmarBossState: the bars and casts.
#include "features/boss/VesmarBossState.h"

#include <algorithm>

// Keeps the boss bars and the running or just interrupted casts, and works out a cast's progress
// from the clock on demand. Incoming records change it through SetBar, RemoveBar, SetChannel and
// EndChannel, while Prune drops entries whose time is up. Version rises when an entry comes, goes,
// ends or changes its shown fields, but not when only timing is refreshed.
void VesmarBossState::SetBar(const VesmarBossPacket::Bar& bar, std::uint32_t now) {
    auto found = std::find_if(Bars.begin(), Bars.end(), [&](const BossBar& b) { return b.Serial == bar.Serial; });
    if (found == Bars.end()) {
        BossBar added;
        added.Serial = bar.Serial;
        Bars.push_back(std::move(added));
        // push_back may reallocate the vector, which invalidates found, so it is taken again.
        found = Bars.end() - 1;
        ++Version;
    } else if (found->Percent != bar.Percent || found->Phase != bar.Phase || found->Name != bar.Name ||
               found->Marks != bar.Marks) {
        ++Version;
    }
    found->Percent = bar.Percent;
    found->Phase = bar.Phase;
    found->Marks = bar.Marks;
    found->Name = bar.Name;
    // Refreshed even when nothing else changed; without this, Prune would drop a bar that is still
    // being repeated.
    found->Updated = now;
}

void VesmarBossState::RemoveBar(std::uint32_t serial) {
    if (std::erase_if(Bars, [serial](const BossBar& b) { return b.Serial == serial; }) > 0)
        ++Version;
}

void VesmarBossState::SetChannel(const VesmarBossPacket::Channel& channel, std::uint32_t now) {
    const auto found = Casts.find(channel.Caster);
    // An ended cast is replaced as a whole, so its Ended flag, frozen progress and ShowUntil do
    // not leak into the new one.
    if (found == Casts.end() || found->second.Ended) {
        Cast fresh;
        fresh.Caster = channel.Caster;
        Casts[channel.Caster] = std::move(fresh);
        ++Version;
    } else if (found->second.Total != channel.Total || found->second.Name != channel.Name) {
        ++Version;
    }
    Cast& cast = Casts[channel.Caster];
    cast.Total = channel.Total;
    cast.Elapsed = channel.Elapsed;
    cast.Name = channel.Name;
    // Start is when this update arrived, and Elapsed covers the time before it. With Total 30 and
    // Elapsed 10 at now = 5000, the cast is full at 7000.
    cast.Start = now;
}

void VesmarBossState::EndChannel(std::uint32_t caster, std::uint8_t outcome, std::uint32_t now) {
    const auto found = Casts.find(caster);
    if (found == Casts.end())
        return;
    Cast& cast = found->second;
    // Outcomes 1 and 2 keep the cast on show for a while; any other outcome, or a second end for
    // the same caster, removes it at once.
    if ((outcome == 1 || outcome == 2) && !cast.Ended) {
        // Must come before Ended is set: from then on Progress returns FrozenProgress, which is
        // still 0 here.
        cast.FrozenProgress = Progress(cast, now);
        cast.Ended = true;
        cast.ShowUntil = now + InterruptedShown;
    } else {
        Casts.erase(found);
    }
    ++Version;
}

void VesmarBossState::Prune(std::uint32_t now) {
    // An age of exactly 5000 ms stays and 5001 goes. The unsigned difference also holds when the
    // clock wraps past zero.
    bool removed = std::erase_if(Bars, [now](const BossBar& b) { return now - b.Updated > StaleAfter; }) > 0;
    // The |= always evaluates its right side; a short-circuiting || would leave the casts unpruned
    // whenever a bar was removed.
    removed |= std::erase_if(Casts, [now](const auto& entry) {
                   const Cast& cast = entry.second;
                   // Reached: the signed distance to the end is no longer positive.
                   return cast.Ended ? std::int32_t(now - cast.ShowUntil) >= 0 : now - cast.Start > StaleAfter;
               }) > 0;
    if (removed)
        ++Version;
}

void VesmarBossState::Clear() {
    // Tested before the containers are emptied, so clearing an empty state does not raise Version.
    if (!get_IsEmpty())
        ++Version;
    Bars.clear();
    Casts.clear();
}

// The pointer is into the Bars vector and may dangle after a bar is added or removed; use it at
// once.
const VesmarBossState::BossBar* VesmarBossState::BarOf(std::uint32_t serial) const {
    const auto found = std::find_if(Bars.begin(), Bars.end(), [&](const BossBar& b) { return b.Serial == serial; });
    return found == Bars.end() ? nullptr : &*found;
}

const VesmarBossState::Cast* VesmarBossState::CastOf(std::uint32_t caster) const {
    const auto found = Casts.find(caster);
    return found == Casts.end() ? nullptr : &found->second;
}

float VesmarBossState::Progress(const Cast& cast, std::uint32_t now) {
    if (cast.Ended)
        return cast.FrozenProgress;
    // A cast without a length counts as full, which also avoids dividing by zero below.
    if (cast.Total == 0)
        return 1;
    // Elapsed and Total are tenths of a second, hence the 100 to reach milliseconds. Total 30,
    // Elapsed 10 and 500 ms since Start give 1500 / 3000 = 0.5.
    const double done = double(cast.Elapsed) * 100 + double(now - cast.Start);
    return float(std::clamp(done / (double(cast.Total) * 100), 0.0, 1.0));
}

float VesmarBossState::SecondsLeft(const Cast& cast, std::uint32_t now) {
    // Tenths to seconds: Total 30 at progress 0.5 leaves 1.5. For an ended cast the value stands
    // still, as its progress does.
    return float(cast.Total) * (1 - Progress(cast, now)) / 10;
}
