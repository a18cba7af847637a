// Bounds-checked reader of the fields of one packet (or any block of bytes).
#pragma once

#include "base/text/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Numbers are big-endian unless the name says LE. The reader does not own or
// copy the bytes; they must outlive it.
//
// Every read goes through one gate: a read that needs more bytes than lie
// between Position and Length, or whose Position is outside the data (after
// a Seek or Skip computed from the packet), is too short. A too-short read
// gives its default (0, false, empty text, -1 for Read) and leaves Position
// where it was; it never touches memory outside the view. It also marks the
// reader failed, for good: a handler reads every field and tests IsFailed
// once at the end. A fixed text field that the data ends inside counts as
// too short as well; a zero-terminated text that runs to the end does not.
class StackDataReader {
public:
    StackDataReader() = default;
    explicit StackDataReader(std::span<const std::uint8_t> data);
    StackDataReader(const std::uint8_t* data, std::size_t length)
        : StackDataReader(std::span<const std::uint8_t>(data, length)) {}

    std::int32_t Position() const { return position_; }
    std::int64_t Length() const { return length_; }
    // The whole view, for handlers that decode a block in place.
    std::span<const std::uint8_t> Data() const { return {data_, std::size_t(length_)}; }
    // True once any read has found too few bytes; nothing clears it.
    bool IsFailed() const { return failed_; }

    void Seek(std::int32_t offset) { position_ = offset; }
    // Saturates instead of wrapping; a position past the end makes every
    // later read too short.
    void Skip(std::int64_t count);

    std::uint8_t ReadUInt8();
    std::int8_t ReadInt8();
    bool ReadBool();
    std::uint16_t ReadUInt16BE();
    std::int16_t ReadInt16BE();
    std::uint32_t ReadUInt32BE();
    std::int32_t ReadInt32BE();
    // For an IPv4 address whose first octet comes first.
    std::uint32_t ReadUInt32LE();
    std::uint64_t ReadUInt64BE();

    // Copies destination.size() bytes; answers that count, or -1 (nothing
    // copied) when fewer remain.
    std::int32_t Read(std::span<std::uint8_t> destination);

    // Code page 1252 text. A negative length reads up to a zero unit (or the
    // end of the data); a positive length is a fixed field of length units
    // that always moves Position by its full size; 0 reads nothing. `safe`
    // drops control characters and U+FFFE/U+FFFF.
    std::u16string ReadRawString(std::int32_t length = -1, std::int32_t unitWidth = 1, bool safe = false);
    // The same field rules in an encoded form; the unit width follows from
    // the encoding.
    std::u16string ReadString(TextEncoding encoding, std::int32_t length = -1, bool safe = false);

private:
    enum class Form { Cp1252, Utf8, Utf16LE, Utf16BE };

    // The one bounds gate: true when `count` bytes can be read at Position;
    // otherwise marks the reader failed.
    bool CanRead(std::int64_t count);
    std::uint64_t ReadBigEndian(int count);
    std::u16string ReadText(Form form, std::int32_t length, std::int32_t unitWidth, bool safe);
    void Advance(std::int64_t count);

    const std::uint8_t* data_ = nullptr;
    std::int64_t length_ = 0;
    std::int32_t position_ = 0;
    bool failed_ = false;
};
