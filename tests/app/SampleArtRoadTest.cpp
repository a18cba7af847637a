// The roads of the sample game folder's art: the production program logs into the local test shard
// as `make run` does, opens the usual windows, goes to war and back, and logs no missing art, while
// every picture its windows name is there; and a mobile beside the character stays drawn in every
// action the shard plays on it and while it stands at war.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/WorldViewRoad.h"
#include "game/GameActions.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/BulletinBoardGump.h"
#include "gumps/TopBarGump.h"
#include "platform/RenderTarget2D.h"
#include "render/RenderTargets.h"
#include "support/CompanionBodies.h"
#include "support/CraftBodies.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/QuestBodies.h"
#include "support/SampleGameFolder.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/ResizePic.h"
#include <list>

namespace {

using Game::UI::Controls::Control;
using TestSupport::PacketBuilder;
using TestSupport::TestLoginShard;
using Bytes = std::vector<std::uint8_t>;

// What the local shard of `make run` shows a character: a neighbour that is also its pet and offers
// a quest, a boss, a smith's book, a vendor, the status and the paperdoll, a backpack and a spellbook.
TestLoginShard::Options Session() {
    TestLoginShard::Character character = TestLoginShard::Dressed("Ardan", false);
    const TestLoginShard::Container book = TestLoginShard::SampleSpellbook();
    character.equipment.push_back(TestLoginShard::SpellbookOf(book));
    TestLoginShard::Options options = AppTest::ShardRoadTest::AccountWithBackpack(std::move(character));
    options.containers.push_back(book);
    const TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
    options.mobiles = {neighbour};
    using TestSupport::QuestBodies;
    options.worldPackets = {
        QuestBodies::Packet(QuestBodies::MarksBody({{neighbour.serial, 2}})),
        QuestBodies::Packet(QuestBodies::WindowBody(QuestBodies::SampleOffer())),
        TestSupport::CraftBodies::Packet(
            TestSupport::CraftBodies::BookBody(TestSupport::CraftBodies::SampleBook())),
        TestSupport::CompanionBodies::Pets({{neighbour.serial, u"Brann", 4, 30, 1, 3, 0, 90}}),
        TestSupport::CompanionBodies::BossBar(0x00000C01, 70, 2, {50}, u"Ancient Drake"),
    };
    options.playerStatus = true;
    options.paperdolls = true;
    options.vendor = TestLoginShard::SampleVendor();
    return options;
}

// The shard's war answer (0x72): war or peace.
Bytes WarMode(bool war) {
    return PacketBuilder::Fixed(0x72).U8(war ? 1 : 0).U8(0).U8(0x32).U8(0).Build();
}

// Every picture a window names that the interface art does not hold, as "window: art".
std::vector<std::string> MissingPictures(const std::list<std::shared_ptr<Control>>& windows) {
    using namespace Game::UI::Controls;
    std::vector<std::string> missing;
    for (const std::shared_ptr<Control>& window : windows) {
        if (window->get_IsDisposed())
            continue;
        std::vector<std::uint32_t> named;
        for (const auto& pic : window->FindControls<GumpPic>())
            named.push_back(pic->get_Graphic());
        for (const auto& tiled : window->FindControls<GumpPicTiled>())
            named.push_back(tiled->get_Graphic());
        for (const auto& frame : window->FindControls<ResizePic>())
            named.push_back(frame->Graphic);
        for (const auto& button : window->FindControls<Button>())
            if (button->get_ButtonGraphicNormal() != 0)
                named.push_back(button->get_ButtonGraphicNormal());
        const auto& shown = *window;
        for (const std::uint32_t art : named)
            if (!InterfaceArt::Exists(art))
                missing.push_back(std::string(typeid(shown).name()) + ": " + std::to_string(art));
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    return missing;
}

class SampleArtRoadTest : public AppTest::WorldViewRoadTest {
protected:
    SampleArtRoadTest() : WorldViewRoadTest("sample-art-road", Session()) {}
    // The area's pixels of the interface target, none when it leaves the target.
    static std::vector<std::uint32_t> Interface(GameController& game, Platform::Rectangle area) {
        return TargetPixels(game.get_RenderTargets().InterfaceTarget(), area);
    }
};

TEST_F(SampleArtRoadTest, TheUsualWindowsAndWarModeLogNoMissingArtAndNameOnlyPicturesTheFolderHolds) {
    TestSupport::LogCapture log;
    // The pointer drawn with the frame, from its art, as it asks for it every frame.
    Settings::Current->RunMouseInASeparateThread = false;
    int frames = 0;
    const auto after = [&frames](int wanted) { return ++frames >= wanted ? (frames = 0, true) : false; };
    road.Then("in the world", [&](GameController& game) { return GameWorld(game) && after(30); });
    road.Then("the pointer over the world", [&](GameController& game) {
        const Platform::Rectangle client = game.get_ClientBounds();
        PointAt(game, client.width / 2 + 40, client.height / 2 + 40);
        return after(10);
    });
    // The bar's windows: the mini map, the paperdoll, the backpack, the journal, the world map, the
    // communication, the hotbar, the assistant, the pets, the news and the store.
    for (const std::int32_t kind : {0, 1, 2, 3, 6, 4, 12, 13, 15, 10, 16}) {
        road.Then("the bar's button " + std::to_string(kind), [&, kind](GameController&) {
            if (frames == 0) {
                const auto bar = Windows()->GetGump<Game::UI::Gumps::TopBarGump>();
                if (!bar)
                    return false;
                bar->OnButtonClick(kind);
            }
            return after(15);
        });
    }
    Platform::Rectangle boardArea{};
    std::vector<std::uint32_t> boardPixels;
    road.Then("the board is asked for", [&, asked = false](GameController& game) mutable {
        if (!asked)
            GameActions::Say(*GameWorld(game), TestLoginShard::BoardCommand);
        asked = true;
        const auto board = Windows()->GetGump<Game::UI::Gumps::BulletinBoardGump>();
        if (!board || !after(15))
            return false;
        boardArea = {board->X + 20, board->Y + 60, board->Width - 40, board->Height - 80};
        boardPixels = Interface(game, boardArea);
        return true;
    });
    road.Then("at war, the pointer over the world", [&](GameController& game) {
        if (frames++ == 0)
            shard.SendToGame(Connection(), WarMode(true));
        const Platform::Rectangle client = game.get_ClientBounds();
        PointAt(game, client.width / 2 - 40 + frames, client.height / 2 + 30);
        return GameWorld(game)->Player->IsWarMode && frames > 20 ? (frames = 0, true) : false;
    });
    std::vector<std::string> missing;
    std::size_t windows = 0;
    road.Then("at peace again, every window's pictures are there", [&](GameController& game) {
        if (frames++ == 0)
            shard.SendToGame(Connection(), WarMode(false));
        if (GameWorld(game)->Player->IsWarMode || frames < 20)
            return false;
        missing = MissingPictures(Windows()->get_Gumps());
        windows = Windows()->get_Gumps().size();
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    EXPECT_TRUE(log.Contains("Running game...")) << "the program's log is the one read";
    EXPECT_GE(windows, 8u) << "the windows were open";
    for (const std::string& picture : missing)
        ADD_FAILURE() << "no art for " << picture;
    // The board's dark text needs its light picture behind it.
    ASSERT_FALSE(boardPixels.empty())
        << "the board has no size: " << boardArea.width << "x" << boardArea.height;
    const auto light = std::count_if(boardPixels.begin(), boardPixels.end(), [](std::uint32_t p) {
        return (p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF) > 3 * 140;
    });
    EXPECT_GT(light, std::ptrdiff_t(boardPixels.size() / 2)) << "the board's picture is light";
    for (const TestSupport::LogCapture::Line& line : log.Lines())
        EXPECT_EQ(line.text.find("Texture not found"), std::string::npos) << line.text;
    EXPECT_TRUE(shard.Faults().empty());
}

// The neighbour in every action the shard may play on it (0x6E) and at war (0x77's war bit): its
// frame is drawn each time, where the ground shows once it has gone.
class SampleActionsRoadTest : public AppTest::WorldViewRoadTest {
protected:
    SampleActionsRoadTest() : WorldViewRoadTest("sample-actions-road", Neighbourhood()) {}
    static TestLoginShard::Options Neighbourhood() {
        TestLoginShard::Options options = Account(TestLoginShard::Dressed("Ardan", false));
        TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
        neighbour.hits = neighbour.hitsMax;
        options.mobiles = {neighbour};
        return options;
    }
    Mobile* Neighbour(GameController& game) const {
        World* world = GameWorld(game);
        return world ? world->FindMobile(neighbour.serial) : nullptr;
    }
    // The action played a few times over, slowly.
    Bytes Action(std::uint16_t action) const {
        return PacketBuilder::Fixed(0x6E)
            .U32(neighbour.serial)
            .U16(action)
            .U8(0)
            .U8(0)
            .U8(0)
            .U8(3)
            .U8(0)
            .U8(1)
            .U8(20)
            .Build();
    }
    // The neighbour where it stands, at war or at peace.
    Bytes Moving(bool war) const {
        return PacketBuilder::Fixed(0x77)
            .U32(neighbour.serial)
            .U16(neighbour.body)
            .U16(neighbour.x)
            .U16(neighbour.y)
            .U8(std::uint8_t(neighbour.z))
            .U8(neighbour.direction)
            .U16(neighbour.hue)
            .U8(war ? 0x40 : 0)
            .U8(neighbour.notoriety)
            .Build();
    }
    // The area of the world target the neighbour's frame covered in the last frame drawn.
    Platform::Rectangle FrameArea(GameController& game) const {
        const Mobile& mobile = *Neighbour(game);
        const Platform::Rectangle& frame = mobile.FrameBounds;
        const int x = mobile.ScreenPosition.X + int(mobile.Offset.x) + 22;
        const int y = mobile.ScreenPosition.Y + int(mobile.Offset.y - mobile.Offset.z) + 19;
        return {x - frame.x, y - frame.y, frame.width, frame.height};
    }
    static std::vector<std::uint32_t> Pixels(GameController& game, Platform::Rectangle area) {
        return TargetPixels(game.get_RenderTargets().WorldTarget(), area);
    }

    const TestLoginShard::Mobile neighbour = TestLoginShard::SampleMobile();
};

TEST_F(SampleActionsRoadTest, AMobileStaysDrawnInEveryActionItPlaysAndAtWar) {
    struct Case {
        std::string name;
        Bytes packet;
        std::vector<int> groups; // the groups it may play
        int group = -1;
        Platform::Rectangle area{};
        std::vector<std::uint32_t> pixels;
    };
    std::vector<Case> cases;
    const struct {
        const char* name;
        std::uint16_t action;
    } actions[] = {{"one-handed strike", 9},
                   {"unarmed strike", 10},
                   {"unarmed swing", 11},
                   {"two-handed strike", 12},
                   {"two-handed swing", 13},
                   {"thrust", 14},
                   {"directed spell", 16},
                   {"area spell", 17},
                   {"bow shot", 18},
                   {"crossbow shot", 19},
                   {"hit", 20},
                   {"fall back", 21},
                   {"fall forward", 22},
                   {"block", 30},
                   {"punch", 31},
                   {"bow", 32},
                   {"salute", 33},
                   {"eat", 34}};
    // At war first: an action the shard plays is shown over the war stance.
    cases.push_back({"standing at war", Moving(true), {7, 8}, -1, {}, {}});
    for (const auto& a : actions)
        cases.push_back({a.name, Action(a.action), {a.action}, -1, {}, {}});

    int frames = 0;
    road.Then("the neighbour stands drawn", [&](GameController& game) {
        const Mobile* mobile = Neighbour(game);
        return mobile && mobile->FrameBounds.width > 0 && ++frames > 20 ? (frames = 0, true) : false;
    });
    for (Case& c : cases) {
        road.Then(c.name, [&, matched = 0](GameController& game) mutable {
            if (frames++ % 60 == 0)
                shard.SendToGame(Connection(), c.packet);
            Mobile& mobile = *Neighbour(game);
            c.group = mobile.GetGroupForAnimation();
            const bool playing = std::find(c.groups.begin(), c.groups.end(), c.group) != c.groups.end();
            matched = playing ? matched + 1 : 0;
            // A frame drawn in that group since the last look.
            if (matched < 3)
                return false;
            c.area = FrameArea(game);
            c.pixels = Pixels(game, c.area);
            frames = 0;
            return true;
        });
        if (&c == &cases.front())
            road.Then("back at peace", [&](GameController&) {
                if (frames++ == 0)
                    shard.SendToGame(Connection(), Moving(false));
                return frames > 20 ? (frames = 0, true) : false;
            });
    }
    std::vector<std::vector<std::uint32_t>> ground(cases.size());
    road.Then("the neighbour leaves and the ground shows", [&](GameController& game) {
        if (frames++ == 0)
            shard.SendToGame(Connection(), PacketBuilder::Fixed(0x1D).U32(neighbour.serial).Build());
        if (Neighbour(game) || frames < 40)
            return false;
        for (std::size_t i = 0; i < cases.size(); ++i)
            ground[i] = Pixels(game, cases[i].area);
        return true;
    });
    LeaveWorld();

    Client::Run(nullptr);
    ASSERT_EQ(road.Failed, "");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_NE(std::find(c.groups.begin(), c.groups.end(), c.group), c.groups.end())
            << "plays " << c.group;
        ASSERT_GT(c.area.width, 0) << "no frame drawn";
        ASSERT_FALSE(c.pixels.empty()) << "the frame lies outside the world";
        ASSERT_EQ(ground[i].size(), c.pixels.size());
        std::size_t figure = 0;
        for (std::size_t p = 0; p < c.pixels.size(); ++p)
            figure += c.pixels[p] != ground[i][p];
        EXPECT_GT(figure, c.pixels.size() / 4) << "the figure's pixels over the ground";
    }
    EXPECT_TRUE(shard.Faults().empty());
}

} // namespace
