// The Twofish game cipher: a re-encrypted 256-byte keystream table and the
// MD5 pad of received bytes.
#include "network/TwofishEncryption.h"

#include <algorithm>
#include <stdexcept>

// Keys the block cipher, fills the table with 0 to 255 and encrypts it once; Encrypt then XORs
// outgoing bytes with the table and has it encrypted again when all 256 bytes are spent. Decrypt
// works from a separate 16-byte pad with its own position, so neither direction moves the other's
// stream. This call has to come first, and a second one restarts both streams.
void TwofishEncryption::Initialize(std::uint32_t seed, bool md5) {
    std::uint8_t key[16];
    for (int i = 0; i < 16; i += 4) {
        key[i] = static_cast<std::uint8_t>(seed >> 24);
        key[i + 1] = static_cast<std::uint8_t>(seed >> 16);
        key[i + 2] = static_cast<std::uint8_t>(seed >> 8);
        key[i + 3] = static_cast<std::uint8_t>(seed);
    }
    std::uint32_t words[4];
    // Packs the bytes lowest first: seed 0x01020304 gives key bytes 01 02 03 04 and so four words
    // of 0x04030201.
    for (int i = 0; i < 4; ++i)
        words[i] = std::uint32_t(key[4 * i]) | std::uint32_t(key[4 * i + 1]) << 8 |
                   std::uint32_t(key[4 * i + 2]) << 16 | std::uint32_t(key[4 * i + 3]) << 24;
    reKey(128, words);

    for (std::size_t i = 0; i < TableSize; ++i)
        table_[i] = static_cast<std::uint8_t>(i);
    padPosition_ = 0;
    refreshCipherTable();

    // Must follow refreshCipherTable, because the pad is the digest of the encrypted table, not of
    // the plain 0 to 255.
    if (md5)
        pad_ = MD5Behaviour::Hash(table_);
    else
        pad_.reset();
}

void TwofishEncryption::refreshCipherTable() {
    // Works on the previous table's output, so each refresh depends on all the earlier ones.
    blockEncrypt(table_.data(), TableSize / 16);
    tablePosition_ = 0;
}

void TwofishEncryption::Encrypt(const std::uint8_t* source, std::uint8_t* destination, std::size_t size) {
    if (!Keyed())
        throw std::logic_error("TwofishEncryption::Encrypt before Initialize");
    // Runs of the table at a time keep the per-byte work a plain XOR.
    while (size > 0) {
        if (tablePosition_ == TableSize)
            refreshCipherTable();
        const std::size_t run = std::min(size, TableSize - tablePosition_);
        const std::uint8_t* key = table_.data() + tablePosition_;
        for (std::size_t i = 0; i < run; ++i)
            destination[i] = source[i] ^ key[i];
        tablePosition_ += run;
        source += run;
        destination += run;
        size -= run;
    }
}

void TwofishEncryption::Decrypt(const std::uint8_t* source, std::uint8_t* destination, std::size_t size) {
    if (!pad_)
        throw std::logic_error("TwofishEncryption::Decrypt without the MD5 pad");
    const auto& pad = *pad_;
    for (std::size_t i = 0; i < size; ++i) {
        destination[i] = source[i] ^ pad[padPosition_];
        // The mask wraps 15 back to 0 over the 16-byte digest.
        padPosition_ = (padPosition_ + 1) & 15;
    }
}
