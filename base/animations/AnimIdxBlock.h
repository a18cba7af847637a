// One 12-byte record of a MUL animation index (anim.idx, anim2.idx, ...).
#pragma once

#include <cstdint>

struct AnimIdxBlock {
    std::uint32_t Position = 0;
    std::uint32_t Size = 0;
    std::uint32_t Extra = 0;
};
static_assert(sizeof(AnimIdxBlock) == 12);
