// The store's packet and state: every incoming kind with its cut and optional parts, every request
// with its clamps and trimmed e-mail, the state changes with their clocks and the card page rule,
// and the money, date, status and error texts in both languages.
#include "features/store/VesmarStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/Utf.h"
#include "support/LogCapture.h"
#include "support/StoreBodies.h"

namespace {

using P = VesmarStorePacket;
using Bodies = TestSupport::StoreBodies;
using Bytes = std::vector<std::uint8_t>;

// Compared with the full text of the log entry, so the wording must match exactly.
const std::string Unreadable = "Vesmar: a store packet (0xBF 0x5259) the client can't read";

// Local dates read UTC.
class ScopedUtc {
public:
    // The old value is copied into a string before setenv, which may invalidate the pointer from
    // getenv. tzset makes the C library take up the changed variable.
    ScopedUtc() {
        if (const char* tz = std::getenv("TZ"))
            old_ = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    // Puts the old zone back, or removes the variable when old_ is empty, and calls tzset again so
    // that later local times follow it.
    ~ScopedUtc() {
        if (old_.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", old_.c_str(), 1);
        ::tzset();
    }

private:
    std::string old_;
};

// The time and the browser as the test sets them. The monotonic clock drives the busy period and
// the Pix countdown, the unix clock is compared with the server's expiry, and addresses to open
// are recorded instead of opened.
struct Clocks {
    std::int64_t monotonic = 1000;
    std::int64_t unix = 1767225600000; // 2026-01-01 00:00 UTC
    std::vector<std::string> opened;
    // The store's functions point back to this object, so it must outlive the store and stay in
    // place. In return, a change to monotonic is seen by the store at once.
    VesmarStore Make() {
        return VesmarStore([this] { return monotonic; }, [this] { return unix; },
                           [this](std::string_view address) { opened.emplace_back(address); });
    }
};

// EXPECT notes a wrong kind but goes on, so the return checks again and gives a default state
// instead of reading a record that isn't there.
P::State Parsed(const Bytes& body) {
    const auto record = P::Parse(body);
    EXPECT_TRUE(record && std::holds_alternative<P::State>(*record));
    return record && std::holds_alternative<P::State>(*record) ? std::get<P::State>(*record) : P::State{};
}

TEST(StorePacketTest, AStateBodyReadsEveryFieldAndTimesFromTwoHalves) {
    Bodies::State sample = Bodies::SampleState();
    sample.subState = 2;
    sample.way = 1;
    sample.reais = 30;
    // Both halves are non-zero and differ, so losing the high half or swapping the two would
    // change the result.
    sample.paidUntilMs = 0x0000019B12345678;
    sample.showName = true;
    sample.boughtSkills = {7, 9};
    const P::State state = Parsed(Bodies::StateBody(sample));
    EXPECT_TRUE(state.Enabled);
    EXPECT_EQ(state.Bought, 2);
    EXPECT_EQ(state.Max, 20);
    EXPECT_EQ(state.SubState, 2);
    EXPECT_EQ(state.Way, 1);
    EXPECT_EQ(state.Reais, 30u);
    EXPECT_EQ(state.PaidUntilMs, 0x0000019B12345678);
    EXPECT_TRUE(state.ShowName);
    ASSERT_EQ(state.Buyable.size(), 3u);
    EXPECT_EQ(state.Buyable[0], (P::Buyable{1, 2500, 875}));
    EXPECT_EQ(state.BoughtSkills, (Bytes{7, 9}));
    ASSERT_EQ(state.Purchases.size(), 1u);
    EXPECT_EQ(state.Purchases[0].CreatedMs, 1767225600000);
    EXPECT_EQ(state.Purchases[0].Skills, (Bytes{0, 1}));
    EXPECT_EQ(state.GoldMonthLeft, 600000u);
    EXPECT_TRUE(state.HasGold());
}

TEST(StorePacketTest, AClosedStateIgnoresWhatFollowsItsZero) {
    // The second byte is the enabled flag. On 0 the parser stops, and the nines neither fill a
    // field nor make the body unreadable.
    EXPECT_EQ(Parsed({1, 0, 9, 9, 9}), P::Closed());
    EXPECT_FALSE(P::Closed().Enabled);
}

TEST(StorePacketTest, AGoldBlockCountsOnlyWhole) {
    // The block holds four numbers. The sizes end after none, one, two or three of them and, with
    // 15, one byte before the end; in each case all four fields must stay 0, also those whose
    // bytes did arrive.
    for (std::size_t bytes : {0u, 4u, 8u, 12u, 15u}) {
        Bodies::State sample = Bodies::SampleState();
        sample.goldBytes = bytes;
        const P::State state = Parsed(Bodies::StateBody(sample));
        EXPECT_EQ(state.GoldBalance + state.GoldMonthLeft + state.PackGp + state.PackCents, 0u) << bytes;
        EXPECT_FALSE(state.HasGold()) << bytes;
    }
}

TEST(StorePacketTest, CutOrUnknownBodiesAreNothing) {
    // The length kept below ends in 7 * 2 + 3: two whole buyables of seven bytes and three bytes
    // of the next.
    Bytes cutRun = Bodies::StateBody(Bodies::SampleState());
    // Count 3 with two entries: cut inside the third buyable.
    cutRun.resize(1 + 1 + 4 + 4 + 8 + 1 + 2 + 7 * 2 + 3);
    // Besides the cut run there are an empty body, the unknown kinds 0 and 6, a state without its
    // flag, and kinds 2 to 5 ending inside a field. The last one announces three characters and
    // brings one.
    const std::vector<Bytes> bodies = {
        {}, {0}, {6}, {1}, cutRun, {2, 0, 0, 0, 1}, {3, 0, 0, 0, 1, 0, 5, 0}, {4, 0, 0, 0, 1}, {5, 3, 'd'}};
    for (const Bytes& body : bodies)
        EXPECT_FALSE(P::Parse(body)) << body.size();
}

TEST(StorePacketTest, TheOtherKindsReadTheirRecords) {
    const Bytes png = Bodies::QrPng();
    // std::get throws when the record is of another kind, so each of these lines checks the chosen
    // kind together with the fields.
    EXPECT_EQ(std::get<P::PixCheckout>(*P::Parse(Bodies::PixBody(7, 2500, 1767227400000, png, u"000201pix"))),
              (P::PixCheckout{7, 2500, 1767227400000, png, u"000201pix"}));
    EXPECT_EQ(std::get<P::CardCheckout>(*P::Parse(Bodies::CardBody(9, u"https://pay.example/x"))),
              (P::CardCheckout{9, u"https://pay.example/x"}));
    EXPECT_EQ(std::get<P::StatusChanged>(*P::Parse(Bodies::StatusBody(7, 2))), (P::StatusChanged{7, 2}));
    EXPECT_EQ(std::get<P::Failure>(*P::Parse(Bodies::FailureBody("gold_cap"))), (P::Failure{"gold_cap"}));
    // Bytes after a whole body are ignored.
    Bytes longer = Bodies::StatusBody(7, 2);
    longer.push_back(0xEE);
    EXPECT_TRUE(P::Parse(longer));
}

TEST(StorePacketTest, TheTextFormsPrintSecretsAsTheirLengthsOnly) {
    // The invoice may be printed, the Pix code and the card address may not, so a record can be
    // written to a log without giving them away.
    const std::string pix = P::PixCheckout{7, 2500, 1, {1, 2, 3}, u"secret-code"}.ToString();
    EXPECT_EQ(pix.find("secret-code"), std::string::npos);
    EXPECT_NE(pix.find("PixCheckout { Invoice = 7"), std::string::npos);
    const std::string card = P::CardCheckout{9, u"https://pay.example/token"}.ToString();
    EXPECT_EQ(card.find("pay.example"), std::string::npos);
    EXPECT_NE(P::State{}.ToString().find("Enabled = False"), std::string::npos);
}

TEST(StorePacketTest, RequestsAreWholeFramesWithClampsAndATrimmedCutEmail) {
    // A frame is 0xBF, the length of the whole frame in two bytes, 0x5259, the kind, then the
    // payload. Numbers go high byte first.
    EXPECT_EQ(P::Frame(1, 0), (Bytes{0xBF, 0x00, 0x06, 0x52, 0x59, 0x01}));
    EXPECT_EQ(P::Switch(true), (Bytes{0xBF, 0x00, 0x07, 0x52, 0x59, 0x05, 0x01}));
    EXPECT_EQ(P::Poll(0x01020304), (Bytes{0xBF, 0x00, 0x0A, 0x52, 0x59, 0x06, 1, 2, 3, 4}));
    // 0x17 is 23 bytes: 6 of header, 1 for the first argument, 4 for 300 (0x0000012C), 2 for the
    // character count and 10 for the five characters left once the spaces are trimmed.
    EXPECT_EQ(P::CheckoutSubscription(2, 300, u" a@b.c "),
              (Bytes{0xBF, 0x00, 0x17, 0x52, 0x59, 0x03, 2, 0, 0, 1, 0x2C, 0, 5, 0, 'a', 0, '@', 0, 'b', 0, '.', 0, 'c'}));
    // The pack count is brought into 1 to 4 before sending: 0 becomes 1 and 9 becomes 4. A missing
    // e-mail is sent as a count of zero.
    for (const auto& [packs, sent] : {std::pair{0, 1}, {1, 1}, {3, 3}, {9, 4}})
        EXPECT_EQ(P::CheckoutGold(packs, std::nullopt), (Bytes{0xBF, 0x00, 0x09, 0x52, 0x59, 0x07, std::uint8_t(sent), 0, 0}));

    // The count is one byte, so at most 255 skills fit. Of these 256 the last, 255, is dropped,
    // and the entry at 6 + 255 is 254.
    Bytes all(256);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = std::uint8_t(i);
    const Bytes skills = P::CheckoutSkills(all, std::nullopt);
    ASSERT_EQ(skills.size(), 6u + 1 + 255 + 2);
    EXPECT_EQ(skills[6], 255);
    EXPECT_EQ(skills[7], 0);
    EXPECT_EQ(skills[6 + 255], 254);

    // Trimming leaves 300 characters, which are cut to 254. The prefix counts characters and not
    // bytes: 254 of them take 508 bytes after it.
    const std::u16string email = u"  " + std::u16string(300, u'x') + u"  ";
    const Bytes text = P::Text(email);
    ASSERT_EQ(text.size(), 2u + 254 * 2);
    EXPECT_EQ(text[0] << 8 | text[1], 254);
    EXPECT_EQ(P::Text(std::nullopt), (Bytes{0, 0}));
}

TEST(StoreStateTest, ResetForgetsEverythingButTheEmail) {
    Clocks clocks;
    VesmarStore store = clocks.Make();
    // Each thing Reset has to clear is first moved off its default, otherwise the checks after it
    // would pass without any work being done.
    store.Email = u"me@example.com";
    store.SetState(Parsed(Bodies::StateBody(Bodies::SampleState())));
    store.SetPix({7, 2500, clocks.unix + 1800000, {}, u"code"});
    store.OnError("rate");
    store.BeginRequest();
    store.CardOpened = true;
    const std::int32_t before = store.Version;
    store.Reset();
    EXPECT_FALSE(store.Current || store.Pix || store.ErrorCode || store.CardOpened);
    EXPECT_EQ(store.PixStatus, 0);
    EXPECT_EQ(store.BusyUntil, 0);
    EXPECT_EQ(store.Email, u"me@example.com");
    // Clearing many fields counts as one change, so the version goes up by exactly one.
    EXPECT_EQ(store.Version, before + 1);
}

TEST(StoreStateTest, StatesDropThePixWhenClosedAndTheCardPageOutsideWaiting) {
    Clocks clocks;
    VesmarStore store = clocks.Make();
    store.SetPix({7, 2500, clocks.unix + 1800000, {}, u"code"});
    store.CardOpened = true;
    store.BeginRequest();
    P::State waiting = Parsed(Bodies::StateBody(Bodies::SampleState()));
    // While SubState is 1 the card page flag survives a new state, and at 2 it is dropped. Either
    // way the state answers the request and ends the busy period.
    waiting.SubState = 1;
    store.SetState(waiting);
    EXPECT_TRUE(store.CardOpened);
    EXPECT_TRUE(store.Pix);
    EXPECT_EQ(store.BusyUntil, 0);
    waiting.SubState = 2;
    store.SetState(waiting);
    EXPECT_FALSE(store.CardOpened);
    // A closed state also takes away the held Pix, which the states before it left alone.
    store.SetState(P::Closed());
    EXPECT_FALSE(store.Pix);
    EXPECT_FALSE(store.get_Enabled());
}

TEST(StoreStateTest, APixLivesByTheServersExpiryOnlyNearThirtyMinutes) {
    constexpr std::int64_t Minute = 60000;
    // Pairs of the server's expiry, as time from now, and the life the store gives the Pix. 28 and
    // 29 minutes are used as they are; 31, 10 and an expiry already past give the fixed 30
    // minutes, so a client clock that is wrong can't kill a new Pix at once.
    for (const auto& [ahead, life] : {std::pair{29 * Minute, 29 * Minute}, {31 * Minute, 30 * Minute},
                                      {10 * Minute, 30 * Minute}, {-Minute, 30 * Minute}, {28 * Minute, 28 * Minute}})
        EXPECT_EQ(VesmarStore::PixLife(1000000 + ahead, 1000000), life) << ahead;

    Clocks clocks;
    VesmarStore store = clocks.Make();
    store.BeginRequest();
    store.OnError("rate");
    // The expiry comes in unix time but the deadline is kept on the monotonic clock: 1000 +
    // 1740000 here. Later changes to the system time therefore don't move the countdown.
    store.SetPix({7, 2500, clocks.unix + 29 * Minute, {}, u"code"});
    EXPECT_EQ(store.PixUntil, clocks.monotonic + 29 * Minute);
    // A new Pix starts at status 1 and, as the answer to a request, clears both the earlier error
    // and the busy period.
    EXPECT_EQ(store.PixStatus, 1);
    EXPECT_FALSE(store.ErrorCode);
    EXPECT_EQ(store.BusyUntil, 0);
}

TEST(StoreStateTest, TheCardPageOpensOnlyForHttpsWithAHost) {
    Clocks clocks;
    VesmarStore store = clocks.Make();
    TestSupport::LogCapture log;
    store.OnCard({1, u"https://pay.example/checkout?id=1"});
    EXPECT_EQ(clocks.opened, (std::vector<std::string>{"https://pay.example/checkout?id=1"}));
    EXPECT_TRUE(store.CardOpened);
    EXPECT_FALSE(store.ErrorCode);
    // Refused in turn: plain http, an empty host twice, two other schemes, no scheme, and a line
    // break inside an https address.
    for (const std::u16string url : {u"http://pay.example/x", u"https:///x", u"https://", u"file:///etc/passwd",
                                     u"javascript:alert(1)", u"pay.example", u"https://pay.example/\nx"}) {
        // A new store for each address, because the accepted one above already has CardOpened set.
        VesmarStore refused = clocks.Make();
        refused.OnCard({1, url});
        EXPECT_EQ(refused.ErrorCode, "not_ready") << Utf::ToUtf8(url);
        EXPECT_FALSE(refused.CardOpened);
        EXPECT_FALSE(VesmarStore::IsBrowserUrl(url));
    }
    // Still the one accepted address: none of the refusals reached the opener.
    EXPECT_EQ(clocks.opened.size(), 1u);
    EXPECT_FALSE(VesmarStore::IsBrowserUrl(std::nullopt));
    EXPECT_TRUE(log.Contains("Vesmar: the store sent a card address the client won't open"));
    // The warning is logged without the address itself.
    EXPECT_FALSE(log.Contains("http://pay.example"));
}

TEST(StoreStateTest, APaidStatusAnswersOnceAndOnlyForTheHeldPix) {
    Clocks clocks;
    VesmarStore store = clocks.Make();
    store.SetPix({7, 2500, 0, {}, u"code"});
    store.BeginRequest();
    const std::int64_t busy = store.BusyUntil;
    const std::int32_t version = store.Version;
    // A status for invoice 8 leaves the held invoice 7 at status 1 and returns false, yet the
    // version still goes up.
    EXPECT_FALSE(store.OnStatus(8, 2));
    EXPECT_EQ(store.PixStatus, 1);
    EXPECT_EQ(store.Version, version + 1);
    // True marks the step to paid and comes once. The repeated packet returns false, so a caller
    // that thanks the player does so a single time.
    EXPECT_TRUE(store.OnStatus(7, 2));
    EXPECT_FALSE(store.OnStatus(7, 2));
    EXPECT_EQ(store.PixStatus, 2);
    // Unlike a state, a Pix or a failure, a status leaves the busy period running.
    EXPECT_EQ(store.BusyUntil, busy);
}

TEST(StoreStateTest, FailuresWithoutACodeAreDbAndEndTheBusyPeriod) {
    Clocks clocks;
    VesmarStore store = clocks.Make();
    store.BeginRequest();
    EXPECT_EQ(store.BusyUntil, clocks.monotonic + 25000);
    EXPECT_TRUE(store.Busy());
    // The period is 25 seconds, from 1000 to 26000. At exactly 26000 the store is no longer busy.
    clocks.monotonic += 25000;
    EXPECT_FALSE(store.Busy());
    store.BeginRequest();
    // An empty code in the packet becomes \"db\", as does a missing one passed to OnError below,
    // so a failure never leaves the player without an error text.
    P::OnPacket(store, Bodies::FailureBody(""), {});
    EXPECT_EQ(store.ErrorCode, "db");
    EXPECT_FALSE(store.Busy());
    store.OnError(std::nullopt);
    EXPECT_EQ(store.ErrorCode, "db");
}

TEST(StoreStateTest, OnPacketAppliesEachKindAndWarnsOnceForAnUnreadableBody) {
    Clocks clocks;
    VesmarStore store = clocks.Make();
    int paid = 0;
    // The callback runs when OnStatus reports a fresh payment, so the second of two equal status
    // packets must not raise the count.
    const auto apply = [&](const Bytes& body) { P::OnPacket(store, body, [&] { ++paid; }); };
    apply(Bodies::StateBody(Bodies::SampleState()));
    ASSERT_TRUE(store.get_Enabled());
    apply(Bodies::PixBody(7, 2500, clocks.unix + 1800000, Bodies::QrPng(), u"code"));
    ASSERT_TRUE(store.Pix);
    apply(Bodies::StatusBody(7, 2));
    apply(Bodies::StatusBody(7, 2));
    EXPECT_EQ(paid, 1);
    // Capture starts after the readable packets, so the list holds what the bad body caused and
    // nothing else.
    TestSupport::LogCapture log;
    // A copy, so that the comparison afterwards would notice a state partly overwritten by the
    // unreadable body.
    const P::State held = *store.Current;
    const std::int32_t version = store.Version;
    apply({1, 1, 2});
    EXPECT_EQ(log.Texts("Warning"), (std::vector<std::string>{Unreadable}));
    EXPECT_EQ(*store.Current, held);
    EXPECT_EQ(store.Version, version);
    apply(Bodies::ClosedBody());
    EXPECT_FALSE(store.get_Enabled());
    EXPECT_FALSE(store.Pix);
}

TEST(StoreTextTest, NumbersAndMoneyFollowTheLanguage) {
    struct Row {
        std::int64_t cents;
        std::u16string english, portuguese;
    };
    // Amounts are in cents. The decimals are left out when they are zero, so 2500 gives \"R$ 25\",
    // and 5 cents are padded to 0.05. The language swaps the two separators.
    for (const Row& row : {Row{123450, u"R$ 1,234.50", u"R$ 1.234,50"}, Row{2500, u"R$ 25", u"R$ 25"},
                           Row{5, u"R$ 0.05", u"R$ 0,05"}, Row{500000, u"R$ 5,000", u"R$ 5.000"}}) {
        EXPECT_EQ(VesmarStore::Money(row.cents, false), row.english);
        EXPECT_EQ(VesmarStore::Money(row.cents, true), row.portuguese);
    }
    EXPECT_EQ(VesmarStore::Whole(1234567, false), u"1,234,567");
    EXPECT_EQ(VesmarStore::Whole(1234567, true), u"1.234.567");
    // The sign stays outside the grouping: no separator may follow the minus.
    EXPECT_EQ(VesmarStore::Whole(-1000, false), u"-1,000");
    EXPECT_EQ(VesmarStore::Whole(999, true), u"999");
    EXPECT_EQ(VesmarStore::Tenths(875, false), u"87.5");
    EXPECT_EQ(VesmarStore::Tenths(875, true), u"87,5");
    // Unlike money, tenths keep their decimal when it is zero.
    EXPECT_EQ(VesmarStore::Tenths(1000, false), u"100.0");
}

TEST(StoreTextTest, ClockRoundsUpToTheSecond) {
    // A started second counts as whole: 1 ms shows 00:01, and 59001 ms is 60 seconds, so 01:00.
    // The exact 1799000 ms stays at 29:59. Negative times show 00:00, and minutes run past 99
    // instead of turning into hours.
    for (const auto& [ms, text] : {std::pair<std::int64_t, std::u16string>{0, u"00:00"}, {-5000, u"00:00"}, {1, u"00:01"},
                                   {59001, u"01:00"}, {1799000, u"29:59"}, {6000000, u"100:00"}})
        EXPECT_EQ(VesmarStore::Clock(ms), text) << ms;
}

TEST(StoreTextTest, DatesAndStampsAreLocalAndIndependentOfTheRegion) {
    // The texts use local time, so without a fixed zone the expected hours and days would depend
    // on the machine.
    ScopedUtc utc;
    const std::int64_t morning = 1767258720000; // 2026-01-01 09:12 UTC
    const std::int64_t evening = 1772399700000; // 2026-03-01 21:15 UTC
    EXPECT_EQ(VesmarStore::Date(morning, true), u"01/01/2026");
    // 1 January reads the same in both orders, so 1 March is the date that tells month first from
    // day first.
    EXPECT_EQ(VesmarStore::Date(evening, false), u"03/01/2026");
    EXPECT_EQ(VesmarStore::Date(evening, true), u"01/03/2026");
    EXPECT_EQ(VesmarStore::Stamp(morning, true), u"01/01 09:12");
    EXPECT_EQ(VesmarStore::Stamp(morning, false), u"01/01 9:12 AM");
    EXPECT_EQ(VesmarStore::Stamp(evening, false), u"03/01 9:15 PM");
    EXPECT_EQ(VesmarStore::Stamp(evening, true), u"01/03 21:15");
    // Midnight is hour 0, which the 12-hour form must show as 12 AM.
    EXPECT_EQ(VesmarStore::Stamp(1767225600000, false), u"01/01 12:00 AM");
}

TEST(StoreTextTest, RulesOfAmountsWaysAndGold) {
    // Both ends, 25 and 5000, are allowed.
    EXPECT_FALSE(VesmarStore::ValidAmount(24));
    EXPECT_TRUE(VesmarStore::ValidAmount(25));
    EXPECT_TRUE(VesmarStore::ValidAmount(5000));
    EXPECT_FALSE(VesmarStore::ValidAmount(5001));
    using W = std::pair<bool, bool>;
    // The answer depends on the subscription state first: 0, 1 and 4 leave both ways open whatever
    // was used before. In state 2 the way already used decides: 1 closes both, 2 leaves the second
    // open. State 3 leaves the second.
    EXPECT_EQ(VesmarStore::Ways(2, 1), (W{false, false}));
    EXPECT_EQ(VesmarStore::Ways(2, 2), (W{false, true}));
    EXPECT_EQ(VesmarStore::Ways(3, 1), (W{false, true}));
    for (std::uint8_t sub : {0, 1, 4})
        EXPECT_EQ(VesmarStore::Ways(sub, 1), (W{true, true}));
    P::Purchase gold{1, 4, 2, 20000, 0, {}};
    // Without a state the built-in rate applies: 20000 cents give 500000 gold, or 25 for each
    // cent.
    EXPECT_EQ(VesmarStore::GoldOf(gold, nullptr), 500000);
    P::State own;
    own.PackGp = 100000;
    own.PackCents = 5000;
    // With the server's own pack the result follows its price: 20000 / 5000 is 4 packs of 100000
    // gold.
    EXPECT_EQ(VesmarStore::GoldOf(gold, &own), 400000);
    // A pack price of zero can't be divided by, so the built-in rate is used again.
    own.PackCents = 0;
    EXPECT_EQ(VesmarStore::GoldOf(gold, &own), 500000);
}

TEST(StoreTextTest, StatusAndErrorTablesInBothLanguages) {
    // The position in the table is the status number. 0 and 7 have no text, so a number past the
    // known statuses shows nothing instead of reading beyond the table.
    const std::pair<std::u16string, std::u16string> statuses[] = {
        {u"", u""}, {u"Waiting", u"Aguardando"}, {u"Paid", u"Pago"}, {u"Expired", u"Vencido"},
        {u"Failed", u"Não concluído"}, {u"Refunded", u"Reembolsado"}, {u"In review", u"Em análise"}, {u"", u""}};
    for (std::uint8_t s = 0; s < 8; ++s) {
        EXPECT_EQ(VesmarStore::StatusText(s, false), statuses[s].first) << int(s);
        EXPECT_EQ(VesmarStore::StatusText(s, true), statuses[s].second) << int(s);
    }
    struct Row {
        std::optional<std::string> code;
        std::u16string english, portuguese;
    };
    // Codes are matched with their case: \"DB\" is not \"db\" and gets the general text, the same
    // as no code at all.
    const Row rows[] = {
        {"not_ready", u"Mercado Pago did not answer. Try again in a moment.", u"O Mercado Pago não respondeu. Tente de novo em instantes."},
        {"gold_cap", u"That would pass your account's limit of 1,000,000 gp a month.", u"Isso passaria do limite de 1.000.000 gp por mês da sua conta."},
        {"off", u"The store is closed.", u"A loja está fechada."},
        {"db", u"The store had a problem. Try again in a moment.", u"A loja teve um problema. Tente de novo em instantes."},
        {"DB", u"That could not be done. Try again in a moment.", u"Não foi possível concluir. Tente de novo em instantes."},
        {std::nullopt, u"That could not be done. Try again in a moment.", u"Não foi possível concluir. Tente de novo em instantes."},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(VesmarStore::ErrorText(row.code, false), row.english) << row.code.value_or("none");
        EXPECT_EQ(VesmarStore::ErrorText(row.code, true), row.portuguese) << row.code.value_or("none");
    }
    // A code without an entry of its own falls back to the general text and fails here. A new code
    // belongs in this list as well as in the table.
    for (const char* code : {"not_ready", "bad_skill", "not_found", "no_skills", "gold_cap", "sub_live", "too_many", "amount",
                             "ahead", "email", "owned", "full", "rate", "cap", "off", "db"})
        EXPECT_NE(VesmarStore::ErrorText(std::string(code), false), VesmarStore::ErrorText(std::nullopt, false)) << code;
}

} // namespace
