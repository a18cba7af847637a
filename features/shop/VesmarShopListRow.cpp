// VesmarShopListRow: one line of the product vendor window's list.
#include "features/shop/VesmarShopListRow.h"

#include "features/shop/VesmarShopMath.h"
#include "features/widgets/VesmarShopArt.h"
#include "features/widgets/VesmarShopButton.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/IUIRenderLists.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

// Builds one vendor row from an offer and turns mouse input on it into two callbacks, Select and
// AddOne, which stay empty until the owner assigns them. Create attaches the picture, three empty
// labels and the plus button; SetRemaining later fills and places the stock figure against
// StockRight. The enter and exit handlers keep Hovered, which together with Selected decides at
// each draw whether a highlight is queued ahead of the children.
std::shared_ptr<VesmarShopListRow> VesmarShopListRow::Create(const VesmarShopLine& line, bool animated) {
    std::shared_ptr<VesmarShopListRow> row(new VesmarShopListRow());
    row->Line = line;
    row->Height = RowHeight;
    row->WantsUpdateSize = false;
    row->Art = std::make_shared<VesmarShopArt>(26, 1.0f);
    row->Art->X = 3;
    row->Art->Y = 1;
    row->Art->Graphic = line.Graphic;
    row->Art->Hue = line.Hue;
    row->Art->Animated = animated;
    row->Art->AcceptsMouse = false;
    row->Add(row->Art);
    row->NameLabel = VesmarShopStyle::Text(u"", VesmarPalette::Text);
    row->PriceLabel = VesmarShopStyle::Text(u"", 51);
    row->StockLabel = VesmarShopStyle::Text(u"", VesmarPalette::Text);
    for (const auto& label : {row->NameLabel, row->PriceLabel, row->StockLabel}) {
        label->AcceptsMouse = false;
        row->Add(label);
    }
    row->Plus = std::make_shared<VesmarShopButton>(VesmarShopButton::Plus);
    row->Plus->Y = 3;
    // The button is owned by the row and owns this callback, so a strong pointer here would form a
    // cycle and the row would not be freed.
    row->Plus->Click = [weak = std::weak_ptr<VesmarShopListRow>(row)] {
        if (const auto self = weak.lock(); self && self->AddOne)
            self->AddOne(*self);
    };
    row->Add(row->Plus);
    return row;
}

// StockRight must be set before this runs, since the figure is right-aligned to it. The text goes
// in first because the label's width and height depend on it.
void VesmarShopListRow::SetRemaining(std::int32_t remaining) {
    StockLabel->set_Text(VesmarShopMath::FormatNumber(remaining, VesmarShopStyle::get_Portuguese()));
    StockLabel->set_Cell(remaining > 0 ? 30 : VesmarShopStyle::DimCell);
    StockLabel->X = StockRight - StockLabel->Width;
    StockLabel->Y = (RowHeight - StockLabel->Height) / 2;
    Plus->IsEnabled = remaining > 0;
    Art->IsEnabled = remaining > 0;
}

bool VesmarShopListRow::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                         float& depth) {
    if (!IsVisible || get_IsDisposed())
        return false;
    // Queued before the children, at the depth the row starts with.
    if (Hovered || Selected)
        QueueHighlight(lists, x, y, Width, Height, Selected, depth);
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarShopListRow::QueueHighlight(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                       std::int32_t width, std::int32_t height, bool selected, float depth) {
    const float alpha = selected ? 1.0f : 0.55f;
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        Game::UI::Controls::VesmarPanel::Fill(batcher, VesmarPalette::Hover, x, y, width, height, alpha,
                                              depth);
        if (selected)
            Game::UI::Controls::VesmarPanel::Fill(batcher, VesmarPalette::Gold, x, y, 2, height, 1.0f, depth);
        return true;
    });
}

void VesmarShopListRow::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Left && Select)
        Select(*this);
}

// Returns true for the left button even when AddOne is empty, so the double click still counts as
// handled; other buttons return false.
bool VesmarShopListRow::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return false;
    if (AddOne)
        AddOne(*this);
    return true;
}

void VesmarShopListRow::OnMouseEnter(std::int32_t, std::int32_t) {
    Hovered = true;
}

void VesmarShopListRow::OnMouseExit(std::int32_t, std::int32_t) {
    Hovered = false;
}
