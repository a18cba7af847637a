// The Blowfish game cipher: byte-wise 64-bit cipher feedback with fixed keys.
#include "network/BlowfishEncryption.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <vector>

BlowfishEncryption::Crypt_Constants::Crypt_Constants(const CipherTables::BlowfishTables& tables)
    : tables(tables) {}

void BlowfishEncryption::Crypt_Constants::Schedule(std::span<const std::uint8_t> key,
                                                   blowfish_ctx& schedule) {
    assert(!key.empty() && key.size() <= BLOWFISH_MAX_KEY_SIZE);
    // The schedule reads the key cyclically, so the key repeated is the same
    // key; repeating short keys keeps them inside the library's accepted sizes.
    std::vector<std::uint8_t> repeated;
    while (repeated.size() < BLOWFISH_MIN_KEY_SIZE)
        repeated.insert(repeated.end(), key.begin(), key.end());
    if (repeated.size() > BLOWFISH_MAX_KEY_SIZE)
        repeated.assign(key.begin(), key.end());
    // A weak key (repeated S-box entries) is still the key the servers use.
    (void)blowfish_set_key(&schedule, repeated.size(), repeated.data());
}

BlowfishEncryption::BlowfishEncryption(const CipherTables::BlowfishTables& tables) : constants_(tables) {}

void BlowfishEncryption::InitTables() {
    auto schedules = std::make_unique<std::array<blowfish_ctx, KeyCount>>();
    for (int i = 0; i < KeyCount; ++i)
        Crypt_Constants::Schedule(constants_.tables.keys[i], (*schedules)[i]);
    constants_.schedules = std::move(schedules);
    constants_.tablesReady = true;
}

void BlowfishEncryption::Initialize() {
    if (!constants_.tablesReady)
        InitTables();
    keyIndex_ = FirstKeyIndex;
    register_ = constants_.tables.registers1[FirstKeyIndex].first;
    position_ = 0;
    byteCount_ = 0;
    started_ = true;
}

void BlowfishEncryption::RawEncrypt(std::uint32_t& left, std::uint32_t& right, int keyIndex) const {
    if (!constants_.tablesReady || keyIndex < 0 || keyIndex >= KeyCount)
        throw std::logic_error("BlowfishEncryption::RawEncrypt: no key schedule " + std::to_string(keyIndex));
    std::uint8_t block[8];
    Crypt_Constants::L2N(left, block);
    Crypt_Constants::L2N(right, block + 4);
    blowfish_encrypt(&(*constants_.schedules)[keyIndex], 8, block, block);
    left = Crypt_Constants::N2L(block);
    right = Crypt_Constants::N2L(block + 4);
}

void BlowfishEncryption::SwitchKey() {
    keyIndex_ = (keyIndex_ + 3) % 11;
    register_ = constants_.tables.registers2[keyIndex_].first;
    position_ = 0;
    byteCount_ = 0;
}

void BlowfishEncryption::EncryptWithCurrentKey(const std::uint8_t* source, std::uint8_t* destination,
                                               std::size_t size) {
    // The register holds bytes most significant first, which is the block
    // order of the library: it encrypts the register as it stands.
    const blowfish_ctx& schedule = (*constants_.schedules)[keyIndex_];
    for (std::size_t i = 0; i < size; ++i) {
        if (position_ == 0)
            blowfish_encrypt(&schedule, 8, register_.data(), register_.data());
        const std::uint8_t out = source[i] ^ register_[position_];
        register_[position_] = out;
        destination[i] = out;
        position_ = (position_ + 1) & 7;
    }
    byteCount_ += size;
}

void BlowfishEncryption::Encrypt(const std::uint8_t* source, std::uint8_t* destination, std::size_t size) {
    if (!started_)
        throw std::logic_error("BlowfishEncryption::Encrypt before Initialize");
    while (byteCount_ + size > BytesPerKey) {
        const std::size_t part = BytesPerKey - byteCount_;
        EncryptWithCurrentKey(source, destination, part);
        SwitchKey();
        source += part;
        destination += part;
        size -= part;
    }
    EncryptWithCurrentKey(source, destination, size);
}
