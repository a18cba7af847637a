// AssistantMacroKeys: an assistant macro's key, mouse button or wheel direction, held by a client
// macro named "Assistente: " + the assistant macro's name whose one step runs that script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/enums/MouseButtonType.h"

class Macro;
class World;

class AssistantMacroKeys {
public:
    static constexpr std::u16string_view Prefix = u"Assistente: ";

    // True when the client macro is given and bound to something.
    static bool HasKey(const Macro* macro);
    // The client macro of the assistant macro, or none.
    static Macro* Of(World& world, const std::u16string& name);
    // The name of another client macro with this input; none for the macro's own or no input.
    // `modifiers` is the key modifier mask as the hotkey box reports it.
    static std::optional<std::u16string> Taken(World& world, const std::u16string& name, std::int32_t key,
                                               MouseButtonType mouseButton, bool wheel, bool wheelUp,
                                               std::uint16_t modifiers);
    static void Bind(World& world, const std::u16string& name, std::int32_t key, MouseButtonType mouseButton,
                     bool wheel, bool wheelUp, std::uint16_t modifiers);
    static void Unbind(World& world, const std::u16string& name);
    static void Rename(World& world, const std::u16string& oldName, const std::u16string& newName);
    // Appends an unbound client macro for the name.
    static Macro* Create(World& world, const std::u16string& name);
    // Saves macros.xml while a character profile is loaded; a failed write is logged and the
    // change stays in memory.
    static void Persist(World& world);
};
