// The login cipher: a keystream of two 32-bit registers stepped once per byte.
#include "network/LoginCryptBehaviour.h"

// Enciphers login bytes in place or into another buffer by XORing each with the low byte of
// register0_ and then stepping both registers. Initialize must run first, since it sets the keys
// and registers that the three Encrypt variants read. Each variant works on local copies and
// writes them back at the end, so the next call continues the keystream.
LoginCryptBehaviour::LoginCryptBehaviour(const std::array<std::uint16_t, 4>& registerMasks,
                                         const CipherTables::LoginStep12536& step12536)
    : registerMasks_(registerMasks), step_(step12536) {}

void LoginCryptBehaviour::Initialize(std::uint32_t seed, std::uint32_t key1, std::uint32_t key2,
                                     std::uint32_t key3) {
    key1_ = key1;
    key2_ = key2;
    key3_ = key3;
    // With all masks zero, seed 0x12345678 gives register0_ 0xA9875678 and register1_ 0xEDCB1234:
    // inverted half above, plain half below.
    const std::uint32_t notSeed = ~seed;
    register0_ = (((notSeed & 0xFFFFu) ^ registerMasks_[0]) << 16) | ((seed & 0xFFFFu) ^ registerMasks_[1]);
    register1_ = (((notSeed >> 16) ^ registerMasks_[2]) << 16) | ((seed >> 16) ^ registerMasks_[3]);
}

void LoginCryptBehaviour::Encrypt(const std::uint8_t* source, std::uint8_t* destination, std::size_t size) {
    std::uint32_t b = register0_, c = register1_;
    for (std::size_t i = 0; i < size; ++i) {
        destination[i] = static_cast<std::uint8_t>(source[i] ^ b);
        // Both new values need the old pair, so the new c waits in nextC until b has been stepped.
        const std::uint32_t nextC = (((((c >> 1) | (b << 31)) ^ key1_) >> 1) | (b << 31)) ^ key2_;
        b = ((b >> 1) | (c << 31)) ^ key3_;
        c = nextC;
    }
    register0_ = b;
    register1_ = c;
}

void LoginCryptBehaviour::Encrypt_OLD(const std::uint8_t* source, std::uint8_t* destination,
                                      std::size_t size) {
    std::uint32_t b = register0_, c = register1_;
    for (std::size_t i = 0; i < size; ++i) {
        destination[i] = static_cast<std::uint8_t>(source[i] ^ b);
        const std::uint32_t nextB = ((b >> 1) | (c << 31)) ^ key2_;
        c = ((c >> 1) | (b << 31)) ^ key1_;
        b = nextB;
    }
    register0_ = b;
    register1_ = c;
}

void LoginCryptBehaviour::Encrypt_1_25_36(const std::uint8_t* source, std::uint8_t* destination,
                                          std::size_t size) {
    std::uint32_t b = register0_, c = register1_;
    for (std::size_t i = 0; i < size; ++i) {
        destination[i] = static_cast<std::uint8_t>(source[i] ^ b);
        const std::uint32_t r =
            (key1_ >> ((step_.f1 * c * c) & 31u)) + c * key1_ + b * b * step_.m1 + step_.a1;
        // Unlike the other two steps, this one uses the already stepped register r, so the two
        // statements cannot be swapped.
        b = (key2_ >> ((step_.f2 * b * b) & 31u)) + b * key2_ + r * r * step_.m2 + step_.a2;
        c = r;
    }
    register0_ = b;
    register1_ = c;
}
