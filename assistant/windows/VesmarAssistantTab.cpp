// VesmarAssistantTab: the list and row makers the tabs share.
#include "assistant/windows/VesmarAssistantTab.h"

#include "features/comms/VesmarCommsRow.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarScrollBar.h"

using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarScrollBar;

// Makes the scrolling list and the rows a tab puts in it. The bar gets the same height as the area
// it scrolls, and the caller adds both the rows to the list and the list to the window.
std::shared_ptr<ScrollArea> VesmarAssistantTab::List(std::int32_t x, std::int32_t y, std::int32_t width,
                                                     std::int32_t height) {
    auto bar = std::make_shared<VesmarScrollBar>(0, 0, height);
    return ScrollArea::Create(x, y, width, height, bar, -1);
}

// The row is placed by its index, counted from 0, so indexes must run without gaps or repeats:
// index 3 lies three RowHeight down.
std::shared_ptr<VesmarCommsRow> VesmarAssistantTab::Row(const std::u16string& text,
                                                        const std::optional<std::u16string>& tag,
                                                        std::int32_t width, std::int32_t index,
                                                        bool selected) {
    auto row = VesmarCommsRow::Create(text, tag, width, std::nullopt, 0);
    row->Y = index * VesmarCommsRow::RowHeight;
    row->SetSelected(selected);
    return row;
}
