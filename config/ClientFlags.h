// ClientFlags: the protocol generation bits derived from the packed client version.
#pragma once

#include <cstdint>

class ClientFlags {
public:
    static constexpr uint32_t CF_T2A = 0x01;
    static constexpr uint32_t CF_RE = 0x02;
    static constexpr uint32_t CF_TD = 0x04;
    static constexpr uint32_t CF_LBR = 0x08;
    static constexpr uint32_t CF_AOS = 0x10;
    static constexpr uint32_t CF_SE = 0x20;

    // Each bit is set when the version is strictly greater than its bound.
    static uint32_t FromVersion(uint32_t version);
};
