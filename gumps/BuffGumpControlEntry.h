// BuffGump::BuffControlEntry: one icon of the buff window: the buff's art, a tooltip with its text,
// id and time left, the time printed over the icon, and a pulse during its last ten seconds.
#pragma once

#include <cstdint>

#include "game/BuffIcon.h"
#include "gumps/BuffGump.h"
#include "ui/controls/GumpPic.h"

class RenderedText;

namespace Game::UI::Gumps {

// The entry keeps a copy of the icon it was made for: the buff packet replaces the player's icon
// with a new one, and the window rebuilds when it adds or removes one.
class BuffGump::BuffControlEntry : public Controls::GumpPic {
public:
    static constexpr std::uint8_t MinimumAlpha = 60;
    // The last stretch of a timed buff in which the icon pulses.
    static constexpr std::int32_t PulseTime = 10000;
    static constexpr std::uint32_t RefreshInterval = 1000;

    // Disposed at once when the icon's art is missing.
    BuffControlEntry(const BuffIcon& icon, BuffGump::Clock clock);
    ~BuffControlEntry() override;

    void Update() override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Dispose() override;

    const BuffIcon& get_Icon() const { return icon_; }
    std::uint8_t get_Alpha() const { return alpha_; }
    // The remaining time over the icon; empty until the first refresh (and for a buff without end).
    std::u16string get_TimeText() const;
    const std::u16string& get_TooltipText() const { return tooltip_; }

    // The text over the icon for a time left in milliseconds: "+1hr", "1:15", "09s".
    static std::u16string TimeText(std::int32_t left);

private:
    // The buff's text, "\nID: " and its type.
    std::u16string BaseTooltip() const;
    void SetTooltipText(const std::u16string& text);

    BuffIcon icon_;
    BuffGump::Clock clock_;
    std::uint8_t alpha_ = 255;
    bool fadingDown_ = true;
    RenderedText* text_ = nullptr;
    float nextRefresh_ = 0;
    std::u16string tooltip_;
};

} // namespace Game::UI::Gumps
