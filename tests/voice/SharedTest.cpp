// The shared state: the event queue's cap, the participant set's order, the level cell and the
// host log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "voice/src/lib/Shared.h"

using namespace Voice;

namespace {

// Global because the host's log function is a plain function pointer with no place for a context.
// A test that reads it clears it first.
std::vector<std::pair<uint32_t, std::string>> logged;
void RecordLog(uint32_t level, const char* message) {
    logged.emplace_back(level, message);
}

// The number travels in `code`, which shows later which events were kept.
Event Numbered(uint32_t n) {
    Event e;
    e.kind = 5;
    e.code = n;
    return e;
}

} // namespace

TEST(VoiceShared, TheQueueKeepsTheNewest512Events) {
    auto shared = shared_new(nullptr);
    // One more than the queue holds: event 1 is pushed out, and 2 to 513 come back in order.
    for (uint32_t n = 1; n <= 513; ++n)
        shared->push_event(Numbered(n));
    for (uint32_t n = 2; n <= 513; ++n) {
        auto e = shared->pop_event();
        ASSERT_TRUE(e);
        ASSERT_EQ(e->code, n);
    }
    EXPECT_FALSE(shared->pop_event());
}

TEST(VoiceShared, ANewEventStartsEmptyAndPollingAnEmptyQueueGivesNone) {
    const Event e;
    EXPECT_EQ(e.identity, "");
    EXPECT_EQ(e.text, "");
    EXPECT_EQ(e.flag, 0u);
    EXPECT_EQ(e.code, 0u);
    EXPECT_FALSE(shared_new(nullptr)->pop_event());
}

TEST(VoiceShared, ParticipantsAreListedOnceInByteOrder) {
    auto shared = shared_new(nullptr);
    EXPECT_EQ(shared->participants_text(), "");
    shared->add_participant("b");
    shared->add_participant("a");
    shared->add_participant("C");
    shared->add_participant("a");
    // Byte order puts the capital C (67) before a (97) and b (98). The second "a" adds no line,
    // and no newline follows the last name.
    EXPECT_EQ(shared->participants_text(), "C\na\nb");
    shared->remove_participant("a");
    EXPECT_EQ(shared->participants_text(), "C\nb");
    // The new list takes the place of the old set instead of joining it, and its repeated "z" is
    // kept once.
    shared->replace_participants({"z", "y", "z"});
    EXPECT_EQ(shared->participants_text(), "y\nz");
    shared->clear_participants();
    EXPECT_EQ(shared->participants_text(), "");
}

TEST(VoiceShared, TheLevelCellStartsAtZeroAndKeepsWhatIsStored) {
    auto shared = shared_new(nullptr);
    EXPECT_EQ(shared->level->load(), 0.0f);
    shared->level->store(0.7225f);
    // Exact equality holds because the same float is stored and loaded with no arithmetic between.
    EXPECT_EQ(shared->level->load(), 0.7225f);
}

TEST(VoiceShared, ALogLineHasItsNulBytesReplacedBySpaces) {
    logged.clear();
    auto shared = shared_new(&RecordLog);
    // The length is given because the text has a NUL inside: without it the string would end after
    // "a", at 20 characters instead of 22.
    shared->log_to_host(2, std::string("voice room failed: a\0b", 22));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].first, 2u);
    EXPECT_EQ(logged[0].second, "voice room failed: a b");
    shared_new(nullptr)->log_to_host(2, "nobody listens"); // no function: nothing happens
    EXPECT_EQ(logged.size(), 1u);
}
