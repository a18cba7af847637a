// The news window in the window manager: the list's layout with titles, meta lines and bullets, the
// list area's cap, the empty text, the toggle that marks the news read, the rebuild when a newer
// feed arrives, and the link by the language of the click.
#include "features/news/VesmarNewsGump.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "base/text/Vesmar.h"
#include "support/TestHttpServer.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarFixture.h"

using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarButton;

namespace {

// The entries are pasted in as they come, so a caller with several objects puts the commas between
// them itself, and an empty string still gives a valid feed whose list is empty.
std::string Feed(const std::string& entries) {
    return R"({"schema":1,"entries":[)" + entries + "]}";
}

// Runs the real VesmarNews against a local HTTP server and shows its window in a UIManager of a
// fixed size. A test publishes a feed with Serve, toggles the window and looks at its controls;
// the addresses a click would open land in `opened`.
class NewsGumpTest : public ControlTest::VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        folder = TestSupport::ScratchDir("news-gump");
        UIManager::Host host;
        // The fixed width of 1000 makes the centred position predictable: a window 460 wide
        // belongs at X = (1000 - 460) / 2 = 270.
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 1000, 700}; };
        windows = std::make_shared<UIManager>(std::move(host));
        news = std::make_shared<VesmarNews>(
            VesmarNews::Options{server.Url("/api/changelog"), [this] { return std::optional(folder); }, {}});
        // The services share the same news object that Serve refreshes, so a window and the test
        // see one feed and one read mark. The callback captures the fixture and records the
        // address instead of opening it.
        services = {news, [this](std::string_view address) { opened.emplace_back(address); },
                    "https://site.example"};
    }
    void TearDown() override {
        // The windows go while the world, the news and the server they were opened with still
        // exist. The culture is not held by the fixture, so a test that set pt-BR would otherwise
        // change the texts and links of the next one.
        windows->Clear();
        windows->Update();
        Vesmar::SetInterfaceCulture("");
        VesmarFixture::TearDown();
    }

    // The feed as the site sends it, fetched on this thread.
    void Serve(const std::string& feed) {
        // The answer has to be in place before Refresh asks for it. Serving the same path again
        // replaces the earlier feed, which is how a test publishes a newer one.
        server.Serve("/api/changelog", feed);
        news->Refresh(folder);
    }
    std::shared_ptr<VesmarNewsGump> Window() const { return windows->GetGump<VesmarNewsGump>(); }
    // Pairs each label's text with its X, Y and hue in that order, so index 1 of the array is the
    // Y and index 2 the hue.
    static std::vector<std::pair<std::u16string, std::array<int, 3>>> Texts(const Game::UI::Controls::Control& root) {
        std::vector<std::pair<std::u16string, std::array<int, 3>>> texts;
        for (const auto& label : root.FindControls<Label>())
            texts.push_back({label->get_Text(), {label->X, label->Y, label->get_Hue()}});
        return texts;
    }

    // Members are destroyed in reverse order, so the services and the news let go of what they
    // hold before the windows, the world and the server end.
    TestSupport::TestHttpServer server;
    std::filesystem::path folder;
    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> windows;
    std::shared_ptr<VesmarNews> news;
    VesmarNewsGump::Services services;
    std::vector<std::string> opened;
};

TEST_F(NewsGumpTest, EntriesStackTheirTitlesMetaLinesAndBullets) {
    // Entry b has a blank server version and a blank middle item; entry a has neither date nor
    // version. The labels expected are title, meta line and two bullet and text pairs for b (0 to
    // 5), then title, bullet and text for a (6 to 8), nine in all.
    Serve(Feed(R"({"id":"b","date":"2024-03-07","title":{"en":"Second"},"version":{"client":"1.2","server":" "},)"
               R"("items":[{"en":"one"},{"pt":" ","en":""},{"en":"two"}]},)"
               R"({"id":"a","title":{"en":"First"},"items":[{"en":"only"}]})"));
    VesmarNewsGump::Toggle(windows, world.Get(), services);
    const auto window = Window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->X, (1000 - 460) / 2);
    EXPECT_EQ(window->Y, 80);
    EXPECT_EQ(window->Width, 460);

    const auto areas = window->FindControls<ScrollArea>();
    ASSERT_EQ(areas.size(), 1u);
    const ScrollArea& area = *areas.front();
    EXPECT_EQ(area.X, 18);
    EXPECT_EQ(area.Y, 48);
    EXPECT_EQ(area.Width, 424);

    const auto labels = area.FindControls<Label>();
    ASSERT_EQ(labels.size(), 9u) << "two titles, one meta line, three bullets with their texts";
    const auto at = [&labels](std::size_t i) { return std::array<int, 3>{labels[i]->X, labels[i]->Y, labels[i]->get_Hue()}; };
    // Each expected Y is worked out from the label above, so the test pins the gaps (2 before the
    // meta line, 4 before an item, 16 between entries) and does not depend on the height of the
    // font.
    const auto bottom = [&labels](std::size_t i) { return labels[i]->Y + labels[i]->Height; };
    EXPECT_EQ(labels[0]->get_Text(), u"Second");
    EXPECT_EQ(at(0), (std::array<int, 3>{0, 0, 2307}));
    EXPECT_EQ(labels[1]->get_Text(), u"2024-03-07 · client 1.2") << "a blank version leaves its part out";
    EXPECT_EQ(at(1), (std::array<int, 3>{0, bottom(0) + 2, 51}));
    EXPECT_EQ(labels[2]->get_Text(), u"•");
    EXPECT_EQ(at(2), (std::array<int, 3>{2, bottom(1) + 4, 51}));
    EXPECT_EQ(at(3), (std::array<int, 3>{14, bottom(1) + 4, 2955}));
    EXPECT_EQ(labels[5]->get_Text(), u"two") << "the blank item has neither bullet nor text";
    EXPECT_EQ(labels[5]->Y, bottom(3) + 4);
    EXPECT_EQ(labels[6]->get_Text(), u"First");
    EXPECT_EQ(labels[6]->Y, bottom(5) + 16);
    EXPECT_EQ(labels[7]->get_Text(), u"•") << "no meta line: the item follows the title";
    EXPECT_EQ(labels[7]->Y, bottom(6) + 4);
    for (const auto& label : labels)
        EXPECT_FALSE(label->AcceptsMouse);

    // The cap of 300 must not be reached here, or the area's height would no longer equal its
    // content. The window adds 48 above the list and 56 below it.
    const int content = bottom(8);
    ASSERT_LT(content, 300);
    EXPECT_EQ(area.Height, content);
    EXPECT_EQ(window->Height, content + 48 + 56);
    const auto buttons = window->FindControls<VesmarButton>();
    ASSERT_EQ(buttons.size(), 1u);
    // 442 is 18 + 424, the right edge of the list, so the button lines up with it.
    EXPECT_EQ(buttons[0]->X + buttons[0]->Width, 442);
    EXPECT_EQ(buttons[0]->Y, content + 48 + 14);
}

TEST_F(NewsGumpTest, ALongListScrollsInThreeHundredPixelsAndAnEmptyOneSaysSo) {
    std::string entries;
    // Thirty titles overflow the cap: the list stays at 300 and the window at 300 + 48 + 56 = 404,
    // however long the feed is.
    for (int i = 0; i < 30; ++i)
        entries += std::string(i ? "," : "") + R"({"id":"e)" + std::to_string(i) + R"(","title":{"en":"Entry"}})";
    Serve(Feed(entries));
    VesmarNewsGump::Toggle(windows, world.Get(), services);
    ASSERT_TRUE(Window());
    EXPECT_EQ(Window()->FindControls<ScrollArea>().front()->Height, 300);
    EXPECT_EQ(Window()->Height, 404);
    VesmarNewsGump::Toggle(windows, world.Get(), services);
    EXPECT_FALSE(Window()) << "the second toggle closes it";

    Serve(Feed(""));
    // Set before the window is opened, because the empty text and the button's caption are checked
    // in Portuguese straight after the toggle.
    Vesmar::SetInterfaceCulture("pt-BR");
    VesmarNewsGump::Toggle(windows, world.Get(), services);
    const auto window = Window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->FindControls<ScrollArea>().empty());
    // Without this flag the loop would pass when no label carries the text at all.
    bool found = false;
    for (const auto& [text, place] : Texts(*window))
        if (text == u"Nenhuma novidade ainda") {
            found = true;
            EXPECT_EQ(place[1], 48);
            EXPECT_EQ(place[2], 2955);
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(window->FindControls<VesmarButton>().front()->Caption->get_Text(), u"Ver no site");
}

TEST_F(NewsGumpTest, OpeningMarksReadANewerFeedRebuildsInPlaceAndTheLinkFollowsTheLanguage) {
    Serve(Feed(R"({"id":"a","title":{"en":"A"}})"));
    // Checked before opening, so that the false below shows the toggle itself marked the feed
    // read.
    ASSERT_TRUE(news->get_Unread());
    VesmarNewsGump::Toggle(windows, world.Get(), services);
    EXPECT_FALSE(news->get_Unread());
    EXPECT_EQ(news->SeenId(), "a");
    auto window = Window();
    // Moved off the default place; a rebuild that centred the window again would otherwise look
    // the same as one that kept its position.
    window->X = 33;
    window->Y = 44;

    // The same newest entry: the window stays as it is.
    Serve(Feed(R"({"id":"a","title":{"en":"A again"}})"));
    windows->Update();
    EXPECT_EQ(Window(), window);

    Serve(Feed(R"({"id":"b","title":{"en":"B"}},{"id":"a","title":{"en":"A"}})"));
    windows->Update();
    // `window` still holds the first window, which keeps the object alive so that its disposal can
    // be checked after the manager has put a new one in its place.
    const auto fresh = Window();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, window);
    EXPECT_TRUE(window->get_IsDisposed());
    EXPECT_EQ(fresh->X, 33);
    EXPECT_EQ(fresh->Y, 44);
    EXPECT_EQ(fresh->get_Shown()->front().Id, "b");
    EXPECT_FALSE(news->get_Unread()) << "the rebuilt window marks the newer entry read";

    // The same window is clicked before and after the culture changes, so the language must be
    // read at the click and not when the window is built. The culture pt-BR gives the path part
    // pt.
    fresh->OnButtonClick(VesmarNewsGump::SiteId);
    Vesmar::SetInterfaceCulture("pt-BR");
    fresh->OnButtonClick(VesmarNewsGump::SiteId);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://site.example/en/novidades",
                                                "https://site.example/pt/novidades"}));
    fresh->OnButtonClick(VesmarNewsGump::CloseId);
    EXPECT_TRUE(fresh->get_IsDisposed());
    EXPECT_EQ(news->SeenId(), "b") << "closing keeps the mark";
}

} // namespace
