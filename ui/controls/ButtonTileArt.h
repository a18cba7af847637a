// ButtonTileArt: a server window's button that shows an item art inside it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/Button.h"

namespace Game::UI::Controls {

class ButtonTileArt : public Button {
public:
    // "buttontileart x y normal pressed action page id art hue tileX tileY"; missing item art
    // disposes the button. LayoutParts::Error for a bad or missing word.
    explicit ButtonTileArt(const std::vector<std::u16string>& parts);

    // The button, then the item art at (TileX, TileY) inside it.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    std::uint16_t TileGraphic = 0;
    std::uint16_t TileHue = 0;
    std::int32_t TileX = 0;
    std::int32_t TileY = 0;
    bool IsPartialHue = false;
};

} // namespace Game::UI::Controls
