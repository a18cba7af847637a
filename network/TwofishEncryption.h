// The Twofish game cipher: a 256-byte table encrypted block by block is the
// keystream of what the client sends; with the MD5 flag the received bytes
// are XORed with the MD5 digest of the first table.
//
// Both positions survive between calls: the packets of a connection form one
// continuous stream in each direction.
#pragma once

#include "network/MD5Behaviour.h"
#include "network/TwofishBase.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

class TwofishEncryption : public TwofishBase {
public:
    static constexpr std::size_t TableSize = 256;

    // Keys the cipher with the connection key (its four bytes, most
    // significant first, four times over) and restarts both streams.
    void Initialize(std::uint32_t seed, bool md5);
    // Source and destination may be the same buffer.
    void Encrypt(const std::uint8_t* source, std::uint8_t* destination, std::size_t size);
    // Only with the MD5 flag; a call without the pad is our bug and throws.
    void Decrypt(const std::uint8_t* source, std::uint8_t* destination, std::size_t size);
    void Decrypt(std::uint8_t* bytes, std::size_t size) { Decrypt(bytes, bytes, size); }
    // Encrypts the table in place, 16 blocks of 16 bytes, and restarts it.
    void refreshCipherTable();

    bool HasPad() const { return pad_.has_value(); }
    std::size_t TablePosition() const { return tablePosition_; }

private:
    std::array<std::uint8_t, TableSize> table_{};
    std::size_t tablePosition_ = TableSize;
    std::optional<MD5Behaviour::Digest> pad_;
    std::size_t padPosition_ = 0;
};
