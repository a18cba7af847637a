// InfoBarControl: one entry of the info bar: its caption and the player's value it shows, hued
// by thresholds, with the optional highlight bars around the value.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/enums/InfoBarVars.h"
#include "ui/Control.h"

class World;

namespace Game::UI::Controls {
class Label;
}

class InfoBarControl : public Game::UI::Controls::Control {
public:
    static constexpr std::uint16_t PlainHue = 1153;
    static constexpr std::uint32_t RefreshInterval = 125;

    // The entry with its two labels.
    static std::shared_ptr<InfoBarControl> Create(World& world, const std::u16string& caption,
                                                  InfoBarVars variable, std::uint16_t hue);
    // Not built yet: Create builds it.
    InfoBarControl(World& world, const std::u16string& caption, InfoBarVars variable, std::uint16_t hue);

    // The value's text for the player; empty without a player or for an unknown variable.
    std::u16string GetVarData(InfoBarVars variable) const;
    // The value's hue: by fraction for hits, mana and stamina, by load for weight, the player's
    // notoriety hue for the name, else the plain one.
    std::uint16_t GetVarHue(InfoBarVars variable) const;

    // Hue of value / maximum: at most a quarter 33, a half 48, three quarters 53, else plain.
    static std::uint16_t HueByFraction(std::int32_t value, std::int32_t maximum);
    // Hue of weight / maximum: full 33, three quarters 48, half 53, else plain.
    static std::uint16_t HueByLoad(std::int32_t weight, std::int32_t maximum);

    void Update() override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    InfoBarVars get_Variable() const { return variable_; }
    std::shared_ptr<Game::UI::Controls::Label> get_Caption() const { return caption_; }
    std::shared_ptr<Game::UI::Controls::Label> get_Value() const { return value_; }
    std::uint16_t get_HighlightHue() const { return highlightHue_; }
    // Whether the last drawing queued the two highlight bars.
    bool get_DrewBars() const { return drewBars_; }

private:
    World& world_;
    InfoBarVars variable_;
    std::shared_ptr<Game::UI::Controls::Label> caption_;
    std::shared_ptr<Game::UI::Controls::Label> value_;
    std::uint16_t highlightHue_ = PlainHue;
    std::uint32_t nextRefresh_ = 0;
    bool drewBars_ = false;
};
