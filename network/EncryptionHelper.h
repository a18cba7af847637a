// Picks the cipher kind and login keys from the client version, starts the
// ciphers of each connection and encrypts outgoing packets.
//
// One instance lives for the run and owns the one set of cipher states that
// every connection re-keys. No lock: the caller encrypts one packet at a time,
// in the order the packets are queued. A kind whose constants are missing from
// the cipher tables refuses to start, and nothing is ever sent unencrypted in
// its place.
#pragma once

#include "network/BlowfishEncryption.h"
#include "network/CipherTables.h"
#include "network/EncryptionType.h"
#include "network/LoginCryptBehaviour.h"
#include "network/TwofishEncryption.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class EncryptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EncryptionHelper {
public:
    using LoginKeys = std::array<std::uint32_t, 3>; // key 1, key 2, key 3

    struct Selection {
        EncryptionType kind = EncryptionType::NONE;
        // Absent when the cipher tables lack the constants the keys need.
        std::optional<LoginKeys> keys;
    };

    // The one version whose login keys are fixed values instead of derived.
    static constexpr std::uint32_t FixedKeysVersion = 0x02000078; // 2.0.0.120

    static Selection CalculateEncryption(std::uint32_t version, const CipherTables& tables);

    // Works out kind and keys; `tables` usually comes from CipherTables::Load
    // with the path of the settings.
    EncryptionHelper(std::uint32_t version, const CipherTables& tables);

    EncryptionType Kind() const { return kind_; }
    std::uint32_t Version() const { return version_; }
    // Zero when the keys could not be worked out (see MissingTables).
    LoginKeys Keys() const { return keys_.value_or(LoginKeys{}); }
    // Why this kind cannot start, as a sentence; empty when it can.
    const std::string& MissingTables() const { return missing_; }

    // Starts the cipher of a new connection: the login cipher from the seed,
    // or the game cipher from the connection key. Does nothing for NONE;
    // raises EncryptionError when the kind lacks its tables.
    void Initialize(bool isLogin, std::uint32_t seed);

    // Encrypts size bytes (source and destination may be the same buffer).
    // Raises EncryptionError when the mode's cipher was not started.
    void Encrypt(bool isLogin, const std::uint8_t* source, std::uint8_t* destination, std::size_t size);
    void Encrypt(bool isLogin, std::uint8_t* bytes, std::size_t size) {
        Encrypt(isLogin, bytes, bytes, size);
    }

    // The shared Twofish state; the connection decrypts received bytes of
    // TWOFISH_MD5 with it.
    TwofishEncryption& Twofish() { return twofish_; }

private:
    std::uint32_t version_;
    EncryptionType kind_;
    std::optional<LoginKeys> keys_;
    std::string missing_;

    std::optional<LoginCryptBehaviour> login_;
    std::unique_ptr<BlowfishEncryption> blowfish_;
    TwofishEncryption twofish_;
    bool loginStarted_ = false;
    bool gameStarted_ = false;
};
