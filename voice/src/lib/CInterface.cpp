// C strings and records to the library's own values and back.
#include "voice/src/lib/CInterface.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace Voice {

namespace {

bool Continuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// The length of the valid sequence at i, 0 when it is not one.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n;
    uint32_t min;
    uint32_t cp;
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
        min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(s[i + k]);
        if (!Continuation(d))
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

bool valid_utf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = SequenceLength(bytes, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::optional<std::string> cstr_to_string(const char* text) {
    if (!text)
        return std::nullopt;
    std::string copy(text);
    if (!valid_utf8(copy))
        return std::nullopt;
    return copy;
}

std::optional<Speaker> parse_speaker_entry(const LvSpeaker& record) {
    const std::size_t length =
        static_cast<std::size_t>(std::find(record.identity, record.identity + 16, '\0') - record.identity);
    const std::string_view raw(record.identity, length);
    Speaker speaker;
    // Each invalid sequence becomes U+FFFD.
    for (std::size_t i = 0; i < raw.size();) {
        const std::size_t n = SequenceLength(raw, i);
        if (n == 0) {
            // One replacement for a lead byte and the continuation bytes that still fit it.
            const auto c = static_cast<unsigned char>(raw[i]);
            const std::size_t want = c >= 0xF0 && c <= 0xF4   ? 4
                                     : c >= 0xE0 && c <= 0xEF ? 3
                                     : c >= 0xC2 && c <= 0xDF ? 2
                                                              : 1;
            speaker.identity += "\xEF\xBF\xBD";
            ++i;
            for (std::size_t k = 1;
                 k < want && i < raw.size() && Continuation(static_cast<unsigned char>(raw[i])); ++k)
                ++i;
        } else {
            speaker.identity.append(raw.substr(i, n));
            i += n;
        }
    }
    if (speaker.identity.empty())
        return std::nullopt;
    speaker.gain = std::isfinite(record.gain) ? std::clamp(record.gain, 0.0f, 1.0f) : 0.0f;
    speaker.pan = std::isfinite(record.pan) ? std::clamp(record.pan, -1.0f, 1.0f) : 0.0f;
    speaker.muffled = record.muffled != 0;
    return speaker;
}

int copy_list(const std::string& text, char* buffer, int capacity) {
    const std::size_t len = text.size();
    const int result = len > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(len);
    if (capacity == 0)
        return result;
    std::size_t n = std::min(static_cast<std::size_t>(capacity) - 1, len);
    if (n != len) {
        while (n > 0 && Continuation(static_cast<unsigned char>(text[n])))
            --n;
        const std::size_t newline = text.rfind('\n', n == 0 ? std::string::npos : n - 1);
        n = (n == 0 || newline == std::string::npos) ? 0 : newline;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return result;
}

std::size_t utf8_cut(std::string_view text, std::size_t limit) {
    std::size_t n = std::min(limit, text.size());
    if (n < text.size())
        while (n > 0 && Continuation(static_cast<unsigned char>(text[n])))
            --n;
    return n;
}

void fill_event(const Event& event, LvEvent& out) {
    out.kind = event.kind;
    out.flag = event.flag;
    out.code = event.code;
    std::memset(out.identity, 0, sizeof out.identity);
    std::memset(out.text, 0, sizeof out.text);
    std::memcpy(out.identity, event.identity.data(), utf8_cut(event.identity, sizeof out.identity - 1));
    std::memcpy(out.text, event.text.data(), utf8_cut(event.text, sizeof out.text - 1));
}

} // namespace Voice
