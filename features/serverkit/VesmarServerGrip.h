// VesmarServerGrip: a server window's grip picture as the product's grip dots.
#pragma once

#include <string>
#include <vector>

#include "ui/controls/GumpPic.h"

// 8 x 17 and takes no mouse input.
class VesmarServerGrip : public Game::UI::Controls::GumpPic {
public:
    explicit VesmarServerGrip(const std::vector<std::u16string>& words);
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
};
