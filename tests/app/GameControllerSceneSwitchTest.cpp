// The game controller's scene switch from inside the running scene: the old scene is unloaded at once
// but lives until the frame's update has returned.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/GameControllerSupport.h"

using namespace ControllerTest;

namespace {

// Switches to a new scene from its own update and goes on using itself afterwards.
class SwitchingScene : public RecordingScene {
public:
    SwitchingScene(RecordingServices& s, GameController& game, std::shared_ptr<bool> alive)
        : RecordingScene(s, "Switching"), services_(s), game_(game), alive_(std::move(alive)) {}
    ~SwitchingScene() override { *alive_ = false; }

    void Update() override {
        game_.SetScene(std::make_unique<RecordingScene>(services_, "Next"));
        services_.Add(std::string("after the switch, loaded ") + (IsLoaded() ? "yes" : "no"));
    }

private:
    RecordingServices& services_;
    GameController& game_;
    std::shared_ptr<bool> alive_;
};

} // namespace

TEST(GameControllerSceneSwitch, ASceneSwitchingFromItsUpdateLivesUntilTheUpdateReturns) {
    Fixture f("controller-switch");
    f.game->Initialize();
    auto alive = std::make_shared<bool>(true);
    f.game->SetScene(std::make_unique<SwitchingScene>(*f.services, *f.game, alive));
    f.services->Clear();
    f.game->Update(Fixture::Time(1000, 20));
    const auto& calls = f.services->calls;
    const auto at = std::find(calls.begin(), calls.end(), "Switching.Unload");
    ASSERT_NE(at, calls.end());
    EXPECT_EQ(*std::next(at), "Next.Load");
    EXPECT_EQ(*std::next(at, 2), "after the switch, loaded no");
    EXPECT_FALSE(*alive) << "gone once the frame's update returned";
    EXPECT_TRUE(f.game->CurrentScene()->IsLoaded());
}

TEST(GameControllerSceneSwitch, ASceneReplacedOutsideAnUpdateGoesAtTheEndOfTheNextUpdate) {
    Fixture f("controller-switch-outside");
    f.game->Initialize();
    auto alive = std::make_shared<bool>(true);
    f.game->SetScene(std::make_unique<SwitchingScene>(*f.services, *f.game, alive));
    f.game->SetScene(std::make_unique<RecordingScene>(*f.services, "Other"));
    EXPECT_TRUE(*alive) << "a key handler of the old scene may still be running";
    f.game->Update(Fixture::Time(1000, 20));
    EXPECT_FALSE(*alive);
}
