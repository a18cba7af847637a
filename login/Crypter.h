// Reads the scrambled passwords that older versions wrote into settings.json.
#pragma once

#include <string>
#include <string_view>

// Two forms exist. Form 1 ("1-" or "1+", then two hexadecimal digits a byte)
// combined each byte with the computer's name; form 0 (hexadecimal only)
// with a running key. Nothing scrambles a password any more: the saved
// password lives in the secret store.
class Crypter {
public:
    // The password of a scrambled entry, decoded with this computer's name.
    // Empty for an empty text and for one that does not decode (odd length,
    // a character that is not a hexadecimal digit).
    static std::string Decrypt(std::string_view text);
    // The same with the given machine name; form 1 gives an empty password
    // when the name is empty.
    static std::string Decrypt(std::string_view text, std::string_view machineName);

    // The operating system's name of this computer, up to its first ".";
    // empty when unknown.
    static std::string MachineName();
};
