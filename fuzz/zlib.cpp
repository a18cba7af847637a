// Fuzz target: inflating zlib data into a buffer of known size, and the round trip of the bytes.
#include "base/io/ZLib.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"

#include <zlib.h>

#include <vector>

// Parts: the stream, the destination size (u16).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::FuzzInput input(data, size);
    const auto& stream = input.Part(0);
    const auto& sizePart = input.Part(1);
    const std::size_t capacity = sizePart.size() >= 2 ? (sizePart[0] | sizePart[1] << 8) : 1024;
    // Exactly sized, so that a write past the destination shows.
    std::vector<std::uint8_t> out(capacity);
    const std::int32_t result = ZLib::Decompress(stream.data(), static_cast<std::int32_t>(stream.size()),
                                                 out.data(), static_cast<std::int32_t>(out.size()));
    (void)result;

    // Bytes packed by zlib itself come back whole, and only into their own size.
    uLongf packedSize = compressBound(stream.size());
    std::vector<std::uint8_t> packed(packedSize);
    Fuzz::Require(compress(packed.data(), &packedSize, stream.data(), stream.size()) == Z_OK, "zlib packs");
    std::vector<std::uint8_t> back(stream.size());
    Fuzz::Require(ZLib::Decompress(packed.data(), static_cast<std::int32_t>(packedSize), back.data(),
                                   static_cast<std::int32_t>(back.size())) == 0 &&
                      back == stream,
                  "a whole stream fills its destination exactly");
    std::vector<std::uint8_t> larger(stream.size() + 1);
    Fuzz::Require(ZLib::Decompress(packed.data(), static_cast<std::int32_t>(packedSize), larger.data(),
                                   static_cast<std::int32_t>(larger.size())) != 0,
                  "a stream that ends before the destination is full fails");
    return 0;
}
