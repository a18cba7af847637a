// GameWindow: SDL2 window and display calls.
#include "platform/GameWindow.h"

#include <SDL.h>

#include <stdexcept>

namespace Platform {

// Owns one SDL window, created hidden and destroyed with the object, and forwards calls to it.
// State such as title, flags and bounds is asked from SDL each time, so no copy can go stale. Two
// units are in play: ClientBounds and SetSize use pixels for sizes, WindowBounds and the minimum
// size use window units, and DisplayScale is the ratio between them. Failed display queries become
// an empty optional, or 0 for an index or count.
GameWindow::GameWindow(const std::string& title, int32_t width, int32_t height) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        throw std::runtime_error(std::string("Platform: could not create the window: ") + SDL_GetError());
    }
}

GameWindow::~GameWindow() {
    SDL_DestroyWindow(window_);
}

std::string GameWindow::Title() const {
    const char* title = SDL_GetWindowTitle(window_);
    // A std::string must not be built from a null pointer.
    return title != nullptr ? title : "";
}

void GameWindow::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

Rectangle GameWindow::ClientBounds() const {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // Only the size is in pixels; the position stays in SDL's window coordinates.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {x, y, w, h};
}

Rectangle GameWindow::WindowBounds() const {
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    return {x, y, w, h};
}

void GameWindow::SetPosition(int32_t x, int32_t y) {
    SDL_SetWindowPosition(window_, x, y);
}

void GameWindow::SetSize(int32_t width, int32_t height) {
    // The size comes in pixels; SDL sizes windows in window units.
    const float scale = DisplayScale();
    // At a scale of 2, a request for 1600 x 960 pixels sets 800 x 480 units. The casts drop
    // fractions: 1000 pixels at 1.5 become 666 units.
    SDL_SetWindowSize(window_, int(float(width) / scale), int(float(height) / scale));
}

bool GameWindow::AllowUserResizing() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_RESIZABLE) != 0;
}

void GameWindow::SetAllowUserResizing(bool allow) {
    SDL_SetWindowResizable(window_, allow ? SDL_TRUE : SDL_FALSE);
}

bool GameWindow::IsBorderless() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_BORDERLESS) != 0;
}

void GameWindow::SetBordered(bool bordered) {
    SDL_SetWindowBordered(window_, bordered ? SDL_TRUE : SDL_FALSE);
}

bool GameWindow::IsMaximized() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
}

void GameWindow::Maximize() {
    SDL_MaximizeWindow(window_);
}

void GameWindow::Restore() {
    SDL_RestoreWindow(window_);
}

void GameWindow::Show() {
    SDL_ShowWindow(window_);
}

std::optional<WindowBorders> GameWindow::BordersSize() const {
    WindowBorders b;
    // SDL takes the borders in the order top, left, bottom, right. It fails where the window
    // system cannot report them.
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) {
        return std::nullopt;
    }
    return b;
}

void GameWindow::MinimumSize(int32_t& width, int32_t& height) const {
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window_, &w, &h);
    width = w;
    height = h;
}

void GameWindow::SetMinimumSize(int32_t width, int32_t height) {
    SDL_SetWindowMinimumSize(window_, width, height);
}

void GameWindow::StartTextInput() {
    SDL_StartTextInput();
}

void GameWindow::SetMouseVisible(bool visible) {
    // The cursor state belongs to SDL as a whole, not to this window.
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

float GameWindow::DisplayScale() const {
    // SDL2 has no content scale; the pixel density of the window stands for it.
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    // Guards the division below, and keeps the result above zero because SetSize divides by it.
    if (w <= 0 || pw <= 0) {
        return 1.0f;
    }
    return float(pw) / float(w);
}

int32_t GameWindow::DisplayIndex() const {
    const int index = SDL_GetWindowDisplayIndex(window_);
    // SDL reports failure as a negative index; display 0 is used then.
    return index < 0 ? 0 : index;
}

std::optional<DisplayMode> GameWindow::CurrentDisplayMode() const {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) != 0) {
        return std::nullopt;
    }
    return DisplayMode{mode.w, mode.h, mode.refresh_rate};
}

int32_t GameWindow::DisplayCount() {
    const int n = SDL_GetNumVideoDisplays();
    return n < 0 ? 0 : n;
}

std::optional<int32_t> GameWindow::DisplayForPoint(int32_t x, int32_t y) {
    const int n = DisplayCount();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r{};
        // Right and bottom edges are exclusive, so neighbours do not both claim a point: a display
        // at 0 with width 1920 holds x = 1919 but not 1920. Where displays overlap, the lowest
        // index wins, and one whose bounds cannot be read is passed over.
        if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<Rectangle> GameWindow::DisplayBounds(int32_t display) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(display, &r) != 0) {
        return std::nullopt;
    }
    return Rectangle{r.x, r.y, r.w, r.h};
}

std::optional<Rectangle> GameWindow::DisplayUsableBounds(int32_t display) {
    SDL_Rect r{};
    // Unlike DisplayBounds, this leaves out areas the system reserves, such as a task bar or dock.
    if (SDL_GetDisplayUsableBounds(display, &r) != 0) {
        return std::nullopt;
    }
    return Rectangle{r.x, r.y, r.w, r.h};
}

uint32_t GameWindow::Id() const {
    // Game::HandleEvent compares this with an event's windowId to pick out its own window's
    // events.
    return SDL_GetWindowID(window_);
}

} // namespace Platform
