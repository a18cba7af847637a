// Layout files and the overflow reports: both file forms, the inline HTML texts, windows built
// through the real server window builder, and the reports over small control trees.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/Utf.h"
#include "features/VesmarFeatures.h"
#include "gumps/Gump.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "support/LogCapture.h"
#include "support/PacketHandlerKit.h"
#include "support/TestFonts.h"
#include "support/TestPaths.h"
#include "ui/UIManager.h"
#include "ui/controls/HtmlControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/ResizePic.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Controls::HtmlControl;
using Game::UI::Controls::ResizePic;
using Game::UI::Gumps::Gump;
using Texts = std::vector<std::u16string>;

// A brace as the very first character, after an optional byte-order mark, selects the raw form.
// There the layout ends at the ===== line and each line after it is one text, blank lines
// included; the final newline adds no text, and without the separator the lines after the first
// are dropped. In the other form each line is one command, trimmed and wrapped in braces, which is
// why an indented brace ends up doubled.
TEST(SnapshotLayoutTest, TheFormIsChosenByTheFirstLineAndTheTextsFollowTheirRules) {
    struct Case {
        const char* what;
        std::string file;
        std::u16string layout;
        Texts texts;
    };
    // In the command form an inline text moves to the text list and its index goes in as the fifth
    // number: "DHTMLGUMP 10 10 200 40 0 1 duas palavras" becomes "htmlgump 10 10 200 40 0 0 1"
    // with text 0 "duas palavras". The command word counts as a field, so seven fields leave an
    // empty text. Indexes run in file order over the inline texts alone, and a plain text command
    // between them keeps its own number.
    const std::vector<Case> cases{
        {"raw with texts",
         "{ page 0 }{ text 0 0 0 0 }\n=====\num\n\ntrês\n",
         u"{ page 0 }{ text 0 0 0 0 }",
         {u"um", u"", u"três"}},
        {"raw without the separator", "{ page 0 }\num\ndois\n", u"{ page 0 }", {}},
        {"raw with a byte-order mark and CRLF",
         "\xEF\xBB\xBF{ page 0 }\r\n=====\r\n a \r\n",
         u"{ page 0 }",
         {u" a "}},
        {"an indented brace is the command form", "  { page 0 }", u"{ { page 0 } }", {}},
        {"comments and separators are skipped",
         "# a comment\n=====\n\n  resizepic 0 0 9270 400 330  \n",
         u"{ resizepic 0 0 9270 400 330 }",
         {}},
        {"inline HTML of any case",
         "DHTMLGUMP 10 10 200 40 0 1 duas palavras",
         u"{ htmlgump 10 10 200 40 0 0 1 }",
         {u"duas palavras"}},
        {"seven fields give an empty text", "dhtmlgump 1 2 3 4 5 6", u"{ htmlgump 1 2 3 4 0 5 6 }", {u""}},
        {"fewer fields pass unchanged", "dhtmlgump 1 2 3 4 5", u"{ dhtmlgump 1 2 3 4 5 }", {}},
        {"numbers follow the inline texts in order",
         "dhtmlgump 0 0 9 9 0 0 a\ntext 0 0 0 1\ndhtmlgump 0 0 9 9 1 0 b c",
         u"{ htmlgump 0 0 9 9 0 0 0 }{ text 0 0 0 1 }{ htmlgump 0 0 9 9 1 1 0 }",
         {u"a", u"b c"}},
        {"an empty file", "", u"", {}},
    };
    for (const Case& c : cases) {
        const VesmarSnapshot::LayoutText read = VesmarSnapshot::ReadLayout(c.file);
        // Compared as UTF-8 so that a failure prints the layout as plain text.
        EXPECT_EQ(Utf::ToUtf8(read.Layout), Utf::ToUtf8(c.layout)) << c.what;
        EXPECT_EQ(read.Texts, c.texts) << c.what;
    }
}

// Joins the scenes to the real window builder. The scenes reach the features, the UI manager and
// the builder only through the three callbacks set in SetUp, which capture the fixture, so they
// hold as long as the fixture does. A test then opens a window through a VesmarSnapshot function
// and reads the results back from the window, from features or from ui.
class SnapshotLayoutWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current manager is global to the process: it is set before anything opens a window
        // and reset in TearDown.
        IUIManager::set_Current(ui);
        kit.world.EnterWorld();
        features->ServerKit = std::make_shared<VesmarServerKit>();
        scenes->Features = [this] { return features.get(); };
        scenes->Windows = [this] { return ui.get(); };
        // Layouts go through the packet handlers' own builder, so a window is made from its layout
        // and texts the way one from the server is.
        scenes->CreateGump = [this](World& world, std::uint32_t sender, std::uint32_t id, std::int32_t x,
                                    std::int32_t y, const std::u16string& layout, const Texts& texts) {
            return kit.handlers.ServerGumps().CreateGump(world, sender, id, x, y, layout, texts);
        };
        folder = TestSupport::ScratchDir("snapshot-layouts");
    }
    void TearDown() override {
        // The windows are cleared, and one update runs, while this manager is still the current
        // one. The reset comes last, so no later test finds this fixture's manager.
        ui->Clear();
        ui->Update();
        IUIManager::set_Current({});
    }
    // Binary mode keeps line ends as given. The unnamed stream closes at the end of its statement,
    // so the file is complete before its path is returned.
    std::string Write(const char* name, const std::string& text) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    TestSupport::PacketHandlerKit kit;
    // The lambda is called on the spot to fill the host: the manager gets a fixed 800 x 600 client
    // area and needs no real window.
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>([] {
        UIManager::Host host;
        host.ClientBounds = [] { return Platform::Rectangle{0, 0, 800, 600}; };
        return host;
    }());
    std::shared_ptr<VesmarFeatures> features = std::make_shared<VesmarFeatures>();
    std::shared_ptr<VesmarSnapshotScenes> scenes = std::make_shared<VesmarSnapshotScenes>();
    std::filesystem::path folder;
};

TEST_F(SnapshotLayoutWindowTest, ALayoutFileBecomesAServerWindowWithTheKitForcedOn) {
    // Both settings start as the opposite of what is asserted below, so the checks pass only if
    // LayoutFromFile sets them itself.
    features->ServerKit->EnabledOverride = false;
    features->ServerKit->ForceCardsLit = true;
    // The last number of a text command is an index into the texts after the separator: 0 takes
    // "a" and 2 takes "c". "b" is named by no command and must not appear.
    const std::string path =
        Write("placa.layout",
              "{ resizepic 0 0 9270 200 100 }{ text 10 10 0 0 }{ text 10 30 0 2 }\n=====\na\nb\nc\n");
    const std::shared_ptr<Gump> window = VesmarSnapshot::LayoutFromFile(*scenes, kit.world.Get(), path);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->LocalSerial, 0x7FFFFFF0u);
    EXPECT_EQ(window->ServerSerial, 0x7FFFFFF1u);
    EXPECT_EQ(window->X, 60);
    EXPECT_EQ(window->Y, 40);
    EXPECT_EQ(features->ServerKit->EnabledOverride, std::optional<bool>(true));
    EXPECT_FALSE(features->ServerKit->ForceCardsLit);
    std::vector<std::u16string> labels;
    // The cast keeps the labels and passes over the panel. The labels are compared in child order,
    // which is the order of the commands.
    for (const auto& child : window->get_Children())
        if (auto label = std::dynamic_pointer_cast<Game::UI::Controls::Label>(child))
            labels.push_back(label->get_Text());
    EXPECT_EQ(labels, (Texts{u"a", u"c"}));

    EXPECT_THROW(VesmarSnapshot::LayoutFromFile(*scenes, kit.world.Get(), (folder / "none.layout").string()),
                 std::runtime_error);
}

// The openers share one ServerKit and run in sequence, so each check also shows that an opener
// replaces what the one before it left: the override goes from false to true, and ForceCardsLit
// goes on with the cards and off again with the fold bars.
TEST_F(SnapshotLayoutWindowTest, TheSampleWindowsOpenWithTheKitAsTheirSceneSays) {
    World& world = kit.world.Get();
    ASSERT_TRUE(VesmarSnapshot::FakeServerGump(*scenes, world, false));
    EXPECT_EQ(features->ServerKit->EnabledOverride, std::optional<bool>(false));
    ASSERT_TRUE(VesmarSnapshot::FakeTogglesAndWideTabs(*scenes, world, true));
    EXPECT_EQ(features->ServerKit->EnabledOverride, std::optional<bool>(true));
    const std::shared_ptr<Gump> cards = VesmarSnapshot::FakeCardRows(*scenes, world, true, true);
    ASSERT_TRUE(cards);
    EXPECT_TRUE(features->ServerKit->ForceCardsLit);
    EXPECT_EQ(cards->X, 120);

    // One call opens two windows and returns the one at the place asked for, 300,200. Both carry
    // the same LocalSerial, so the loop below tells them apart by pointer; the other has the next
    // ServerSerial and stands 50 pixels lower, at 250.
    const std::shared_ptr<Gump> folded = VesmarSnapshot::FakeFoldBars(*scenes, world, true, 300, 200);
    ASSERT_TRUE(folded);
    EXPECT_FALSE(features->ServerKit->ForceCardsLit);
    EXPECT_EQ(folded->LocalSerial, 0x7FFFFFE0u);
    EXPECT_EQ(folded->ServerSerial, 0x7FFFFFE1u);
    EXPECT_EQ(folded->X, 300);
    EXPECT_EQ(folded->Y, 200);
    std::int32_t bars = 0;
    for (const auto& window : ui->get_Gumps())
        if (auto gump = std::dynamic_pointer_cast<Gump>(window); gump && gump->LocalSerial == 0x7FFFFFE0u) {
            ++bars;
            if (gump != folded) {
                EXPECT_EQ(gump->ServerSerial, 0x7FFFFFE2u);
                EXPECT_EQ(gump->Y, 250);
            }
        }
    EXPECT_EQ(bars, 2);
}

// A window with a panel and children placed by the case.
struct Tree {
    std::shared_ptr<Gump> window;
    // Adds the area to the window, or to the parent if one is given, and returns it so that a case
    // can change it further, for example hide it.
    std::shared_ptr<HtmlControl> Html(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                      std::int32_t overflow, const std::u16string& text = u"texto",
                                      Control* parent = nullptr) {
        auto html = HtmlControl::Create(x, y, w, h, false, false, false, text);
        // Set after creation, so the case's own figure replaces whatever was measured and the
        // reports do not depend on a font.
        html->Overflow = overflow;
        (parent ? *parent : static_cast<Control&>(*window)).Add(html);
        return html;
    }
};

// Two reports are told apart here. "outside" needs a panel at the window's corner and compares an
// area's right and bottom edges with the panel's size; "overflow" looks only at the area's
// Overflow and begins at 7.
TEST_F(SnapshotLayoutWindowTest, TheReportsFollowThePanelRuleAndTheOverflowThreshold) {
    World& world = kit.world.Get();
    struct Case {
        const char* what;
        std::function<void(Tree&)> build;
        std::vector<std::string> lines;
    };
    const std::u16string hundred(100, u'x');
    const std::vector<Case> cases{
        {"past the right and the bottom",
         [](Tree& t) {
             auto panel = std::make_shared<ResizePic>(9270);
             panel->Width = 200, panel->Height = 100;
             t.window->Add(panel);
             // 150 + 60 = 210 passes the right edge at 200. The next area passes the bottom by a
             // single pixel, 90 + 11 = 101 against 100, and that is enough.
             t.Html(150, 10, 60, 20, 0);
             t.Html(10, 90, 20, 11, 0);
         },
         {"Snapshot: outside HtmlControl 150,10 60x20 past the panel 200x100",
          "Snapshot: outside HtmlControl 10,90 20x11 past the panel 200x100"}},
        {"hidden or touching the edge",
         [](Tree& t) {
             auto panel = std::make_shared<ResizePic>(9270);
             panel->Width = 200, panel->Height = 100;
             t.window->Add(panel);
             // It would end at 360, far past the panel, but a hidden area is not reported. The
             // next one ends exactly at 200 and 100, and touching the edge still counts as inside.
             t.Html(300, 10, 60, 20, 0)->IsVisible = false;
             t.Html(140, 80, 60, 20, 0);
         },
         {}},
        {"a frame off the corner is no panel",
         [](Tree& t) {
             auto frame = std::make_shared<ResizePic>(9270);
             // At X 5 the frame does not start at the corner, so its 10 x 10 size limits nothing:
             // the area at 300 gives an overflow line and no outside line.
             frame->X = 5, frame->Width = 10, frame->Height = 10;
             t.window->Add(frame);
             t.Html(300, 10, 60, 20, 7);
         },
         {"Snapshot: overflow 300,10 60x20 by 7: texto"}},
        {"six pixels fit, seven do not",
         [](Tree& t) {
             t.Html(0, 0, 50, 20, 6);
             t.Html(0, 30, 50, 20, 7, u"sete");
         },
         {"Snapshot: overflow 0,30 50x20 by 7: sete"}},
        {"nested areas are found, the text cut to 70",
         [&hundred](Tree& t) {
             // The area is a grandchild of the window, so the report has to descend into the
             // frame. It prints the area's place within its parent, 1,2, and not 5,2 as seen from
             // the window.
             auto frame = std::make_shared<ResizePic>(9270);
             frame->X = 4;
             t.window->Add(frame);
             t.Html(1, 2, 30, 40, 12, hundred, frame.get());
         },
         {"Snapshot: overflow 1,2 30x40 by 12: " + std::string(70, 'x')}},
    };
    for (const Case& c : cases) {
        // The capture belongs to the fixture and lasts through the loop; without clearing, a case
        // would also see the lines of the cases before it.
        kit.log.Clear();
        Tree tree{std::make_shared<Gump>(world)};
        c.build(tree);
        VesmarSnapshot::ReportOverflow(tree.window.get());
        // A null window is accepted and logs nothing; the exact comparison below would show an
        // extra line.
        VesmarSnapshot::ReportOverflow(nullptr);
        EXPECT_EQ(kit.log.Texts("Info"), c.lines) << c.what;
    }
}

TEST_F(SnapshotLayoutWindowTest, AScrolledAreaSaysSoAndARealLayoutAreaMeasuresItsText) {
    kit.log.Clear();
    Tree tree{std::make_shared<Gump>(kit.world.Get())};
    // The second of the three flags is on here and off in Tree::Html; with it the report adds
    // "(scrolls)".
    auto area = HtmlControl::Create(0, 0, 50, 20, false, true, false, u"rola");
    area->Overflow = 9;
    tree.window->Add(area);
    VesmarSnapshot::ReportText(*tree.window);
    EXPECT_EQ(kit.log.Texts("Info"),
              std::vector<std::string>{"Snapshot: overflow 0,0 50x20 by 9 (scrolls): rola"});

    // Without a font the text has no height: nothing overflows.
    const auto built =
        HtmlControl::Create({u"htmlgump", u"0", u"0", u"50", u"20", u"0", u"0", u"0"}, {u"texto"});
    EXPECT_EQ(built->Overflow, 0);
}

// The set is the 95 characters from blank to tilde, indexes 0 to 94, followed by 24 accented
// letters, 119 in all. This test sets up no fonts, so every width reads zero, and the log is two
// lines: one for the whole set and one for the sample label.
TEST(SnapshotWidthsTest, TheWidthLogMeasuresEveryCharacterOfItsSetAndTheSampleLabel) {
    const std::u16string set = VesmarSnapshot::WidthCharacters();
    ASSERT_EQ(set.size(), 119u);
    EXPECT_EQ(set.front(), u' ');
    EXPECT_EQ(set[94], u'~');
    EXPECT_EQ(set.substr(95, 4), u"áàâã");
    EXPECT_EQ(set.back(), u'Ç');
    TestSupport::LogCapture log;
    VesmarSnapshot::LogHtmlWidths();
    const std::vector<std::string> lines = log.Texts("Info");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("Snapshot: html widths  =0.0 !=0.0 \"=0.0 "));
    EXPECT_TRUE(lines[0].ends_with("Õ=0.0 Ú=0.0 Ç=0.0 "));
    EXPECT_EQ(lines[1], "Snapshot: html width of \"Recall até o navio (250 gp)\" 0");
}

TEST(SnapshotWidthsTest, TheBlankIsMeasuredAsTenBlanksBetweenBarsInTheUnicodeFont) {
    // The Unicode fonts advance a blank by 8 pixels.
    const TestSupport::TestFonts fonts("snapshot-blank-width", true);
    // The capture starts once the fonts are in place, so a line logged while they are set up
    // cannot upset the count of two.
    TestSupport::LogCapture log;
    VesmarSnapshot::LogHtmlWidths();
    const std::vector<std::string> lines = log.Texts("Info");
    ASSERT_EQ(lines.size(), 2u);
    // Only the blank's width is pinned; the same entry reads 0.0 in the test without fonts.
    EXPECT_TRUE(lines[0].starts_with("Snapshot: html widths  =8.0 !=")) << lines[0];
}

} // namespace
