// An MD5 digest (RFC 1321) fed in pieces, over the library's implementation.
#pragma once

#include <nettle/md5.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class MD5Behaviour {
public:
    using Digest = std::array<std::uint8_t, 16>;

    MD5Behaviour() { Initialize(); }

    // Starts a new digest.
    void Initialize();
    void Update(const std::uint8_t* bytes, std::size_t length);
    // Pads, runs the last step and keeps the digest; feed again only after
    // Initialize.
    void Finalize();
    const Digest& Result() const { return digest_; }

    static Digest Hash(std::span<const std::uint8_t> bytes);

private:
    md5_ctx context_{};
    Digest digest_{};
};
