// One starting profession or category of character creation, and the default skills and stats.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class ProfessionLoaderType : std::int32_t { None = 0, Category = 1, Profession = 2 };

class ProfessionInfo {
public:
    using SkillSlots = std::array<std::array<std::int32_t, 2>, 4>;
    using Stats = std::array<std::int32_t, 3>;
    // From 7.0.16.0 on the free choice starts from four times 30.
    static constexpr std::int32_t NewDefaultsVersion = 0x07001000;
    static constexpr std::int32_t EmptySkill = 255;

    explicit ProfessionInfo(std::int32_t clientVersion);

    static std::pair<SkillSlots, Stats> GetDefaults(std::int32_t clientVersion);

    std::u16string Name;
    std::u16string TrueName;
    std::int32_t Localization = 0;
    std::int32_t Description = 0;
    std::int32_t DescriptionIndex = 0;
    ProfessionLoaderType Type = ProfessionLoaderType::None;
    std::uint16_t Graphic = 0;
    bool TopLevel = false;
    SkillSlots SkillDefVal{};
    Stats StatsVal{};
    std::optional<std::vector<std::u16string>> Children;
};
