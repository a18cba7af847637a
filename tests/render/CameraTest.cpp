// The camera: zoom steps and clamps, the view matrix, screen-to-world points and the eased peek.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/Camera.h"

using namespace Platform;

namespace {

// One frame of the scene's update: the elapsed time, then the rebuild.
void Frame(Camera& camera, float seconds) {
    camera.FrameTime = seconds;
    camera.MarkDirty();
    camera.UpdateMatrices();
}

// Frames until the peek stops moving.
void Settle(Camera& camera, float seconds) {
    for (int i = 0; i < 5000; ++i) {
        const Vector2 before = camera.PeekOffset();
        Frame(camera, seconds);
        if (camera.PeekOffset() == before) {
            return;
        }
    }
}

Camera SceneCamera(Rectangle bounds) {
    Camera camera(0.5f, 2.5f, 0.1f);
    camera.Bounds = bounds;
    return camera;
}

} // namespace

TEST(CameraTest, ZoomStepsAndIsClampedToItsLimits) {
    Camera camera(0.5f, 2.5f, 0.1f);
    EXPECT_EQ(camera.get_Zoom(), 1);
    EXPECT_EQ(camera.get_InverseZoom(), 1);
    EXPECT_TRUE(camera.IsDirty());
    const struct {
        float start;
        int step; // -1 ZoomIn, +1 ZoomOut, 0 set_Zoom(start) only
        float expected;
    } cases[] = {
        {3, 0, 2.5f},    {0.1f, 0, 0.5f}, {1.7f, 0, 1.7f}, {0.5f, -1, 0.5f},
        {2.5f, 1, 2.5f}, {1, -1, 0.9f},   {1, 1, 1.1f},
    };
    for (const auto& c : cases) {
        camera.set_Zoom(c.start);
        EXPECT_TRUE(camera.IsDirty()) << c.start;
        camera.UpdateMatrices();
        EXPECT_FALSE(camera.IsDirty()) << c.start;
        if (c.step != 0) {
            c.step < 0 ? camera.ZoomIn() : camera.ZoomOut();
            EXPECT_TRUE(camera.IsDirty()) << c.start;
        }
        EXPECT_FLOAT_EQ(camera.get_Zoom(), c.expected) << c.start << " step " << c.step;
    }
}

TEST(CameraTest, TheViewScalesAboutTheViewportCentreAndTheInverseUndoesIt) {
    Camera camera = SceneCamera({10, 20, 200, 100});
    camera.set_Zoom(2);
    camera.UpdateMatrices();
    EXPECT_FALSE(camera.IsDirty());
    EXPECT_EQ(camera.get_InverseZoom(), 0.5f);
    const Matrix expected = Matrix::CreateTranslation(-100, -50, 0) * Matrix::CreateScale(0.5f, 0.5f, 1) *
                            Matrix::CreateTranslation(100, 50, 0);
    EXPECT_EQ(camera.ViewMatrix(), expected);
    // The centre stays put; the world around it shrinks to half.
    EXPECT_EQ(Matrix::Transform(Vector2{100, 50}, camera.ViewMatrix()), (Vector2{100, 50}));
    EXPECT_EQ(Matrix::Transform(Vector2{0, 0}, camera.ViewMatrix()), (Vector2{50, 25}));
    EXPECT_EQ(Matrix::Transform(Vector2{50, 25}, camera.InverseViewMatrix()), (Vector2{0, 0}));
    // Not rebuilt while clean.
    camera.Bounds = {0, 0, 400, 400};
    camera.UpdateMatrices();
    EXPECT_EQ(camera.ViewMatrix(), expected);

    const Viewport viewport = SceneCamera({10, 20, 200, 100}).GetViewport();
    EXPECT_EQ(viewport, (Viewport{10, 20, 200, 100, 0, 1}));
}

TEST(CameraTest, ScreenToWorldTruncatesTowardsZeroSaturatesAndTakesOffTheViewportWhenRelative) {
    const struct {
        float zoom;
        Point screen;
        bool relative;
        Point world;
    } cases[] = {
        {1, {25, 27}, true, {15, 7}}, // zoom 1: a point maps to itself, relative to the viewport
        {1, {25, 27}, false, {25, 27}},
        {2, {100, 50}, false, {100, 50}},
        {2, {0, 0}, false, {-100, -50}},
        {2, {150, 75}, true, {190, 80}},
        {2.5f, {101, 50}, false, {102, 50}}, // 102.5
        {2.5f, {1, 0}, false, {-147, -75}},  // -147.5 goes towards zero
        {0.5f, {3, 51}, false, {51, 50}},    // 51.5, 50.5
        {2.5f,
         {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()},
         false,
         {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}},
    };
    for (const auto& c : cases) {
        Camera camera = SceneCamera({10, 20, 200, 100});
        camera.set_Zoom(c.zoom);
        // ScreenToWorld rebuilds dirty matrices itself.
        EXPECT_EQ(camera.ScreenToWorld(c.screen, c.relative), c.world)
            << c.zoom << " (" << c.screen.x << ", " << c.screen.y << ")";
    }
}

TEST(CameraTest, ScreenPointsGoToTheWorldAndBackAtEveryZoom) {
    for (float zoom : {0.5f, 0.7f, 1.0f, 1.3f, 2.0f, 2.5f}) {
        Camera camera = SceneCamera({0, 0, 640, 480});
        camera.set_Zoom(zoom);
        for (Point s : {Point{0, 0}, Point{320, 240}, Point{17, 401}, Point{639, 479}, Point{-30, 500}}) {
            const Point w = camera.ScreenToWorld(s);
            const Vector2 back = Matrix::Transform(Vector2{float(w.x), float(w.y)}, camera.ViewMatrix());
            // Whole world pixels cost less than one world pixel, 1 / zoom on the screen.
            EXPECT_NEAR(back.x, float(s.x), 1 / zoom + 1e-3) << zoom;
            EXPECT_NEAR(back.y, float(s.y), 1 / zoom + 1e-3) << zoom;
        }
    }
}

TEST(CameraTest, TheMouseGoesToTheWorldFromTheViewportsCorner) {
    Camera camera = SceneCamera({10, 20, 200, 100});
    camera.Mouse = {40, 60};
    EXPECT_EQ(camera.MouseToWorldPosition(), (Point{30, 40}));
    camera.set_Zoom(2);
    EXPECT_EQ(camera.MouseToWorldPosition(), (Point{-40, 30}));
}

TEST(CameraTest, PeekEasesTowardsTheMouseAwayWhenReversedAndBackWhenReleased) {
    Camera camera = SceneCamera({0, 0, 400, 200});
    camera.MousePeek = true;
    camera.Mouse = {200, 100}; // the centre
    for (int i = 0; i < 3; ++i) {
        Frame(camera, 0.1f);
        EXPECT_EQ(camera.PeekOffset(), (Vector2{0, 0}));
    }
    // At the right edge the reach is full: 250 pixels. Half of the way in the first frame
    // (OutQuart(1) x 0.1 x 5), then OutQuart(0.5) x 0.5 of what is left.
    camera.Mouse = {400, 100};
    Frame(camera, 0.1f);
    EXPECT_FLOAT_EQ(camera.PeekOffset().x, 125);
    Frame(camera, 0.1f);
    EXPECT_FLOAT_EQ(camera.PeekOffset().x, 125 + 125 * 0.9375f * 0.5f);
    EXPECT_EQ(camera.PeekOffset().y, 0);
    Settle(camera, 0.1f);
    EXPECT_EQ(camera.PeekOffset(), (Vector2{250, 0})); // within a pixel it snaps onto the target
    // The view moved with the peek: the viewport's centre now shows the world 250 pixels right.
    EXPECT_EQ(camera.ScreenToWorld({200, 100}), (Point{450, 100}));

    camera.ReversePeek = true;
    Settle(camera, 0.1f);
    EXPECT_EQ(camera.PeekOffset(), (Vector2{-250, 0}));

    camera.MousePeek = false;
    Frame(camera, 0.1f);
    EXPECT_GT(camera.PeekOffset().x, -250);
    EXPECT_LT(camera.PeekOffset().x, 0);
    Settle(camera, 0.1f);
    EXPECT_EQ(camera.PeekOffset(), (Vector2{0, 0}));
}

TEST(CameraTest, PeekReachEasesWithTheDistanceAndShrinksWithTheZoom) {
    const struct {
        Point mouse;
        float zoom;
        Vector2 target;
    } cases[] = {
        {{250, 100}, 1, {187.5f, 0}},   // a quarter of the way to the edge: OutQuad(0.5) = 0.75
        {{250, 100}, 2, {93.75f, 0}},   // divided by the zoom
        {{230, 140}, 1, {112.5f, 150}}, // (30, 40): half the reach, along the direction
        {{200, 0}, 0.5f, {0, -500}},    // a full reach up at zoom 0.5
    };
    for (const auto& c : cases) {
        Camera camera = SceneCamera({0, 0, 400, 200});
        camera.set_Zoom(c.zoom);
        camera.MousePeek = true;
        camera.Mouse = c.mouse;
        Settle(camera, 0.05f);
        EXPECT_NEAR(camera.PeekOffset().x, c.target.x, 1e-3) << c.mouse.x << "," << c.mouse.y;
        EXPECT_NEAR(camera.PeekOffset().y, c.target.y, 1e-3) << c.mouse.x << "," << c.mouse.y;
    }
}

TEST(CameraTest, ALongFrameMovesThePeekOntoItsTargetNotPastIt) {
    // OutQuart(0.375) x 2 s x 5 is far above 1: the step stops at the target.
    Camera camera = SceneCamera({0, 0, 400, 200});
    camera.set_Zoom(2);
    camera.MousePeek = true;
    camera.Mouse = {250, 100};
    Frame(camera, 2.0f);
    EXPECT_EQ(camera.PeekOffset(), (Vector2{93.75f, 0}));
    // A short frame far from the target still moves at least 1 % of the way.
    camera.Mouse = {200, 100};
    Frame(camera, 0.0f);
    EXPECT_FLOAT_EQ(camera.PeekOffset().x, 93.75f * 0.99f);
}
