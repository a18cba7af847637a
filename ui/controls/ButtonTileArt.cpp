// ButtonTileArt: a server window's button that shows an item art inside it.
#include "ui/controls/ButtonTileArt.h"

#include "render/EldmoorBatcher2D.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

// Reads one word list in two passes: the Button base takes words 1 to 7, then this constructor
// takes the item art, hue and offset from words 8 to 11. Drawing follows the same order, with the
// item queued after the button.
ButtonTileArt::ButtonTileArt(const std::vector<std::u16string>& parts) : Button(parts) {
    LayoutParts::Require(parts, 12);
    X = LayoutParts::Int(parts, 1);
    Y = LayoutParts::Int(parts, 2);
    TileGraphic = LayoutParts::UInt16(parts, 8);
    TileHue = LayoutParts::UInt16(parts, 9);
    TileX = LayoutParts::Int(parts, 10);
    TileY = LayoutParts::Int(parts, 11);
    ContainsByBounds = true;
    FromServerLayout = true;
    // Missing item art drops the whole control, even when the button's own art was found.
    if (!InterfaceArt::Static(TileGraphic).Texture) {
        InterfaceArt::ReportDroppedStatic("ButtonTileArt", TileGraphic);
        Dispose();
        return;
    }
    IsPartialHue = InterfaceArt::IsPartialHue(TileGraphic);
}

bool ButtonTileArt::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    // A disposed button or one without art returns false here, and the item is then left out too.
    if (!Button::AddToRenderLists(lists, x, y, depth))
        return false;
    const InterfaceArt::Sprite art = InterfaceArt::Static(TileGraphic);
    if (art.Texture) {
        // The item keeps its own art size and is not fitted to the button: with x 100 and TileX 5
        // it starts at 105.
        const Platform::Rectangle destination{x + TileX, y + TileY, art.Source.width, art.Source.height};
        const Platform::Vector3 hue = ControlHue::Item(TileHue, IsPartialHue, Alpha);
        const float at = depth;
        lists.AddGumpWithAtlas([art, destination, hue, at](EldmoorBatcher2D& batcher) {
            batcher.Draw(*art.Texture, destination, hue, at, art.Source);
            return true;
        });
    }
    return true;
}

} // namespace Game::UI::Controls
