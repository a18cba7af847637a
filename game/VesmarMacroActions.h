// VesmarMacroActions: which macro actions and sub-codes this client offers and runs.
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "base/enums/MacroSubType.h"
#include "base/enums/MacroType.h"

class MacroObject;
class World;

class VesmarMacroActions {
public:
    // False for a value outside MacroType and for the actions this client does not offer.
    static bool Offered(MacroType code);
    // The offered actions as the editor lists them: the empty action and the client's own in code
    // order, then the assistant's.
    static std::vector<MacroType> Actions();
    // The assistant's actions (80-83).
    static bool IsAssistant(MacroType code);
    // The sub-codes the editor offers for a choice action, in order; empty for the others.
    static std::span<const MacroSubType> SubTypes(MacroType code);
    // Whether a step may run: an offered action with, for a choice action, an offered sub-code.
    static bool Works(MacroType code, MacroSubType subCode);
    static bool Works(const MacroObject* step);
};
