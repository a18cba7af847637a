// InfoBarBuilderControl: an info-bar entry's editing row.
#include "gumps/InfoBarBuilderControl.h"

#include "base/text/ResGumps.h"
#include "base/text/VesmarNames.h"
#include "gumps/Gump.h"
#include "gumps/controls/Combobox.h"
#include "ui/controls/ClickableColorBox.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/StbTextBox.h"

namespace Game::UI::Gumps {

// Turns one info-bar entry into editable fields and back again. Create fills the fields from the
// entry, and Item assembles a new entry from what they hold at that moment. The entry passed in is
// never written to, so edits take effect only when a caller collects Item. Delete disposes the row
// and has its box close the gap.
InfoBarBuilderControl::InfoBarBuilderControl(Gump& optionsWindow) : owner_(optionsWindow) {}

std::shared_ptr<InfoBarBuilderControl> InfoBarBuilderControl::Create(Gump& optionsWindow,
                                                                     const InfoBarItem& item) {
    auto row = std::make_shared<InfoBarBuilderControl>(optionsWindow);
    row->Build(item);
    return row;
}

void InfoBarBuilderControl::Build(const InfoBarItem& item) {
    auto frame = std::make_shared<Controls::ResizePic>(3000);
    frame->Width = 140;
    frame->Height = 26;
    Add(frame);
    label_ = std::make_shared<Controls::StbTextBox>(0xFF, 10, 80, true, FontStyle::None, 0);
    // Inside the frame's border, as the settings window's other fields hold their text.
    label_->X = 5;
    label_->Y = 4;
    label_->Width = 130;
    label_->Height = 18;
    label_->SetText(item.Text);
    Add(label_);
    // The entry's value doubles as the list index, and Item casts the index straight back, so the
    // names must stay in the numeric order of InfoBarVars.
    variable_ = Controls::Combobox::Create(200, 0, 185, VesmarNames::InfoBarVarNames(),
                                           static_cast<std::int32_t>(item.Var), 200, true, {}, 9);
    Add(variable_);
    hue_ = Controls::ClickableColorBox::Create(&owner_.World, 150, 0, 13, 14, item.Hue);
    Add(hue_);
    auto remove = std::make_shared<Controls::NiceButton>(390, 0, 60, 25, 1, ResGumps::get_Delete(), 0,
                                                         TEXT_ALIGN_TYPE::Center, 0xFFFF, true, 0xFF);
    remove->Parameter = DeleteButton;
    remove->Selectable = false;
    Add(remove);
    Width = 140;
    Height = 26;
    WantsUpdateSize = false;
}

void InfoBarBuilderControl::OnButtonClick(std::int32_t buttonId) {
    if (buttonId != DeleteButton)
        return;
    // The parent is fetched before Dispose, while the row is still attached, and the shared
    // pointer keeps it alive for the rearranging. With no parent, or one that is not a DataBox,
    // the cast gives null and the row simply goes.
    const std::shared_ptr<Control> parent = get_Parent();
    Dispose();
    if (auto* box = dynamic_cast<Controls::DataBox*>(parent.get()))
        box->ReArrangeChildren();
}

// A negative index, meaning nothing is selected, falls back to value 0, while index 3 gives value
// 3. Before Build has made the fields, the result is an empty text with value 0 and hue 0.
InfoBarItem InfoBarBuilderControl::Item() const {
    const std::int32_t var = variable_ ? variable_->get_SelectedIndex() : 0;
    return InfoBarItem(label_ ? label_->get_Text() : std::u16string(),
                       static_cast<InfoBarVars>(var < 0 ? 0 : var), hue_ ? hue_->Hue : std::uint16_t(0));
}

} // namespace Game::UI::Gumps
