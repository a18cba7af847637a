// WorldViewRoadTest: a shard road over the world view, with where its pixels lie in the window.
#pragma once

#include <cstddef>
#include <cstdlib>

#include "app/GameContext.h"
#include "app/ShardRoad.h"
#include "platform/Matrix.h"
#include "scenes/GameScene.h"

namespace AppTest {

class WorldViewRoadTest : public ShardRoadTest {
protected:
    using ShardRoadTest::ShardRoadTest;
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ShardRoadTest::SetUp();
    }

    // The game connection the shard plays to.
    std::size_t Connection() const {
        std::size_t connection = 0;
        for (const TestSupport::TestLoginShard::Packet& p : shard.Packets())
            if (p.server == TestSupport::TestLoginShard::Server::Game)
                connection = p.connection;
        return connection;
    }
    static GameScene& SceneOf(GameController& game) { return *game.Context().CurrentGameScene(); }
    // Where a point of the world view's pixels lies in the window, through the camera.
    static Platform::Point InWindow(GameController& game, Platform::Point world) {
        ::Camera& camera = SceneOf(game).Camera;
        const Platform::Vector2 at = Platform::Matrix::Transform(
            Platform::Vector2{float(world.x), float(world.y)}, camera.ViewMatrix());
        return {camera.Bounds.x + int(at.x), camera.Bounds.y + int(at.y)};
    }
};

} // namespace AppTest
