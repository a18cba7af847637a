// Throughput of each cipher stream over packet-sized buffers, in bytes per second.
#include "network/EncryptionHelper.h"
#include "network/MD5Behaviour.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Made-up constants: the speed does not depend on their values.
CipherTables BenchTables() {
    // The keys and registers follow simple formulas, so each run gets the same tables. The casts
    // keep the low eight bits: key byte i = 2, j = 3 is 62 + 21 + 1 = 84, while i = 9, j = 0 gives
    // 280 and is stored as 24.
    CipherTables tables;
    tables.loginKeys = CipherTables::LoginKeyConstants{{0x11, 0x22, 0x33, 0x44, 0x55}, {0x1234, 0x5678}};
    tables.loginFixedKeys = std::array<std::uint32_t, 3>{1, 2, 3};
    tables.loginRegisterMasks = std::array<std::uint16_t, 4>{0x1111, 0x2222, 0x3333, 0x4444};
    tables.loginStep12536 = CipherTables::LoginStep12536{3, 5, 7, 11, 13, 17};
    CipherTables::BlowfishTables blowfish;
    for (int i = 0; i < CipherTables::BlowfishKeyCount; ++i) {
        for (int j = 0; j < 6; ++j)
            blowfish.keys[i][j] = static_cast<std::uint8_t>(i * 31 + j * 7 + 1);
        for (int j = 0; j < 8; ++j) {
            blowfish.registers1[i].first[j] = static_cast<std::uint8_t>(i + j);
            blowfish.registers2[i].first[j] = static_cast<std::uint8_t>(i * j);
        }
    }
    tables.blowfish = blowfish;
    return tables;
}

// Builds the tables and sets up the cipher once, outside the timing. The helper and the buffer are
// then reused, so the cipher's state carries on from one iteration to the next, as it does within
// one connection. The version and isLogin together decide which cipher runs.
void Stream(benchmark::State& state, std::uint32_t version, bool isLogin) {
    EncryptionHelper helper(version, BenchTables());
    helper.Initialize(isLogin, 0x7F000001);
    std::vector<std::uint8_t> packet(static_cast<std::size_t>(state.range(0)), 0x5A);
    for (auto _ : state) {
        helper.Encrypt(isLogin, packet.data(), packet.size());
        benchmark::DoNotOptimize(packet.data());
    }
    // Bytes per iteration times iterations lets the library report a rate, which makes the 60-byte
    // and 4096-byte runs comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

void BM_LoginCurrent(benchmark::State& state) {
    Stream(state, 0x07000000, true);
}
void BM_LoginOld(benchmark::State& state) {
    Stream(state, 0x01000000, true);
}
// The version holds one part to a byte: 0x01, 0x19 and 0x24 are 1, 25 and 36. This exact version
// is the case that loginStep12536 in the tables serves.
void BM_Login_1_25_36(benchmark::State& state) {
    Stream(state, 0x01192400, true);
}
void BM_Blowfish(benchmark::State& state) {
    Stream(state, 0x02000000, false);
}
// Differs from the run above only in the third version byte, 2 instead of 0, which is enough to
// select another cipher path.
void BM_BlowfishThenTwofish(benchmark::State& state) {
    Stream(state, 0x02000200, false);
}
void BM_Twofish(benchmark::State& state) {
    Stream(state, 0x07000000, false);
}

// Drives TwofishEncryption directly rather than through EncryptionHelper, so it needs no cipher
// tables and the figure leaves out the helper's dispatch.
void BM_TwofishMd5Decrypt(benchmark::State& state) {
    TwofishEncryption twofish;
    twofish.Initialize(0x7F000001, true);
    std::vector<std::uint8_t> chunk(static_cast<std::size_t>(state.range(0)), 0x5A);
    for (auto _ : state) {
        twofish.Decrypt(chunk.data(), chunk.size());
        benchmark::DoNotOptimize(chunk.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// The input stays the same throughout; handing the digest to DoNotOptimize keeps the compiler from
// dropping the call.
void BM_MD5(benchmark::State& state) {
    std::vector<std::uint8_t> data(static_cast<std::size_t>(state.range(0)), 0x5A);
    for (auto _ : state)
        benchmark::DoNotOptimize(MD5Behaviour::Hash(data));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

// 60 bytes: a typical small packet; 4096: one flush chunk.
#define PACKET_SIZES Arg(60)->Arg(4096)
// The macro starts with Arg and without an arrow, so the arrow has to be written here; each of
// these benchmarks runs once per size.
BENCHMARK(BM_LoginCurrent)->PACKET_SIZES;
BENCHMARK(BM_LoginOld)->PACKET_SIZES;
BENCHMARK(BM_Login_1_25_36)->PACKET_SIZES;
BENCHMARK(BM_Blowfish)->PACKET_SIZES;
BENCHMARK(BM_BlowfishThenTwofish)->PACKET_SIZES;
BENCHMARK(BM_Twofish)->PACKET_SIZES;
BENCHMARK(BM_TwofishMd5Decrypt)->PACKET_SIZES;
BENCHMARK(BM_MD5)->Arg(256)->Arg(65536);

} // namespace
