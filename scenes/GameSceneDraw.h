// GameSceneDraw: the game scene's drawing frame: sky, light pass and world pass, the highlight, the scene's
// layer over the world and the drag box.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Matrix.h"
#include "platform/Point.h"

class EldmoorBatcher2D;
class GameScene;
class GameSceneLights;
class GameSceneRenderList;
class ISceneFeatures;
class ISceneWindowManager;
class RenderTargets;
class World;

class GameSceneDraw {
public:
    // The render list fills the world pass and the lights the light pass; the features draw over heads.
    GameSceneDraw(World& world, GameScene& scene, GameSceneRenderList& renderList, GameSceneLights& lights,
                  ISceneWindowManager& windowManager, ISceneFeatures& features);
    GameSceneDraw(const GameSceneDraw&) = delete;
    GameSceneDraw& operator=(const GameSceneDraw&) = delete;

    // The world into the render targets (the death screen in its place when due); false out of game.
    bool Draw(EldmoorBatcher2D& batcher, RenderTargets& renderTargets);
    void DrawUI(EldmoorBatcher2D& batcher);
    void DrawWorld(EldmoorBatcher2D& batcher, const Platform::Matrix& view, RenderTargets& renderTargets);
    // The view scaled for the fine target; whole pixels when the scale reaches the zoom.
    Platform::Matrix FineMatrix(float scale, const Platform::Matrix& view) const;
    void DrawSelection(EldmoorBatcher2D& batcher, float depth);
    // A pointer that moved since the world was drawn picks again among what that drawing showed,
    // so that a press answers the place under the pointer at the press.
    void PickAtPointer();
    // The pointer of the window at which the last pick chose what lies under it; none while the
    // pointer was off the world.
    const std::optional<Platform::Point>& get_PickedAt() const { return pickedAt_; }

    // Objects drawn by the last world pass.
    std::int32_t ObjectsDrawn = 0;

private:
    World& world_;
    GameScene& scene_;
    GameSceneRenderList& renderList_;
    GameSceneLights& lights_;
    ISceneWindowManager& windowManager_;
    ISceneFeatures& features_;
    // Set by the drawing's pick and by a press's.
    std::optional<Platform::Point> pickedAt_;
};
