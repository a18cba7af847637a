// BuffTable: the gump graphic of each buff kind (entry i for kind 1001 + i), from
// Data/Client/buff.txt or the built-in table.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class BuffTable {
public:
    static constexpr std::uint16_t FirstKind = 1001;

    static inline std::vector<std::uint16_t> Table;

    // Rebuilds Table: from buff.txt when it exists (its first token per line), else built in.
    static void Load();
    static const std::vector<std::uint16_t>& BuiltIn();
    // The graphic of a buff kind; none for a kind outside the table.
    static std::optional<std::uint16_t> GraphicOf(std::uint16_t kind);
};
