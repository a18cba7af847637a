// MacroControl: the macro editor and its step rows.
#include "gumps/MacroControl.h"

#include <algorithm>

#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "base/text/VesmarNames.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/Macro.h"
#include "game/MacroObject.h"
#include "game/MacroObjectString.h"
#include "game/VesmarMacroActions.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "gumps/Gump.h"
#include "gumps/MacroButtonGump.h"
#include "gumps/MessageBoxGump.h"
#include "render/RenderedText.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/HotkeyBox.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarNiceButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

using Game::UI::Controls::VesmarPalette;

namespace Game::UI::Gumps {

using Controls::VesmarCombobox;
using Controls::VesmarNiceButton;

namespace {

// Edits one macro in place: changes to the hotkey, the steps and their arguments go straight into
// the Macro object, with no separate apply step. Build lays out the controls, finds the macro by
// name or makes one of its own, then fills the hotkey box and the rows from it. Each row is a
// MacroEntry holding a raw pointer to its step, so whoever deletes a step must also drop or
// repoint the row. The row's drop-down replaces or removes the step, and AddSubMacro adds the
// controls for its argument. Adding, removing or resizing rows ends with rows_ being rearranged.
constexpr std::uint16_t TextHue = VesmarPalette::Text;
// Each mask covers two bits. Reading the hotkey box accepts either of them, so 0x0001 alone counts
// as Shift, while SetupKeyByDefault hands the box both.
constexpr std::uint16_t ShiftMask = 0x0003;
constexpr std::uint16_t AltMask = 0x0300;
constexpr std::uint16_t CtrlMask = 0x00C0;

// The caption gets 20 pixels of room beyond its text: with a minimum of 50, a text 60 wide gives
// 80 and one 20 wide gives 50.
std::int32_t ButtonWidth(const std::u16string& caption, std::int32_t minimum) {
    // Without the font the text measures 0, leaving the minimum.
    return std::max(minimum, RenderedText::UnicodeWidth(1, caption) + 20);
}

MacroManager* Macros(::World& world) {
    return world.MacroManager.get();
}

// Null when there is no current manager or when it is not a UIManager; callers have to check.
std::shared_ptr<UIManager> Manager() {
    return std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
}

// The first open floating button of the macro.
std::shared_ptr<MacroButtonGump> FloatingButtonOf(const Macro& macro) {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return nullptr;
    // Macros are compared by address, not by name, and disposed buttons that are still listed are
    // passed over.
    for (const auto& window : manager->get_Gumps())
        if (auto button = std::dynamic_pointer_cast<MacroButtonGump>(window);
            button && !button->get_IsDisposed() && button->TheMacro == &macro)
            return button;
    return nullptr;
}

// Gives -1 for a code that is not in the list, which makes the drop-down show its placeholder
// instead of an entry.
std::int32_t IndexOf(const std::vector<MacroType>& list, MacroType code) {
    const auto it = std::find(list.begin(), list.end(), code);
    return it == list.end() ? -1 : std::int32_t(it - list.begin());
}

} // namespace

// ---- The editor ----

const std::vector<MacroType>& MacroControl::ActionList() {
    // Built once and then shared by the rows: the position in this list is the drop-down index, so
    // names and codes must come from the same list in the same order.
    static const std::vector<MacroType> list = VesmarMacroActions::Actions();
    return list;
}

MacroControl::MacroControl(Gump& owner, bool fastAssign, std::shared_ptr<const IMacroAssistantChoices> assistant)
    : owner_(owner), fastAssign_(fastAssign), assistant_(std::move(assistant)) {
    CanMove = true;
}

std::shared_ptr<MacroControl> MacroControl::Create(Gump& owner, const std::u16string& macroName, bool fastAssign,
                                                   std::shared_ptr<const IMacroAssistantChoices> assistant) {
    auto control = std::make_shared<MacroControl>(owner, fastAssign, std::move(assistant));
    control->Build(macroName);
    return control;
}

// The id becomes the button's Parameter and has to match a case in OnButtonClick.
std::shared_ptr<VesmarNiceButton> MacroControl::AddButton(const std::u16string& caption, std::int32_t id,
                                                          std::int32_t x, std::int32_t y, std::int32_t minimum) {
    auto button = std::make_shared<VesmarNiceButton>(x, y, ButtonWidth(caption, minimum), 25, 1, caption, 0,
                                                     TEXT_ALIGN_TYPE::Center, TextHue, true, 1);
    button->Parameter = id;
    button->Selectable = false;
    button->Alpha = 0.0f;
    Add(button);
    return button;
}

// The macro has to be known before the last two calls, since both return at once without one.
// Everything below the hotkey box is placed from its height h: the buttons at h + 3 and h + 30,
// the scrolled rows 80 below its bottom edge. The fast-assign layout has a smaller row area and
// offers the settings button in place of Add and Remove.
void MacroControl::Build(const std::u16string& macroName) {
    hotkey_ = Controls::HotkeyBox::Create();
    hotkey_->add_HotkeyChanged([this](Control*, std::monostate&) { BoxOnHotkeyChanged(); });
    hotkey_->add_HotkeyCancelled([this](Control*, std::monostate&) { BoxOnHotkeyCancelled(); });
    Add(hotkey_);
    const std::int32_t h = hotkey_->Height;
    AddButton(ResGumps::get_CreateMacroButton(), 2, 0, h + 3, 170);
    std::int32_t areaWidth = 280;
    std::int32_t areaHeight = 280;
    if (fastAssign_) {
        AddButton(ResGumps::get_OpenMacroSettings(), 3, 0, h + 30, 170);
        areaWidth = 230;
        areaHeight = 80;
    } else {
        const auto add = AddButton(ResGumps::get_Add(), 0, 0, h + 30, 50);
        AddButton(ResGumps::get_Remove(), 1, add->Width + 4, h + 30, 50);
    }
    auto area = Controls::ScrollArea::Create(10, hotkey_->Y + h + 80, areaWidth, areaHeight,
                                             std::make_shared<Controls::VesmarScrollBar>(0, 0, areaHeight), -1);
    rows_ = std::make_shared<Controls::DataBox>(0, 0, 280, 280);
    rows_->WantsUpdateSize = true;
    area->Add(rows_);
    Add(area);

    MacroManager* macros = Macros(owner_.World);
    macro_ = macros ? macros->FindMacro(macroName) : nullptr;
    if (!macro_) {
        // The stand-alone macro belongs to this control; macro_ is only a view of it, as it is of
        // a macro owned by the manager.
        owned_ = Macro::CreateEmptyMacro(macroName);
        macro_ = owned_.get();
    }
    SetupKeyByDefault();
    SetupMacroUI();
}

void MacroControl::Dispose() {
    Control::Dispose();
    // Rows point at the steps of an owned macro: they go first.
    owned_.reset();
}

// Shows the macro's stored binding in the box. The key is tried first, then the mouse button, then
// the wheel, so only one kind is shown; BoxOnHotkeyChanged tests them in the same order.
void MacroControl::SetupKeyByDefault() {
    if (!macro_ || !hotkey_)
        return;
    std::uint16_t mask = 0;
    if (macro_->Shift)
        mask |= ShiftMask;
    if (macro_->Alt)
        mask |= AltMask;
    if (macro_->Ctrl)
        mask |= CtrlMask;
    if (macro_->Key != 0)
        hotkey_->SetKey(macro_->Key, mask);
    else if (macro_->MouseButton != MouseButtonType::None)
        hotkey_->SetMouseButton(macro_->MouseButton, mask);
    else if (macro_->WheelScroll)
        hotkey_->SetMouseWheel(macro_->WheelUp, mask);
}

// Stores a new combination unless another macro already uses it. Without a manager there is
// nothing to compare with, so the combination is accepted.
void MacroControl::BoxOnHotkeyChanged() {
    if (!macro_ || !hotkey_)
        return;
    const bool shift = (hotkey_->Modifiers & ShiftMask) != 0;
    const bool alt = (hotkey_->Modifiers & AltMask) != 0;
    const bool ctrl = (hotkey_->Modifiers & CtrlMask) != 0;
    MacroManager* macros = Macros(owner_.World);
    Macro* bound = nullptr;
    if (hotkey_->KeyCode != 0)
        bound = macros ? macros->FindMacro(hotkey_->KeyCode, alt, ctrl, shift) : nullptr;
    else if (hotkey_->Button != MouseButtonType::None)
        bound = macros ? macros->FindMacro(hotkey_->Button, alt, ctrl, shift) : nullptr;
    else if (hotkey_->IsWheel)
        bound = macros ? macros->FindMacro(hotkey_->WheelIsUp, alt, ctrl, shift) : nullptr;
    else
        return;
    // The macro already has this combination, so there is no conflict to report and nothing to
    // store.
    if (bound == macro_)
        return;
    // The macro's fields are left untouched here; the user is told which macro holds the
    // combination.
    if (bound) {
        SetupKeyByDefault();
        if (const std::shared_ptr<UIManager> manager = Manager())
            manager->Add(MessageBoxGump::Create(owner_.World, 250, 150,
                                                Format::Composite(ResGumps::get_ThisKeyCombinationAlreadyExists(), bound->Name),
                                                nullptr));
        return;
    }
    // All the input fields are written together so that the former kind of binding does not
    // linger. When a wheel turn replaces a key, KeyCode is 0 and Button is None by the tests
    // above, so Key is cleared too and no longer takes precedence in SetupKeyByDefault.
    macro_->Key = hotkey_->KeyCode;
    macro_->MouseButton = hotkey_->Button;
    macro_->WheelScroll = hotkey_->IsWheel;
    macro_->WheelUp = hotkey_->WheelIsUp;
    macro_->Shift = shift;
    macro_->Alt = alt;
    macro_->Ctrl = ctrl;
}

// WheelUp may keep its old value, because it is read only while WheelScroll is set.
void MacroControl::BoxOnHotkeyCancelled() {
    if (!macro_)
        return;
    macro_->Key = 0;
    macro_->MouseButton = MouseButtonType::None;
    macro_->WheelScroll = false;
    macro_->Shift = false;
    macro_->Alt = false;
    macro_->Ctrl = false;
}

// The row must be in rows_ before AddSubMacro runs, since that call adds the row's children,
// changes its height and rearranges rows_.
void MacroControl::AddRow(MacroObject* step) {
    rows_->Add(std::make_shared<MacroEntry>(*this, step));
    if (const auto row = std::dynamic_pointer_cast<MacroEntry>(rows_->get_Children().back()))
        row->AddSubMacro(step);
}

// Rebuilds the rows from the macro's steps. A macro with no steps first gets an empty one, so
// there is a row in which to pick an action.
void MacroControl::SetupMacroUI() {
    if (!macro_)
        return;
    rows_->Clear();
    if (!macro_->FirstStep())
        macro_->PushStep(Macro::Create(MacroType::None));
    for (auto* node = static_cast<MacroObject*>(macro_->FirstStep()); node;
         node = static_cast<MacroObject*>(node->Next)) {
        AddRow(node);
        // An empty step ends the rows shown; the steps after it stay in the macro.
        if (node->Code == MacroType::None)
            break;
    }
    rows_->WantsUpdateSize = true;
    rows_->ReArrangeChildren();
}

// Adds nothing while the macro has an empty step anywhere: that one has to be given an action
// before another can be added.
void MacroControl::AddEmptyMacro() {
    if (!macro_)
        return;
    for (auto* node = macro_->FirstStep(); node; node = static_cast<MacroObject*>(node->Next))
        if (node->Code == MacroType::None)
            return;
    AddRow(macro_->PushStep(Macro::Create(MacroType::None)));
    rows_->WantsUpdateSize = true;
    rows_->ReArrangeChildren();
}

void MacroControl::RemoveLastCommand() {
    if (!macro_)
        return;
    if (!rows_->get_Children().empty()) {
        if (LinkedObject* last = macro_->GetLast()) {
            // Remove only unlinks the step; deleting it is up to the caller.
            macro_->Remove(last);
            delete last;
        }
        rows_->get_Children().back()->Dispose();
        // Removing the only step still leaves one row, because SetupMacroUI puts an empty step in
        // its place.
        SetupMacroUI();
    }
    if (rows_->get_Children().empty())
        AddEmptyMacro();
}

void MacroControl::CreateMacroButton() {
    if (!macro_)
        return;
    // A macro keeps a single floating button: the open one is closed and a new one appears at the
    // mouse.
    if (const auto open = FloatingButtonOf(*macro_))
        open->Dispose();
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return;
    auto button = std::make_shared<MacroButtonGump>(owner_.World);
    // Set before BuildGump, which reads the caption from it. The button keeps a plain pointer and
    // does not own the macro.
    button->TheMacro = macro_;
    button->X = Mouse::Current().Position.x;
    button->Y = Mouse::Current().Position.y;
    button->BuildGump();
    manager->Add(button);
}

void MacroControl::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case 0:
        AddEmptyMacro();
        break;
    case 1:
        RemoveLastCommand();
        break;
    case 2:
        CreateMacroButton();
        break;
    // Build creates this button only in the fast-assign layout, which in turn has no buttons 0 and
    // 1.
    case 3:
        GameActions::Windows().Dispose(IGameWindows::Kind::Macro);
        GameActions::OpenSettings(owner_.World, 4);
        break;
    default:
        break;
    }
}

// The first of each pair is what a step stores, the second is what the list shows; a script's name
// serves as both. Without an assistant the list is empty.
std::vector<MacroControl::Choice> MacroControl::AssistantChoices(bool script) const {
    std::vector<Choice> choices;
    if (!assistant_)
        return choices;
    if (script) {
        for (const std::u16string& name : assistant_->ScriptNames())
            choices.emplace_back(name, name);
        return choices;
    }
    return assistant_->Routines();
}

// The stored text decides first: if it is set, the hint says it was not found, even when the list
// is empty. Only for a step with no text does the count choose between asking for a pick and
// saying there is none.
std::u16string MacroControl::PickerHint(bool script, const std::u16string& current, std::size_t count) {
    if (!current.empty())
        return script ? Vesmar::Text(u"Script not found", u"Script não encontrado")
                      : Vesmar::Text(u"Routine not found", u"Rotina não encontrada");
    if (count > 0)
        return script ? Vesmar::Text(u"Pick a script", u"Escolha um script")
                      : Vesmar::Text(u"Pick a routine", u"Escolha uma rotina");
    return script ? Vesmar::Text(u"No saved scripts", u"Nenhum script salvo")
                  : Vesmar::Text(u"No routines available", u"Nenhuma rotina disponível");
}

// ---- A step row ----

MacroControl::MacroEntry::MacroEntry(MacroControl& owner, MacroObject* step) : owner_(owner), step_(step) {
    // The same list gives the names here and the codes in BoxOnOnOptionSelected, so an index means
    // the same action in both.
    const std::vector<MacroType>& list = ActionList();
    actions_ = std::make_shared<VesmarCombobox>(200, VesmarNames::MacroActionNames(list),
                                                step ? IndexOf(list, step->Code) : -1,
                                                Vesmar::Text(u"Removed action", u"Ação removida"), 220);
    Controls::Control* raw = actions_.get();
    actions_->add_OnOptionSelected([this, raw](Control*, std::int32_t& index) {
        BoxOnOnOptionSelected(static_cast<VesmarCombobox&>(*raw), index);
    });
    Width = actions_->Width;
    Height = actions_->Height;
    WantsUpdateSize = false;
}

// Builds the part of the row under the drop-down. Height serves as the running bottom edge: each
// control is placed 2 below it and then added to it, and 4 more close the row. A row H high with a
// text panel ends at H + 62 + 4.
void MacroControl::MacroEntry::AddSubMacro(MacroObject* step) {
    // On a later call, after the action was changed, the drop-down is still a child and must not
    // be added twice.
    if (get_Children().empty())
        Add(actions_);
    // An empty step or an action not offered has no argument to edit, so the row is just the
    // drop-down and its margin.
    if (!step || step->Code == MacroType::None || !VesmarMacroActions::Offered(step->Code)) {
        Height += 4;
        owner_.rows_->ReArrangeChildren();
        return;
    }
    switch (step->SubMenuType) {
    case 1: {
        const std::span<const MacroSubType> subs = VesmarMacroActions::SubTypes(step->Code);
        if (subs.empty())
            break;
        const std::vector<MacroSubType> list(subs.begin(), subs.end());
        const auto it = std::find(list.begin(), list.end(), step->SubCode);
        auto box = std::make_shared<VesmarCombobox>(190, VesmarNames::MacroSubTypeNames(list),
                                                    it == list.end() ? -1 : std::int32_t(it - list.begin()),
                                                    Vesmar::Text(u"Removed option", u"Opção removida"), 300);
        box->X = 20;
        box->Y = Height + 2;
        // The handler keeps its own copy of the list to turn the index back into a code. It also
        // keeps the plain step pointer, so this box has to go when the step is replaced.
        box->add_OnOptionSelected([step, list](Control*, std::int32_t& index) {
            if (index >= 0 && std::size_t(index) < list.size())
                step->SubCode = list[std::size_t(index)];
        });
        Add(box);
        Height += box->Height + 2;
        break;
    }
    case 2: {
        auto panel = std::make_shared<Controls::VesmarPanel>(16, Height + 2, 240, 60);
        panel->Inset = true;
        Add(panel);
        auto text = std::make_shared<Controls::StbTextBox>(1, 80, 236, true, FontStyle::Outline, TextHue);
        text->X = panel->X + 4;
        text->Y = panel->Y + 4;
        text->Width = 236;
        text->Height = 56;
        // A step that cannot hold text gets an empty box, and what is typed there is not stored.
        auto* stringStep = dynamic_cast<MacroObjectString*>(step);
        text->SetText(stringStep ? stringStep->Text : std::u16string());
        Controls::StbTextBox* raw = text.get();
        // Attached after SetText, so filling the box does not write back to the step. The handler
        // holds a plain pointer because a shared one would make the box keep itself alive.
        text->add_TextChanged([stringStep, raw](Control*, std::monostate&) {
            if (stringStep)
                stringStep->Text = raw->get_Text();
        });
        Add(text);
        Height += 62;
        break;
    }
    case 3:
    case 4:
        // Both assistant actions store their choice as text, so a step without text gets no
        // picker.
        if (dynamic_cast<MacroObjectString*>(step))
            AddAssistantPicker(step);
        break;
    default:
        break;
    }
    Height += 4;
    owner_.rows_->ReArrangeChildren();
}

// Offers scripts or routines by label and stores the identifier in the step's text.
void MacroControl::MacroEntry::AddAssistantPicker(MacroObject* step) {
    auto* stringStep = dynamic_cast<MacroObjectString*>(step);
    if (!stringStep)
        return;
    const bool script = step->Code == MacroType::AssistantRunScript;
    // Only ASCII letters are matched without regard to case: a stored "heal" finds "Heal". With no
    // match, -1 leaves the hint showing.
    const auto find = [stringStep](const std::vector<Choice>& choices) {
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (StringHelper::EqualsIgnoreAsciiCase(choices[i].first, stringStep->Text))
                return std::int32_t(i);
        return -1;
    };
    const auto labels = [](const std::vector<Choice>& choices) {
        std::vector<std::u16string> out;
        for (const Choice& choice : choices)
            out.push_back(choice.second);
        return out;
    };
    // Shared by both handlers below: the list refreshed on opening must be the one in which the
    // selected index is looked up.
    auto choices = std::make_shared<std::vector<Choice>>(owner_.AssistantChoices(script));
    auto box = std::make_shared<VesmarCombobox>(190, labels(*choices), find(*choices),
                                                PickerHint(script, stringStep->Text, choices->size()), 300);
    box->X = 20;
    box->Y = Height + 2;
    VesmarCombobox* raw = box.get();
    MacroControl& owner = owner_;
    // Scripts and routines may have changed since the row was built, so the labels, hint and
    // selection are renewed each time the list is about to open.
    box->add_BeforeOpen([&owner, raw, script, choices, stringStep, find, labels](Control*, std::monostate&) {
        *choices = owner.AssistantChoices(script);
        raw->Items = labels(*choices);
        raw->Placeholder = PickerHint(script, stringStep->Text, choices->size());
        raw->Show(find(*choices));
    });
    box->add_OnOptionSelected([choices, stringStep](Control*, std::int32_t& index) {
        if (index >= 0 && std::size_t(index) < choices->size())
            stringStep->Text = (*choices)[std::size_t(index)].first;
    });
    Add(box);
    Height += box->Height + 2;
}

void MacroControl::MacroEntry::BoxOnOnOptionSelected(VesmarCombobox& dropDown, std::int32_t index) {
    Macro* macro = owner_.macro_;
    if (!macro || !step_)
        return;
    // Entry 0 is the empty action, and picking it deletes the step rather than emptying it. The
    // rows are then rebuilt; if that was the only step, SetupMacroUI supplies a new empty one.
    if (index == 0) {
        macro->Remove(step_);
        delete step_;
        step_ = nullptr;
        Dispose();
        owner_.SetupMacroUI();
        return;
    }
    const std::vector<MacroType>& list = ActionList();
    if (index < 0 || std::size_t(index) >= list.size())
        return;
    // A step's kind is fixed when it is created, so another action needs a new object. The former
    // sub-action or text is not carried over.
    std::unique_ptr<MacroObject> fresh = Macro::Create(list[std::size_t(index)]);
    MacroObject* replacement = fresh.release();
    // The old step marks the place for the new one, so it must still be linked here; it is
    // unlinked and deleted only afterwards.
    macro->Insert(step_, replacement);
    macro->Remove(step_);
    delete step_;
    step_ = replacement;
    // The old argument controls have handlers pointing at the deleted step, so they go before new
    // ones are added. The loop walks a copy because disposing a child may alter the list.
    for (const std::shared_ptr<Control>& child : std::vector<std::shared_ptr<Control>>(get_Children()))
        if (child.get() != &dropDown)
            child->Dispose();
    // Back to the drop-down alone, as AddSubMacro adds the new argument's height on top.
    Height = dropDown.Height;
    AddSubMacro(step_);
}

} // namespace Game::UI::Gumps
