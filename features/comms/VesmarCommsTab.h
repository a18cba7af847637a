// VesmarCommsTab: a tab of a product window's tab bar: its caption, bright when active and dimmed
// otherwise, over a gold bar when active and a bronze one while hovered.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"

namespace Game::UI::Controls {
class Label;
}

class VesmarCommsTab : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t TabHeight = 26;

    // The labels join the tab once it is in shared ownership.
    static std::shared_ptr<VesmarCommsTab> Create(const std::u16string& text);
    VesmarCommsTab();

    // Ahead of its labels.
    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // A left release over the tab runs Click.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    // Both labels; the width follows the caption.
    void SetText(const std::u16string& text);
    std::u16string get_Text() const;
    bool get_IsActive() const { return active_; }
    void set_IsActive(bool active);

    std::function<void()> Click;

    // The 2-pixel bar along the control's bottom edge: gold when active, bronze while hovered.
    static void QueueBar(IUIRenderLists& lists, const Game::UI::Controls::Control& control, bool active,
                         std::int32_t x, std::int32_t y, float depth);

private:
    std::shared_ptr<Game::UI::Controls::Label> bright_;
    std::shared_ptr<Game::UI::Controls::Label> dim_;
    bool active_ = false;
};
