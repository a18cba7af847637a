// TextEntryDialogGump: the server's text entry dialog.
#include "gumps/TextEntryDialogGump.h"

#include <utility>

#include "game/World.h"
#include "network/NetClientExtTargets.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"

namespace Game::UI::Gumps {

using Controls::Button;
using Controls::GumpPic;
using Controls::Label;
using Controls::StbTextBox;

// Shows a modal dialog with one text box and sends the typed text back to the server. Create
// constructs the shared object first and then runs Build, which adds the controls and focuses the
// box. A click on OK or Cancel arrives in OnButtonClick, which sends the reply and closes the
// dialog. The two ids given here are kept just to be echoed in that reply.
TextEntryDialogGump::TextEntryDialogGump(::World& world, std::uint32_t serial, std::int32_t x, std::int32_t y,
                                         std::uint8_t buttonId, std::uint8_t parentId)
    : Gump(world, serial, 0), parentId_(parentId), buttonId_(buttonId) {
    X = x;
    Y = y;
}

std::shared_ptr<TextEntryDialogGump>
TextEntryDialogGump::Create(::World& world, std::uint32_t serial, std::int32_t x, std::int32_t y,
                            std::uint8_t style, std::int32_t maxLength, const std::u16string& caption,
                            const std::u16string& description, std::uint8_t buttonId, std::uint8_t parentId) {
    auto dialog = std::make_shared<TextEntryDialogGump>(world, serial, x, y, buttonId, parentId);
    dialog->Build(style, maxLength, caption, description);
    return dialog;
}

void TextEntryDialogGump::Build(std::uint8_t style, std::int32_t maxLength, const std::u16string& caption,
                                const std::u16string& description) {
    AcceptsMouse = false;
    AcceptsKeyboard = false;
    CanMove = false;
    IsModal = true;
    auto background = std::make_shared<GumpPic>(0, 0, 1140, 0);
    Add(background);
    // Read from the background picture, so both labels follow its art: a picture 400 wide leaves
    // them 290.
    const std::int32_t textWidth = background->Width - 110;
    for (const auto& [text, top] : {std::pair{caption, 50}, std::pair{description, 108}}) {
        auto label = std::make_shared<Label>(text, false, 902, textWidth, 2);
        label->X = 60;
        label->Y = top;
        Add(label);
    }
    Add(std::make_shared<GumpPic>(60, 130, 1143, 0));
    textBox_ = std::make_shared<StbTextBox>(1, maxLength, 0, false, FontStyle::None, 902);
    textBox_->X = 71;
    textBox_->Y = 137;
    textBox_->Width = 250;
    textBox_->Height = 20;
    // Style 2 limits the box to digits; other values leave it open to text.
    textBox_->NumericOnly = style == DigitsStyle;
    Add(textBox_);
    // Ids 0 and 1 are the contract with OnButtonClick: 0 confirms, 1 cancels.
    auto ok = std::make_shared<Button>(0, 1147, 1148, 1149);
    ok->X = 117;
    ok->Y = 190;
    ok->ButtonAction = Button::Activate;
    Add(ok);
    auto cancel = std::make_shared<Button>(1, 1144, 1144, 1146);
    cancel->X = 204;
    cancel->Y = 190;
    cancel->ButtonAction = Button::Activate;
    Add(cancel);
    textBox_->SetKeyboardFocus();
}

void TextEntryDialogGump::OnButtonClick(std::int32_t buttonId) {
    // An unknown id neither answers nor closes the dialog.
    if (buttonId != 0 && buttonId != 1)
        return;
    // The parent id goes before the button id here, the reverse of the constructor's order; both
    // are bytes, so a swap would still compile. Cancel sends the text as well, and the last
    // argument alone tells the two buttons apart. The text is read before Dispose.
    NetClientExt::Send_TextEntryDialogResponse(World.Net(), LocalSerial, parentId_, buttonId_,
                                               textBox_ ? textBox_->get_Text() : std::u16string(),
                                               buttonId == 0);
    Dispose();
}

} // namespace Game::UI::Gumps
