// QuestionGump: the yes/no dialog.
#include "gumps/QuestionGump.h"

#include <algorithm>

#include "base/text/Vesmar.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using namespace Game::UI::Controls;

// Shows one question with two buttons and passes the answer to a callback at most once. Create
// makes the window and Build lays it out from the message and the client size. Button clicks and
// the Enter and Escape keys all end in Answer, which guards against a second call and closes the
// window. Update asks for the keyboard focus once, so that the keys reach the dialog.
QuestionGump::QuestionGump(::World& world, Callback callback) : Gump(world, 0, 0), callback_(std::move(callback)) {
    IsModal = true;
    AcceptsKeyboard = true;
    AcceptsMouse = true;
    CanMove = false;
    CanCloseWithRightClick = true;
    WantsUpdateSize = false;
}

std::shared_ptr<QuestionGump> QuestionGump::Create(::World& world, const std::u16string& message, Callback callback,
                                                   std::int32_t clientWidth, std::int32_t clientHeight) {
    // The constructor is private, so std::make_shared cannot reach it and the object is made with
    // new.
    std::shared_ptr<QuestionGump> question(new QuestionGump(world, std::move(callback)));
    question->Build(message, clientWidth, clientHeight);
    return question;
}

void QuestionGump::Build(const std::u16string& message, std::int32_t clientWidth, std::int32_t clientHeight) {
    auto cancel = std::make_shared<VesmarButton>(CancelButton, Vesmar::Text(u"Cancel", u"Cancelar"), false, false);
    auto confirm = std::make_shared<VesmarButton>(ConfirmButton, Vesmar::Text(u"Confirm", u"Confirmar"), true, false);
    // The 44 is two margins of 18 plus the gap of 8 between the buttons. Buttons 180 and 190 wide
    // therefore widen the dialog from 340 to 414.
    const std::int32_t width = std::max(340, cancel->Width + confirm->Width + 44);
    auto panel = std::make_shared<VesmarPanel>(0, 0, width, 0);
    Add(panel);
    // One line: carriage returns go, line feeds become blanks.
    std::u16string text;
    for (const char16_t c : message)
        if (c != u'\r')
            text += c == u'\n' ? u' ' : c;
    label_ = std::make_shared<Label>(text, true, VesmarPalette::Heading, width - 36, 1, FontStyle::Outline,
                                     TEXT_ALIGN_TYPE::Center);
    // Centres the label between the margins: in a dialog 340 wide, a label 200 wide starts at 18 +
    // (304 - 200) / 2 = 70.
    label_->X = 18 + (width - 36 - label_->Width) / 2;
    label_->Y = 18;
    Add(label_);
    // The buttons are placed from the right edge inwards, so confirm needs its X before cancel can
    // take its own from it.
    confirm->X = width - 18 - confirm->Width;
    cancel->X = confirm->X - cancel->Width - 8;
    confirm->Y = cancel->Y = label_->Y + label_->Height + 14;
    Add(cancel);
    Add(confirm);
    Width = width;
    // The panel was made with height 0 because its height depends on the label above the buttons,
    // known only now.
    Height = panel->Height = confirm->Y + 42;
    // In a client area smaller than the dialog, the top left corner stays at 0 instead of going
    // negative.
    X = std::max(0, (clientWidth - Width) / 2);
    Y = std::max(0, (clientHeight - Height) / 2);
}

void QuestionGump::Answer(bool value) {
    if (answered_)
        return;
    // Set before the callback runs, so a callback that leads back into Answer finds the question
    // already answered.
    answered_ = true;
    if (callback_)
        callback_(value);
    Dispose();
}

void QuestionGump::OnButtonClick(std::int32_t buttonId) {
    if (buttonId == CancelButton)
        Answer(false);
    else if (buttonId == ConfirmButton)
        Answer(true);
}

// 13 is Enter and 27 is Escape. Keys that give an answer are not passed on to the base class.
void QuestionGump::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    if (key == 13 || key == KeypadEnter) {
        Answer(true);
        return;
    }
    if (key == 27) {
        Answer(false);
        return;
    }
    Gump::OnKeyDown(key, mod);
}

void QuestionGump::Update() {
    Gump::Update();
    if (!focused_ && !get_IsDisposed()) {
        // The focus is requested once only; if it later moves elsewhere, this window does not take
        // it back.
        focused_ = true;
        SetKeyboardFocus();
    }
}
