// The appearance step of character creation: the check of the new character's name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The window itself comes with the creation wizard; these are its rules.
class CreateCharAppearanceGump {
public:
    // Cliloc numbers of a refused name.
    static constexpr std::uint32_t NameTooShort = 3000612;
    static constexpr std::uint32_t NameNotAllowed = 3000611;
    // The reserved words apply from this client version on (5.0.2.0).
    static constexpr std::uint32_t ReservedWordsVersion = 0x05000200;

    // 0 when the name passes the game's name verification for the client
    // version (packed, major << 24 | ... | revision), else NameTooShort or
    // NameNotAllowed.
    static std::uint32_t Validate(std::u16string_view name, std::uint32_t clientVersion);

    // The check at Next: true when the name passes both the shard's rule and
    // the verification; otherwise `showMessage` gets the reason in the
    // interface language and the answer is false.
    static bool ValidateCharacter(std::u16string_view name, std::uint32_t clientVersion,
                                  const std::function<void(const std::u16string& message)>& showMessage);
};
