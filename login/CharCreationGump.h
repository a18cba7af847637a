// CharCreationGump: the character creation wizard: appearance, profession, attributes and skills,
// each step a child on its own page, and the preview player that finally goes to the shard.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/Gump.h"
#include "network/NetClientExtLogin.h"

class LoginScene;
class PlayerMobile;
class ProfessionInfo;

namespace Game::UI::Gumps {

class CreateCharAppearanceGump;
class LoadingGump;
class MessageBoxGump;

class CharCreationGump : public Gump {
public:
    enum Page : std::int32_t { AppearancePage = 1, ProfessionPage = 2, TradePage = 3, MessagePage = 4 };
    enum Step : std::int32_t {
        AppearanceStepIndex = 0,
        ProfessionStepIndex = 1,
        TradeStepIndex = 2,
        SendStep = 3
    };
    // From 7.0.16.0 on a character starts with four skills.
    static constexpr std::uint32_t FourSkillsVersion = 0x07001000;
    // The character-list flag without which the skills 52 and 53 may not start.
    static constexpr std::uint32_t RestrictedSkillsFlag = 0x80;
    static constexpr std::int32_t RestrictedSkillsCliloc = 1063016;

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<CharCreationGump> Create(::World& world, LoginScene& scene);

    void SetStep(std::int32_t step);
    // Back from the current step; from the first one back to the character list.
    void StepBack();
    // A message on its own page with an OK button that shows the page before again.
    void ShowMessage(const std::u16string& text);
    // Applies a profession's skills and attributes; a complete one sends at once.
    void SetProfession(const std::shared_ptr<ProfessionInfo>& profession);
    // Replaces the profession list by the list of a category (none: the top list).
    void ShowProfessions(const std::shared_ptr<ProfessionInfo>& category);
    std::int32_t get_skillsCount() const;

    LoginScene& get_Scene() const { return scene_; }
    std::int32_t get_Step() const { return step_; }
    bool get_CreationSent() const { return creationSent_; }
    std::uint32_t ClientVersion() const;

    // What every step shares: the screen's size, fixed in place, not closed by a right click.
    static void SetUpStep(Gump& step);
    // The cliloc's text (else the English text) or the Portuguese one, by the interface language.
    std::u16string Text(std::int32_t cliloc, std::u16string_view english,
                        std::u16string_view portuguese) const;

    // The preview as the creation packet describes it: the plain skin hue, the worn pieces.
    static NetClientExt::NewCharacter Describe(const PlayerMobile& player);

    std::shared_ptr<PlayerMobile> Player;
    std::shared_ptr<ProfessionInfo> Profession;
    std::shared_ptr<CreateCharAppearanceGump> AppearanceStep;
    std::shared_ptr<Controls::Control> ProfessionStep;
    std::shared_ptr<Controls::Control> TradeStep;
    std::shared_ptr<LoadingGump> Message;
    // The refusal of a profession with restricted skills.
    std::shared_ptr<MessageBoxGump> MessageBox;
    // The starting city sent: there is no choice of one.
    static constexpr std::uint16_t CityIndex = 0;

private:
    CharCreationGump(::World& world, LoginScene& scene);
    void Build();
    void Replace(std::shared_ptr<Controls::Control>& slot, std::shared_ptr<Controls::Control> step,
                 std::int32_t page);

    LoginScene& scene_;
    std::int32_t step_ = AppearanceStepIndex;
    bool creationSent_ = false;
    std::int32_t pageBeforeMessage_ = AppearancePage;
};

} // namespace Game::UI::Gumps
