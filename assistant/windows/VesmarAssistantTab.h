// VesmarAssistantTab: one tab of the assistant window: it adds its controls to the window under the
// tab row and answers its own buttons, with the window's helpers for both.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "assistant/windows/VesmarAssistantGump.h"

class VesmarCommsRow;

class VesmarAssistantTab {
public:
    explicit VesmarAssistantTab(VesmarAssistantGump& window) : window_(window) {}
    virtual ~VesmarAssistantTab() = default;
    VesmarAssistantTab(const VesmarAssistantTab&) = delete;
    VesmarAssistantTab& operator=(const VesmarAssistantTab&) = delete;

    // Adds the tab's controls from `top` down; the bottom of the content.
    virtual std::int32_t Build(std::int32_t top) = 0;

protected:
    VesmarAssistant& Controller() const { return window_.Controller(); }
    bool Pt() const { return window_.Pt(); }
    ::World& GameWorld() const { return window_.World; }
    void Add(const std::shared_ptr<Game::UI::Controls::Control>& control) { window_.Add(control); }
    std::shared_ptr<Game::UI::Controls::VesmarButton> AddButton(std::int32_t id,
                                                                const std::u16string& caption, std::int32_t x,
                                                                std::int32_t y, bool primary, bool danger,
                                                                bool enabled) {
        return window_.AddButton(id, caption, x, y, primary, danger, enabled);
    }
    std::shared_ptr<Game::UI::Controls::Label> AddText(const std::u16string& text, std::uint16_t hue,
                                                       std::int32_t x, std::int32_t y,
                                                       std::int32_t wrap = 0) {
        return window_.AddText(text, hue, x, y, wrap);
    }
    void AddLine(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
        window_.AddLine(x, y, width, height);
    }
    void SetNotice(std::u16string text, bool error) { window_.SetNotice(std::move(text), error); }

    // A scroll area with the product bar.
    static std::shared_ptr<Game::UI::Controls::ScrollArea> List(std::int32_t x, std::int32_t y,
                                                                std::int32_t width, std::int32_t height);
    // A row of a list, at its place among the rows.
    static std::shared_ptr<VesmarCommsRow> Row(const std::u16string& text,
                                               const std::optional<std::u16string>& tag, std::int32_t width,
                                               std::int32_t index, bool selected);

    VesmarAssistantGump& window_;
};
