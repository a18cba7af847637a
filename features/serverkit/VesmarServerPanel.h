// VesmarServerPanel: a server window's background frame drawn as the product panel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/ResizePic.h"
#include "ui/controls/VesmarPanel.h"

class VesmarServerPanel : public Game::UI::Controls::ResizePic {
public:
    explicit VesmarServerPanel(const std::vector<std::u16string>& words);

    // Only the panel, sized to the frame.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    Game::UI::Controls::VesmarPanel& Panel() { return *panel_; }

private:
    std::shared_ptr<Game::UI::Controls::VesmarPanel> panel_;
};
