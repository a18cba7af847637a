// The road of the news: the production program logs into the local test shard, entering the world
// fetches the product's feed from the web site on loopback, the news are unread and cached beside
// settings.json, and the news window opened as the top bar opens it marks them read.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "features/VesmarFeatures.h"
#include "features/news/VesmarNewsGump.h"
#include "packets/PacketHandlers.h"
#include "scenes/GameScene.h"
#include "support/ScopedVariable.h"
#include "support/TestHttpServer.h"

namespace {

const std::string Feed = R"({"schema":1,"entries":[{"id":"n7","title":{"pt":"Novidade","en":"News"}}]})";

// Reads raw bytes, so the cached feed can be compared exactly with Feed. A file that cannot be
// opened gives an empty string, which fails the comparison instead of throwing.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class NewsRoadTest : public AppTest::ShardRoadTest {
protected:
    NewsRoadTest()
        : ShardRoadTest("news-road", Account(TestSupport::TestLoginShard::Dressed("Ardan", false))),
          address("VESMAR_NEWS_URL", site.Url("/api/changelog")) {
        site.Serve("/api/changelog", Feed);
    }

    // The cast is to a reference, so services of another type throw std::bad_cast here rather than
    // giving back a null.
    static VesmarFeatures& Features(GameController& game) {
        return dynamic_cast<ClientProductPacketServices&>(game.Context().Handlers().ProductServices()).Features();
    }

    // The server must stay declared before the variable: members are built in this order, and the
    // variable's initializer asks the server for its URL.
    TestSupport::TestHttpServer site;
    TestSupport::ScopedVariable address;
};

TEST_F(NewsRoadTest, EnteringTheWorldFetchesTheFeedAndTheNewsWindowMarksItRead) {
    std::shared_ptr<VesmarNews> news;
    road.Then("in the world with the news fetched", [&](GameController& game) {
        GameScene* scene = game.Context().CurrentGameScene();
        // The step is tried again until it returns true, so the pointer is read anew at each try,
        // and the later steps use the one the last try left.
        news = Features(game).News;
        return scene && scene->IsLoaded() && news && !news->get_Entries()->empty();
    });
    road.Then("the news are unread and cached", [&](GameController&) {
        EXPECT_TRUE(news->get_Unread());
        EXPECT_EQ(Read(folder / "news.json"), Feed);
        return true;
    });
    std::vector<std::string> opened;
    road.Then("the news window opens and marks them read", [&](GameController& game) {
        VesmarNewsGump::Toggle(Windows(), game.Context().CurrentGameScene()->get_World(),
                               {news, [&opened](std::string_view page) { opened.emplace_back(page); },
                                "https://site.example"});
        const auto window = Windows()->GetGump<VesmarNewsGump>();
        EXPECT_TRUE(window);
        EXPECT_FALSE(news->get_Unread());
        // EXPECT_TRUE records a missing window but carries on, so the pointer is tested before the
        // click.
        if (window)
            window->OnButtonClick(VesmarNewsGump::SiteId);
        return true;
    });

    Client::Run(nullptr);
    ASSERT_TRUE(road.Failed.empty()) << road.Failed;
    // Counted after the whole run, so neither the caching nor the opened window may ask for the
    // feed again.
    EXPECT_EQ(site.RequestCount("/api/changelog"), 1u) << "one fetch for the world entry";
    EXPECT_EQ(Read(folder / "news.seen"), "n7");
    EXPECT_EQ(opened, std::vector<std::string>{"https://site.example/en/novidades"});
}

} // namespace
