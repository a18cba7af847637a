// SdlDesktop: the desktop of the game window as SDL reports it.
#pragma once

#include "platform/IDesktop.h"

namespace Platform {

// Puts a GameWindow behind the IDesktop interface, so that code holding only the interface can
// query and change the window. The window is borrowed by reference: it must outlive this object,
// which neither creates nor destroys it.
class SdlDesktop final : public IDesktop {
public:
    explicit SdlDesktop(GameWindow& window) : window_(window) {}

    std::optional<WindowBorders> BordersSize() override;
    bool IsBorderless() override;
    void SetBordered(bool bordered) override;
    bool IsMaximized() override;
    void Maximize() override;
    void Restore() override;
    bool AllowUserResizing() override;
    std::optional<int32_t> DisplayForPoint(int32_t x, int32_t y) override;
    std::optional<Rectangle> DisplayUsableBounds(int32_t display) override;
    int32_t WindowDisplay() override;
    std::optional<DisplayMode> CurrentDisplayMode() override;

private:
    GameWindow& window_;
};

} // namespace Platform
