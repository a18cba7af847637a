// Writes indented JSON text the way settings.json and the profile files hold it.
//
// Two spaces per level, line feeds, "key": value with one space, no line
// break after the final closing brace; empty objects and arrays as {} and [].
// Texts keep letters outside ASCII as they are; quotation marks, backslashes
// and control characters are escaped, characters outside the basic plane
// become two escaped surrogates. Ill-formed UTF-8 is written as U+FFFD, so
// the output is always valid JSON.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonTextWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Opens a member of the current object; the next value call writes its value.
    void Key(std::string_view key);

    void Null();
    void Bool(bool value);
    void Integer(std::int64_t value);
    void Unsigned(std::uint64_t value);
    // Throws JsonException for NaN and infinities, which JSON cannot hold.
    void Single(float value);
    void String(std::string_view utf8);

    // The text written so far; the writer is empty afterwards.
    std::string Take();

    // The shortest decimal text that reads back as the same float: plain
    // digits for exponents from -4 to 14 ("1", "0.25", "0.0001"), else
    // d.dddE+XX ("1E+15", "1E-05").
    static std::string FormatSingle(float value);
    static void AppendQuoted(std::string& out, std::string_view utf8);

private:
    struct Level {
        bool isArray = false;
        int count = 0;
    };

    void BeforeValue();
    void NewLine(std::size_t depth);

    std::vector<Level> levels_;
    bool afterKey_ = false;
    std::string out_;
};
