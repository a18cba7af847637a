// GameWindow: the program's one SDL window: title, bounds, borders, maximising, displays and scale.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Rectangle.h"

struct SDL_Window;

namespace Platform {

struct WindowBorders {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};

struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
};

class GameWindow {
public:
    // Creates a hidden window ready for OpenGL; SDL video must be initialised.
    // Throws std::runtime_error when SDL cannot create it.
    GameWindow(const std::string& title, int32_t width, int32_t height);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    std::string Title() const;
    void SetTitle(const std::string& title);

    // Position in screen coordinates and size in pixels of the drawable area.
    Rectangle ClientBounds() const;
    // Size in window (screen) units, which differ from pixels on high-density displays.
    Rectangle WindowBounds() const;
    void SetPosition(int32_t x, int32_t y);
    void SetSize(int32_t width, int32_t height);

    bool AllowUserResizing() const;
    void SetAllowUserResizing(bool allow);
    bool IsBorderless() const;
    void SetBordered(bool bordered);
    bool IsMaximized() const;
    void Maximize();
    void Restore();
    void Show();
    // Nothing when the video driver cannot tell (the offscreen driver, for one).
    std::optional<WindowBorders> BordersSize() const;
    void MinimumSize(int32_t& width, int32_t& height) const;
    void SetMinimumSize(int32_t width, int32_t height);
    void StartTextInput();
    void SetMouseVisible(bool visible);

    // Pixels per window unit on the window's display (1 without high-density output).
    float DisplayScale() const;
    int32_t DisplayIndex() const;
    std::optional<DisplayMode> CurrentDisplayMode() const;

    static int32_t DisplayCount();
    // The display holding the point, nothing when no display does.
    static std::optional<int32_t> DisplayForPoint(int32_t x, int32_t y);
    static std::optional<Rectangle> DisplayBounds(int32_t display);
    static std::optional<Rectangle> DisplayUsableBounds(int32_t display);

    // Raised when the drawable size changes (the user resized the window, or it was maximised).
    std::function<void()> ClientSizeChanged;

    uint32_t Id() const;
    SDL_Window* Native() const { return window_; }

private:
    SDL_Window* window_;
};

} // namespace Platform
