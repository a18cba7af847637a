// Fuzz target: the Huffman decoder of the game stream, whole and cut into receives.
#include "network/Huffman.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"

#include <vector>

// Parts: the compressed stream, the cuts (one byte each: the next receive's size).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::FuzzInput input(data, size);
    const auto& stream = input.Part(0);
    const auto& cuts = input.Part(1);
    if (stream.size() > 8192)
        return 0;
    // A bit of input never yields more than one byte, so this always has room.
    std::vector<std::uint8_t> whole(stream.size() * 8 + 16), pieces;
    Network::Huffman once;
    std::int32_t wholeSize = static_cast<std::int32_t>(whole.size());
    Fuzz::Require(once.Decompress(stream, whole, wholeSize),
                  "a destination of room enough takes the whole source");
    Fuzz::Require(wholeSize >= 0 && static_cast<std::size_t>(wholeSize) <= whole.size(),
                  "the size stays in the destination");
    whole.resize(static_cast<std::size_t>(wholeSize));

    // The same stream in receives of any size decodes to the same bytes.
    Network::Huffman split;
    std::vector<std::uint8_t> buffer(stream.size() * 8 + 16);
    std::size_t at = 0;
    for (std::size_t c = 0; at < stream.size(); ++c) {
        const std::size_t take =
            std::min<std::size_t>(c < cuts.size() ? cuts[c] + 1 : stream.size(), stream.size() - at);
        std::int32_t got = static_cast<std::int32_t>(buffer.size());
        Fuzz::Require(split.Decompress(std::span(stream).subspan(at, take), buffer, got),
                      "each receive is consumed");
        pieces.insert(pieces.end(), buffer.begin(), buffer.begin() + got);
        at += take;
    }
    Fuzz::Require(pieces == whole, "a code cut between receives goes on in the next one");

    // A small destination fills up instead of overflowing.
    Network::Huffman small;
    std::vector<std::uint8_t> tiny(7);
    std::int32_t capacity = static_cast<std::int32_t>(tiny.size());
    small.Decompress(stream, tiny, capacity);
    Fuzz::Require(capacity >= 0 && capacity <= 7, "a full destination reports no more than its capacity");
    return 0;
}
