// The toast window: lifetimes, the queue with keyed replacement, the style tables, the three-line
// fit, the stack in the lower right of the client area, removal by a click and by the frame clock,
// all through the window manager.
#include "features/notify/VesmarToastGump.h"

#include <gtest/gtest.h>

#include "base/text/Vesmar.h"
#include "features/notify/ToastAccent.h"
#include "features/notify/VesmarToasts.h"
#include "features/widgets/VesmarShopStyle.h"
#include "render/RenderedText.h"
#include "support/TestWorld.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarFixture.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

namespace {

// The clock and the client size are members that the window manager and the toasts read through
// lambdas, so a test can change either one in the middle. Show only fills the queue and marks the
// window; the cards follow on the next `windows->Update()`.
class ToastsTest : public ControlTest::VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        UIManager::Host host;
        // Read at each call, so a new clientWidth or clientHeight counts from the next time the
        // window is placed.
        host.ClientBounds = [this] { return Platform::Rectangle{0, 0, clientWidth, clientHeight}; };
        windows = std::make_shared<UIManager>(std::move(host));
        toasts = std::make_unique<VesmarToasts>(windows, [this] { return now; });
    }
    // The mouse and the interface culture are shared by the whole process, so they are put back
    // for the next test. The windows go first, while the base fixture is still set up; the Update
    // after Clear lets the manager finish removing them.
    void TearDown() override {
        windows->Clear();
        windows->Update();
        Mouse::Current().Position = {};
        Mouse::Current().LClickPosition = {};
        Vesmar::SetInterfaceCulture("");
        VesmarFixture::TearDown();
    }

    // By default there is no key, the lifetime comes from the length of the text, since 0 seconds
    // means none was given, and the style is 1, a notice.
    void Show(std::u16string_view text, std::optional<std::u16string> key = std::nullopt, int seconds = 0,
              int style = 1) {
        toasts->Show(world.Get(), text, key, seconds, style);
    }
    std::shared_ptr<VesmarToastGump> Window() const { return windows->GetGump<VesmarToastGump>(); }
    // Reads the queue, not the controls, so it sees a change before the cards are rebuilt. With no
    // window open the result is empty.
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> out;
        if (const auto window = Window())
            for (const VesmarToastGump::Entry& entry : window->get_Queue())
                out.push_back(entry.Text);
        return out;
    }
    // The rendered height of a body text at the width.
    static int Height(std::u16string_view text, int width) {
        // The font, the style and the width decide where lines break, so these arguments have to
        // match the body label of a card; otherwise the heights compared below would mean nothing.
        Label label(std::u16string(text), true, VesmarToastGump::TextHue, width, 1, FontStyle::Outline);
        return label.Height;
    }

    TestSupport::TestWorld world;
    std::shared_ptr<UIManager> windows;
    std::unique_ptr<VesmarToasts> toasts;
    // Unsigned and 32 bits wide, so it wraps to zero as the test across the wrap needs.
    std::uint32_t now = 1000;
    int clientWidth = 800, clientHeight = 600;
};

TEST_F(ToastsTest, ALifetimeFollowsTheSecondsOrTheLengthOfTheText) {
    struct Case {
        std::size_t length;
        int seconds;
        std::uint32_t ms;
    };
    // Without seconds a toast lasts 6000 ms plus 60 for each unit of text: 100 units give 12000,
    // and 200 would give 18000 but stop at 16000. A negative number counts as none given, so 10
    // units with -3 last 6600. Given seconds are used as they are up to 600, so 900 also ends at
    // 600000.
    for (const Case& c : {Case{200, 0, 16000}, Case{100, 0, 12000}, Case{0, 0, 6000}, Case{10, -3, 6600},
                          Case{10, 5, 5000}, Case{10, 900, 600000}, Case{10, 600, 600000}})
        EXPECT_EQ(VesmarToastGump::LifetimeOf(std::u16string(c.length, u'a'), c.seconds), c.ms)
            << c.length << " units, " << c.seconds << " s";

    Show(u"  Ao  ", std::nullopt, 3, 4);
    ASSERT_TRUE(Window());
    // An entry holds the time at which it ends, not its duration: with `now` at 1000 and 3 seconds
    // that is 4000.
    EXPECT_EQ(Window()->get_Queue(),
              (std::vector<VesmarToastGump::Entry>{{u"Ao", std::nullopt, now + 3000, 4}}))
        << "the text is kept trimmed";
}

TEST_F(ToastsTest, ABlankTextOpensNothing) {
    Show(u"");
    // Text made only of white space is empty once trimmed, so not even the window is created.
    Show(u" \t\n ");
    EXPECT_TRUE(windows->get_Gumps().empty());
}

TEST_F(ToastsTest, TheQueueKeepsTheSixNewestAndAKeyReplacesEveryEntryOfIt) {
    // The seventh toast pushes out the oldest one, "1".
    for (const char16_t* text : {u"1", u"2", u"3", u"4", u"5", u"6", u"7"})
        Show(text);
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"2", u"3", u"4", u"5", u"6", u"7"}));
    EXPECT_EQ(windows->get_Gumps().size(), 1u) << "one toast window";

    windows->Clear();
    windows->Update();
    // With the key "mail", "c" removes "a" and goes to the end of the queue, and "e" later does
    // the same to "c". "Mail" is another key, so "d" stays. That leaves five entries, below the
    // limit of six, so nothing is missing for lack of room.
    Show(u"a", u"mail");
    Show(u"b");
    Show(u"c", u"mail");
    Show(u"d", u"Mail");
    Show(u"e", u"mail");
    Show(u"f", u"");
    Show(u"g", u"");
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"b", u"d", u"e", u"f", u"g"}))
        << "keys match case-sensitively; an empty key replaces nothing";
}

TEST_F(ToastsTest, StylesHaveTheirHeadingsAndAccentsInBothLanguages) {
    struct Case {
        int style;
        std::u16string english, portuguese;
        std::optional<std::uint32_t> rgb;
    };
    const std::vector<Case> cases = {
        {0, u"Tip", u"Dica", std::nullopt},    {1, u"Notice", u"Aviso", 0x4F9DD6},
        {2, u"Mail", u"Correio", 0x7AB8F0},    {3, u"Done", u"Concluído", 0x4CB06A},
        {4, u"Warning", u"Atenção", 0xE09A2F}, {5, u"Error", u"Erro", 0xD04538},
        {6, u"Quest", u"Missão", 0xECD08E},    {7, u"Tip", u"Dica", 0xC9A45C},
        {-1, u"Tip", u"Dica", 0xC9A45C},
    };
    for (const Case& c : cases) {
        Vesmar::SetInterfaceCulture("");
        EXPECT_EQ(VesmarToastGump::HeadingOf(c.style), c.english) << c.style;
        Vesmar::SetInterfaceCulture("pt-BR");
        EXPECT_EQ(VesmarToastGump::HeadingOf(c.style), c.portuguese) << c.style;
        const auto accent = VesmarToastGump::AccentOf(c.style);
        // Has to stop the case when the two disagree, because `*c.rgb` below is read on the
        // strength of it.
        ASSERT_EQ(accent.has_value(), c.rgb.has_value()) << c.style;
        if (accent) {
            EXPECT_EQ(*accent, VesmarPalette::FromRgb(*c.rgb)) << c.style;
        }
    }
    EXPECT_EQ(VesmarPalette::FromRgb(0xC9A45C), VesmarPalette::Gold);
    // Kinds 0 to 5 map to styles 1 to 6 in order; the two beyond them, 6 and 7, become a plain
    // notice.
    const int styles[] = {1, 2, 3, 4, 5, 6, 1, 1};
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_EQ(VesmarToastGump::StyleOf(kind), styles[kind]) << kind;
}

TEST_F(ToastsTest, ALongTextIsCutToThreeLinesWithDotsAfterItsLastWholeCharacter) {
    const int width = 60;
    const int line = Height(u"Ag", width);
    ASSERT_GT(line, 0);
    const std::u16string fits = u"AAAA aaaa";
    EXPECT_EQ(VesmarToastGump::Fit(fits, width), fits);

    std::u16string text;
    for (int i = 0; i < 20; ++i)
        text += u"AAA aa ";
    // Makes sure the text really is too long at this width; otherwise Fit would return it whole
    // and the checks below would not test a cut.
    ASSERT_GT(Height(text, width), 3 * line);
    const std::u16string cut = VesmarToastGump::Fit(text, width);
    ASSERT_TRUE(cut.ends_with(u"...")) << "got a cut of " << cut.size();
    EXPECT_LE(Height(cut, width), 3 * line);
    // The number of characters kept, without the three dots. They must be an unchanged beginning
    // of the text.
    const std::size_t kept = cut.size() - 3;
    EXPECT_EQ(cut.substr(0, kept), text.substr(0, kept));
    EXPECT_NE(cut[kept - 1], u' ') << "white space before the dots is dropped";
    // One more character would not fit.
    std::size_t next = kept + 1;
    // White space before the dots is dropped, so a longer cut that ends in a space would come out
    // the same as the one already tested. If the cut stops after "aa", the space is passed over
    // and the next "A" is the character that must not fit.
    while (next < text.size() && text[next - 1] == u' ')
        ++next;
    EXPECT_GT(Height(VesmarShopStyle::Cut(text, next), width), 3 * line);
}

// The long text of the cards: more than three lines at a card's text width.
std::u16string Long() {
    std::u16string text;
    for (int i = 0; i < 40; ++i)
        text += u"AAAAA aaaa ";
    return text;
}

TEST_F(ToastsTest, CardsStackInTheLowerRightWithTheirAccentsAndOnlyTipsKeepTheirWholeText) {
    Show(u"Ao", std::nullopt, 0, 0);
    // Style 7 is outside the table: its heading is also Tip, but only style 0 keeps its whole
    // text, so the same long text is cut here and left alone in the third card.
    Show(Long(), std::nullopt, 0, 7);
    Show(Long(), std::nullopt, 0, 0);
    windows->Update();
    const auto window = Window();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->get_Dirty());
    EXPECT_EQ(window->Layer, 0);
    EXPECT_FALSE(window->CanMove);
    EXPECT_FALSE(window->CanCloseWithRightClick);
    EXPECT_FALSE(window->get_AcceptKeyboardInput());

    const std::vector<std::shared_ptr<VesmarPanel>> panels = window->FindControls<VesmarPanel>();
    const std::vector<std::shared_ptr<Label>> labels = window->FindControls<Label>();
    const std::vector<std::shared_ptr<ToastAccent>> accents = window->FindControls<ToastAccent>();
    ASSERT_EQ(panels.size(), 3u);
    ASSERT_EQ(labels.size(), 6u);
    ASSERT_EQ(accents.size(), 1u) << "only the style-7 card has an accent";
    EXPECT_EQ(accents[0]->Colour, VesmarPalette::Gold);
    // The text width of a card with an accent: 300 less 16 on the left and 12 on the right.
    const int line = Height(u"Ag", 272);
    int top = 0;
    // Each card has its heading label and then its body, so card n owns labels 2n and 2n + 1.
    // `top` carries the expected upper edge from one card to the next.
    for (int card = 0; card < 3; ++card) {
        const bool plain = card != 1;
        const Label& heading = *labels[std::size_t(card) * 2];
        const Label& body = *labels[std::size_t(card) * 2 + 1];
        EXPECT_EQ(heading.get_Text(), u"Tip");
        EXPECT_EQ(heading.get_Hue(), VesmarToastGump::HeadingHue);
        EXPECT_EQ(body.get_Hue(), VesmarToastGump::TextHue);
        EXPECT_EQ((std::array<int, 2>{heading.X, heading.Y}),
                  (std::array<int, 2>{plain ? 12 : 16, top + 12}));
        EXPECT_EQ(body.Y, heading.Y + heading.Height + 4) << card;
        // From the card's upper edge to the end of its body, plus 12 below the text.
        const int height = body.Y - top + body.Height + 12;
        EXPECT_EQ(
            (std::array<int, 4>{panels[card]->X, panels[card]->Y, panels[card]->Width, panels[card]->Height}),
            (std::array<int, 4>{0, top, 300, height}))
            << card;
        if (card == 1) {
            EXPECT_EQ(body.get_Text(), VesmarToastGump::Fit(Long(), 272));
            EXPECT_LE(body.Height, 3 * line);
            EXPECT_EQ((std::array<int, 2>{accents[0]->Y, accents[0]->Height}),
                      (std::array<int, 2>{top, height}));
        }
        if (card == 2) {
            EXPECT_GT(body.Height, 3 * line) << "a tip is never cut";
        }
        top += height + 8;
    }
    EXPECT_EQ(window->Width, 300);
    // The loop adds a gap of 8 after the last card too, and the window does not include that one.
    EXPECT_EQ(window->Height, top - 8);
    EXPECT_EQ((std::array<int, 2>{window->X, window->Y}),
              (std::array<int, 2>{800 - 316, 600 - window->Height - 16}));

    // The accent: its frame at 55% and a solid bar inside the left edge.
    const std::vector<ControlTest::Solid> drawn = OfColour(Draw(*accents[0], 10, 20), VesmarPalette::Gold);
    // Four edges of the frame and then the bar. Drawn at 10, 20, the bar starts one pixel inside
    // at 11, 21 and is two shorter than the accent, one pixel at each end.
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_NEAR(drawn[0].alpha, 0.55f, 1e-6);
    EXPECT_EQ((std::array<int, 4>{drawn[4].x, drawn[4].y, drawn[4].w, drawn[4].h}),
              (std::array<int, 4>{11, 21, 4, accents[0]->Height - 2}));
    EXPECT_FLOAT_EQ(drawn[4].alpha, 1);

    // A small client area keeps the stack at its corner.
    clientWidth = 200;
    clientHeight = 50;
    // Built by hand, because no toast has changed. The usual position would be 200 - 316 = -116
    // across and negative downwards as well, so both are held at 0.
    window->Build();
    EXPECT_EQ((std::array<int, 2>{window->X, window->Y}), (std::array<int, 2>{0, 0}));
}

TEST_F(ToastsTest, AClickRemovesItsCardAndTheFrameClockExpiresTheRestThenTheWindowGoes) {
    Show(u"one", std::nullopt, 2);
    Show(u"two", std::nullopt, 4);
    Show(u"three", std::nullopt, 6);
    windows->Update();
    const auto window = Window();
    ASSERT_TRUE(window);
    // A right click keeps the card; a left release on the second card's body removes it.
    const auto labels = window->FindControls<Label>();
    // With two labels to a card, index 3 is the body of the second one, "two".
    labels[3]->InvokeMouseUp({window->X + labels[3]->X + 1, window->Y + labels[3]->Y + 1},
                             MouseButtonType::Right);
    EXPECT_EQ(Texts().size(), 3u);
    EXPECT_FALSE(window->get_Dirty());
    labels[3]->InvokeMouseUp({window->X + labels[3]->X + 1, window->Y + labels[3]->Y + 1},
                             MouseButtonType::Left);
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"one", u"three"}));
    // The click takes the entry out of the queue at once, but the controls keep showing it until
    // the next Update rebuilds them.
    EXPECT_TRUE(window->get_Dirty());
    windows->Update();
    EXPECT_EQ(window->FindControls<VesmarPanel>().size(), 2u);

    // "one" ends at 1000 + 2000 = 3000. This stops at 2999, where it must still be there, and the
    // next millisecond removes it.
    now += 1999;
    windows->Update();
    EXPECT_EQ(Texts().size(), 2u);
    now += 1;
    windows->Update();
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"three"})) << "gone at its time";
    // Brings the clock to 7000, the end of "three". The same Update that empties the queue also
    // disposes of the window.
    now += 4000;
    windows->Update();
    EXPECT_TRUE(window->get_IsDisposed());
    EXPECT_TRUE(windows->get_Gumps().empty());
    Show(u"again");
    ASSERT_TRUE(Window());
    // The old window is still held by `window`, so its address can't be used again and the
    // comparison proves that a new one was made.
    EXPECT_NE(Window(), window) << "the next toast opens a new window";
}

TEST_F(ToastsTest, TheWindowManagersClicksRemoveACardOnTheLeftButARightClickClosesNothing) {
    Show(u"one");
    Show(u"two");
    windows->Update();
    const auto window = Window();
    ASSERT_TRUE(window);
    const auto panels = window->FindControls<VesmarPanel>();
    // Goes through the manager's own press and release, so the hit test and the choice of control
    // take part, unlike a call on the label itself. The Update at the end applies the result
    // before the next click.
    const auto click = [&](int x, int y, MouseButtonType button) {
        Mouse::Current().Position = {x, y};
        Mouse::Current().LClickPosition = {x, y};
        windows->OnMouseButtonDown(int(button));
        windows->OnMouseButtonUp(int(button));
        windows->Update();
    };
    // Half way across the card and 3 below its upper edge, above the heading that starts at 12, so
    // the click lands on the bare panel.
    const int x = window->X + 150, y = window->Y + panels[1]->Y + 3;
    click(x, y, MouseButtonType::Right);
    EXPECT_FALSE(window->get_IsDisposed()) << "a right click keeps the window";
    EXPECT_EQ(Texts().size(), 2u);
    click(x, y, MouseButtonType::Left);
    EXPECT_EQ(Texts(), std::vector<std::u16string>{u"one"});
    // The position is read again because the window has moved: with one card fewer it is lower,
    // and its upper edge lies further down the client area.
    click(window->X + 150, window->Y + 3, MouseButtonType::Left);
    EXPECT_TRUE(windows->get_Gumps().empty()) << "the last card clicked away closes the window";
}

TEST_F(ToastsTest, ATimeAcrossTheClocksWrapStillExpiresInOrder) {
    // The end time wraps: 0xFFFFF000 + 10000 is 0x1710 in 32 bits, a smaller number than the clock
    // at the start. A plain comparison there would take the toast as expired, so the order has to
    // come from the difference.
    now = 0xFFFFF000u;
    Show(u"wraps", std::nullopt, 10);
    // The clock wraps to 0x1000 after 8192 ms, still short of 0x1710. The next 2000 ms bring it to
    // 0x17D0, past the end.
    now += 0x2000;
    windows->Update();
    ASSERT_TRUE(Window());
    EXPECT_EQ(Texts().size(), 1u) << "not yet: 8 of its 10 seconds";
    now += 2000;
    windows->Update();
    EXPECT_TRUE(windows->get_Gumps().empty());
}

TEST_F(ToastsTest, FramesWithNothingChangedMakeNoNewText) {
    Show(u"Ao");
    Show(Long(), u"k", 0, 3);
    windows->Update();
    const auto window = Window();
    ASSERT_TRUE(window);
    // Drawn once before counting, so texts made on the first drawing are already in the pool and
    // only later ones could change the number.
    Draw(*window, window->X, window->Y);
    const std::size_t pool = RenderedText::get_PoolCount();
    // A copy that keeps the controls alive, so equal pointers afterwards mean the same cards and
    // not new ones at old addresses.
    const std::vector<std::shared_ptr<Control>> cards = window->get_Children();
    for (int frame = 0; frame < 3; ++frame) {
        // Three steps make 48 ms, far below either lifetime, so no toast expires and nothing has a
        // reason to be rebuilt.
        now += 16;
        windows->Update();
        Draw(*window, window->X, window->Y);
    }
    EXPECT_EQ(RenderedText::get_PoolCount(), pool);
    EXPECT_EQ(window->get_Children(), cards) << "the cards are not rebuilt";
}

} // namespace
