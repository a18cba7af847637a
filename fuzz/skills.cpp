// Fuzz target: skills.mul with Skills.idx through the skills loader.
#include "base/clilocs/SkillsLoader.h"
#include "base/data/EOFileManager.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

// Parts: skills.mul, Skills.idx.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so one folder serves every input of the process. Both files are rewritten each run,
    // and a part the input lacks becomes an empty file, so nothing carries over from the input
    // before.
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("skills.mul", input.Part(0));
    folder.Write("Skills.idx", input.Part(1));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    SkillsLoader skills(manager);
    skills.Load();
    const auto& list = skills.get_Skills();
    Fuzz::Require(list.size() == skills.get_SortedSkills().size(), "the sorted list holds every skill");
    // Starting at -1 lets index 0 pass the strict comparison; a repeated index fails it.
    std::int32_t previous = -1;
    for (const auto& skill : list) {
        Fuzz::Require(skill->Index > previous, "indices rise through the list");
        previous = skill->Index;
        // Compares pointers: Find must return the very entry the list owns, not an equal copy.
        Fuzz::Require(skills.Find(skill->Index) == skill.get(), "every skill is found by its index");
        for (const char16_t c : skill->Name)
            Fuzz::Require(c < 0x80 || skill->Index >= SkillsLoader::FirstBuiltIn, "file names are 7-bit");
    }
    const auto& sorted = skills.get_SortedSkills();
    // Written as "not less" so that neighbours with equal names pass.
    for (std::size_t i = 1; i < sorted.size(); ++i)
        Fuzz::Require(!(sorted[i]->Name < sorted[i - 1]->Name), "the sorted list is in name order");
    // Offers every even index the same name, which makes ties, and no name for the odd ones.
    skills.Rename([](const SkillEntry& skill) -> std::optional<std::u16string> {
        if (skill.Index % 2 == 0)
            return std::u16string(u"renamed");
        return std::nullopt;
    });
    skills.Dispose();
    return 0;
}
