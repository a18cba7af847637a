// Fuzz target: the block-sorting stage of packed items and packed Cliloc files.
#include "base/io/BwtDecompress.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"

// Parts: the packed bytes; the expected length (i32) of the second stage run on its own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::FuzzInput input(data, size);
    try {
        BwtDecompress::Decompress(input.Part(0));
    } catch (const BwtDecompress::Error&) {
        // Corrupt input is an Error, nothing else.
    }
    const auto& length = input.Part(1);
    const std::int32_t expected =
        length.size() >= 4 ? static_cast<std::int32_t>(length[0] | length[1] << 8 | length[2] << 16 |
                                                       static_cast<std::uint32_t>(length[3] & 0x0F) << 24)
                           : 0;
    try {
        const auto out = BwtDecompress::InternalDecompress(input.Part(0), expected);
        Fuzz::Require(expected == 0 || out.empty() || out.size() == static_cast<std::size_t>(expected),
                      "a given length is met exactly or nothing is given");
    } catch (const BwtDecompress::Error&) {
    }
    return 0;
}
