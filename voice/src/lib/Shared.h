// Shared: what the caller's threads and the library's own threads both touch: the event queue, the
// participant set, the microphone level and the host's log function.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Voice {

using LogFunction = void (*)(uint32_t level, const char* message);

struct Event {
    std::string identity;
    std::string text;
    uint32_t kind = 0;
    uint32_t flag = 0;
    uint32_t code = 0;
};

inline Event make_event(uint32_t kind, uint32_t code = 0, std::string text = {}) {
    Event e;
    e.kind = kind;
    e.code = code;
    e.text = std::move(text);
    return e;
}

// A 32-bit float in an atomic 32-bit cell.
class FloatCell {
public:
    explicit FloatCell(float value = 0.0f) : bits_(std::bit_cast<uint32_t>(value)) {}
    void store(float value) { bits_.store(std::bit_cast<uint32_t>(value), std::memory_order_relaxed); }
    float load() const { return std::bit_cast<float>(bits_.load(std::memory_order_relaxed)); }

private:
    std::atomic<uint32_t> bits_;
};

class Shared {
public:
    static constexpr std::size_t MaxEvents = 512;

    explicit Shared(LogFunction log) : level(std::make_shared<FloatCell>(0.0f)), log_(log) {}

    // Kept apart so that the capture stream can hold the level alone.
    const std::shared_ptr<FloatCell> level;

    void push_event(Event event);
    std::optional<Event> pop_event();

    void add_participant(const std::string& identity);
    void remove_participant(const std::string& identity);
    void replace_participants(const std::vector<std::string>& identities);
    void clear_participants();
    std::string participants_text() const;

    void log_to_host(uint32_t level, const std::string& message) const;

private:
    // Plain mutexes never stay poisoned: a fault under the lock leaves them usable.
    mutable std::mutex eventsLock_;
    std::deque<Event> events_;
    mutable std::mutex participantsLock_;
    std::set<std::string> participants_; // byte order
    const LogFunction log_;
};

std::shared_ptr<Shared> shared_new(LogFunction log);

} // namespace Voice
