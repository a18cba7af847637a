// The skills window's controls: a foldable group header, a skill row with its use arrow and lock
// chip, and the row of segments that picks value, base or cap.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"

// The skills window stacks these controls in its list and above it, and every one is made through
// a static Create. Numbers flow in from the window: after each list build or value change it calls
// SetSum on headers and SetValues on rows. Choices flow back out by separate routes: a header
// through the function it was given, a row through its reference to the window, the segments
// through their Changed event. Headers and rows are rebuilt rather than moved or refolded, so
// pointers to them go stale with the next list build.
class VesmarSkillsGump;
class Skill;

namespace Game::UI::Controls {
class Label;
}

class VesmarSkillGroupHeader : public Game::UI::Controls::Control {
public:
    // No click: the header does not fold (a search is active).
    static std::shared_ptr<VesmarSkillGroupHeader> Create(std::int32_t width, std::int32_t height,
                                                          const std::u16string& name, std::vector<std::int32_t> skills,
                                                          bool expanded, std::function<void()> click);

    void SetSum(const std::u16string& text);
    // Indices into the player's skill list, already narrowed by the search, so the header's sum
    // covers just the matching skills, also while the group is folded.
    const std::vector<std::int32_t>& Skills() const { return skills_; }
    bool Expanded() const { return expanded_; }
    bool Clickable() const { return bool(click_); }
    Game::UI::Controls::Label& SumLabel() { return *sum_; }

    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

private:
    VesmarSkillGroupHeader(std::int32_t width, std::int32_t height, const std::u16string& name,
                           std::vector<std::int32_t> skills, bool expanded, std::function<void()> click);
    void Build();

    std::u16string name_;
    std::vector<std::int32_t> skills_;
    bool expanded_;
    // The window's function folds or opens the group by rebuilding the list, so the window lets go
    // of its pointer to this header while the call is still running.
    std::function<void()> click_;
    std::shared_ptr<Game::UI::Controls::Label> sum_;
};

class VesmarSkillRow : public Game::UI::Controls::Control {
public:
    enum class Part { None, Use, Name, Lock };
    static constexpr std::int32_t LockWidth = 18;
    static constexpr std::int32_t NameX = 26;

    static std::shared_ptr<VesmarSkillRow> Create(VesmarSkillsGump& window, std::int32_t skill, std::int32_t width,
                                                  std::int32_t height);

    std::int32_t SkillIndex() const { return skill_; }
    Part PartAt(std::int32_t x) const;
    // The picked value and the gain, both in tenths; no gain label while it is 0.
    void SetValues(std::int32_t tenths, std::int32_t gainTenths);
    Game::UI::Controls::Label& ValueLabel() { return *value_; }
    // A pointer, unlike the other two labels, because there may be none; test it for null.
    Game::UI::Controls::Label* GainLabel() { return gain_.get(); }
    Game::UI::Controls::Label& NameLabel() { return *name_; }

    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

private:
    VesmarSkillRow(VesmarSkillsGump& window, std::int32_t skill, std::int32_t width, std::int32_t height);
    void Build();
    const ::Skill* Entry() const;

    // The window owns its rows through shared pointers, so a plain reference back avoids an
    // ownership cycle; a row must not be used after its window is gone.
    VesmarSkillsGump& window_;
    std::int32_t skill_;
    std::shared_ptr<Game::UI::Controls::Label> name_;
    std::shared_ptr<Game::UI::Controls::Label> value_;
    std::shared_ptr<Game::UI::Controls::Label> gain_;
    Part pressed_ = Part::None;
    bool held_ = false;
};

class VesmarSegments : public Game::UI::Controls::Control {
public:
    using Event = Game::UI::Controls::ControlEvent<std::int32_t>;

    static std::shared_ptr<VesmarSegments> Create(const std::vector<std::u16string>& labels);

    std::int32_t get_Selected() const { return selected_; }
    // Just stores the index: no range check and no Changed event. Callers keep it in range and
    // refresh the values themselves.
    void set_Selected(std::int32_t index) { selected_ = index; }
    std::int32_t SegmentAt(std::int32_t x) const;
    // offsets_ holds one entry more than there are segments, so four offsets mean three segments.
    std::int32_t Count() const { return std::int32_t(offsets_.size()) - 1; }

    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    // Carries the picked index, which the window takes as its mode: 0 value, 1 base, 2 cap.
    Event Changed;

private:
    VesmarSegments();
    void Build(const std::vector<std::u16string>& labels);

    std::vector<std::shared_ptr<Game::UI::Controls::Label>> labels_;
    std::vector<std::int32_t> offsets_;
    std::int32_t selected_ = 0;
};
