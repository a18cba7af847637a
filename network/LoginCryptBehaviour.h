// The login cipher: a keystream of two 32-bit registers stepped once per byte.
//
// Every byte sent on the login connection must pass through exactly one of
// the Encrypt variants once and in order; the registers advance per byte and
// do not depend on the data. All arithmetic wraps modulo 2^32.
#pragma once

#include "network/CipherTables.h"

#include <array>
#include <cstddef>
#include <cstdint>

class LoginCryptBehaviour {
public:
    // The register masks come from the cipher tables; the 1.25.36 constants are
    // needed only by Encrypt_1_25_36.
    explicit LoginCryptBehaviour(const std::array<std::uint16_t, 4>& registerMasks,
                                 const CipherTables::LoginStep12536& step12536 = {});

    // Stores the keys and restarts the registers from the seed.
    void Initialize(std::uint32_t seed, std::uint32_t key1, std::uint32_t key2, std::uint32_t key3);

    // The current step (cipher kinds 3 to 5), the old step (kind 1) and the
    // 1.25.36 step (kind 2). Source and destination may be the same buffer.
    void Encrypt(const std::uint8_t* source, std::uint8_t* destination, std::size_t size);
    void Encrypt_OLD(const std::uint8_t* source, std::uint8_t* destination, std::size_t size);
    void Encrypt_1_25_36(const std::uint8_t* source, std::uint8_t* destination, std::size_t size);

    std::uint32_t Register0() const { return register0_; }
    std::uint32_t Register1() const { return register1_; }

private:
    std::array<std::uint16_t, 4> registerMasks_;
    CipherTables::LoginStep12536 step_;
    std::uint32_t register0_ = 0;
    std::uint32_t register1_ = 0;
    std::uint32_t key1_ = 0;
    std::uint32_t key2_ = 0;
    std::uint32_t key3_ = 0;
};
