// A UTF-16 character builder on a caller's buffer or a pooled array.
//
// It starts on a buffer that the caller supplies (often on the stack) or on
// an array rented from the shared character pool, and grows into pooled
// arrays; only ToString allocates the final text. The builder belongs to one
// function and is never shared; it returns its pooled array when disposed or
// destroyed, and is empty after ToString.
#pragma once

#include "core/ArrayPool.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Utility {

class ValueStringBuilder {
public:
    // Rents at least `capacity` characters from the shared character pool.
    explicit ValueStringBuilder(std::int32_t capacity);
    // Writes into the caller's buffer until it is full.
    explicit ValueStringBuilder(std::span<char16_t> initialBuffer);
    ~ValueStringBuilder() { Dispose(); }
    ValueStringBuilder(const ValueStringBuilder&) = delete;
    ValueStringBuilder& operator=(const ValueStringBuilder&) = delete;

    std::int32_t Length() const { return pos_; }
    std::int32_t Capacity() const { return static_cast<std::int32_t>(chars_.size()); }
    bool UsesPooledArray() const { return !pooled_.empty(); }
    // The characters written so far; valid until the next change.
    std::u16string_view AsView() const { return {chars_.data(), static_cast<std::size_t>(pos_)}; }

    void Append(char16_t c) {
        if (pos_ < Capacity())
            chars_[static_cast<std::size_t>(pos_++)] = c;
        else
            GrowAndAppend(c);
    }
    void Append(std::u16string_view text);
    // `count` copies of one character.
    void Append(char16_t c, std::int32_t count);
    // A run of `length` characters.
    void Append(const char16_t* value, std::int32_t length);

    // Throws std::out_of_range when index is negative or above Length().
    void Insert(std::int32_t index, std::u16string_view run);

    // Moves to a pooled array of at least max(Length() + additional, 2 * Capacity()).
    void Grow(std::int32_t additional);

    // The text written so far; the builder is released and empty afterwards.
    std::u16string ToString();
    // Returns the pooled array, if any, and empties the builder.
    void Dispose();

private:
    void GrowAndAppend(char16_t c);
    void AppendSlow(std::u16string_view text);
    bool Overlaps(std::u16string_view text) const;

    std::vector<char16_t> pooled_; // empty while on the caller's buffer
    std::span<char16_t> chars_;
    std::int32_t pos_ = 0;
};

} // namespace Utility
