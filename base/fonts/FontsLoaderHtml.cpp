// The HTML subset of the font loader: tags, attributes, colours, the style stack, links and the HTML layout.
#include "core/Log.h"
#include "core/Utf.h"
#include "base/fonts/FontsLoader.h"
#include "base/text/StringHelper.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace {

// Index of the first match of word in text, ASCII letters compared without case, or npos.
// ParseHTMLTag uses it to find page settings inside a tag that has no known name.
std::size_t FindNoCase(std::u16string_view text, std::u16string_view word) {
    if (word.size() > text.size())
        return std::u16string_view::npos;
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (StringHelper::EqualsIgnoreAsciiCase(text.substr(i, word.size()), word))
            return i;
    }
    return std::u16string_view::npos;
}

// A hexadecimal 32-bit number, surrounding white space allowed.
bool ParseHex(std::u16string_view v, std::uint32_t& out) {
    v = StringHelper::TrimAsciiWhiteSpace(v);
    // Eight digits fill the 32 bits exactly, so the shift below cannot push out a significant
    // digit. On failure out stays untouched, and ReadColorFromTextBuffer relies on that.
    if (v.empty() || v.size() > 8)
        return false;
    std::uint32_t value = 0;
    for (const char16_t c : v) {
        const int digit = StringHelper::HexDigitValue(c);
        if (digit < 0)
            return false;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    out = value;
    return true;
}

// A decimal integer, an optional sign and surrounding white space allowed.
bool ParseDecimal(std::u16string_view v, std::int64_t& out) {
    v = StringHelper::TrimAsciiWhiteSpace(v);
    const std::string ascii = Utf::ToUtf8(v);
    // At most 18 characters, sign included, stay below the int64 limit of about 9.2e18.
    if (ascii.empty() || ascii.size() > 18)
        return false;
    std::int64_t value = 0;
    // from_chars accepts a minus sign but not a plus, so a leading plus is stepped over by hand.
    const char* first = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, ascii.data() + ascii.size(), value);
    // The whole text must be consumed: "12" passes, while "12px" stops early and is refused.
    if (ec != std::errc() || end != ascii.data() + ascii.size())
        return false;
    out = value;
    return true;
}

// A colour keyword with its value in the loader's byte order: blue in the top byte, then green,
// then red, with alpha lowest. Red is therefore 0x0000FFFF, the same value that "#FF0000" yields.
struct NamedColor {
    std::u16string_view name;
    std::uint32_t value;
};
constexpr NamedColor ColorNames[] = {
    {u"red", 0x0000FFFF},       {u"cyan", 0xFFFF00FF},   {u"blue", 0xFF0000FF},   {u"darkblue", 0xA00000FF},
    {u"lightblue", 0xE6D8ADFF}, {u"purple", 0x800080FF}, {u"yellow", 0x00FFFFFF}, {u"lime", 0x00FF00FF},
    {u"magenta", 0xFF00FFFF},   {u"white", 0xFFFEFEFF},  {u"silver", 0xC0C0C0FF}, {u"grey", 0x808080FF},
    {u"gray", 0x808080FF},      {u"black", 0x010101FF},  {u"orange", 0x00A5FFFF}, {u"brown", 0x2A2AA5FF},
    {u"maroon", 0x000080FF},    {u"green", 0x008000FF},  {u"olive", 0x008080FF},
};

struct TagName {
    std::u16string_view name;
    HTML_TAG_TYPE kind;
};
// Names are compared whole and without case. BodyBgColor has no entry here because ParseHTMLTag
// finds it by keyword search instead.
constexpr TagName TagNames[] = {
    {u"b", HTML_TAG_TYPE::B},
    {u"i", HTML_TAG_TYPE::I},
    {u"a", HTML_TAG_TYPE::A},
    {u"u", HTML_TAG_TYPE::U},
    {u"p", HTML_TAG_TYPE::P},
    {u"big", HTML_TAG_TYPE::Big},
    {u"small", HTML_TAG_TYPE::Small},
    {u"body", HTML_TAG_TYPE::Body},
    {u"basefont", HTML_TAG_TYPE::BaseFont},
    {u"h1", HTML_TAG_TYPE::H1},
    {u"h2", HTML_TAG_TYPE::H2},
    {u"h3", HTML_TAG_TYPE::H3},
    {u"h4", HTML_TAG_TYPE::H4},
    {u"h5", HTML_TAG_TYPE::H5},
    {u"h6", HTML_TAG_TYPE::H6},
    {u"br", HTML_TAG_TYPE::Br},
    {u"bq", HTML_TAG_TYPE::Bq},
    {u"left", HTML_TAG_TYPE::Left},
    {u"center", HTML_TAG_TYPE::Center},
    {u"right", HTML_TAG_TYPE::Right},
    {u"div", HTML_TAG_TYPE::Div},
};

// Tags that put a line feed into the text. GetHTMLData asks this for closing forms too, so
// "<br/>", which parses as an end tag, still breaks the line.
bool BreaksAtStart(HTML_TAG_TYPE kind) {
    return kind == HTML_TAG_TYPE::Br || kind == HTML_TAG_TYPE::Bq || kind == HTML_TAG_TYPE::BodyBgColor;
}
// Alignment tags that stand on lines of their own: GetHTMLData breaks the line when one closes,
// and when one opens after some text has been written.
bool IsAlignBlock(HTML_TAG_TYPE kind) {
    return kind == HTML_TAG_TYPE::Left || kind == HTML_TAG_TYPE::Center || kind == HTML_TAG_TYPE::Right;
}

} // namespace

// Turns an attribute value into a 32-bit colour, with 0 meaning that no colour was found. There
// are three forms: "#" and hex digits in red, green, blue order, a bare number starting with a
// digit, or a name from ColorNames. The callers for text and font colours test for 0 and then keep
// the colour they had.
void FontsLoader::ReadColorFromTextBuffer(std::u16string_view value, std::uint32_t& color) {
    color = 0;
    if (value.empty())
        return;
    std::uint32_t v = 0;
    if (value[0] == u'#') {
        if (value.size() == 1)
            return;
        const bool prefixed = value.size() >= 3 && value[1] == u'0' && (value[2] == u'x' || value[2] == u'X');
        if (!ParseHex(value.substr(prefixed ? 3 : 1), v))
            v = 0;
        // Swaps red and blue and adds full alpha. "#FF8000" parses to 0xFF8000, whose blue 00,
        // green 80 and red FF become 0x0080FFFF. Digits that do not parse leave v at 0 and give
        // 0x000000FF, which is not the "no colour" value.
        color = (v & 0xFF) << 24 | ((v >> 8) & 0xFF) << 16 | ((v >> 16) & 0xFF) << 8 | 0xFF;
        return;
    }
    // Without "#" the number is read as hex even when it looks decimal, and is used as it stands:
    // no byte swap and no added alpha, so it must already be in the loader's order.
    if (value[0] >= u'0' && value[0] <= u'9') {
        std::u16string_view digits = value;
        if (digits.size() >= 2 && digits[0] == u'0' && (digits[1] == u'x' || digits[1] == u'X'))
            digits.remove_prefix(2);
        // A value that is not hexadecimal leaves no colour.
        if (ParseHex(digits, v))
            color = v;
        return;
    }
    for (const NamedColor& named : ColorNames) {
        if (StringHelper::EqualsIgnoreAsciiCase(value, named.name)) {
            color = named.value;
            return;
        }
    }
}

// Appends the address and returns its one-based position in links, keeping 0 for "no link"; entry
// n is thus links[n - 1]. Repeated addresses each get their own entry. With no list, as in
// HtmlVisibleLength, nothing is recorded and the colour is left alone.
std::uint16_t FontsLoader::RegisterParseUrl(std::vector<std::u16string>* links, const std::u16string& url,
                                            std::uint32_t& color) {
    if (links == nullptr)
        return 0;
    if (visitedLinks_.IsVisited(url))
        color = visitedLinkColor_;
    // Link numbers are 16-bit, so the list stops at 65,535 entries. Later links get 0, though the
    // visited colour above has already been applied to them.
    if (links->size() >= 0xFFFF)
        return 0;
    links->push_back(url);
    return static_cast<std::uint16_t>(links->size());
}

// Fills info with the fixed style of an opening tag, discarding whatever it held. Kinds that fall
// to the default case keep the plain HTMLDataInfo values; where such a tag has attributes,
// GetHTMLInfoFromContent sets them afterwards.
void FontsLoader::GetHTMLInfoFromTag(HTML_TAG_TYPE tag, HTMLDataInfo& info) {
    info = HTMLDataInfo{};
    info.Tag = tag;
    switch (tag) {
    case HTML_TAG_TYPE::B:
        info.Flags = FontStyle::Bold;
        break;
    case HTML_TAG_TYPE::I:
        info.Flags = FontStyle::Italic;
        break;
    case HTML_TAG_TYPE::U:
        info.Flags = FontStyle::Underline;
        break;
    case HTML_TAG_TYPE::P:
        info.Flags = FontStyle::Indentation;
        break;
    case HTML_TAG_TYPE::Big:
        info.Font = 0;
        break;
    case HTML_TAG_TYPE::Small:
        info.Font = 2;
        break;
    case HTML_TAG_TYPE::H1:
        info.Flags = FontStyle::Bold | FontStyle::Underline;
        info.Font = 0;
        break;
    case HTML_TAG_TYPE::H2:
        info.Flags = FontStyle::Bold;
        info.Font = 0;
        break;
    case HTML_TAG_TYPE::H3:
        info.Font = 0;
        break;
    case HTML_TAG_TYPE::H4:
        info.Flags = FontStyle::Bold;
        info.Font = 2;
        break;
    case HTML_TAG_TYPE::H5:
        info.Flags = FontStyle::Italic;
        info.Font = 2;
        break;
    case HTML_TAG_TYPE::H6:
        info.Font = 2;
        break;
    case HTML_TAG_TYPE::Bq:
        info.Flags = FontStyle::Quote;
        info.Color = 0x008000FF;
        break;
    case HTML_TAG_TYPE::Left:
        info.Align = TEXT_ALIGN_TYPE::Left;
        break;
    case HTML_TAG_TYPE::Center:
        info.Align = TEXT_ALIGN_TYPE::Center;
        break;
    case HTML_TAG_TYPE::Right:
        info.Align = TEXT_ALIGN_TYPE::Right;
        break;
    default:
        break;
    }
}

// Scans name=value pairs and applies those that info.Tag understands. Some results go into info,
// for this tag alone, while body settings go into the loader's page fields and affect the tags
// that follow. If a name is repeated, the later valid value replaces the earlier one. Values may
// be quoted or bare, and a name without "=" gets an empty value.
void FontsLoader::GetHTMLInfoFromContent(HTMLDataInfo& info, std::u16string_view content,
                                         std::vector<std::u16string>* links) {
    const std::size_t len = content.size();
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < len && StringHelper::IsAsciiWhiteSpace(content[i]))
            ++i;
    };
    while (i < len) {
        const std::size_t start = i;
        skipSpace();
        const std::size_t nameStart = i;
        while (i < len && !StringHelper::IsAsciiWhiteSpace(content[i]) && content[i] != u'=' &&
               content[i] != u'\\')
            ++i;
        const std::u16string_view name = content.substr(nameStart, i - nameStart);
        skipSpace();
        std::u16string_view value;
        if (i < len && content[i] == u'=') {
            ++i;
            skipSpace();
            if (i < len && content[i] == u'"') {
                ++i;
                const std::size_t close = content.find(u'"', i);
                if (close == std::u16string_view::npos) {
                    // A quote that never closes ends the scan. The name is still handled below,
                    // with an empty value.
                    i = len;
                } else {
                    value = content.substr(i, close - i);
                    i = close + 1;
                }
            } else {
                const std::size_t valueStart = i;
                while (i < len && !StringHelper::IsAsciiWhiteSpace(content[i]) && content[i] != u'<' &&
                       content[i] != u'=' && content[i] != u'>' && content[i] != u'\\')
                    ++i;
                value = content.substr(valueStart, i - valueStart);
            }
        }
        // A stray separator would otherwise hold the scan in place.
        if (i == start)
            ++i;
        if (name.empty())
            continue;

        switch (info.Tag) {
        case HTML_TAG_TYPE::A:
            if (StringHelper::EqualsIgnoreAsciiCase(name, u"href")) {
                info.Flags = FontStyle::Underline;
                // Uses the link colour in force at this point, so a body tag's link attribute
                // affects only the anchors after it. RegisterParseUrl may then swap in the visited
                // colour through the reference.
                info.Color = linkColor_;
                info.Link = RegisterParseUrl(links, std::u16string(value), info.Color);
            }
            break;
        case HTML_TAG_TYPE::P:
        case HTML_TAG_TYPE::Div:
            if (StringHelper::EqualsIgnoreAsciiCase(name, u"align")) {
                if (StringHelper::EqualsIgnoreAsciiCase(value, u"left"))
                    info.Align = TEXT_ALIGN_TYPE::Left;
                else if (StringHelper::EqualsIgnoreAsciiCase(value, u"center"))
                    info.Align = TEXT_ALIGN_TYPE::Center;
                else if (StringHelper::EqualsIgnoreAsciiCase(value, u"right"))
                    info.Align = TEXT_ALIGN_TYPE::Right;
            }
            break;
        case HTML_TAG_TYPE::Body:
        case HTML_TAG_TYPE::BodyBgColor: {
            std::uint32_t color = 0;
            std::int64_t number = 0;
            auto margin = [&](std::int32_t& field) {
                // Margins that are not decimal integers leave the margin as it was.
                if (ParseDecimal(value, number))
                    field = static_cast<std::int32_t>(std::clamp<std::int64_t>(number, 0, MaxTextureSize));
            };
            if (StringHelper::EqualsIgnoreAsciiCase(name, u"text")) {
                ReadColorFromTextBuffer(value, color);
                info.Color = color;
            } else if (StringHelper::EqualsIgnoreAsciiCase(name, u"bgcolor")) {
                // Only the background depends on this flag; the other page settings are applied
                // either way.
                if (backgroundAllowed_) {
                    ReadColorFromTextBuffer(value, color);
                    backgroundColor_ = color;
                }
            } else if (StringHelper::EqualsIgnoreAsciiCase(name, u"link")) {
                ReadColorFromTextBuffer(value, color);
                linkColor_ = color;
            } else if (StringHelper::EqualsIgnoreAsciiCase(name, u"vlink")) {
                ReadColorFromTextBuffer(value, color);
                visitedLinkColor_ = color;
            } else if (StringHelper::EqualsIgnoreAsciiCase(name, u"leftmargin")) {
                margin(leftMargin_);
            } else if (StringHelper::EqualsIgnoreAsciiCase(name, u"topmargin")) {
                margin(topMargin_);
            } else if (StringHelper::EqualsIgnoreAsciiCase(name, u"rightmargin")) {
                margin(rightMargin_);
            } else if (StringHelper::EqualsIgnoreAsciiCase(name, u"bottommargin")) {
                margin(bottomMargin_);
            }
            break;
        }
        case HTML_TAG_TYPE::BaseFont:
            if (StringHelper::EqualsIgnoreAsciiCase(name, u"color")) {
                std::uint32_t color = 0;
                ReadColorFromTextBuffer(value, color);
                info.Color = color;
            } else if (StringHelper::EqualsIgnoreAsciiCase(name, u"size")) {
                std::int64_t size = -1;
                if (ParseDecimal(value, size) && size >= 0 && size <= 255) {
                    // Sizes map to font numbers: 0 gives font 1, 1 to 3 give font 2, 4 gives font
                    // 1, and 5 to 255 give font 0. Negative or larger numbers fall through to the
                    // last branch and also give font 1.
                    info.Font = size == 0 ? 1 : size <= 3 ? 2 : size == 4 ? 1 : 0;
                } else if (StringHelper::EqualsIgnoreAsciiCase(value, u"big")) {
                    info.Font = 4;
                } else if (StringHelper::EqualsIgnoreAsciiCase(value, u"small")) {
                    info.Font = 0;
                } else {
                    info.Font = 1;
                }
            }
            break;
        default:
            break;
        }
    }
}

// Computes the style in force by replaying the open tags from the outermost to the innermost.
// Flags accumulate, while colour, link, font and alignment come from the last record that sets
// them. Starting afresh each time lets GetHTMLData remove a tag from the middle of the stack
// without having to undo its effects.
void FontsLoader::GetCurrentHTMLInfo(const std::vector<HTMLDataInfo>& stack, HTMLDataInfo& info) const {
    info = HTMLDataInfo{};
    auto takeFont = [&](const HTMLDataInfo& record) {
        // 0xFF means that the tag names no font. A font that is not available is passed over as
        // well, so the text keeps the font of the enclosing tags.
        if (record.Font != 0xFF && UnicodeFontExists(record.Font))
            info.Font = record.Font;
    };
    for (const HTMLDataInfo& record : stack) {
        switch (record.Tag) {
        case HTML_TAG_TYPE::None:
            // The base record at the bottom of the stack replaces everything, supplying the
            // caller's font, alignment, flags and start colour.
            info = record;
            break;
        case HTML_TAG_TYPE::B:
        case HTML_TAG_TYPE::I:
        case HTML_TAG_TYPE::U:
        case HTML_TAG_TYPE::P:
            info.Flags |= record.Flags;
            info.Align = record.Align;
            break;
        case HTML_TAG_TYPE::A:
            info.Flags |= record.Flags;
            info.Color = record.Color;
            info.Link = record.Link;
            break;
        case HTML_TAG_TYPE::Big:
        case HTML_TAG_TYPE::Small:
        case HTML_TAG_TYPE::H3:
        case HTML_TAG_TYPE::H6:
            takeFont(record);
            break;
        case HTML_TAG_TYPE::H1:
        case HTML_TAG_TYPE::H2:
        case HTML_TAG_TYPE::H4:
        case HTML_TAG_TYPE::H5:
            info.Flags |= record.Flags;
            takeFont(record);
            break;
        case HTML_TAG_TYPE::BaseFont:
            takeFont(record);
            if (record.Color != 0)
                info.Color = record.Color;
            break;
        case HTML_TAG_TYPE::Bq:
            info.Color = record.Color;
            info.Flags |= record.Flags;
            break;
        case HTML_TAG_TYPE::Left:
        case HTML_TAG_TYPE::Center:
        case HTML_TAG_TYPE::Right:
        case HTML_TAG_TYPE::Div:
            info.Align = record.Align;
            break;
        case HTML_TAG_TYPE::Body:
        case HTML_TAG_TYPE::Br:
        case HTML_TAG_TYPE::BodyBgColor:
            // These add nothing to the style here: Body's text colour is merged into the base
            // record by GetHTMLData, and the other page settings live in the loader's fields.
            break;
        }
    }
}

// Parses one tag. On entry index is at "<" and endTag must be false, as it is only ever raised
// before the keyword search. On return index is at the closing ">", or at the end of the range if
// there is none, so the caller's loop increment steps past the tag. None means the tag has no
// effect, yet its characters are still consumed. For an end tag info is left untouched.
HTML_TAG_TYPE FontsLoader::ParseHTMLTag(std::u16string_view text, std::int32_t limit, std::int32_t& index,
                                        bool& endTag, HTMLDataInfo& info,
                                        std::vector<std::u16string>* links) {
    const auto end = static_cast<std::int32_t>(
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, limit)), text.size()));
    std::int32_t i = index + 1;
    if (i < end && text[static_cast<std::size_t>(i)] == u'/') {
        endTag = true;
        ++i;
    }
    while (i < end && text[static_cast<std::size_t>(i)] == u' ')
        ++i;
    const std::int32_t nameStart = i;
    while (i < end) {
        const char16_t c = text[static_cast<std::size_t>(i)];
        if (c == u' ' || c == u'>' || c == u'/') {
            // A slash straight after the name, as in "<br/>", marks an end tag just like a leading
            // one. In "<br />" the space ends the name first, so that form counts as an opening
            // tag.
            if (c == u'/')
                endTag = true;
            break;
        }
        ++i;
    }
    const std::int32_t nameEnd = i;
    // The name must be followed by something within the range. In "a < b" the name "b" runs to the
    // end, so None is returned and everything from "<" on is dropped.
    const bool nameOk = nameEnd > nameStart && nameEnd < end;
    while (i < end && text[static_cast<std::size_t>(i)] != u'>')
        ++i;
    index = i;
    const bool closed = i < end;
    if (!nameOk)
        return HTML_TAG_TYPE::None;

    const std::u16string_view name =
        text.substr(static_cast<std::size_t>(nameStart), static_cast<std::size_t>(nameEnd - nameStart));
    HTML_TAG_TYPE kind = HTML_TAG_TYPE::None;
    for (const TagName& tag : TagNames) {
        if (StringHelper::EqualsIgnoreAsciiCase(name, tag.name)) {
            kind = tag.kind;
            break;
        }
    }
    std::int32_t attributes = nameEnd;
    if (kind == HTML_TAG_TYPE::None) {
        // Page settings written as one word anywhere in the tag.
        const std::u16string_view whole =
            text.substr(static_cast<std::size_t>(nameStart), static_cast<std::size_t>(i - nameStart));
        // Looks for marker anywhere in the tag and starts the attributes at from.
        // "<BODYTEXT=#FF0000>" has no known name but contains "bodytext"; "text" lies at offset 4,
        // so the attribute scan sees "TEXT=#FF0000".
        auto keyword = [&](std::u16string_view marker, std::u16string_view from, HTML_TAG_TYPE found) {
            if (FindNoCase(whole, marker) == std::u16string_view::npos)
                return false;
            kind = found;
            const std::size_t at = FindNoCase(whole, from);
            // If the attribute word is missing, the start is set to the end of the tag, which
            // makes the check further down skip the attribute scan.
            attributes = at == std::u16string_view::npos ? i : nameStart + static_cast<std::int32_t>(at);
            // Slashes are ignored for these settings; the tag is always handled as an opening one.
            endTag = false;
            return true;
        };
        // The first match wins and ends the chain, so a tag holding several of these markers is
        // read as the earliest in this order.
        if (!keyword(u"bodybgcolor", u"bgcolor", HTML_TAG_TYPE::BodyBgColor) &&
            !keyword(u"basefont", u"color", HTML_TAG_TYPE::BaseFont) &&
            !keyword(u"bodytext", u"text", HTML_TAG_TYPE::Body)) {
            Log::Warn("Unhandled HTML param:\t" + Utf::ToUtf8(whole));
            return HTML_TAG_TYPE::None;
        }
    }
    if (!endTag) {
        GetHTMLInfoFromTag(kind, info);
        const bool reads = kind == HTML_TAG_TYPE::A || kind == HTML_TAG_TYPE::P ||
                           kind == HTML_TAG_TYPE::Body || kind == HTML_TAG_TYPE::BaseFont ||
                           kind == HTML_TAG_TYPE::Div || kind == HTML_TAG_TYPE::BodyBgColor;
        // Attributes of a tag without ">" are not read, since its range would take in the rest of
        // the text. The tag's own style still applies.
        if (reads && closed && i > attributes)
            GetHTMLInfoFromContent(
                info,
                text.substr(static_cast<std::size_t>(attributes), static_cast<std::size_t>(i - attributes)),
                links);
    }
    return kind;
}

// Walks the text once, writing each visible character with the style in force. The stack holds a
// base record and the open tags above it, and current is recomputed after each recognised tag. On
// entry count limits the input; on return it is the number of entries written. The vector is grown
// when needed but never shrunk, so only the first count entries are valid.
void FontsLoader::GetHTMLData(std::vector<HTMLChar>& out, std::uint8_t font, std::u16string_view text,
                              std::int32_t& count, TEXT_ALIGN_TYPE align, FontStyle flags,
                              std::vector<std::u16string>* links) {
    const auto n =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(text.size())));
    if (out.size() < static_cast<std::size_t>(n))
        out.resize(static_cast<std::size_t>(n));
    std::vector<HTMLDataInfo> stack;
    stack.reserve(8);
    HTMLDataInfo base;
    base.Tag = HTML_TAG_TYPE::None;
    base.Align = align;
    base.Flags = flags;
    base.Font = font;
    base.Color = startColor_;
    stack.push_back(base);
    HTMLDataInfo current = base;
    std::uint32_t baseColor = startColor_;
    bool tooDeep = false;

    std::int32_t j = 0;
    auto write = [&](char16_t c) {
        // Output cannot outgrow the input range, whatever line feeds the tags add.
        if (j >= n)
            return;
        out[static_cast<std::size_t>(j)] =
            HTMLChar{c, current.Font, current.Align, current.Flags, current.Color, current.Link};
        ++j;
    };
    for (std::int32_t i = 0; i < n; ++i) {
        const char16_t c = text[static_cast<std::size_t>(i)];
        // NUL characters are dropped and take no place in the output.
        if (c == 0)
            continue;
        if (c != u'<') {
            write(c);
            continue;
        }
        HTMLDataInfo tag;
        bool endTag = false;
        const HTML_TAG_TYPE kind = ParseHTMLTag(text, n, i, endTag, tag, links);
        if (kind == HTML_TAG_TYPE::None)
            continue;
        if (endTag) {
            // Removes the nearest open tag of the same kind, even if others were opened after it:
            // in "<b><i>x</b>y" the y stays italic. The search stops above index 0, so the base
            // record survives stray end tags.
            for (std::size_t k = stack.size(); k-- > 1;) {
                if (stack[k].Tag == kind) {
                    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(k));
                    break;
                }
            }
        } else if (kind == HTML_TAG_TYPE::Body) {
            stack.clear();
            // A body tag restarts the page: text written so far is discarded and open tags are
            // forgotten. Its text colour becomes the new base, and a later body without one keeps
            // it.
            j = 0;
            if (tag.Color != 0)
                baseColor = tag.Color;
            HTMLDataInfo fresh = base;
            fresh.Color = baseColor;
            stack.push_back(fresh);
        } else if (stack.size() > MaxHtmlDepth) {
            if (!tooDeep)
                Log::Warn("HTML: more than " + std::to_string(MaxHtmlDepth) +
                          " open tags; the text keeps the style it has");
            tooDeep = true;
        } else {
            // A tag without a font takes the one from the record below it, so that a basefont
            // giving only a colour does not change the font.
            if (tag.Font == 0xFF)
                tag.Font = stack.back().Font;
            stack.push_back(tag);
        }
        // The style is updated before the line feed is written, so the line feed carries the style
        // that follows the tag. "a<center>b</center>c" becomes a, line feed, b, line feed, c, with
        // the first line feed already centred. A centred block at the very start adds no empty
        // line.
        GetCurrentHTMLInfo(stack, current);
        if (BreaksAtStart(kind) || (endTag && (kind == HTML_TAG_TYPE::P || IsAlignBlock(kind))) ||
            (!endTag && IsAlignBlock(kind) && j != 0))
            write(u'\n');
    }
    count = j;
}

// Runs the full parser and keeps only the count. The null list avoids recording links, but body
// attributes still write the page fields, as in any other parse.
std::int32_t FontsLoader::HtmlVisibleLength(std::uint8_t font, std::u16string_view text,
                                            TEXT_ALIGN_TYPE align, FontStyle flags) {
    std::vector<HTMLChar> buffer(text.size());
    auto count = static_cast<std::int32_t>(text.size());
    GetHTMLData(buffer, font, text, count, align, flags, nullptr);
    return count;
}

// Parses the text, hands the styled characters to the shared layout and attaches the links.
// Returns null when length is below 1 or nothing visible remains, as for "<b></b>", so callers
// must check the result.
std::unique_ptr<MultilinesFontInfo> FontsLoader::GetInfoHTML(std::uint8_t font, std::u16string_view text,
                                                             std::int32_t length, TEXT_ALIGN_TYPE align,
                                                             FontStyle flags, std::int32_t width) {
    if (length < 1)
        return nullptr;
    const auto n =
        static_cast<std::int32_t>(std::min<std::int64_t>(length, static_cast<std::int64_t>(text.size())));
    std::vector<HTMLChar> parsed(static_cast<std::size_t>(n));
    std::vector<std::u16string> links;
    std::int32_t count = n;
    GetHTMLData(parsed, font, text, count, align, flags, &links);
    // Keeps empty input away from Layout, whose result is dereferenced below.
    if (count < 1)
        return nullptr;
    std::vector<LayoutChar> chars(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const HTMLChar& h = parsed[static_cast<std::size_t>(i)];
        chars[static_cast<std::size_t>(i)] = LayoutChar{h.Char, h.Font, h.Align, h.Flags, h.Color, h.Link};
    }
    auto lines = Layout(LayoutKind::Html, font, chars, align, flags, width, false, false);
    // The line list takes over the addresses, because the Link numbers in its characters refer to
    // positions in this vector.
    lines->Links = std::move(links);
    return lines;
}
