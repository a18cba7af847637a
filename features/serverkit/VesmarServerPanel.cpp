// VesmarServerPanel: a server window's background frame as the product panel.
#include "features/serverkit/VesmarServerPanel.h"

// Swaps the frame's drawing for an inner panel, which is created from the size the base
// constructor has set and drawn in its place.
VesmarServerPanel::VesmarServerPanel(const std::vector<std::u16string>& words)
    : ResizePic(words), panel_(std::make_shared<Game::UI::Controls::VesmarPanel>(0, 0, Width, Height)) {}

bool VesmarServerPanel::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                         float& depth) {
    if (get_IsDisposed())
        return false;
    // Copied before every draw, so a resized frame carries its panel along.
    panel_->Width = Width;
    panel_->Height = Height;
    return panel_->AddToRenderLists(lists, x, y, depth);
}
