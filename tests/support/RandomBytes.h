// Random and damaged byte strings for the tests that feed decoders what no writer would make.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace TestSupport {

// Up to `below - 1` random bytes.
inline std::vector<std::uint8_t> RandomNoise(std::mt19937& random, std::size_t below) {
    std::vector<std::uint8_t> bytes(random() % below);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

// `good` cut at a random length, then up to `flips` random bytes overwritten past the first `keep`.
inline std::vector<std::uint8_t> Damaged(const std::vector<std::uint8_t>& good, std::mt19937& random,
                                         int flips, std::size_t keep = 0) {
    std::vector<std::uint8_t> bytes = good;
    bytes.resize(random() % (good.size() + 1));
    for (; flips > 0 && bytes.size() > keep; --flips)
        bytes[keep + random() % (bytes.size() - keep)] = static_cast<std::uint8_t>(random());
    return bytes;
}

} // namespace TestSupport
