// The interface language and the product's own texts in English and Portuguese.
//
// The interface culture is one process-wide value: "pt-BR" gives Portuguese
// texts, the invariant culture ("") English ones. Every localized text reads
// it when it is built; it may be read from any thread.
#pragma once

#include "base/text/VesmarClilocSource.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LanguageEntry {
    std::string Code;        ///< three letters, as stored in the settings ("PTB")
    std::string Culture;     ///< the interface culture's name ("pt-BR")
    std::string DisplayName; ///< shown by the language picker (UTF-8)
};

class Vesmar {
public:
    // The interface languages in order; the first is the default.
    static const std::vector<LanguageEntry>& Languages();
    static std::string get_DefaultLanguage();

    // Normalises the settings' language code in place (empty, blank or "IVL"
    // becomes "PTB"; a known code takes its own spelling) and sets the
    // interface culture. An unknown code stays and gives English texts.
    static void ApplyLanguage(std::string& language);

    // The name of the interface culture: "pt-BR", or "" for the invariant one.
    static std::string get_InterfaceCulture();
    static void SetInterfaceCulture(std::string_view name);
    // True when the interface culture's name is exactly "pt-BR".
    static bool IsPortuguese();

    // `portuguese` under the culture "pt-BR", else `english`.
    static std::u16string Text(std::u16string_view english, std::u16string_view portuguese);
    static std::string Text(std::string_view english, std::string_view portuguese);

    static std::u16string ProfessionName(std::u16string_view name);

    // The lines of an embedded product file by kind ("clilocs", "names") and
    // language code; nothing for a code outside the list or a missing file.
    static std::optional<std::vector<std::u16string>> Embedded(std::string_view kind,
                                                               std::string_view language);
    static std::optional<std::vector<std::u16string>> Clilocs(std::string_view language);
    static std::optional<std::vector<std::u16string>> Names(std::string_view language);

    // The loaded cliloc table once the game data is loaded; null before.
    static void SetClilocSource(std::shared_ptr<const VesmarClilocSource> source);
    static std::shared_ptr<const VesmarClilocSource> ClilocSource();

    // The Portuguese name of an item graphic from the embedded translations.
    static std::optional<std::u16string> TranslatedItemName(std::uint16_t graphic);
    // The translated name of the skill of that index, or nothing.
    static std::optional<std::u16string> TranslatedSkillName(int index);
    // Renames the skills by the loaded translations through the skills
    // loader's Rename(function of a skill -> optional name).
    template <typename SkillsLoader>
    static void TranslateSkills(SkillsLoader& skills) {
        skills.Rename([](const auto& skill) { return TranslatedSkillName(skill.Index); });
    }
};
