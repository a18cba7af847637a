// EntryDialog: layout and the OK button.
#include "gumps/EntryDialog.h"

#include "ui/UIManager.h"
#include "ui/controls/Button.h"
#include "ui/controls/Label.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/StbTextBox.h"

using namespace Game::UI::Controls;

// Collects a string from the user and passes it to the callback stored here. Create constructs the
// dialog and then runs Build, which makes the controls. TextBox is null until then, so
// OnButtonClick relies on that order. Closing by right click is turned off, which leaves OK as the
// way out that this code provides.
EntryDialog::EntryDialog(::World& world, Callback okCallback) : Gump(world), ok_(std::move(okCallback)) {}

std::shared_ptr<EntryDialog> EntryDialog::Create(::World& world, std::int32_t width, std::int32_t height,
                                                 const std::u16string& caption, Callback okCallback,
                                                 const std::u16string& initialText) {
    auto dialog = std::make_shared<EntryDialog>(world, std::move(okCallback));
    dialog->Build(width, height, caption, initialText);
    return dialog;
}

void EntryDialog::Build(std::int32_t width, std::int32_t height, const std::u16string& caption,
                        const std::u16string& initialText) {
    CanMove = false;
    CanCloseWithRightClick = false;
    WantsUpdateSize = false;
    IsModal = true;
    Width = width;
    Height = height;
    // Without a manager there is no client area to centre in, and X and Y keep their values.
    if (const auto manager = Manager()) {
        const Platform::Rectangle client = manager->get_ClientBounds();
        // Window coordinates start at the client area's corner, wherever the window is on the desktop.
        X = (client.width - width) / 2;
        // A client height of 800 and a dialog height of 200 give Y = 300. A dialog larger than the
        // client area gets a negative offset.
        Y = (client.height - height) / 2;
    }
    auto background = std::make_shared<ResizePic>(0x0A28);
    background->Width = width;
    background->Height = height;
    Add(background);
    auto label = std::make_shared<Label>(caption, false, 902, width - 90, 1);
    label->X = 40;
    label->Y = 45;
    Add(label);
    auto frame = std::make_shared<ResizePic>(0x0BB8);
    frame->X = 40;
    // Follows the caption's height, so a caption that wraps pushes the input down: a height of 18
    // puts the frame at 68 and the text box at 70.
    frame->Y = label->Height + 50;
    frame->Width = width - 90;
    frame->Height = 25;
    Add(frame);
    TextBox =
        std::make_shared<StbTextBox>(0xFF, -1, width - 94, true, FontStyle::Outline | FontStyle::CutAtWidth);
    TextBox->X = 42;
    TextBox->Y = label->Height + 52;
    TextBox->Width = width - 94;
    TextBox->Height = 25;
    TextBox->set_Text(initialText);
    Add(TextBox);
    auto ok = std::make_shared<Button>(OkButton, 0x0481, 0x0482, 0x0483);
    ok->ButtonAction = Button::Activate;
    ok->Y = height - 45;
    // Uses the width the button has once constructed, so it cannot be set earlier.
    ok->X = (width - ok->Width) / 2;
    Add(ok);
}

void EntryDialog::OnButtonClick(std::int32_t buttonId) {
    if (buttonId != OkButton)
        return;
    // The callback and the text are copied out first, so neither depends on the window after
    // Dispose. The callback then runs with the dialog already closed, and it may receive an empty
    // string.
    const Callback callback = ok_;
    const std::u16string text = TextBox->get_Text();
    Dispose();
    if (callback)
        callback(text);
}
