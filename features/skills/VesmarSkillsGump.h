// VesmarSkillsGump: the product skills window: the player's skills in the fixed groups with a
// search, value, base or cap, the gains since the first full list, group sums and the total, use
// arrows and lock chips. Saved as kind 10 with its mode and folded groups.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gumps/Gump.h"
#include "platform/Point.h"

class UIManager;
class VesmarSkills;
class VesmarShopField;
class VesmarSkillGroupHeader;
class VesmarSkillRow;
class VesmarSegments;
class Skill;

namespace Game::UI::Controls {
class Label;
class ScrollArea;
} // namespace Game::UI::Controls

// Main thread.
class VesmarSkillsGump : public Game::UI::Gumps::Gump {
public:
    // What the window reaches: the run's skills state (none: every skill shown, no gains), the
    // hotbars' drop (none: a drag always makes a floating button), the game scene's world-drag hold,
    // the width of the client window for the first place and the window manager.
    struct Services {
        VesmarSkills* Skills = nullptr;
        std::function<bool(std::int32_t, Platform::Point)> DropSkill;
        std::function<void(bool)> HoldWorldDrag;
        std::function<std::int32_t()> ClientWidth;
        std::weak_ptr<UIManager> Manager;
    };

    static constexpr std::int32_t WindowWidth = 380;
    static constexpr std::int32_t WindowHeight = 487;
    static constexpr std::int32_t CloseCode = 0;
    static constexpr std::int32_t FixedGroups = 8;

    static std::shared_ptr<VesmarSkillsGump> Create(::World& world, Services services);

    // The first undisposed skills window.
    static std::shared_ptr<VesmarSkillsGump> Open(const UIManager& manager);

    GumpType get_GumpType() const override;
    void Save(pugi::xml_node& element) const override;
    void Restore(const pugi::xml_node& element) override;
    void Update() override;
    void UpdateContents() override { MarkValuesChanged(); }
    void OnButtonClick(std::int32_t id) override;
    void Dispose() override;

    void SetCollapsed(std::int32_t id, bool collapsed);
    void SetMode(std::int32_t mode);
    void BuildList();
    void RefreshValues();
    // Set by the skill update handler; the next update refreshes the values.
    void MarkValuesChanged() { valuesChanged_ = true; }

    // A usable skill's name pressed on a row and released outside the window: onto a hotbar slot, or
    // a floating button replacing an older one of the same skill.
    void DropSkill(std::int32_t index, Platform::Point screen);
    void HoldWorldDrag(bool hold);

    std::int32_t get_Mode() const { return mode_; }
    const std::set<std::int32_t>& get_Collapsed() const { return collapsed_; }
    const std::vector<std::shared_ptr<VesmarSkillRow>>& Rows() const { return rows_; }
    const std::vector<std::shared_ptr<VesmarSkillGroupHeader>>& Headers() const { return headers_; }
    Game::UI::Controls::Label& TotalLabel() { return *total_; }
    VesmarShopField& SearchField() { return *search_; }
    VesmarSegments& Segments() { return *segments_; }
    const VesmarSkills* SkillsState() const { return services_.Skills; }

    // One decimal of a count of tenths in the interface language.
    static std::u16string Number(std::int64_t tenths);

private:
    VesmarSkillsGump(::World& world, Services services);
    void Build();
    std::int32_t Picked(const ::Skill& skill) const;

    Services services_;
    std::int32_t mode_ = 0;
    std::set<std::int32_t> collapsed_;
    std::vector<std::shared_ptr<VesmarSkillRow>> rows_;
    std::vector<std::shared_ptr<VesmarSkillGroupHeader>> headers_;
    std::shared_ptr<Game::UI::Controls::Label> total_;
    std::shared_ptr<VesmarShopField> search_;
    std::shared_ptr<VesmarSegments> segments_;
    std::shared_ptr<Game::UI::Controls::ScrollArea> area_;
    std::int32_t changedToken_ = 0;
    bool valuesChanged_ = false;
    bool built_ = false;
};
