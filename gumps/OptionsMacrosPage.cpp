// OptionsMacrosPage: page 4 of the settings window: the list of the character's macros with the
// New and Delete buttons, and the editor of the macro last chosen; a macro dragged out of the list
// becomes a floating macro button.
#include <algorithm>
#include <memory>

#include "base/text/ResGumps.h"
#include "game/LinkedObject.h"
#include "game/Macro.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "gumps/EntryDialog.h"
#include "gumps/MacroButtonGump.h"
#include "gumps/MacroControl.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsMacroCommands.h"
#include "gumps/OptionsPages.h"
#include "gumps/OptionsPlainRows.h"
#include "gumps/QuestionGump.h"
#include "ui/UIManager.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarNiceButton.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

namespace Game::UI::Gumps {

namespace {

using namespace Controls;

// Connects the macro commands to real windows: PageHost fills in the hooks that open dialogs, swap
// the editor and float a macro's button, and BuildMacros lays out the page and ties the commands
// to its buttons. The hooks ask for the UI manager each time they run and do nothing without one,
// except the editor hook, which works on the window itself. The commands object is shared by the
// New and Delete handlers, which keep it alive.
std::shared_ptr<MacroButtonGump> FloatingButtonOf(const UIManager& manager, const Macro& macro) {
    // Matches by the macro's address, not its name, and passes over disposed windows that are
    // still in the manager's list.
    for (const auto& window : manager.get_Gumps())
        if (auto button = std::dynamic_pointer_cast<MacroButtonGump>(window);
            button && !button->get_IsDisposed() && button->TheMacro == &macro)
            return button;
    return nullptr;
}

// The dialogs, the editor and the floating buttons the page's commands open.
OptionsGump::MacroCommands::Host PageHost(OptionsGump& window) {
    OptionsGump::MacroCommands::Host host;
    ::World& world = window.World;
    host.AskName = [&world](std::function<void(const std::u16string&)> entered) {
        const std::shared_ptr<UIManager> manager = OptionsGump::get_Manager();
        if (!manager)
            return;
        auto dialog = EntryDialog::Create(world, 250, 150, ResGumps::get_MacroName(), std::move(entered));
        dialog->CanCloseWithRightClick = true;
        manager->Add(dialog, true);
    };
    host.AskYesNo = [&world](const std::u16string& question, std::function<void(bool)> answer) {
        const std::shared_ptr<UIManager> manager = OptionsGump::get_Manager();
        if (!manager)
            return;
        const Platform::Rectangle client = manager->get_ClientBounds();
        manager->Add(QuestionGump::Create(world, question, std::move(answer), client.width, client.height), true);
    };
    // One editor at a time, replaced on every choice.
    auto shown = std::make_shared<std::weak_ptr<MacroControl>>();
    // The holder is shared so that later calls find the editor an earlier one made, yet it points
    // weakly: an editor already destroyed elsewhere is simply not found.
    host.ShowEditor = [&window, shown](Macro* macro) {
        // The old editor goes before the null check, so a call without a macro closes it and opens
        // nothing.
        if (const auto editor = shown->lock())
            editor->Dispose();
        shown->reset();
        if (!macro)
            return;
        auto editor = MacroControl::Create(window, macro->Name, false, window.get_Services().MacroAssistant);
        // Puts the editor to the right of the upright rule that BuildMacros draws at x 341.
        editor->X = 400;
        editor->Y = 20;
        window.Add(editor, OptionsGump::Macros);
        window.Keep("MacroEditor", editor);
        *shown = editor;
    };
    host.CloseFloatingButton = [](Macro& macro) {
        const std::shared_ptr<UIManager> manager = OptionsGump::get_Manager();
        if (const auto open = manager ? FloatingButtonOf(*manager, macro) : nullptr)
            open->Dispose();
    };
    host.FloatButton = [&world](Macro& macro, Platform::Point at) {
        const std::shared_ptr<UIManager> manager = OptionsGump::get_Manager();
        if (!manager)
            return;
        // Closing the open one first keeps a macro to one floating button, so dragging it out
        // again moves it in effect.
        if (const auto open = FloatingButtonOf(*manager, macro))
            open->Dispose();
        auto button = std::make_shared<MacroButtonGump>(world);
        button->TheMacro = &macro;
        button->X = at.x;
        button->Y = at.y;
        button->BuildGump();
        // Centres the button on the mouse. This has to follow BuildGump, as the size is read from
        // the built button: with the mouse at x 300 and a width of 88, X becomes 256.
        button->X = at.x - button->Width / 2;
        button->Y = at.y - button->Height / 2;
        // The button joins the manager before the drag starts, so that the manager is dragging a
        // window it already has.
        manager->Add(button, true);
        manager->AttemptDragControl(button, true);
    };
    host.DragStartsOn = [&window](const Control& button) {
        const std::shared_ptr<UIManager> manager = OptionsGump::get_Manager();
        // Both must hold: the window itself is what the manager is dragging, and the mouse is over
        // this very button. A drag begun elsewhere in the window therefore floats no macro.
        return manager && manager->DraggingControl.Get().get() == &window &&
               manager->MouseOverControl.Get().get() == &button;
    };
    return host;
}

std::shared_ptr<VesmarNiceButton> CommandButton(const std::u16string& text, std::int32_t y, std::int32_t id) {
    auto button = OptionsPages::ActionButton(text, 190, y, 20, 130);
    button->Parameter = id;
    return button;
}

} // namespace

void OptionsPages::BuildMacros(OptionsGump& window) {
    using W = OptionsGump;
    auto newMacro = CommandButton(ResGumps::get_NewMacro(), 20, 16);
    auto deleteMacro = CommandButton(ResGumps::get_DeleteMacro(), 52, 17);
    window.Add(newMacro, W::Macros);
    window.Add(deleteMacro, W::Macros);
    window.Add(std::make_shared<VesmarPanel>(190, 79, 150, 1), W::Macros);
    // The list area spans x 190 to 340, which leaves the upright rule at 341 just outside it. The
    // buttons go in a data box inside the area, so they scroll while New and Delete stay in place.
    auto area = ScrollArea::Create(190, 81, 150, 360, std::make_shared<VesmarScrollBar>(0, 0, 360), -1);
    window.Add(area, W::Macros);
    auto list = std::make_shared<DataBox>(5, 5, 0, 0);
    area->Add(list);
    window.Add(std::make_shared<VesmarPanel>(341, 21, 1, 418), W::Macros);
    window.Keep("NewMacro", newMacro);
    window.Keep("DeleteMacro", deleteMacro);
    window.Keep("MacroList", list);

    MacroManager* macros = window.World.MacroManager.get();
    // Without a macro manager the page keeps its layout, but the list stays empty and the two
    // buttons get no handlers.
    if (!macros)
        return;
    // Made before the loop below, which uses AddButton for the existing macros, so they react to
    // clicks and drags just as new ones do. The loop's cast relies on the manager's list holding
    // nothing but macros.
    auto commands = std::make_shared<W::MacroCommands>(*macros, list, PageHost(window));
    // The last macro ends selected; no editor shows until one is chosen.
    for (LinkedObject* node = macros->FirstChild; node; node = node->Next)
        commands->AddButton(static_cast<Macro*>(node)->Name)->set_IsSelected(true);
    list->ReArrangeChildren();
    // The buttons hold the commands for the window's life.
    newMacro->add_MouseUp([commands](Control*, MouseEventArgs&) { commands->NewMacro(); });
    deleteMacro->add_MouseUp([commands](Control*, MouseEventArgs&) { commands->DeleteSelected(); });
}

} // namespace Game::UI::Gumps
