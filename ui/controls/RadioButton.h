// RadioButton: a check box that unchecks the other radio buttons of its group under the same parent.
#pragma once

#include <cstdint>

#include "ui/controls/Checkbox.h"

namespace Game::UI::Controls {

class RadioButton : public Checkbox {
public:
    using Checkbox::Checkbox;

    // Unchecks the other checked radio buttons of the group without their events; false without
    // a parent.
    bool HandleClick();

    std::int32_t Group = 0;

protected:
    void OnCheckedChanged() override;
};

} // namespace Game::UI::Controls
