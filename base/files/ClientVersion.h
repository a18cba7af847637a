// ClientVersion: the packed client version, named where the program tells versions apart.
#pragma once

#include <cstdint>
#include <string>

// major << 24 | minor << 16 | build << 8 | revision, compared as a number.
// The members are the versions at which the protocol or the data files
// change; a name spells the version's parts, the revision as its letter when
// it is one (4.0.11 with revision 'd' is CV_4011D).
enum class ClientVersion : std::uint32_t {
    CV_2000 = 0x02000000,
    CV_200X = 0x02000078,
    CV_3000 = 0x03000000,
    CV_300E = 0x03000065,
    CV_305C = 0x03000563,
    CV_305D = 0x03000564,
    CV_3080 = 0x03000800,
    CV_308Y = 0x03000879,
    CV_308Z = 0x0300087A,
    CV_405A = 0x04000561,
    CV_4011C = 0x04000B63,
    CV_4011D = 0x04000B64,
    CV_500A = 0x05000061,
    CV_5020 = 0x05000200,
    CV_5090 = 0x05000900,
    CV_6018 = 0x06000108,
    CV_60141 = 0x06000E01,
    CV_60142 = 0x06000E02,
    CV_60144 = 0x06000E04,
    CV_60145 = 0x06000E05,
    CV_7000 = 0x07000000,
    CV_7090 = 0x07000900,
    CV_70160 = 0x07001000,
    CV_70180 = 0x07001200,
    CV_70530 = 0x07003500,
    CV_70640 = 0x07004000,
};

// The member's name for a known version, else the number in decimal.
std::string ToString(ClientVersion version);
