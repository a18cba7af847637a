// A positioned little-endian reader over a block of bytes that lies whole in memory.
//
// Contract: every read first adds its size to the position counter, then reads
// at the data's own position. A number read that finds too few bytes throws
// EndOfDataError (the counter has already moved); raw and record reads never
// throw at the end, they copy what is left (records are zero-filled). After a
// short read the counter is ahead of the data until the next Seek. Reads on a
// disposed reader throw ClosedError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>

enum class SeekOrigin : int { Begin = 0, Current = 1, End = 2 };

class FileReader {
public:
    struct EndOfDataError : std::runtime_error {
        EndOfDataError() : std::runtime_error("Unable to read beyond the end of the data.") {}
    };
    struct ClosedError : std::runtime_error {
        ClosedError() : std::runtime_error("Cannot access a closed file.") {}
    };
    struct SeekError : std::runtime_error {
        SeekError() : std::runtime_error("An attempt was made to move the position before the beginning.") {}
    };

    virtual ~FileReader() = default;
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    std::int64_t get_Length() const { return static_cast<std::int64_t>(size_); }
    std::int64_t get_Position() const { return position_; }
    const std::filesystem::path& get_FilePath() const { return filePath_; }

    // The bytes themselves, for decoders that work in place (no copy is made).
    std::span<const std::uint8_t> View() const { return {data_, size_}; }

    void Seek(std::int64_t offset, SeekOrigin origin);
    void Seek(std::int64_t offset, int origin) { Seek(offset, static_cast<SeekOrigin>(origin)); }

    std::int8_t ReadInt8() { return static_cast<std::int8_t>(ReadNumber<1>()); }
    std::uint8_t ReadUInt8() { return static_cast<std::uint8_t>(ReadNumber<1>()); }
    std::int16_t ReadInt16() { return static_cast<std::int16_t>(ReadNumber<2>()); }
    std::uint16_t ReadUInt16() { return static_cast<std::uint16_t>(ReadNumber<2>()); }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadNumber<4>()); }
    std::uint32_t ReadUInt32() { return static_cast<std::uint32_t>(ReadNumber<4>()); }
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadNumber<8>()); }
    std::uint64_t ReadUInt64() { return ReadNumber<8>(); }

    // Copies up to `count` bytes and returns how many were copied.
    std::int32_t Read(void* buffer, std::int32_t count);

    // One fixed-size record read raw in file byte order; bytes beyond the end
    // stay zero.
    template <typename T>
    T Read() {
        static_assert(std::is_trivially_copyable_v<T>, "records are plain numbers");
        T record;
        std::memset(static_cast<void*>(&record), 0, sizeof(T));
        Read(&record, static_cast<std::int32_t>(sizeof(T)));
        return record;
    }

    virtual void Dispose();
    bool IsDisposed() const { return disposed_; }

protected:
    explicit FileReader(std::filesystem::path filePath) : filePath_(std::move(filePath)) {}
    // The bytes the reader reads; they must outlive the reader or the next Attach.
    void Attach(const std::uint8_t* data, std::size_t size);

private:
    template <std::size_t N>
    std::uint64_t ReadNumber() {
        CheckOpen();
        position_ += static_cast<std::int64_t>(N);
        if (dataPos_ > size_ || size_ - dataPos_ < N) {
            dataPos_ = dataPos_ > size_ ? dataPos_ : size_;
            throw EndOfDataError();
        }
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < N; ++i)
            value |= static_cast<std::uint64_t>(data_[dataPos_ + i]) << (8 * i);
        dataPos_ += N;
        return value;
    }
    void CheckOpen() const {
        if (disposed_)
            throw ClosedError();
    }

    std::filesystem::path filePath_;
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    // The data's own position; may lie past the end after a seek.
    std::size_t dataPos_ = 0;
    // The counter that get_Position reports.
    std::int64_t position_ = 0;
    bool disposed_ = false;
};
