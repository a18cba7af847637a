// EngineLoop: the engine's task on the runtime: commands from its channel and a 100 ms ticker,
// served one at a time on a strand; when both are ready the first is picked at random.
#pragma once

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "voice/src/engine/Engine.h"

namespace Voice {

class EngineLoop : public std::enable_shared_from_this<EngineLoop> {
public:
    static constexpr std::chrono::milliseconds TickPeriod{100};

    // `tick_first` decides which goes first when a command and a tick are both ready.
    EngineLoop(boost::asio::io_context& io, std::unique_ptr<Engine> engine,
               std::shared_ptr<CommandChannel> channel, std::function<bool()> tick_first = {});

    void start();
    bool ended() const { return ended_.load(); }
    // Until the engine task has ended or the deadline passed; true when it ended.
    bool wait_ended_until(MonoClock::time_point deadline);

private:
    void arm_ticker();
    void serve();
    void serve_later();
    void end();

    boost::asio::strand<boost::asio::io_context::executor_type> strand_;
    boost::asio::steady_timer ticker_;
    MonoClock::time_point nextTick_;
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<CommandChannel> channel_;
    std::function<bool()> tickFirst_;
    bool tickReady_ = false;
    std::atomic<bool> ended_{false};
    std::mutex endedLock_;
    std::condition_variable endedSignal_;
};

// engine_new and the loop started on the runtime.
std::shared_ptr<EngineLoop> engine_main_loop(boost::asio::io_context& io, std::unique_ptr<Engine> engine,
                                             std::shared_ptr<CommandChannel> channel,
                                             std::function<bool()> tick_first = {});

} // namespace Voice
