// MacroObject: one step of a macro, an action code with its sub-code.
#pragma once

#include <cstdint>

#include "base/enums/MacroSubType.h"
#include "base/enums/MacroType.h"
#include "game/LinkedObject.h"

class MacroObject : public LinkedObject {
public:
    // Sets SubMenuType by the action's argument kind; a choice action with sub-code 0 gets the
    // first sub-code the editor offers for it.
    MacroObject(MacroType code, MacroSubType subCode);

    MacroType Code;
    MacroSubType SubCode;
    // How the editor asks for the argument: 0 none, 1 a sub-code, 2 free text, 3 an assistant
    // script name, 4 an assistant routine name.
    std::uint8_t SubMenuType = 0;

    // The argument kind of an action (the value the constructor chooses).
    static std::uint8_t ArgumentKind(MacroType code);
    // The sub-code a choice action starts with; MSC_NONE for the others.
    static MacroSubType DefaultSubCode(MacroType code);
};
