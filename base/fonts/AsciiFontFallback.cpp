// The Latin-1 accent fallback table and its copy into the ASCII fonts.
#include "base/fonts/AsciiFontFallback.h"

const std::array<char16_t, 64>& AsciiFontFallback::Table() {
    // The lambda runs once, on the first call, and later calls share the same array. Code points
    // that no range names (198, 215, 222, 223, 230, 247 and 254) keep 0.
    static const std::array<char16_t, 64> table = [] {
        std::array<char16_t, 64> t{};
        // Both ends are inclusive and must lie in 192 to 255, since p - 192 is the index.
        auto set = [&t](int from, int to, char16_t base) {
            for (int p = from; p <= to; ++p)
                t[static_cast<std::size_t>(p - 192)] = base;
        };
        set(192, 197, u'A');
        set(199, 199, u'C');
        set(200, 203, u'E');
        set(204, 207, u'I');
        set(208, 208, u'D');
        set(209, 209, u'N');
        set(210, 214, u'O');
        set(216, 216, u'O');
        set(217, 220, u'U');
        set(221, 221, u'Y');
        set(224, 229, u'a');
        set(231, 231, u'c');
        set(232, 235, u'e');
        set(236, 239, u'i');
        set(240, 240, u'd');
        set(241, 241, u'n');
        set(242, 246, u'o');
        set(248, 248, u'o');
        set(249, 252, u'u');
        set(253, 253, u'y');
        set(255, 255, u'y');
        return t;
    }();
    return table;
}

void AsciiFontFallback::Apply(std::vector<FontCharacterData>& glyphs, std::int32_t fontCount,
                              std::int32_t firstChar) {
    constexpr std::int32_t perFont = 224;
    // The vector must hold 224 glyphs for every font; otherwise nothing is changed.
    if (fontCount <= 0 || static_cast<std::size_t>(fontCount) * perFont > glyphs.size())
        return;
    for (std::int32_t font = 0; font < fontCount; ++font) {
        for (std::int32_t p = 192; p <= 255; ++p) {
            const char16_t base = Table()[static_cast<std::size_t>(p - 192)];
            if (base == 0)
                continue;
            // With firstChar 32, code point 233 is slot 201 and takes its glyph from "e" (101) in
            // slot 69.
            const std::int32_t to = p - firstChar;
            const std::int32_t from = static_cast<std::int32_t>(base) - firstChar;
            if (to < 0 || to >= perFont || from < 0 || from >= perFont)
                continue;
            // Size and pixels are both copied. Base letters lie below 192 and are never
            // overwritten themselves, so the order of the loop does not matter.
            glyphs[static_cast<std::size_t>(font * perFont + to)] =
                glyphs[static_cast<std::size_t>(font * perFont + from)];
        }
    }
}
