/*
 * Ties an assistant macro's name to an input by way of a client macro named Prefix plus that name.
 * Each call looks the client macro up again by that name through Of, so no pointer or binding is
 * kept here. Bind, Unbind and Rename change the world's macro manager and then call Persist, while
 * Create only appends to it. Bind does not look for clashes itself; Taken is the separate query
 * that reports them.
 */
#include "assistant/macros/AssistantMacroKeys.h"

#include <filesystem>
#include <memory>

#include "config/ProfileManager.h"
#include "core/Log.h"
#include "game/Macro.h"
#include "game/MacroObjectString.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"

namespace {

struct Modifiers {
    bool Alt;
    bool Ctrl;
    bool Shift;
};

// Either the left or the right key of each.
Modifiers FromMask(std::uint16_t mask) {
    // Each pair of bits covers one modifier, so 0x0041 gives Ctrl (0x0040) and Shift (0x0001) but
    // no Alt.
    return {(mask & 0x0300) != 0, (mask & 0x00C0) != 0, (mask & 0x0003) != 0};
}

std::u16string ClientName(const std::u16string& name) {
    return std::u16string(AssistantMacroKeys::Prefix) + name;
}

void CopyBinding(const Macro& from, Macro& to) {
    to.Key = from.Key;
    to.MouseButton = from.MouseButton;
    to.WheelScroll = from.WheelScroll;
    to.WheelUp = from.WheelUp;
    to.Alt = from.Alt;
    to.Ctrl = from.Ctrl;
    to.Shift = from.Shift;
}

} // namespace

bool AssistantMacroKeys::HasKey(const Macro* macro) {
    // Modifiers alone do not count as a binding, and WheelUp means nothing unless WheelScroll is
    // set.
    return macro && (macro->Key != 0 || macro->MouseButton != MouseButtonType::None || macro->WheelScroll);
}

Macro* AssistantMacroKeys::Of(World& world, const std::u16string& name) {
    // The manager owns the macro returned, so the pointer must not be used after Delete.
    return world.MacroManager ? world.MacroManager->FindMacro(std::u16string_view(ClientName(name))) : nullptr;
}

std::optional<std::u16string> AssistantMacroKeys::Taken(World& world, const std::u16string& name, std::int32_t key,
                                                        MouseButtonType mouseButton, bool wheel, bool wheelUp,
                                                        std::uint16_t modifiers) {
    if (!world.MacroManager)
        return std::nullopt;
    const Modifiers m = FromMask(modifiers);
    const MacroManager& macros = *world.MacroManager;
    const Macro* found = nullptr;
    // One input is looked up, in the order key, mouse button, wheel; a key given together with a
    // button is checked as a key.
    if (key != 0)
        found = macros.FindMacro(key, m.Alt, m.Ctrl, m.Shift);
    else if (mouseButton != MouseButtonType::None)
        found = macros.FindMacro(mouseButton, m.Alt, m.Ctrl, m.Shift);
    else if (wheel)
        found = macros.FindMacro(wheelUp, m.Alt, m.Ctrl, m.Shift);
    // Finding the macro's own binding is no clash, so saving the same input again is allowed.
    if (!found || found->Name == ClientName(name))
        return std::nullopt;
    return found->Name;
}

void AssistantMacroKeys::Bind(World& world, const std::u16string& name, std::int32_t key, MouseButtonType mouseButton,
                              bool wheel, bool wheelUp, std::uint16_t modifiers) {
    Macro* macro = Of(world, name);
    if (!macro)
        macro = Create(world, name);
    if (!macro)
        return;
    const Modifiers m = FromMask(modifiers);
    macro->Key = key;
    macro->MouseButton = mouseButton;
    macro->WheelScroll = wheel;
    macro->WheelUp = wheelUp;
    macro->Shift = m.Shift;
    macro->Alt = m.Alt;
    macro->Ctrl = m.Ctrl;
    Persist(world);
}

void AssistantMacroKeys::Unbind(World& world, const std::u16string& name) {
    Macro* macro = Of(world, name);
    if (!macro)
        return;
    // Of returned a macro, which means the manager exists; no second null check is needed here.
    world.MacroManager->Delete(macro);
    Persist(world);
}

void AssistantMacroKeys::Rename(World& world, const std::u16string& oldName, const std::u16string& newName) {
    Macro* old = Of(world, oldName);
    if (!old)
        return;
    // The name sits both in the client macro's name and in its script step, so a fresh macro is
    // built and takes over the input. The copy has to come before Delete, which ends the old one.
    Macro* renamed = Create(world, newName);
    CopyBinding(*old, *renamed);
    world.MacroManager->Delete(old);
    Persist(world);
}

Macro* AssistantMacroKeys::Create(World& world, const std::u16string& name) {
    if (!world.MacroManager)
        return nullptr;
    std::unique_ptr<Macro> macro = Macro::CreateEmptyMacro(ClientName(name));
    // Clearing first leaves the script step as the single step, whatever the new macro started
    // with.
    macro->ClearSteps();
    // The step carries the bare name, without the prefix, because it names the script to run.
    macro->PushStep(std::make_unique<MacroObjectString>(MacroType::AssistantRunScript, MacroSubType::MSC_NONE, name));
    return world.MacroManager->PushToBack(std::move(macro));
}

void AssistantMacroKeys::Persist(World& world) {
    if (!world.MacroManager || ProfileManager::CharacterFolder.empty())
        return;
    // Only these two kinds of failure are handled; another exception still reaches the caller of
    // Bind, Unbind or Rename.
    try {
        world.MacroManager->Save();
    } catch (const ProfileListFile::WriteError& error) {
        Log::Warn(std::string("assistant: the macros were not saved: ") + error.what());
    } catch (const std::filesystem::filesystem_error& error) {
        Log::Warn(std::string("assistant: the macros were not saved: ") + error.what());
    }
}
