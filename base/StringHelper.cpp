// Text helpers shared by the packet code, the loaders and the windows.
#include "base/StringHelper.h"

#include <stdexcept>

namespace {

// Windows-1252 characters of bytes 0x80-0x9F; 0 where the byte is undefined.
constexpr char16_t HighTable[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

std::uint8_t StringHelper::UnicodeToCp1252(std::int32_t codePoint) {
    // U+0080 to U+009F are control characters in Unicode, while bytes 0x80 to 0x9F carry printable
    // ones here. Passing them through would make U+0080 read back as the euro sign.
    if (codePoint >= 0x80 && codePoint <= 0x9F)
        return 0x3F;
    if (codePoint >= 0 && codePoint < 0x100)
        return static_cast<std::uint8_t>(codePoint);
    // The table's index is the byte less 0x80: U+2122 sits at index 25 and gives 0x99.
    for (int i = 0; i < 32; ++i) {
        if (HighTable[i] != 0 && HighTable[i] == codePoint)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return 0x3F;
}

char16_t StringHelper::Cp1252ToUnicode(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F && HighTable[byte - 0x80] != 0)
        return HighTable[byte - 0x80];
    // An undefined byte such as 0x81 comes out as U+0081, and UnicodeToCp1252 turns that into "?".
    return byte;
}

std::vector<std::uint8_t> StringHelper::StringToCp1252Bytes(std::u16string_view text, int length) {
    // The limit counts UTF-16 units, not characters. A pair that starts on the last unit inside it
    // is still taken whole, because its second half is looked up in the full text.
    const std::size_t limit =
        length <= 0 ? text.size() : std::min<std::size_t>(static_cast<std::size_t>(length), text.size());
    std::vector<std::uint8_t> bytes;
    bytes.reserve(limit);
    for (std::size_t i = 0; i < limit;) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                throw std::invalid_argument("Invalid surrogate pair in text");
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The table holds nothing above
            // 0xFFFF, so a pair becomes one "?".
            const std::int32_t cp = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            bytes.push_back(UnicodeToCp1252(cp));
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            throw std::invalid_argument("Invalid surrogate pair in text");
        } else {
            bytes.push_back(UnicodeToCp1252(c));
            ++i;
        }
    }
    return bytes;
}

std::u16string StringHelper::Cp1252ToString(const std::uint8_t* bytes, std::size_t length) {
    std::u16string text;
    text.resize(length);
    for (std::size_t i = 0; i < length; ++i)
        text[i] = Cp1252ToUnicode(bytes[i]);
    return text;
}
