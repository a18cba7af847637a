// A parsed JSON value that keeps every object member in file order.
//
// Duplicate keys are kept as separate members, so a reader sees them in the
// order they were written. Parsing is strict: no comments, no trailing
// commas, valid UTF-8 only, at most MaxDepth levels of nesting. The typed
// getters throw JsonException when the value is not of the asked form.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/JsonException.h"

class JsonNode {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };
    using Member = std::pair<std::string, JsonNode>;

    static constexpr int MaxDepth = 64;

    // Throws JsonException with the parser's message when the text is not JSON. With `comments`,
    // "//" and "/* */" comments are skipped.
    static JsonNode Parse(std::string_view text, bool comments = false);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsNumber() const {
        return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float;
    }

    bool GetBool() const;
    // A JSON integer inside the range of I: no fraction, no exponent, no quotes.
    template <typename I>
    I GetInteger() const;
    // Any JSON number whose value is a finite 32-bit float.
    float GetSingle() const;
    const std::string& GetString() const;
    const std::vector<JsonNode>& Items() const;
    const std::vector<Member>& Members() const;

private:
    friend class JsonNodeBuilder;

    [[noreturn]] void Refuse(const char* expected) const;
    const char* KindName() const;

    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    std::int64_t integer_ = 0;
    std::uint64_t unsigned_ = 0;
    double float_ = 0;
    std::string text_; // the string, or the number as written
    std::vector<JsonNode> items_;
    std::vector<Member> members_;
};

template <typename I>
I JsonNode::GetInteger() const {
    static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
    using Limits = std::numeric_limits<I>;
    if (kind_ == Kind::Integer) {
        if constexpr (std::is_signed_v<I>) {
            if (integer_ >= static_cast<std::int64_t>(Limits::min()) &&
                integer_ <= static_cast<std::int64_t>(Limits::max()))
                return static_cast<I>(integer_);
        }
        // Negative numbers never fit an unsigned field.
        Refuse("an integer in range");
    }
    if (kind_ == Kind::Unsigned) {
        if (unsigned_ <= static_cast<std::uint64_t>(Limits::max()))
            return static_cast<I>(unsigned_);
        Refuse("an integer in range");
    }
    Refuse("an integer");
}
