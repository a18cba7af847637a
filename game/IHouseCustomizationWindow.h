// IHouseCustomizationWindow: what the house designer asks of its window (refresh, page count, page).
#pragma once

#include <cstdint>

class IHouseCustomizationWindow {
public:
    virtual ~IHouseCustomizationWindow() = default;

    // Rebuilds the window's contents from the designer's fields (and recounts its components).
    virtual void Update() = 0;
    // Recounts the designer's PageCount for its current tab.
    virtual void UpdateMaxPage() = 0;
    // Which record (or page of categories) of the current list is shown.
    virtual std::int32_t get_Page() const = 0;
    virtual void set_Page(std::int32_t page) = 0;
};
