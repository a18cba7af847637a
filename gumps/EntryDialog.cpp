// EntryDialog: layout and the OK button.
#include "gumps/EntryDialog.h"

#include "ui/UIManager.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Label.h"
#include "ui/controls/NiceButton.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/StbTextBox.h"

using namespace Game::UI::Controls;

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
    CanMove = true;
    IsModal = true;
    Width = width;
    Height = height;
    if (const auto manager = Manager()) {
        const Platform::Rectangle client = manager->get_ClientBounds();
        X = client.x + (client.width - width) / 2;
        Y = client.y + (client.height - height) / 2;
    }
    auto background = std::make_shared<AlphaBlendControl>(0.7f);
    background->Width = width;
    background->Height = height;
    Add(background);
    auto label = std::make_shared<Label>(caption, true, 0xFFFF, width - 20, 0xFF);
    label->X = 10;
    label->Y = 10;
    Add(label);
    auto frame = std::make_shared<ResizePic>(3000);
    frame->X = 10;
    frame->Y = 40;
    frame->Width = width - 20;
    frame->Height = 25;
    Add(frame);
    TextBox = std::make_shared<StbTextBox>(0xFF, -1, width - 24, true);
    TextBox->X = 12;
    TextBox->Y = 42;
    TextBox->Width = width - 24;
    TextBox->Height = 21;
    TextBox->set_Text(initialText);
    Add(TextBox);
    auto ok = std::make_shared<NiceButton>(width - 70, height - 35, 60, 25, 1, u"OK");
    ok->Parameter = OkButton;
    ok->Selectable = false;
    Add(ok);
}

void EntryDialog::OnButtonClick(std::int32_t buttonId) {
    if (buttonId != OkButton)
        return;
    const Callback callback = ok_;
    const std::u16string text = TextBox->get_Text();
    Dispose();
    if (callback)
        callback(text);
}
