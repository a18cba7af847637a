// VesmarServerCheckbox: a server window's check box drawn in the product look.
#pragma once

#include <string>
#include <vector>

#include "ui/controls/Checkbox.h"

class VesmarServerCheckbox : public Game::UI::Controls::Checkbox {
public:
    explicit VesmarServerCheckbox(const std::vector<std::u16string>& words) : Checkbox(words) {}
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
};
