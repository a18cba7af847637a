// AssistantVendorList: the list's text form and its rows.
#include "assistant/macros/AssistantVendorList.h"

#include <algorithm>

#include "assistant/script/ScriptValue.h"
#include "base/text/InvariantNumber.h"

namespace {

// Plain decimal digits only, within `max`.
bool Digits(std::u16string_view text, std::int64_t max, std::int64_t& value) {
    // On failure `value` may hold a partial number, so callers use it only after true.
    value = 0;
    if (text.empty())
        return false;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + (c - u'0');
        // Checking after each digit stops long input before it can overflow.
        if (value > max)
            return false;
    }
    return true;
}

bool Blank(char16_t c) {
    // The bar separates fields and the control characters include the line break, so a cleaned
    // name can't split a row in the text form.
    return c == u'|' || c == u' ' || c < 32 || (c >= 127 && c <= 159);
}

} // namespace

std::u16string AssistantVendorList::CleanName(const std::optional<std::u16string>& name) {
    std::u16string out;
    if (!name)
        return out;
    for (const char16_t c : *name) {
        // Leading blanks vanish and each inner run becomes one space: " iron||ore" gives "iron
        // ore". A single space may remain at the end for the trim below.
        if (!Blank(c))
            out += c;
        else if (!out.empty() && out.back() != u' ')
            out += u' ';
    }
    out = ScriptText::Trim(out);
    if (out.size() > MaxName) {
        out.resize(MaxName);
        // The cut keeps whole characters and leaves no space at the end.
        if (out.back() >= 0xD800 && out.back() <= 0xDBFF)
            out.pop_back();
        out = ScriptText::Trim(out);
    }
    return out;
}

AssistantVendorList AssistantVendorList::Parse(const std::optional<std::u16string>& text) {
    AssistantVendorList list;
    if (!text || text->empty())
        return list;
    const std::u16string_view all = *text;
    std::size_t start = 0;
    bool first = true;
    // Lines beyond MaxRows accepted rows are not read; rejected lines don't count towards it.
    while (start <= all.size() && list.Rows.size() < MaxRows) {
        const std::size_t end = std::min(all.find(u'\n', start), all.size());
        std::u16string_view line = all.substr(start, end - start);
        start = end + 1;
        if (first) {
            // The first line holds only the switch, and anything but "on" leaves the list
            // disabled.
            list.Enabled = ScriptText::Trim(line) == u"on";
            first = false;
        } else {
            if (!line.empty() && line.back() == u'\r')
                line.remove_suffix(1);
            std::u16string_view parts[4];
            std::size_t count = 0;
            std::size_t from = 0;
            // Only the first three bars separate fields. In "100|0|500|a|b" the rest, "a|b", is
            // the name and is cleaned to "a b".
            while (count < 3) {
                const std::size_t bar = line.find(u'|', from);
                if (bar == std::u16string_view::npos)
                    break;
                parts[count++] = line.substr(from, bar - from);
                from = bar + 1;
            }
            if (count == 3) {
                parts[3] = line.substr(from);
                std::int64_t graphic = 0, hue = 0, amount = 0;
                // A bad line is skipped without losing the others. Of two rows with the same
                // graphic and hue the first wins. An amount such as 70000 is accepted but lowered
                // to 65535.
                if (Digits(parts[0], 0xFFFF, graphic) && Digits(parts[1], 0xFFFF, hue) &&
                    Digits(parts[2], 0x7FFFFFFF, amount) && graphic != 0 &&
                    list.IndexOf(std::uint16_t(graphic), std::uint16_t(hue)) < 0)
                    list.Rows.push_back({std::uint16_t(graphic), std::uint16_t(hue),
                                         std::int32_t(std::min<std::int64_t>(amount, 65535)),
                                         CleanName(std::u16string(parts[3]))});
            }
        }
        // Without this stop a text lacking a final line break would run past its end.
        if (end == all.size())
            break;
    }
    return list;
}

// The switch comes first and each row begins with its line break, so none trails. Names are
// written as they stand; Parse expects them free of line breaks.
std::u16string AssistantVendorList::Write() const {
    std::u16string text = Enabled ? u"on" : u"off";
    for (const AssistantVendorRow& row : Rows)
        text += u"\n" + InvariantNumber::FormatUnsigned(row.Graphic) + u"|" + InvariantNumber::FormatUnsigned(row.Hue) +
                u"|" + InvariantNumber::ToString(row.Amount) + u"|" + row.Name;
    return text;
}

// Graphic and hue together identify a row; amount and name play no part.
std::ptrdiff_t AssistantVendorList::IndexOf(std::uint16_t graphic, std::uint16_t hue) const {
    const auto found = std::find_if(Rows.begin(), Rows.end(), [&](const AssistantVendorRow& row) {
        return row.Graphic == graphic && row.Hue == hue;
    });
    return found == Rows.end() ? -1 : found - Rows.begin();
}

bool AssistantVendorList::Add(const AssistantVendorRow& row, std::ptrdiff_t& index) {
    // On false, `index` tells the reasons apart: the existing row's place for a duplicate, -1 when
    // the list is full.
    index = IndexOf(row.Graphic, row.Hue);
    if (index >= 0)
        return false;
    if (Rows.size() >= MaxRows)
        return false;
    Rows.push_back(row);
    index = std::ptrdiff_t(Rows.size()) - 1;
    return true;
}
