// The bounded reconnect policy: the back-off table, the retry limit, the 110 s budget, the
// authentication markers, the reset after a steady connection, and failure texts without secrets.
#include <gtest/gtest.h>

#include "voice/EngineRig.h"

using namespace Voice;
using namespace VoiceTest;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(VoiceReconnectBackoff, FollowsTheTableWithinItsJitterRangeAndStopsAfterFiveRetries) {
    struct Case {
        uint32_t attempts;
        double jitter;
        Backoff expected;
    };
    const Case table[] = {
        {0, 0.0, {Backoff::Kind::Delay, milliseconds(2000)}},
        {0, 0.999999, {Backoff::Kind::Delay, milliseconds(1500)}},
        {0, 0.5, {Backoff::Kind::Delay, milliseconds(1750)}},
        {1, 0.0, {Backoff::Kind::Delay, milliseconds(4000)}},
        {1, 1.0, {Backoff::Kind::Delay, milliseconds(3000)}},
        {2, 0.0, {Backoff::Kind::Delay, milliseconds(8000)}},
        {3, 1.0, {Backoff::Kind::Delay, milliseconds(12000)}},
        {4, 0.0, {Backoff::Kind::Delay, milliseconds(30000)}}, // 32000 capped
        {4, 1.0, {Backoff::Kind::Delay, milliseconds(22500)}},
        {4, 7.0, {Backoff::Kind::Delay, milliseconds(22500)}}, // the jitter is clamped
        {4, -3.0, {Backoff::Kind::Delay, milliseconds(30000)}},
        {0, 0.000002, {Backoff::Kind::Delay, milliseconds(2000)}}, // 1999.999 rounds up
        {5, 0.0, {Backoff::Kind::RetriesUsedUp, {}}},
        {9, 0.0, {Backoff::Kind::RetriesUsedUp, {}}},
    };
    // With 5 s elapsed, even the longest delay ends at 35 s, so the budget plays no part in these
    // rows.
    for (const Case& c : table)
        EXPECT_EQ(reconnect_backoff(c.attempts, seconds(5), c.jitter), c.expected)
            << c.attempts << " " << c.jitter;
}

// The time since the join plus the coming delay is compared with 110 s, and reaching it exactly
// counts as spent. 108000 + 2000 ms is 110000 ms and stops, while one millisecond less still
// retries. With 2 attempts the delay is 8 s, so 101 s gives 109 s and is still a retry.
TEST(VoiceReconnectBackoff, ADelayThatWouldEndAtOrAfter110SecondsSpendsTheBudget) {
    EXPECT_EQ(reconnect_backoff(0, milliseconds(107999), 0.0).kind, Backoff::Kind::Delay); // 109.999 s
    EXPECT_EQ(reconnect_backoff(0, milliseconds(108000), 0.0).kind, Backoff::Kind::BudgetSpent);
    EXPECT_EQ(reconnect_backoff(2, seconds(102), 0.0).kind, Backoff::Kind::BudgetSpent); // 102 s + 8 s
    EXPECT_EQ(reconnect_backoff(2, seconds(101), 0.0).kind, Backoff::Kind::Delay);
}

// The marker may stand anywhere in the text: 401 ends one of them and Forbidden begins another. An
// empty text has no marker and counts as an ordinary failure.
TEST(VoiceReconnectBackoff, TheAuthenticationMarkersAreFoundInAnyCase) {
    for (const char* text : {"HTTP 401", "status 403", "Unauthorized", "INVALID TOKEN", "bad token", "Expired",
                             "Forbidden here"})
        EXPECT_TRUE(authentication_failure(text)) << text;
    for (const char* text : {"connection refused", "timed out", "ServerShutdown", ""})
        EXPECT_FALSE(authentication_failure(text)) << text;
}

TEST(VoiceReconnect, SixFailuresInARowRetryWithRisingCodesThenGiveUpWithKind9) {
    EngineRig rig;
    rig.client->failure = "voice room connect failed: no route";
    // Jitter 0 gives the full delay of each step, so the waits can be compared exactly.
    rig.jitter = 0.0;
    rig.join();
    const milliseconds delays[] = {milliseconds(2000), milliseconds(4000), milliseconds(8000),
                                   milliseconds(16000), milliseconds(30000)};
    // Reading the events empties the queue, so each round sees only the event of its own failure.
    // The join made the first connect, so after the retry with code 1 there are 2 calls, and after
    // code 5 there are 6.
    for (uint32_t code = 1; code <= 5; ++code) {
        auto events = rig.events();
        ASSERT_EQ(events.size(), 1u) << code;
        EXPECT_EQ(events[0].kind, 3u);
        EXPECT_EQ(events[0].code, code);
        EXPECT_EQ(events[0].text, "voice room connect failed: no route");
        ASSERT_EQ(rig.timers.size(), 1u);
        EXPECT_EQ(rig.timers.front().delay, delays[code - 1]);
        rig.fire(); // the retry connects again and fails again
        EXPECT_EQ(rig.client->calls.size(), code + 1);
    }
    auto events = rig.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, 9u);
    EXPECT_EQ(events[0].text, "voice can't connect (UDP blocked, no TURN?): voice room connect failed: no route");
    // Giving up drops the credentials and leaves no timer, so nothing connects again until a new
    // join.
    EXPECT_FALSE(rig.engine->credentials);
    EXPECT_TRUE(rig.timers.empty());
    // Every failure was logged, the last one too.
    ASSERT_EQ(RigLog().size(), 6u);
    EXPECT_EQ(RigLog()[5], "voice room failed: voice room connect failed: no route");
}

TEST(VoiceReconnect, ARefusalIsRetriedInsideTheBudgetAndEndsWithKind8AfterIt) {
    EngineRig rig;
    rig.client->failure = "voice room connect failed: 401 Unauthorized";
    // The clock moves before the join as well, which shows that the budget counts from the join
    // and not from the start of the engine.
    rig.now += seconds(20);
    // The join is handled and settled in two steps, so the clock can move between the request and
    // its failed answer. That failure comes at 20 s, and a 2 s delay ends at 22 s, well inside the
    // budget.
    rig.engine->handle(Commands::Join{"ws://127.0.0.1:7880", "tok-0123456789"});
    rig.now += seconds(20);
    rig.settle();
    auto events = rig.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, 3u);

    // With the retries used up, a refusal after the budget asks for new credentials (kind 8), not kind 9.
    rig.engine->attempts = 5;
    rig.now += seconds(95); // 115 s after the join
    rig.fire();
    events = rig.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, 8u);
    EXPECT_EQ(events[0].text, "voice room connect failed: 401 Unauthorized"); // the case as received
    EXPECT_FALSE(rig.engine->credentials);
}

// This text has no authentication marker and only one retry has been used, so kind 8 comes from
// the spent budget alone. The text is passed on without the prefix that kind 9 puts before it.
TEST(VoiceReconnect, AFailureLateInTheBudgetGivesKind8InsteadOfARetry) {
    EngineRig rig;
    rig.client->failure = "no route";
    rig.engine->handle(Commands::Join{"ws://127.0.0.1:7880", "tok-0123456789"});
    rig.now += seconds(100);
    rig.jitter = 0.0; // 2 s more would reach 102 s: still a retry
    rig.settle();
    ASSERT_EQ(rig.events().at(0).kind, 3u);
    rig.now += seconds(7); // 107 s + 4 s
    rig.fire();
    auto events = rig.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, 8u);
    EXPECT_EQ(events[0].text, "no route");
    EXPECT_TRUE(rig.timers.empty());
}

// The count is set to 3 by hand, as if three retries had come before. A connection of 10 s keeps
// it, so the next retry has code 4. From 30 s on, with 30 itself included, the count goes back to
// 0 and the code is 1.
TEST(VoiceReconnect, AConnectionOf30SecondsOrMoreStartsTheCountAgain) {
    struct Case {
        seconds lasted;
        uint32_t code;
    };
    for (const Case& c : {Case{seconds(40), 1}, Case{seconds(30), 1}, Case{seconds(10), 4}}) {
        EngineRig rig;
        auto room = rig.join();
        ASSERT_TRUE(room);
        rig.engine->attempts = 3;
        rig.now += c.lasted;
        rig.deliver(RoomEvents::Disconnected{9});
        auto events = rig.events();
        ASSERT_EQ(events.size(), 3u) << c.lasted.count(); // connected, left, retrying
        EXPECT_EQ(events[2].kind, 3u);
        EXPECT_EQ(events[2].code, c.code) << c.lasted.count();
        EXPECT_EQ(events[2].text, "SignalClose");
    }
}

TEST(VoiceReconnect, AFailureWithoutCredentialsIsLoggedButQueuesNothing) {
    EngineRig rig;
    rig.engine->handle_connect_failure("voice room connect failed: late");
    EXPECT_TRUE(rig.events().empty());
    EXPECT_TRUE(rig.timers.empty());
    EXPECT_EQ(RigLog(), std::vector<std::string>{"voice room failed: voice room connect failed: late"});

    // A connect that fails after the caller left: logged, nothing more.
    rig.client->failure = "voice room connect failed: gone";
    rig.engine->handle(Commands::Join{"ws://127.0.0.1:7880", "tok-0123456789"});
    // The leave is handled before the connect task runs, so the failure reaches an engine that has
    // already dropped its credentials.
    rig.engine->handle(Commands::Leave{});
    rig.settle();
    auto events = rig.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, 2u); // the leave's own event
    EXPECT_EQ(RigLog().back(), "voice room failed: voice room connect failed: gone");
}

TEST(VoiceReconnect, ARetryTimerOfAnEarlierJoinIsIgnored) {
    EngineRig rig;
    rig.client->failure = "no route";
    rig.join();
    ASSERT_EQ(rig.timers.size(), 1u);
    rig.client->failure.clear();
    rig.engine->handle(Commands::Join{"ws://127.0.0.1:7880", "tok-other-token"});
    rig.settle();
    // Counted after the second join has connected, so only the old timer could still raise the
    // number. If that timer were obeyed, the engine would connect again while it is already in a
    // room.
    const std::size_t connects = rig.client->calls.size();
    rig.fire();
    EXPECT_EQ(rig.client->calls.size(), connects);
}

// Two things are masked: the token itself wherever it appears, and the value of a token or
// access_token parameter even when it is some other text, such as abc123. A value ends at an
// ampersand or a quote, so what follows is kept. An empty value gets no stars.
TEST(VoiceSecrets, TheTokenAndTokenQueryValuesAreMasked) {
    const std::string token = "eyJhbGciOi.secret.part";
    struct Case {
        std::string text;
        std::string masked;
    };
    const Case table[] = {
        {"failed: ws://h/rtc?access_token=eyJhbGciOi.secret.part&auto_subscribe=0",
         "failed: ws://h/rtc?access_token=***&auto_subscribe=0"},
        {"url \"wss://h/rtc?sdk=cpp&token=abc123\" refused", "url \"wss://h/rtc?sdk=cpp&token=***\" refused"},
        {"bad eyJhbGciOi.secret.part here", "bad *** here"},
        {"token=", "token="},
        {"no secret at all", "no secret at all"},
    };
    for (const Case& c : table)
        EXPECT_EQ(mask_secrets(c.text, token), c.masked) << c.text;
}

// The client's failure text repeats the address with the token in it. The masking has to come
// before the text is used, because the same failure goes both to the event queue and to the host
// log.
TEST(VoiceSecrets, TheConnectTaskMasksWhateverTheClientSays) {
    EngineRig rig;
    rig.client->failure = "io error at ws://127.0.0.1:7880/rtc?access_token=tok-0123456789&protocol=15: 401";
    rig.join("tok-0123456789");
    auto events = rig.events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].text.find("tok-0123456789"), std::string::npos) << events[0].text;
    EXPECT_NE(events[0].text.find("access_token=***"), std::string::npos) << events[0].text;
    ASSERT_EQ(RigLog().size(), 1u);
    EXPECT_EQ(RigLog()[0].find("tok-0123456789"), std::string::npos) << RigLog()[0];
}

// An encrypted scheme passes for remote hosts too, while plain ws needs a loopback host; an
// address in a private network is not enough. The whole host name is compared, so one that merely
// begins with a loopback name is refused. What stands before an @ is user information, and the
// host is read after it. Other schemes, or none, are refused.
TEST(VoiceSecrets, APlainAddressIsAllowedOnlyOnThisMachine) {
    const std::pair<const char*, bool> table[] = {
        {"wss://voice.example.com", true},     {"https://voice.example.com/rtc", true},
        {"ws://127.0.0.1:7880", true},         {"ws://127.9.8.7/rtc", true},
        {"ws://localhost:7880/?x=1", true},    {"WS://LOCALHOST", true},
        {"ws://[::1]:7880", true},             {"ws://voice.example.com", false},
        {"ws://192.168.1.5:7880", false},      {"http://10.0.0.1", false},
        {"ws://127.0.0.1.evil.com/", false},   {"ws://localhost.evil.com", false},
        {"ws://user@127.0.0.1:80", true},      {"ws://127.0.0.1@evil.com", false},
        {"ftp://127.0.0.1", false},            {"127.0.0.1:7880", false},
    };
    for (auto [url, safe] : table)
        EXPECT_EQ(address_safe_for_token(url), safe) << url;
}
