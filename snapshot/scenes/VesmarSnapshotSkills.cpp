// VesmarSnapshot: the skills scenes with seeded sample values, and the quest tracker.
#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include "config/Profile.h"
#include "features/VesmarFeatures.h"
#include "features/quests/VesmarTutorialGump.h"
#include "features/skills/VesmarSkillsGump.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "game/World.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarQuestMock.h"
#include "snapshot/scenes/VesmarSnapshotScenes.h"
#include "ui/UIManager.h"

// Fills the player's skills with repeatable sample numbers and opens the skills window over them,
// and separately opens the quest tracker on mock content. One generator with a fixed seed runs
// through the whole skill loop, so a value depends on how many draws came before it. The values
// and the list of shown skills are set before the skills window is made; folding is applied
// afterwards, to the open window.
std::int32_t VesmarSnapshot::SeededValue(std::mt19937& generator) {
    // Our own scaling of the 32 bits, so that every standard library gives the same values.
    return static_cast<std::int32_t>((std::uint64_t(generator()) * 1001u) >> 32);
}

// Multiples of 7 take 1000 without drawing, so changing that rule shifts the random values of
// later skills. For index 21 the value is 1000, the base 1000 - 20 * 1 = 980, the cap 1000, the
// lock 0 and the start 100.0 - 1.3 = 98.7.
VesmarSnapshot::SampleSkill VesmarSnapshot::SkillSample(std::int32_t index, std::mt19937& generator) {
    SampleSkill sample;
    sample.Value = index % 7 == 0 ? 1000 : SeededValue(generator);
    sample.Base = std::max(sample.Value - 20 * (index % 5), 0);
    sample.Cap = index % 9 == 0 ? 1200 : 1000;
    sample.Lock = static_cast<std::uint8_t>(index % 3);
    sample.Start = sample.Value / 10.0f;
    if (index % 4 == 1)
        sample.Start -= 1.3f;
    else if (index == 46)
        sample.Start += 0.5f;
    return sample;
}

std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::SkillsSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                       bool allFolded) {
    scenes.InGame(world);
    if (!scenes.MakeSkills)
        throw std::runtime_error("no skills window");
    PlayerMobile& player = *world.Player;
    VesmarSkills& skills = scenes.Feature().Skills;
    std::mt19937 generator(7);
    // An empty slot is skipped before its sample is made, so it uses up no draw, yet it still
    // counts in the index.
    for (std::size_t i = 0; i < player.Skills.size(); ++i) {
        Skill* skill = player.Skills[i].get();
        if (!skill)
            continue;
        const SampleSkill sample = SkillSample(std::int32_t(i), generator);
        skill->Value = static_cast<std::uint16_t>(sample.Value);
        skill->Base = static_cast<std::uint16_t>(sample.Base);
        skill->Cap = static_cast<std::uint16_t>(sample.Cap);
        skill->Lock = sample.Lock;
        skills.NoteStart(player.Serial, std::int32_t(i), sample.Start);
    }
    std::vector<std::uint8_t> shown;
    for (std::uint8_t i = 0; i < 50; ++i)
        shown.push_back(i);
    // The list holds 0 to 49 and 51; 50 is left out.
    shown.push_back(51);
    skills.SetShown(shown);

    const auto window = std::dynamic_pointer_cast<VesmarSkillsGump>(scenes.MakeSkills(world));
    if (!window)
        throw std::runtime_error("the skills window did not open");
    scenes.WindowManager().Add(window);
    for (std::int32_t group = 0; group < (allFolded ? 4 : 1); ++group)
        window->SetCollapsed(group, true);
    return window;
}

std::shared_ptr<Game::UI::Gumps::Gump> VesmarSnapshot::TrackerSnapshot(VesmarSnapshotScenes& scenes, World& world,
                                                                        bool folded) {
    scenes.InGame(world);
    VesmarTutorial& tutorial = scenes.Feature().Tutorial;
    // The panel's Next does nothing in the picture.
    tutorial.Next = [] {};
    tutorial.Show(world, VesmarQuestMock::Tracker());
    if (folded) {
        // Without a profile only the panel's own flag is folded.
        if (Profile* profile = scenes.CurrentProfile ? scenes.CurrentProfile() : nullptr)
            profile->VesmarTrackerFolded = true;
        // Collapsed is written directly here, so Version is stepped by hand, and only when the
        // flag really changes.
        if (!tutorial.Collapsed) {
            tutorial.Collapsed = true;
            ++tutorial.Version;
        }
    }
    return scenes.WindowManager().GetGump<VesmarTutorialGump>();
}
