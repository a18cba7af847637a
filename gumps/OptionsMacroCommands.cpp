// OptionsMacroCommands: the macro page's new, delete, select and drag-out commands.
#include "gumps/OptionsMacroCommands.h"

#include <algorithm>

#include "base/text/ResGumps.h"
#include "game/Macro.h"
#include "game/managers/MacroManager.h"
#include "render/RenderedText.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/VesmarNiceButton.h"

namespace Game::UI::Gumps {

using Controls::VesmarNiceButton;

namespace {

// Carries out the macro list's commands and leaves dialogs, editor and floating buttons to the
// host's hooks. List buttons remember a macro's name, not its address, and look it up in the
// manager on each click or drag. NewMacro leads through the name dialog to NameEntered, while
// Select and NameEntered set the macro being edited and show it. An empty name counts as blank
// here.
bool Blank(const std::u16string& name) {
    return std::all_of(name.begin(), name.end(), [](char16_t c) { return c == u' ' || (c >= 9 && c <= 13); });
}

std::int32_t ButtonWidth(const std::u16string& name) {
    // Leaves 20 pixels around the text but never goes under 130: a name 100 wide gives 130, one
    // 150 wide gives 170.
    return std::max(130, RenderedText::UnicodeWidth(1, name) + 20);
}

} // namespace

OptionsGump::MacroCommands::MacroCommands(MacroManager& macros, std::shared_ptr<Controls::DataBox> list, Host host)
    : macros_(macros), list_(std::move(list)), host_(std::move(host)) {}

void OptionsGump::MacroCommands::NewMacro() {
    if (host_.AskName)
        host_.AskName([this](const std::u16string& name) { NameEntered(name); });
}

std::shared_ptr<VesmarNiceButton> OptionsGump::MacroCommands::AddButton(const std::u16string& name) {
    const std::shared_ptr<Controls::Control> area = list_->get_Parent();
    const std::int32_t parameter = std::int32_t(area ? area->get_Children().size() : 0) + 18;
    auto button = std::make_shared<VesmarNiceButton>(0, 0, ButtonWidth(name), 25, 1, name, 0,
                                                     TEXT_ALIGN_TYPE::Center, TextHue, true, 1);
    button->Parameter = parameter;
    button->Alpha = 0.0f;
    button->CanMove = true;
    button->Tag = name;
    // A plain pointer, since a shared one kept in the button's own handler would make the button
    // own itself and never be freed.
    Controls::Control* raw = button.get();
    button->add_DragBegin([this, raw, name](Controls::Control*, MouseEventArgs& args) {
        // Without the hook every drag counts. The point adds up the parent's position, the
        // button's and the mouse's within the button: 195 + 0 + 12 gives 207.
        if (!host_.DragStartsOn || host_.DragStartsOn(*raw))
            DragOut(name, {raw->get_ParentX() + raw->X + args.X, raw->get_ParentY() + raw->Y + args.Y});
    });
    button->add_MouseUp([this, name](Controls::Control*, MouseEventArgs& args) {
        if (args.Button == MouseButtonType::Left)
            Select(name);
    });
    list_->Add(button);
    list_->ReArrangeChildren();
    return button;
}

bool OptionsGump::MacroCommands::NameEntered(const std::u16string& name) {
    // Checked before anything is made, so a refused name leaves list and manager unchanged.
    if (Blank(name) || macros_.FindMacro(name))
        return false;
    AddButton(name)->set_IsSelected(true);
    // The manager takes ownership of the macro; editing_ only points at it.
    editing_ = macros_.PushToBack(std::make_unique<Macro>(name));
    if (host_.ShowEditor)
        host_.ShowEditor(editing_);
    return true;
}

void OptionsGump::MacroCommands::DeleteSelected() {
    std::shared_ptr<VesmarNiceButton> selected;
    // The loop does not stop at the first hit, so the last selected button would win if there were
    // several.
    for (const auto& button : list_->FindControls<VesmarNiceButton>())
        if (button->get_IsSelected())
            selected = button;
    if (!selected || !host_.AskYesNo)
        return;
    // The answer comes later, when the button may already be gone, so it is held weakly and
    // checked again before Dispose.
    host_.AskYesNo(ResGumps::get_MacroDeleteConfirmation(),
                   [this, weak = std::weak_ptr<VesmarNiceButton>(selected)](bool yes) {
                       if (!yes)
                           return;
                       if (editing_) {
                           // The floating button refers to the macro, so it has to close while the
                           // macro still exists. editing_ is cleared after the deletion so that
                           // nothing here uses the old pointer.
                           if (host_.CloseFloatingButton)
                               host_.CloseFloatingButton(*editing_);
                           macros_.Delete(editing_);
                           editing_ = nullptr;
                           if (host_.ShowEditor)
                               host_.ShowEditor(nullptr);
                       }
                       if (const auto button = weak.lock())
                           button->Dispose();
                       list_->ReArrangeChildren();
                   });
}

void OptionsGump::MacroCommands::Select(const std::u16string& name) {
    // A button whose macro is gone shows nothing.
    editing_ = macros_.FindMacro(name);
    if (host_.ShowEditor)
        host_.ShowEditor(editing_);
}

void OptionsGump::MacroCommands::DragOut(const std::u16string& name, Platform::Point mouse) {
    // A name whose macro was deleted since the button was made finds nothing, and the drag has no
    // effect.
    if (Macro* macro = macros_.FindMacro(name); macro && host_.FloatButton)
        host_.FloatButton(*macro, mouse);
}

} // namespace Game::UI::Gumps
