// WorldViewRoadTest: a shard road over the world view, with where its pixels lie in the window.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <optional>

#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/ShardRoad.h"
#include "game/GameObject.h"
#include "game/ITextureCaches.h"
#include "game/Mobile.h"
#include "game/World.h"
#include "platform/Matrix.h"
#include "scenes/GameScene.h"

namespace AppTest {

// Where a point of the game's world view pixels lies in its window, through its camera.
inline Platform::Point WorldInWindow(GameController& game, Platform::Point world) {
    ::Camera& camera = game.Context().CurrentGameScene()->Camera;
    const Platform::Vector2 at =
        Platform::Matrix::Transform(Platform::Vector2{float(world.x), float(world.y)}, camera.ViewMatrix());
    return {camera.Bounds.x + int(at.x), camera.Bounds.y + int(at.y)};
}

// The middle of the object in the window as the world drew it last: a mobile's frame, an item's art;
// none before it is drawn.
inline std::optional<Platform::Point> ObjectInWindow(GameController& game, GameObject& object) {
    Platform::Point at;
    if (auto* mobile = dynamic_cast<Mobile*>(&object)) {
        const Platform::Rectangle& frame = mobile->FrameBounds;
        if (frame.width <= 0 || frame.height <= 0)
            return std::nullopt;
        const int x = mobile->ScreenPosition.X + int(mobile->Offset.x) + 22;
        const int y = mobile->ScreenPosition.Y + int(mobile->Offset.y - mobile->Offset.z) + 19;
        at = {x - frame.x + frame.width / 2, y - frame.y + frame.height / 2};
    } else {
        const auto art =
            object.world.Services().Textures().GetArt(object.Graphic + ITextureCaches::StaticArtBase);
        if (!art.Texture)
            return std::nullopt;
        at = {object.ScreenPosition.X + 22, object.ScreenPosition.Y + 44 - art.Source.height / 2};
    }
    return WorldInWindow(game, at);
}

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
        return WorldInWindow(game, world);
    }
};

} // namespace AppTest
