// The server's character-list feature flags and the switches the client derives from them.
#pragma once

#include "game/CharacterListFlags.h"

#include <cstdint>

class ClientFeatures {
public:
    // Object property lists need a client of 3.0.8.122 or later.
    static constexpr std::uint32_t TooltipsClientVersion = 0x0300087A;

    // Stores the flags and recomputes the switches. clientVersion is the
    // configured client version (major << 24 | minor << 16 | build << 8 | revision).
    void SetFlags(CharacterListFlags flags, std::uint32_t clientVersion);

    CharacterListFlags get_Flags() const { return flags_; }
    std::int32_t get_CharacterSlots() const { return characterSlots_; }
    bool get_AllowsTooltips() const { return allowsTooltips_; }
    bool get_AllowsContextMenus() const { return allowsContextMenus_; }
    bool get_AllowsPaperdollBooks() const { return allowsPaperdollBooks_; }

private:
    CharacterListFlags flags_ = CharacterListFlags::None;
    std::int32_t characterSlots_ = 5;
    bool allowsTooltips_ = true;
    bool allowsContextMenus_ = false;
    bool allowsPaperdollBooks_ = false;
};
