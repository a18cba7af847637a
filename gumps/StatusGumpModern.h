// StatusGumpModern: the product's status window: name, attributes with their locks, vitals as meters,
// combat values, resistances with their colours, gold, followers, weight and luck, laid out from the
// widths of its texts in the interface language and read again at most every 250 ms.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "gumps/StatusGumpBase.h"
#include "ui/controls/VesmarPalette.h"

class PlayerMobile;

namespace Game::UI::Controls {
class Label;
class VesmarPanel;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class StatusGumpModern : public StatusGumpBase {
public:
    // One value label that Refresh rewrites and places by its anchor.
    struct Cell {
        enum Alignment : std::int32_t { Left = 0, Right = 1, Centred = 2 };
        std::shared_ptr<Controls::Label> Label;
        std::function<std::u16string()> Text;
        std::function<std::uint16_t()> Hue;
        std::u16string Shown;
        std::int32_t Align = Left;
        std::int32_t Anchor = 0;
    };

    static constexpr std::uint16_t CaptionHue = Game::UI::Controls::VesmarPalette::Text;
    static constexpr std::uint16_t ValueHue = 1153;
    static constexpr std::uint16_t ZeroHue = 902;
    static constexpr std::uint16_t OverweightHue = 33;
    static constexpr std::uint32_t PoisonedColour = 0xFFD05B9A;
    static constexpr std::uint32_t YellowHitsColour = 0xFF40C0E0;
    static constexpr std::uint32_t HitsColour = 0xFF5AA04F;
    static constexpr std::uint32_t ManaColour = 0xFFD0783D;
    static constexpr std::uint32_t StaminaColour = 0xFF3A8AC9;

    // Built by Create.
    StatusGumpModern(::World& world, std::shared_ptr<IStatusParts> parts);
    // Builds the layout and refreshes once.
    static std::shared_ptr<StatusGumpModern> Create(::World& world, std::shared_ptr<IStatusParts> parts);

    void Refresh();
    // Width in Unicode font 1; 0 for an empty text or without that font.
    static std::int32_t Measure(const std::u16string& text);
    std::int32_t Heading(const std::u16string& text, std::int32_t x, std::int32_t y, std::int32_t width);
    Cell& AddCell(std::function<std::u16string()> text, std::function<std::uint16_t()> hue,
                  std::int32_t alignment, std::int32_t anchor, std::int32_t y);
    std::uint8_t LockOf(std::int32_t index) const { return LockState(index); }
    void ChangeLock(std::int32_t index);
    static std::u16string ResistText(std::int32_t value, std::int32_t maximum);

    void Update() override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnButtonClick(std::int32_t buttonId) override;

    const std::deque<Cell>& get_Cells() const { return cells_; }
    const std::array<std::shared_ptr<Controls::Control>, 3>& get_Meters() const { return meters_; }

private:
    // The measures the parts of the layout share: a line's and a row's height, the vitals' caption
    // width, the two columns and the whole width.
    struct Layout {
        std::int32_t L = 0, R = 0, V = 0;
        std::int32_t Left = 0, Right = 0, W = 0, RightX = 0;
    };

    void Build();
    static Layout Measured();
    void BuildTitle(const Layout& at);
    // Each part from its top, returning the y below it.
    std::int32_t BuildAttributes(const Layout& at);
    std::int32_t BuildVitals(const Layout& at, std::int32_t y);
    std::int32_t BuildCombat(const Layout& at);
    // Returns the y of the resistances' captions, which the totals below are placed from.
    std::int32_t BuildResistances(const Layout& at, std::int32_t top);
    void BuildTotals(const Layout& at, std::int32_t u);
    std::shared_ptr<Controls::Label> Caption(const std::u16string& text, std::int32_t x, std::int32_t y);
    void Line(std::int32_t x, std::int32_t y, std::int32_t width);
    void TooltipArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                     const std::u16string& text);
    // The captured player's text, empty without one.
    std::function<std::u16string()> Of(std::function<std::u16string(const PlayerMobile&)> text) const;

    std::shared_ptr<PlayerMobile> player_;
    std::deque<Cell> cells_;
    std::array<std::uint8_t, 3> shownLocks_{255, 255, 255};
    std::array<std::shared_ptr<Controls::Control>, 3> meters_{};
    std::shared_ptr<Controls::VesmarPanel> background_;
};

} // namespace Game::UI::Gumps
