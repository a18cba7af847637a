// Macro: a named binding of a key, mouse button or wheel direction to a list of steps.
//
// The steps are the macro's children and are owned by it: a step linked in
// with PushStep is deleted with the macro or by ClearSteps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "base/enums/MacroSubType.h"
#include "base/enums/MacroType.h"
#include "base/enums/MouseButtonType.h"
#include "game/LinkedObject.h"

class MacroObject;

class Macro : public LinkedObject {
public:
    explicit Macro(std::u16string name = {}) : Name(std::move(name)) {}
    ~Macro() override;

    std::u16string Name;
    // The SDL key code of the bound key (a letter's lower-case character); 0 for none.
    std::int32_t Key = 0;
    MouseButtonType MouseButton = MouseButtonType::None;
    bool WheelScroll = false;
    bool WheelUp = false;
    bool Alt = false;
    bool Ctrl = false;
    bool Shift = false;

    // A new step for the code with sub-code 0; text actions get an empty text step.
    static std::unique_ptr<MacroObject> Create(MacroType code);
    // No key, no modifiers and one step of code None.
    static std::unique_ptr<Macro> CreateEmptyMacro(std::u16string name);
    static std::unique_ptr<Macro> CreateFastMacro(std::u16string name, MacroType code, MacroSubType subCode);

    // Same key, modifiers and name; the mouse button and the wheel are not compared.
    bool Equals(const Macro* other) const;

    // Appends a "macro" element to `parent`.
    void Save(pugi::xml_node parent) const;
    // Reads the bindings and steps of a "macro" element (the name is the caller's).
    // Throws ProfileListFile::FormatError; the steps read before it stay.
    void Load(const pugi::xml_node& element);

    // The sub-code family of a choice action; other actions leave both outputs as they were.
    static void GetBoundByCode(MacroType code, std::int32_t& count, std::int32_t& firstSubCode);

    // Takes ownership and appends the step.
    MacroObject* PushStep(std::unique_ptr<MacroObject> step);
    // Unlinks and deletes every step.
    void ClearSteps();
    MacroObject* FirstStep() const;
};
