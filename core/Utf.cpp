// The one place where UTF-8 and UTF-16 meet.
#include "core/Utf.h"

#include <cstdint>

namespace Utf {
namespace {

constexpr char32_t Replacement = 0xFFFD;

// Expects a code point up to U+10FFFF that is no surrogate and checks neither; ToUtf8 sees to
// both. U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one character at `i`; returns its length in bytes (at least 1).
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<std::uint8_t>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len;
    // The smallest code point that needs this length. It exposes overlong forms: C0 80 decodes to
    // 0, below 0x80, and is replaced.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        cp = Replacement;
        return 1;
    }
    // A sequence cut off by the end gives up only its lead byte, so a final E2 82 becomes two
    // U+FFFD.
    if (i + len > s.size()) {
        cp = Replacement;
        return 1;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<std::uint8_t>(s[i + k]);
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh:
        // E2 41 42 gives U+FFFD, A, B.
        if ((b & 0xC0) != 0x80) {
            cp = Replacement;
            return 1;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Here the sequence is complete and is consumed whole: ED A0 80 decodes to the surrogate D800
    // and gives a single U+FFFD.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = Replacement;
    return len;
}

} // namespace

// No input byte yields more than one unit: one to three bytes give one, four give two. That is why
// utf8.size() units are enough. No terminator is written.
std::size_t ToUtf16(std::string_view utf8, char16_t* out) {
    char16_t* const start = out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        if (b < 0x80) {
            *out++ = b;
            ++i;
            continue;
        }
        char32_t cp;
        i += DecodeUtf8(utf8, i, cp);
        if (cp < 0x10000) {
            *out++ = static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D give D83D and whose lower ten bits
            // 0x200 give DE00.
            cp -= 0x10000;
            *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return static_cast<std::size_t>(out - start);
}

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out(utf8.size(), u'\0');
    out.resize(ToUtf16(utf8, out.data()));
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Three bytes per unit is the worst case, since a pair needs four for its two units; the
    // string never grows while filling.
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t cp = utf16[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = Replacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::size_t FitBytes(std::string_view utf8, std::size_t maxBytes) {
    if (utf8.size() <= maxBytes)
        return utf8.size();
    // The byte at cut is the first one dropped, and it exists because the text is longer than
    // maxBytes. For 61 C3 A9 62 and a limit of 2, A9 is a continuation byte, so the cut moves to
    // 1.
    std::size_t cut = maxBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (cut > 0 && (static_cast<std::uint8_t>(utf8[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

} // namespace Utf
