// VesmarCommsRow, VesmarCommsChip, VesmarCommsStrip and VesmarCommsPace: the pieces of the
// communication window's chat: a list row with an optional prefix column and tag, a chip of the
// conversation strip with its count and close mark, the strip that holds the chips, and the
// limiter that paces chat sends.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/Control.h"

namespace Game::UI::Controls {
class Label;
}

class VesmarCommsRow : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t RowHeight = 24;

    // The labels join the row once it is in shared ownership.
    static std::shared_ptr<VesmarCommsRow>
    Create(const std::u16string& text, const std::optional<std::u16string>& tag, std::int32_t width,
           const std::optional<std::u16string>& prefix, std::int32_t prefixWidth);
    VesmarCommsRow();

    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    // Selected rows are drawn brighter, their text in hue 51.
    void SetSelected(bool selected);
    bool get_Selected() const { return selected_; }
    const std::shared_ptr<Game::UI::Controls::Label>& get_Label() const { return label_; }
    const std::shared_ptr<Game::UI::Controls::Label>& get_Tag() const { return tag_; }

    std::function<void()> Click;
    std::function<void()> DoubleClick;

private:
    std::shared_ptr<Game::UI::Controls::Label> label_;
    std::shared_ptr<Game::UI::Controls::Label> tag_;
    bool selected_ = false;
};

class VesmarCommsChip : public Game::UI::Controls::Control {
public:
    static constexpr std::int32_t ChipHeight = 26;

    static std::shared_ptr<VesmarCommsChip> Create(const std::u16string& text, std::uint16_t hue,
                                                   bool dimWhenInactive, bool active,
                                                   const std::optional<std::u16string>& countText,
                                                   bool closable, std::int32_t maxWidth);
    VesmarCommsChip();

    std::int32_t get_Priority() const override { return 0; }
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // A release at or right of the close zone closes, elsewhere clicks.
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    bool get_Active() const { return active_; }
    std::u16string get_Text() const;
    std::optional<std::u16string> get_Count() const;
    std::optional<std::int32_t> get_CloseFrom() const { return closeFrom_; }

    std::function<void()> Click;
    std::function<void()> Close;

private:
    std::shared_ptr<Game::UI::Controls::Label> text_;
    std::shared_ptr<Game::UI::Controls::Label> count_;
    bool active_ = false;
    std::optional<std::int32_t> closeFrom_;
};

// Holds the chips of the conversation strip, 26 high.
class VesmarCommsStrip : public Game::UI::Controls::Control {
public:
    explicit VesmarCommsStrip(std::int32_t width);
};

// At most 8 sends in any 4000 ms of the frame clock; starts empty.
class VesmarCommsPace {
public:
    static constexpr std::size_t Slots = 8;
    static constexpr std::uint32_t Window = 4000;

    // Records the send and says yes, or says no and records nothing.
    bool Take(std::uint32_t now);

private:
    std::array<std::uint32_t, Slots> stamps_{};
    std::size_t used_ = 0;
    std::size_t oldest_ = 0;
};
