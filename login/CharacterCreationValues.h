// CharacterCreationValues: the built-in skin and hair palettes and the hair and beard styles per race.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ClilocLoader;

class CharacterCreationValues {
public:
    static constexpr std::uint8_t Human = 1;
    static constexpr std::uint8_t Elf = 2;
    static constexpr std::uint8_t Gargoyle = 3;

    // A style list: parallel labels and item graphics (0: none).
    struct ComboContent {
        std::vector<std::int32_t> LabelNumbers;
        std::vector<std::u16string> Labels;
        std::vector<std::uint16_t> Graphics;
    };

    // Any other race gives empty lists.
    static std::vector<std::uint16_t> GetSkinPallet(std::uint8_t race);
    static std::vector<std::uint16_t> GetHairPallet(std::uint8_t race);
    // Labels are the cliloc texts (the missing-cliloc text when absent; without a table too).
    static ComboContent GetHairComboContent(bool female, std::uint8_t race, const ClilocLoader* clilocs);
    static ComboContent GetFacialHairComboContent(std::uint8_t race, const ClilocLoader* clilocs);
};
