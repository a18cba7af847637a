// VesmarRecordText: the log form of product records.
#include "features/channel/VesmarRecordText.h"

#include <fmt/format.h>

#include "core/Utf.h"

// Builds one log line in a single growing buffer. The Field, Text and Secret overloads turn a
// value into text, or into a length alone, and hand it to Add, which chooses the separator. str
// closes the brace on a copy, so fields can still be added after it.
VesmarRecordText::VesmarRecordText(std::string_view name) : text_(name) {}

VesmarRecordText& VesmarRecordText::Add(std::string_view name, std::string_view value) {
    text_ += first_ ? " { " : ", ";
    first_ = false;
    text_ += name;
    text_ += " = ";
    text_ += value;
    return *this;
}

VesmarRecordText& VesmarRecordText::Field(std::string_view name, std::uint64_t value) {
    return Add(name, fmt::format("{}", value));
}

VesmarRecordText& VesmarRecordText::Field(std::string_view name, std::int64_t value) {
    return Add(name, fmt::format("{}", value));
}

VesmarRecordText& VesmarRecordText::Field(std::string_view name, bool value) {
    return Add(name, value ? "True" : "False");
}

VesmarRecordText& VesmarRecordText::Field(std::string_view name, std::u16string_view text) {
    return Add(name, Utf::ToUtf8(text));
}

VesmarRecordText& VesmarRecordText::Field(std::string_view name, double value) {
    return Add(name, fmt::format("{}", value));
}

VesmarRecordText& VesmarRecordText::Text(std::string_view name, std::string_view utf8) {
    return Add(name, utf8);
}

VesmarRecordText& VesmarRecordText::Secret(std::string_view name, std::u16string_view text) {
    // size() counts UTF-16 code units, so one emoji outside the basic plane is logged as 2
    // characters.
    return Add(name, fmt::format("({} characters)", text.size()));
}

VesmarRecordText& VesmarRecordText::Secret(std::string_view name, std::span<const std::uint8_t> bytes) {
    return Add(name, fmt::format("({} bytes)", bytes.size()));
}

std::string VesmarRecordText::str() const {
    // Without fields the opening brace was never written, so both braces are added here: "Name {
    // }".
    return first_ ? text_ + " { }" : text_ + " }";
}
