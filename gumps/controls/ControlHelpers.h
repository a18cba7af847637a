// ControlHelpers: small helpers the controls of the game windows share.
#pragma once

#include <memory>

#include "core/SaturatingConvert.h"
#include "ui/IUIManager.h"
#include "ui/UIManager.h"

namespace Game::UI::Controls {

// A wide sum of positions taken back to 32 bits.
inline constexpr auto Clamp32 = SaturatingConvert::ClampToInt32;

// The window manager of the run; none outside a run (the tests install one).
inline std::shared_ptr<UIManager> Manager() {
    return std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
}

} // namespace Game::UI::Controls
