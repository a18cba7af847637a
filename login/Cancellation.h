// A request to stop work, shared by every task it is handed to: linked copies and time limits.
//
// A Cancellation is a handle; copies share one state. A linked one is
// cancelled with its parent (never the other way round). A time limit does
// not call anyone back: whoever waits asks TimeLeft() and bounds the wait
// by it, so no timer thread is needed.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace VesmarInstall {

class Cancellation {
public:
    enum class Cause {
        None,
        Requested, // Cancel() on this one or an ancestor
        TimedOut,  // a time limit of this one or an ancestor has passed
    };
    // Replaces the sleeping of Wait(): tests record the delays instead of living through them.
    using WaitSource = std::function<void(std::chrono::milliseconds)>;

    // Unregisters its callback when it goes; once the destructor has
    // returned, the callback is not running and will not run.
    class Registration {
    public:
        Registration() = default;
        ~Registration();
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        friend class Cancellation;
        struct Entry;
        std::shared_ptr<Entry> entry_;
    };

    // A new one that nothing has cancelled.
    Cancellation();
    // Cancelled when `parent` is; cancelling it leaves the parent alone.
    static Cancellation LinkedTo(const Cancellation& parent);

    void Cancel();
    // Counts as cancelled (TimedOut) once `delay` has passed from now.
    void CancelAfter(std::chrono::milliseconds delay);

    bool IsCancelled() const;
    // Requested wins over a passed time limit.
    Cause GetCause() const;
    // Throws CancelledError with the cause when cancelled.
    void ThrowIfCancelled() const;
    // Until the nearest time limit of this one and its ancestors; nothing when there is none.
    std::optional<std::chrono::milliseconds> TimeLeft() const;

    // Sleeps `delay` or until cancelled; true when cancelled.
    bool Wait(std::chrono::milliseconds delay) const;

    // `callback` runs once when Cancel() reaches this one (on the cancelling
    // thread, or at once when that already happened). It must be short and
    // may not touch this Cancellation's registrations.
    [[nodiscard]] Registration OnCancel(std::function<void()> callback) const;

    // Wait() of this one and of those linked to it use `source`.
    void SetWaitSource(WaitSource source);

private:
    struct State;
    explicit Cancellation(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static void CancelState(const std::shared_ptr<State>& state);
    WaitSource FindWaitSource() const;

    std::shared_ptr<State> state_;
};

} // namespace VesmarInstall
