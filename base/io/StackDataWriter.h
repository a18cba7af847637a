// Builder of one outgoing packet in a buffer rented from the shared byte pool.
#pragma once

#include "core/ArrayPool.h"
#include "base/text/TextEncoding.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Numbers are written big-endian. Every write grows the buffer when needed
// (at least doubling), stores at Position, moves Position past what it wrote
// and raises BytesWritten to Position; the packet is the first BytesWritten
// bytes. Bytes skipped by moving Position forward are zero, never what the
// pooled buffer held before.
//
// Writes assert rather than tolerate: a negative position or a size beyond
// 32 bits is our bug and throws.
//
// The buffer goes back to the pool on Return, Dispose or destruction. A
// writer made with Clear::Yes (login packets: account and password) wipes
// every buffer it gives back, including the ones it outgrew.
class StackDataWriter {
public:
    using Pool = ArrayPool<std::uint8_t>;

    explicit StackDataWriter(std::int32_t initialCapacity = 0, Pool::Clear clearOnReturn = Pool::Clear::No);
    ~StackDataWriter() { Return(); }
    StackDataWriter(StackDataWriter&& other) noexcept;
    StackDataWriter& operator=(StackDataWriter&& other) noexcept;
    StackDataWriter(const StackDataWriter&) = delete;
    StackDataWriter& operator=(const StackDataWriter&) = delete;

    void WriteUInt8(std::uint8_t value);
    void WriteInt8(std::int8_t value) { WriteUInt8(static_cast<std::uint8_t>(value)); }
    void WriteBool(bool value) { WriteUInt8(value ? 1 : 0); }
    void WriteUInt16BE(std::uint16_t value);
    void WriteInt16BE(std::int16_t value) { WriteUInt16BE(static_cast<std::uint16_t>(value)); }
    void WriteUInt32BE(std::uint32_t value);
    void WriteInt32BE(std::int32_t value) { WriteUInt32BE(static_cast<std::uint32_t>(value)); }
    void WriteUInt64BE(std::uint64_t value);
    // Nothing when count is 0 or below.
    void WriteZero(std::int32_t count);
    void Write(std::span<const std::uint8_t> bytes);

    // Code page 1252 text: a positive length is a field of exactly that many
    // bytes (zero-filled, no terminator when the text fills it); 0 or below
    // writes the text and one zero byte. Throws std::invalid_argument at an
    // unpaired surrogate, before writing anything.
    void WriteASCII(std::u16string_view text, std::int32_t length = -1);
    // Encoded text: a length of 0 or more is a field of length units
    // (length bytes in UTF-8, 2 * length in UTF-16), cut after the last
    // whole character that fits and zero-filled; below 0 writes the whole
    // text with no terminator.
    void WriteString(TextEncoding encoding, std::u16string_view text, std::int32_t length = -1);

    // origin 0: from the start, 1: from Position, 2: from BytesWritten; any
    // other origin does not move.
    void Seek(std::int32_t offset, int origin);
    void set_Position(std::int32_t value);
    std::int32_t get_Position() const { return position_; }
    std::int32_t get_BytesWritten() const { return bytesWritten_; }
    std::span<const std::uint8_t> get_BufferWritten() const {
        return {buffer_.data(), static_cast<std::size_t>(bytesWritten_)};
    }

    // Gives the buffer back to the pool and forgets it; a second call does
    // nothing.
    void Return();
    void Dispose() { Return(); }

private:
    // The growth step for a write of n bytes at Position.
    void EnsureSize(std::int64_t n);
    // Rents a buffer of at least `wanted` bytes (and twice the old size) and
    // moves the written bytes into it.
    void Grow(std::int64_t wanted);
    // Moves Position, zeroing any gap it opens past BytesWritten.
    void MoveTo(std::int64_t position);
    std::uint8_t* Reserve(std::int64_t n);
    void Commit(std::int64_t n);
    void GiveBack(std::vector<std::uint8_t>&& buffer) const;

    std::vector<std::uint8_t> buffer_;
    std::int32_t position_ = 0;
    std::int32_t bytesWritten_ = 0;
    Pool::Clear clearOnReturn_ = Pool::Clear::No;
};
