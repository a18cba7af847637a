// HotbarSlot: the slot factories and the action copies that leave the key in place.
#include "features/hotbar/HotbarSlot.h"

// Builds slots of each kind, copies and compares their actions apart from the key, and matches key
// presses. The factories start from a default slot, so fields a kind does not use stay at their
// defaults and SameAction can compare them all.
bool HotbarKey::Matches(const HotbarKey& key, std::int32_t code, bool ctrl, bool alt, bool shift) {
    if (key.Code == 0 || key.Code != code)
        return false;
    // Ctrl with Shift gives 2 | 1 = 3, which differs from the 2 of a Ctrl binding.
    return key.Mods == ((shift ? Shift : 0) | (ctrl ? Ctrl : 0) | (alt ? Alt : 0));
}

HotbarSlot HotbarSlot::Spell(std::int32_t id) {
    HotbarSlot slot;
    slot.Kind = HotbarKind::Spell;
    slot.Id = id;
    return slot;
}

HotbarSlot HotbarSlot::Skill(std::int32_t id) {
    HotbarSlot slot;
    slot.Kind = HotbarKind::Skill;
    slot.Id = id;
    return slot;
}

HotbarSlot HotbarSlot::Item(std::uint16_t graphic, std::uint16_t hue) {
    HotbarSlot slot;
    slot.Kind = HotbarKind::Item;
    slot.Graphic = graphic;
    slot.Hue = hue;
    return slot;
}

HotbarSlot HotbarSlot::MacroSlot(const std::u16string& name) {
    HotbarSlot slot;
    slot.Kind = HotbarKind::Macro;
    slot.Macro = name;
    return slot;
}

// A new action field has to be added here and in SameAction, or swaps and clears would leave its
// old value behind.
void HotbarSlot::TakeAction(const HotbarSlot& other) {
    Kind = other.Kind;
    Id = other.Id;
    Target = other.Target;
    Graphic = other.Graphic;
    Hue = other.Hue;
    Macro = other.Macro;
}

void HotbarSlot::ClearAction() {
    TakeAction(HotbarSlot{});
}

bool HotbarSlot::SameAction(const HotbarSlot& other) const {
    return Kind == other.Kind && Id == other.Id && Target == other.Target && Graphic == other.Graphic &&
           Hue == other.Hue && Macro == other.Macro;
}
