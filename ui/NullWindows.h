// NullWindows: no windows until the window manager lands; nothing is handled.
#pragma once

#include "ui/IWindows.h"

class NullWindows : public IWindows {
public:
    void Update() override {}
    void Draw(EldmoorBatcher2D& /*batcher*/) override {}
    void OnMouseButtonDown(int /*button*/) override {}
    void OnMouseButtonUp(int /*button*/) override {}
    bool OnMouseDoubleClick(int /*button*/) override { return false; }
    bool OnMouseWheel(bool /*up*/) override { return false; }
    bool OnMouseDragging() override { return false; }
    bool HasPressedControl(int /*button*/) override { return false; }
    void RefreshMouseOver() override {}
    void FocusKeyDown(int32_t /*key*/, uint16_t /*mod*/) override {}
    void FocusKeyUp(int32_t /*key*/, uint16_t /*mod*/) override {}
    void FocusTextInput(const std::u16string& /*text*/) override {}
    bool HasWorldViewport() override { return false; }
    void ResizeWorldViewport(int32_t /*width*/, int32_t /*height*/) override {}
};
