// The road: the production program at its login screen with the snapshot harness on opens the
// vendor window buying and selling (with no agent acting on it), the news window as the feed
// arrives (or does not), the empty party, the invitation and the replies, through the client's own
// windows, over the fake world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ClientAssistant.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/SnapshotRoad.h"
#include "features/craft/VesmarCraftGump.h"
#include "features/news/VesmarNewsGump.h"
#include "features/party/VesmarPartyGump.h"
#include "features/party/VesmarPartyInviteGump.h"
#include "features/quests/VesmarQuestGump.h"
#include "features/shop/VesmarShopGump.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "game/managers/PartyManager.h"
#include "render/RenderedText.h"
#include "snapshot/VesmarSnapshot.h"
#include "support/LogCapture.h"
#include "support/ScopedVariable.h"
#include "support/TestHttpServer.h"
#include "support/TestLoginShard.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarTextView.h"

namespace {

using TestSupport::TestLoginShard;
using Game::UI::Controls::Control;

// One entry with its title in two languages. The step that waits for the news looks for either
// title, so a change to them here must be made there as well.
const std::string Feed =
    R"({"schema":1,"entries":[{"id":"n9","title":{"pt":"Feira do porto","en":"Harbour fair"},)"
    R"("items":[{"pt":"Barracas novas no cais","en":"New stalls on the quay"}]}]})";

// Looks for the text anywhere inside a label, so a label may hold more than what is asked for. The
// first match ends the search, and an empty text would match any label.
bool ChildLabelShows(const Control& control, const std::u16string& text) {
    for (const auto& label : control.FindControls<Game::UI::Controls::Label>())
        if (label->get_Text().find(text) != std::u16string::npos)
            return true;
    return false;
}

// Base for the three tests, each of which sets its own scene list, queues its steps and then calls
// Client::Run. The window helpers answer null while a window is not there yet, and a step turns
// that into false so that it is asked again later.
class SnapshotVendorScenesRoadTest : public AppTest::SnapshotRoadTest {
protected:
    SnapshotVendorScenesRoadTest()
        : SnapshotRoadTest("snapshot-vendor-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    // Environment variables belong to the whole process, so the wait set by a test would stay on
    // for the tests that run after it.
    void TearDown() override {
        ::unsetenv("VESMAR_SNAPSHOT_MAP_WAIT");
        SnapshotRoadTest::TearDown();
    }
    // Must be queued after the other steps. The image is given with its extension.
    void Saved(const std::string& image) {
        road.Then("the last picture saved", [path = folder / "out" / image](GameController&) {
            return std::filesystem::exists(path);
        });
    }
    template <typename T>
    static std::shared_ptr<T> Open() {
        const std::shared_ptr<UIManager> windows = Windows();
        return windows ? windows->GetGump<T>() : nullptr;
    }
    // The open vendor window in the mode asked.
    static std::shared_ptr<VesmarShopGump> Shop(bool buy) {
        const auto shop = Open<VesmarShopGump>();
        // A window in the other mode counts as no window. When the scenes pass from buying to
        // selling, Shop(false) stays null while a buy window is still the one open, so a selling
        // step cannot read its contents.
        return shop && shop->get_IsBuyGump() == buy ? shop : nullptr;
    }
    static std::u16string Text(const Game::UI::Controls::Label& label) { return label.get_Text(); }
};

// The order of the scenes matters: the filled and the empty windows are of one class, so each step
// recognises its own by the mode and by the number of lines or offers.
TEST_F(SnapshotVendorScenesRoadTest, TheVendorScenesBuyWithTheShardsGoldAndSellTheLinesWithTheirProperties) {
    // No feed on loopback: the news window stays with what it has and the run still ends.
    TestSupport::ScopedVariable nowhere("VESMAR_NEWS_URL", "http://127.0.0.1:1/api/changelog");
    ::setenv("VESMAR_SNAPSHOT_MAP_WAIT", "500", 1);
    ::setenv("VESMAR_SNAPSHOT_GUMPS",
             "news-chega,loja-compra,loja-compra-vazia,loja-venda-vazia,loja-venda,loja-venda-tudo", 1);
    // The last step holds this by reference, so it has to be declared in the test's own scope and
    // outlive Client::Run.
    TestSupport::LogCapture log;
    road.Then("the news window without news", [](GameController&) {
        const auto news = Open<VesmarNewsGump>();
        // Two conditions in one: the window has settled on what it shows, and that list is empty.
        // Without the first, a window that has not yet decided would be read as one without news.
        return news && news->get_Shown() && news->get_Shown()->empty();
    });
    road.Then("the three offers, the ingots at the most the shard's 777 gold buys", [](GameController&) {
        const auto shop = Shop(true);
        if (!shop || shop->get_Lines().size() != 3)
            return false;
        EXPECT_EQ(shop->LocalSerial, VesmarSnapshot::ShopVendor);
        EXPECT_TRUE(shop->get_ServerGoldKnown());
        EXPECT_EQ(shop->get_Gold(), 777);
        EXPECT_NE(Text(shop->get_GoldLabel()).find(u"777"), std::u16string::npos);
        EXPECT_EQ(shop->get_Lines()[1].Name, u"Adaga");
        EXPECT_EQ(shop->get_Lines()[2].Price, 2u);
        const auto& cart = shop->get_Cart();
        EXPECT_EQ(cart.size(), 1u);
        // EXPECT_EQ records a failure and goes on, so the guard keeps an empty cart from being
        // indexed.
        if (!cart.empty()) {
            EXPECT_EQ(cart[0].Line.Serial, 0x40000001u);
            // Whole pieces only: 777 / 6 is 129 in integer division. They cost 129 * 6 = 774, the
            // total looked for below, and 777 - 774 leaves the 3 gp of the second label.
            EXPECT_EQ(cart[0].Quantity, 777 / 6);
        }
        EXPECT_NE(Text(shop->get_TotalLabel()).find(u"774"), std::u16string::npos);
        EXPECT_NE(Text(shop->get_SecondLabel()).find(u": 3 gp"), std::u16string::npos);
        // Putting the ingots in the cart does not take their row out of the offers.
        EXPECT_EQ(shop->get_ShownRows().size(), 3u);
        return true;
    });
    road.Then("an empty buy window with the gold", [](GameController&) {
        const auto shop = Shop(true);
        if (!shop || !shop->get_Lines().empty())
            return false;
        // The gold is still known with nothing on offer, so it does not depend on the vendor's
        // lines.
        EXPECT_EQ(shop->get_Gold(), 777);
        EXPECT_TRUE(shop->get_EmptyText().IsVisible);
        EXPECT_TRUE(shop->get_Cart().empty());
        return true;
    });
    road.Then("an empty sell window", [](GameController&) {
        const auto shop = Shop(false);
        // The empty text is part of the wait, so the step passes only once the window shows that
        // there is nothing to sell.
        return shop && shop->get_Offers().empty() && shop->get_EmptyText().IsVisible;
    });
    road.Then("the cap and the bandanas, the like ones in one line whatever their wear", [](GameController& game) {
        const auto shop = Shop(false);
        // Seven offers make three lines: the cap alone, five like bandanas together, and one
        // bandana apart, 1 + 5 + 1 = 7.
        if (!shop || shop->get_Offers().size() != 7 || shop->get_Lines().size() != 3)
            return false;
        const auto& lines = shop->get_Lines();
        EXPECT_EQ(lines[0].Serial, 0x40000010u);
        // A line for a single object carries no Serials list; only a grouped line does.
        EXPECT_FALSE(lines[0].Serials);
        EXPECT_EQ(lines[1].Serials, (std::vector<std::uint32_t>{0x40000020, 0x40000021, 0x40000022, 0x40000023,
                                                                0x40000024}));
        EXPECT_EQ(lines[1].Amount, 5);
        // This bandana stays on its own line. The properties checked below show the difference: it
        // is exceptional and has a maker's name, while 0x40000024 from the group is not
        // exceptional.
        EXPECT_EQ(lines[2].Serial, 0x40000025u);
        EXPECT_TRUE(shop->get_Cart().empty());
        EXPECT_TRUE(shop->get_CartHint().IsVisible);
        World* world = game.Context().CurrentWorld();
        EXPECT_TRUE(world && world->ClientFeatures.get_AllowsTooltips());
        // Here store is the world's table of object properties, not the shop.
        const ObjectPropertiesListManager& store = *world->ObjectPropertiesListManager;
        // This one and the next are both in the grouped line, one worn to 12 of 25 and the other
        // at 25 of 25, which proves that wear does not split a group.
        EXPECT_NE(store.Find(0x40000022)->Data.find(u"Durabilidade 12 / 25"), std::u16string::npos);
        EXPECT_NE(store.Find(0x40000021)->Data.find(u"Durabilidade 25 / 25"), std::u16string::npos);
        EXPECT_NE(store.Find(0x40000025)->Data.find(u"Excepcional\nFeito por Mestra Rosa"), std::u16string::npos);
        EXPECT_EQ(store.Find(0x40000024)->Data.find(u"Excepcional"), std::u16string::npos);
        // The first line is chosen, its properties shown in the preview.
        const auto preview = VesmarSnapshot::FindControl<Game::UI::Controls::VesmarTextView>(*shop);
        // 18 / 30 matches neither of the durabilities checked for the bandanas, so the preview
        // cannot be showing one of those two.
        EXPECT_TRUE(preview && preview->Text && preview->Text->get_Text().find(u"Durabilidade 18 / 30") !=
                                                    std::u16string::npos);
        return true;
    });
    road.Then("every bandana of the line in the cart", [](GameController&) {
        const auto shop = Shop(false);
        // The filled cart is what sets this scene apart from the one before, which has the same
        // window and mode and requires an empty cart.
        if (!shop || shop->get_Cart().empty())
            return false;
        EXPECT_EQ(shop->get_Cart().size(), 1u);
        // The grouped line goes by the first serial of its five, and the cart holds it as one
        // entry with quantity 5, not as five entries.
        EXPECT_EQ(shop->get_Cart()[0].Line.Serial, 0x40000020u);
        EXPECT_EQ(shop->get_Cart()[0].Quantity, 5);
        // 35 gp over five pieces comes to 7 each.
        EXPECT_NE(Text(shop->get_SecondLabel()).find(u"35 gp"), std::u16string::npos);
        return true;
    });
    // Waiting for the log's closing message, and not for a picture, also proves that the run
    // reaches its end with no feed to be had.
    road.Then("the run ends by itself", [&log](GameController&) { return log.Contains("Snapshot: done"); });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    for (const char* image : {"news-chega.png", "loja-compra.png", "loja-compra-vazia.png", "loja-venda-vazia.png",
                              "loja-venda.png", "loja-venda-tudo.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
    // The whole log is printed if this fails, so the scene concerned can be found in it.
    EXPECT_FALSE(log.Contains("failed to open")) << log.Text();
}

// The scene order is the point here: the first scene leaves the assistant's state behind and the
// second has to open its buy window in spite of it.
TEST_F(SnapshotVendorScenesRoadTest, TheBuyWindowAfterTheAssistantsVendorListsIsStillOpenWhenItsPictureIsSaved) {
    // The assistant's vendor scene leaves its buy list on, and the vendor offers bandages it lists.
    ::setenv("VESMAR_SNAPSHOT_GUMPS", "assistente-compra-venda,loja-compra", 1);
    TestSupport::LogCapture log;
    // Whether the agent gets to buy before the picture depends on the frames' speed (it waits for
    // the offers to settle), so the lists it reads are checked as well as the window.
    road.Then("the buy window with its three offers and no agent list on", [](GameController& game) {
        const auto shop = Shop(true);
        if (!shop || shop->get_Lines().size() != 3)
            return false;
        ClientAssistant* assistant = game.Context().Assistant();
        EXPECT_TRUE(assistant);
        if (assistant) {
            // The lists are loaded before the flags are read, so the check is on what a load
            // brings back.
            assistant->Get().LoadVendorLists();
            EXPECT_FALSE(assistant->Get().BuyList().Enabled);
            EXPECT_FALSE(assistant->Get().SellList().Enabled);
        }
        return true;
    });
    // Both flags outlive the step's calls, because it captures them by reference and the program
    // runs inside this function.
    bool openBefore = false;
    bool openWhenSaved = false;
    // By the time the file is seen, the window may already have been closed for what follows, so
    // the answer comes from the call before. With no file and the window open, openBefore becomes
    // true; on the next call the file exists and openWhenSaved takes that true. A file found on
    // the very first call leaves it false, and the test fails.
    road.Then("the buy window's picture saved", [&, path = folder / "out" / "loja-compra.png"](GameController&) {
        if (std::filesystem::exists(path)) {
            openWhenSaved = openBefore;
            return true;
        }
        openBefore = Shop(true) != nullptr;
        return false;
    });

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    // Both steps must have been completed, so the flag checked next comes from a step that saw the
    // picture.
    EXPECT_EQ(road.Done.size(), 2u);
    EXPECT_TRUE(openWhenSaved);
    EXPECT_FALSE(log.Contains("failed to open")) << log.Text();
}

TEST_F(SnapshotVendorScenesRoadTest, TheFeedFillsTheNewsWindowThenTheEmptyPartyTheInvitationAndTheReplies) {
    TestSupport::TestHttpServer site;
    // Served before the program starts, so the first request already gets the feed.
    site.Serve("/api/changelog", Feed);
    TestSupport::ScopedVariable address("VESMAR_NEWS_URL", site.Url("/api/changelog"));
    ::setenv("VESMAR_SNAPSHOT_MAP_WAIT", "3000", 1);
    ::setenv("VESMAR_SNAPSHOT_GUMPS", "news-chega,grupo-vazio,grupo-convite,respostas", 1);
    TestSupport::LogCapture log;
    road.Then("the news window rebuilt with the feed's entry", [](GameController&) {
        const auto news = Open<VesmarNewsGump>();
        // A non-empty list says that the data came; the label says that the window was rebuilt
        // with it. Either title will do, because the test does not choose the language.
        return news && news->get_Shown() && !news->get_Shown()->empty() &&
               (ChildLabelShows(*news, u"Harbour fair") || ChildLabelShows(*news, u"Feira do porto"));
    });
    road.Then("the party window with nobody in it", [](GameController& game) {
        const auto party = Open<VesmarPartyGump>();
        World* world = game.Context().CurrentWorld();
        if (!party || !world || !world->PartyManager)
            return false;
        // Members is a row of slots that may be empty, so its size says nothing about the party;
        // each slot has to be looked at.
        for (const auto& member : world->PartyManager->Members)
            EXPECT_FALSE(member.has_value());
        EXPECT_EQ(world->PartyManager->Leader, 0u);
        return true;
    });
    road.Then("the invitation from 512 with its name and title", [](GameController& game) {
        const auto invite = Open<VesmarPartyInviteGump>();
        if (!invite)
            return false;
        // The window and the party manager each keep the inviter, and the two must agree on 512.
        EXPECT_EQ(invite->get_Inviter(), 512u);
        EXPECT_EQ(game.Context().CurrentWorld()->PartyManager->Inviter, 512u);
        EXPECT_TRUE(ChildLabelShows(*invite, u"Lady Beatriz da Torre, Guardiã do Farol"));
        return true;
    });
    road.Then("the sixteen replies pressed and the news window on top", [&log](GameController&) {
        // The log line carries the count, so the step goes on only if exactly sixteen replies were
        // reported. The windows are looked at after that, when the quest and craft ones must no
        // longer be open.
        if (!log.Contains("Snapshot: respostas: 16 replies sent through the buttons"))
            return false;
        const auto news = Open<VesmarNewsGump>();
        EXPECT_TRUE(news);
        EXPECT_FALSE(Open<VesmarQuestGump>());
        EXPECT_FALSE(Open<VesmarCraftGump>());
        return news != nullptr;
    });
    // Comes after the replies step because the picture is what the road waits for last in this
    // test.
    Saved("respostas.png");

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    for (const char* image : {"news-chega.png", "grupo-vazio.png", "grupo-convite.png", "respostas.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
    EXPECT_FALSE(log.Contains("failed to open")) << log.Text();
    // One request for the whole run: the news window is there in the first scene and again at the
    // end, yet the feed is fetched only once.
    EXPECT_EQ(site.RequestCount("/api/changelog"), 1u);
}

} // namespace
