// The server's character-list feature flags and the switches the client derives from them.
#include "game/ClientFeatures.h"

#include <array>
#include <utility>

namespace {

// The slot counts the flags grant, the first set flag winning; none keeps the
// count of the previous call.
constexpr std::array<std::pair<CharacterListFlags, std::int32_t>, 3> SlotFlags = {{
    {CharacterListFlags::CLF_ONE_CHARACTER_SLOT, 1},
    {CharacterListFlags::CLF_7_CHARACTER_SLOT, 7},
    {CharacterListFlags::CLF_6_CHARACTER_SLOT, 6},
}};

} // namespace

void ClientFeatures::SetFlags(CharacterListFlags flags, std::uint32_t clientVersion) {
    flags_ = flags;
    for (const auto& [flag, slots] : SlotFlags) {
        if (HasFlag(flags, flag)) {
            characterSlots_ = slots;
            break;
        }
    }
    allowsContextMenus_ = HasFlag(flags, CharacterListFlags::CLF_CONTEXT_MENU);
    const bool tooltips = HasFlag(flags, CharacterListFlags::CLF_PALADIN_NECROMANCER_TOOLTIPS);
    allowsTooltips_ = tooltips && clientVersion >= TooltipsClientVersion;
    allowsPaperdollBooks_ = tooltips;
}
