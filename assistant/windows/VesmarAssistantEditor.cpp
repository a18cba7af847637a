// VesmarAssistantGump::ScriptEditor: the script text box in its framed, growing scroll area.
#include <algorithm>

#include "assistant/script/AssistantStore.h"
#include "assistant/windows/VesmarAssistantGump.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "features/widgets/VesmarShopStyle.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

using namespace Game::UI::Controls;

namespace {

using VesmarAssistantWords::Plain;
} // namespace

// Hosts a multi-line text box inside a framed scroll area and keeps the box as tall as its text.
// Create builds the parts and hooks the box's change event, which runs Fit to grow the content and
// then raises the editor's own TextChanged. Restore puts back caret, scroll and focus after the
// window has remade its controls. Until Create has filled in the box, Fit, get_Text and Restore do
// nothing or return an empty text.
VesmarAssistantGump::ScriptEditor::ScriptEditor(std::int32_t width, std::int32_t height) {
    Width = width;
    Height = height;
    AcceptsMouse = true;
    CanMove = false;
    visibleHeight_ = height - 8;
}

std::shared_ptr<VesmarAssistantGump::ScriptEditor>
VesmarAssistantGump::ScriptEditor::Create(std::int32_t width, std::int32_t height,
                                          const std::optional<std::u16string>& text) {
    auto editor = std::make_shared<ScriptEditor>(width, height);
    auto frame = std::make_shared<VesmarPanel>(0, 0, width, height);
    frame->Inset = true;
    editor->Add(frame);
    editor->bar_ = std::make_shared<VesmarScrollBar>(0, 0, height - 8);
    editor->area_ = ScrollArea::Create(6, 4, width - 8, height - 8, editor->bar_, -1);
    editor->box_ = std::make_shared<StbTextBox>(VesmarShopStyle::Font, std::int32_t(AssistantStore::MaxText),
                                                width - 26, true, FontStyle::None, Plain);
    editor->box_->set_IsSingleLine(false);
    editor->box_->TabInserts = true;
    editor->box_->TabText = u"    ";
    editor->box_->Width = width - 26;
    // The text goes in before the handler is attached, so loading it does not raise TextChanged.
    // Fit is called by hand below for the same reason.
    editor->box_->SetText(text.value_or(u""));
    editor->area_->Add(editor->box_);
    editor->Add(editor->area_);
    editor->Fit();
    // The editor owns the box, so the handler holds it weakly to avoid a cycle.
    const std::weak_ptr<ScriptEditor> weak = editor;
    editor->box_->add_TextChanged([weak](Control*, std::monostate&) {
        if (const std::shared_ptr<ScriptEditor> live = weak.lock()) {
            // The content grows first, so the bar reaches a new last line at once.
            live->Fit();
            std::monostate none;
            live->TextChanged.Raise(live.get(), none);
        }
    });
    return editor;
}

void VesmarAssistantGump::ScriptEditor::Fit() {
    if (!box_)
        return;
    // A short text still fills the visible area. At height 300 the visible part is 292: a text of
    // 120 gives 292, one of 500 gives 500 and room to scroll.
    box_->Height = std::max(visibleHeight_, box_->get_TotalHeight());
    if (area_)
        area_->CalculateScrollBarMaxValue();
}

std::u16string VesmarAssistantGump::ScriptEditor::get_Text() const {
    return box_ ? box_->get_Text() : std::u16string();
}

void VesmarAssistantGump::ScriptEditor::Restore(std::int32_t caret, std::int32_t scroll, bool focus) {
    if (!box_)
        return;
    // Taking the focus puts the caret at the end: the focus comes first.
    if (focus)
        box_->SetKeyboardFocus();
    // A negative caret means leave it alone. The upper limit covers a text that has become shorter
    // since the caret was kept.
    if (caret >= 0)
        box_->set_CaretIndex(std::min(caret, box_->get_Length()));
    if (scroll > 0) {
        // The range is brought up to date first, so that the bar can accept a value far down the
        // text.
        area_->CalculateScrollBarMaxValue();
        bar_->set_Value(scroll);
    }
}

// Catches clicks that land on the editor itself, so they also lead to typing.
void VesmarAssistantGump::ScriptEditor::OnMouseDown(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Left && box_)
        box_->SetKeyboardFocus();
}
