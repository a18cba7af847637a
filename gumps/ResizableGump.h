// ResizableGump: a window with a frame of border art and a resize handle at its bottom-right corner
// that the user drags to change its size, each axis kept at its minimum.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gumps/Gump.h"
#include "platform/Point.h"

namespace Game::UI::Controls {
class BorderControl;
class Button;
} // namespace Game::UI::Controls

class ResizableGump : public Game::UI::Gumps::Gump {
public:
    // (width, height).
    using Size = Platform::Point;
    // The window and its size when the drag began.
    using ResizeHandler = std::function<void(ResizableGump& sender, Size before)>;

    static constexpr std::uint16_t HandleNormal = 2103;
    static constexpr std::uint16_t HandlePressed = 2104;
    static constexpr std::int32_t BorderSize = 4;

    // A window is made with Create (or a derived window's own), which builds the frame once it
    // is owned, so that OnResize reaches the derived window too.
    static std::shared_ptr<ResizableGump> Create(::World& world, std::int32_t width, std::int32_t height,
                                                 std::int32_t minimumWidth, std::int32_t minimumHeight,
                                                 std::uint32_t localSerial, std::uint32_t serverSerial,
                                                 std::uint16_t borderHue);

    // Lays the frame and the handle out for the window's size; derived windows extend it.
    virtual void OnResize();
    // The size clamped to the minimum becomes the last size; the window takes it at the next update.
    Size ResizeWindow(Size size);
    void set_ShowBorder(bool show);
    void add_ResizeCompleted(ResizeHandler handler) { resizeCompleted_.push_back(std::move(handler)); }

    void Update() override;

    std::int32_t MinimumWidth;
    std::int32_t MinimumHeight;
    Size get_CurrentSize() const { return current_; }
    Size get_LastSize() const { return last_; }
    bool get_IsResizing() const { return resizing_; }
    const std::shared_ptr<Game::UI::Controls::BorderControl>& get_Border() const { return border_; }
    const std::shared_ptr<Game::UI::Controls::Button>& get_Handle() const { return handle_; }

protected:
    ResizableGump(::World& world, std::int32_t width, std::int32_t height, std::int32_t minimumWidth,
                  std::int32_t minimumHeight, std::uint32_t localSerial, std::uint32_t serverSerial,
                  std::uint16_t borderHue);
    // Adds the border and the handle and runs OnResize once; a derived Create calls it first.
    void BuildFrame();

private:
    void HandleReleased();

    std::shared_ptr<Game::UI::Controls::BorderControl> border_;
    std::shared_ptr<Game::UI::Controls::Button> handle_;
    std::vector<ResizeHandler> resizeCompleted_;
    std::uint16_t borderHue_;
    Size current_;
    Size last_;
    Size atDragStart_;
    bool resizing_ = false;
};
