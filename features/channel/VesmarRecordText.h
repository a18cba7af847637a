// VesmarRecordText: the text form of a product record for the log: its name and its fields, a secret
// field shown only as its length.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Builds "Name { A = 1, B = text }"; fields print in the order they are added.
class VesmarRecordText {
public:
    explicit VesmarRecordText(std::string_view name);

    VesmarRecordText& Field(std::string_view name, std::uint64_t value);
    VesmarRecordText& Field(std::string_view name, std::int64_t value);
    VesmarRecordText& Field(std::string_view name, bool value);
    VesmarRecordText& Field(std::string_view name, std::u16string_view text);
    VesmarRecordText& Field(std::string_view name, double value);
    // UTF-8 text as it stands.
    VesmarRecordText& Text(std::string_view name, std::string_view utf8);
    // A secret (a token, an address, an e-mail) never reaches a log: only its length does.
    VesmarRecordText& Secret(std::string_view name, std::u16string_view text);
    VesmarRecordText& Secret(std::string_view name, std::span<const std::uint8_t> bytes);

    std::string str() const;

private:
    VesmarRecordText& Add(std::string_view name, std::string_view value);

    std::string text_;
    bool first_ = true;
};
