// AssistantMacros: the macros among the stored scripts: listing, loading, creating, and adding
// steps to one, never over a stored script that is not a macro.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "assistant/macros/AssistantMacro.h"

class AssistantStore;

class AssistantMacros {
public:
    // The scripts whose first line is the marker, in the store's order.
    static std::vector<std::u16string> Names(const AssistantStore& store, const std::string& culture = {});
    static std::optional<AssistantMacro> Load(const AssistantStore& store, const std::u16string& name);
    // The free name under which an empty macro was written, or none.
    static std::optional<std::u16string> Create(const AssistantStore& store, const std::u16string& name);
    // Adds the steps (as many as fit) at `at` and writes the macro; the name written, or none.
    static std::optional<std::u16string> Insert(const AssistantStore& store, std::u16string name, std::ptrdiff_t at,
                                                const std::vector<MacroStep>& steps);
};
