// The loader of skills.mul with Skills.idx: the skills in index order and sorted by name.
//
// Records are an action byte and a zero-padded ASCII name. Only valid index
// records use up an index. A file that stops between 49 and 57 skills is
// completed from a built-in table of the later expansions' skills.
#pragma once

#include "base/clilocs/SkillEntry.h"
#include "base/files/EOFileLoader.h"
#include "base/files/EOFileMul.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SkillsLoader : public EOFileLoader {
public:
    static constexpr std::int32_t FirstBuiltIn = 49;
    static constexpr std::int32_t LastBuiltIn = 57;

    using Renamer = std::function<std::optional<std::u16string>(const SkillEntry&)>;

    using EOFileLoader::EOFileLoader;

    // Once: a second call with skills loaded does nothing. skills.mul or
    // Skills.idx missing throws FileNotFoundError with that path.
    void Load() override;
    void ClearResources() override;

    // Every name becomes the renamer's text or, when it gives none, the loaded name.
    void Rename(const Renamer& renamer);

    // In index order (entry position and index differ after a gap).
    const std::vector<std::shared_ptr<SkillEntry>>& get_Skills() const { return skills_; }
    // The same entries by name, in UTF-16 code unit order.
    const std::vector<std::shared_ptr<SkillEntry>>& get_SortedSkills() const { return sorted_; }
    // The server's own definitions take the place of the loaded ones; the sorted list is ordered
    // the culture-invariant, case-sensitive way.
    void ReplaceDefinitions(std::vector<std::shared_ptr<SkillEntry>> skills);

    // The entry whose Index is `index`, or null.
    SkillEntry* Find(std::int32_t index) const;

    // Name and action flag of built-in skill 49 + i.
    struct BuiltIn {
        const char16_t* name;
        bool hasAction;
    };
    static const std::vector<BuiltIn>& StaticInit();

private:
    void Sort();

    std::unique_ptr<EOFileMul> file_;
    std::vector<std::shared_ptr<SkillEntry>> skills_;
    std::vector<std::shared_ptr<SkillEntry>> sorted_;
};
