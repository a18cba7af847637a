// CharacterCreationValues: the built-in skin and hair palettes and the hair and beard styles per race.
#include "login/CharacterCreationValues.h"

#include "base/clilocs/ClilocLoader.h"

namespace {

using Numbers = std::vector<std::int32_t>;
using Graphics = std::vector<std::uint16_t>;

void AppendRange(Numbers& numbers, std::int32_t first, std::int32_t last) {
    for (std::int32_t n = first; n <= last; ++n)
        numbers.push_back(n);
}

void AppendRange(Graphics& graphics, std::uint16_t first, std::uint16_t last) {
    for (std::uint32_t n = first; n <= last; ++n)
        graphics.push_back(std::uint16_t(n));
}

CharacterCreationValues::ComboContent Content(Numbers numbers, Graphics graphics,
                                              const ClilocLoader* clilocs) {
    CharacterCreationValues::ComboContent content;
    for (const std::int32_t number : numbers)
        content.Labels.push_back(clilocs ? clilocs->GetString(number) : ClilocLoader::MissingText(number));
    content.LabelNumbers = std::move(numbers);
    content.Graphics = std::move(graphics);
    return content;
}

} // namespace

std::vector<std::uint16_t> CharacterCreationValues::GetSkinPallet(std::uint8_t race) {
    std::vector<std::uint16_t> hues;
    switch (race) {
    case Human:
        for (std::uint16_t row = 0; row < 8; ++row) {
            for (std::uint16_t column = 0; column < 7; ++column)
                hues.push_back(std::uint16_t(1001 + row + 8 * column));
            hues.push_back(1057);
        }
        break;
    case Elf:
        hues = {1245, 1899, 2100, 1071, 588, 589, 590, 190, 1190, 864, 884, 870, 999,  989, 850,  2306,
                1900, 899,  1400, 1000, 883, 904, 900, 885, 1342, 896, 897, 898, 1898, 996, 1308, 997};
        break;
    case Gargoyle:
        AppendRange(hues, 1754, 1778);
        hues.insert(hues.end(), {1754, 1755, 1756});
        break;
    default:
        break;
    }
    return hues;
}

std::vector<std::uint16_t> CharacterCreationValues::GetHairPallet(std::uint8_t race) {
    std::vector<std::uint16_t> hues;
    switch (race) {
    case Human:
        for (std::uint16_t row = 0; row < 8; ++row)
            for (std::uint16_t column = 0; column < 6; ++column)
                hues.push_back(std::uint16_t(1101 + row + 8 * column));
        break;
    case Elf:
        hues = {51,  52,  53,  54,  55,  56,  256, 1719, 518, 528, 619, 706, 712,  483, 568, 872, 1436, 2130,
                141, 142, 143, 144, 145, 344, 345, 346,  347, 348, 349, 444, 1828, 87,  295, 302, 498,  592};
        AppendRange(hues, 796, 805);
        AppendRange(hues, 901, 905);
        hues.insert(hues.end(), {901, 902, 903});
        break;
    case Gargoyle:
        hues = {1800, 1802, 1804, 1806, 1808, 1890, 1892, 1895, 1898,
                1778, 1776, 1774, 1763, 1761, 1759, 1800, 1802, 1804};
        break;
    default:
        break;
    }
    return hues;
}

CharacterCreationValues::ComboContent
CharacterCreationValues::GetHairComboContent(bool female, std::uint8_t race, const ClilocLoader* clilocs) {
    Numbers numbers;
    Graphics graphics;
    switch (race) {
    case Human:
        if (female) {
            AppendRange(numbers, 3000340, 3000347);
            numbers.insert(numbers.end(), {3000349, 3000350});
            graphics = {0, 8251, 8252, 8253, 8260, 8261, 8266, 8263, 8265, 8262};
        } else {
            AppendRange(numbers, 3000340, 3000349);
            graphics = {0, 8251, 8252, 8253, 8260, 8261, 8266, 8263, 8264, 8265};
        }
        break;
    case Elf:
        numbers.push_back(3000340);
        if (female) {
            AppendRange(numbers, 1074386, 1074389);
            AppendRange(numbers, 1074391, 1074394);
            graphics = {0, 12224, 12225, 12226, 12236, 12238, 12239, 12240, 12241};
        } else {
            AppendRange(numbers, 1074385, 1074388);
            numbers.insert(numbers.end(), {1074390, 1074391, 1074392, 1074394});
            graphics = {0, 12223, 12224, 12225, 12226, 12237, 12238, 12239, 12241};
        }
        break;
    case Gargoyle:
        numbers.push_back(3000340);
        AppendRange(numbers, 1112310, 1112317);
        if (female) {
            graphics = {0, 16993, 16994, 17011, 17012, 17013, 17066, 17067, 17073};
        } else {
            graphics = {0};
            AppendRange(graphics, 16984, 16991);
        }
        break;
    default:
        break;
    }
    return Content(std::move(numbers), std::move(graphics), clilocs);
}

CharacterCreationValues::ComboContent
CharacterCreationValues::GetFacialHairComboContent(std::uint8_t race, const ClilocLoader* clilocs) {
    Numbers numbers;
    Graphics graphics;
    switch (race) {
    case Human:
        numbers.push_back(3000340);
        AppendRange(numbers, 3000351, 3000354);
        numbers.insert(numbers.end(), {1011060, 1011061, 3000357});
        graphics = {0, 8256, 8254, 8255, 8257, 8267, 8268, 8269};
        break;
    case Gargoyle:
        numbers.push_back(3000340);
        AppendRange(numbers, 1112310, 1112313);
        graphics = {0};
        AppendRange(graphics, 17069, 17072);
        break;
    default:
        break; // elves have no beards
    }
    return Content(std::move(numbers), std::move(graphics), clilocs);
}
