// The road: the production program at its login screen with the snapshot harness on opens its
// paperdoll scenes, dressed and titled through the packet handlers, over the fake world.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Client.h"
#include "app/ClientProductPacketServices.h"
#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/SnapshotRoad.h"
#include "features/VesmarFeatures.h"
#include "features/quests/VesmarTutorialGump.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "gumps/PaperDollGump.h"
#include "gumps/controls/PaperDollInteractable.h"
#include "packets/PacketHandlers.h"
#include "snapshot/VesmarSnapshot.h"
#include "support/SampleImages.h"
#include "support/SampleWardrobe.h"
#include "support/TestLoginShard.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"

namespace {

using Game::UI::Controls::Control;
using Game::UI::Gumps::PaperDollGump;
using TestSupport::TestLoginShard;

// Name and title travel in one string, split at the first comma: "Snapshot" is expected in the
// name hue and the rest in the title hue. Several scenes share this text, so their steps also look
// at the serial, the folded state or the X position to tell them apart.
const std::u16string LongTitle = u"Snapshot, Grão-Mestre Ferreiro e Guardião do Farol do Norte";
// Differs from the long title so that the war step cannot match the window the first scene left
// behind.
const std::u16string WarTitle = u"Snapshot, Capitão da Guarda e Caçador de Lobos da Serra";

// The labels of one hue, depth first.
void Lines(const Control& control, std::uint16_t hue, std::vector<std::u16string>& texts) {
    // Starts at the children, so the hue of the control passed in is never looked at.
    for (const auto& child : control.get_Children()) {
        if (auto label = std::dynamic_pointer_cast<Game::UI::Controls::Label>(child); label && label->get_Hue() == hue)
            texts.push_back(label->get_Text());
        // Runs for every child, whether or not it was a matching label, since labels may sit
        // inside plain containers.
        Lines(*child, hue, texts);
    }
}
// The wrapped lines of one hue joined again: what the window shows of the text.
std::u16string Shown(const Control& control, std::uint16_t hue) {
    std::vector<std::u16string> lines;
    Lines(control, hue, lines);
    std::u16string joined;
    // The space goes in only once there is text before it, so two lines "A" and "B" give "A B".
    // With no label of the hue the result stays empty, which the steps use to prove that no title
    // line is shown.
    for (const std::u16string& line : lines)
        joined += (joined.empty() ? u"" : u" ") + line;
    return joined;
}

class SnapshotPaperdollScenesRoadTest : public AppTest::SnapshotRoadTest {
protected:
    SnapshotPaperdollScenesRoadTest()
        : SnapshotRoadTest("snapshot-paperdoll-road", Account(TestLoginShard::Dressed("Ardan", false))) {}

    void Saved(const std::string& image) {
        // The path is captured by value because the step runs later, inside Client::Run. The
        // folder "out" is the one SetUp hands to the harness in VESMAR_SNAPSHOT.
        road.Then("the last picture saved", [path = folder / "out" / image](GameController&) {
            return std::filesystem::exists(path);
        });
    }
    // The open paperdoll of the serial with the title the scene gave it.
    static std::shared_ptr<PaperDollGump> Paperdoll(std::uint32_t serial, const std::u16string& title) {
        // Without a window manager the result is null, like a missing window, so a step can simply
        // return false and be asked again.
        const std::shared_ptr<UIManager> windows = Windows();
        const auto paperdoll = windows ? windows->GetGump<PaperDollGump>(serial) : nullptr;
        // The title is part of the match because consecutive scenes use the same serial. A window
        // still carrying the previous scene's title counts as not there yet.
        return paperdoll && !paperdoll->get_IsDisposed() && paperdoll->get_Title() == title ? paperdoll : nullptr;
    }
    // The ten pieces of the sample armoury on their layers, the cloak hued, each drawn in its slot
    // beside the figure and on it.
    static void ExpectDressed(World& world, const PaperDollGump& paperdoll) {
        const auto armoury = TestSupport::SampleWardrobe::Armoury();
        // The ASSERT macros leave the function with a plain return, so they fit in this void
        // helper but not in the steps, which return bool. A fatal failure here ends only this
        // helper; the calling step goes on.
        ASSERT_EQ(armoury.size(), 10u);
        const Mobile* mobile = world.FindMobile(paperdoll.LocalSerial);
        ASSERT_TRUE(mobile && paperdoll.get_View());
        // Collects the graphics drawn on the figure itself, apart from the slots beside it. A set
        // is enough, because only presence is checked and not the drawing order.
        std::set<std::uint16_t> figure;
        for (const auto& picture : paperdoll.get_View()->FindControls<Game::UI::Controls::GumpPic>())
            figure.insert(picture->Graphic);
        EXPECT_TRUE(figure.contains(TestSupport::SampleImages::BodyGump));
        for (std::uint32_t i = 0; i < armoury.size(); ++i) {
            const Item* item = mobile->FindItemByLayer(armoury[i].layer);
            ASSERT_TRUE(item) << "layer " << int(armoury[i].layer);
            // Item serials follow from the wearer's serial and the armoury index: the first piece
            // is at +4096 and the tenth at +4105. The same check therefore serves the player and
            // the other character.
            EXPECT_EQ(item->Serial, mobile->Serial + 4096 + i);
            EXPECT_EQ(item->Graphic, armoury[i].graphic);
            // Layer 20 is the only one with a hue; a nonzero hue on another layer would mean that
            // the colours were mixed up.
            EXPECT_EQ(item->Hue, armoury[i].layer == 20 ? 68 : 0);
            EXPECT_EQ(item->Container, mobile->Serial);
            bool drawn = false;
            // A slot counts only if its layer and the serial of its item both match. The item view
            // is tested first because a slot may have none.
            for (const auto& slot : paperdoll.get_Slots())
                drawn |= slot->get_Layer() == armoury[i].layer && slot->get_ItemView() &&
                         slot->get_ItemView()->LocalSerial == item->Serial;
            // The slot check holds for all ten pieces, also for layer 3, which the next check
            // expects to be absent from the figure.
            EXPECT_TRUE(drawn) << "layer " << int(armoury[i].layer);
            // The plate leggings hide the boots, as in the game.
            EXPECT_EQ(figure.contains(TestSupport::SampleWardrobe::PaperdollGumpOffset + armoury[i].animation),
                      armoury[i].layer != 3)
                << "layer " << int(armoury[i].layer);
        }
    }
};

// The steps are queued first and run inside Client::Run, so their order must follow the scene
// names in the variable. Adding or moving a scene means moving its step as well.
TEST_F(SnapshotPaperdollScenesRoadTest, ThePaperdollScenesShowTheirTitlesWornItemsAndFoldedWindows) {
    ::setenv("VESMAR_SNAPSHOT_GUMPS",
             "paperdoll,paperdoll-guerra,paperdoll-sem-titulo,paperdoll-recolhido,recolhidos,paperdoll-outro,"
             "paperdoll-outro-curto",
             1);
    road.Then("the player's paperdoll with the long title wrapped whole, dressed", [](GameController& game) {
        World* world = game.Context().CurrentWorld();
        const auto paperdoll = Paperdoll(VesmarSnapshot::PlayerSerial, LongTitle);
        // Conditions that may not hold yet return false before the first EXPECT. An EXPECT placed
        // above them would record a failure while the scene is still opening.
        if (!paperdoll || !world)
            return false;
        EXPECT_TRUE(paperdoll->get_IsOwn());
        EXPECT_FALSE(paperdoll->get_IsMinimized());
        EXPECT_EQ(paperdoll->X, 660);
        EXPECT_EQ(paperdoll->Y, 30);
        EXPECT_EQ(Shown(*paperdoll, PaperDollGump::NameHue), u"Snapshot");
        EXPECT_EQ(Shown(*paperdoll, PaperDollGump::TitleHue), u"Grão-Mestre Ferreiro e Guardião do Farol do Norte");
        std::vector<std::u16string> titleLines;
        Lines(*paperdoll, PaperDollGump::TitleHue, titleLines);
        // The joined text above proves that nothing was cut; two or more labels prove that the
        // title was really wrapped.
        EXPECT_GE(titleLines.size(), 2u);
        EXPECT_EQ(world->Player->Title, LongTitle);
        // Target 4 is the war button on the player's own paperdoll. The cast gives null for any
        // other kind of control, hence the test before Active is read.
        const auto war = std::dynamic_pointer_cast<Game::UI::Controls::VesmarBarButton>(paperdoll->TutorialTarget(4));
        EXPECT_TRUE(war && !war->Active);
        ExpectDressed(*world, *paperdoll);
        return true;
    });
    road.Then("in war mode", [](GameController& game) {
        const auto paperdoll = Paperdoll(VesmarSnapshot::PlayerSerial, WarTitle);
        if (!paperdoll)
            return false;
        EXPECT_TRUE(game.Context().CurrentWorld()->Player->get_InWarMode());
        const auto war = std::dynamic_pointer_cast<Game::UI::Controls::VesmarBarButton>(paperdoll->TutorialTarget(4));
        EXPECT_TRUE(war && war->Active);
        EXPECT_EQ(Shown(*paperdoll, PaperDollGump::TitleHue), u"Capitão da Guarda e Caçador de Lobos da Serra");
        return true;
    });
    road.Then("the plain name, no title line, at peace again", [](GameController& game) {
        // A title without a comma is all name, so the title hue must have no label left from the
        // war scene.
        const auto paperdoll = Paperdoll(VesmarSnapshot::PlayerSerial, u"Snapshot");
        if (!paperdoll)
            return false;
        EXPECT_FALSE(game.Context().CurrentWorld()->Player->get_InWarMode());
        EXPECT_EQ(Shown(*paperdoll, PaperDollGump::NameHue), u"Snapshot");
        EXPECT_EQ(Shown(*paperdoll, PaperDollGump::TitleHue), u"");
        return true;
    });
    road.Then("folded to its tab", [](GameController&) {
        const auto paperdoll = Paperdoll(VesmarSnapshot::PlayerSerial, LongTitle);
        // The long title is back, so the folded state marks this scene, and X 660 separates it
        // from the next one, where the folded window stands at 100.
        if (!paperdoll || !paperdoll->get_IsMinimized() || paperdoll->X != 660)
            return false;
        EXPECT_TRUE(paperdoll->get_Slots().empty());
        EXPECT_LT(paperdoll->Width, 172);
        EXPECT_EQ(Shown(*paperdoll, PaperDollGump::TitleHue), u"");
        return true;
    });
    road.Then("the folded paperdoll, tracker and server bar side by side", [](GameController& game) {
        const auto paperdoll = Paperdoll(VesmarSnapshot::PlayerSerial, LongTitle);
        const std::shared_ptr<UIManager> windows = Windows();
        if (!paperdoll || !paperdoll->get_IsMinimized() || paperdoll->X != 100 || !windows)
            return false;
        // This check may run on several tries, because the step can still return false below when
        // the tracker or the bar is missing.
        EXPECT_EQ(paperdoll->Y, 100);
        const auto tracker = windows->GetGump<VesmarTutorialGump>();
        if (!tracker)
            return false;
        // A cast to a reference throws std::bad_cast on another service type instead of giving
        // null.
        auto& services = dynamic_cast<ClientProductPacketServices&>(game.Context().Handlers().ProductServices());
        EXPECT_TRUE(services.Features().Tutorial.Collapsed);
        EXPECT_TRUE(tracker->Tab());
        // Each window starts 20 pixels after the right edge of the one before: a paperdoll 80 wide
        // at X 100 would put the tracker at 200.
        EXPECT_EQ(tracker->X, paperdoll->X + paperdoll->Width + 20);
        EXPECT_EQ(tracker->Y, 100);
        std::shared_ptr<Control> bar;
        // The server bar is found by its server serial rather than by its type; disposed windows
        // are passed over because they may still be in the list.
        for (const auto& window : windows->get_Gumps())
            if (window->ServerSerial == 0x7FFFFFE1u && !window->get_IsDisposed())
                bar = window;
        if (!bar)
            return false;
        EXPECT_EQ(bar->X, tracker->X + tracker->Width + 20);
        EXPECT_EQ(bar->Y, 100);
        return true;
    });
    road.Then("another character's paperdoll, dressed, without the menu", [](GameController& game) {
        World* world = game.Context().CurrentWorld();
        const auto paperdoll = Paperdoll(VesmarSnapshot::OtherPaperdollSerial, LongTitle);
        if (!paperdoll || !world)
            return false;
        EXPECT_FALSE(paperdoll->get_IsOwn());
        // The war button belongs to the player's own menu, so the same target must be null here.
        EXPECT_FALSE(paperdoll->TutorialTarget(4));
        EXPECT_EQ(paperdoll->X, 660);
        EXPECT_EQ(Shown(*paperdoll, PaperDollGump::TitleHue), u"Grão-Mestre Ferreiro e Guardião do Farol do Norte");
        const Mobile* other = world->FindMobile(VesmarSnapshot::OtherPaperdollSerial);
        EXPECT_TRUE(other && other->Graphic == 400 && other->Hits == 100 && other->HitsMax == 100);
        ExpectDressed(*world, *paperdoll);
        return true;
    });
    road.Then("and with a short name", [](GameController&) {
        const auto paperdoll = Paperdoll(VesmarSnapshot::OtherPaperdollSerial, u"Lia");
        if (!paperdoll)
            return false;
        EXPECT_EQ(Shown(*paperdoll, PaperDollGump::NameHue), u"Lia");
        return true;
    });
    // Names the last scene of the list. Waiting for an earlier picture could end the road before
    // the later ones were written.
    Saved("paperdoll-outro-curto.png");

    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    // The last picture is left out of this list because the final step has already waited for it.
    for (const char* image : {"paperdoll.png", "paperdoll-guerra.png", "paperdoll-sem-titulo.png",
                              "paperdoll-recolhido.png", "recolhidos.png", "paperdoll-outro.png"})
        EXPECT_TRUE(std::filesystem::exists(folder / "out" / image)) << image;
}

} // namespace
