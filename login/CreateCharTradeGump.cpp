// CreateCharTradeGump: the third step of character creation for the free professions: the three
// attributes and the starting skills on paired sliders.
#include "login/CreateCharTradeGump.h"

#include <algorithm>
#include <set>

#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/ProfessionInfo.h"
#include "base/clilocs/SkillEntry.h"
#include "base/clilocs/SkillsLoader.h"
#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "gumps/VesmarCreation.h"
#include "login/CharCreationGump.h"
#include "login/CharacterCreationValues.h"
#include "login/LoginScene.h"
#include "login/VesmarCreationRules.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarSlider.h"

namespace Game::UI::Gumps {

namespace {

// Collects a new character's attributes and starting skills and writes them into the shared player
// object. Build clears the player's skills, works out which skills may be offered and creates the
// sliders and skill lists. Pressing Next runs ValidateValues first, and only a valid set of
// choices is copied to the player before the wizard moves on. Three lists have to stay in step:
// row i of SkillChoices belongs to row i of SkillValues, and a selected index is a position in
// Offered, not a skill number.
constexpr std::uint8_t Locked = 2;

} // namespace

std::shared_ptr<CreateCharTradeGump> CreateCharTradeGump::Create(::World& world, CharCreationGump& wizard,
                                                                 std::shared_ptr<PlayerMobile> player,
                                                                 std::shared_ptr<ProfessionInfo> profession) {
    std::shared_ptr<CreateCharTradeGump> self(
        new CreateCharTradeGump(world, wizard, std::move(player), std::move(profession)));
    self->Build();
    return self;
}

CreateCharTradeGump::CreateCharTradeGump(::World& world, CharCreationGump& wizard,
                                         std::shared_ptr<PlayerMobile> player,
                                         std::shared_ptr<ProfessionInfo> profession)
    : Gump(world), wizard_(wizard), player_(std::move(player)), profession_(std::move(profession)) {}

// Each test can only remove a skill, so an entry must pass them all. With lockedFeatures = 0x10,
// for instance, skills 49 to 51 get past the feature tests, while 52, 53, 55 and 56 are dropped.
std::vector<CreateCharTradeGump::OfferedSkill>
CreateCharTradeGump::OfferedSkills(const std::vector<std::shared_ptr<SkillEntry>>& table,
                                   std::uint32_t lockedFeatures, std::uint8_t race) {
    std::vector<OfferedSkill> offered;
    for (const auto& entry : table) {
        if (!entry)
            continue;
        const std::int32_t n = entry->Index;
        // These three numbers are left out whatever the race or the feature flags.
        if (n == 47 || n == 48 || n == 54)
            continue;
        // Skill 57 is for gargoyles alone, and skill 31, tested further down, is for the other
        // races alone.
        if (race != CharacterCreationValues::Gargoyle && n == 57)
            continue;
        if ((lockedFeatures & FeatureSkills49To51) == 0 && n >= 49 && n <= 51)
            continue;
        if ((lockedFeatures & FeatureSkills52To53) == 0 && (n == 52 || n == 53))
            continue;
        if ((lockedFeatures & FeatureSkills55To56) == 0 && (n == 55 || n == 56))
            continue;
        if (!VesmarCreationRules::OffersSkill(n))
            continue;
        if (race == CharacterCreationValues::Gargoyle && n == 31)
            continue;
        // The number is stored with the name because positions shift once entries are skipped: if
        // 47 and 48 are dropped between 46 and 49, the latter two become neighbours in the list.
        offered.push_back({n, entry->Name});
    }
    return offered;
}

void CreateCharTradeGump::Build() {
    CharCreationGump::SetUpStep(*this);
    // Starts from a clean slate: Next writes just the chosen skills, so values already in the
    // player object would otherwise survive beside them. Empty slots in the list are passed over.
    for (const auto& skill : player_->Skills)
        if (skill) {
            skill->Value = 0;
            skill->Lock = Locked;
        }

    auto panel = std::make_shared<Controls::VesmarPanel>(85, 92, 470, 312);
    panel->AcceptsMouse = false;
    Add(panel);
    Add(VesmarCreation::Title(wizard_.Text(3000326, u"Attributes and skills", u"Atributos e perícias")));
    Add(VesmarCreation::Heading(Vesmar::Text(u"Attributes", u"Atributos"), 113, 108));
    Add(VesmarCreation::Heading(Vesmar::Text(u"Skills", u"Perícias"), 327, 108));

    const auto [defaultSkills, defaultStats] =
        ProfessionInfo::GetDefaults(std::int32_t(wizard_.ClientVersion()));
    const std::pair<std::int32_t, std::u16string_view> names[] = {
        {3000111, u"Força"}, {3000112, u"Inteligência"}, {3000113, u"Destreza"}};
    const std::u16string_view english[] = {u"Strength", u"Intelligence", u"Dexterity"};
    // Rows are 58 apart: the labels sit at y 140, 198 and 256, the sliders at 164, 222 and 280.
    // The order strength, intelligence, dexterity is fixed here, and OnButtonClick reads
    // Attributes by the same positions.
    for (std::int32_t i = 0; i < 3; ++i) {
        const std::int32_t y = 136 + 58 * i;
        Add(VesmarCreation::Text(wizard_.Text(names[i].first, english[i], names[i].second), 113, y + 4));
        Attributes.push_back(AddSlider(150, 10, 60, defaultStats[std::size_t(i)], 113, y + 28));
    }
    Controls::VesmarSlider::Pair(Attributes);

    const SkillsLoader* skills = World.Services().SkillsData();
    // Used when no skills data is available. Offered is then empty, so no row can hold a valid
    // choice and ValidateValues reports the skills as missing.
    static const std::vector<std::shared_ptr<SkillEntry>> noSkills;
    Offered =
        OfferedSkills(skills ? skills->get_Skills() : noSkills, World.LockedFeatures.Flags, player_->Race);
    std::vector<std::u16string> labels;
    // Labels follow the order of Offered exactly; sorting or filtering one without the other would
    // make a selected index name the wrong skill.
    for (const OfferedSkill& skill : Offered)
        labels.push_back(skill.Name);
    // The wizard decides the number of rows, and defaultSkills must have at least that many, since
    // it is indexed without a check. The second element of a default row is the slider's starting
    // value; no skill is preselected, as -1 shows the prompt instead.
    for (std::int32_t i = 0; i < wizard_.get_skillsCount(); ++i) {
        const std::int32_t y = 136 + 58 * i;
        auto choice = std::make_shared<Controls::VesmarCombobox>(
            200, labels, -1, Vesmar::Text(u"Choose a skill", u"Escolha uma perícia"), 220);
        choice->X = 327;
        choice->Y = y;
        Add(choice);
        SkillChoices.push_back(choice);
        SkillValues.push_back(AddSlider(172, 0, 50, defaultSkills[std::size_t(i)][1], 327, y + 28));
    }
    Controls::VesmarSlider::Pair(SkillValues);

    const VesmarCreation::ButtonPair buttons = VesmarCreation::Buttons(Back, Next, 85, 555);
    Add(buttons.Back);
    Add(buttons.Next);
}

// The slider is added as a child and also returned, so that the caller can keep it in the list it
// reads later.
std::shared_ptr<Controls::VesmarSlider>
CreateCharTradeGump::AddSlider(std::int32_t width, std::int32_t minimum, std::int32_t maximum,
                               std::int32_t value, std::int32_t x, std::int32_t y) {
    auto slider =
        std::make_shared<Controls::VesmarSlider>(width, minimum, maximum, value, VesmarCreation::TextHue);
    slider->X = x;
    slider->Y = y;
    Add(slider);
    return slider;
}

bool CreateCharTradeGump::ValidateValues() {
    std::set<std::int32_t> chosen;
    bool missing = false;
    bool twice = false;
    for (const auto& choice : SkillChoices) {
        const std::int32_t index = choice->SelectedIndex;
        // Covers both the untouched row, whose index is -1, and an index past the end of Offered.
        // Skipping the row here keeps the lookup below within bounds.
        if (index < 0 || std::size_t(index) >= Offered.size()) {
            missing = true;
            continue;
        }
        // The insert fails when the number is already in the set, which marks a duplicate; the
        // flag stays set for the remaining rows. Choices 25, 40, 25 give true at the third row.
        twice |= !chosen.insert(Offered[std::size_t(index)].Number).second;
    }
    if (!missing && !twice)
        return true;
    const std::int32_t count = wizard_.get_skillsCount();
    std::u16string message;
    // The older text is chosen for a missing skill only. A duplicate with all rows filled gets the
    // general rule on old clients too.
    if (missing && wizard_.ClientVersion() <= OldSkillsTextVersion) {
        message = ResGumps::get_YouMustHaveThreeUniqueSkillsChosen();
    } else {
        const ClilocLoader* clilocs = wizard_.get_Scene().Clilocs();
        message = Vesmar::Text(clilocs ? clilocs->GetString(SkillsRuleCliloc)
                                       : ClilocLoader::MissingText(SkillsRuleCliloc),
                               VesmarCreationRules::SkillsRule(count));
    }
    wizard_.ShowMessage(message);
    return false;
}

void CreateCharTradeGump::OnButtonClick(std::int32_t id) {
    if (id == Back) {
        wizard_.StepBack();
        return;
    }
    // Validation has to come before the copying below, which uses SelectedIndex as an index into
    // Offered without testing it again. If it fails, the player is left untouched and the step
    // stays open.
    if (id != Next || !ValidateValues())
        return;
    for (std::size_t i = 0; i < SkillChoices.size() && i < SkillValues.size(); ++i) {
        const std::size_t number = std::size_t(Offered[std::size_t(SkillChoices[i]->SelectedIndex)].Number);
        // The skill number indexes the player's own list, which may be shorter than the skill
        // table or have empty slots; such a skill is passed over.
        if (number < player_->Skills.size() && player_->Skills[number]) {
            player_->Skills[number]->Value = std::uint16_t(SkillValues[i]->get_Value());
            player_->Skills[number]->Lock = Locked;
        }
    }
    player_->Strength = std::uint16_t(Attributes[0]->get_Value());
    player_->Intelligence = std::uint16_t(Attributes[1]->get_Value());
    player_->Dexterity = std::uint16_t(Attributes[2]->get_Value());
    // Comes last, so the player already holds the skills and attributes when the wizard enters the
    // sending step.
    wizard_.SetStep(CharCreationGump::SendStep);
}

} // namespace Game::UI::Gumps
