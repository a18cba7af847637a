// TextContainerGump: a window that draws the overhead texts of the objects it shows.
#include "gumps/TextContainerGump.h"

// Queues the window's children, then the texts of the objects it shows, drawn by a renderer it
// owns.
TextContainerGump::TextContainerGump(::World& world, std::uint32_t localSerial, std::uint32_t serverSerial)
    : Gump(world, localSerial, serverSerial), textRenderer_(&world) {
    AcceptsKeyboard = false;
    AcceptsMouse = false;
}

bool TextContainerGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                         float& depth) {
    if (IsVisible)
        Control::AddToRenderLists(lists, x, y, depth);
    // Runs for a hidden window too, as the visibility test covers the children alone.
    textRenderer_.ProcessWorldText(true);
    // Depth as the children left it, copied because the command is drawn later.
    const float z = depth;
    lists.AddGumpNoAtlas([renderer = &textRenderer_, x, y, z](EldmoorBatcher2D& batcher) {
        renderer->Draw(batcher, x, y, true, z);
        return true;
    });
    return true;
}

void TextContainerGump::Dispose() {
    textRenderer_.LeaveChain();
    Gump::Dispose();
}
