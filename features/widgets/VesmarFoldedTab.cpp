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

// Builds and draws the tab that stands in for a folded window: a panel with a button at the left,
// the caption in the middle and a dotted grip at the right. Create is the way to get one, as the
// constructor is private; it makes the caption first because the tab's width follows from it, and
// the panel and grip are then placed by that width. The grip is a child control that only draws,
// through the static DrawGrip.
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
    // Copied to a local so that the callback captures the number and not the control.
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
    // A height of 17 gives (17 - 1) / 4 = 4 rows, at offsets 2, 6, 10 and 14, the last ending 1
    // pixel above the bottom. Heights below 5 draw nothing.
    for (std::int32_t i = 0; i < (height - 1) / 4; ++i) {
        VesmarPanel::Fill(batcher, VesmarPalette::Gold, x + 1, y + 2 + 4 * i, 2, 2, 0.7f, depth);
        VesmarPanel::Fill(batcher, VesmarPalette::Gold, x + 5, y + 2 + 4 * i, 2, 2, 0.7f, depth);
    }
}

VesmarFoldedTab::VesmarFoldedTab() {
    CanMove = false;
    AcceptsMouse = false;
    WantsUpdateSize = false;
    Height = TabHeight;
}

std::shared_ptr<VesmarFoldedTab> VesmarFoldedTab::Create(std::int32_t buttonId, const std::u16string& caption,
                                                         const std::u16string& tooltip) {
    // std::make_shared cannot reach the private constructor, hence the plain new. The tab has to
    // be owned by a shared pointer before the Add calls below.
    std::shared_ptr<VesmarFoldedTab> tab(new VesmarFoldedTab());
    tab->Caption = VesmarShopStyle::Text(caption, CaptionHue);
    tab->Caption->X = 29;
    // Centres the caption in the 17 pixel band that the button and grip also fill: a caption 13
    // high lands at 8 + 2 = 10.
    tab->Caption->Y = 8 + (17 - tab->Caption->Height) / 2;
    // The 45 is the 29 before the caption and 16 after it. A caption 60 wide gives a tab of 105:
    // the text ends at 89 and the grip runs from 93 to 101. The width must be final before the
    // panel and grip are made, since both take it as a number.
    tab->Width = tab->Caption->Width + 45;
    tab->Add(std::make_shared<VesmarPanel>(0, 0, tab->Width, tab->Height));
    tab->Add(tab->Caption);
    tab->Button = std::make_shared<VesmarBarButton>(buttonId, u"+");
    tab->Button->X = 8;
    tab->Button->Y = 8;
    tab->Button->Width = 17;
    tab->Button->Height = 17;
    if (!tooltip.empty())
        tab->Button->SetTooltip(tooltip, 200);
    tab->Add(tab->Button);
    tab->Grip = std::make_shared<GripDots>(tab->Width - 12, 8, 8, 17);
    tab->Add(tab->Grip);
    return tab;
}
