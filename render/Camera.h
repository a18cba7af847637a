// Camera: a scene's world view: viewport, zoom and its limits, the peek towards the mouse, the matrices.
#pragma once

#include "platform/Matrix.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"
#include "platform/Vector2.h"
#include "platform/Viewport.h"

// Zoom values above 1 show more of the world: it is drawn at scale 1 / zoom about the viewport's
// centre. Main thread only.
class Camera {
public:
    // The largest distance in pixels (at zoom 1) that the view leans towards the mouse.
    static constexpr float PeekDistance = 250.0f;

    Camera(float minimum, float maximum, float step);

    float get_Zoom() const { return zoom_; }
    // Clamped to the limits; the matrices are rebuilt at the next UpdateMatrices.
    void set_Zoom(float value);
    void ZoomIn();
    void ZoomOut();
    float get_ZoomStep() const { return zoomStep_; }
    float get_ZoomMin() const { return zoomMin_; }
    float get_ZoomMax() const { return zoomMax_; }
    // 1 / zoom as of the last rebuild.
    float get_InverseZoom() const { return inverseZoom_; }

    // Where the world view lies on the screen.
    Platform::Rectangle Bounds;
    // The view leans towards the mouse (away from it with ReversePeek) while set.
    bool MousePeek = false;
    bool ReversePeek = false;
    // Written by the scene's update each frame: the frame's elapsed seconds and the mouse in screen pixels.
    float FrameTime = 0;
    Platform::Point Mouse;

    Platform::Viewport GetViewport() const;
    void MarkDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    // Rebuilds the matrices (and advances the peek) only when dirty.
    void UpdateMatrices();
    const Platform::Matrix& ViewMatrix() const { return viewMatrix_; }
    const Platform::Matrix& InverseViewMatrix() const { return inverseViewMatrix_; }
    Platform::Vector2 PeekOffset() const { return peek_; }

    // A screen point through the inverse view, cut to whole pixels (saturating, not-a-number 0);
    // relative takes the viewport's position off the result.
    Platform::Point ScreenToWorld(Platform::Point point, bool relative = false);
    Platform::Point MouseToWorldPosition();
    // Moves the peek offset a step towards its target for a view centred on (cx, cy).
    void CalculatePeek(float cx, float cy);

private:
    float inverseZoom_ = 1;
    float zoom_ = 1;
    float zoomStep_;
    float zoomMin_;
    float zoomMax_;
    bool dirty_ = true;
    Platform::Matrix viewMatrix_;
    Platform::Matrix inverseViewMatrix_;
    Platform::Vector2 peek_;
};
