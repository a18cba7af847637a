// The one-call zlib inflate over the system library.
#include "base/io/ZLib.h"

#include <zlib.h>

// Both calls inflate one zlib stream held in memory and differ in how they treat size: the first
// demands that the stream fill the destination exactly, the second accepts a shorter stream or a
// prefix of a longer one. Negative lengths, and null buffers with a length above zero, are refused
// before zlib sees them.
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

std::int32_t ZLib::Inflate(const std::uint8_t* source, std::int32_t sourceLength, std::uint8_t* destination,
                           std::int32_t destinationLength) {
    if (sourceLength < 0 || destinationLength < 0 || (!source && sourceLength > 0) ||
        (!destination && destinationLength > 0))
        return -1;
    z_stream stream{};
    if (::inflateInit(&stream) != Z_OK)
        return -1;
    stream.next_in = const_cast<Bytef*>(source);
    stream.avail_in = static_cast<uInt>(sourceLength);
    stream.next_out = destination;
    stream.avail_out = static_cast<uInt>(destinationLength);
    const int result = ::inflate(&stream, Z_FINISH);
    const auto written = static_cast<std::int32_t>(stream.total_out);
    ::inflateEnd(&stream);
    // A 250-byte result in a 100-byte destination leaves avail_out at 0 and returns 100. Input
    // that runs out early leaves room in the destination and returns -1.
    if (result == Z_STREAM_END || (stream.avail_out == 0 && (result == Z_OK || result == Z_BUF_ERROR)))
        return written;
    return -1;
}
