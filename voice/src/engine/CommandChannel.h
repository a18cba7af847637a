// CommandChannel: the engine's unbounded first-in first-out channel; posting fails once the engine
// has ended.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "voice/src/engine/Command.h"

namespace Voice {

class CommandChannel {
public:
    // Called after every accepted command, outside the lock: wakes the engine.
    void set_wake(std::function<void()> wake);
    // False when the receiving end is gone; the command is dropped.
    bool send(Command command);
    std::optional<Command> try_receive();
    bool has_command() const;
    // The receiving end goes away: later sends fail.
    void close();

private:
    mutable std::mutex lock_;
    std::deque<Command> queue_;
    bool open_ = true;
    std::function<void()> wake_;
};

} // namespace Voice
