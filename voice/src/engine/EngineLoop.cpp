// The engine's loop: one pass serves one ready command or tick.
#include "voice/src/engine/EngineLoop.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/post.hpp>
#include <random>

namespace Voice {

namespace asio = boost::asio;

EngineLoop::EngineLoop(asio::io_context& io, std::unique_ptr<Engine> engine,
                       std::shared_ptr<CommandChannel> channel, std::function<bool()> tick_first)
    : strand_(asio::make_strand(io)), ticker_(io), engine_(std::move(engine)), channel_(std::move(channel)),
      tickFirst_(std::move(tick_first)) {
    if (!tickFirst_) {
        tickFirst_ = [rng = std::mt19937(std::random_device{}())]() mutable { return (rng() & 1u) != 0; };
    }
}

std::shared_ptr<EngineLoop> engine_main_loop(asio::io_context& io, std::unique_ptr<Engine> engine,
                                             std::shared_ptr<CommandChannel> channel,
                                             std::function<bool()> tick_first) {
    auto loop =
        std::make_shared<EngineLoop>(io, std::move(engine), std::move(channel), std::move(tick_first));
    loop->start();
    return loop;
}

void EngineLoop::start() {
    std::weak_ptr<EngineLoop> weak = weak_from_this();
    auto strand = strand_;
    channel_->set_wake([weak, strand] {
        if (auto self = weak.lock())
            asio::post(strand, [self] { self->serve(); });
    });
    nextTick_ = MonoClock::now() + TickPeriod;
    arm_ticker();
    // Commands posted before the wake was set.
    asio::post(strand_, [self = shared_from_this()] { self->serve(); });
}

void EngineLoop::arm_ticker() {
    ticker_.expires_at(nextTick_);
    ticker_.async_wait(
        asio::bind_executor(strand_, [self = shared_from_this()](const boost::system::error_code& ec) {
            if (ec || self->ended())
                return;
            self->tickReady_ = true;
            // A late tick is not made up: the next one comes a period after it.
            const auto now = MonoClock::now();
            self->nextTick_ += TickPeriod;
            if (self->nextTick_ <= now)
                self->nextTick_ = now + TickPeriod;
            self->arm_ticker();
            self->serve();
        }));
}

void EngineLoop::serve() {
    if (ended())
        return;
    try {
        const bool commandReady = channel_->has_command();
        if (!commandReady && !tickReady_)
            return;
        if (tickReady_ && (!commandReady || tickFirst_())) {
            tickReady_ = false;
            engine_->on_tick();
            serve_later();
            return;
        }
        std::optional<Command> command = channel_->try_receive();
        if (!command)
            return;
        if (std::holds_alternative<Commands::Shutdown>(*command)) {
            engine_->leave_room(true); // no event for a shutdown
            end();
            return;
        }
        engine_->handle(std::move(*command));
        serve_later();
    } catch (...) {
        end(); // the engine task failed: posting reports that it has stopped
    }
}

// One pass serves one item; whatever else is ready gets its own pass, so that ticks interleave.
void EngineLoop::serve_later() {
    if (channel_->has_command() || tickReady_)
        asio::post(strand_, [self = shared_from_this()] { self->serve(); });
}

void EngineLoop::end() {
    channel_->close();
    ticker_.cancel();
    engine_.reset();
    {
        std::lock_guard lock(endedLock_);
        ended_.store(true);
    }
    endedSignal_.notify_all();
}

bool EngineLoop::wait_ended_until(MonoClock::time_point deadline) {
    std::unique_lock lock(endedLock_);
    return endedSignal_.wait_until(lock, deadline, [this] { return ended_.load(); });
}

} // namespace Voice
