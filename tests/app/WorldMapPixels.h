// Reading the running client's world map back from the interface target, for the road tests that
// look for a member's dot.
#pragma once

#include <cstdint>
#include <span>

#include "app/GameController.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/WorldMapGump.h"
#include "platform/Texture2D.h"
#include "render/RenderTargets.h"

namespace AppTest {

// The interface target's pixel under the bottom-left of a member's square at (x, y), as the map
// places it.
inline std::uint32_t MemberPixel(GameController& game, const WorldMapGump& map, const World& world, std::uint16_t x,
                                 std::uint16_t y) {
    const WorldMapGump::Frame frame = map.FrameAt(map.X, map.Y, 0);
    Platform::Point r = WorldMapGump::RotatePoint(x - world.Player->X, y - world.Player->Y, 1,
                                                  WorldMapGump::Zooms[std::size_t(map.ZoomIndex)],
                                                  map.FlipMap ? 45.0f : 0.0f);
    r = WorldMapGump::AdjustPosition(r.x, r.y, frame.HalfWidth - 4, frame.HalfHeight - 4);
    std::uint32_t pixel = 0;
    game.get_RenderTargets().InterfaceTarget()->GetData(
        Platform::Rectangle{frame.Gx + frame.HalfWidth + r.x - 2, frame.Gy + frame.HalfHeight + r.y + 1, 1, 1},
        std::span(&pixel, 1));
    return pixel;
}

} // namespace AppTest
