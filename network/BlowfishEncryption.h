// The Blowfish game cipher: byte-wise 64-bit cipher feedback with fixed keys
// that change every 21036 bytes.
//
// The keys and register values come from the cipher tables; every game
// connection starts at the same key and register, so the stream does not
// depend on the connection. Only the sending direction is enciphered.
#pragma once

#include "network/CipherTables.h"

#include <nettle/blowfish.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class BlowfishEncryption {
public:
    static constexpr int KeyCount = CipherTables::BlowfishKeyCount;
    static constexpr std::size_t BytesPerKey = 21036;
    static constexpr int FirstKeyIndex = 1;

    // The tables of the run: keys, register tables, and a key schedule per
    // key, computed on first use.
    class Crypt_Constants {
    public:
        explicit Crypt_Constants(const CipherTables::BlowfishTables& tables);

        static std::uint32_t N2L(const std::uint8_t* bytes) {
            return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
                   std::uint32_t(bytes[2]) << 8 | bytes[3];
        }
        static void L2N(std::uint32_t word, std::uint8_t* bytes) {
            bytes[0] = std::uint8_t(word >> 24);
            bytes[1] = std::uint8_t(word >> 16);
            bytes[2] = std::uint8_t(word >> 8);
            bytes[3] = std::uint8_t(word);
        }
        // The standard Blowfish key schedule for a key of 1 to 56 bytes.
        static void Schedule(std::span<const std::uint8_t> key, blowfish_ctx& schedule);

        CipherTables::BlowfishTables tables;
        std::unique_ptr<std::array<blowfish_ctx, KeyCount>> schedules;
        bool tablesReady = false;
    };

    explicit BlowfishEncryption(const CipherTables::BlowfishTables& tables);

    // Restarts the stream at key 1 and the first register table's entry 1;
    // builds the key schedules first if needed.
    void Initialize();
    // Continues the stream; source and destination may be the same buffer.
    void Encrypt(const std::uint8_t* source, std::uint8_t* destination, std::size_t size);
    void InitTables();
    // One block with the schedule of the key, in place (Initialize or
    // InitTables first).
    void RawEncrypt(std::uint32_t& left, std::uint32_t& right, int keyIndex) const;

    int KeyIndex() const { return keyIndex_; }
    std::size_t BytesSinceSwitch() const { return byteCount_; }

private:
    void EncryptWithCurrentKey(const std::uint8_t* source, std::uint8_t* destination, std::size_t size);
    void SwitchKey();

    Crypt_Constants constants_;
    std::array<std::uint8_t, 8> register_{};
    int keyIndex_ = FirstKeyIndex;
    int position_ = 0;
    std::size_t byteCount_ = 0;
    bool started_ = false;
};
