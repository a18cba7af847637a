// Builder of one outgoing packet in a buffer rented from the shared byte pool.
#include "base/io/StackDataWriter.h"

#include "base/text/StringHelper.h"
#include "core/Utf.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr std::int64_t MaxSize = std::numeric_limits<std::int32_t>::max();

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void Store(std::uint8_t* at, std::uint64_t value, int count) {
    for (int i = count - 1; i >= 0; --i, value >>= 8)
        at[i] = static_cast<std::uint8_t>(value);
}

} // namespace

StackDataWriter::StackDataWriter(std::int32_t initialCapacity, Pool::Clear clearOnReturn)
    : clearOnReturn_(clearOnReturn) {
    if (initialCapacity > 0)
        EnsureSize(initialCapacity);
}

StackDataWriter::StackDataWriter(StackDataWriter&& other) noexcept
    : buffer_(std::move(other.buffer_)), position_(std::exchange(other.position_, 0)),
      bytesWritten_(std::exchange(other.bytesWritten_, 0)), clearOnReturn_(other.clearOnReturn_) {
    other.buffer_.clear();
}

StackDataWriter& StackDataWriter::operator=(StackDataWriter&& other) noexcept {
    if (this != &other) {
        Return();
        buffer_ = std::move(other.buffer_);
        other.buffer_.clear();
        position_ = std::exchange(other.position_, 0);
        bytesWritten_ = std::exchange(other.bytesWritten_, 0);
        clearOnReturn_ = other.clearOnReturn_;
    }
    return *this;
}

void StackDataWriter::GiveBack(std::vector<std::uint8_t>&& buffer) const {
    if (!buffer.empty())
        Pool::Shared().Return(std::move(buffer), clearOnReturn_);
}

void StackDataWriter::Return() {
    GiveBack(std::move(buffer_));
    buffer_ = {};
    position_ = 0;
    bytesWritten_ = 0;
}

void StackDataWriter::EnsureSize(std::int64_t n) {
    if (position_ + n <= static_cast<std::int64_t>(buffer_.size()))
        return;
    if (n < 0 || position_ + n > MaxSize)
        throw std::length_error("StackDataWriter: packet larger than 2 GiB");
    Grow(bytesWritten_ + n);
}

void StackDataWriter::Grow(std::int64_t wanted) {
    // At least double, so a packet of n bytes costs O(log n) copies.
    const std::int64_t size =
        std::min(std::max(wanted, 2 * static_cast<std::int64_t>(buffer_.size())), MaxSize);
    std::vector<std::uint8_t> grown = Pool::Shared().Rent(static_cast<std::size_t>(size));
    if (bytesWritten_ > 0)
        std::memcpy(grown.data(), buffer_.data(), static_cast<std::size_t>(bytesWritten_));
    GiveBack(std::move(buffer_));
    buffer_ = std::move(grown);
}

std::uint8_t* StackDataWriter::Reserve(std::int64_t n) {
    EnsureSize(n);
    return buffer_.data() + position_;
}

void StackDataWriter::Commit(std::int64_t n) {
    position_ += static_cast<std::int32_t>(n);
    bytesWritten_ = std::max(bytesWritten_, position_);
}

void StackDataWriter::MoveTo(std::int64_t position) {
    if (position < 0 || position >= MaxSize)
        throw std::out_of_range("StackDataWriter: position outside the packet");
    // Grow before BytesWritten is raised, so the copy takes only real bytes,
    // and keep the byte at Position inside the buffer.
    const auto capacity = static_cast<std::int64_t>(buffer_.size());
    if (position >= capacity)
        Grow(std::max<std::int64_t>(bytesWritten_, position) + (position - capacity + 1));
    if (position > bytesWritten_) {
        // A pooled buffer holds an earlier packet's bytes: never send them.
        std::memset(buffer_.data() + bytesWritten_, 0, static_cast<std::size_t>(position - bytesWritten_));
        bytesWritten_ = static_cast<std::int32_t>(position);
    }
    position_ = static_cast<std::int32_t>(position);
}

void StackDataWriter::Seek(std::int32_t offset, int origin) {
    switch (origin) {
    case 0:
        MoveTo(offset);
        break;
    case 1:
        MoveTo(std::int64_t{position_} + offset);
        break;
    case 2:
        MoveTo(std::int64_t{bytesWritten_} + offset);
        break;
    default:
        break;
    }
}

void StackDataWriter::set_Position(std::int32_t value) {
    MoveTo(value);
}

void StackDataWriter::WriteUInt8(std::uint8_t value) {
    *Reserve(1) = value;
    Commit(1);
}

void StackDataWriter::WriteUInt16BE(std::uint16_t value) {
    Store(Reserve(2), value, 2);
    Commit(2);
}

void StackDataWriter::WriteUInt32BE(std::uint32_t value) {
    Store(Reserve(4), value, 4);
    Commit(4);
}

void StackDataWriter::WriteUInt64BE(std::uint64_t value) {
    Store(Reserve(8), value, 8);
    Commit(8);
}

void StackDataWriter::WriteZero(std::int32_t count) {
    if (count <= 0)
        return;
    std::memset(Reserve(count), 0, static_cast<std::size_t>(count));
    Commit(count);
}

void StackDataWriter::Write(std::span<const std::uint8_t> bytes) {
    if (bytes.empty())
        return;
    const auto n = static_cast<std::int64_t>(bytes.size());
    std::memcpy(Reserve(n), bytes.data(), bytes.size());
    Commit(n);
}

void StackDataWriter::WriteASCII(std::u16string_view text, std::int32_t length) {
    // The conversion of StringHelper::StringToCp1252Bytes, done in place so
    // that a packet field costs no allocation: one byte per code point of
    // the first `length` units (a pair that starts inside the limit counts
    // whole). First pass checks and counts, second writes.
    const std::size_t limit = length <= 0 ? text.size() : std::min<std::size_t>(length, text.size());
    std::int64_t count = 0;
    for (std::size_t i = 0; i < limit; ++count) {
        if (IsHighSurrogate(text[i])) {
            if (i + 1 >= text.size() || !IsLowSurrogate(text[i + 1]))
                throw std::invalid_argument("Invalid surrogate pair in text");
            i += 2;
        } else if (IsLowSurrogate(text[i])) {
            throw std::invalid_argument("Invalid surrogate pair in text");
        } else {
            ++i;
        }
    }

    // A fixed field is exactly `length` bytes (count never exceeds it); the
    // zero-terminated form adds one zero, and an empty text is that zero alone.
    const std::int64_t field = length > 0 ? length : count + 1;
    std::uint8_t* out = Reserve(field);
    std::int64_t k = 0;
    for (std::size_t i = 0; i < limit; ++k) {
        std::int32_t cp = text[i];
        if (IsHighSurrogate(text[i])) {
            cp = 0x10000 + ((text[i] - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            i += 2;
        } else {
            ++i;
        }
        out[k] = StringHelper::UnicodeToCp1252(cp);
    }
    std::memset(out + k, 0, static_cast<std::size_t>(field - k));
    Commit(field);
}

void StackDataWriter::WriteString(TextEncoding encoding, std::u16string_view text, std::int32_t length) {
    std::u16string_view units = text;
    if (length >= 0 && units.size() > static_cast<std::size_t>(length)) {
        units = units.substr(0, static_cast<std::size_t>(length));
        // A cut between the halves of a pair would leave half a character.
        if (!units.empty() && IsHighSurrogate(units.back()) && IsLowSurrogate(text[units.size()]))
            units.remove_suffix(1);
    }

    if (encoding == TextEncoding::Utf8) {
        const std::string utf8 = Utf::ToUtf8(units);
        const std::int64_t field = length < 0 ? static_cast<std::int64_t>(utf8.size()) : std::int64_t{length};
        if (field == 0)
            return;
        // Cut after the last whole character that fits, then zero-fill.
        const std::size_t keep =
            length < 0 ? utf8.size() : Utf::FitBytes(utf8, static_cast<std::size_t>(field));
        std::uint8_t* out = Reserve(field);
        std::memcpy(out, utf8.data(), keep);
        std::memset(out + keep, 0, static_cast<std::size_t>(field) - keep);
        Commit(field);
        return;
    }

    const std::int64_t field =
        2 * (length < 0 ? static_cast<std::int64_t>(units.size()) : std::int64_t{length});
    if (field == 0)
        return;
    std::uint8_t* out = Reserve(field);
    const bool little = encoding == TextEncoding::Utf16LE;
    std::size_t k = 0;
    for (const char16_t c : units) {
        const auto hi = static_cast<std::uint8_t>(c >> 8), lo = static_cast<std::uint8_t>(c);
        out[k++] = little ? lo : hi;
        out[k++] = little ? hi : lo;
    }
    std::memset(out + k, 0, static_cast<std::size_t>(field) - k);
    Commit(field);
}
