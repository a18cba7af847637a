// VesmarStoreSkillRow: a skill row of the store.
#include "features/store/VesmarStoreSkillRow.h"

#include "features/widgets/VesmarShopStyle.h"
#include "ui/IUIRenderLists.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarChoices.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;

// Makes, lays out and draws one skill line with a tick box, where a left click flips Picked and
// reports it through Toggled. Create fills the labels, but Layout has to follow, since the column
// edges depend on the widest price among all rows. The owner answers a toggle with set_Locked,
// which dims rows that are not picked.
std::shared_ptr<VesmarStoreSkillRow> VesmarStoreSkillRow::Create(std::uint8_t skill, const std::u16string& name,
                                                                 const std::u16string& now,
                                                                 const std::u16string& price) {
    std::shared_ptr<VesmarStoreSkillRow> row(new VesmarStoreSkillRow());
    row->Skill = skill;
    row->Height = RowHeight;
    row->WantsUpdateSize = false;
    row->CanMove = false;
    row->AcceptsMouse = true;
    row->NameLabel = VesmarShopStyle::Text(name, VesmarPalette::Text);
    row->NowLabel = VesmarShopStyle::Text(now, VesmarPalette::Text, true);
    row->PriceLabel = VesmarShopStyle::Text(price, 51);
    for (const auto& label : {row->NameLabel, row->NowLabel, row->PriceLabel}) {
        // The row is what accepts the mouse, so its labels must not take clicks meant for it.
        label->AcceptsMouse = false;
        row->Add(label);
    }
    return row;
}

// Right-aligns by measured width: a price 50 wide with its edge at 576 starts at 526.
void VesmarStoreSkillRow::Layout(std::int32_t width, std::int32_t nowRight, std::int32_t priceRight) {
    Width = width;
    NameLabel->X = 28;
    NowLabel->X = nowRight - NowLabel->Width;
    PriceLabel->X = priceRight - PriceLabel->Width;
    for (const auto& label : {NameLabel, NowLabel, PriceLabel})
        label->Y = (RowHeight - label->Height) / 2;
}

// Label cells are stored, not worked out while drawing, so this must run after each change to
// Locked or Picked.
void VesmarStoreSkillRow::Shade() {
    const std::uint8_t cell = Locked && !Picked ? VesmarShopStyle::DimCell : 30;
    NameLabel->set_Cell(cell);
    PriceLabel->set_Cell(cell);
}

void VesmarStoreSkillRow::set_Locked(bool locked) {
    Locked = locked;
    Shade();
}

// Picked is flipped before Toggled is called, because the handler reads it from the row. Left
// clicks end here even on a row that can't be picked; right clicks go on to the base class.
void VesmarStoreSkillRow::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left) {
        if (!get_Pickable())
            return;
        Picked = !Picked;
        Shade();
        if (Toggled)
            Toggled(*this);
        return;
    }
    if (button == MouseButtonType::Right)
        Control::OnMouseUp(x, y, button);
}

void VesmarStoreSkillRow::OnMouseEnter(std::int32_t, std::int32_t) {
    Hovered = true;
}

void VesmarStoreSkillRow::OnMouseExit(std::int32_t, std::int32_t) {
    Hovered = false;
}

bool VesmarStoreSkillRow::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (!IsVisible || get_IsDisposed())
        return false;
    const bool highlighted = Hovered && get_Pickable();
    // Same condition as in Shade, so box and labels dim together.
    const float row = Locked && !Picked ? 0.45f : 1.0f;
    const bool picked = Picked;
    const std::int32_t w = Width;
    const float d = depth;
    // Draws from copies of the flags, so later changes to the row don't affect what is already
    // queued.
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        if (highlighted)
            VesmarPanel::Fill(batcher, VesmarPalette::Hover, x, y, w, RowHeight, 0.55f, d);
        VesmarPanel::Fill(batcher, VesmarPalette::Dark, x + 6, y + 5, 14, 14, row, d);
        VesmarPanel::Outline(batcher, picked || highlighted ? VesmarPalette::Gold : VesmarPalette::DimGold, x + 6,
                             y + 5, 14, 14, (highlighted ? 1.0f : 0.75f) * row, d);
        // The centre of the 14-pixel box: 6 + 7 = 13 across and 5 + 7 = 12 down.
        if (picked)
            Game::UI::Controls::VesmarChoices::Diamond(batcher, x + 13, y + 12, 3, d, row);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}
