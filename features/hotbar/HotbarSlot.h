// HotbarSlot: one slot of a hotbar: its action (kind, id, target, item, macro) and its key binding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The slot's action kind; the numbers are the saved text's.
enum class HotbarKind : std::int32_t { None = 0, Spell = 1, Skill = 2, Item = 3, Macro = 4 };

// The automatic answer to the target cursor after the slot's action.
enum class HotbarTarget : std::int32_t { Cursor = 0, Self = 1, Last = 2 };

// A key binding; code 0 is none. Mods: 1 Shift, 2 Ctrl, 4 Alt.
struct HotbarKey {
    static constexpr std::int32_t Shift = 1, Ctrl = 2, Alt = 4, AllMods = 7;
    std::int32_t Code = 0;
    std::int32_t Mods = 0;

    bool operator==(const HotbarKey&) const = default;
    // The exact modifier set must match, so Ctrl+Shift+X never fires a Ctrl+X binding.
    static bool Matches(const HotbarKey& key, std::int32_t code, bool ctrl, bool alt, bool shift);
};

class HotbarSlot {
public:
    HotbarKind Kind = HotbarKind::None;
    // The global spell number or the skill index; 0 for the other kinds.
    std::int32_t Id = 0;
    HotbarTarget Target = HotbarTarget::Cursor;
    std::uint16_t Graphic = 0;
    // Matched exactly when counting; 0xFFFF takes any hue when looking for the item to use.
    std::uint16_t Hue = 0;
    std::optional<std::u16string> Macro;
    HotbarKey Key;

    static HotbarSlot Spell(std::int32_t id);
    static HotbarSlot Skill(std::int32_t id);
    static HotbarSlot Item(std::uint16_t graphic, std::uint16_t hue);
    static HotbarSlot MacroSlot(const std::u16string& name);

    bool get_IsEmpty() const { return Kind == HotbarKind::None; }
    // Copies every field but the key: bindings stay with the slot's place.
    void TakeAction(const HotbarSlot& other);
    void ClearAction();
    // The action alone (every field but the key) is the same.
    bool SameAction(const HotbarSlot& other) const;
};
