// VesmarShopCartRow: one entry of the product vendor window's cart.
#include "features/shop/VesmarShopCartRow.h"

#include "base/text/InvariantNumber.h"
#include "base/text/Vesmar.h"
#include "features/shop/VesmarShopMath.h"
#include "features/widgets/VesmarShopButton.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarPalette.h"

using Game::UI::Controls::VesmarPalette;

namespace {

// Works from the control's present Height, so text that can change the height has to be set first.
// With RowHeight 28, a control 22 high lands at Y = 3.
template <typename T>
void Middle(T& control) {
    control.Y = (VesmarShopCartRow::RowHeight - control.Height) / 2;
}

} // namespace

// The row comes back with its parts unplaced and the name and total empty; Layout must run before
// it looks right. The action members may be assigned after this call, because the handlers look
// them up when they fire and skip an empty one.
std::shared_ptr<VesmarShopCartRow> VesmarShopCartRow::Create(const VesmarShopLine& line) {
    std::shared_ptr<VesmarShopCartRow> row(new VesmarShopCartRow());
    row->Line = line;
    row->Width = RowWidth;
    row->Height = RowHeight;
    row->WantsUpdateSize = false;
    // The row owns its controls and they own these handlers, so a shared pointer here would form a
    // cycle and keep the row alive for good.
    const std::weak_ptr<VesmarShopCartRow> weak = row;
    // The locked pointer also keeps the row alive while an action runs, which matters when the
    // action drops the row from the cart.
    const auto call = [weak](std::function<void(VesmarShopCartRow&)> VesmarShopCartRow::*action) {
        return [weak, action] {
            if (const auto self = weak.lock(); self && (*self.*action))
                (*self.*action)(*self);
        };
    };
    row->NameLabel = VesmarShopStyle::Text(u"", VesmarPalette::Text);
    row->NameLabel->AcceptsMouse = false;
    row->Add(row->NameLabel);
    row->Minus = std::make_shared<VesmarShopButton>(VesmarShopButton::Minus);
    row->Minus->Click = call(&VesmarShopCartRow::MinusClicked);
    row->Add(row->Minus);
    row->Quantity =
        VesmarShopField::Create(VesmarShopStyle::Width(u"99999") + 14, 22, std::u16string(), 5, true);
    row->Quantity->add_TextChanged([weak](Control*, std::monostate&) {
        const auto self = weak.lock();
        if (self && !self->updating_ && self->Typed)
            self->Typed(*self, self->Quantity->get_Text());
    });
    row->Quantity->add_Blurred(
        [call = call(&VesmarShopCartRow::LeftField)](Control*, std::monostate&) { call(); });
    row->Add(row->Quantity);
    row->Plus = std::make_shared<VesmarShopButton>(VesmarShopButton::Plus);
    row->Plus->Click = call(&VesmarShopCartRow::PlusClicked);
    row->Add(row->Plus);
    row->Max = std::make_shared<VesmarShopButton>(VesmarShopButton::Text, Vesmar::Text(u"Max.", u"Máx."));
    row->Max->Click = call(&VesmarShopCartRow::MaxClicked);
    row->Add(row->Max);
    row->TotalLabel = VesmarShopStyle::Text(u"", 51);
    row->TotalLabel->AcceptsMouse = false;
    row->Add(row->TotalLabel);
    return row;
}

void VesmarShopCartRow::ShowQuantity(std::int32_t quantity) {
    // Setting the text raises TextChanged; without the flag, Typed would run and call back into
    // the owner that is just writing the quantity.
    updating_ = true;
    Quantity->Box().set_Text(InvariantNumber::FormatSigned(quantity, 32));
    updating_ = false;
}

// Places the parts from right to left, so the name gets whatever room is left before the minus
// button. Passing the same totalWidth to all rows keeps their buttons in line. With totalWidth 60
// and a Max button 40 wide, that button starts at 588 - 60 - 40 - 16 = 472.
void VesmarShopCartRow::Layout(std::int32_t totalWidth) {
    TotalLabel->X = RowWidth - 4 - TotalLabel->Width;
    Max->X = RowWidth - totalWidth - Max->Width - 16;
    Plus->X = Max->X - Plus->Width - 12;
    Quantity->X = Plus->X - Quantity->Width - 6;
    Minus->X = Quantity->X - Minus->Width - 6;
    NameLabel->set_Text(VesmarShopStyle::Fit(VesmarShopMath::DisplayName(Line.Name), Minus->X - 16));
    NameLabel->X = 4;
    Middle(*TotalLabel);
    Middle(*Max);
    Middle(*Plus);
    Middle(*Quantity);
    Middle(*Minus);
    Middle(*NameLabel);
}
