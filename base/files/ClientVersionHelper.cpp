// Client version texts and the version resource of the game's executable.
#include "base/files/ClientVersionHelper.h"

#include "base/files/ClientVersion.h"

#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/io/LittleEndian.h"
#include "base/text/StringHelper.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// A decimal part: blanks around it and one leading sign allowed, 0 to 255.
bool ParsePart(std::u32string_view s, std::uint32_t& value) {
    s = StringHelper::TrimAsciiWhiteSpace(s);
    bool negative = false;
    // One sign is taken off here, but a minus survives only before zero: "-0" parses as 0 and "-1"
    // is refused after the loop.
    if (!s.empty() && (s[0] == U'-' || s[0] == U'+')) {
        negative = s[0] == U'-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return false;
    std::uint32_t v = 0;
    for (char32_t c : s) {
        if (c < U'0' || c > U'9')
            return false;
        // The cap keeps a long run of digits from overflowing and wrapping back into range; a
        // capped value still exceeds 255 and is refused below.
        v = std::min<std::uint32_t>(v * 10 + (c - U'0'), 100000);
    }
    if (negative && v != 0)
        return false;
    // Each part gets eight bits in the packed version, so a larger value would spill into its
    // neighbour.
    if (v > 255)
        return false;
    value = v;
    return true;
}

// Joins surrogate pairs so that a letter outside the 16-bit range counts as one character in the
// letter test; a lone surrogate passes through unchanged.
std::u32string ToCodePoints(std::u16string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // For example, 0xD835 followed by 0xDC00 gives 0x10000 + 0xD400 + 0 = 0x1D400.
            out.push_back(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

} // namespace

bool ClientVersionHelper::IsClientVersionValid(std::string_view text, std::uint32_t& version) {
    version = 0;
    if (text.empty())
        return false;
    const std::u32string lower = ToCodePoints(Unicode::ToLower(Utf::ToUtf16(text)));

    // The parts are views into `lower`, which must stay alive and unchanged while they are used. A
    // trailing dot yields an empty last part, which is refused later.
    std::vector<std::u32string_view> parts;
    std::u32string_view rest(lower);
    while (true) {
        const std::size_t dot = rest.find(U'.');
        parts.push_back(rest.substr(0, dot));
        if (dot == std::u32string_view::npos)
            break;
        rest.remove_prefix(dot + 1);
    }
    if (parts.size() != 3 && parts.size() != 4)
        return false;

    std::array<std::uint32_t, 3> leading{};
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        if (!ParsePart(parts[i], leading[i]))
            return false;
    }

    std::u32string_view last = parts.back();
    const auto letter =
        std::find_if(last.begin(), last.end(), [](char32_t c) { return Unicode::IsLetter(c); });
    std::uint32_t letterIndex = 0;
    if (letter != last.end()) {
        // A letter may only be the very last character, so "5.0.9ab" and "5.0.9a1" both fail.
        if (letter + 1 != last.end())
            return false;
        letterIndex = *letter >= U'a' && *letter <= U'z' ? *letter - U'a' : 26;
        last = last.substr(0, static_cast<std::size_t>(letter - last.begin()));
    } else if (last.empty()) {
        return false;
    }
    std::uint32_t lastNumber = 0;
    if (!ParsePart(last, lastNumber))
        return false;

    const std::uint32_t major = leading[0];
    const std::uint32_t minor = leading[1];
    std::uint32_t build = 0;
    std::uint32_t revision = 0;
    if (parts.size() == 3) {
        build = lastNumber;
        revision = letterIndex;
    } else {
        build = leading[2];
        revision = lastNumber;
    }
    version = major << 24 | minor << 16 | build << 8 | revision;
    return true;
}

bool ClientVersionHelper::TryParseFromFile(const std::filesystem::path& path, std::string& text) {
    text.clear();
    std::error_code ec;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());

    // "VS_VERSION_INFO" in UTF-16 little-endian, without its terminating zero.
    static constexpr std::array<std::uint8_t, 30> key = {'V', 0, 'S', 0, '_', 0, 'V', 0, 'E', 0,
                                                         'R', 0, 'S', 0, 'I', 0, 'O', 0, 'N', 0,
                                                         '_', 0, 'I', 0, 'N', 0, 'F', 0, 'O', 0};
    // From the key: minor, major, private part and build, 16 bits each.
    constexpr std::size_t versionAt = 42;
    // From the key's start, 30 bytes of text, 2 of terminator, 2 of padding and two 4-byte fields
    // lead to 42; four 16-bit words then end at 50.
    constexpr std::size_t versionEnd = 50;
    if (bytes.size() <= key.size())
        return false;
    const auto limit = bytes.end() - static_cast<std::ptrdiff_t>(key.size());
    const auto found = std::search(bytes.begin(), bytes.end(), key.begin(), key.end());
    if (found == bytes.end() || found >= limit)
        return false;
    const auto at = static_cast<std::size_t>(found - bytes.begin());
    // Guards the four reads below against a file that ends soon after the key.
    if (bytes.size() - at < versionEnd)
        return false;
    auto word = [&](std::size_t offset) { return unsigned{LittleEndian::UInt16(bytes, at + offset)}; };
    // Each 32-bit version field is stored low half first, so minor comes before major and the
    // private part before build.
    const unsigned minor = word(versionAt);
    const unsigned major = word(versionAt + 2);
    const unsigned privatePart = word(versionAt + 4);
    const unsigned build = word(versionAt + 6);
    // The words can exceed 255, so this text may still be refused by IsClientVersionValid; Resolve
    // checks it for that reason.
    text = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build) + "." +
           std::to_string(privatePart);
    return !text.empty();
}

ClientVersionHelper::Resolution ClientVersionHelper::Resolve(std::string& text,
                                                             const std::filesystem::path& gameFolder,
                                                             const FileParser& parse) {
    Resolution result;
    std::uint32_t version = 0;
    if (IsClientVersionValid(text, version)) {
        result.version = version;
        return result;
    }
    Log::Warn("Client version [" + text + "] is invalid, let's try to read the client.exe");
    const std::filesystem::path clientExe = gameFolder / "client.exe";
    const bool read = parse ? parse(clientExe, result.exeText) : TryParseFromFile(clientExe, result.exeText);
    // exeText keeps whatever was read even when this check fails, so the caller can report it,
    // while `text` and the empty version stay untouched.
    if (read && IsClientVersionValid(result.exeText, version)) {
        Log::Trace("Found a valid client.exe [" + result.exeText + " - " + ToString(ClientVersion{version}) + "]");
        text = result.exeText;
        result.version = version;
    }
    return result;
}
