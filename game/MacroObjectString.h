// MacroObjectString: a macro step that carries a text (speech, a delay, a range, a script name).
#pragma once

#include <string>

#include "game/MacroObject.h"

class MacroObjectString : public MacroObject {
public:
    MacroObjectString(MacroType code, MacroSubType subCode, std::u16string text = {})
        : MacroObject(code, subCode), Text(std::move(text)) {}

    std::u16string Text;
};
