// VesmarTutorialGump: the tutorial's panel at the right edge of the screen: the current step's
// category, title and objectives with their counters, Next, Previous and Journal, folded to a tab
// on request; its place and folded state live in the profile.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "features/quests/VesmarTutorial.h"
#include "gumps/Gump.h"

class Profile;
class UIManager;
class VesmarFoldedTab;

namespace Game::UI::Controls {
class Label;
class VesmarBarButton;
class VesmarButton;
} // namespace Game::UI::Controls

// Main thread. At most one is open.
class VesmarTutorialGump : public Game::UI::Gumps::Gump {
public:
    // The run's tutorial (gone: the panel closes), the current profile (none: the default place,
    // nothing saved) and the window manager, whose client bounds place the panel.
    struct Services {
        std::weak_ptr<VesmarTutorial> Tutorial;
        std::function<::Profile*()> CurrentProfile;
        std::weak_ptr<UIManager> Manager;
    };

    static constexpr std::int32_t NextId = 1;
    static constexpr std::int32_t FoldId = 2;
    static constexpr std::int32_t UnfoldId = 3;
    static constexpr std::int32_t JournalId = 4;
    static constexpr std::int32_t PreviousId = 5;
    static constexpr std::int32_t MinWidth = 270;
    static constexpr std::int32_t DefaultRightMargin = 16;
    static constexpr std::int32_t DefaultY = 110;

    VesmarTutorialGump(::World& world, Services services);

    // Opens the panel in front when a step is current and none is open, taking the profile's
    // folded state first.
    static std::shared_ptr<VesmarTutorialGump> Ensure(::World& world, const Services& services);

    void Update() override;
    void Build();
    void BuildPanel(const VesmarTutorial::Step& step);
    void BuildTab();
    void OnButtonClick(std::int32_t id) override;
    void OnDragEnd(std::int32_t x, std::int32_t y) override;

    std::int32_t get_BuiltVersion() const { return builtVersion_; }
    std::int32_t get_Builds() const { return builds_; }
    const std::shared_ptr<Game::UI::Controls::VesmarButton>& NextButton() const { return next_; }
    const std::shared_ptr<Game::UI::Controls::VesmarButton>& PreviousButton() const { return previous_; }
    const std::shared_ptr<Game::UI::Controls::VesmarButton>& JournalButton() const { return journal_; }
    const std::shared_ptr<Game::UI::Controls::VesmarBarButton>& FoldButton() const { return fold_; }
    const std::shared_ptr<VesmarFoldedTab>& Tab() const { return tab_; }
    const std::shared_ptr<Game::UI::Controls::Label>& CountLabel() const { return count_; }
    // Per objective: its counter and its text.
    const std::vector<std::shared_ptr<Game::UI::Controls::Label>>& Counters() const { return counters_; }
    const std::vector<std::shared_ptr<Game::UI::Controls::Label>>& Objectives() const { return objectives_; }

private:
    Profile* CurrentProfile() const;
    void SetFolded(bool folded);

    Services services_;
    std::int32_t builtVersion_ = -1;
    std::int32_t builds_ = 0;
    bool placed_ = false;
    std::shared_ptr<Game::UI::Controls::VesmarButton> next_;
    std::shared_ptr<Game::UI::Controls::VesmarButton> previous_;
    std::shared_ptr<Game::UI::Controls::VesmarButton> journal_;
    std::shared_ptr<Game::UI::Controls::VesmarBarButton> fold_;
    std::shared_ptr<VesmarFoldedTab> tab_;
    std::shared_ptr<Game::UI::Controls::Label> count_;
    std::vector<std::shared_ptr<Game::UI::Controls::Label>> counters_;
    std::vector<std::shared_ptr<Game::UI::Controls::Label>> objectives_;
};
