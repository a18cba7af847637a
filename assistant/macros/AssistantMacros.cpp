// AssistantMacros: macros read from and written to the script store.
#include "assistant/macros/AssistantMacros.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "assistant/script/AssistantStore.h"

namespace {

// Whether a file stands for the name, in any letter case.
bool Stored(const AssistantStore& store, const std::u16string& name) {
    // With an error code, a failed check does not throw; it counts as not found and the search
    // goes on by name.
    std::error_code error;
    if (std::filesystem::exists(store.PathOf(name), error))
        return true;
    // On a file system that tells letter cases apart, the direct check misses "Heal" when "heal"
    // is stored; the folded names catch it.
    const std::u16string folded = AssistantStore::Fold(name);
    const std::vector<std::u16string> names = store.Names();
    return std::any_of(names.begin(), names.end(),
                       [&](const std::u16string& other) { return AssistantStore::Fold(other) == folded; });
}

} // namespace

std::vector<std::u16string> AssistantMacros::Names(const AssistantStore& store, const std::string& culture) {
    std::vector<std::u16string> names;
    // Reads the text of each script on every call, so the cost grows with the store.
    for (std::u16string& name : store.Names(culture))
        if (AssistantMacro::IsMacro(store.Read(name)))
            names.push_back(std::move(name));
    return names;
}

std::optional<AssistantMacro> AssistantMacros::Load(const AssistantStore& store, const std::u16string& name) {
    AssistantMacro macro;
    if (!AssistantMacro::TryParse(store.Read(name), macro))
        return std::nullopt;
    return macro;
}

std::optional<std::u16string> AssistantMacros::Create(const AssistantStore& store, const std::u16string& name) {
    // Writing under a free name keeps existing scripts untouched. The caller must go on with the
    // returned name, which may differ from the one asked for.
    std::u16string free = store.FreeName(name);
    if (!store.Write(free, AssistantMacro().ToText()))
        return std::nullopt;
    return free;
}

std::optional<std::u16string> AssistantMacros::Insert(const AssistantStore& store, std::u16string name,
                                                      std::ptrdiff_t at, const std::vector<MacroStep>& steps) {
    std::optional<AssistantMacro> macro;
    const std::optional<std::u16string> text = store.Read(name);
    if (AssistantMacro::IsMacro(text))
        macro = Load(store, name);
    if (!macro) {
        // Whatever holds the name now is kept: the steps go to a new macro beside it.
        if (AssistantStore::ValidName(name) && Stored(store, name))
            name = store.FreeName(name);
        macro = AssistantMacro();
        // The position referred to the macro the caller had in mind; in a new, empty one only the
        // start makes sense.
        at = 0;
    }
    // A negative result means the steps were not added, so the first ones that fit are tried: with
    // room for 3, a list of 5 loses its last 2. The min keeps the unsigned subtraction from
    // wrapping when the macro is already over the limit.
    if (macro->Insert(at, steps) < 0) {
        const std::size_t room = AssistantMacro::MaxSteps - std::min(macro->Steps.size(), AssistantMacro::MaxSteps);
        macro->Insert(at, std::vector<MacroStep>(steps.begin(), steps.begin() + std::ptrdiff_t(room)));
    }
    if (!store.Write(name, macro->ToText()))
        return std::nullopt;
    return name;
}
