// One parsed tileart.eop record: its tile number and its appearance tables by type.
//
// Reading is tolerant: a number that the remaining bytes cannot hold counts
// as 0 and consumes nothing, so a short record ends the parse quietly.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>

class TileArtInfo {
public:
    explicit TileArtInfo(std::span<const std::uint8_t> record);

    std::uint32_t TileId = 0;
    // type -> (key -> appearance number); empty unless the record is of version 4.
    std::map<std::uint8_t, std::unordered_map<std::uint32_t, std::uint32_t>> Appearances;

    // True with the type-0 appearance of `key`, only when the record has tables of two types or more.
    [[nodiscard]] bool TryGetAppearance(std::uint32_t key, std::uint32_t& appearance) const;
};
