// VesmarServerGrip: a server window's grip picture as the product's grip dots.
#include "features/serverkit/VesmarServerGrip.h"

#include "features/widgets/VesmarFoldedTab.h"
#include "ui/IUIRenderLists.h"

// Replaces a grip picture with drawn dots: the constructor overrides size and mouse input after
// the base has read the words, and each draw queues the shared grip drawing with copies of
// position and height.
VesmarServerGrip::VesmarServerGrip(const std::vector<std::u16string>& words) : GumpPic(words) {
    Width = 8;
    Height = 17;
    AcceptsMouse = false;
}

bool VesmarServerGrip::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t height = Height;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarFoldedTab::DrawGrip(batcher, x, y, height, d);
        return true;
    });
    return true;
}
