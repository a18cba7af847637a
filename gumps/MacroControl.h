// MacroControl: the editor of one client macro: its hotkey and one row per step with the step's
// action and its sub-action, text or assistant script or routine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/enums/MacroType.h"
#include "ui/Control.h"

class Macro;
class MacroObject;

namespace Game::UI::Controls {
class DataBox;
class HotkeyBox;
class VesmarCombobox;
class VesmarNiceButton;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class Gump;

// What the editor's pickers offer of the built-in assistant, taken from the program above the windows.
class IMacroAssistantChoices {
public:
    virtual ~IMacroAssistantChoices() = default;
    // The saved scripts' names.
    virtual std::vector<std::u16string> ScriptNames() const = 0;
    // The routines as (identifier, label in the interface language).
    virtual std::vector<std::pair<std::u16string, std::u16string>> Routines() const = 0;
};

class MacroControl : public Controls::Control {
public:
    using Choice = std::pair<std::u16string, std::u16string>;

    // One step's row: the action drop-down first, then what the action asks for.
    class MacroEntry : public Controls::Control {
    public:
        MacroEntry(MacroControl& owner, MacroObject* step);

        // The controls of the step's argument, below the action drop-down.
        void AddSubMacro(MacroObject* step);
        void AddAssistantPicker(MacroObject* step);
        void BoxOnOnOptionSelected(Controls::VesmarCombobox& dropDown, std::int32_t index);

        const std::shared_ptr<Controls::VesmarCombobox>& get_Actions() const { return actions_; }
        MacroObject* get_Step() const { return step_; }

    private:
        MacroControl& owner_;
        MacroObject* step_;
        std::shared_ptr<Controls::VesmarCombobox> actions_;
    };

    // Made through Create: the children need the control in shared ownership.
    static std::shared_ptr<MacroControl> Create(Gump& owner, const std::u16string& macroName, bool fastAssign,
                                                std::shared_ptr<const IMacroAssistantChoices> assistant = nullptr);
    MacroControl(Gump& owner, bool fastAssign, std::shared_ptr<const IMacroAssistantChoices> assistant);

    // 0 adds a step, 1 removes the last, 2 makes a floating button, 3 opens the macro settings.
    void OnButtonClick(std::int32_t buttonId) override;

    void AddEmptyMacro();
    void RemoveLastCommand();
    void SetupMacroUI();
    void SetupKeyByDefault();
    void BoxOnHotkeyChanged();
    void BoxOnHotkeyCancelled();

    // Scripts as (name, name), routines as (identifier, label).
    std::vector<Choice> AssistantChoices(bool script) const;
    static std::u16string PickerHint(bool script, const std::u16string& current, std::size_t count);
    // The offered actions in the editor's order, the empty action first.
    static const std::vector<MacroType>& ActionList();

    Macro* get_Macro() const { return macro_; }
    const std::shared_ptr<Controls::HotkeyBox>& get_HotkeyBox() const { return hotkey_; }
    const std::shared_ptr<Controls::DataBox>& get_Rows() const { return rows_; }
    // The macro made for a name no macro has; not in the world's list.
    bool get_OwnsMacro() const { return owned_ != nullptr; }
    void Dispose() override;

private:
    void Build(const std::u16string& macroName);
    std::shared_ptr<Controls::VesmarNiceButton> AddButton(const std::u16string& caption, std::int32_t id,
                                                          std::int32_t x, std::int32_t y, std::int32_t minimum);
    void AddRow(MacroObject* step);
    void CreateMacroButton();

    Gump& owner_;
    bool fastAssign_;
    std::shared_ptr<const IMacroAssistantChoices> assistant_;
    std::shared_ptr<Controls::HotkeyBox> hotkey_;
    std::shared_ptr<Controls::DataBox> rows_;
    Macro* macro_ = nullptr;
    std::unique_ptr<Macro> owned_;
};

} // namespace Game::UI::Gumps
