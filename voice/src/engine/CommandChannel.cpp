// The engine's command channel.
#include "voice/src/engine/CommandChannel.h"

namespace Voice {

void CommandChannel::set_wake(std::function<void()> wake) {
    std::lock_guard guard(lock_);
    wake_ = std::move(wake);
}

bool CommandChannel::send(Command command) {
    std::function<void()> wake;
    {
        std::lock_guard guard(lock_);
        if (!open_)
            return false;
        queue_.push_back(std::move(command));
        wake = wake_;
    }
    if (wake)
        wake();
    return true;
}

std::optional<Command> CommandChannel::try_receive() {
    std::lock_guard guard(lock_);
    if (queue_.empty())
        return std::nullopt;
    Command command = std::move(queue_.front());
    queue_.pop_front();
    return command;
}

bool CommandChannel::has_command() const {
    std::lock_guard guard(lock_);
    return !queue_.empty();
}

void CommandChannel::close() {
    std::deque<Command> dropped;
    std::function<void()> wake;
    {
        std::lock_guard guard(lock_);
        open_ = false;
        dropped.swap(queue_);
        wake.swap(wake_);
    }
}

} // namespace Voice
