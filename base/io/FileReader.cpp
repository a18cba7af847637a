// The shared part of the data-file readers: seeking and bounded reads.
#include "base/io/FileReader.h"

#include <algorithm>
#include <limits>

// Moves through a borrowed block of bytes with two positions: dataPos_ is where bytes are taken,
// position_ is what get_Position reports. Attach and Seek set both to the same value, while Read
// lets position_ run ahead when the bytes run out. Seek and Read throw once Dispose has run, and
// Attach does not reopen the reader.
void FileReader::Attach(const std::uint8_t* data, std::size_t size) {
    data_ = data;
    size_ = data ? size : 0;
    dataPos_ = 0;
    position_ = 0;
}

void FileReader::Seek(std::int64_t offset, SeekOrigin origin) {
    CheckOpen();
    std::int64_t base = 0;
    switch (origin) {
    case SeekOrigin::Begin:
        base = 0;
        break;
    case SeekOrigin::Current:
        // Counts from dataPos_, not position_: if 4 bytes are asked for at 8 of 10, a seek by 0
        // takes the counter from 12 back to 10.
        base = static_cast<std::int64_t>(
            std::min<std::size_t>(dataPos_, std::numeric_limits<std::int64_t>::max()));
        break;
    case SeekOrigin::End:
        base = static_cast<std::int64_t>(size_);
        break;
    default:
        throw std::runtime_error("Invalid seek origin.");
    }
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, offset, &target) || target < 0)
        throw SeekError();
    dataPos_ = static_cast<std::size_t>(target);
    position_ = target;
}

std::int32_t FileReader::Read(void* buffer, std::int32_t count) {
    CheckOpen();
    if (count < 0)
        throw std::runtime_error("The byte count of a read is negative.");
    position_ += count;
    // After a seek past the end the subtraction would wrap, so nothing is left there.
    const std::size_t left = dataPos_ < size_ ? size_ - dataPos_ : 0;
    const std::size_t n = std::min<std::size_t>(left, static_cast<std::size_t>(count));
    if (n > 0) {
        std::memcpy(buffer, data_ + dataPos_, n);
        dataPos_ += n;
    }
    return static_cast<std::int32_t>(n);
}

void FileReader::Dispose() {
    disposed_ = true;
    data_ = nullptr;
    size_ = 0;
    dataPos_ = 0;
}
