// The test shard's side of the login and game ciphers.
#include "support/ShardCipher.h"

#include <nettle/blowfish.h>
#include <nettle/md5.h>
#include <nettle/twofish.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

namespace TestSupport {

namespace {

std::string Hex(std::span<const std::uint8_t> bytes) {
    std::string text;
    char buffer[3];
    for (std::uint8_t b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02X", b);
        text += buffer;
    }
    return text;
}

// The result has a fixed ten characters, which the register mask row relies on when it cuts the
// text.
std::string Word(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", value);
    return buffer;
}

// Client versions as the shard reads them from the seed packet.
int KindOf(std::uint32_t version) {
    struct Band {
        std::uint32_t upTo;
        int kind;
    };
    // Tested ahead of the bands, which would otherwise put this version in kind 3.
    if (version == 0x01192400)
        return 2;
    if (version == 0x02000078)
        return 4;
    // Upper bounds are inclusive and must stay in rising order, because the first match wins:
    // 0x02000000 is kind 3, 0x02000001 is kind 4 and 0x07003200 is kind 5.
    static constexpr Band bands[] = {
        {0x011922FF, 1}, // below 1.25.35.0
        {0x02000000, 3},
        {0x02000300, 4},
        {0xFFFFFFFF, 5},
    };
    for (const Band& band : bands) {
        if (version <= band.upTo)
            return band.kind;
    }
    return 5;
}

} // namespace

// The feedback register supplies eight key bytes at a time and is overwritten with the cipher
// bytes as they arrive. The position is the next byte in it; the used count runs since the last
// key change.
struct ShardCipher::Blowfish {
    blowfish_ctx schedules[25];
    std::uint8_t feedback[8] = {};
    int key = 1;
    int position = 0;
    std::size_t used = 0;
};

// The stream decrypts what the client sends and the pad encrypts what goes back. Each direction
// has its own counter, so traffic one way does not shift the other.
struct ShardCipher::Twofish {
    twofish_ctx context;
    std::uint8_t stream[256] = {};
    std::size_t position = 0;
    std::uint8_t pad[16] = {};
    std::uint64_t sent = 0;
};

// A xorshift generator seeded from the variant fills the tables, so one variant gives the same
// constants every time. The values depend on the order of the loops: moving or adding one changes
// every table filled after it.
ShardCipher::Constants ShardCipher::Constants::MadeUp(std::uint32_t variant) {
    std::uint32_t state = 0x9E3779B9u ^ (variant * 0x85EBCA6Bu);
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    Constants c;
    for (auto& v : c.keyMultipliers)
        v = next();
    for (auto& v : c.keyMasks)
        v = next();
    for (auto& v : c.fixedKeys)
        v = next();
    for (auto& v : c.registerMasks)
        v = static_cast<std::uint16_t>(next());
    for (auto& v : c.step12536)
        v = next();
    for (auto* table : {&c.registers1, &c.registers2}) {
        for (auto& entry : *table) {
            for (auto& b : entry)
                b = static_cast<std::uint8_t>(next());
        }
    }
    for (auto& key : c.blowfishKeys) {
        for (auto& b : key)
            b = static_cast<std::uint8_t>(next());
    }
    return c;
}

void ShardCipher::Constants::WriteTablesFile(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "# made-up cipher tables of the test shard\n";
    auto words = [&out](const char* name, std::span<const std::uint32_t> values) {
        out << name;
        for (auto v : values)
            out << ' ' << Word(v);
        out << '\n';
    };
    words("login_key_multipliers", keyMultipliers);
    words("login_key_masks", keyMasks);
    words("login_fixed_keys", fixedKeys);
    out << "login_register_masks";
    // Keeps the last four digits of the ten-character word: 0x0000ABCD is written as ABCD.
    for (auto v : registerMasks)
        out << '\t' << Word(v).substr(6);
    out << "   # sixteen bits each\n";
    words("login_step_1_25_36", step12536);
    // Each register row is sixteen bytes, written as two halves of eight.
    for (int i = 0; i < 25; ++i) {
        out << "blowfish_key " << i << ' ' << Hex(blowfishKeys[i]) << '\n';
        out << "blowfish_register1 " << i << ' ' << Hex(std::span(registers1[i]).first(8)) << ' '
            << Hex(std::span(registers1[i]).last(8)) << '\n';
        out << "blowfish_register2 " << i << ' ' << Hex(std::span(registers2[i]).first(8)) << ' '
            << Hex(std::span(registers2[i]).last(8)) << '\n';
    }
    // A failed open leaves the stream in a failed state through all the writes above, so one test
    // at the end reports it.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

ShardCipher::ShardCipher(const Constants& constants, std::uint32_t clientVersion)
    : constants_(constants), kind_(KindOf(clientVersion)) {
    // This version takes its three keys straight from the table instead of deriving them.
    if (clientVersion == 0x02000078) {
        for (int i = 0; i < 3; ++i)
            keys_[i] = constants.fixedKeys[i];
        return;
    }
    // The lowest version byte plays no part, so 0x07003200 and 0x07003201 get the same keys. For
    // both, a is 7, b is 0 and c is 50.
    const std::uint32_t a = clientVersion >> 24, b = (clientVersion >> 16) & 0xFF,
                        c = (clientVersion >> 8) & 0xFF;
    const auto& m = constants.keyMultipliers;
    std::uint32_t second = ((((a << 19) | (b << 10) | c) ^ ((c * c) << 5)) << 4) ^ (b * b) ^ (b * m[0]) ^
                           (c * m[1]) ^ constants.keyMasks[0];
    std::uint32_t third = (((a << 19) | (c << 10) | b) << 3) ^ (c * c * m[2]) ^ (b * b) ^ (b * m[3]) ^
                          (c * m[4]) ^ constants.keyMasks[1];
    keys_[0] = second - 1;
    keys_[1] = second;
    keys_[2] = third;
}

ShardCipher::~ShardCipher() = default;

// Must run before DecryptLogin. Each half of the seed fills one register, its complement in the
// upper 16 bits and itself in the lower, both masked. With zero masks, seed 0x7F000001 would give
// 0xFFFE0001 and 0x80FF7F00.
void ShardCipher::StartLogin(std::uint32_t seed) {
    const auto& mask = constants_.registerMasks;
    const std::uint32_t low = seed & 0xFFFF, high = seed >> 16;
    login_[0] = ((low ^ 0xFFFF ^ mask[0]) << 16) + (low ^ mask[1]);
    login_[1] = ((high ^ 0xFFFF ^ mask[2]) << 16) + (high ^ mask[3]);
}

// The registers carry over between calls, so a stream may arrive in pieces of any size, but each
// byte must pass through once and in order. They advance independently of the data.
void ShardCipher::DecryptLogin(std::span<std::uint8_t> bytes) {
    const std::uint32_t k1 = keys_[0], k2 = keys_[1], k3 = keys_[2];
    const auto& s = constants_.step12536;
    for (std::uint8_t& byte : bytes) {
        // Both old values are kept because each new register depends on the two of them.
        std::uint32_t r0 = login_[0], r1 = login_[1];
        byte ^= static_cast<std::uint8_t>(r0 & 0xFF);
        switch (kind_) {
        case 1:
            // The pair shifts right by one, each register taking its top bit from the other's
            // lowest: from r0 = 1 and r1 = 0 come 0 ^ k2 and 0x80000000 ^ k1.
            login_[0] = (r0 >> 1 | r1 << 31) ^ k2;
            login_[1] = (r1 >> 1 | r0 << 31) ^ k1;
            break;
        case 2: {
            // Computed first because the other register's formula uses it. The remainder by 32
            // keeps the shift count in range, as shifting a 32-bit value by 32 or more is
            // undefined.
            std::uint32_t n1 = (k1 >> (s[0] * r1 * r1 % 32)) + r1 * k1 + r0 * r0 * s[2] + s[4];
            login_[0] = (k2 >> (s[1] * r0 * r0 % 32)) + r0 * k2 + n1 * n1 * s[3] + s[5];
            login_[1] = n1;
            break;
        }
        // Kinds 3, 4 and 5. The second register steps twice, with k1 and then k2, and both steps
        // take their top bit from the old r0.
        default: {
            std::uint32_t t = (r1 >> 1 | r0 << 31) ^ k1;
            login_[1] = (t >> 1 | r0 << 31) ^ k2;
            login_[0] = (r0 >> 1 | r1 << 31) ^ k3;
            break;
        }
        }
    }
}

// Starts a game stream from its beginning. Kinds 1 to 3 use Blowfish, kind 5 uses Twofish and kind
// 4 uses both. Only Twofish depends on the key argument.
void ShardCipher::StartGame(std::uint32_t key) {
    if (kind_ >= 1 && kind_ <= 4) {
        // The schedules depend on the constants alone, so they are built once and later calls just
        // rewind the state.
        if (!blowfish_) {
            blowfish_ = std::make_unique<Blowfish>();
            for (int i = 0; i < 25; ++i) {
                // The six key bytes are repeated four times to fill the 24.
                std::uint8_t longKey[24];
                for (int j = 0; j < 24; ++j)
                    longKey[j] = constants_.blowfishKeys[i][j % 6];
                blowfish_set_key(&blowfish_->schedules[i], sizeof longKey, longKey);
            }
        }
        blowfish_->key = 1;
        std::copy_n(constants_.registers1[1].begin(), 8, blowfish_->feedback);
        blowfish_->position = 0;
        blowfish_->used = 0;
    }
    if (kind_ >= 4) {
        // A new object also resets the stream position and the pad counter.
        twofish_ = std::make_unique<Twofish>();
        // The key's four bytes, highest first, repeated four times: 0x01020304 gives 01 02 03 04
        // and so on.
        std::uint8_t k[16];
        for (int i = 0; i < 16; ++i)
            k[i] = static_cast<std::uint8_t>(key >> (24 - 8 * (i % 4)));
        twofish_set_key(&twofish_->context, 16, k);
        for (int i = 0; i < 256; ++i)
            twofish_->stream[i] = static_cast<std::uint8_t>(i);
        for (int block = 0; block < 16; ++block)
            twofish_encrypt(&twofish_->context, 16, twofish_->stream + 16 * block,
                            twofish_->stream + 16 * block);
        // The pad is the digest of the first encrypted stream, so it must be taken before
        // DecryptGame re-encrypts that buffer.
        md5_ctx md5;
        md5_init(&md5);
        md5_update(&md5, 256, twofish_->stream);
        md5_digest(&md5, 16, twofish_->pad);
    }
}

// For kind 4 the Twofish layer has to come off first, because the Blowfish register must be fed
// the cipher bytes of its own layer.
void ShardCipher::DecryptGame(std::span<std::uint8_t> bytes) {
    if (twofish_) {
        Twofish& t = *twofish_;
        for (std::uint8_t& byte : bytes) {
            if (t.position == 256) {
                // Every 256 bytes the buffer is encrypted again in place, so each stretch of key
                // stream derives from the one before.
                twofish_encrypt(&t.context, 256, t.stream, t.stream);
                t.position = 0;
            }
            byte ^= t.stream[t.position++];
        }
    }
    if (kind_ >= 1 && kind_ <= 4 && blowfish_) {
        Blowfish& f = *blowfish_;
        for (std::uint8_t& byte : bytes) {
            // 21036 is not a multiple of eight, so the key changes in the middle of a block and
            // the position must be reset. The index runs 1, 4, 7, 10, 2, 5, 8, 0, 3, 6, 9 and back
            // to 1.
            if (f.used == 21036) {
                f.key = (f.key + 3) % 11;
                std::copy_n(constants_.registers2[f.key].begin(), 8, f.feedback);
                f.position = 0;
                f.used = 0;
            }
            if (f.position == 0) {
                // Left and right words most significant byte first.
                std::uint32_t left = 0, right = 0;
                for (int i = 0; i < 4; ++i) {
                    left = left << 8 | f.feedback[i];
                    right = right << 8 | f.feedback[4 + i];
                }
                std::uint8_t block[8];
                for (int i = 0; i < 4; ++i) {
                    block[i] = static_cast<std::uint8_t>(left >> (24 - 8 * i));
                    block[4 + i] = static_cast<std::uint8_t>(right >> (24 - 8 * i));
                }
                blowfish_encrypt(&f.schedules[f.key], 8, f.feedback, block);
            }
            // Saved before the byte is overwritten: the register takes the cipher byte, not the
            // plain one, and becomes the input of the next block.
            const std::uint8_t cipher = byte;
            byte = cipher ^ f.feedback[f.position];
            f.feedback[f.position] = cipher;
            f.position = (f.position + 1) % 8;
            ++f.used;
        }
    }
}

// Leaves the bytes unchanged for kinds other than 5 and before StartGame. The counter continues
// across calls, so replies must be encrypted in the order they are sent; the pad repeats every
// sixteen bytes.
void ShardCipher::EncryptToClient(std::span<std::uint8_t> bytes) {
    if (kind_ != 5 || !twofish_)
        return;
    for (std::uint8_t& byte : bytes)
        byte ^= twofish_->pad[twofish_->sent++ % 16];
}

} // namespace TestSupport
