// The cipher kind of a connection, picked from the client version.
#pragma once

#include <cstdint>
#include <string_view>

// The names are the ones the connection logs and the settings store.
enum class EncryptionType : std::uint8_t {
    NONE = 0,
    OLD_BFISH = 1,
    BLOWFISH__1_25_36 = 2,
    BLOWFISH = 3,
    BLOWFISH__2_0_3 = 4,
    TWOFISH_MD5 = 5,
};

constexpr std::string_view EncryptionTypeName(EncryptionType kind) {
    switch (kind) {
    case EncryptionType::NONE:
        return "NONE";
    case EncryptionType::OLD_BFISH:
        return "OLD_BFISH";
    case EncryptionType::BLOWFISH__1_25_36:
        return "BLOWFISH__1_25_36";
    case EncryptionType::BLOWFISH:
        return "BLOWFISH";
    case EncryptionType::BLOWFISH__2_0_3:
        return "BLOWFISH__2_0_3";
    case EncryptionType::TWOFISH_MD5:
        return "TWOFISH_MD5";
    }
    return "UNKNOWN";
}
