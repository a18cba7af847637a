// The SHA-256 of a text as 64 lower-case hexadecimal digits, as the installer's manifests list it.
#pragma once

#include <string>

#include <openssl/evp.h>

namespace TestSupport {

inline std::string Sha256Hex(const std::string& content) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(content.data(), content.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += Digits[digest[i] >> 4];
        text += Digits[digest[i] & 0x0F];
    }
    return text;
}

} // namespace TestSupport
