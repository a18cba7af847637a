// Reading skills.mul, completing it from the built-in table, renaming and sorting.
#include "base/clilocs/SkillsLoader.h"

#include "base/files/EOFileFolder.h"

#include <algorithm>
#include <memory>
#include <unicode/coll.h>

// Builds the skill list from skills.mul, cut into records by Skills.idx, and appends rows of the
// table below where the file ends early. Two lists share the same entries: skills_ keeps index
// order and sorted_ name order, so a changed name shows in both but leaves sorted_ out of order
// until it is sorted again. Load fills both lists, and ReplaceDefinitions swaps both for other
// entries.
const std::vector<SkillsLoader::BuiltIn>& SkillsLoader::StaticInit() {
    static const std::vector<BuiltIn> table = {
        {u"Necromancy", false}, {u"Focus", false},    {u"Chivalry", false},
        {u"Bushido", false},    {u"Ninjitsu", false}, {u"Spellweaving", false},
        {u"Mysticism", false},  {u"Imbuing", true},   {u"Throwing", false},
    };
    return table;
}

void SkillsLoader::Load() {
    if (!skills_.empty())
        return;
    const std::filesystem::path data = RequiredPath("skills.mul");
    const std::filesystem::path index = RequiredPath("Skills.idx");
    file_ = std::make_unique<EOFileMul>(data, index);
    file_->FillEntries();

    std::int32_t next = 0;
    const std::span<const std::uint8_t> bytes = file_->View();
    for (const EOFileIndex& entry : file_->get_Entries()) {
        if (!entry.IsValid())
            continue;
        // A record that runs past the file is cut to what the file holds.
        const auto offset = static_cast<std::uint64_t>(entry.Offset);
        // Skipping uses up no index, so the next kept record takes the number; the check also
        // keeps the subtraction and the read of the action byte below in range.
        if (offset >= bytes.size())
            continue;
        const std::size_t length =
            std::min<std::uint64_t>(static_cast<std::uint64_t>(entry.Length), bytes.size() - offset);
        const bool hasAction = bytes[offset] != 0;
        std::u16string name;
        name.reserve(length);
        for (std::size_t i = 1; i < length; ++i)
            name.push_back(static_cast<char16_t>(bytes[offset + i] & 0x7F));
        // Only trailing zeros go; a zero inside the name stays.
        while (!name.empty() && name.back() == u'\0')
            name.pop_back();
        skills_.push_back(std::make_shared<SkillEntry>(next++, std::move(name), hasAction));
    }

    const std::vector<BuiltIn>& builtIn = StaticInit();
    // With 52 skills loaded, i runs from 52 to 57 and takes table rows 3 to 8; with 58 or more the
    // loop does not run.
    for (std::int32_t i = static_cast<std::int32_t>(skills_.size()); i <= LastBuiltIn; ++i) {
        if (i < FirstBuiltIn)
            continue;
        const BuiltIn& skill = builtIn[static_cast<std::size_t>(i - FirstBuiltIn)];
        skills_.push_back(std::make_shared<SkillEntry>(i, skill.name, skill.hasAction));
    }
    sorted_ = skills_;
    Sort();
}

void SkillsLoader::ClearResources() {
    if (file_)
        file_->Dispose();
}

void SkillsLoader::Rename(const Renamer& renamer) {
    for (const std::shared_ptr<SkillEntry>& skill : skills_) {
        // An empty renamer restores every loaded name.
        std::optional<std::u16string> name = renamer ? renamer(*skill) : std::nullopt;
        skill->Name = name ? std::move(*name) : skill->LoadedName;
    }
    Sort();
}

// The caller gets no ownership: ReplaceDefinitions can free the entry.
SkillEntry* SkillsLoader::Find(std::int32_t index) const {
    for (const std::shared_ptr<SkillEntry>& skill : skills_)
        if (skill->Index == index)
            return skill.get();
    return nullptr;
}

void SkillsLoader::Sort() {
    // Entries with equal names keep the order they had in sorted_ before the call.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const auto& a, const auto& b) { return a->Name < b->Name; });
}

void SkillsLoader::ReplaceDefinitions(std::vector<std::shared_ptr<SkillEntry>> skills) {
    skills_ = std::move(skills);
    sorted_ = skills_;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !collator) {
        Sort();
        return;
    }
    // At this strength case only decides between otherwise equal names: "alchemy" comes before
    // "Begging", while Sort puts B (0x42) before a (0x61).
    collator->setStrength(icu::Collator::TERTIARY);
    std::stable_sort(sorted_.begin(), sorted_.end(), [&](const auto& a, const auto& b) {
        UErrorCode error = U_ZERO_ERROR;
        return collator->compare(reinterpret_cast<const UChar*>(a->Name.data()),
                                 static_cast<int32_t>(a->Name.size()),
                                 reinterpret_cast<const UChar*>(b->Name.data()),
                                 static_cast<int32_t>(b->Name.size()), error) == UCOL_LESS;
    });
}
