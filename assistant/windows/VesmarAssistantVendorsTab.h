// VesmarAssistantVendorsTab: the assistant window's Buy and sell tab: the two agent lists side by
// side, each with its switch, its rows and its Add, Remove and Clear buttons (Add picks an item in
// the game).
#pragma once

#include <cstddef>
#include <string>

#include "assistant/windows/VesmarAssistantTab.h"

class GameObject;

class VesmarAssistantVendorsTab : public VesmarAssistantTab {
public:
    using VesmarAssistantTab::VesmarAssistantTab;
    // The two columns over the content's width (leftWidth + rightWidth + 14); the tab's bottom.
    std::int32_t Build(std::int32_t top) override;
    // Add + Remove + Clear + 16: no column is narrower.
    std::int32_t VendorColumnWidth() const;
    void SelectRow(bool sell, std::int32_t index);
    // Ids 33 to 35 (buy) and 36 to 38 (sell): Add, Remove, Clear.
    void Button(std::int32_t id);
    // The Add cursor's answer: the thing goes into the list; gives the notice.
    std::u16string Targeted(bool sell, const GameObject* target);
    // The same for a window that closed while its cursor was up: the list only. `index` is the
    // row of the item (-1: none); `error` whether the notice is one.
    static std::u16string AddTargeted(VesmarAssistant& controller, bool sell, const GameObject* target,
                                      std::ptrdiff_t& index, bool& error);

    std::int32_t get_BuySelection() const { return buySelection_; }
    std::int32_t get_SellSelection() const { return sellSelection_; }
    bool get_ClearArmed(bool sell) const { return sell ? sellClearArmed_ : buyClearArmed_; }

private:
    void BuildColumn(bool sell, std::int32_t x, std::int32_t top, std::int32_t width, std::int32_t listTop,
                     std::int32_t listHeight, const std::u16string& about);

    std::int32_t buySelection_ = -1;
    std::int32_t sellSelection_ = -1;
    bool buyClearArmed_ = false;
    bool sellClearArmed_ = false;
};
