// The tutorial's road over the local test shard: the shard's step opens the panel in the running
// client and frames the open paperdoll, then the top bar's button once the paperdoll is closed; Next
// and Previous clicked through the input reach the shard as its presses, byte for byte, and the
// shard's answers change the step; the panel folded by its button comes back folded at the next
// login, whose step the shard sends again, at the place the panel was dragged to.
#include <gtest/gtest.h>

#include "app/ShardRoad.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "features/quests/VesmarHighlightGump.h"
#include "features/quests/VesmarTutorialGump.h"
#include "features/widgets/VesmarFoldedTab.h"
#include "game/PlayerMobile.h"
#include "gumps/PaperDollGump.h"
#include "gumps/TopBarGump.h"
#include "render/RenderedText.h"
#include "support/ControlTree.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarButton.h"

namespace {

using Game::UI::Gumps::PaperDollGump;
using Game::UI::Gumps::TopBarGump;
using TestSupport::TestLoginShard;

// Takes the tutorial panel through two logins over one test shard, which is given two steps for
// quests 11 and 12. Steps queued on road click and drag through the client's input, then wait for
// the shard's record of the press or for the panel to change. A step returning false is tried
// again on a later frame. The first login leaves the panel moved and folded in the profile, and
// the second one reads that state back, so the two runs cannot be swapped or separated.
TestLoginShard::Options WithTutorial() {
    TestLoginShard::Options options = AppTest::ShardRoadTest::Account(TestLoginShard::Dressed("Ardan", false));
    options.paperdolls = true;
    options.tutorialSteps = {
        TestLoginShard::TutorialStep(11, 1, u"Open your paperdoll", {{0, 1, u"Look at your equipment"}}, 2),
        TestLoginShard::TutorialStep(12, 0, u"Find the smith", {{1, 2, u"Visit the smithy"}}, 2),
    };
    return options;
}

class TutorialRoadTest : public AppTest::ShardRoadTest {
protected:
    TutorialRoadTest() : ShardRoadTest("tutorial-road", WithTutorial()) {}

    // Finds the one live window of type T, or null when there is none or more than one. A step
    // waiting for a window therefore never passes while a duplicate is open.
    template <typename T>
    static std::shared_ptr<T> Only() {
        std::shared_ptr<T> found;
        if (const auto windows = Windows())
            for (const auto& window : windows->get_Gumps())
                if (auto typed = std::dynamic_pointer_cast<T>(window); typed && !typed->get_IsDisposed()) {
                    if (found)
                        return nullptr;
                    found = typed;
                }
        return found;
    }
    // The panel built for the step whose objective reads `objective`.
    static std::shared_ptr<VesmarTutorialGump> PanelOf(std::u16string_view objective) {
        // Matches only a panel with exactly one objective whose text is the same, so a panel still
        // showing the previous step gives null and the caller waits.
        const auto panel = Only<VesmarTutorialGump>();
        return panel && panel->Objectives().size() == 1 && panel->Objectives()[0]->get_Text() == objective ? panel
                                                                                                           : nullptr;
    }
    // The presses (0xBF 0x5254) the shard got, in order.
    std::vector<Bytes> Presses() const {
        std::vector<Bytes> presses;
        // Other messages share the 0xBF id, so bytes 3 and 4 decide; bytes 1 and 2 hold the
        // length. The size is checked first, as a shorter packet has no such bytes.
        for (const Bytes& packet : Received(0xBF))
            if (packet.size() >= 5 && packet[3] == 0x52 && packet[4] == 0x54)
                presses.push_back(packet);
        return presses;
    }
};

TEST_F(TutorialRoadTest, TheShardsStepOpensThePanelFramesItsTargetTakesThePressesAndComesBackFolded) {
    road.Then("the shard's step opens the panel at the right edge", [](GameController& game) {
        const auto panel = PanelOf(u"Look at your equipment");
        // A negative built version means the panel's contents are not laid out yet, so its place
        // and buttons are not checked until then.
        if (!GameWorld(game) || !panel || panel->get_BuiltVersion() < 0)
            return false;
        EXPECT_EQ(panel->X + panel->Width, game.get_ClientBounds().width - 16);
        EXPECT_EQ(panel->Y, 110);
        EXPECT_TRUE(panel->PreviousButton()) << "two quests to step through";
        return true;
    });
    road.Then("the highlight frames the open paperdoll", [](GameController& game) {
        const auto overlay = Only<VesmarHighlightGump>();
        const auto paperdoll = Windows()->GetGump<PaperDollGump>(GameWorld(game)->Player->Serial);
        // Compares the window itself, not its place: target 1 must resolve to the player's own
        // paperdoll.
        return overlay && paperdoll && overlay->Find(1) == paperdoll;
    });
    // Kept outside the step because later tries compare with them; they have to live until the run
    // below has ended.
    std::vector<std::pair<const Game::UI::Controls::Label*, const RenderedText*>> texts;
    std::int32_t builds = 0;
    road.Then("idle frames rebuild nothing and make no new text", [&, frames = 0](GameController&) mutable {
        const auto panel = Only<VesmarTutorialGump>();
        std::vector<std::pair<const Game::UI::Controls::Label*, const RenderedText*>> now;
        for (const auto& label : TestSupport::AllControls<Game::UI::Controls::Label>(*panel))
            now.emplace_back(label.get(), label->get_RenderedText());
        // The first try only records the labels, their text objects and the build count. The next
        // five compare with that record, and the step passes on the sixth try, when frames reaches
        // 6.
        if (frames++ == 0) {
            texts = now;
            builds = panel->get_Builds();
            return false;
        }
        // These are pointers, so a label or text made anew fails here even if it reads the same.
        EXPECT_EQ(now, texts);
        EXPECT_EQ(panel->get_Builds(), builds);
        return frames > 5;
    });
    road.Then("the paperdoll closed", [](GameController& game) {
        Windows()->GetGump<PaperDollGump>(GameWorld(game)->Player->Serial)->Dispose();
        return true;
    });
    road.Then("the highlight frames the top bar's button instead", [](GameController& game) {
        const auto overlay = Only<VesmarHighlightGump>();
        const auto bar = Only<TopBarGump>();
        // Waits until the paperdoll is really gone, since target 1 resolves to it while it is
        // open.
        if (!overlay || !bar || Windows()->GetGump<PaperDollGump>(GameWorld(game)->Player->Serial))
            return false;
        const auto target = overlay->Find(1);
        EXPECT_TRUE(target);
        EXPECT_EQ(target, bar->TutorialTarget(1));
        return target != nullptr;
    });
    road.Then("Next clicked", [this](GameController& game) {
        const auto panel = PanelOf(u"Look at your equipment");
        // ClickOn tells when the click is done; until then the step is tried again.
        return panel && ClickOn(game, *panel->NextButton());
    });
    road.Then("reaches the shard as the press for quest 11, whose next step shows", [this](GameController&) {
        if (Presses().empty() || !PanelOf(u"Visit the smithy"))
            return false;
        // The whole list is compared, so one click must give exactly one press: length 0x000A for
        // its ten bytes, 0x03 for Next, then quest 11 in four bytes.
        EXPECT_EQ(Presses(), (std::vector<Bytes>{{0xBF, 0x00, 0x0A, 0x52, 0x54, 0x03, 0x00, 0x00, 0x00, 11}}));
        return true;
    });
    road.Then("a step without a highlight closes the frame", [](GameController&) {
        return Only<VesmarHighlightGump>() == nullptr;
    });
    road.Then("Previous clicked", [this](GameController& game) {
        const auto panel = PanelOf(u"Visit the smithy");
        return panel && panel->PreviousButton() && ClickOn(game, *panel->PreviousButton());
    });
    road.Then("reaches the shard as the press for quest 12, and the first step is back", [this](GameController&) {
        if (Presses().size() < 2 || !PanelOf(u"Look at your equipment"))
            return false;
        // Previous differs from Next in the byte 0x04, and carries quest 12, the one shown when it
        // was clicked.
        EXPECT_EQ(Presses().back(), (Bytes{0xBF, 0x00, 0x0A, 0x52, 0x54, 0x04, 0x00, 0x00, 0x00, 12}));
        return Only<VesmarHighlightGump>() != nullptr;
    });
    Platform::Point grip{};
    road.Then("the mouse pressed on the panel's frame", [&](GameController& game) {
        const auto panel = Only<VesmarTutorialGump>();
        // A point four pixels inside the lower left corner, on the frame and clear of the buttons.
        grip = {panel->X + 4, panel->Y + panel->Height - 4};
        // The pointer is moved first and the button goes down on a later try, once the windows
        // report the panel under it; pressed sooner, the button could land on another control.
        if (Windows()->MouseOverControl.Get() != panel || Mouse::Current().Position != grip) {
            PointAt(game, grip.x, grip.y);
            return false;
        }
        Button(game, Platform::EventType::MouseButtonDown);
        return true;
    });
    int moved = 0;
    road.Then("dragged left and down, a few pixels a frame as a hand does", [&](GameController& game) {
        // Twenty moves of 10 left and 3 down make 200 and 60 in all. The count then stays at 20,
        // holding the pointer still while the panel catches up.
        if (moved < 20)
            ++moved;
        PointAt(game, grip.x - 10 * moved, grip.y + 3 * moved);
        // The grip was 4 pixels right of the panel's left edge, so that edge must end at grip.x -
        // 4 - 200.
        return moved == 20 && Windows()->get_IsDragging() && Only<VesmarTutorialGump>()->X == grip.x - 4 - 200;
    });
    road.Then("released, its right edge and top are saved", [&](GameController& game) {
        Button(game, Platform::EventType::MouseButtonUp);
        const auto panel = Only<VesmarTutorialGump>();
        // The saved point is the right edge and the top, not the left corner.
        EXPECT_EQ(ProfileManager::Current->VesmarTrackerPosition, (Point2{panel->X + panel->Width, panel->Y}));
        EXPECT_EQ(panel->Y, 110 + 60);
        return true;
    });
    road.Then("the fold button clicked", [this](GameController& game) {
        const auto panel = Only<VesmarTutorialGump>();
        return panel && panel->FoldButton() && ClickOn(game, *panel->FoldButton());
    });
    road.Then("folds the panel to its tab, kept in the profile", [](GameController&) {
        const auto panel = Only<VesmarTutorialGump>();
        // The panel has a tab only while it is folded.
        if (!panel || !panel->Tab())
            return false;
        EXPECT_TRUE(ProfileManager::Current && ProfileManager::Current->VesmarTrackerFolded);
        EXPECT_TRUE(panel->CanCloseWithRightClick);
        return true;
    });
    LeaveWorld();
    Client::Run(nullptr);
    // Stops here if the first login failed, as the second one depends on the place and fold it
    // saved.
    ASSERT_EQ(road.Failed, "");

    // Comes before the second login's steps are queued, so that they belong to the new run.
    NextRun();
    road.Then("the next login's step opens the panel folded, as it was left", [](GameController& game) {
        const auto panel = Only<VesmarTutorialGump>();
        if (!GameWorld(game) || !panel || panel->get_BuiltVersion() < 0)
            return false;
        return panel->Tab() != nullptr;
    });
    road.Then("its tab's button unfolds it", [this](GameController& game) {
        const auto panel = Only<VesmarTutorialGump>();
        return panel && panel->Tab() && ClickOn(game, *panel->Tab()->Button);
    });
    road.Then("the panel of the first step again", [](GameController& game) {
        const auto panel = PanelOf(u"Look at your equipment");
        if (!panel || panel->Tab())
            return false;
        // Unfolding must keep the saved right edge in place.
        EXPECT_EQ(panel->X + panel->Width, ProfileManager::Current->VesmarTrackerPosition.X)
            << "at the right edge it was dragged to, at the last login";
        EXPECT_EQ(panel->Y, 110 + 60);
        // The drag moved the right edge 200 pixels left of its first place, so this tells a
        // restored place from the default one, 16 pixels from the window's edge.
        EXPECT_LT(panel->X + panel->Width, game.get_ClientBounds().width - 16);
        EXPECT_FALSE(ProfileManager::Current->VesmarTrackerFolded);
        return true;
    });
    LeaveWorld();
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
