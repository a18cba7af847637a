// The credits page: its texts file, frame and panel, the centred box of lines with their gaps in
// both languages, the link labels, its music and closing.
#include "gumps/CreditsGump.h"

#include <gtest/gtest.h>

#include <numeric>

#include "base/text/Vesmar.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "support/LogCapture.h"
#include "support/RecordingWorldServices.h"
#include "support/ScopedCulture.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPanel.h"

namespace {

using Game::UI::Controls::Label;
using Game::UI::Gumps::CreditsGump;

using Culture = TestSupport::ScopedCulture;

// Each test gets its own world and its own empty recording vectors, so what one test opens never
// shows up in another's counts.
class CreditsGumpTest : public ::testing::Test {
protected:
    // Builds a window whose services record instead of acting: the lambdas append to the fixture's
    // `music` and `links`. Both vectors keep growing across calls, so a test that checks their
    // exact contents must open just one window first.
    std::shared_ptr<CreditsGump> Open() {
        CreditsGump::Services services;
        services.PlayMusic = [this](std::int32_t track) { music.push_back(track); };
        // Called once for each link label, in line order, which is why the tests can tell links
        // apart by index. The label handed back has the default height of its font; the tall-line
        // test swaps in its own version.
        services.Link = [this](const std::u16string& text, const std::string& address) {
            links.emplace_back(text, address);
            return std::make_shared<Label>(text, true, 51, 0, 1);
        };
        // This value takes the place of `{web}` in the texts' addresses, so the first recorded
        // link must carry exactly this string.
        services.WebAddress = "https://example.test";
        return CreditsGump::Create(world, std::move(services));
    }
    // The distance from each line's bottom to the next line's top.
    static std::vector<std::int32_t> Gaps(const CreditsGump& credits) {
        std::vector<std::int32_t> gaps;
        // Entry i of the result is the space between lines i and i + 1. Starting at 1 gives one
        // entry fewer than there are lines, and none for an empty or single-line list.
        for (std::size_t i = 1; i < credits.Lines.size(); ++i)
            gaps.push_back(credits.Lines[i]->Y - (credits.Lines[i - 1]->Y + credits.Lines[i - 1]->Height));
        return gaps;
    }

    // Members are built in the order they are declared, so `services` and `net` must stay above
    // the `world` that is constructed from them.
    TestSupport::RecordingWorldServices services;
    NetClient net;
    World world{services, net};
    std::vector<std::int32_t> music;
    std::vector<std::pair<std::u16string, std::string>> links;
};

TEST(CreditsTextsTest, ReadTextsTakesBothLanguagesAndSkipsABrokenLine) {
    // The capture has to exist before the texts are read, or the error for the broken line would
    // be missed.
    TestSupport::LogCapture log;
    // Comments and blank lines still count towards the number in the message: the comment is 1,
    // the title 2, the blank 3, `same` 4, and so the broken line is 5. The title ends in a
    // carriage return and line feed, of which nothing may remain in its Portuguese half.
    const auto texts = CreditsGump::ReadTexts("# comment\n"
                                              "title = Hello | Olá\r\n"
                                              "\n"
                                              "same = Only one\n"
                                              "broken line\n"
                                              "site.address = {web}/about\n");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts.at("title").English, u"Hello");
    EXPECT_EQ(texts.at("title").Portuguese, u"Olá");
    EXPECT_EQ(texts.at("same").Portuguese, u"Only one") << "one text serves both";
    // Reading leaves the placeholder as it stands; it is filled in only when a window is created
    // with a web address.
    EXPECT_EQ(texts.at("site.address").English, u"{web}/about");
    EXPECT_EQ(log.Texts("Error"), std::vector<std::string>{"Credits: line 5 has no '='; skipped"});
}

TEST(CreditsTextsTest, TheShippedTextsFillEveryLineAndLinkOnlyToTheProduct) {
    const auto texts = CreditsGump::ReadTexts(CreditsGump::EmbeddedText());
    for (const char* key :
         {"product", "product_site", "based_on", "base_source", "base_lead", "base_lead_page", "base_rights",
          "assets_notice", "servers_notice", "game_rights"}) {
        ASSERT_TRUE(texts.contains(key)) << key;
        EXPECT_FALSE(texts.at(key).English.empty()) << key;
        EXPECT_FALSE(texts.at(key).Portuguese.empty()) << key;
    }
    // Collects the keys rather than the values, so adding an address for another link breaks this
    // test even if that address were the same.
    std::vector<std::string> addresses;
    for (const auto& [key, pair] : texts)
        if (key.ends_with(".address"))
            addresses.push_back(key);
    EXPECT_EQ(addresses, std::vector<std::string>{"product_site.address"});
    EXPECT_EQ(texts.at("product_site.address").English, u"{web}");
}

TEST_F(CreditsGumpTest, TheWindowPlaysItsTrackAndCentresItsLinesInThePanel) {
    const auto credits = Open();
    // Comparing the whole vector also catches a track started twice.
    EXPECT_EQ(music, std::vector<std::int32_t>{CreditsGump::MusicTrack});
    EXPECT_EQ(std::tuple(credits->X, credits->Y, credits->Width, credits->Height),
              std::tuple(0, 0, 640, 480));
    EXPECT_EQ(credits->Layer, 0) << "in front";
    EXPECT_FALSE(credits->CanMove);
    EXPECT_TRUE(credits->CanCloseWithRightClick);
    ASSERT_EQ(credits->Lines.size(), 12u);
    EXPECT_EQ(Gaps(*credits), (std::vector<std::int32_t>{2, 10, 11, 2, 2, 2, 2, 10, 11, 5, 5}));
    for (const std::size_t rule : {2u, 8u}) {
        EXPECT_NE(dynamic_cast<Game::UI::Controls::VesmarPanel*>(credits->Lines[rule].get()), nullptr);
        EXPECT_EQ(std::pair(credits->Lines[rule]->Width, credits->Lines[rule]->Height), std::pair(436, 1));
    }
    // The widest lines, the rules, are 436 px, and (640 - 436) / 2 = 102 centres them in the
    // window.
    EXPECT_EQ(credits->Box->X, 102);
    // The panel's inner height is shared out evenly above and below: a box 300 px tall would start
    // at (338 - 300) / 2 + 66 = 85.
    EXPECT_EQ(credits->Box->Y, (338 - credits->Box->Height) / 2 + 66);
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0].second, "https://example.test") << "the product's site";
    EXPECT_EQ(links[1].second, "") << "the base project's links name no address";
    EXPECT_EQ(links[2].second, "");
}

TEST_F(CreditsGumpTest, PortugueseTextsStayCentredInThePanel) {
    const auto english = Open();
    std::shared_ptr<CreditsGump> portuguese;
    {
        // The culture applies only inside this block. The window's texts are read after it ends,
        // so they must have been fixed when the window was created.
        Culture culture("pt-BR");
        portuguese = Open();
    }
    const auto text = [](const CreditsGump& credits, std::size_t line) {
        return dynamic_cast<const Label&>(*credits.Lines.at(line)).get_Text();
    };
    EXPECT_EQ(text(*portuguese, 3), u"Construído sobre trabalho aberto");
    EXPECT_NE(text(*english, 9), text(*portuguese, 9));
    // The two languages may wrap to different heights, so each box is checked against its own
    // height.
    for (const auto& credits : {english, portuguese})
        EXPECT_EQ(credits->Box->Y, (338 - credits->Box->Height) / 2 + 66);
}

TEST_F(CreditsGumpTest, LinesTallerThanThePanelCloseUpTheirGroupsAndStayInsideItsFrame) {
    // Links three times as tall as a line of the game's fonts.
    CreditsGump::Services tall;
    // Only this service is set, so creation also has to cope with no music callback and an empty
    // web address.
    tall.Link = [](const std::u16string& text, const std::string&) {
        auto link = std::make_shared<Label>(text, true, 51, 0, 1);
        // Set after construction to override the measured height. The three links alone then take
        // 270 px, leaving too little room for the usual gaps.
        link->Height = 90;
        return link;
    };
    const auto credits = CreditsGump::Create(world, std::move(tall));
    const std::int32_t top = credits->Box->Y, bottom = credits->Box->Y + credits->Box->Height;
    EXPECT_GE(top, CreditsGump::PanelY + CreditsGump::PanelPadding)
        << "the heading lies below the frame line";
    EXPECT_LE(bottom, CreditsGump::PanelY + CreditsGump::PanelHeight - CreditsGump::PanelPadding);
    const std::vector<std::int32_t> gaps = Gaps(*credits);
    ASSERT_EQ(gaps.size(), 11u);
    // However far the gaps shrink, none may fall below the one used around links, or lines would
    // touch or overlap.
    for (const std::int32_t gap : gaps)
        EXPECT_GE(gap, CreditsGump::LinkGap);
    EXPECT_EQ(gaps[0], 2) << "the gaps around links stay";
    EXPECT_LT(std::accumulate(gaps.begin(), gaps.end(), 0), 62) << "the groups' gaps close up";
    EXPECT_GT(credits->Box->Height, CreditsGump::PanelHeight - 62)
        << "the lines would not fit with their gaps";
}

TEST_F(CreditsGumpTest, AnyButtonOrARightClickCloses) {
    // Each way of closing needs a fresh window, as the first one ends disposed. The shared pointer
    // keeps the object alive, so its state can still be read afterwards.
    const auto byButton = Open();
    byButton->OnButtonClick(0);
    EXPECT_TRUE(byButton->get_IsDisposed());
    const auto byRightClick = Open();
    byRightClick->CloseWithRightClick();
    EXPECT_TRUE(byRightClick->get_IsDisposed());
}

} // namespace
