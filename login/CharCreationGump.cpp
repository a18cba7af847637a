// CharCreationGump: the character creation wizard: appearance, profession, attributes and skills,
// each step a child on its own page, and the preview player that finally goes to the shard.
#include "login/CharCreationGump.h"

#include "base/clilocs/ClilocLoader.h"
#include "base/clilocs/ProfessionInfo.h"
#include "base/text/Vesmar.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "login/CreateCharAppearanceGump.h"
#include "login/CreateCharProfessionGump.h"
#include "login/CreateCharTradeGump.h"
#include "gumps/MessageBoxGump.h"
#include "login/LoadingGump.h"
#include "login/LoginScene.h"

namespace Game::UI::Gumps {

std::shared_ptr<CharCreationGump> CharCreationGump::Create(::World& world, LoginScene& scene) {
    std::shared_ptr<CharCreationGump> self(new CharCreationGump(world, scene));
    self->Build();
    return self;
}

CharCreationGump::CharCreationGump(::World& world, LoginScene& scene) : Gump(world), scene_(scene) {}

void CharCreationGump::Build() {
    LoginScene::SetUpFullWindow(*this);
    AppearanceStep = CreateCharAppearanceGump::Create(World, *this);
    Add(AppearanceStep, AppearancePage);
    SetStep(AppearanceStepIndex);
}

void CharCreationGump::SetUpStep(Gump& step) {
    step.Width = LoginScene::LoginWidth;
    step.Height = LoginScene::LoginHeight;
    step.WantsUpdateSize = false;
    step.CanMove = false;
    step.CanCloseWithRightClick = false;
}

std::u16string CharCreationGump::Text(std::int32_t cliloc, std::u16string_view english,
                                      std::u16string_view portuguese) const {
    std::u16string text(english);
    if (const ClilocLoader* clilocs = scene_.Clilocs())
        if (std::optional<std::u16string> found = clilocs->GetString(cliloc, std::nullopt))
            text = *found;
    return Vesmar::Text(text, portuguese);
}

std::uint32_t CharCreationGump::ClientVersion() const {
    return scene_.ClientVersion();
}

std::int32_t CharCreationGump::get_skillsCount() const {
    return ClientVersion() < FourSkillsVersion ? 3 : 4;
}

void CharCreationGump::Replace(std::shared_ptr<Controls::Control>& slot,
                               std::shared_ptr<Controls::Control> step, std::int32_t page) {
    if (slot)
        slot->Dispose();
    slot = std::move(step);
    Add(slot, page);
}

void CharCreationGump::SetStep(std::int32_t step) {
    if (step != SendStep)
        creationSent_ = false;
    switch (step) {
    case AppearanceStepIndex:
        step_ = step;
        ChangePage(AppearancePage);
        break;
    case ProfessionStepIndex:
        step_ = step;
        ShowProfessions(nullptr);
        break;
    case TradeStepIndex:
        if (!Player)
            return;
        step_ = step;
        Replace(TradeStep, CreateCharTradeGump::Create(World, *this, Player, Profession), TradePage);
        ChangePage(TradePage);
        break;
    case SendStep:
        // Repeated presses while the shard is asked send nothing more.
        if (creationSent_ || !Player)
            return;
        creationSent_ = true;
        scene_.CreateCharacter(Describe(*Player), CityIndex,
                               std::uint8_t(Profession ? Profession->DescriptionIndex : 0));
        break;
    default:
        break;
    }
}

void CharCreationGump::ShowProfessions(const std::shared_ptr<ProfessionInfo>& category) {
    Replace(ProfessionStep, CreateCharProfessionGump::Create(World, *this, category), ProfessionPage);
    ChangePage(ProfessionPage);
}

void CharCreationGump::StepBack() {
    if (step_ > AppearanceStepIndex)
        SetStep(step_ - 1);
    else
        scene_.StepBack();
}

void CharCreationGump::ShowMessage(const std::u16string& text) {
    if (Message)
        Message->Dispose();
    creationSent_ = false;
    if (ActivePage != MessagePage)
        pageBeforeMessage_ = ActivePage;
    Message = LoadingGump::Create(World, text, LoadingGump::OK,
                                  [this](std::int32_t) { ChangePage(pageBeforeMessage_); });
    // Nested in this window, not a window of its own.
    Message->IsModal = false;
    Add(Message, MessagePage);
    ChangePage(MessagePage);
}

void CharCreationGump::SetProfession(const std::shared_ptr<ProfessionInfo>& profession) {
    if (!profession || !Player)
        return;
    const bool restrictedAllowed =
        (std::uint32_t(World.ClientFeatures.get_Flags()) & RestrictedSkillsFlag) != 0;
    std::vector<Skill*> applied;
    for (std::int32_t i = 0; i < get_skillsCount(); ++i) {
        const auto [number, value] = profession->SkillDefVal[std::size_t(i)];
        if (number < 0 || std::size_t(number) >= Player->Skills.size() ||
            !Player->Skills[std::size_t(number)])
            continue;
        if (!restrictedAllowed && (number == 52 || number == 53)) {
            for (Skill* skill : applied) {
                skill->Value = 0;
                skill->Lock = 2;
            }
            std::u16string text;
            if (const ClilocLoader* clilocs = scene_.Clilocs())
                text = clilocs->GetString(RestrictedSkillsCliloc);
            else
                text = ClilocLoader::MissingText(RestrictedSkillsCliloc);
            if (MessageBox)
                MessageBox->Dispose();
            MessageBox = MessageBoxGump::Create(World, 400, 300, text, nullptr);
            MessageBox->set_OwnPlace({135, 56});
            MessageBox->IsModal = false;
            Add(MessageBox);
            return;
        }
        Skill& skill = *Player->Skills[std::size_t(number)];
        skill.Value = std::uint16_t(value);
        skill.Lock = 2;
        applied.push_back(&skill);
    }
    Profession = profession;
    Player->Strength = std::uint16_t(profession->StatsVal[0]);
    Player->Intelligence = std::uint16_t(profession->StatsVal[1]);
    Player->Dexterity = std::uint16_t(profession->StatsVal[2]);
    SetStep(profession->DescriptionIndex > 0 ? SendStep : TradeStepIndex);
}

NetClientExt::NewCharacter CharCreationGump::Describe(const PlayerMobile& player) {
    NetClientExt::NewCharacter character;
    character.name = player.Name;
    character.flags = player.IsFemale ? NetClientExt::NewCharacter::FemaleFlag : 0;
    character.race = player.Race == 0 ? 1 : player.Race;
    character.strength = player.Strength;
    character.dexterity = player.Dexterity;
    character.intelligence = player.Intelligence;
    for (const auto& skill : player.Skills)
        if (skill)
            character.skills.push_back({skill->Index, skill->Value});
    // The plain hue the player picked: the shard marks it as a skin hue itself.
    character.hue = player.Hue;
    for (const std::uint8_t layer :
         {std::uint8_t(3), NetClientExt::NewCharacter::PantsLayer, NetClientExt::NewCharacter::ShirtLayer,
          NetClientExt::NewCharacter::HairLayer, NetClientExt::NewCharacter::BeardLayer})
        if (const Item* worn = player.FindItemByLayer(layer))
            character.items.push_back({layer, worn->Graphic, worn->Hue, false});
    return character;
}

} // namespace Game::UI::Gumps
