// WorldViewRoadTest: a shard road over the world view, with where its pixels lie in the window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "app/GameContext.h"
#include "app/GameController.h"
#include "app/ShardRoad.h"
#include "game/GameObject.h"
#include "game/ITextureCaches.h"
#include "game/Mobile.h"
#include "game/World.h"
#include "platform/Matrix.h"
#include "platform/RenderTarget2D.h"
#include "scenes/GameScene.h"

namespace AppTest {

// The channels of a pixel read from a render target (RGBA in memory order).
inline std::uint8_t Red(std::uint32_t p) { return std::uint8_t(p); }
inline std::uint8_t Green(std::uint32_t p) { return std::uint8_t(p >> 8); }
inline std::uint8_t Blue(std::uint32_t p) { return std::uint8_t(p >> 16); }
inline std::uint8_t Alpha(std::uint32_t p) { return std::uint8_t(p >> 24); }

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
    // The serials the shard heard in the packets of the id (the serial follows the id).
    std::vector<std::uint32_t> SerialsIn(std::uint8_t id) const {
        std::vector<std::uint32_t> serials;
        for (const Bytes& packet : Received(id))
            if (packet.size() >= 5)
                serials.push_back(std::uint32_t(packet[1]) << 24 | std::uint32_t(packet[2]) << 16 |
                                  std::uint32_t(packet[3]) << 8 | packet[4]);
        return serials;
    }
    // The area's pixels of the target, row by row; none when there is no target or the area leaves it.
    static std::vector<std::uint32_t> TargetPixels(const Platform::RenderTarget2D* target, Platform::Rectangle area) {
        if (!target || area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 ||
            area.x + area.width > target->Width() || area.y + area.height > target->Height())
            return {};
        std::vector<std::uint32_t> pixels(std::size_t(area.width) * std::size_t(area.height));
        target->GetData(area, std::span(pixels));
        return pixels;
    }
    // Where a point of the world view's pixels lies in the window, through the camera.
    static Platform::Point InWindow(GameController& game, Platform::Point world) {
        return WorldInWindow(game, world);
    }
};

} // namespace AppTest
