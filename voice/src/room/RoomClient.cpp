// The event stream of a room and the redaction of failure texts.
#include "voice/src/room/RoomClient.h"

#include <condition_variable>

namespace Voice {

void RoomEventStream::push(RoomEvent event) {
    std::function<void(std::optional<RoomEvent>)> taker;
    {
        std::lock_guard lock(lock_);
        if (ended_)
            return;
        if (!taker_) {
            queue_.push_back(std::move(event));
            return;
        }
        taker = std::move(taker_);
        taker_ = nullptr;
    }
    taker(std::move(event));
}

void RoomEventStream::end() {
    std::function<void(std::optional<RoomEvent>)> taker;
    {
        std::lock_guard lock(lock_);
        ended_ = true;
        if (!queue_.empty())
            return; // the taker gets the end after the queued events
        taker = std::move(taker_);
        taker_ = nullptr;
    }
    if (taker)
        taker(std::nullopt);
}

void RoomEventStream::next(std::function<void(std::optional<RoomEvent>)> taker) {
    std::optional<RoomEvent> event;
    {
        std::lock_guard lock(lock_);
        if (queue_.empty() && !ended_) {
            taker_ = std::move(taker);
            return;
        }
        if (!queue_.empty()) {
            event = std::move(queue_.front());
            queue_.pop_front();
        }
    }
    taker(std::move(event));
}

std::optional<RoomEvent> RoomEventStream::wait_next(std::chrono::steady_clock::time_point deadline) {
    struct Slot {
        std::mutex lock;
        std::condition_variable signal;
        bool done = false;
        std::optional<RoomEvent> event;
    };
    auto slot = std::make_shared<Slot>();
    next([slot](std::optional<RoomEvent> event) {
        std::lock_guard lock(slot->lock);
        slot->event = std::move(event);
        slot->done = true;
        slot->signal.notify_all();
    });
    std::unique_lock lock(slot->lock);
    if (!slot->signal.wait_until(lock, deadline, [&] { return slot->done; })) {
        lock.unlock();
        // Give up the wait; an event that raced in goes back to the queue's head.
        std::function<void(std::optional<RoomEvent>)> stale;
        {
            std::lock_guard streamLock(lock_);
            stale = std::move(taker_);
            taker_ = nullptr;
        }
        lock.lock();
        if (slot->done && slot->event) {
            std::lock_guard streamLock(lock_);
            queue_.push_front(std::move(*slot->event));
        }
        return std::nullopt;
    }
    return std::move(slot->event);
}

std::string redact_url(const std::string& url) {
    const std::size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}

namespace {

void ReplaceAll(std::string& text, const std::string& secret) {
    if (secret.empty())
        return;
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
        text.replace(at, secret.size(), "***");
}

} // namespace

std::string redact(std::string text, const std::string& url, const std::string& token) {
    // The query first: it may hold the token.
    const std::size_t cut = url.find_first_of("?#");
    if (cut != std::string::npos && cut + 1 < url.size())
        ReplaceAll(text, url.substr(cut + 1));
    ReplaceAll(text, token);
    return text;
}

} // namespace Voice
