// Decoding text files by their byte-order mark and cutting them into lines.
#include "base/io/TextFileReader.h"

#include "core/Utf.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

namespace {

// Two bytes make one code unit: 41 00 in little-endian order gives 0x0041 through b1 << 8 | b0.
// The loop needs a whole pair, so an odd last byte is dropped.
std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (b0 << 8 | b1) : (b1 << 8 | b0)));
    }
    return Utf::ToUtf8(units);
}

// Goes through UTF-16 so that surrogate pairs are built here and Utf::ToUtf8 does the rest. One to
// three bytes after the last whole group of four are dropped.
std::string FromUtf32(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        std::uint32_t c = 0;
        for (int k = 0; k < 4; ++k) {
            // The most significant byte comes first in either order; for little-endian, 3 - k
            // starts at the group's last byte, so 41 00 00 00 builds 0x41.
            const auto b = static_cast<unsigned char>(bytes[i + (bigEndian ? k : 3 - k)]);
            c = c << 8 | b;
        }
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            units.push_back(u'\uFFFD');
        } else if (c >= 0x10000) {
            // U+1F600 leaves 0xF600; its upper bits give 0xD83D and its lower ten bits 0xDE00.
            c -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(c));
        }
    }
    return Utf::ToUtf8(units);
}

std::string Decode(std::string_view bytes) {
    auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    using namespace std::string_view_literals;
    // Must come before the UTF-16 test, because FF FE also begins this mark and would match first.
    if (starts("\xFF\xFE\x00\x00"sv))
        return FromUtf32(bytes.substr(4), false);
    if (starts("\x00\x00\xFE\xFF"sv))
        return FromUtf32(bytes.substr(4), true);
    if (starts("\xEF\xBB\xBF"sv))
        return Utf::ToUtf8(Utf::ToUtf16(bytes.substr(3)));
    if (starts("\xFF\xFE"sv))
        return FromUtf16(bytes.substr(2), false);
    if (starts("\xFE\xFF"sv))
        return FromUtf16(bytes.substr(2), true);
    // Round trip so that ill-formed UTF-8 becomes U+FFFD like any text reader.
    return Utf::ToUtf8(Utf::ToUtf16(bytes));
}

} // namespace

// Works on the decoded UTF-8, where the bytes of "\n" and "\r" never occur inside another
// character. "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> TextFileReader::SplitLines(std::string_view bytes) {
    const std::string text = Decode(bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.emplace_back(text, start, i - start);
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.emplace_back(text, start, text.size() - start);
    return lines;
}

std::vector<std::string> TextFileReader::ReadAllLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Some platforms let a directory be opened as a stream, so a successful open alone does not
    // prove there is a file to read.
    if (!in || std::filesystem::is_directory(path))
        throw std::filesystem::filesystem_error("Could not open file", path,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::filesystem::filesystem_error("Could not read file", path,
                                                std::make_error_code(std::errc::io_error));
    return SplitLines(bytes);
}
