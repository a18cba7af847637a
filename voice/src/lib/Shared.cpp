// The event queue keeps the newest events, the participant set lists in byte order.
#include "voice/src/lib/Shared.h"

namespace Voice {

std::shared_ptr<Shared> shared_new(LogFunction log) {
    return std::make_shared<Shared>(log);
}

// With 512 events waiting, the oldest goes before the new one is added, so a caller that stops
// polling loses old events and the queue never grows past MaxEvents.
void Shared::push_event(Event event) {
    std::lock_guard lock(eventsLock_);
    if (events_.size() >= MaxEvents)
        events_.pop_front();
    events_.push_back(std::move(event));
}

std::optional<Event> Shared::pop_event() {
    std::lock_guard lock(eventsLock_);
    if (events_.empty())
        return std::nullopt;
    Event event = std::move(events_.front());
    events_.pop_front();
    return event;
}

void Shared::add_participant(const std::string& identity) {
    std::lock_guard lock(participantsLock_);
    participants_.insert(identity);
}

void Shared::remove_participant(const std::string& identity) {
    std::lock_guard lock(participantsLock_);
    participants_.erase(identity);
}

void Shared::replace_participants(const std::vector<std::string>& identities) {
    // The set is built before the lock is taken, and the swapped-out names are freed after it is
    // released, as `lock` is destroyed before `fresh`. Duplicates collapse here.
    std::set<std::string> fresh(identities.begin(), identities.end());
    std::lock_guard lock(participantsLock_);
    participants_.swap(fresh);
}

void Shared::clear_participants() {
    std::lock_guard lock(participantsLock_);
    participants_.clear();
}

// Newlines stand only between names: {"a", "b"} gives "a\nb", and an empty set gives an empty
// text.
std::string Shared::participants_text() const {
    std::lock_guard lock(participantsLock_);
    std::string text;
    bool first = true;
    for (const std::string& identity : participants_) {
        if (!first)
            text += '\n';
        text += identity;
        first = false;
    }
    return text;
}

void Shared::log_to_host(uint32_t level, const std::string& message) const {
    if (!log_)
        return;
    std::string line(message);
    // A C string ends at its first NUL, so an embedded one would cut the line short for the host.
    for (char& c : line)
        if (c == '\0')
            c = ' ';
    log_(level, line.c_str()); // the host copies what it keeps
}

} // namespace Voice
