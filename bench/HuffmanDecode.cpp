// Huffman decode throughput on a game-like stream, beside memcpy of the output.
#include "network/Huffman.h"
#include "support/HuffmanEncoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A mix shaped like world traffic: mobile and item updates (serials, small
// coordinates, graphics, zeros), speech with ASCII text, and pings.
Bytes GameLikePackets(std::size_t count) {
    // The fixed seed makes the stream depend on count alone, so both benchmarks work on identical
    // bytes.
    std::mt19937 random(42);
    Bytes stream;
    const char* words[] = {"hail", "vendor buy", "bank", "guards", "all follow me", "hello there", "sell"};
    for (std::size_t i = 0; i < count; ++i) {
        Bytes packet;
        // Values go in high byte first: 0x0EED becomes 0E ED. u32 below sends its upper half first
        // for the same order.
        auto u16 = [&](unsigned v) {
            packet.push_back(std::uint8_t(v >> 8)), packet.push_back(std::uint8_t(v));
        };
        auto u32 = [&](std::uint32_t v) { u16(v >> 16), u16(v & 0xFFFF); };
        // Each kind of packet gets about a quarter of the draws, so the share by bytes leans to
        // the longer ones.
        switch (random() % 4) {
        case 0: // mobile moving
            packet.push_back(0x77);
            u32(0x00001000 + random() % 512);
            u16(0x190 + random() % 2);
            u16(1400 + random() % 64), u16(1600 + random() % 64);
            packet.push_back(std::uint8_t(random() % 8)), packet.push_back(std::uint8_t(random() % 8));
            u16(0), packet.push_back(0), packet.push_back(1);
            break;
        case 1: // item in the world
            packet.push_back(0x1A);
            u16(18);
            u32(0x40000000 + random() % 65536);
            u16(0x0EED + random() % 16);
            u16(1400 + random() % 64), u16(1600 + random() % 64);
            packet.push_back(0), u16(0), packet.push_back(0);
            break;
        case 2: { // speech
            const char* text = words[random() % 7];
            packet.push_back(0x1C);
            // The length covers the whole packet: 44 bytes come before the text, the 30-byte name
            // included, and one zero follows it. For "hail" that is 44 + 4 + 1 = 49.
            u16(static_cast<unsigned>(44 + std::strlen(text) + 1));
            u32(0x00001000 + random() % 512);
            u16(0x190), packet.push_back(0), u16(0x3B2), u16(3);
            // The array's remaining bytes are zero, so the name always fills its 30-byte field.
            const char name[30] = "Someone";
            packet.insert(packet.end(), name, name + 30);
            packet.insert(packet.end(), text, text + std::strlen(text) + 1);
            break;
        }
        default: // ping
            packet.push_back(0x73);
            packet.push_back(std::uint8_t(random()));
            break;
        }
        // Packets are encoded one at a time and appended, so the stream holds encoded data only.
        TestSupport::HuffmanEncoder::Append(stream, packet);
    }
    return stream;
}

// The connection's sizes: blocks of at most 4096 received bytes into its
// 65536-byte buffer, of which it offers the decoder what a block can fill.
constexpr std::size_t Block = 4096;

// The largest output a block of this many encoded bytes can give, as the signed type Decompress
// takes.
std::int32_t Capacity(std::size_t blockBytes) {
    return static_cast<std::int32_t>(Network::Huffman::MaxDecodedSize(blockBytes));
}

void HuffmanDecode(benchmark::State& state) {
    const Bytes stream = GameLikePackets(20000);
    Bytes out(65536);
    std::int64_t decoded = 0;
    for (auto _ : state) {
        // One decoder sees all blocks of a pass in order, because the blocks are cut every 4096
        // bytes without regard to where packets or codes end. A new pass starts again at the head
        // of the stream and so needs a new decoder.
        Network::Huffman huffman;
        for (std::size_t at = 0; at < stream.size(); at += Block) {
            // The last block may be shorter than the others.
            const std::size_t n = std::min(Block, stream.size() - at);
            std::int32_t size = Capacity(n);
            // size goes in as the room offered and comes back as the number of bytes decoded. Each
            // block overwrites the output of the one before.
            huffman.Decompress(std::span(stream.data() + at, n), out, size);
            decoded += size;
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(decoded);
    // Decoded bytes of one pass over encoded bytes; the total is divided by the passes first
    // because it was summed over all of them.
    state.counters["ratio"] = static_cast<double>(decoded) / static_cast<double>(state.iterations()) /
                              static_cast<double>(stream.size());
}
BENCHMARK(HuffmanDecode);

// memcpy of the same output, block by block, for scale.
void MemcpyOfTheOutput(benchmark::State& state) {
    const Bytes stream = GameLikePackets(20000);
    std::vector<std::int32_t> sizes;
    {
        // An untimed decoding, cut into blocks just as in HuffmanDecode, records how many bytes
        // each block yields. The loop below then copies the same sizes in the same order.
        Network::Huffman huffman;
        Bytes out(65536);
        for (std::size_t at = 0; at < stream.size(); at += Block) {
            const std::size_t n = std::min(Block, stream.size() - at);
            std::int32_t size = Capacity(n);
            huffman.Decompress(std::span(stream.data() + at, n), out, size);
            sizes.push_back(size);
        }
    }
    // The content does not matter to the copy, only the sizes do, so a constant fill is enough.
    const Bytes source(65536, 0x5A);
    Bytes out(65536);
    std::int64_t copied = 0;
    for (auto _ : state) {
        for (const std::int32_t size : sizes) {
            std::memcpy(out.data(), source.data(), static_cast<std::size_t>(size));
            benchmark::DoNotOptimize(out.data());
            copied += size;
        }
    }
    state.SetBytesProcessed(copied);
}
BENCHMARK(MemcpyOfTheOutput);

} // namespace
