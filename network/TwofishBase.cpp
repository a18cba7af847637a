// The Twofish block cipher in electronic code book mode.
#include "network/TwofishBase.h"

#include <stdexcept>

// Wraps Nettle's Twofish: reKey builds the key schedule in context_, and blockEncrypt applies it
// in place. One successful reKey must come first, or blockEncrypt throws std::logic_error.
TwofishBase::TwofishBase() = default;

bool TwofishBase::reKey(int keyLengthBits, const std::uint32_t* keyWords) {
    if (keyLengthBits != 128 && keyLengthBits != 192 && keyLengthBits != 256)
        return false;
    const std::size_t length = static_cast<std::size_t>(keyLengthBits) / 8;
    std::uint8_t key[32];
    // Shifting makes the result independent of the machine's byte order: 0x04030201 becomes the
    // bytes 01 02 03 04.
    for (std::size_t i = 0; i < length; ++i)
        key[i] = static_cast<std::uint8_t>(keyWords[i / 4] >> (8 * (i % 4)));
    twofish_set_key(&context_, length, key);
    keyed_ = true;
    return true;
}

void TwofishBase::blockEncrypt(std::uint8_t* block) const {
    blockEncrypt(block, 1);
}

void TwofishBase::blockEncrypt(std::uint8_t* blocks, std::size_t count) const {
    if (!keyed_)
        throw std::logic_error("TwofishBase::blockEncrypt before reKey");
    twofish_encrypt(&context_, count * TWOFISH_BLOCK_SIZE, blocks, blocks);
}
