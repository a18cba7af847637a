// The road of `make run`: the test-shard program started as tools/run-client starts it, over its own
// accounts file, and the production client logged into it. Entering the world leaves the view to the
// world; a single click names the neighbour over its head, and the war-mode and skills requests come
// back answered.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "app/ShardProgramRoad.h"
#include "features/skills/VesmarSkillsGump.h"
#include "game/GameActions.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/TextContainer.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/MessageType.h"
#include "gumps/MessageBoxGump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/WorldViewportGump.h"
#include "platform/Event.h"
#include "platform/RenderTarget2D.h"
#include "render/Camera.h"
#include "render/RenderTargets.h"
#include "scenes/GameScene.h"
#include "support/TestPaths.h"
#include "ui/KeyCodes.h"
#include "ui/controls/Button.h"
#include "ui/controls/Label.h"

namespace {

using TestSupport::TestLoginShard;

class RunShardRoadTest : public AppTest::ShardProgramRoadTest {
protected:
    RunShardRoadTest() : ShardProgramRoadTest("run-shard-road") {}

    static constexpr std::uint32_t Neighbour = 0x00000B01;
    // The game scene with the neighbour in it and the player's status, which the shard sends last
    // but the world packets.
    static bool Entered(GameController& game) {
        World* world = GameWorld(game);
        return world && world->FindMobile(Neighbour) && world->Player->HitsMax > 0;
    }
    static std::shared_ptr<Game::UI::Gumps::PaperDollGump> Paperdoll() {
        const auto open = Windows()->GetGump<Game::UI::Gumps::PaperDollGump>();
        return open && !open->get_IsDisposed() ? open : nullptr;
    }
    static Platform::Point ViewCentre(GameController& game) {
        const Platform::Rectangle& view = game.Context().CurrentGameScene()->Camera.Bounds;
        return {view.x + view.width / 2, view.y + view.height / 2};
    }
};

TEST_F(RunShardRoadTest, EnteringTheWorldLeavesTheViewCentreToTheWorld) {
    // Every window that covered the centre in a frame, once each.
    std::set<std::string> covering;
    int frames = 0;
    road.Then("in the world with what the login brings", [](GameController& game) { return Entered(game); });
    // Each frame until the answers to what the client asks as it enters have come (its own use of
    // the character goes out after a delay).
    road.Then("no window lies over the view's centre for 300 frames", [&](GameController& game) {
        const Platform::Point centre = ViewCentre(game);
        for (const auto& window : Windows()->get_Gumps()) {
            // The frame around the world's view leaves its inside to the world; the paperdoll is the
            // answer to the client's own request as it enters, as every shard gives it.
            if (window->get_IsDisposed() || !window->IsVisible ||
                std::dynamic_pointer_cast<WorldViewportGump>(window) ||
                std::dynamic_pointer_cast<Game::UI::Gumps::PaperDollGump>(window))
                continue;
            const auto& shown = *window;
            if (centre.x >= window->X && centre.x < window->X + window->Width && centre.y >= window->Y &&
                centre.y < window->Y + window->Height)
                covering.insert(typeid(shown).name());
        }
        return ++frames >= 300;
    });
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
    EXPECT_TRUE(covering.empty()) << "over the centre: " << *covering.begin();
}

TEST_F(RunShardRoadTest, TheShardNamesAClickedMobileAndAnswersTheWarModeAndSkillsRequests) {
    const auto label = [](GameController& game) -> const TextObject* {
        Mobile* mobile = GameWorld(game)->FindMobile(Neighbour);
        if (!mobile || !mobile->TextContainer)
            return nullptr;
        for (LinkedObject* node = mobile->TextContainer->FirstChild; node; node = node->Next)
            if (const auto* text = static_cast<TextObject*>(node);
                text->Text == u"Brann" && text->Type == std::uint8_t(MessageType::Label))
                return text;
        return nullptr;
    };
    road.Then("in the world with what the login brings", [](GameController& game) { return Entered(game); });
    int tried = 0;
    road.Then("the pointer rests on the neighbour's figure", [&](GameController& game) {
        Mobile* mobile = GameWorld(game)->FindMobile(Neighbour);
        if (tried > 0 && tried % 2 == 0 && Selected(game).MouseOverObject == mobile)
            return true;
        // A second of game time before the first press: one as soon as the game starts would pair
        // with the start. Then points around the middle of the figure last drawn, each place for
        // two frames, until the pick names it.
        if (tried == 0)
            clock->now += 1000 * Platform::GameTime::TicksPerMillisecond;
        const Platform::Rectangle& view = game.Context().CurrentGameScene()->Camera.Bounds;
        const Platform::Rectangle& frame = mobile->FrameBounds;
        const int place = tried++ / 2, dx = place % 7 - 3, dy = place / 7 % 7 - 3;
        PointAt(game, view.x + mobile->ScreenPosition.X + 22 - frame.x + frame.width / 2 + 2 * dx,
                view.y + mobile->ScreenPosition.Y + 19 - frame.y + frame.height / 2 + 2 * dy);
        return false;
    });
    road.Then("a click on it", [&](GameController& game) {
        Button(game, Platform::EventType::MouseButtonDown);
        Button(game, Platform::EventType::MouseButtonUp);
        return true;
    });
    road.Then("the shard's label names it over its head", [&](GameController& game) {
        const TextObject* text = label(game);
        return text && text->HasLiveText();
    });
    road.Then("Tab held down asks for war", [](GameController& game) {
        Key(game, Platform::EventType::KeyDown, KeyCodes::Tab);
        return true;
    });
    road.Then("the shard's answer puts the player at war",
              [](GameController& game) { return GameWorld(game)->Player->IsWarMode; });
    road.Then("Tab let go asks for peace", [](GameController& game) {
        Key(game, Platform::EventType::KeyUp, KeyCodes::Tab);
        return true;
    });
    road.Then("the shard's answer brings peace",
              [](GameController& game) { return !GameWorld(game)->Player->IsWarMode; });
    bool more = false;
    road.Then("the top bar's paperdoll button asks the shard for the paperdoll", [&](GameController& game) {
        if (Paperdoll())
            return true;
        // Through "More" on a narrow bar.
        if (const auto button = TopBarButton(1))
            ClickOn(game, *button);
        else if (const auto bar = Windows()->GetGump<Game::UI::Gumps::TopBarGump>(); bar && !more)
            more = ClickOn(game, *bar->get_More());
        return false;
    });
    road.Then("the paperdoll's skills button asks for the skills", [this](GameController& game) {
        const auto button = Paperdoll()->TutorialTarget(3);
        return button && ClickOn(game, *button);
    });
    road.Then("the shard's list fills the skills window", [](GameController&) {
        for (const auto& window : Windows()->get_Gumps())
            if (const auto skills = std::dynamic_pointer_cast<VesmarSkillsGump>(window);
                skills && !skills->get_IsDisposed())
                return skills->Rows().size() == std::size_t(TestLoginShard::SkillCount);
        return false;
    });
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
}

TEST_F(RunShardRoadTest, TheLostConnectionBoxDrawsItsTextAboveItsOkButtonWhichLeadsBackToTheLogin) {
    using Game::UI::Gumps::MessageBoxGump;
    const auto box = [] {
        const auto open = Windows()->GetGump<MessageBoxGump>();
        return open && !open->get_IsDisposed() ? open : nullptr;
    };
    const auto okButton = [](const MessageBoxGump& window) -> std::shared_ptr<Game::UI::Controls::Button> {
        for (const auto& button : window.FindControls<Game::UI::Controls::Button>())
            if (button->ButtonID == MessageBoxGump::OkButton && !button->get_IsDisposed())
                return button;
        return nullptr;
    };
    road.Then("in the world with what the login brings", [](GameController& game) { return Entered(game); });
    road.Then("the shard is asked to drop the connection", [](GameController& game) {
        GameActions::Say(*GameWorld(game), TestLoginShard::DropCommand);
        return true;
    });
    int frames = 0;
    road.Then("the box shows its text above its OK button, both drawn", [&](GameController& game) {
        const auto window = box();
        if (!window || ++frames < 5)
            return false;
        const auto ok = okButton(*window);
        const auto labels = window->FindControls<Game::UI::Controls::Label>();
        if (!ok || labels.size() != 1) {
            ADD_FAILURE() << "the box has no OK button or no single text";
            return true;
        }
        const auto& text = *labels.front();
        EXPECT_GT(text.Width, 0);
        EXPECT_LE(text.Y + text.Height, ok->Y) << "the text ends above the button";
        EXPECT_LE(text.X + text.Width, window->Width) << "the text stays inside the box";
        EXPECT_EQ(ok->X + ok->Width / 2, window->Width / 2) << "the button is centred";
        EXPECT_LE(ok->Y + ok->Height, window->Height);
        // The button's face differs from the frame behind it.
        const Platform::Rectangle face{window->X + ok->X, window->Y + ok->Y, ok->Width, ok->Height};
        const Platform::Rectangle below{face.x, face.y + face.height + 2, face.width, 1};
        std::vector<std::uint32_t> pixels(std::size_t(face.width * face.height)),
            frame(std::size_t(below.width));
        game.get_RenderTargets().InterfaceTarget()->GetData(face, std::span(pixels));
        game.get_RenderTargets().InterfaceTarget()->GetData(below, std::span(frame));
        std::size_t differing = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i)
            differing += pixels[i] != frame[i % frame.size()];
        EXPECT_GT(differing, pixels.size() / 2) << "the OK button is drawn";
        return true;
    });
    road.Then("a click on OK", [&](GameController& game) {
        const auto window = box();
        const auto ok = window ? okButton(*window) : nullptr;
        return ok && ClickOn(game, *ok);
    });
    road.Then("the login scene", [](GameController& game) {
        return !game.Context().CurrentGameScene() && !Windows()->GetGump<MessageBoxGump>();
    });
    Client::Run(nullptr);
    EXPECT_EQ(road.Failed, "");
}

} // namespace
