// A request to stop work, shared by every task it is handed to: linked copies and time limits.
#include "login/Cancellation.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>
#include <vector>

#include "core/Clock.h"
#include "login/CancelledError.h"

namespace VesmarInstall {

namespace {

// Carries stop requests and time limits through a tree of shared states. Copies share one state,
// while a linked child keeps its parent alive and is known to it only weakly. An explicit cancel
// is pushed down to the children and runs callbacks; a deadline is only a stored time, found by
// walking up the parents when someone asks. Wait joins both, sleeping until woken by a callback or
// until the nearest limit.
constexpr std::int64_t NoDeadline = std::numeric_limits<std::int64_t>::max();

} // namespace

struct Cancellation::State {
    std::shared_ptr<State> parent;
    std::atomic<bool> requested{false};
    std::atomic<std::int64_t> deadline{NoDeadline};

    // Guards the lists below and is held while callbacks run, so that a
    // registration that goes waits for its callback to finish.
    std::mutex lock;
    std::vector<std::weak_ptr<State>> children;
    std::map<std::uint64_t, std::function<void()>> callbacks;
    std::uint64_t nextId = 1;
    WaitSource waits;
};

struct Cancellation::Registration::Entry {
    // Weak, so an outstanding registration does not keep the state alive; once the state is gone
    // there is nothing to remove.
    std::weak_ptr<State> state;
    std::uint64_t id = 0;

    ~Entry() {
        if (const std::shared_ptr<State> owner = state.lock()) {
            std::lock_guard guard(owner->lock);
            owner->callbacks.erase(id);
        }
    }
};

Cancellation::Registration::~Registration() = default;
Cancellation::Registration::Registration(Registration&& other) noexcept = default;
Cancellation::Registration& Cancellation::Registration::operator=(Registration&& other) noexcept = default;

Cancellation::Cancellation() : state_(std::make_shared<State>()) {}

Cancellation Cancellation::LinkedTo(const Cancellation& parent) {
    auto state = std::make_shared<State>();
    state->parent = parent.state_;
    {
        // CancelState sets the flag before it takes this lock. So either the flag is seen here and
        // the child starts cancelled, or the child is listed before the canceller collects the
        // children.
        std::lock_guard guard(parent.state_->lock);
        if (parent.state_->requested.load())
            state->requested.store(true);
        else
            parent.state_->children.push_back(state);
    }
    return Cancellation(std::move(state));
}

void Cancellation::CancelState(const std::shared_ptr<State>& state) {
    // Only the first caller goes on; a later one returns at once, perhaps while callbacks are
    // still running.
    if (state->requested.exchange(true))
        return;
    std::vector<std::weak_ptr<State>> children;
    {
        std::lock_guard guard(state->lock);
        // The mutex is not recursive: a callback must not register on this same state or drop a
        // registration of it.
        for (auto& [id, callback] : state->callbacks)
            callback();
        state->callbacks.clear();
        // The children are taken out so that they are cancelled after this lock is released.
        children.swap(state->children);
    }
    for (const std::weak_ptr<State>& child : children) {
        if (const std::shared_ptr<State> alive = child.lock())
            CancelState(alive);
    }
}

void Cancellation::Cancel() {
    CancelState(state_);
}

void Cancellation::CancelAfter(std::chrono::milliseconds delay) {
    const std::int64_t now = Clock::MonotonicMilliseconds();
    const std::int64_t count = std::max<std::int64_t>(delay.count(), 0);
    // Comparing against the room left avoids overflow: at 5000, a delay of 200 gives 5200, while
    // an enormous one means no deadline. A negative delay expires at once, and a later call
    // replaces the earlier limit.
    state_->deadline.store(count >= NoDeadline - now ? NoDeadline : now + count);
}

Cancellation::Cause Cancellation::GetCause() const {
    // An explicit request wins over an expired deadline. The parents' flags need no look, since
    // their cancel reaches this state.
    if (state_->requested.load())
        return Cause::Requested;
    std::int64_t nearest = NoDeadline;
    // The tightest limit counts: with 9000 here and 7000 in the parent, time runs out at 7000.
    for (const State* state = state_.get(); state != nullptr; state = state->parent.get())
        nearest = std::min(nearest, state->deadline.load());
    if (nearest != NoDeadline && Clock::MonotonicMilliseconds() >= nearest)
        return Cause::TimedOut;
    return Cause::None;
}

bool Cancellation::IsCancelled() const {
    return GetCause() != Cause::None;
}

void Cancellation::ThrowIfCancelled() const {
    if (const Cause cause = GetCause(); cause != Cause::None)
        throw CancelledError(cause);
}

std::optional<std::chrono::milliseconds> Cancellation::TimeLeft() const {
    std::int64_t nearest = NoDeadline;
    for (const State* state = state_.get(); state != nullptr; state = state->parent.get())
        nearest = std::min(nearest, state->deadline.load());
    if (nearest == NoDeadline)
        return std::nullopt;
    return std::chrono::milliseconds(std::max<std::int64_t>(nearest - Clock::MonotonicMilliseconds(), 0));
}

Cancellation::Registration Cancellation::OnCancel(std::function<void()> callback) const {
    Registration registration;
    {
        std::lock_guard guard(state_->lock);
        // Checked under the lock, so a callback is either stored before the canceller runs the
        // list or called below, never missed.
        if (!state_->requested.load()) {
            const std::uint64_t id = state_->nextId++;
            state_->callbacks.emplace(id, std::move(callback));
            registration.entry_ = std::make_shared<Registration::Entry>();
            registration.entry_->state = state_;
            registration.entry_->id = id;
            return registration;
        }
    }
    // Already cancelled: the callback runs on the calling thread with no lock held, and the
    // registration stays empty.
    callback();
    return registration;
}

void Cancellation::SetWaitSource(WaitSource source) {
    std::lock_guard guard(state_->lock);
    state_->waits = std::move(source);
}

Cancellation::WaitSource Cancellation::FindWaitSource() const {
    // The nearest source wins, this state's own first. It is returned as a copy, so it runs
    // without the lock.
    for (State* state = state_.get(); state != nullptr; state = state->parent.get()) {
        std::lock_guard guard(state->lock);
        if (state->waits)
            return state->waits;
    }
    return {};
}

bool Cancellation::Wait(std::chrono::milliseconds delay) const {
    if (IsCancelled())
        return true;
    if (const WaitSource source = FindWaitSource()) {
        source(delay);
        return IsCancelled();
    }
    struct Waker {
        std::mutex lock;
        std::condition_variable woken;
        bool cancelled = false;
    };
    auto waker = std::make_shared<Waker>();
    // Registered before waker->lock is taken, because OnCancel may run the callback on this
    // thread, and that locks it too.
    const Registration registration = OnCancel([waker] {
        std::lock_guard guard(waker->lock);
        waker->cancelled = true;
        waker->woken.notify_all();
    });
    const std::int64_t end = Clock::MonotonicMilliseconds() + std::max<std::int64_t>(delay.count(), 0);
    std::unique_lock guard(waker->lock);
    // The loop absorbs spurious wakeups and reads the limit afresh each turn. With a delay of 1000
    // and 300 left, it sleeps about 300 and the result is true.
    while (!waker->cancelled) {
        std::int64_t left = end - Clock::MonotonicMilliseconds();
        if (const std::optional<std::chrono::milliseconds> limit = TimeLeft())
            left = std::min<std::int64_t>(left, limit->count());
        if (left <= 0)
            break;
        waker->woken.wait_for(guard, std::chrono::milliseconds(left));
    }
    // Removing the registration needs the state's lock, which a canceller holds while its callback
    // waits for this one, so this one must be released first.
    guard.unlock();
    return IsCancelled();
}

} // namespace VesmarInstall
