// VesmarFoldedTab: the small tab of a folded window.
#include "features/widgets/VesmarFoldedTab.h"

#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarBarButton;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

VesmarFoldedTab::GripDots::GripDots(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    AcceptsMouse = false;
}

bool VesmarFoldedTab::GripDots::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                 float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t h = Height;
    const float d = depth;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        DrawGrip(batcher, x, y, h, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarFoldedTab::DrawGrip(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, std::int32_t height,
                               float depth) {
    for (std::int32_t i = 0; i < (height - 1) / 4; ++i) {
        VesmarPanel::Fill(batcher, VesmarPalette::Gold, x + 1, y + 2 + 4 * i, 2, 2, 0.7f, depth);
        VesmarPanel::Fill(batcher, VesmarPalette::Gold, x + 5, y + 2 + 4 * i, 2, 2, 0.7f, depth);
    }
}

VesmarFoldedTab::VesmarFoldedTab(std::int32_t buttonId, const std::u16string& caption,
                                 const std::u16string& tooltip) {
    CanMove = false;
    AcceptsMouse = false;
    WantsUpdateSize = false;
    Caption = VesmarShopStyle::Text(caption, CaptionHue);
    Caption->X = 29;
    Caption->Y = 8 + (17 - Caption->Height) / 2;
    Width = Caption->Width + 45;
    Height = TabHeight;
    Add(std::make_shared<VesmarPanel>(0, 0, Width, Height));
    Add(Caption);
    Button = std::make_shared<VesmarBarButton>(buttonId, u"+");
    Button->X = 8;
    Button->Y = 8;
    Button->Width = 17;
    Button->Height = 17;
    if (!tooltip.empty())
        Button->SetTooltip(tooltip, 200);
    Add(Button);
    Grip = std::make_shared<GripDots>(Width - 12, 8, 8, 17);
    Add(Grip);
}
