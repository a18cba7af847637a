// VesmarColorBox: the product's 16 x 16 clickable colour swatch.
#include "ui/controls/VesmarColorBox.h"

#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Controls {

// Paints a fixed-size colour swatch in place of the base class's picture, while the hue itself
// stays in the base. Create builds the object and then attaches the frame; AddToRenderLists reads
// the current hue each time and does not call the base, so the attached frame is not queued from
// here.
VesmarColorBox::VesmarColorBox(World* world, std::int32_t x, std::int32_t y, std::uint16_t hue)
    : ClickableColorBox(world, x, y, 16, 16, hue) {
    // The base took the frame art's size.
    Width = 16;
    Height = 16;
}

std::shared_ptr<VesmarColorBox> VesmarColorBox::Create(World* world, std::int32_t x, std::int32_t y,
                                                       std::uint16_t hue) {
    // The shared pointer must exist before AttachFrame runs, so the constructor cannot make this
    // call itself.
    auto box = std::make_shared<VesmarColorBox>(world, x, y, hue);
    box->AttachFrame();
    return box;
}

bool VesmarColorBox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const bool hovered = VesmarLook::Hovered(*this, false);
    const Platform::Vector3 hue = ControlHue::Plain(Hue, 1.0f);
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, VesmarPalette::Dark, x, y, 16, 16, 1, d);
        // The colour comes from drawing a white texture with the hue vector. The 10 x 10 square
        // leaves a 3-pixel dark margin on each side; without a texture only the dark fill shows.
        if (const Platform::Texture2D* white = SolidColorTextureCache::GetTexture(VesmarPalette::White))
            batcher.Draw(*white, Platform::Rectangle{x + 3, y + 3, 10, 10}, hue, d);
        VesmarPanel::Outline(batcher, hovered ? VesmarPalette::Gold : VesmarPalette::DimGold, x, y, 16, 16,
                             hovered ? 1 : 191 / 255.0f, d);
        return true;
    });
    // The base's frame picture is game art, which the kit does not draw.
    return true;
}

} // namespace Game::UI::Controls
