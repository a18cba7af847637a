// Reads the scrambled passwords that older versions wrote into settings.json.
#include "login/Crypter.h"

#include "core/Utf.h"
#include "base/text/StringHelper.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include <sys/utsname.h>

namespace {

std::optional<std::vector<std::uint8_t>> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = StringHelper::HexDigitValue(static_cast<unsigned char>(hex[i]));
        const int low = StringHelper::HexDigitValue(static_cast<unsigned char>(hex[i + 1]));
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return bytes;
}

// Bytes read as ASCII: anything above 0x7F is "?".
std::string AsAscii(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::uint8_t b : bytes)
        text.push_back(b < 0x80 ? static_cast<char>(b) : '?');
    return text;
}

} // namespace

std::string Crypter::Decrypt(std::string_view text) {
    if (text.empty())
        return {};
    return Decrypt(text, MachineName());
}

std::string Crypter::Decrypt(std::string_view text, std::string_view machineName) {
    if (text.empty())
        return {};
    const bool form1 = text.size() >= 3 && text[0] == '1' && (text[1] == '-' || text[1] == '+');
    if (form1) {
        // The key is the name's characters as the older versions saw them:
        // UTF-16 units, of which only the low byte counts.
        const std::u16string key = Utf::ToUtf16(machineName);
        if (key.empty())
            return {};
        std::optional<std::vector<std::uint8_t>> bytes = FromHex(text.substr(2));
        if (!bytes)
            return {};
        for (std::size_t i = 0; i < bytes->size(); ++i)
            (*bytes)[i] ^= static_cast<std::uint8_t>(key[i % key.size()] & 0xFF);
        return AsAscii(*bytes);
    }
    std::optional<std::vector<std::uint8_t>> bytes = FromHex(text);
    if (!bytes)
        return {};
    const std::size_t k = (text.size() / 2) % 256;
    for (std::size_t i = 0; i < bytes->size(); ++i)
        (*bytes)[i] ^= static_cast<std::uint8_t>((k + i) % 256);
    return AsAscii(*bytes);
}

std::string Crypter::MachineName() {
    utsname name{};
    if (::uname(&name) != 0)
        return {};
    // The machine name, not the network name: "box.example.org" is "box".
    std::string host = name.nodename;
    host.erase(std::min(host.find('.'), host.size()));
    return host;
}
