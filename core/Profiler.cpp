// The static frame profiler: time per nesting of named contexts over the last 60 frames.
#include "core/Profiler.h"

#include "core/Clock.h"
#include "core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <stdexcept>

namespace {

struct Entry {
    std::vector<ProfilerContext> path;
    double milliseconds;
};

struct State {
    bool enabled = false;
    bool stopwatchStarted = false;
    std::int64_t stopwatchStart = 0;
    std::vector<Profiler::ContextAndTick> stack;
    std::vector<Entry> frameEntries;
    std::deque<Profiler::ProfileData> records; // a deque keeps references stable
    Profiler::ProfileData totalFrameTime{{}, 0};
    std::int64_t beginFrameTick = 0;
    double lastFrameTime = 0;
};

State& S() {
    static State state;
    return state;
}

// Ticks of a stopwatch started at the profiler's first use.
std::int64_t Now() {
    State& s = S();
    const std::int64_t ticks = Clock::HighResolutionTicks();
    if (!s.stopwatchStarted) {
        s.stopwatchStarted = true;
        s.stopwatchStart = ticks;
    }
    return ticks - s.stopwatchStart;
}

double TicksToMilliseconds(std::int64_t ticks) {
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(Clock::TicksPerSecond);
}

// One decimal, halves away from zero on the value's 15 significant digits:
// what a "0.0" format gives.
std::string OneDecimal(double value) {
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.14e", std::fabs(value));
    // digits: d.dddddddddddddde[+-]xx
    std::string mantissa;
    mantissa += digits[0];
    mantissa.append(digits + 2, 14);
    const int exponent = std::atoi(digits + 17);
    // The decimal point sits after (exponent + 1) digits of the mantissa.
    const int keep = exponent + 2; // digits up to the first decimal
    std::string whole;
    if (keep <= 0) {
        // Anything below 0.05 rounds to zero; 0.05 and up reach 0.1.
        whole.assign(1, (keep == 0 && mantissa[0] >= '5') ? '1' : '0');
    } else {
        std::string kept = keep <= 15 ? mantissa.substr(0, static_cast<std::size_t>(keep))
                                      : mantissa + std::string(static_cast<std::size_t>(keep - 15), '0');
        if (keep < 15 && mantissa[static_cast<std::size_t>(keep)] >= '5') {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
                kept[static_cast<std::size_t>(i--)] = '0';
            if (i < 0)
                kept.insert(kept.begin(), '1');
            else
                ++kept[static_cast<std::size_t>(i)];
        }
        whole = kept;
    }
    if (whole.size() < 2)
        whole.insert(whole.begin(), 2 - whole.size(), '0');
    std::string text = whole.substr(0, whole.size() - 1) + "." + whole.substr(whole.size() - 1);
    const bool zero = whole.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero)
        text.insert(text.begin(), '-');
    return text;
}

} // namespace

std::string Profiler::ContextAndTick::ToString() const {
    return ::ToString(Context) + " [" + std::to_string(Tick) + "]";
}

Profiler::ProfileData::ProfileData(std::vector<ProfilerContext> context, double firstTime)
    : context_(std::move(context)) {
    times_[0] = firstTime;
    lastIndex_ = 1;
}

const Profiler::ProfileData& Profiler::ProfileData::Empty() {
    static const ProfileData empty({}, 0);
    return empty;
}

double Profiler::ProfileData::TimeInContext() const {
    double sum = 0;
    for (const double time : times_)
        sum += time;
    return sum;
}

bool Profiler::ProfileData::MatchesContext(std::span<const ProfilerContext> path) const {
    return std::equal(context_.begin(), context_.end(), path.begin(), path.end());
}

void Profiler::ProfileData::AddNewHitLength(double milliseconds) {
    times_[static_cast<std::size_t>(lastIndex_ % ProfileTimeCount)] = milliseconds;
    ++lastIndex_;
}

std::string Profiler::ProfileData::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < context_.size(); ++i) {
        if (i > 0)
            text += ':';
        text += ::ToString(context_[i]);
    }
    return text + " - " + OneDecimal(TimeInContext()) + "ms";
}

bool Profiler::Enabled() {
    return S().enabled;
}
void Profiler::SetEnabled(bool enabled) {
    S().enabled = enabled;
}

void Profiler::BeginFrame() {
    State& s = S();
    if (!s.enabled)
        return;
    for (Entry& entry : s.frameEntries) {
        auto record = std::find_if(s.records.begin(), s.records.end(),
                                   [&](const ProfileData& data) { return data.MatchesContext(entry.path); });
        if (record != s.records.end())
            record->AddNewHitLength(entry.milliseconds);
        else
            s.records.emplace_back(std::move(entry.path), entry.milliseconds);
    }
    s.frameEntries.clear();
    s.beginFrameTick = Now();
}

void Profiler::EndFrame() {
    State& s = S();
    if (!s.enabled)
        return;
    s.lastFrameTime = TicksToMilliseconds(Now() - s.beginFrameTick);
    s.totalFrameTime.AddNewHitLength(s.lastFrameTime);
}

void Profiler::EnterContext(ProfilerContext context) {
    State& s = S();
    if (!s.enabled)
        return;
    s.stack.push_back({context, Now()});
}

void Profiler::ExitContext(ProfilerContext context) {
    State& s = S();
    if (!s.enabled)
        return;
    if (s.stack.empty())
        throw std::out_of_range("Profiler.ExitProfiledContext: no context is open.");
    if (s.stack.back().Context != context)
        Log::Error("Profiler.ExitProfiledContext: context_name does not match current context.");
    std::vector<ProfilerContext> path;
    path.reserve(s.stack.size());
    for (const ContextAndTick& entry : s.stack)
        path.push_back(entry.Context);
    const double milliseconds = TicksToMilliseconds(Now() - s.stack.back().Tick);
    s.frameEntries.push_back({std::move(path), milliseconds});
    s.stack.pop_back();
}

bool Profiler::InContext(ProfilerContext context) {
    const State& s = S();
    return s.enabled && !s.stack.empty() && s.stack.back().Context == context;
}

const Profiler::ProfileData& Profiler::GetContext(ProfilerContext context) {
    const State& s = S();
    if (!s.enabled)
        return ProfileData::Empty();
    for (const ProfileData& record : s.records) {
        if (!record.Context().empty() && record.Context().back() == context)
            return record;
    }
    return ProfileData::Empty();
}

double Profiler::LastFrameTimeMS() {
    return S().lastFrameTime;
}
const Profiler::ProfileData& Profiler::TotalFrameTime() {
    return S().totalFrameTime;
}

std::vector<const Profiler::ProfileData*> Profiler::AllRecords() {
    std::vector<const ProfileData*> records;
    for (const ProfileData& record : S().records)
        records.push_back(&record);
    return records;
}

void Profiler::ResetForTests() {
    S() = State{};
}
