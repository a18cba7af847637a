// ResizePic: the nine-piece frame of consecutive interface arts that most window backgrounds are.
#include "ui/controls/ResizePic.h"

#include <algorithm>
#include <cstdlib>

#include "render/EldmoorBatcher2D.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/LayoutParts.h"

namespace Game::UI::Controls {

// Draws and hit-tests a window frame made of four corners, four edges and a centre. GetPieces
// gathers the sprites, their sizes and the offsets between corners and edges afresh for each use;
// DrawInternal and Contains place the pieces from that, indexed by drawing order while PieceArt
// gives the art number. A change to the layout in one belongs in the other too, since drawing and
// hit-testing compute it separately.
struct ResizePic::Pieces {
    std::array<InterfaceArt::Sprite, 9> sprite;
    std::array<std::int32_t, 9> w{};
    std::array<std::int32_t, 9> h{};
    std::int32_t offsetTop = 0, offsetBottom = 0, offsetLeft = 0, offsetRight = 0;
};

ResizePic::ResizePic(std::uint16_t graphic) : Graphic(graphic) {
    CanMove = true;
    ClipsChildren = true;
    // Stops at the first gap: with the first five arts present and the sixth absent the count is
    // 5, whatever follows.
    while (PieceCount < 9 && InterfaceArt::Exists(std::uint32_t(graphic) + std::uint32_t(PieceCount)))
        ++PieceCount;
}

ResizePic::ResizePic(const std::vector<std::u16string>& parts) : ResizePic(LayoutParts::UInt16(parts, 3)) {
    X = LayoutParts::Int(parts, 1);
    Y = LayoutParts::Int(parts, 2);
    Width = LayoutParts::Int(parts, 4);
    Height = LayoutParts::Int(parts, 5);
    FromServerLayout = true;
}

ResizePic::Pieces ResizePic::GetPieces() const {
    Pieces p;
    for (std::int32_t k = 0; k < 9; ++k) {
        // The piece number is compared with the count, not the art offset.
        if (k > PieceCount)
            continue;
        // Slot 4, the right edge, takes art base + 5, and slot 8, the centre, takes base + 4.
        p.sprite[k] = InterfaceArt::Gump(std::uint32_t(Graphic) + PieceArt[std::size_t(k)]);
        if (p.sprite[k].Texture) {
            p.w[k] = p.sprite[k].Source.width;
            p.h[k] = p.sprite[k].Source.height;
        }
    }
    // How far the taller top corner reaches below the top edge: corners 20 and 24 high with an
    // edge of 16 give 8.
    p.offsetTop = std::max(p.h[0], p.h[2]) - p.h[1];
    p.offsetBottom = std::max(p.h[5], p.h[7]) - p.h[6];
    p.offsetLeft = std::abs(std::max(p.w[0], p.w[5]) - p.w[2]);
    p.offsetRight = std::max(p.w[2], p.w[7]) - p.w[4];
    return p;
}

void ResizePic::DrawInternal(EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, Platform::Vector3 hue,
                             float depth) {
    const Pieces p = GetPieces();
    const std::int32_t W = Width;
    const std::int32_t H = Height;
    const auto corner = [&](std::size_t k, std::int32_t px, std::int32_t py) {
        if (p.sprite[k].Texture)
            batcher.Draw(*p.sprite[k].Texture, Platform::Vector2{float(px), float(py)}, hue, depth,
                         p.sprite[k].Source);
    };
    const auto tiled = [&](std::size_t k, std::int32_t px, std::int32_t py, std::int32_t pw,
                           std::int32_t ph) {
        if (p.sprite[k].Texture)
            batcher.DrawTiled(*p.sprite[k].Texture, Platform::Rectangle{px, py, pw, ph}, p.sprite[k].Source,
                              hue, depth);
    };
    const auto& w = p.w;
    const auto& h = p.h;
    corner(0, x, y);
    tiled(1, x + w[0], y, W - w[0] - w[2], h[1]);
    corner(2, x + W - w[2], y + p.offsetTop);
    tiled(3, x, y + h[0], w[3], H - h[0] - h[5]);
    tiled(4, x + W - w[4], y + h[2], w[4], H - h[2] - h[7]);
    corner(5, x, y + H - h[5]);
    // Lifted by offsetBottom so that its top meets the top of the taller corner: H 100, corners 20
    // and edge 16 give 100 - 16 - 4 = 80.
    tiled(6, x + w[5], y + H - h[6] - p.offsetBottom, W - w[5] - w[7], h[6]);
    corner(7, x + W - w[7], y + H - h[7]);
    tiled(8, x + w[0], y + h[0], W - w[0] - w[2] + p.offsetLeft + p.offsetRight, H - h[2] - h[7]);
}

bool ResizePic::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    // Copied because depth is a reference; the lambda holds its own position and depth, but reads
    // size, art and Alpha from the control when it runs.
    const float at = depth;
    QueueClipped(
        lists, x, y, at,
        [this, x, y, at](EldmoorBatcher2D& batcher) {
            DrawInternal(batcher, x, y, {0, 0, Alpha}, at);
        },
        nullptr);
    return true;
}

bool ResizePic::PixelsInXY(const InterfaceArt::Sprite& piece, std::uint16_t art, std::int32_t px,
                           std::int32_t py, std::int32_t limitW, std::int32_t limitH) {
    const std::int32_t pw = piece.Texture ? piece.Source.width : 0;
    const std::int32_t ph = piece.Texture ? piece.Source.height : 0;
    // The zero-size test also guards the loops below, which would never end with a tile of 0.
    if (px < 0 || py < 0 || (limitW > 0 && px >= limitW) || (limitH > 0 && py >= limitH) || pw == 0 ||
        ph == 0)
        return false;
    // A limit of 0 means one tile, a larger one a repeated tile. Tile 10, limit 25, px 23 folds to
    // 3 with 5 left and is looked up there; with limit 0, px 15 folds to 5 with 0 left and misses.
    std::int32_t tw = limitW == 0 ? pw : limitW;
    while (px >= pw && tw >= pw) {
        px -= pw;
        tw -= pw;
    }
    if (tw < px)
        return false;
    std::int32_t th = limitH == 0 ? ph : limitH;
    while (py >= ph && th >= ph) {
        py -= ph;
        th -= ph;
    }
    if (th < py)
        return false;
    return InterfaceArt::PickGump(art, px, py);
}

bool ResizePic::Contains(std::int32_t x, std::int32_t y) {
    const Pieces p = GetPieces();
    const std::int32_t W = Width;
    const std::int32_t H = Height;
    const std::int32_t px = x - Offset.x;
    const std::int32_t py = y - Offset.y;
    const auto& w = p.w;
    const auto& h = p.h;
    const auto test = [&](std::size_t k, std::int32_t tx, std::int32_t ty, std::int32_t limitW,
                          std::int32_t limitH) {
        return PixelsInXY(p.sprite[k], std::uint16_t(Graphic + PieceArt[k]), tx, ty, limitW, limitH);
    };
    if (test(0, px, py, 0, 0))
        return true;
    // The size test must come first: a strip of exactly 0 would be passed as limit 0, which
    // PixelsInXY reads as a single untiled piece.
    if (W - w[0] - w[2] >= 1 && test(1, px - w[0], py, W - w[0] - w[2], 0))
        return true;
    if (test(2, px - (W - w[2]), py - p.offsetTop, 0, 0))
        return true;
    if (H - h[0] - h[5] >= 1 && test(3, px, py - h[0], 0, H - h[0] - h[5]))
        return true;
    if (H - h[2] - h[7] >= 1 && test(4, px - (W - w[4]), py - h[2], 0, H - h[2] - h[7]))
        return true;
    if (test(5, px, py - (H - h[5]), 0, 0))
        return true;
    if (H - h[2] - h[7] >= 1 && test(6, px - w[5], py - (H - h[6] - p.offsetBottom), W - w[5] - w[2], 0))
        return true;
    if (test(7, px - (W - w[7]), py - (H - h[7]), 0, 0))
        return true;
    // The same extent that DrawInternal gives the centre, tested after the corners and edges.
    const std::int32_t centreW = W - w[0] - w[2] + p.offsetLeft + p.offsetRight;
    const std::int32_t centreH = H - h[2] - h[7];
    return centreW >= 1 && centreH >= 1 && test(8, px - w[0], py - h[0], centreW, centreH);
}

} // namespace Game::UI::Controls
