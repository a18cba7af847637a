// A UTF-16 character builder on a caller's buffer or a pooled array.
#include "base/text/ValueStringBuilder.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace Utility {

namespace {

// Builds UTF-16 text in one buffer, chars_, which spans either the caller's memory or the array
// held in pooled_. Appends and inserts call Grow when room is short, write, then advance pos_,
// which marks the end of the written text. Text that lies inside the buffer is copied out before
// anything moves. ToString copies the written part and gives the array back through Dispose; the
// builder is then empty but can grow again.
ArrayPool<char16_t>& Pool() {
    return ArrayPool<char16_t>::Shared();
}

void CheckCount(std::int32_t count) {
    if (count < 0)
        throw std::out_of_range("Count may not be negative.");
}

} // namespace

// pooled_ is declared before chars_, so the span covers an array that is already rented, at its
// full length.
ValueStringBuilder::ValueStringBuilder(std::int32_t capacity)
    : pooled_(Pool().Rent(static_cast<std::size_t>(std::max(capacity, 0)))), chars_(pooled_) {}

ValueStringBuilder::ValueStringBuilder(std::span<char16_t> initialBuffer) : chars_(initialBuffer) {}

bool ValueStringBuilder::Overlaps(std::u16string_view text) const {
    if (text.empty() || chars_.empty())
        return false;
    // Built-in < is unspecified for pointers into unrelated arrays; std::less orders them
    // consistently.
    const std::less<const char16_t*> less;
    const char16_t* begin = chars_.data();
    const char16_t* end = begin + chars_.size();
    return less(text.data(), end) && less(begin, text.data() + text.size());
}

void ValueStringBuilder::Append(std::u16string_view text) {
    if (text.size() == 1 && pos_ < Capacity()) {
        chars_[static_cast<std::size_t>(pos_++)] = text[0];
        return;
    }
    AppendSlow(text);
}

void ValueStringBuilder::AppendSlow(std::u16string_view text) {
    // A text taken from this builder would move with the buffer when it grows.
    if (Overlaps(text)) {
        const std::u16string copy(text);
        AppendSlow(copy);
        return;
    }
    const auto length = static_cast<std::int32_t>(text.size());
    // Subtracting on the capacity side avoids the overflow that pos_ + length could reach.
    if (pos_ > Capacity() - length)
        Grow(length);
    std::copy(text.begin(), text.end(), chars_.begin() + pos_);
    pos_ += length;
}

void ValueStringBuilder::Append(char16_t c, std::int32_t count) {
    CheckCount(count);
    if (pos_ > Capacity() - count)
        Grow(count);
    std::fill_n(chars_.begin() + pos_, count, c);
    pos_ += count;
}

void ValueStringBuilder::Append(const char16_t* value, std::int32_t length) {
    CheckCount(length);
    if (length == 0)
        return;
    AppendSlow(std::u16string_view(value, static_cast<std::size_t>(length)));
}

void ValueStringBuilder::Insert(std::int32_t index, std::u16string_view run) {
    if (index < 0 || index > pos_)
        throw std::out_of_range("Index " + std::to_string(index) + " is outside the builder's length " +
                                std::to_string(pos_));
    // Opening the gap shifts characters even without growth, so a run from this buffer is copied
    // first. The copy lies outside it, so the second call does not recurse again.
    if (Overlaps(run)) {
        const std::u16string copy(run);
        Insert(index, copy);
        return;
    }
    const auto count = static_cast<std::int32_t>(run.size());
    if (pos_ > Capacity() - count)
        Grow(count);
    // Source and target overlap, hence backward. For "hello", index 2 and a run of 3, characters 2
    // to 4 move to 5 to 7.
    std::copy_backward(chars_.begin() + index, chars_.begin() + pos_, chars_.begin() + pos_ + count);
    std::copy(run.begin(), run.end(), chars_.begin() + index);
    pos_ += count;
}

void ValueStringBuilder::Grow(std::int32_t additional) {
    CheckCount(additional);
    // A full buffer of 16 asked for 5 more gives max(21, 32) = 32.
    const auto wanted = std::max<std::size_t>(
        static_cast<std::size_t>(pos_) + static_cast<std::size_t>(additional), chars_.size() * 2);
    std::vector<char16_t> grown = Pool().Rent(wanted);
    // The whole buffer moves, not only the written part.
    std::copy(chars_.begin(), chars_.end(), grown.begin());
    std::vector<char16_t> old = std::move(pooled_);
    pooled_ = std::move(grown);
    chars_ = std::span<char16_t>(pooled_);
    // Empty means the old characters were in the caller's buffer, which the pool must not receive.
    if (!old.empty())
        Pool().Return(std::move(old));
}

void ValueStringBuilder::GrowAndAppend(char16_t c) {
    Grow(1);
    Append(c);
}

std::u16string ValueStringBuilder::ToString() {
    std::u16string text(AsView());
    Dispose();
    return text;
}

void ValueStringBuilder::Dispose() {
    if (!pooled_.empty())
        Pool().Return(std::move(pooled_));
    pooled_ = {};
    chars_ = {};
    pos_ = 0;
}

} // namespace Utility
