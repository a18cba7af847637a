// The test shard's side of the login and game ciphers, written apart from the
// client's cipher classes so that each checks the other.
//
// It decrypts what a client sends (login stream, Blowfish, Twofish, or both)
// and encrypts what the shard sends with the MD5 pad of TWOFISH_MD5. Its
// constants are made up; WriteTablesFile gives the client the same ones in
// its cipher tables file.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

namespace TestSupport {

class ShardCipher {
public:
    struct Constants {
        std::array<std::uint32_t, 5> keyMultipliers{};
        std::array<std::uint32_t, 2> keyMasks{};
        std::array<std::uint32_t, 3> fixedKeys{}; // of client 2.0.0.120
        std::array<std::uint16_t, 4> registerMasks{};
        std::array<std::uint32_t, 6> step12536{}; // f1 f2 m1 m2 a1 a2
        std::array<std::array<std::uint8_t, 6>, 25> blowfishKeys{};
        std::array<std::array<std::uint8_t, 16>, 25> registers1{}; // two 8-byte values each
        std::array<std::array<std::uint8_t, 16>, 25> registers2{};

        // Deterministic made-up values; a different `variant` gives others.
        static Constants MadeUp(std::uint32_t variant = 0);
        // Writes them in the client's cipher tables format.
        void WriteTablesFile(const std::filesystem::path& path) const;
    };

    // The shard knows the client version from the seed packet.
    ShardCipher(const Constants& constants, std::uint32_t clientVersion);
    ~ShardCipher();

    // The cipher kind the shard expects, 0 to 5.
    int Kind() const { return kind_; }

    void StartLogin(std::uint32_t seed);
    void DecryptLogin(std::span<std::uint8_t> bytes);

    void StartGame(std::uint32_t key);
    void DecryptGame(std::span<std::uint8_t> bytes);
    // What the shard sends in game mode: the MD5 pad for TWOFISH_MD5, else
    // unchanged.
    void EncryptToClient(std::span<std::uint8_t> bytes);

private:
    struct Blowfish;
    struct Twofish;

    Constants constants_;
    int kind_;
    std::uint32_t keys_[3] = {};
    std::uint32_t login_[2] = {};
    std::unique_ptr<Blowfish> blowfish_;
    std::unique_ptr<Twofish> twofish_;
};

} // namespace TestSupport
