// Writes indented JSON text the way settings.json and the profile files hold it.
#include "config/JsonTextWriter.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "config/JsonException.h"
#include "core/Utf.h"

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

void AppendUnicodeEscape(std::string& out, char16_t unit) {
    out += "\\u";
    out += HexDigits[(unit >> 12) & 0xF];
    out += HexDigits[(unit >> 8) & 0xF];
    out += HexDigits[(unit >> 4) & 0xF];
    out += HexDigits[unit & 0xF];
}

void AppendUtf8(std::string& out, char16_t unit) {
    if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

bool IsPlainAscii(std::string_view text) {
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b >= 0x80 || c == '"' || c == '\\')
            return false;
    }
    return true;
}

} // namespace

void JsonTextWriter::NewLine(std::size_t depth) {
    out_ += '\n';
    out_.append(depth * 2, ' ');
}

void JsonTextWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (levels_.empty())
        return;
    Level& level = levels_.back();
    assert(level.isArray && "a member of an object needs its key first");
    if (level.count > 0)
        out_ += ',';
    NewLine(levels_.size());
    ++level.count;
}

void JsonTextWriter::Key(std::string_view key) {
    assert(!levels_.empty() && !levels_.back().isArray && !afterKey_);
    Level& level = levels_.back();
    if (level.count > 0)
        out_ += ',';
    NewLine(levels_.size());
    ++level.count;
    AppendQuoted(out_, key);
    out_ += ": ";
    afterKey_ = true;
}

void JsonTextWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    levels_.push_back({false, 0});
}

void JsonTextWriter::EndObject() {
    assert(!levels_.empty() && !levels_.back().isArray && !afterKey_);
    const bool hadMembers = levels_.back().count > 0;
    levels_.pop_back();
    if (hadMembers)
        NewLine(levels_.size());
    out_ += '}';
}

void JsonTextWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    levels_.push_back({true, 0});
}

void JsonTextWriter::EndArray() {
    assert(!levels_.empty() && levels_.back().isArray);
    const bool hadItems = levels_.back().count > 0;
    levels_.pop_back();
    if (hadItems)
        NewLine(levels_.size());
    out_ += ']';
}

void JsonTextWriter::Null() {
    BeforeValue();
    out_ += "null";
}

void JsonTextWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonTextWriter::Integer(std::int64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void JsonTextWriter::Unsigned(std::uint64_t value) {
    BeforeValue();
    out_ += std::to_string(value);
}

void JsonTextWriter::Single(float value) {
    if (!std::isfinite(value))
        throw JsonException("a number that is not finite cannot be written as JSON");
    BeforeValue();
    out_ += FormatSingle(value);
}

void JsonTextWriter::String(std::string_view utf8) {
    BeforeValue();
    AppendQuoted(out_, utf8);
}

std::string JsonTextWriter::Take() {
    assert(levels_.empty());
    std::string text = std::move(out_);
    out_.clear();
    return text;
}

std::string JsonTextWriter::FormatSingle(float value) {
    // Shortest round-trip digits in scientific form, e.g. "-1.25e-05".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e))
        if (c != '.')
            digits += c;
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    std::string out = sign;
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
            out += digits;
            out.append(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<std::size_t>(exponent) + 1);
            out += '.';
            out += digits.substr(static_cast<std::size_t>(exponent) + 1);
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10)
        out += '0';
    out += std::to_string(magnitude);
    return out;
}

void JsonTextWriter::AppendQuoted(std::string& out, std::string_view utf8) {
    out += '"';
    if (IsPlainAscii(utf8)) {
        out += utf8;
        out += '"';
        return;
    }
    for (char16_t unit : Utf::ToUtf16(utf8)) {
        // Every escape but the backslash's is \uXXXX: the backslash repair that settings.json is
        // read with leaves those as they are (ConfigurationResolver::RepairBackslashes).
        if (unit == u'\\') {
            out += "\\\\";
            continue;
        }
        if (unit < 0x20 || unit == u'"' || (unit >= 0xD800 && unit <= 0xDFFF))
            AppendUnicodeEscape(out, unit);
        else if (unit < 0x80)
            out += static_cast<char>(unit);
        else
            AppendUtf8(out, unit);
    }
    out += '"';
}
