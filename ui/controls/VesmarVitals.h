// VesmarVitals: the text helpers of the health bars and the status window: a name and its title,
// word wrap, grouped numbers and the notoriety colours.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class VesmarVitals {
public:
    // Measures a text in pixels.
    using Measure = std::function<std::int32_t(std::u16string_view)>;

    // "Name, Title": both trimmed. Without such a comma the title is empty and the name loses its
    // trailing commas and spaces.
    static void SplitTitle(std::u16string_view text, std::u16string& name, std::u16string& title);
    // Lines at most `width` wide, split at spaces; a word wider than that is cut into pieces of at
    // least one character.
    static std::vector<std::u16string> Wrap(std::u16string_view text, std::int32_t width,
                                            const Measure& measure);
    // Digit groups of the interface language: "1.234.567" in Portuguese, "1,234,567" otherwise.
    static std::u16string Number(std::int64_t n);
    // Packed like the palette's colours.
    static std::uint32_t NotorietyColour(std::uint8_t notoriety);
};
