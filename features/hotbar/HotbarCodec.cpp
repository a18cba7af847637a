// HotbarCodec: writing and reading the saved hotbar text.
#include "features/hotbar/HotbarCodec.h"

#include <algorithm>
#include <charconv>

#include "core/Utf.h"

namespace {

// Turns the bars and the open flag into one line-based text and back. Write emits the header, then
// a "b" line for each bar followed by the "s" lines of its slots. Read splits the text again and
// lets ReadSlot fill the bar made from the nearest "b" line above, so the order of lines carries
// meaning. Macro names pass through Encode and Decode, so a ';' or a line feed inside a name
// cannot split a field or a line.
constexpr std::string_view Header = "hotbar1";

// Empty parts are kept and there is at least one part: "a;;b" gives three and an empty text gives
// one empty part, so index 0 can be read unchecked. The views point into the given text, which
// must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::int32_t Clamp16(std::int32_t value) {
    return std::clamp(value, 0, 65535);
}

// One bar line; the bar, or none when a number fails.
std::shared_ptr<HotbarBar> ReadBar(const std::vector<std::string_view>& f) {
    auto bar = std::make_shared<HotbarBar>();
    std::int32_t count = 0, lines = 0;
    if (!HotbarCodec::ParseNumber(f[1], bar->X) || !HotbarCodec::ParseNumber(f[2], bar->Y))
        return nullptr;
    bar->Vertical = f[5] == "1";
    bar->Locked = f[6] == "1";
    if (!HotbarCodec::ParseNumber(f[3], count) || !HotbarCodec::ParseNumber(f[4], lines))
        return nullptr;
    // Out-of-range numbers are pulled in, not refused: a saved count of 50 becomes 20 and 0
    // becomes 1. ReadSlot relies on this when it indexes the slots.
    bar->Count = std::clamp(count, 1, HotbarBar::MaxSlots);
    bar->Lines = std::clamp(lines, 1, HotbarBar::MaxLines);
    return bar;
}

// One slot line into the bar; fields already read stay when a later number fails.
void ReadSlot(HotbarBar& bar, const std::vector<std::string_view>& f) {
    std::int32_t index = 0, kind = 0, number = 0;
    // Count is at most MaxSlots here, so this test also keeps the index inside the Slots array.
    if (!HotbarCodec::ParseNumber(f[1], index) || index < 0 || index >= bar.Count)
        return;
    if (!HotbarCodec::ParseNumber(f[2], kind) || kind < 0 || kind > 4)
        return;
    HotbarSlot& slot = bar.Slots[std::size_t(index)];
    slot.Kind = HotbarKind(kind);
    if (!HotbarCodec::ParseNumber(f[3], slot.Id))
        return;
    if (!HotbarCodec::ParseNumber(f[4], number))
        return;
    // Clamped before the cast, which would wrap 70000 to 4464; this way it becomes 65535.
    slot.Graphic = std::uint16_t(Clamp16(number));
    if (!HotbarCodec::ParseNumber(f[5], number))
        return;
    slot.Hue = std::uint16_t(Clamp16(number));
    const std::u16string macro = HotbarCodec::Decode(f[6]);
    slot.Macro = macro.empty() ? std::nullopt : std::optional<std::u16string>(macro);
    std::int32_t code = 0, mods = 0;
    if (!HotbarCodec::ParseNumber(f[7], code) || !HotbarCodec::ParseNumber(f[8], mods))
        return;
    slot.Key = {code, mods & HotbarKey::AllMods};
    // The tenth field is optional: a line with nine leaves the target as it was, which is Cursor
    // on a fresh slot.
    if (f.size() < 10 || !HotbarCodec::ParseNumber(f[9], number))
        return;
    if (number >= 0 && number <= 2)
        slot.Target = HotbarTarget(number);
}

} // namespace

bool HotbarCodec::ParseNumber(std::string_view text, std::int32_t& value) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is stripped here. "+-5" has to be
    // refused by hand, or the rest would parse as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return false;
    }
    if (text.empty())
        return false;
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used up, so "12x" fails, as does a number beyond 32 bits. The
    // caller's value is untouched on failure.
    if (error != std::errc{} || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

std::string HotbarCodec::Encode(std::u16string_view text) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : Utf::ToUtf8(text)) {
        // Unsigned, so that the shift below gives an index of 0 to 15 for bytes above 127 too. The
        // letter é is the bytes C3 A9 and comes out as "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            out += c;
        } else {
            out += '%';
            out += Digits[byte >> 4];
            out += Digits[byte & 15];
        }
    }
    return out;
}

std::u16string HotbarCodec::Decode(std::string_view text) {
    // Bytes are gathered first and converted once at the end, because one character may be spread
    // over several escapes.
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a "%4" at the very end is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            bytes += char(HexValue(text[i + 1]) << 4 | HexValue(text[i + 2]));
            i += 2;
        } else {
            bytes += text[i];
        }
    }
    return Utf::ToUtf16(bytes);
}

std::string HotbarCodec::Write(const Bars& bars, bool open) {
    std::string text = std::string(Header) + ";" + (open ? "1" : "0") + "\n";
    for (const std::shared_ptr<HotbarBar>& bar : bars) {
        // The line count is saved as shown: a bar with 4 lines but only 2 slots is written with 2.
        text += "b;" + std::to_string(bar->X) + ";" + std::to_string(bar->Y) + ";" +
                std::to_string(bar->Count) + ";" + std::to_string(bar->ShownLines()) + ";" +
                (bar->Vertical ? "1" : "0") + ";" + (bar->Locked ? "1" : "0") + "\n";
        for (std::int32_t i = 0; i < bar->Count; ++i) {
            const HotbarSlot& s = bar->Slots[std::size_t(i)];
            // An empty slot that has a key is still written, so the binding survives a reload. One
            // with neither needs no line, since Read starts from default slots.
            if (s.Kind == HotbarKind::None && s.Key.Code == 0)
                continue;
            text += "s;" + std::to_string(i) + ";" + std::to_string(std::int32_t(s.Kind)) + ";" +
                    std::to_string(s.Id) + ";" + std::to_string(s.Graphic) + ";" + std::to_string(s.Hue) +
                    ";" + (s.Macro ? Encode(*s.Macro) : std::string()) + ";" + std::to_string(s.Key.Code) +
                    ";" + std::to_string(s.Key.Mods) + ";" + std::to_string(std::int32_t(s.Target)) + "\n";
        }
    }
    return text;
}

HotbarCodec::Bars HotbarCodec::Read(std::string_view text, bool& open) {
    open = true;
    Bars bars;
    if (text.empty())
        return bars;
    // A text saved with literal "\n" escapes reads like one with line feeds.
    std::string unescaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            unescaped += '\n';
            ++i;
        } else {
            unescaped += text[i];
        }
    }
    std::vector<std::string_view> lines;
    // The views in lines point into unescaped, which must stay unchanged until the bars are built.
    for (const std::string_view line : Split(unescaped, '\n'))
        if (!line.empty())
            lines.push_back(line);
    if (lines.empty())
        return bars;
    const std::vector<std::string_view> header = Split(lines[0], ';');
    if (header.size() < 2 || header[0] != Header)
        return bars;
    open = header[1] != "0";
    std::shared_ptr<HotbarBar> current;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        while (!line.empty() && line.front() == '\r')
            line.remove_prefix(1);
        while (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A line of carriage returns alone is empty by now, yet Split still gives one field, so
        // fields[0] exists.
        const std::vector<std::string_view> fields = Split(line, ';');
        if (fields[0] == "b" && fields.size() >= 7) {
            current = ReadBar(fields);
            if (current)
                bars.push_back(current);
        } else if (fields[0] == "s" && fields.size() >= 9 && current) {
            ReadSlot(*current, fields);
        }
    }
    return bars;
}
