// ResizePic: the nine-piece frame of consecutive interface arts that most window backgrounds are.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Vector3.h"
#include "ui/Control.h"
#include "ui/InterfaceArt.h"

class EldmoorBatcher2D;

namespace Game::UI::Controls {

class ResizePic : public Control {
public:
    // Pieces in drawing order: top-left, top, top-right, left, right, bottom-left, bottom,
    // bottom-right, centre; the art offsets from the base that each uses.
    static constexpr std::array<std::uint16_t, 9> PieceArt{0, 1, 2, 3, 5, 6, 7, 8, 4};

    // Counts the consecutive arts from the base (at most 9).
    explicit ResizePic(std::uint16_t graphic);
    // "resizepic x y art width height"; LayoutParts::Error for a bad or missing word.
    explicit ResizePic(const std::vector<std::u16string>& parts);

    // Opens a clipped region over the frame, draws the pieces and the children inside it.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    bool Contains(std::int32_t x, std::int32_t y) override;
    // Every piece that has art, tiled pieces repeated over their extent.
    void DrawInternal(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, Platform::Vector3 hue,
                      float depth);

    std::uint16_t Graphic = 0;
    std::int32_t PieceCount = 0;

private:
    struct Pieces;
    Pieces GetPieces() const;
    // Whether the piece's mask is opaque at the point folded into its tile within the limits.
    static bool PixelsInXY(const InterfaceArt::Sprite& piece, std::uint16_t art, std::int32_t px,
                           std::int32_t py, std::int32_t limitW, std::int32_t limitH);
};

} // namespace Game::UI::Controls
