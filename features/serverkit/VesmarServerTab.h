// VesmarServerTab: a server window's tab picture drawn in the product look.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/GumpPic.h"

// A tab picture (looks 7, 8, 11, 12), hit-tested by its rectangle; never drawn hot.
class VesmarServerTab : public Game::UI::Controls::GumpPic {
public:
    VesmarServerTab(const std::vector<std::u16string>& words, std::int32_t look);
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    const std::int32_t Look;
};
