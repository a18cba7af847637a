// SdlDesktop: the window's own and the display calls of the SDL window.
#include "platform/SdlDesktop.h"

namespace Platform {

// Forwards each desktop call to GameWindow and returns the result unchanged, so an empty optional
// reaches the caller as it is. No answer is cached here, which means repeated queries ask the
// window again.
std::optional<WindowBorders> SdlDesktop::BordersSize() {
    return window_.BordersSize();
}

bool SdlDesktop::IsBorderless() {
    return window_.IsBorderless();
}

void SdlDesktop::SetBordered(bool bordered) {
    window_.SetBordered(bordered);
}

bool SdlDesktop::IsMaximized() {
    return window_.IsMaximized();
}

void SdlDesktop::Maximize() {
    window_.Maximize();
}

void SdlDesktop::Restore() {
    window_.Restore();
}

bool SdlDesktop::AllowUserResizing() {
    return window_.AllowUserResizing();
}

std::optional<int32_t> SdlDesktop::DisplayForPoint(int32_t x, int32_t y) {
    // Static on GameWindow, like the usable bounds below, so the held window plays no part in the
    // call.
    return GameWindow::DisplayForPoint(x, y);
}

std::optional<Rectangle> SdlDesktop::DisplayUsableBounds(int32_t display) {
    return GameWindow::DisplayUsableBounds(display);
}

int32_t SdlDesktop::WindowDisplay() {
    return window_.DisplayIndex();
}

std::optional<DisplayMode> SdlDesktop::CurrentDisplayMode() {
    return window_.CurrentDisplayMode();
}

} // namespace Platform
