// RecordingHouseWindow: a designer window that keeps its calls as lines and holds a page.
#pragma once

#include <string>
#include <vector>

#include "game/IHouseCustomizationWindow.h"

namespace GameTest {

class RecordingHouseWindow : public IHouseCustomizationWindow {
public:
    std::vector<std::string> calls;
    std::int32_t page = 0;

    void Update() override { calls.push_back("Update"); }
    void UpdateMaxPage() override { calls.push_back("UpdateMaxPage"); }
    std::int32_t get_Page() const override { return page; }
    void set_Page(std::int32_t value) override {
        page = value;
        calls.push_back("set_Page " + std::to_string(value));
    }
};

} // namespace GameTest
