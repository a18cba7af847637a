// VesmarPets: the player's pets as the pet bar lists them, and the cut of a name to a pixel width.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class VesmarPets {
public:
    struct Entry {
        std::uint32_t Serial = 0;
        std::u16string Name;
    };
    using Measure = std::function<std::int32_t(std::u16string_view)>;

    // The pet bar's entry of the serial; none when the serial is not one of the player's pets.
    const Entry* Find(std::uint32_t serial) const;

    // The text as it stands when it fits the width; otherwise the longest start that fits with the
    // ellipsis after it (trailing blanks dropped), or the bare ellipsis when nothing does.
    static std::u16string Fit(std::u16string_view text, std::int32_t width, const Measure& measure,
                              std::u16string_view ellipsis);

    std::vector<Entry> Entries;
};
