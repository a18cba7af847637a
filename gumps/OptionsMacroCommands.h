// OptionsMacroCommands: the macro page's commands: a new macro named in a dialog, deleting the
// selected one after a question, selecting one into the editor, and dragging one out of the window
// as a floating button.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gumps/OptionsGump.h"
#include "platform/Point.h"

class Macro;
class MacroManager;

namespace Game::UI::Controls {
class DataBox;
class VesmarNiceButton;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class OptionsGump::MacroCommands {
public:
    // What the commands open around them; an empty hook does nothing.
    struct Host {
        // The name dialog; its OK hands the name on.
        std::function<void(std::function<void(const std::u16string& name)> entered)> AskName;
        std::function<void(const std::u16string& question, std::function<void(bool yes)> answer)> AskYesNo;
        // The editor shows the macro (none: it closes).
        std::function<void(Macro* macro)> ShowEditor;
        // The macro's floating button: an open one closes, a new one follows the mouse from the point.
        std::function<void(Macro& macro, Platform::Point at)> FloatButton;
        std::function<void(Macro& macro)> CloseFloatingButton;
        // Whether a drag on the button drags it out (the options window is the one being dragged).
        std::function<bool(const Controls::Control& button)> DragStartsOn;
    };

    // The list is the data box of macro buttons in the page's scroll area.
    MacroCommands(MacroManager& macros, std::shared_ptr<Controls::DataBox> list, Host host);

    void NewMacro();
    // Refuses silently a blank name and one a macro already has; otherwise a new macro, its button
    // selected and its editor shown.
    bool NameEntered(const std::u16string& name);
    void DeleteSelected();
    void Select(const std::u16string& name);
    void DragOut(const std::u16string& name, Platform::Point mouse);
    // A list button for the named macro; a release selects it, a drag takes it out.
    std::shared_ptr<Controls::VesmarNiceButton> AddButton(const std::u16string& name);

    Macro* get_Editing() const { return editing_; }

private:
    MacroManager& macros_;
    std::shared_ptr<Controls::DataBox> list_;
    Host host_;
    Macro* editing_ = nullptr;
};

} // namespace Game::UI::Gumps
