// Scene base: disposal runs Unload once, neutral input handlers, and the camera kept in step by Update.
#include <gtest/gtest.h>

#include "config/FrameClock.h"
#include "scenes/Scene.h"
#include "ui/Mouse.h"

namespace {

// Counts calls to Unload and still forwards to the base, so the disposal test sees the real state
// change as well as the count. The other tests use it as a plain concrete Scene.
class CountingScene final : public Scene {
public:
    int unloads = 0;
    void Unload() override {
        ++unloads;
        Scene::Unload();
    }
};

} // namespace

TEST(SceneTest, DisposingTwiceUnloadsOnce) {
    CountingScene scene;
    scene.Load();
    EXPECT_TRUE(scene.IsLoaded());
    scene.Dispose();
    scene.Dispose();
    EXPECT_EQ(scene.unloads, 1);
    EXPECT_FALSE(scene.IsLoaded());
    EXPECT_TRUE(scene.IsDestroyed());
}

TEST(SceneTest, TheBaseHandlesNoInputAndHasTheStandardZoomLimits) {
    CountingScene scene;
    EXPECT_FALSE(scene.OnMouseUp(1));
    EXPECT_FALSE(scene.OnMouseWheel(true));
    EXPECT_FALSE(scene.OnMouseDragging());
    EXPECT_EQ(scene.Camera.get_ZoomMin(), 0.5f);
    EXPECT_EQ(scene.Camera.get_ZoomMax(), 2.5f);
    EXPECT_EQ(scene.Camera.get_ZoomStep(), 0.1f);
    EXPECT_EQ(scene.RenderedObjectsCount, 0);
}

TEST(SceneTest, UpdateCopiesTheFrameTimeAndMouseIntoTheCameraAndRebuildsIt) {
    CountingScene scene;
    const float savedDelta = FrameClock::Delta;
    const Platform::Point savedMouse = Mouse::Current().Position;
    Mouse::Current().Position = {12, 34};
    // Two rounds with different values show that the copy happens on every Update: the mouse x is
    // 17 in the first and 22 in the second.
    for (float delta : {0.016f, 0.05f}) {
        FrameClock::Delta = delta;
        Mouse::Current().Position.x += 5;
        scene.Update();
        EXPECT_EQ(scene.Camera.FrameTime, delta);
        EXPECT_EQ(scene.Camera.Mouse.x, Mouse::Current().Position.x);
        EXPECT_EQ(scene.Camera.Mouse.y, 34);
        EXPECT_FALSE(scene.Camera.IsDirty());
    }
    // The mouse and frame delta are global, so the saved values go back for the tests that follow.
    Mouse::Current().Position = savedMouse;
    FrameClock::Delta = savedDelta;
}
