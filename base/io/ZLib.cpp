// The one-call zlib inflate over the system library.
#include "base/io/ZLib.h"

#include <zlib.h>

std::int32_t ZLib::Decompress(const std::uint8_t* source, std::int32_t sourceLength,
                              std::uint8_t* destination, std::int32_t destinationLength) {
    if (sourceLength < 0 || destinationLength < 0 || (!source && sourceLength > 0) ||
        (!destination && destinationLength > 0))
        return Z_STREAM_ERROR;
    uLongf written = static_cast<uLongf>(destinationLength);
    const int result = ::uncompress(destination, &written, source, static_cast<uLong>(sourceLength));
    if (result != Z_OK)
        return result;
    // An entry whose stream is shorter than its decompressed length is damaged.
    if (written != static_cast<uLongf>(destinationLength))
        return Z_DATA_ERROR;
    return Z_OK;
}
