// The tutorial's panel and highlight in the window manager: the panel's first and saved place, its
// right edge kept when it folds, folding stored in the profile (and nothing without one), the
// right-click close only while folded, the buttons' rules, texts and presses, the counters' hues,
// rebuilding only when the version moves; the highlight's targets and fallbacks, the frame
// following its target, nothing while folded, the pulse and the overlay's end.
#include "features/quests/VesmarTutorialGump.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "features/FeatureWindowsFixture.h"
#include "features/quests/VesmarHighlightGump.h"
#include "features/skills/VesmarSkills.h"
#include "features/skills/VesmarSkillsGump.h"
#include "features/widgets/VesmarFoldedTab.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "gumps/ContainerGump.h"
#include "gumps/IWindowParts.h"
#include "gumps/PaperDollGump.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Controls::VesmarBarButton;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Gumps::ContainerGump;
using Game::UI::Gumps::IWindowParts;
using Game::UI::Gumps::PaperDollGump;
using Step = VesmarTutorial::Step;

// Window parts for the paperdoll of these tests: the close button and the folded tab are both
// plain bar buttons that carry the id they were given. The tab's second text isn't used.
class TabParts : public IWindowParts {
public:
    std::shared_ptr<Control> MakeClose(std::int32_t id) override { return std::make_shared<VesmarBarButton>(id, u"x"); }
    std::shared_ptr<Control> MakeFoldedTab(std::int32_t id, const std::u16string& caption,
                                           const std::u16string&) override {
        return std::make_shared<VesmarBarButton>(id, caption);
    }
};

// The quest is 7 in each step made here. A highlight of 0 means none, so a step made with the
// default gets a panel but no overlay; the highlight tests pass 1 or set the field afterwards.
Step MakeStep(std::int32_t count, std::vector<VesmarTutorial::Objective> objectives, std::uint8_t highlight = 0) {
    Step step;
    step.Quest = 7;
    step.Title = u"Find the smith";
    step.Category = u"Tutorial";
    step.Objectives = std::move(objectives);
    step.Count = count;
    step.Highlight = highlight;
    return step;
}

// The panel and the overlay share one tutorial state. A test changes that state, raises its
// Version where the panel has to rebuild, and calls windows->Update() so that the windows take
// notice.
class TutorialGump : public FeatureTest::FeatureWindowsFixture {
protected:
    void TearDown() override {
        // The culture is set through a static call and would outlast this test, so the Portuguese
        // cases have to be undone here or later tests would read translated texts.
        Vesmar::SetInterfaceCulture("");
        FeatureWindowsFixture::TearDown();
    }
    VesmarTutorialGump::Services Panel() {
        VesmarTutorialGump::Services services;
        services.Tutorial = tutorial;
        // The flag is read at the moment of the call, so flipping withProfile also takes the
        // profile away from a panel that is already open.
        services.CurrentProfile = [this] { return withProfile ? &profile : nullptr; };
        services.Manager = windows;
        return services;
    }
    VesmarHighlightGump::Services Overlay() {
        VesmarHighlightGump::Services services;
        services.Tutorial = tutorial;
        services.Manager = windows;
        // The overlay's clock is the test's own number, which lets a test stop the pulse at an
        // exact point and compare alphas.
        services.Now = [this] { return now; };
        return services;
    }
    // Shows the step with both presses recorded, opens the panel and builds it.
    std::shared_ptr<VesmarTutorialGump> Show(Step step) {
        // 3 and 4 are the action bytes that the Next and Previous presses carry in their packets,
        // so the recorded list shows both which action ran and in what order.
        tutorial->Next = [this] { presses.push_back(3); };
        tutorial->Previous = [this] { presses.push_back(4); };
        tutorial->Current = std::move(step);
        // The step is written straight into Current, past VesmarTutorial::Show, so the version has
        // to be raised by hand; a panel already open would otherwise keep its old content.
        ++tutorial->Version;
        auto panel = VesmarTutorialGump::Ensure(world.Get(), Panel());
        windows->Update();
        return panel;
    }
    std::shared_ptr<PaperDollGump> OpenPaperdoll() {
        auto window = std::make_shared<PaperDollGump>(world.Get(), std::make_shared<TabParts>());
        window->LocalSerial = world->Player->Serial;
        // Built by hand because the tests ask for the paperdoll's TutorialTarget controls straight
        // after this call, with no window manager update in between.
        window->BuildGump();
        windows->Add(window);
        return window;
    }
    // A drop, seen by the window manager of the panel (the base keeps the window on its screen).
    void DragEnd(VesmarTutorialGump& panel) {
        // The current manager is shared by all windows. It is switched just for the drop and set
        // back to the base fixture's manager at once, so the rest of the test runs as the base set
        // it up.
        IUIManager::set_Current(windows);
        panel.OnDragEnd(0, 0);
        IUIManager::set_Current(manager_);
    }
    // The rectangle around the solids of a colour: x, y, right, bottom.
    static std::array<int, 4> Around(const std::vector<ControlTest::Solid>& drawn) {
        // The box starts inside out, so the first solid replaces all four sides. Solids at x 10
        // and x 20, each 5 wide, give a left of 10 and a right of 25. An empty list returns this
        // starting box, which is why callers check for solids first or compare with a real place.
        std::array<int, 4> box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (const auto& s : drawn) {
            box[0] = std::min(box[0], s.x);
            box[1] = std::min(box[1], s.y);
            box[2] = std::max(box[2], s.x + s.w);
            box[3] = std::max(box[3], s.y + s.h);
        }
        return box;
    }

    std::shared_ptr<VesmarTutorial> tutorial = std::make_shared<VesmarTutorial>();
    Profile profile;
    // Whether CurrentProfile gives the profile or null.
    bool withProfile = true;
    std::uint32_t now = 0;
    std::vector<int> presses;
    // Outlives the windows, which the fixture closes last.
    VesmarSkills skills;
};

TEST_F(TutorialGump, PlacedFirstAtTheRightEdgeKeepsItThroughFoldingAndComesBackWhereItWasDragged) {
    auto panel = Show(MakeStep(1, {{u"Talk", 0, 1}}));
    ASSERT_TRUE(panel);
    // On the 1024 wide screen the default place leaves 16 pixels at the right: a panel 270 wide
    // ends at 1008 and so starts at 738.
    EXPECT_EQ(panel->X + panel->Width, 1024 - 16);
    EXPECT_EQ(panel->Y, 110);
    EXPECT_EQ(panel->Width, 270);
    EXPECT_FALSE(panel->CanCloseWithRightClick) << "only the folded tab closes with a right click";

    panel->OnButtonClick(VesmarTutorialGump::FoldId);
    // The shared state and the profile change during the click itself; the tab and the new width
    // come with the next update.
    EXPECT_TRUE(tutorial->Collapsed);
    EXPECT_TRUE(profile.VesmarTrackerFolded);
    windows->Update();
    ASSERT_TRUE(panel->Tab());
    EXPECT_LT(panel->Width, 270);
    EXPECT_EQ(panel->X + panel->Width, 1024 - 16) << "the right edge stays when the width changes";
    EXPECT_TRUE(panel->CanCloseWithRightClick);
    panel->OnButtonClick(VesmarTutorialGump::UnfoldId);
    EXPECT_FALSE(profile.VesmarTrackerFolded);
    windows->Update();
    EXPECT_FALSE(panel->Tab());
    EXPECT_EQ(panel->Width, 270);

    panel->set_OwnPlace({400, 300});
    DragEnd(*panel);
    // What is saved is the right edge and the top, not the left corner: 400 + 270 = 670. A folded
    // and an unfolded panel can then share one saved place although their widths differ.
    EXPECT_EQ(profile.VesmarTrackerPosition, (Point2{670, 300}));
    panel->Dispose();
    // The update lets the manager drop the disposed window, so that Ensure below has to make a new
    // one.
    windows->Update();

    // A new panel at the saved right edge and top, and a top too low for the window pulled up.
    auto again = VesmarTutorialGump::Ensure(world.Get(), Panel());
    windows->Update();
    // The saved right edge turned back into a left one: 670 - 270 = 400.
    EXPECT_EQ(again->X, 400);
    EXPECT_EQ(again->Y, 300);
    again->Dispose();
    windows->Update();
    // Both numbers lie outside the 1024 x 768 screen, so the panel has to be pulled in on both
    // axes until it ends exactly at the right and bottom edges.
    profile.VesmarTrackerPosition = {2000, 5000};
    again = VesmarTutorialGump::Ensure(world.Get(), Panel());
    windows->Update();
    EXPECT_EQ(again->X, 1024 - again->Width);
    EXPECT_EQ(again->Y, 768 - again->Height);
}

TEST_F(TutorialGump, FoldingWhileShownPulledInKeepsItsRightEdgeForALargerArea) {
    auto panel = Show(MakeStep(1, {{u"Talk", 0, 1}}));
    // The panel's own right edge is 1008, outside this smaller area, so it is shown ending at 640
    // while its own place stays as it was.
    client = {0, 0, 640, 480};
    windows->Update();
    ASSERT_EQ(panel->X + panel->Width, 640) << "shown pulled in";
    // Folding changes the width and so has to work out a new left side. It must start from the
    // panel's own right edge of 1008; starting from the shown 640 would leave the tab in the
    // middle once the area grows again.
    panel->OnButtonClick(VesmarTutorialGump::FoldId);
    windows->Update();
    ASSERT_TRUE(panel->Tab());
    client = Client;
    windows->Update();
    EXPECT_EQ(panel->X + panel->Width, 1024 - 16) << "its right edge where it was put";
    EXPECT_EQ(panel->Y, 110);
}

TEST_F(TutorialGump, TheProfilesFoldedStateOpensTheTabAndNothingIsSavedWithoutAProfile) {
    // Set before the panel is made: opening it is what carries the profile's folded state over
    // into the tutorial.
    profile.VesmarTrackerFolded = true;
    auto panel = Show(MakeStep(1, {}));
    EXPECT_TRUE(tutorial->Collapsed);
    EXPECT_TRUE(panel->Tab());
    panel->Dispose();
    windows->Update();

    withProfile = false;
    // Clears the folded state that the first half left in the shared tutorial, so that the next
    // panel's state can come from nowhere but its own opening.
    tutorial->Reset();
    profile.VesmarTrackerPosition = {-1, -1};
    panel = Show(MakeStep(1, {}));
    // The profile object still says folded, but the panel isn't given it, so it opens unfolded and
    // at the default right edge, 1024 - 16 = 1008.
    EXPECT_FALSE(tutorial->Collapsed);
    EXPECT_EQ(panel->X + panel->Width, 1008);
    panel->OnButtonClick(VesmarTutorialGump::FoldId);
    windows->Update();
    EXPECT_TRUE(panel->Tab()) << "it folds all the same";
    panel->set_OwnPlace({100, 100});
    DragEnd(*panel);
    EXPECT_TRUE(profile.VesmarTrackerFolded) << "the profile that was not given is left as it was";
    // The drop at (100, 100) would have stored another point here had the panel kept hold of a
    // profile.
    EXPECT_EQ(profile.VesmarTrackerPosition, (Point2{-1, -1}));
}

TEST_F(TutorialGump, ButtonRulesTextsAndCounters) {
    struct Case {
        const char* name;
        std::int32_t count;
        VesmarTutorial::Objective objective;
        bool portuguese;
        bool nextEnabled;
        bool previous;
        std::u16string countText;
        std::u16string counter;
        std::uint16_t counterHue;
        std::uint16_t textHue;
    };
    // With one quest, Next needs the objectives complete and there is no Previous; from two quests
    // on, both can be pressed whatever the progress. The row with 3 done of 0 shows both bounds:
    // the goal is raised to 1 and the shown amount is cut to it, giving 1/1. An open objective has
    // hue 51 on its counter and 2955 on its text; a finished one has 68 on both.
    const Case cases[] = {
        {"one quest, not done", 1, {u"Slay", 1, 3}, false, false, false, u"", u"1/3", 51, 2955},
        {"one quest, done beyond the goal", 1, {u"Slay", 3, 0}, false, true, false, u"", u"1/1", 68, 68},
        {"two quests", 2, {u"Slay", 0, 2}, false, true, true, u"2 quests", u"0/2", 51, 2955},
        {"two quests in Portuguese", 2, {u"Slay", 0, 2}, true, true, true, u"2 missões", u"0/2", 51, 2955},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Show, because the panel's texts are made while it is built.
        Vesmar::SetInterfaceCulture(c.portuguese ? "pt-BR" : "");
        auto panel = Show(MakeStep(c.count, {c.objective}));
        EXPECT_EQ(panel->NextButton()->IsEnabled, c.nextEnabled);
        EXPECT_EQ(panel->PreviousButton() != nullptr, c.previous);
        // A single quest has no count label at all, which reads here as an empty text.
        EXPECT_EQ(panel->CountLabel() ? panel->CountLabel()->get_Text() : u"", c.countText);
        ASSERT_EQ(panel->Counters().size(), 1u);
        EXPECT_EQ(panel->Counters()[0]->get_Text(), c.counter);
        EXPECT_EQ(panel->Counters()[0]->get_Hue(), c.counterHue);
        EXPECT_EQ(panel->Objectives()[0]->get_Hue(), c.textHue);
        // Counters are aligned by their right end, 12 pixels inside the panel: at a width of 270
        // they end at 258, whatever the length of the number.
        EXPECT_EQ(panel->Counters()[0]->X + panel->Counters()[0]->Width, panel->Width - 12);
        // Next at the right, Journal left of it, Previous left of Journal.
        EXPECT_EQ(panel->NextButton()->X + panel->NextButton()->Width, panel->Width - 12);
        EXPECT_EQ(panel->JournalButton()->X + panel->JournalButton()->Width + 8, panel->NextButton()->X);
        if (panel->PreviousButton()) {
            EXPECT_EQ(panel->PreviousButton()->X + panel->PreviousButton()->Width + 8, panel->JournalButton()->X);
        }
        // The buttons are the last row, 24 high with 12 below them, so the height follows from
        // where the objectives pushed that row.
        EXPECT_EQ(panel->Height, panel->NextButton()->Y + 24 + 12);
        panel->Dispose();
        windows->Update();
    }
    Vesmar::SetInterfaceCulture("pt-BR");
    auto panel = Show(MakeStep(2, {}));
    // 29 from the edge with a width of 17 leaves the same margin of 12 that the counters and Next
    // keep: 270 - 29 + 17 = 258.
    EXPECT_EQ(panel->FoldButton()->X, panel->Width - 29);
    EXPECT_EQ(panel->FoldButton()->Width, 17);
    // Without a Next action the button stays off.
    tutorial->Next = nullptr;
    // Replacing the action doesn't move the version by itself. With two quests the step's own rule
    // would allow Next, so the absent action is what turns the button off.
    ++tutorial->Version;
    windows->Update();
    EXPECT_FALSE(panel->NextButton()->IsEnabled);
}

TEST_F(TutorialGump, PressesRunTheStepsActionsAndJournalAsksForTheQuestMenu) {
    auto panel = Show(MakeStep(1, {{u"Slay", 0, 3}}));
    // Empties the list of sent packets, so the count at the end covers the Journal press alone.
    world.Sent().Take();
    // The click is handed over by id and doesn't pass through the button, so the panel itself has
    // to refuse a press whose button is disabled or, as with Previous below, not there.
    panel->OnButtonClick(VesmarTutorialGump::NextId);
    EXPECT_TRUE(presses.empty()) << "Next is disabled until the one quest is complete";
    panel->OnButtonClick(VesmarTutorialGump::PreviousId);
    EXPECT_TRUE(presses.empty()) << "no Previous for a single quest";

    tutorial->Current->Count = 2;
    ++tutorial->Version;
    windows->Update();
    panel->OnButtonClick(VesmarTutorialGump::NextId);
    panel->OnButtonClick(VesmarTutorialGump::PreviousId);
    EXPECT_EQ(presses, (std::vector<int>{3, 4}));

    panel->OnButtonClick(VesmarTutorialGump::JournalId);
    const auto sent = world.Sent().Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 0xD7) << "the game's quest menu request";
}

TEST_F(TutorialGump, RebuildsOnlyWhenTheVersionMovesAndClosesWithTheStep) {
    auto panel = Show(MakeStep(2, {{u"Slay", 0, 3}}));
    // Kept as a starting point, since the test cares about the rebuilds from here on and not about
    // how many the opening took.
    const std::int32_t builds = panel->get_Builds();
    for (int i = 0; i < 5; ++i)
        windows->Update();
    EXPECT_EQ(panel->get_Builds(), builds);
    tutorial->Current->Objectives[0].Done = 3;
    // The objective was changed in place, which the panel can't notice; the version is its signal.
    // One step of the version costs exactly one rebuild.
    ++tutorial->Version;
    windows->Update();
    EXPECT_EQ(panel->get_Builds(), builds + 1);
    EXPECT_EQ(panel->Counters()[0]->get_Hue(), 68);
    EXPECT_EQ(VesmarTutorialGump::Ensure(world.Get(), Panel()), panel) << "one panel";

    // Closing the tutorial doesn't touch the panel directly. The panel finds no step at its next
    // update and disposes itself.
    tutorial->Close();
    windows->Update();
    EXPECT_TRUE(panel->get_IsDisposed());
    EXPECT_FALSE(VesmarTutorialGump::Ensure(world.Get(), Panel())) << "no step, no panel";
}

TEST_F(TutorialGump, TheHighlightFindsEachKindAndFallsBackToTheWindowsButtons) {
    tutorial->Current = MakeStep(1, {}, 1);
    auto overlay = VesmarHighlightGump::Ensure(world.Get(), Overlay());
    ASSERT_TRUE(overlay);
    // At the lowest layer value and without mouse input, the overlay leaves clicks to the windows
    // it frames.
    EXPECT_EQ(overlay->Layer, 0);
    EXPECT_FALSE(overlay->AcceptsMouse);
    // Kinds 1 to 5 are the ones in use and 9 is unknown; with no window to point at, each of them
    // gives null.
    for (std::uint8_t kind : {1, 2, 3, 4, 5, 9})
        EXPECT_FALSE(overlay->Find(kind)) << int(kind) << ": nothing open, no top bar";

    const auto paperdoll = OpenPaperdoll();
    EXPECT_EQ(overlay->Find(1), paperdoll);
    EXPECT_EQ(overlay->Find(3), paperdoll->TutorialTarget(3));
    EXPECT_EQ(overlay->Find(4), paperdoll->TutorialTarget(4));
    // The comparisons above would also pass with null on both sides, so the two targets are
    // checked to exist as well.
    EXPECT_TRUE(overlay->Find(3));
    EXPECT_TRUE(overlay->Find(4));

    VesmarSkillsGump::Services services;
    services.Skills = &skills;
    services.Manager = windows;
    auto window = VesmarSkillsGump::Create(world.Get(), services);
    windows->Add(window);
    EXPECT_EQ(overlay->Find(3), window) << "the skills window first";
    // Hiding is enough to lose the target: the window is still in the manager, but a frame around
    // something unseen would mislead, so the search goes on to the paperdoll's button.
    window->IsVisible = false;
    EXPECT_EQ(overlay->Find(3), paperdoll->TutorialTarget(3)) << "a hidden one is passed over";

    Item& backpack = world->GetOrCreateItem(0x40000010);
    ASSERT_TRUE(world->PutIntoContainer(backpack, *world->Player));
    backpack.Layer = 21;
    // Owning a backpack on layer 21 isn't enough; the target is its open window, found through the
    // backpack's serial once the container below is added.
    EXPECT_FALSE(overlay->Find(2));
    auto container = std::make_shared<ContainerGump>(world.Get());
    container->LocalSerial = backpack.Serial;
    windows->Add(container);
    EXPECT_EQ(overlay->Find(2), container);

    paperdoll->IsVisible = false;
    EXPECT_FALSE(overlay->Find(1)) << "hidden, and no top bar to fall back on";
    // The button itself was not hidden, so Visible has to look at the window that holds it too.
    EXPECT_FALSE(VesmarHighlightGump::Visible(paperdoll->TutorialTarget(4).get())) << "its window is hidden";
}

TEST_F(TutorialGump, TheFrameFollowsItsTargetPulsesAndHidesWhileFolded) {
    tutorial->Current = MakeStep(1, {}, 1);
    auto overlay = VesmarHighlightGump::Ensure(world.Get(), Overlay());
    const auto paperdoll = OpenPaperdoll();
    paperdoll->set_OwnPlace({200, 150});
    now = 275; // the top of the pulse
    // Drawn at (0, 0), so the solids' coordinates can be compared with screen places directly.
    auto drawn = Draw(*overlay, 0, 0);
    const auto light = OfColour(drawn, VesmarPalette::LightGold);
    const auto gold = OfColour(drawn, VesmarPalette::Gold);
    ASSERT_FALSE(light.empty());
    ASSERT_FALSE(gold.empty());
    // The light line lies 3 pixels outside the target and the gold one 5: a window at (200, 150)
    // gives corners at (197, 147) and (195, 145), with the same distances added at the right and
    // bottom.
    EXPECT_EQ(Around(light), (std::array{197, 147, 200 + paperdoll->Width + 3, 150 + paperdoll->Height + 3}));
    EXPECT_EQ(Around(gold), (std::array{195, 145, 200 + paperdoll->Width + 5, 150 + paperdoll->Height + 5}));
    EXPECT_FLOAT_EQ(light[0].alpha, 1.0f);
    EXPECT_FLOAT_EQ(gold[0].alpha, 0.5f);

    paperdoll->set_OwnPlace({300, 160});
    now = 825; // the bottom
    drawn = Draw(*overlay, 0, 0);
    // 300 - 5 = 295, with no manager update between the move and the drawing: the frame takes its
    // target's place anew each time it is drawn.
    EXPECT_EQ(Around(OfColour(drawn, VesmarPalette::Gold))[0], 295) << "the next frame follows the move";
    // The light line's alpha runs from 0.35 at the bottom of the pulse to 1 at its top, so the
    // frame stays visible through the whole cycle.
    EXPECT_FLOAT_EQ(OfColour(drawn, VesmarPalette::LightGold)[0].alpha, 0.35f);

    // No version is raised here; the overlay reads the folded state while drawing.
    tutorial->Collapsed = true;
    EXPECT_TRUE(OfColour(Draw(*overlay, 0, 0), VesmarPalette::Gold).empty()) << "nothing while folded";
    tutorial->Collapsed = false;
    // Disposed without an update, so the manager hasn't yet had a chance to drop the window and
    // the search itself must pass over it.
    paperdoll->Dispose();
    EXPECT_TRUE(OfColour(Draw(*overlay, 0, 0), VesmarPalette::Gold).empty()) << "nothing without a target";
}

TEST_F(TutorialGump, ThePulseFollowsTheFrameClockAndTheOverlayEndsWithTheHighlight) {
    // The values are those of 0.5 + 0.5 * sin(2 * pi * t / 1100): a quarter of the 1100 ms period,
    // 275, is the top and three quarters, 825, the bottom. The last entry is a thousand periods
    // after 275 and has to give the same value, so a long session doesn't shift the pulse.
    const std::pair<std::uint32_t, float> pulse[] = {{0, 0.5f}, {275, 1.0f}, {550, 0.5f}, {825, 0.0f},
                                                     {1100, 0.5f}, {1100 * 1000 + 275, 1.0f}};
    for (const auto& [t, p] : pulse)
        EXPECT_NEAR(VesmarHighlightGump::get_Pulse(t), p, 1e-5f) << t;

    tutorial->Current = MakeStep(1, {}, 0);
    EXPECT_FALSE(VesmarHighlightGump::Ensure(world.Get(), Overlay())) << "no highlight, no overlay";
    tutorial->Current->Highlight = 5;
    auto overlay = VesmarHighlightGump::Ensure(world.Get(), Overlay());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(VesmarHighlightGump::Ensure(world.Get(), Overlay()), overlay) << "one overlay";
    windows->Update();
    // Nothing is open that kind 5 could point at, yet the overlay stays: its life depends on the
    // step's highlight, not on having found a target.
    EXPECT_FALSE(overlay->get_IsDisposed());
    // Changed without a new version, as the overlay looks at the step itself at each update.
    tutorial->Current->Highlight = 0;
    windows->Update();
    EXPECT_TRUE(overlay->get_IsDisposed());

    // The second way to end: the highlight is still set, but the whole step goes away.
    tutorial->Current->Highlight = 2;
    overlay = VesmarHighlightGump::Ensure(world.Get(), Overlay());
    tutorial->Close();
    windows->Update();
    EXPECT_TRUE(overlay->get_IsDisposed());
}

} // namespace
