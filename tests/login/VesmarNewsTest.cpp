/*
 * Checks the news feed from its JSON text to the list, the cache and the read mark. The first
 * tests call the static helpers directly. The others build a VesmarNews on a loopback server and a
 * scratch folder, where news.json holds the last good feed and news.seen the id last read. Start
 * works in the background and needs Wait or polling, while Refresh has finished when it returns. A
 * new object on the same folder stands for the next run of the program.
 */
#include "login/VesmarNews.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "core/Clock.h"
#include "support/LogCapture.h"
#include "support/TestHttpServer.h"
#include "support/TestPaths.h"
#include "support/WallClock.h"

namespace {

using namespace std::chrono_literals;
using TestSupport::TestHttpServer;
using Answer = TestHttpServer::Answer;
using Entry = VesmarNews::Entry;

// One entry with its fields filled in. The tests compare the cache file with this text byte for
// byte, so its spacing matters too.
const std::string Feed1 =
    R"({"schema":1,"entries":[{"id":"n2","date":"2024-03-07","title":{"pt":"Novo","en":"New"},)"
    R"("version":{"client":"1.2","server":"3.4"},"items":[{"pt":"um","en":"one"}]}]})";
// The smallest entry that is kept: an id and a title in one language.
const std::string Feed2 = R"({"schema":1,"entries":[{"id":"n3","title":{"en":"Newer"}}]})";

// Binary mode keeps the bytes as they are for exact comparison. A file that cannot be opened reads
// as an empty string.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void Write(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next line of a test runs.
    std::ofstream(path, std::ios::binary) << text;
}

// The feed of one test: a loopback server and a folder in place of settings.json's.
class VesmarNewsTest : public ::testing::Test {
protected:
    VesmarNewsTest() : folder(TestSupport::ScratchDir("vesmar-news")) {}

    // Uses the fixture's server unless another is given. The folder is handed over as a function
    // that captures this, so the object must not outlive the fixture.
    std::unique_ptr<VesmarNews> News(const TestHttpServer* site = nullptr) {
        return std::make_unique<VesmarNews>(VesmarNews::Options{
            (site ? *site : server).Url("/api/changelog"), [this] { return std::optional(folder); }, {}});
    }
    // Keeps the list's order, so comparing the ids also checks which entry comes first.
    std::vector<std::string> Ids(const VesmarNews& news) const {
        std::vector<std::string> ids;
        for (const Entry& entry : *news.get_Entries())
            ids.push_back(entry.Id);
        return ids;
    }

    TestHttpServer server;
    std::filesystem::path folder;
    TestSupport::LogCapture log;
};

TEST(VesmarNewsParse, FeedsFollowTheEntryRules) {
    struct Case {
        const char* feed;
        std::optional<std::vector<std::string>> ids; // none: not a schema 1 feed
    };
    // Schema must be the JSON integer 1: 1.0, 1.5 and "1" are refused. Missing entries, or entries
    // that are no array, still make a valid feed with an empty list, and one bad entry is dropped
    // without losing its neighbours.
    const Case cases[] = {
        {R"({"schema":1})", std::vector<std::string>{}},
        {R"({"schema":1,"entries":{}})", std::vector<std::string>{}},
        {R"({"schema":2,"entries":[]})", std::nullopt},
        {R"({"schema":1.5})", std::nullopt},
        {R"({"schema":1.0})", std::nullopt},
        {R"({"schema":"1"})", std::nullopt},
        {R"([1])", std::nullopt},
        {R"({"schema":1,"extra":true,"entries":[1,"x",{"id":"a","title":{"en":"A"},"more":[]}]})",
         std::vector<std::string>{"a"}},
        // No id, a blank id, a plain-string title, a blank title: skipped.
        {R"({"schema":1,"entries":[{"title":{"en":"A"}},{"id":"  ","title":{"en":"A"}},)"
         R"({"id":"b","title":"B"},{"id":"c","title":{"pt":" ","en":null}},{"id":"d","title":{"pt":"D"}}]})",
         std::vector<std::string>{"d"}},
    };
    for (const Case& c : cases) {
        const auto entries = VesmarNews::Parse(c.feed);
        // Has to stop the test on a mismatch, because c.ids is dereferenced below whenever entries
        // has a value.
        ASSERT_EQ(entries.has_value(), c.ids.has_value()) << c.feed;
        if (!entries)
            continue;
        std::vector<std::string> ids;
        for (const Entry& entry : *entries)
            ids.push_back(entry.Id);
        EXPECT_EQ(ids, *c.ids) << c.feed;
    }
    EXPECT_THROW(VesmarNews::Parse(R"({"schema":1,)"), std::exception) << "malformed JSON is a failure";
}

TEST(VesmarNewsParse, TextsItemsAndVersions) {
    // Of the five items two survive: the one with just "so pt" and the one with "ambos" and
    // "both". The plain string, the two blank texts and the number 5 yield nothing to show.
    const auto entries = VesmarNews::Parse(
        R"({"schema":1,"entries":[{"id":"a","title":{"en":" Only English "},"date":"2024-03-07",)"
        R"("version":{"client":"1.0","server":7},"items":["plain",{"pt":"","en":" "},{"pt":"so pt"},)"
        R"({"pt":"ambos","en":"both"},{"en":5}]},{"id":"b","title":{"pt":"B"}}]})");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    const Entry& a = (*entries)[0];
    EXPECT_EQ(a.Title.Pick(true), u"Only English") << "the other language, trimmed";
    EXPECT_EQ(a.Title.Pick(false), u"Only English");
    EXPECT_EQ(a.Date, "2024-03-07");
    EXPECT_EQ(a.ClientVersion, "1.0");
    EXPECT_EQ(a.ServerVersion, std::nullopt) << "a number is no text";
    ASSERT_EQ(a.Items.size(), 2u) << "plain strings, blank and text-less items are skipped";
    EXPECT_EQ(a.Items[0].Pick(false), u"so pt");
    EXPECT_EQ(a.Items[1].Pick(true), u"ambos");
    EXPECT_EQ(a.Items[1].Pick(false), u"both");
    EXPECT_TRUE((*entries)[1].Items.empty());
    // A JSON string in place of the object with both languages gives an empty pair and no
    // exception.
    EXPECT_EQ(VesmarNews::Text(nlohmann::json::parse(R"("x")")), VesmarNews::Bilingual{});
}

TEST(VesmarNewsParse, DatesUnreadAndDue) {
    struct Date {
        std::optional<std::string> date;
        std::u16string pt, en;
    };
    // Portuguese turns a real date round to day/month/year and English keeps it as written.
    // 2024-02-30 has the right shape but is no day of the calendar, so it comes back unchanged, as
    // do other texts that do not parse. Blank and missing dates become empty.
    const Date dates[] = {
        {"2024-03-07", u"07/03/2024", u"2024-03-07"},
        {"2024-02-30", u"2024-02-30", u"2024-02-30"},
        {"2024-3-7", u"2024-3-7", u"2024-3-7"},
        {"March 7", u"March 7", u"March 7"},
        {"  ", u"", u""},
        {std::nullopt, u"", u""},
    };
    for (const Date& d : dates) {
        EXPECT_EQ(VesmarNews::FormatDate(d.date, true), d.pt) << d.date.value_or("null");
        EXPECT_EQ(VesmarNews::FormatDate(d.date, false), d.en) << d.date.value_or("null");
    }

    const std::vector<Entry> list{{"a", {}, {}, {}, {{}, u"A"}, {}}};
    EXPECT_TRUE(VesmarNews::IsUnread(list, std::nullopt));
    // Ids are compared with their case, so "A" does not mark "a" as read.
    EXPECT_TRUE(VesmarNews::IsUnread(list, "A"));
    EXPECT_FALSE(VesmarNews::IsUnread(list, "a"));
    EXPECT_FALSE(VesmarNews::IsUnread({}, std::nullopt));

    // The arguments are the last start, the present time, both in milliseconds, and the interval.
    // A last start of 0 means that there was none. The bound is inclusive: from 5, 9999 ms is too
    // early for 10 seconds and 10000 ms is due.
    EXPECT_FALSE(VesmarNews::IsDue(0, 1'000'000, 10s)) << "never before the first fetch";
    EXPECT_FALSE(VesmarNews::IsDue(5, 5 + 9'999, 10s));
    EXPECT_TRUE(VesmarNews::IsDue(5, 5 + 10'000, 10s));
}

TEST_F(VesmarNewsTest, TheCacheComesFirstThenTheFetchReplacesBoth) {
    Write(folder / "news.json", Feed1);
    // A site that never answers holds its connection: it gets a server of its own.
    TestHttpServer silent;
    silent.Script("/api/changelog", {Answer::Stall()});
    auto news = News(&silent);
    news->Start();
    // The cached list is there while the site still has not answered.
    TestSupport::Eventually([&] { return !Ids(*news).empty(); });
    EXPECT_EQ(Ids(*news), std::vector<std::string>{"n2"});
    // The fetch is still open, so the list can only have come from the cache file.
    EXPECT_TRUE(news->get_Running());
    news.reset(); // cancels the stalled fetch and waits for it

    server.Serve("/api/changelog", Feed2);
    news = News();
    news->Start();
    news->Wait();
    EXPECT_EQ(Ids(*news), std::vector<std::string>{"n3"});
    EXPECT_EQ(Read(folder / "news.json"), Feed2) << "the raw bytes of the feed";
    EXPECT_FALSE(std::filesystem::exists(folder / "news.json.tmp"));
    EXPECT_FALSE(news->get_Running());
}

TEST_F(VesmarNewsTest, FailedFetchesKeepTheCachedNews) {
    struct Case {
        const char* name;
        Answer answer;
        const char* logged;
    };
    const std::string tooLarge = std::string(VesmarNews::MaxBytes + 1, ' ');
    std::string exact = R"({"schema":1,"entries":[]})";
    // Pads the feed with spaces to exactly MaxBytes. JSON allows white space at the end, so it
    // still parses, and the limit itself is shown to be allowed.
    exact.resize(VesmarNews::MaxBytes, ' ');
    const Case cases[] = {
        {"a server error", Answer::Status(503), "News: not fetched: the server answered 503"},
        {"one byte over the limit", Answer::Body(tooLarge), "News: not fetched: the feed is too large"},
        {"not schema 1", Answer::Body(R"({"schema":2})"), "News: ignoring a response that is not a schema 1 feed"},
        {"broken JSON", Answer::Body("{"), "News: not fetched: "},
    };
    for (const Case& c : cases) {
        // Each case starts from a good cache and a new object, so the n2 expected below was read
        // from the file during this Refresh.
        Write(folder / "news.json", Feed1);
        server.Script("/api/changelog", {c.answer});
        auto news = News();
        news->Refresh(folder);
        EXPECT_EQ(Ids(*news), std::vector<std::string>{"n2"}) << c.name;
        EXPECT_EQ(Read(folder / "news.json"), Feed1) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name << "\n" << log.Text();
    }

    // Exactly at the limit is a feed, which empties the list and is cached.
    server.Script("/api/changelog", {Answer::Body(exact)});
    auto news = News();
    news->Refresh(folder);
    // An empty list from a valid feed replaces the cached news, unlike the failures above, which
    // keep it.
    EXPECT_TRUE(news->get_Entries()->empty());
    EXPECT_EQ(Read(folder / "news.json").size(), VesmarNews::MaxBytes);
}

TEST_F(VesmarNewsTest, ABrokenCacheIsLoggedAndReplacedByTheNextGoodFetch) {
    Write(folder / "news.json", "{broken");
    server.Serve("/api/changelog", Feed1);
    auto news = News();
    // Refresh reads the cache and then fetches; the unreadable cache is logged and does not stop
    // the fetch.
    news->Refresh(folder);
    EXPECT_TRUE(log.Contains("News: could not read the cache: ")) << log.Text();
    EXPECT_EQ(Ids(*news), std::vector<std::string>{"n2"});
    EXPECT_EQ(Read(folder / "news.json"), Feed1);
}

TEST_F(VesmarNewsTest, OneFetchAtATimeAndRefreshingNeverStartsTheFirst) {
    // The test moves this clock by hand, in milliseconds. The first fetch starts at 1,000,000.
    std::atomic<std::int64_t> now{1'000'000};
    Clock::SetMonotonicSource([&now] { return now.load(); });
    server.Script("/api/changelog", {Answer::Stall()});
    auto news = News();
    news->RefreshIfOlder(0ms);
    EXPECT_FALSE(news->get_Running()) << "no fetch was started before";

    news->Start();
    news->Start();
    // The clock may move only once the request has arrived; moved earlier, it could shift the
    // start from which the 12 seconds count.
    TestSupport::Eventually([&] { return server.RequestCount("/api/changelog") != 0; });
    now += 11'000;
    // Real time, to let the background thread see the new clock value and give up if it wrongly
    // would.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(news->get_Running()) << "still inside the 12 seconds";
    // Now 13 seconds after the start, past the limit, so Wait returns although the server still
    // holds the connection.
    now += 2'000;
    news->Wait();
    EXPECT_EQ(server.RequestCount("/api/changelog"), 1u) << "the second start found one running";
    EXPECT_TRUE(log.Contains("News: not fetched: ")) << log.Text();

    server.Serve("/api/changelog", Feed1);
    news->RefreshIfOlder(20s);
    EXPECT_FALSE(news->get_Running()) << "13 seconds since the last start";
    // The age counts from the start of the last fetch, not its end: 13 + 7 gives exactly 20
    // seconds, which is due.
    now += 7'000;
    news->RefreshIfOlder(20s);
    news->Wait();
    EXPECT_EQ(server.RequestCount("/api/changelog"), 2u);
    EXPECT_EQ(Ids(*news), std::vector<std::string>{"n2"});
    // The source refers to the local variable now, so it must be removed before the test returns.
    Clock::SetMonotonicSource(nullptr);
}

TEST_F(VesmarNewsTest, TheReadMarkRoundTripsNewsSeen) {
    // A byte order mark, spaces and a line break around the id are stripped when the mark is read.
    Write(folder / "news.seen", "\xEF\xBB\xBF n1 \n");
    server.Serve("/api/changelog", Feed1);
    auto news = News();
    EXPECT_EQ(news->SeenId(), "n1");
    news->MarkRead(); // nothing to mark yet
    EXPECT_EQ(news->SeenId(), "n1");
    news->Refresh(folder);
    EXPECT_TRUE(news->get_Unread());
    news->MarkRead();
    EXPECT_FALSE(news->get_Unread());
    EXPECT_EQ(Read(folder / "news.seen"), "n2");
    EXPECT_EQ(News()->SeenId(), "n2") << "read back by the next run";

    server.Serve("/api/changelog", Feed2);
    news->Refresh(folder);
    EXPECT_TRUE(news->get_Unread()) << "a feed whose first entry has another id";

    // A mark that cannot be written stays for the run.
    auto lost = std::make_unique<VesmarNews>(VesmarNews::Options{
        server.Url("/api/changelog"), [this] { return std::optional(folder / "missing" / "deeper"); }, {}});
    // The parent is created so that a plain file can be put where the news folder should be;
    // nothing can then be written below it.
    std::filesystem::create_directories(folder / "missing");
    Write(folder / "missing" / "deeper", "a file, not a folder");
    lost->Refresh(folder);
    lost->MarkRead();
    EXPECT_FALSE(lost->get_Unread());
    EXPECT_TRUE(log.Contains("News: could not save what was read: ")) << log.Text();
}

} // namespace
