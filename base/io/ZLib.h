// Inflating zlib data (RFC 1950) into a buffer of known size.
#pragma once

#include <cstdint>

class ZLib {
public:
    // Inflates straight into `destination`. 0 means the stream filled the
    // whole destination; anything else is zlib's error code, and callers
    // treat the item as unreadable. A stream that ends before the destination
    // is full is a failure (Z_DATA_ERROR), not a success.
    static std::int32_t Decompress(const std::uint8_t* source, std::int32_t sourceLength,
                                   std::uint8_t* destination, std::int32_t destinationLength);
    // Inflates at most destinationLength bytes; the count written when the stream ended or the
    // destination filled, -1 when the stream is damaged or cut short.
    static std::int32_t Inflate(const std::uint8_t* source, std::int32_t sourceLength,
                                std::uint8_t* destination, std::int32_t destinationLength);
};
