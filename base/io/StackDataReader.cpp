// Bounds-checked reader of the fields of one packet (or any block of bytes).
#include "base/io/StackDataReader.h"

#include "core/Utf.h"
#include "base/text/StringHelper.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// Decodes numbers, raw bytes and text from a borrowed block of bytes. Number reads go through
// ReadBigEndian and text reads through ReadText; these and Read ask CanRead before they touch
// data_, and move position_ afterwards. The position is 32-bit while the checks run in 64-bit, so
// the limits here bound the length and any saturated move.
constexpr std::int64_t MaxPosition = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t MinPosition = std::numeric_limits<std::int32_t>::min();

std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp(value, MinPosition, MaxPosition));
}

// Tab, line feed and carriage return fall below 0x20 and are dropped too; 0x7F is kept.
bool IsUnsafe(char16_t c) {
    return c < 0x20 || c == 0xFFFE || c == 0xFFFF;
}

} // namespace

// A block longer than 2^31 - 1 bytes is cut to that length, so position_ can reach every byte in
// view.
StackDataReader::StackDataReader(std::span<const std::uint8_t> data)
    : data_(data.data()),
      length_(std::min<std::int64_t>(static_cast<std::int64_t>(data.size()), MaxPosition)) {}

bool StackDataReader::CanRead(std::int64_t count) {
    // 64-bit on purpose: neither a position from Seek nor a size from the
    // packet can wrap this test.
    const bool fits = count >= 0 && position_ >= 0 && position_ <= length_ && count <= length_ - position_;
    if (!fits)
        failed_ = true;
    return fits;
}

// Makes no bounds check: the position may land outside the data, and the next CanRead then fails.
void StackDataReader::Advance(std::int64_t count) {
    position_ = Saturate(std::int64_t{position_} + count);
}

void StackDataReader::Skip(std::int64_t count) {
    Advance(count);
}

// Shifts earlier bytes up as each new one comes in: 0x12, 0x34 gives 0x1234. The signed readers
// cast the result and keep the bit pattern, so 0xFF read by ReadInt8 is -1. count may be at most
// 8.
std::uint64_t StackDataReader::ReadBigEndian(int count) {
    if (!CanRead(count))
        return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | data_[position_ + i];
    position_ += count;
    return value;
}

std::uint8_t StackDataReader::ReadUInt8() {
    return static_cast<std::uint8_t>(ReadBigEndian(1));
}
std::int8_t StackDataReader::ReadInt8() {
    return static_cast<std::int8_t>(ReadBigEndian(1));
}
bool StackDataReader::ReadBool() {
    return ReadBigEndian(1) != 0;
}
std::uint16_t StackDataReader::ReadUInt16BE() {
    return static_cast<std::uint16_t>(ReadBigEndian(2));
}
std::int16_t StackDataReader::ReadInt16BE() {
    return static_cast<std::int16_t>(ReadBigEndian(2));
}
std::uint32_t StackDataReader::ReadUInt32BE() {
    return static_cast<std::uint32_t>(ReadBigEndian(4));
}
std::int32_t StackDataReader::ReadInt32BE() {
    return static_cast<std::int32_t>(ReadBigEndian(4));
}
std::uint64_t StackDataReader::ReadUInt64BE() {
    return ReadBigEndian(8);
}

std::uint32_t StackDataReader::ReadUInt32LE() {
    const std::uint32_t v = static_cast<std::uint32_t>(ReadBigEndian(4));
    // Reverses the four bytes: 7F 00 00 01 is read as 0x7F000001 and becomes 0x0100007F.
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

std::int32_t StackDataReader::Read(std::span<std::uint8_t> destination) {
    const auto count = static_cast<std::int64_t>(destination.size());
    if (!CanRead(count))
        return -1;
    // An empty span may hold a null pointer, which memcpy must not get even for 0 bytes.
    if (count > 0)
        std::memcpy(destination.data(), data_ + position_, static_cast<std::size_t>(count));
    position_ += static_cast<std::int32_t>(count);
    return static_cast<std::int32_t>(count);
}

std::u16string StackDataReader::ReadRawString(std::int32_t length, std::int32_t unitWidth, bool safe) {
    return ReadText(Form::Cp1252, length, unitWidth, safe);
}

std::u16string StackDataReader::ReadString(TextEncoding encoding, std::int32_t length, bool safe) {
    const Form form = encoding == TextEncoding::Utf8      ? Form::Utf8
                      : encoding == TextEncoding::Utf16LE ? Form::Utf16LE
                                                          : Form::Utf16BE;
    return ReadText(form, length, UnitWidthOf(encoding), safe);
}

std::u16string StackDataReader::ReadText(Form form, std::int32_t length, std::int32_t unitWidth, bool safe) {
    const std::int64_t w = std::max(unitWidth, 1);
    // A length of 0 returns without failing the reader, but a zero-terminated read with not even
    // one unit left does fail it.
    if (length == 0 || !CanRead(w))
        return {};

    const std::int64_t remaining = length_ - position_;
    if (length > 0 && std::int64_t{length} * w > remaining)
        failed_ = true; // the packet ends inside the fixed field
    const std::int64_t fieldSize =
        length > 0 ? std::min(std::int64_t{length} * w, remaining) : remaining - remaining % w;
    const std::uint8_t* field = data_ + position_;

    // Only units aligned on the text's start can terminate it.
    std::int64_t textBytes = fieldSize;
    bool terminated = false;
    // Stepping by whole units keeps zero bytes of two neighbours apart: in UTF-16LE, 41 00 00 01
    // is U+0041 and U+0100, not an end.
    for (std::int64_t k = 0; k + w <= fieldSize; k += w) {
        bool zero = true;
        for (std::int64_t b = 0; b < w && zero; ++b)
            zero = field[k + b] == 0;
        if (zero) {
            textBytes = k;
            terminated = true;
            break;
        }
    }

    std::u16string text;
    const auto n = static_cast<std::size_t>(textBytes);
    switch (form) {
    case Form::Cp1252:
        text = StringHelper::Cp1252ToString(field, n);
        break;
    case Form::Utf8:
        text = Utf::ToUtf16(std::string_view(reinterpret_cast<const char*>(field), n));
        break;
    case Form::Utf16LE:
    case Form::Utf16BE: {
        // An odd trailing byte (fixed field cut by the packet's end) is no
        // whole unit and is dropped.
        text.resize(n / 2);
        for (std::size_t i = 0; i < n / 2; ++i) {
            const std::uint8_t a = field[2 * i], b = field[2 * i + 1];
            text[i] = form == Form::Utf16LE ? static_cast<char16_t>(a | (b << 8))
                                            : static_cast<char16_t>((a << 8) | b);
        }
        break;
    }
    }

    if (safe)
        std::erase_if(text, IsUnsafe);

    const std::int64_t consumed = textBytes + (terminated ? w : 0);
    // A fixed field moves by its full size: length 10, width 1 and the text abc plus a zero
    // consume 4 but move 10. If the data ends inside the field, this leaves the position past the
    // end.
    Advance(std::max(consumed, length > 0 ? std::int64_t{length} * w : 0));
    return text;
}
