// VesmarAgentRow: the agent list row's parts and its look.
#include "assistant/windows/VesmarAgentRow.h"
#include "assistant/windows/VesmarAssistantWords.h"

#include "assistant/commands/AssistantInfo.h"
#include "core/Utf.h"
#include "features/shop/VesmarShopListRow.h"
#include "features/shop/VesmarShopMath.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopArt.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"

namespace {

using VesmarAssistantWords::Plain;

} // namespace

// Builds one row of a vendor list and turns what happens in it into callbacks. Create copies the
// entry into the row, places picture, name and amount field, and ties the field's events to the
// two callbacks it was given. The mouse handlers set the hover flag or raise Click, and
// AddToRenderLists reads Hovered and Selected to decide on a highlight. An edited amount is not
// written to Entry here: the text goes out through amountChanged_.
std::u16string VesmarAgentRow::NameOf(const AssistantVendorRow& entry) {
    return entry.Name.empty() ? AssistantInfo::Hex(entry.Graphic, 4)
                              : VesmarShopMath::DisplayName(entry.Name);
}

std::shared_ptr<VesmarAgentRow> VesmarAgentRow::Create(const AssistantVendorRow& entry, std::int32_t width,
                                                       AmountChanged amountChanged,
                                                       std::function<void()> fieldLeft) {
    std::shared_ptr<VesmarAgentRow> row(new VesmarAgentRow());
    row->Entry = entry;
    row->Width = width;
    row->Height = RowHeight;
    row->WantsUpdateSize = false;
    row->AcceptsMouse = true;
    row->amountChanged_ = std::move(amountChanged);
    row->fieldLeft_ = std::move(fieldLeft);

    row->Art = std::make_shared<VesmarShopArt>(26, 1.0f);
    row->Art->X = 3;
    row->Art->Y = 1;
    row->Art->Graphic = entry.Graphic;
    row->Art->Hue = entry.Hue;
    row->Art->AcceptsMouse = false;
    row->Add(row->Art);

    const std::int32_t digits = VesmarShopStyle::Width(u"99999");
    // The field is sized for five digits plus 14 for its edges. With width 200 and digits 35 it is
    // 49 wide at X 148, so it ends 3 short of the row's right edge.
    row->Amount = VesmarShopField::Create(digits + 14, 22, u"", MaxDigits, true);
    row->Amount->X = width - digits - 17;
    row->Amount->Y = 3;
    // The amount is set before the handlers are attached, so filling the row does not report a
    // change.
    row->Amount->Box().SetText(Utf::ToUtf16(std::to_string(entry.Amount)));
    row->Amount->UpdateHint();
    // The row owns the field, so a handler that held the row strongly would form a cycle and
    // neither would be freed.
    const std::weak_ptr<VesmarAgentRow> weak = row;
    row->Amount->add_TextChanged([weak](Control*, std::monostate&) {
        if (const auto self = weak.lock(); self && self->amountChanged_)
            self->amountChanged_(self->Amount->get_Text());
    });
    row->Amount->add_Blurred([weak](Control*, std::monostate&) {
        if (const auto self = weak.lock(); self && self->fieldLeft_)
            self->fieldLeft_();
    });

    // The text starts at 37 and must stop 8 before the field: with the field at 148 it gets 103
    // and ends at 140.
    row->NameLabel = VesmarShopStyle::Text(VesmarShopStyle::Fit(NameOf(entry), row->Amount->X - 45), Plain);
    row->NameLabel->X = 37;
    row->NameLabel->AcceptsMouse = false;
    VesmarKit::Middle(row->NameLabel, 0, RowHeight);
    row->Add(row->NameLabel);
    row->Add(row->Amount);
    return row;
}

bool VesmarAgentRow::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (!IsVisible || get_IsDisposed())
        return false;
    // Queued ahead of the base call, which handles the children.
    if (Hovered || Selected)
        VesmarShopListRow::QueueHighlight(lists, x, y, Width, Height, Selected, depth);
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarAgentRow::OnMouseEnter(std::int32_t, std::int32_t) {
    Hovered = true;
}

void VesmarAgentRow::OnMouseExit(std::int32_t, std::int32_t) {
    Hovered = false;
}

void VesmarAgentRow::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Left && Click)
        Click();
}
