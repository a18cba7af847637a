// VesmarAssistantWindowContext: what the assistant's small windows (the inspector, the running
// strip and the values window) reach of the running program, and the places they were last closed
// at during this run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Point.h"

class IClipboard;
class UIManager;
class VesmarAssistant;
class World;

struct VesmarAssistantWindowContext {
    // The controller; none once the program let it go.
    std::function<VesmarAssistant*()> assistant;
    std::function<std::shared_ptr<UIManager>()> windows;
    std::function<std::shared_ptr<IClipboard>()> clipboard;
    // A system message to the player.
    std::function<void(World&, const std::u16string&, std::uint16_t hue)> print;
    // Opens the assistant window (the strip's Assistant button).
    std::function<void(World&)> openAssistant;

    // Where each window was last closed; none until then. Kept for the run, never saved.
    std::optional<Platform::Point> lastInfoPosition;
    std::optional<Platform::Point> lastStripPosition;
    std::optional<Platform::Point> lastValuesPosition;

    VesmarAssistant* Assistant() const { return assistant ? assistant() : nullptr; }
    std::shared_ptr<UIManager> Windows() const { return windows ? windows() : nullptr; }
    bool Portuguese() const;
    // The text of the pair in the controller's language.
    static std::u16string Say(bool portuguese, std::u16string_view english,
                              std::u16string_view inPortuguese) {
        return std::u16string(portuguese ? inPortuguese : english);
    }
};
