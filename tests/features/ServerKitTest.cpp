// The restyling of the shard's server windows: which layout commands become product controls (and
// the profile's switch), the card pairing with its page, order and inside rules, the HTML that lets
// clicks through to a paired card, a card pressed through its reply button, and what each look draws.
#include "features/serverkit/VesmarServerKit.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "config/Profile.h"
#include "core/Utf.h"
#include "features/serverkit/VesmarServerButton.h"
#include "features/serverkit/VesmarServerCard.h"
#include "features/serverkit/VesmarServerCheckbox.h"
#include "features/serverkit/VesmarServerGrip.h"
#include "features/serverkit/VesmarServerPanel.h"
#include "features/serverkit/VesmarServerTab.h"
#include "game/NullTextureCaches.h"
#include "gumps/Gump.h"
#include "support/TestWorld.h"
#include "ui/InterfaceArt.h"
#include "ui/Mouse.h"
#include "ui/controls/Button.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/ControlArtFixture.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HtmlControl.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/VesmarFixture.h"

namespace {

using Game::UI::Controls::Control;
using Words = std::vector<std::u16string>;

// Every interface art exists, 20 x 10; nothing here draws game art.
class AllArt : public NullTextureCaches {
public:
    // The texture is only the address of marker_, enough to make a sprite that is not null. It
    // must never be read as a texture. Every art number gives the same 20 x 10 source, so a size
    // other than that in a test does not come from the art.
    Sprite GetGump(std::uint32_t) override {
        return {reinterpret_cast<const Platform::Texture2D*>(&marker_), {0, 0, 20, 10}};
    }
    // Every point of every gump counts as hit, so a miss in a test comes from the control's own
    // rules and not from transparent pixels.
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return true; }

private:
    // The strictest alignment makes this address valid for the pointer type it is cast to in
    // GetGump.
    alignas(std::max_align_t) unsigned char marker_ = 0;
};

// Cuts a layout command at its spaces. Make reads the first word without a check, so a command
// passed to it must hold at least one word.
Words Split(std::u16string_view command) {
    Words words;
    std::size_t at = 0;
    while (at < command.size()) {
        // The last word has no space after it: find returns npos, and min turns that into the end
        // of the command.
        const std::size_t end = std::min(command.find(u' ', at), command.size());
        // Two spaces in a row would give an empty word here, and it is dropped. A test that needs
        // an empty word has to write the word list itself.
        if (end > at)
            words.emplace_back(command.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// Holds one kit, one profile and one world for each test. The kit gets a function that returns the
// profile's address, so a test can flip the profile's switch and the same kit follows it at its
// next call.
class ServerKitTest : public ControlTest::VesmarFixture {
protected:
    void SetUp() override {
        VesmarFixture::SetUp();
        InterfaceArt::Set(&art);
        world.EnterWorld();
    }
    void TearDown() override {
        // The art is a member of this fixture and dies with it, so the global pointer set in SetUp
        // is cleared before the next test can reach it.
        InterfaceArt::Set(nullptr);
        VesmarFixture::TearDown();
    }
    // Sends a command to the kit's create method for its keyword, in lower case only; every other
    // keyword goes to CreatePic. The kit itself then decides between the restyled control and the
    // standard one.
    std::shared_ptr<Control> Make(std::u16string_view command) {
        const Words words = Split(command);
        if (words[0] == u"resizepic")
            return kit.CreateResizePic(words);
        if (words[0] == u"button")
            return kit.CreateButton(words);
        if (words[0] == u"checkbox")
            return kit.CreateCheckbox(words, {});
        return kit.CreatePic(words);
    }
    // A server window of these commands, each on the page given, linked as the builder links it.
    std::shared_ptr<Game::UI::Gumps::Gump>
    Window(const std::vector<std::pair<std::u16string, int>>& commands) {
        auto window = std::make_shared<Game::UI::Gumps::Gump>(world.Get(), 0x40000010, 0x77);
        for (const auto& [command, page] : commands)
            window->Add(Make(command), page);
        // Linking runs once all the commands are in, because a card looks for a button that comes
        // later in the window than the card.
        VesmarServerKit::LinkCards(*window);
        return window;
    }

    AllArt art;
    TestSupport::TestWorld world;
    Profile profile;
    VesmarServerKit kit{[this] { return &profile; }};
};

TEST_F(ServerKitTest, TheKeywordAndBaseArtPickTheLookAndAnythingElseIsStandard) {
    // Neither the keyword nor the art is enough alone: 10800 is look 4 as a button and 0 as a
    // gumppic, and 10301 is look 10 as a button and 0 as a checkbox. The keyword's letter case
    // does not matter, as ResizePic shows.
    const struct {
        std::u16string_view keyword;
        std::uint16_t art;
        std::int32_t look;
    } cases[] = {
        {u"resizepic", 9270, 1}, {u"ResizePic", 9550, 2}, {u"resizepic", 9580, 3},
        {u"button", 10800, 4},   {u"button", 10810, 5},   {u"checkbox", 10300, 6},
        {u"button", 22300, 7},   {u"gumppic", 22301, 8},  {u"button", 10301, 10},
        {u"gumppic", 40029, 11}, {u"button", 40030, 12},  {u"button", 2086, 13},
        {u"button", 2087, 14},   {u"gumppic", 9023, 15},  {u"gumppic", 10800, 0},
        {u"checkbox", 10301, 0}, {u"button", 9023, 0},    {u"tilepicasgumppic", 22300, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VesmarServerKit::Match(c.keyword, c.art), c.look)
            << std::string(c.keyword.begin(), c.keyword.end()) << " " << c.art;

    // 0x2A30 is 10800, the same art as in the table's first button row, so it must give the same
    // look 4.
    EXPECT_EQ(kit.LookOf(Split(u"button 0 0 0x2A30 0 1 0 3")), 4) << "hexadecimal art";
    // The art is the fourth word for every keyword, so a command of three words has none to read.
    EXPECT_EQ(kit.LookOf(Split(u"button 0 0")), 0) << "fewer than four words";
    // Written as a list because Split would drop the empty word, leaving this the same case as the
    // one before.
    EXPECT_EQ(kit.LookOf({u"button", u"0", u"0", u""}), 0) << "an empty art word";
    EXPECT_EQ(kit.LookOf(Split(u"resizepic 0 0 nine 10 10")), 0) << "unreadable art reads as 0";
    profile.VesmarServerKit = false;
    EXPECT_EQ(kit.LookOf(Split(u"resizepic 0 0 9550 10 10")), 0);
    // The profile's switch is still off here, so a result of 2 can only come from the override.
    kit.EnabledOverride = true;
    EXPECT_EQ(kit.LookOf(Split(u"resizepic 0 0 9550 10 10")), 2) << "the harness's override wins";
    EXPECT_TRUE(VesmarServerKit().get_Enabled()) << "no profile: on";
}

// Runs the same commands with the switch on and off and compares exact run-time types, so a
// control of a derived class would not pass for its base.
TEST_F(ServerKitTest, EachLookBuildsItsControlAndTheSwitchOffBuildsTheStandardOnes) {
    const struct {
        std::u16string_view command;
        const std::type_info& restyled;
        const std::type_info& standard;
    } cases[] = {
        {u"resizepic 0 0 9270 300 200", typeid(VesmarServerPanel), typeid(Game::UI::Controls::ResizePic)},
        {u"resizepic 0 0 9550 300 200", typeid(VesmarServerCard), typeid(Game::UI::Controls::ResizePic)},
        {u"button 0 0 10800 10801 1 0 5", typeid(VesmarServerButton), typeid(Game::UI::Controls::Button)},
        {u"checkbox 0 0 10300 10301 0 7", typeid(VesmarServerCheckbox), typeid(Game::UI::Controls::Checkbox)},
        {u"gumppic 0 0 22301", typeid(VesmarServerTab), typeid(Game::UI::Controls::GumpPic)},
        {u"button 0 0 40029 40030 0 2 0", typeid(VesmarServerButton), typeid(Game::UI::Controls::Button)},
        {u"gumppic 0 0 9023", typeid(VesmarServerGrip), typeid(Game::UI::Controls::GumpPic)},
    };
    for (const bool on : {true, false}) {
        profile.VesmarServerKit = on;
        for (const auto& c : cases) {
            const std::shared_ptr<Control> control = Make(c.command);
            // typeid gives the run-time type only for a polymorphic object, not for the
            // shared_ptr, so the control is first bound to a reference.
            const Control& made = *control;
            EXPECT_EQ(typeid(made), on ? c.restyled : c.standard)
                << std::string(c.command.begin(), c.command.end()) << (on ? " on" : " off");
            EXPECT_FALSE(control->get_IsDisposed());
        }
    }
    // The loop ended with the switch off. Without this line the kit would build standard controls
    // and the casts below would return null.
    profile.VesmarServerKit = true;
    // Words two and three are the position and the last two are the size. Art 9580 builds the same
    // class as 9550 and differs by its Variant.
    const auto card = std::dynamic_pointer_cast<VesmarServerCard>(Make(u"resizepic 4 6 9580 300 200"));
    EXPECT_EQ(card->Variant, 1);
    EXPECT_EQ((std::array{card->X, card->Y, card->Width, card->Height}), (std::array{4, 6, 300, 200}));
    // The 17 x 17 size is the look's own: the command names no size and the test art is 20 x 10.
    // The last word, 9, becomes the button's id, and art 2086 rather than 2087 makes it folded.
    const auto fold = std::dynamic_pointer_cast<VesmarServerButton>(Make(u"button 1 2 2086 2086 1 0 9"));
    EXPECT_TRUE(fold->Folded);
    EXPECT_EQ((std::array{fold->Width, fold->Height, fold->ButtonID}), (std::array{17, 17, 9}));
    EXPECT_FALSE(std::dynamic_pointer_cast<VesmarServerButton>(Make(u"button 1 2 2087 2087 1 0 9"))->Folded);
    // The command has the same "1 0" before its id as the face buttons that pair with cards, so
    // the refusal comes from the look and not from the action words.
    EXPECT_FALSE(fold->get_IsKitReplyButton()) << "only faces press cards";
    EXPECT_EQ(Make(u"gumppic 0 0 9023")->AcceptsMouse, false);
}

// Tests the pairing rule on plain rectangles, without controls. PairCards returns one entry for
// each card: the index of its button in the list passed in, or -1 for no pair.
TEST_F(ServerKitTest, ACardPairsWithItsOneLaterReplyButtonWhollyInsideOnItsPage) {
    using Card = VesmarServerKit::CardSlot;
    using Slot = VesmarServerKit::ButtonSlot;
    // The card covers x 10 to 110 and y 10 to 60, on page 1, at place 2 in the window's order.
    const Card card{{10, 10, 100, 50}, 1, 2};
    const Slot inside{{20, 20, 30, 10}, true, 1, 3};
    // Each row breaks one rule at a time. The button at x 90 is 30 wide and ends at 120, past the
    // card's 110, so it is left out and the other one, at index 1, is still the only candidate.
    // Two candidates give -1, as nothing says which of them a press should mean.
    const struct {
        const char* what;
        std::vector<Slot> buttons;
        std::int32_t paired;
    } cases[] = {
        {"one inside", {inside}, 0},
        {"edges on the card's edges", {{{10, 10, 100, 50}, true, 1, 3}}, 0},
        {"two inside", {inside, {{60, 20, 30, 10}, true, 1, 4}}, -1},
        {"partly outside is not counted", {{{90, 20, 30, 10}, true, 1, 4}, inside}, 1},
        {"another page", {{{20, 20, 30, 10}, true, 0, 3}}, -1},
        {"before the card", {{{20, 20, 30, 10}, true, 1, 1}}, -1},
        {"not a reply", {{{20, 20, 30, 10}, false, 1, 3}}, -1},
        {"none", {}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VesmarServerKit::PairCards({card}, c.buttons), std::vector<std::int32_t>{c.paired})
            << c.what;
}

TEST_F(ServerKitTest, LinkingPairsCardsAndLetsLaterHtmlOverThemPassClicksThrough) {
    // Children keep the order of this list, so the cards are children 0, 2 and 5. The first has
    // one button, the second has two, and the third has one inside its bounds but on page 3.
    const auto window = Window({
        {u"resizepic 0 0 9550 200 60", 2},
        {u"button 10 10 10800 10801 1 0 5", 2},
        {u"resizepic 0 100 9550 200 60", 2},
        {u"button 10 110 10800 10801 1 0 6", 2},
        {u"button 100 110 10800 10801 1 0 7", 2},
        {u"resizepic 0 200 9550 200 60", 2},
        {u"button 10 210 10800 10801 1 0 8", 3},
    });
    const auto& children = window->get_Children();
    const auto paired = std::dynamic_pointer_cast<VesmarServerCard>(children[0]);
    EXPECT_EQ(paired->get_PairedButton(), children[1]);
    EXPECT_FALSE(paired->CanMove) << "a paired card no longer drags its window";
    EXPECT_FALSE(std::dynamic_pointer_cast<VesmarServerCard>(children[2])->get_IsPaired()) << "two buttons";
    EXPECT_FALSE(std::dynamic_pointer_cast<VesmarServerCard>(children[5])->get_IsPaired()) << "other page";

    // HTML on page 0 over the paired card on page 2 passes clicks, and the text it cut becomes the
    // card's tooltip; HTML before the card or beside it stays as it is.
    auto build = [&](int htmlPage) {
        auto w = std::make_shared<Game::UI::Gumps::Gump>(world.Get(), 1, 2);
        // Lies over the card's top left corner, so only its place before the card keeps it from
        // being changed.
        auto before = Game::UI::Controls::HtmlControl::Create(0, 0, 50, 20, false, false);
        w->Add(before, htmlPage);
        w->Add(Make(u"resizepic 0 0 9550 200 60"), 2);
        w->Add(Make(u"button 10 10 10800 10801 1 0 5"), 2);
        auto over = Game::UI::Controls::HtmlControl::Create(20, 30, 100, 20, false, false);
        // The text has to be there before LinkCards runs, as that call makes it the card's
        // tooltip.
        over->PlainText = u"The whole quest name";
        w->Add(over, htmlPage);
        // Starts at x 200, exactly where the card from 0 with width 200 ends.
        auto beside = Game::UI::Controls::HtmlControl::Create(200, 0, 50, 20, false, false);
        w->Add(beside, htmlPage);
        VesmarServerKit::LinkCards(*w);
        // The window is returned with the controls so that it is still alive while they are
        // checked.
        return std::tuple{w, before, over, beside};
    };
    // Page 0 counts as over the card here, whereas a button on page 0 does not pair with a card on
    // page 1: the two page rules differ.
    const auto [w0, before0, over0, beside0] = build(0);
    EXPECT_TRUE(over0->ClickThrough);
    EXPECT_FALSE(before0->ClickThrough);
    EXPECT_FALSE(beside0->ClickThrough) << "touching is no overlap";
    EXPECT_EQ(std::get<std::u16string>(w0->get_Children()[1]->Tooltip), u"The whole quest name");
    const auto [w3, before3, over3, beside3] = build(3);
    EXPECT_FALSE(over3->ClickThrough) << "another page than the card's";
    EXPECT_FALSE(over0->Contains(5, 5)) << "click-through takes the mouse only over links";
}

TEST_F(ServerKitTest, ALayoutsHtmlTextOverACardPassesClicksToItUnlessTheTextScrolls) {
    // The card's own caption as a shard writes it: every HTML area of a layout holds a scroll bar,
    // shown only when the area scrolls.
    const struct {
        const char16_t* scrollbar;
        bool through;
    } cases[] = {{u"0", true}, {u"1", false}, {u"2", false}};
    // The button makes the card a paired one in each round, so the only thing that changes is the
    // scroll word.
    for (const auto& c : cases) {
        auto w = std::make_shared<Game::UI::Gumps::Gump>(world.Get(), 1, 2);
        w->Add(Make(u"resizepic 0 0 9550 200 60"));
        w->Add(Make(u"button 10 10 10800 10801 1 0 5"));
        // Built from layout words and not from numbers as in the test above, since this path gives
        // the area its scroll bar. It covers x 40 to 190 and y 10 to 32, so the point 100, 20
        // tested below is on it.
        auto caption = Game::UI::Controls::HtmlControl::Create(
            {u"htmlgump", u"40", u"10", u"150", u"22", u"0", u"0", c.scrollbar}, {u"Quest journal"});
        w->Add(caption);
        VesmarServerKit::LinkCards(*w);
        // The window gets the card's 200 x 60 by hand so that the tested point falls within the
        // window too.
        w->Width = 200;
        w->Height = 60;
        EXPECT_EQ(caption->ClickThrough, c.through) << "scrollbar " << Utf::ToUtf8(c.scrollbar);
        std::shared_ptr<Control> hit;
        w->HitTest(100, 20, hit);
        if (c.through) {
            EXPECT_EQ(hit, w->get_Children()[0]) << "a press on the caption reaches the card";
        }
    }
}

// Pairs by hand, without LinkCards, to test the press alone. The window records the id of each
// button clicked on it, so an entry of 5 shows that the card's press went out as its button's.
TEST_F(ServerKitTest, APairedCardPressedAndReleasedOverItClicksItsButtonOnTheWindow) {
    auto window = std::make_shared<ControlTest::RecordingWindow>();
    auto card = std::dynamic_pointer_cast<VesmarServerCard>(Make(u"resizepic 0 0 9550 200 60"));
    auto button = std::dynamic_pointer_cast<VesmarServerButton>(Make(u"button 10 10 10800 10801 1 0 5"));
    window->Add(card);
    window->Add(button);
    card->Pair(button);
    EXPECT_TRUE(card->Contains(150, 50)) << "the whole card takes the mouse";

    card->OnMouseDown(150, 40, MouseButtonType::Left);
    card->OnMouseUp(150, 40, MouseButtonType::Left);
    EXPECT_EQ(window->buttons, std::vector<int>{5});
    // With the double click cancelled and the click time at 0, a quick second press on the card
    // starts a click of its own.
    EXPECT_TRUE(Mouse::Current().CancelDoubleClick);
    EXPECT_EQ(Mouse::Current().LastLeftButtonClickTime, 0u);

    // The release at x 250 is outside the 200 wide card and ends the press without a click. The
    // next release is over the card but finds no press to finish, so the list still holds one
    // entry.
    card->OnMouseDown(150, 40, MouseButtonType::Left);
    card->OnMouseUp(250, 40, MouseButtonType::Left);
    card->OnMouseUp(150, 40, MouseButtonType::Left);
    EXPECT_EQ(window->buttons, std::vector<int>{5})
        << "released off the card, then a release without a press";

    const auto highlight = std::dynamic_pointer_cast<VesmarServerCard>(Make(u"resizepic 0 0 9580 200 60"));
    EXPECT_FALSE(highlight->Contains(5, 5)) << "an unpaired highlight card lets clicks through";
}

TEST_F(ServerKitTest, CardsLightWithTheirPairAndTheHighlightCardShowsOnlyThen) {
    const std::uint32_t lit = VesmarServerKit::LitFace;
    auto window = std::make_shared<ControlTest::RecordingWindow>();
    auto card = std::dynamic_pointer_cast<VesmarServerCard>(Make(u"resizepic 0 0 9550 40 20"));
    auto highlight = std::dynamic_pointer_cast<VesmarServerCard>(Make(u"resizepic 0 0 9580 40 20"));
    auto button = std::dynamic_pointer_cast<VesmarServerButton>(Make(u"button 2 2 10800 10801 1 0 5"));
    window->Add(card);
    window->Add(highlight);
    window->Add(button);

    // Takes the first rectangle in the lit colour. An alpha is never negative, so -1 marks that
    // nothing in that colour was drawn.
    const auto fillAlpha = [&](VesmarServerCard& c) {
        const auto fills = OfColour(Draw(c, 0, 0), lit);
        return fills.empty() ? -1.0f : fills[0].alpha;
    };
    EXPECT_FLOAT_EQ(fillAlpha(*card), 0.6f) << "unpaired: drawn dim";
    EXPECT_EQ(fillAlpha(*highlight), -1.0f) << "unpaired highlight: not drawn";
    card->Pair(button);
    highlight->Pair(button);
    // The pointer is put on the button, not on the cards: a card takes its look from the button it
    // is paired with, and both cards share this one.
    Hover(button);
    EXPECT_FLOAT_EQ(fillAlpha(*card), 0.8f) << "lit while its button is under the pointer";
    EXPECT_FLOAT_EQ(fillAlpha(*highlight), 1.0f / 3.0f);
    // The button is still hovered, so this also shows that pressed wins over hovered: 0.8 rises to
    // 1 and one third to 0.6.
    button->IsClicked = true;
    EXPECT_FLOAT_EQ(fillAlpha(*card), 1.0f) << "pressed through its button";
    EXPECT_FLOAT_EQ(fillAlpha(*highlight), 0.6f);
    button->IsClicked = false;
    Hover(nullptr);
    // Still paired, but the button is neither hovered nor pressed: the pair alone does not make
    // the highlight visible.
    EXPECT_EQ(fillAlpha(*highlight), -1.0f);
}

TEST_F(ServerKitTest, TabsBoxesAndFacesDrawTheirState) {
    const auto tab = Make(u"gumppic 0 0 22301");
    EXPECT_EQ(OfColour(Draw(*tab, 0, 0), VesmarServerKit::LightGold).size(), 1u) << "a selected tab's bar";
    EXPECT_TRUE(OfColour(Draw(*Make(u"gumppic 0 0 22300"), 0, 0), VesmarServerKit::LightGold).empty());

    auto box = std::dynamic_pointer_cast<VesmarServerCheckbox>(Make(u"checkbox 0 0 10300 10301 1 7"));
    // The diamond is drawn as one rectangle for each of its seven rows, which is why a count can
    // tell ticked from empty.
    EXPECT_EQ(OfColour(Draw(*box, 0, 0), VesmarServerKit::LightGold).size(), 7u)
        << "ticked: the diamond's rows";
    box->set_IsChecked(false);
    EXPECT_TRUE(OfColour(Draw(*box, 0, 0), VesmarServerKit::LightGold).empty());

    auto face = std::dynamic_pointer_cast<VesmarServerButton>(Make(u"button 0 0 10810 10811 1 0 5"));
    // The diamond alone would give seven gold rectangles, so more than seven means that the
    // outline is drawn as well.
    EXPECT_EQ(OfColour(Draw(*face, 0, 0), VesmarServerKit::Gold).size() > 7u, true)
        << "the outline and diamond";
    const auto dark = OfColour(Draw(*face, 0, 0), VesmarServerKit::DarkFace);
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_FLOAT_EQ(dark[0].alpha, 140 / 255.0f);
    // Sets the flag directly. The diamond's seven rows change from gold to light gold.
    face->IsHovered = true;
    EXPECT_EQ(OfColour(Draw(*face, 0, 0), VesmarServerKit::LightGold).size(), 7u) << "hot: a light diamond";
}

} // namespace
