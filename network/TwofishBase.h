// The Twofish block cipher in electronic code book mode, over the library's
// published implementation.
//
// Key words are made of key bytes least significant first, as the algorithm
// defines; a 16-byte block is encrypted on its own.
#pragma once

#include <nettle/twofish.h>

#include <cstddef>
#include <cstdint>

class TwofishBase {
public:
    TwofishBase();

    // The Twofish key schedule for a key of 128, 192 or 256 bits given as 4, 6
    // or 8 words. Returns false (and keeps the old key) for another length.
    bool reKey(int keyLengthBits, const std::uint32_t* keyWords);
    // Encrypts one 16-byte block in place.
    void blockEncrypt(std::uint8_t* block) const;
    // Encrypts `count` consecutive 16-byte blocks in place, each on its own.
    void blockEncrypt(std::uint8_t* blocks, std::size_t count) const;

    bool Keyed() const { return keyed_; }

private:
    twofish_ctx context_{};
    bool keyed_ = false;
};
