// The pictures of the sample game folder: land and static art, window gumps, texture maps and lights.
#include "support/SampleImages.h"

#include "support/CraftBodies.h"
#include "support/GameDataWriter.h"
#include "support/ImageDataWriter.h"
#include "support/QuestBodies.h"
#include "support/SampleGameFolder.h"
#include "support/SampleWardrobe.h"

#include "assistant/macros/AssistantVendorList.h"
#include "game/managers/ContainerManager.h"
#include "snapshot/VesmarSnapshot.h"
#include "snapshot/scenes/VesmarCraftMock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace TestSupport {

namespace {

using W = GameDataWriter;
using I = ImageDataWriter;
using Grid = I::Grid;
using S = SampleGameFolder;

// A fixed scramble of a texel position: texture without randomness, the same every run.
std::uint32_t Noise(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

std::uint16_t Shade(std::uint16_t r, std::uint16_t g, std::uint16_t b, int delta) {
    const auto clamp = [](int v) { return static_cast<std::uint16_t>(v < 1 ? 1 : v > 31 ? 31 : v); };
    return I::Rgb15(clamp(r + delta), clamp(g + delta), clamp(b + delta));
}

Grid Draw(int w, int h, const std::function<std::uint16_t(int, int)>& paint) {
    Grid grid(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            grid[static_cast<std::size_t>(y * w + x)] = paint(x, y);
    return grid;
}

struct Tone {
    std::uint16_t r, g, b;
};

// Grass, dirt and sand are speckled; water has diagonal waves.
Grid Ground(int side, Tone tone, bool waves, std::uint32_t seed) {
    return Draw(side, side, [&](int x, int y) {
        const int delta = waves ? ((x + y) / 3 % 4 == 0 ? 4 : 0) - static_cast<int>(Noise(x, y, seed) % 2)
                                : static_cast<int>(Noise(x, y, seed) % 7) - 3;
        return Shade(tone.r, tone.g, tone.b, delta);
    });
}

struct LandPicture {
    std::uint16_t graphic;
    std::uint16_t texture;
    Tone tone;
    bool waves;
};
const LandPicture Lands[] = {
    {S::Grass, 3, {4, 20, 4}, false},
    {S::Dirt, 113, {16, 10, 4}, false},
    {S::Sand, 22, {28, 26, 14}, false},
    {S::Water, 168, {2, 8, 26}, true},
};

Grid Wall() {
    return Draw(44, 64, [](int x, int y) {
        const bool mortar = y % 8 == 7 || (x + (y / 8 % 2) * 6) % 12 == 11;
        return mortar ? I::Rgb15(8, 8, 8) : Shade(16, 16, 16, static_cast<int>(Noise(x, y, 7) % 3) - 1);
    });
}

Grid Door() {
    return Draw(30, 60, [](int x, int y) {
        if (x == 0 || x == 29 || y == 0 || y == 59)
            return I::Rgb15(8, 5, 2);
        if ((x - 23) * (x - 23) + (y - 32) * (y - 32) <= 4)
            return I::Rgb15(30, 26, 6); // the knob
        return Shade(18, 11, 5, x % 7 == 0 ? -3 : 0);
    });
}

Grid Tree() {
    return Draw(48, 80, [](int x, int y) -> std::uint16_t {
        const int dx = x - 24, dy = y - 24;
        if (dx * dx + dy * dy <= 22 * 22)
            return Shade(2, 14, 2, static_cast<int>(Noise(x, y, 3) % 5) - 2);
        if (x >= 20 && x < 28 && y >= 40)
            return I::Rgb15(12, 7, 3);
        return 0;
    });
}

Grid Candle() {
    return Draw(8, 20, [](int x, int y) -> std::uint16_t {
        if (y < 6)
            return (x - 4) * (x - 4) + (y - 3) * (y - 3) <= 5 ? I::Rgb15(31, 28, 10) : 0;
        return x >= 2 && x < 6 ? I::Rgb15(30, 30, 26) : 0;
    });
}

Grid Backpack() {
    return Draw(24, 24, [](int x, int y) -> std::uint16_t {
        if (y < 6)
            return (x >= 8 && x < 16 && (x < 10 || x >= 14 || y < 2)) ? I::Rgb15(12, 7, 3) : 0;
        return x >= 2 && x < 22 ? Shade(20, 12, 6, y == 12 ? -4 : 0) : 0;
    });
}

// The backpack as the paperdoll wears it: the figure's whole picture, the pack hanging beside the
// right arm where the figure's panel shows it.
Grid WornBackpack() {
    constexpr int w = 180, h = 240;
    const Grid pack = Backpack();
    return Draw(w, h, [&pack](int x, int y) -> std::uint16_t {
        const int px = x - SampleImages::PackLeft, py = y - SampleImages::PackTop;
        return px >= 0 && px < 24 && py >= 0 && py < 24 ? pack[static_cast<std::size_t>(py * 24 + px)] : 0;
    });
}

// A radio button: a ring, filled with a dot when chosen.
Grid Radio(bool chosen) {
    return Draw(16, 16, [chosen](int x, int y) -> std::uint16_t {
        const int d = (2 * x - 15) * (2 * x - 15) + (2 * y - 15) * (2 * y - 15);
        if (d <= 225 && d >= 144)
            return I::Rgb15(24, 24, 26);
        if (d < 144)
            return chosen && d <= 49 ? I::Rgb15(30, 28, 12) : I::Rgb15(4, 5, 8);
        return 0;
    });
}

// A check box: a light square frame on a dark field, a gold tick inside when ticked.
Grid CheckBox(bool ticked) {
    return Draw(16, 16, [ticked](int x, int y) -> std::uint16_t {
        if (x < 2 || y < 2 || x >= 14 || y >= 14)
            return x < 1 || y < 1 || x >= 15 || y >= 15 ? 0 : I::Rgb15(24, 24, 26);
        // The tick: a short stroke down to (6, 11), a long one up to (12, 4).
        const bool tick = (x >= 3 && x <= 6 && (y == x + 5 || y == x + 4)) ||
                          (x >= 6 && x <= 12 && (y == 17 - x || y == 16 - x));
        return ticked && tick ? I::Rgb15(30, 28, 12) : I::Rgb15(4, 5, 8);
    });
}

// The scroll bar's arrow buttons: a bevelled square with a triangle; pressed, the bevel turns and the
// face darkens.
Grid ScrollArrow(bool down, bool pressed) {
    constexpr int side = SampleImages::ScrollWidth;
    return Draw(side, side, [down, pressed](int x, int y) -> std::uint16_t {
        const int row = down ? side - 1 - y : y;
        if (row >= 4 && row < 10 && x >= 7 - (row - 3) && x < 7 + (row - 3))
            return I::Rgb15(28, 28, 30);
        if (x == 0 || y == 0 || x == side - 1 || y == side - 1) {
            const bool light = pressed ? (x == side - 1 || y == side - 1) : (x == 0 || y == 0);
            return light ? I::Rgb15(26, 27, 30) : I::Rgb15(3, 3, 5);
        }
        return pressed ? I::Rgb15(8, 9, 14) : I::Rgb15(12, 14, 20);
    });
}

// The scroll bar's track: two rails along a dark groove, closed at the top and the bottom pieces' ends.
Grid ScrollTrack(int h, bool closedTop, bool closedBottom) {
    constexpr int w = SampleImages::ScrollWidth;
    return Draw(w, h, [h, closedTop, closedBottom](int x, int y) -> std::uint16_t {
        const bool rim = x < 2 || x >= w - 2 || (closedTop && y < 2) || (closedBottom && y >= h - 2);
        return rim ? I::Rgb15(12, 14, 20) : I::Rgb15(3, 4, 6);
    });
}

// The scroll bar's thumb: a raised gold block with grip lines.
Grid ScrollThumb() {
    constexpr int w = SampleImages::ScrollThumbWidth, h = SampleImages::ScrollThumbHeight;
    return Draw(w, h, [](int x, int y) -> std::uint16_t {
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
            return I::Rgb15(10, 8, 2);
        return y % 4 == 3 && x >= 3 && x < w - 3 ? I::Rgb15(16, 12, 2) : I::Rgb15(28, 22, 6);
    });
}

// The slider's bar: a groove through the middle rows, rounded at the two end pieces; and its knob.
Grid SliderBar(int w, bool leftEnd, bool rightEnd) {
    constexpr int h = SampleImages::SliderHeight;
    return Draw(w, h, [w, leftEnd, rightEnd](int x, int y) -> std::uint16_t {
        if (y < 5 || y >= h - 5 || (leftEnd && x == 0 && (y == 5 || y == h - 6)) ||
            (rightEnd && x == w - 1 && (y == 5 || y == h - 6)))
            return 0;
        const bool edge = y == 5 || y == h - 6 || (leftEnd && x == 0) || (rightEnd && x == w - 1);
        return edge ? I::Rgb15(18, 18, 20) : I::Rgb15(4, 4, 6);
    });
}

Grid SliderKnob(Tone tone) {
    constexpr int w = SampleImages::SliderKnobWidth, h = SampleImages::SliderHeight;
    return Draw(w, h, [tone](int x, int y) -> std::uint16_t {
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
            return I::Rgb15(3, 3, 4);
        return Shade(tone.r, tone.g, tone.b, x == w / 2 ? -6 : x < w / 2 ? 2 : -2);
    });
}

Grid Coin() {
    return Draw(12, 12, [](int x, int y) -> std::uint16_t {
        const int d = (2 * x - 11) * (2 * x - 11) + (2 * y - 11) * (2 * y - 11);
        return d <= 121 ? (d >= 81 ? I::Rgb15(24, 18, 0) : I::Rgb15(31, 25, 0)) : 0;
    });
}

// A bowl on a stand with a flame whose colour tells the frame.
Grid Brazier(int frame) {
    static const std::uint16_t flames[] = {I::Rgb15(31, 4, 2), I::Rgb15(31, 29, 2), I::Rgb15(4, 10, 31)};
    return Draw(20, 24, [frame](int x, int y) -> std::uint16_t {
        if (y < 12)
            return x >= 4 && x < 16 ? flames[frame % 3] : 0;
        return y < 16 || (x >= 8 && x < 12) ? I::Rgb15(10, 10, 11) : 0;
    });
}

// Frame piece p of the nine (row-major): a bevelled blue-grey border around a dark centre.
Grid FramePiece(int p, int& w, int& h) {
    const int column = p % 3, row = p / 3;
    w = column == 1 ? SampleImages::FrameSpan : SampleImages::FrameCorner;
    h = row == 1 ? SampleImages::FrameSpan : SampleImages::FrameCorner;
    return Draw(w, h, [&](int x, int y) {
        if (p == 4)
            return Shade(4, 5, 8, static_cast<int>(Noise(x, y, 11) % 2));
        // Distance to the outer edge of the frame for this piece.
        int edge = 99;
        if (column == 0)
            edge = std::min(edge, x);
        if (column == 2)
            edge = std::min(edge, w - 1 - x);
        if (row == 0)
            edge = std::min(edge, y);
        if (row == 2)
            edge = std::min(edge, h - 1 - y);
        return edge < 2 ? I::Rgb15(26, 27, 30) : edge < 12 ? I::Rgb15(12, 14, 20) : I::Rgb15(4, 5, 8);
    });
}

Grid Button(bool pressed) {
    return Draw(60, 22, [&](int x, int y) {
        const bool border = x < 2 || x >= 58 || y < 2 || y >= 20;
        const bool light = pressed ? (x >= 57 || y >= 19) : (x < 2 || y < 2);
        if (border)
            return light ? I::Rgb15(28, 28, 28) : I::Rgb15(6, 6, 6);
        return pressed ? I::Rgb15(16, 8, 4) : I::Rgb15(24, 12, 6);
    });
}

// The button with its caption in capitals of a small 5 x 7 face, light on the face, a pixel lower
// when pressed.
Grid CaptionButton(std::string_view caption, bool pressed) {
    static const std::pair<char, std::array<const char*, 7>> Letters[] = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    };
    Grid grid = Button(pressed);
    const int left = (60 - (int(caption.size()) * 6 - 1)) / 2;
    const int top = 7 + (pressed ? 1 : 0);
    for (std::size_t i = 0; i < caption.size(); ++i)
        for (const auto& [letter, rows] : Letters)
            if (letter == caption[i])
                for (int y = 0; y < 7; ++y)
                    for (int x = 0; x < 5; ++x)
                        if (rows[std::size_t(y)][x] == '#')
                            grid[std::size_t((top + y) * 60 + left + int(i) * 6 + x)] = I::Rgb15(31, 29, 22);
    return grid;
}

// The open backpack's window: a leather bag with a darker rim; folded, a small bag icon.
Grid BackpackWindow(int w, int h) {
    return Draw(w, h, [&](int x, int y) {
        const bool rim = x < 4 || x >= w - 4 || y < 4 || y >= h - 4;
        return rim ? I::Rgb15(10, 6, 3) : Shade(18, 11, 5, static_cast<int>(Noise(x, y, 7) % 2));
    });
}

// A round glow: full at the centre, fading to nothing at the rim.
W::Bytes Glow(int side) {
    W::Bytes bytes(static_cast<std::size_t>(side * side));
    const double radius = side / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x + 0.5 - radius, y + 0.5 - radius) / radius;
            bytes[static_cast<std::size_t>(y * side + x)] =
                d >= 1.0 ? 0 : static_cast<std::uint8_t>(31.0 * (1.0 - d) + 0.5);
        }
    return bytes;
}

// Inside one of the boxes of the 10 x 20 figure, the point given in figure units.
bool Covers(std::span<const SampleWardrobe::Box> boxes, double x, double y) {
    return std::any_of(boxes.begin(), boxes.end(), [&](const SampleWardrobe::Box& box) {
        return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
    });
}

// A paperdoll picture: the boxes eight times larger where the figure stands, clear elsewhere.
Grid FigurePicture(std::span<const SampleWardrobe::Box> boxes, std::uint16_t tone, std::uint16_t rim) {
    constexpr int w = 180;
    constexpr int h = 240;
    return Draw(w, h, [&](int x, int y) -> std::uint16_t {
        const int fx = x - SampleImages::FigureLeft;
        const int fy = y - SampleImages::FigureTop;
        constexpr double scale = SampleImages::FigureScale;
        if (!Covers(boxes, fx / scale, fy / scale))
            return 0;
        const bool edge =
            !Covers(boxes, (fx - 1) / scale, fy / scale) || !Covers(boxes, (fx + 1) / scale, fy / scale) ||
            !Covers(boxes, fx / scale, (fy - 1) / scale) || !Covers(boxes, fx / scale, (fy + 1) / scale);
        return edge ? rim : tone;
    });
}

// A slot picture: the boxes that the piece covers, fitted into 16 x 16.
Grid SlotPicture(std::span<const SampleWardrobe::Box> boxes) {
    int left = 10, top = 20, right = 0, bottom = 0;
    for (const SampleWardrobe::Box& box : boxes)
        if (box.right > box.left) {
            left = std::min<int>(left, box.left), top = std::min<int>(top, box.top);
            right = std::max<int>(right, box.right), bottom = std::max<int>(bottom, box.bottom);
        }
    const double span = std::max(right - left, bottom - top);
    return Draw(16, 16, [&](int x, int y) -> std::uint16_t {
        return Covers(boxes, left + (x + 0.5) * span / 16, top + (y + 0.5) * span / 16) ? I::Rgb15(22, 22, 22)
                                                                                        : 0;
    });
}

// The pointer: an arrow whose tip is the hot spot, marked in green on the clear border (row 0 gives
// its column, column 0 its row); a gold arrow at peace, a red one at war.
Grid Pointer(bool war) {
    constexpr int w = 16, h = 22;
    const std::uint16_t fill = war ? I::Rgb15(28, 6, 4) : I::Rgb15(30, 26, 12);
    const std::uint16_t rim = I::Rgb15(3, 3, 3);
    const auto inside = [](int x, int y) {
        const int row = y - 1, column = x - 1;
        if (row < 0 || column < 0)
            return false;
        if (row < 14)
            return column <= row * 2 / 3;
        // The tail below the head.
        return row < 20 && column >= 3 && column <= 5;
    };
    return Draw(w, h, [&](int x, int y) -> std::uint16_t {
        if ((y == 0 && x == 1) || (x == 0 && y == 1))
            return I::Rgb15(0, 31, 0);
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || !inside(x, y))
            return 0;
        const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
        return edge ? rim : fill;
    });
}

// A splash of blood, darker at its rim, larger with the size.
Grid Blood(int size) {
    const int side = 8 + 4 * size;
    return Draw(side, side, [side, size](int x, int y) -> std::uint16_t {
        const int dx = 2 * x + 1 - side, dy = 2 * y + 1 - side;
        const int d = dx * dx + dy * dy + static_cast<int>(Noise(x, y, 40 + size) % 24) * side;
        return d < side * side / 2 ? I::Rgb15(22, 2, 2) : d < side * side ? I::Rgb15(14, 1, 1) : 0;
    });
}

// An item's own picture: a framed tile 20 x 20 in a colour of the graphic number, with a mark (a
// bar, a cross or a dot) that the number chooses too.
Grid ItemIcon(std::uint16_t graphic) {
    const auto level = [graphic](int shift) {
        return static_cast<std::uint16_t>(8 + (graphic >> shift) % 20);
    };
    const std::uint16_t r = level(0), g = level(3), b = level(6);
    const int mark = graphic % 3;
    return Draw(20, 20, [&](int x, int y) -> std::uint16_t {
        if (x == 0 || y == 0 || x == 19 || y == 19)
            return I::Rgb15(4, 4, 4);
        const bool marked = mark == 0   ? (y >= 8 && y < 12)
                            : mark == 1 ? (x == y || x == 19 - y)
                                        : (x - 10) * (x - 10) + (y - 10) * (y - 10) <= 9;
        return marked ? I::Rgb15(30, 30, 28) : Shade(r, g, b, static_cast<int>(Noise(x, y, graphic) % 3) - 1);
    });
}

// A window panel: a dark outer line, a light bevel, a rim of the tone and a flat darker field, so
// that the picture stays a few runs a row however large it is.
Grid FramedPanelPicture(int w, int h, Tone tone) {
    return Draw(w, h, [w, h, tone](int x, int y) {
        const int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
        if (edge < 1)
            return I::Rgb15(3, 3, 3);
        if (edge < 2)
            return Shade(tone.r, tone.g, tone.b, 8);
        if (edge < 6)
            return I::Rgb15(tone.r, tone.g, tone.b);
        return Shade(tone.r, tone.g, tone.b, -5);
    });
}

// The corpse window's eye: a pale almond with a dark pupil, open; a closed lid otherwise.
Grid CorpseEyePicture(bool open) {
    constexpr int w = 20, h = 12;
    return Draw(w, h, [open](int x, int y) -> std::uint16_t {
        const double dx = (x + 0.5 - w / 2.0) / (w / 2.0), dy = (y + 0.5 - h / 2.0) / (h / 2.0);
        const double d = dx * dx + dy * dy;
        if (d > 1.0)
            return 0;
        if (d > 0.7)
            return I::Rgb15(6, 5, 4);
        if (!open)
            return std::abs(y - h / 2) <= 1 ? I::Rgb15(6, 5, 4) : I::Rgb15(20, 15, 11);
        const int px = x - w / 2, py = y - h / 2;
        return px * px + py * py <= 6 ? I::Rgb15(2, 2, 3) : I::Rgb15(28, 27, 24);
    });
}

// A book's pages: two parchment leaves in a leather cover with a dark spine between them.
Grid BookPagesPicture(int w, int h) {
    return Draw(w, h, [w, h](int x, int y) {
        if (x < 8 || y < 8 || x >= w - 8 || y >= h - 8)
            return x < 1 || y < 1 || x >= w - 1 || y >= h - 1 ? I::Rgb15(4, 2, 1) : I::Rgb15(14, 7, 3);
        if (std::abs(x - w / 2) < 3)
            return I::Rgb15(8, 4, 2);
        return I::Rgb15(28, 25, 18);
    });
}

// A page corner that turns the book: a folded triangle over the corner, pointing back or forward.
Grid PageCornerPicture(bool forward) {
    constexpr int side = 24;
    return Draw(side, side, [forward](int x, int y) -> std::uint16_t {
        const int column = forward ? side - 1 - x : x;
        if (column + y >= side)
            return 0;
        return column + y >= side - 2 ? I::Rgb15(10, 6, 3) : I::Rgb15(24, 20, 12);
    });
}

// The pop-up menu's arrow: a light triangle pointing on, darker when pressed.
Grid PopupArrowPicture(bool pressed) {
    return Draw(16, 16, [pressed](int x, int y) -> std::uint16_t {
        const int dy = std::abs(2 * y - 15);
        if (x < 4 || x > 12 || dy > 2 * (12 - x))
            return 0;
        return pressed ? I::Rgb15(20, 16, 6) : I::Rgb15(30, 26, 12);
    });
}

// A small button of a server dialog (30 x 22): a bevelled face with a mark (an arrow on, an arrow
// back, a cross, a tick, a dot); over, the face lightens; pressed, the bevel turns and the mark
// sinks a pixel.
enum class DialogButtonMark { Forward, Back, Cross, Tick, Dot };
Grid DialogButtonPicture(DialogButtonMark mark, int state) {
    constexpr int w = 30, h = 22;
    const bool pressed = state == 2;
    return Draw(w, h, [mark, state, pressed](int x, int y) -> std::uint16_t {
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || x == 1 || y == 1 || x == w - 2 || y == h - 2) {
            const bool light = pressed ? (x >= w - 2 || y >= h - 2) : (x < 2 || y < 2);
            return light ? I::Rgb15(26, 27, 30) : I::Rgb15(3, 3, 5);
        }
        const int mx = x - w / 2, my = y - h / 2 - (pressed ? 1 : 0);
        bool marked = false;
        switch (mark) {
        case DialogButtonMark::Forward:
            marked = mx >= -4 && mx <= 4 && 2 * std::abs(my) <= 4 - mx;
            break;
        case DialogButtonMark::Back:
            marked = mx >= -4 && mx <= 4 && 2 * std::abs(my) <= mx + 4;
            break;
        case DialogButtonMark::Cross:
            marked = std::abs(mx) <= 5 && std::abs(my) <= 5 && std::abs(std::abs(mx) - std::abs(my)) <= 1;
            break;
        case DialogButtonMark::Tick:
            marked = (mx >= -5 && mx <= -1 && my == mx + 3) || (mx >= -1 && mx <= 5 && my == 1 - mx) ||
                     (mx >= -5 && mx <= -1 && my == mx + 2) || (mx >= -1 && mx <= 5 && my == -mx);
            break;
        case DialogButtonMark::Dot:
            marked = mx * mx + my * my <= 9;
            break;
        }
        if (marked)
            return I::Rgb15(30, 28, 14);
        return state == 1 ? I::Rgb15(16, 18, 26) : pressed ? I::Rgb15(8, 9, 14) : I::Rgb15(12, 14, 20);
    });
}

} // namespace

std::vector<std::uint16_t> SampleImages::ShownItems() {
    std::vector<std::uint16_t> items;
    // What a new character wears, and what the shard gives or sells: the spellbook and its spells,
    // the secure trade's box, the bulletin board's messages and the dye tub. The item menu's 0x0AAA
    // stays without art: the menu must leave an art-less entry out.
    for (const SampleWardrobe::Wearable& item : SampleWardrobe::All())
        items.push_back(item.graphic);
    for (const std::uint16_t graphic : {0x0EFA, 0x1F2E, 0x1E5E, 0x0EB0, 0x0FAB})
        items.push_back(graphic);
    // A corpse's own item picture (the world draws its body's death instead), and the ghost's robe.
    items.push_back(0x2006);
    items.push_back(SampleWardrobe::DeathRobe);
    // The smith's craft book: its materials, its recipes and what they need, and its maker's mark.
    const CraftBodies::Book book = CraftBodies::SampleBook();
    for (const CraftBodies::Material& material : book.materials)
        items.push_back(material.graphic);
    for (const CraftBodies::Row& row : book.rows) {
        items.push_back(row.graphic);
        for (const auto* needs : {&row.tools, &row.resources})
            for (const CraftBodies::Need& need : *needs)
                items.push_back(need.graphic);
    }
    items.push_back(CraftBodies::SampleMark().graphic);
    for (const QuestBodies::Quest& quest : QuestBodies::SampleOffer().quests)
        for (const QuestBodies::Reward& reward : quest.rewards)
            items.push_back(reward.graphic);
    // The harness's scenes: hotbar items, vendor goods, the craft mock's tools and the world's items,
    // and the lamps of its light views.
    for (const std::uint16_t graphic : {3617, 3854, 5909, 5440, 0x0A12, 0x0CE3, 0x0E21, 0x0E76, 0x0F52,
                                        0x0F7A, 0x1BF2, 3922, 5091, 2848, 2850, 2852, 3555, 3633})
        items.push_back(graphic);
    // The harness's own tables: the blacksmith's book with its materials, tools and ingots, the
    // maker's mark it asks about, and the assistant's buy and sell lists.
    const VesmarCraftPacket::Book harnessBook = VesmarCraftMock::Book();
    for (const VesmarCraftPacket::Material& material : harnessBook.Materials)
        items.push_back(static_cast<std::uint16_t>(material.Graphic));
    for (const VesmarCraftPacket::Row& row : harnessBook.Rows) {
        items.push_back(static_cast<std::uint16_t>(row.Graphic));
        for (const auto* needs : {&row.Tools, &row.Resources})
            for (const VesmarCraftPacket::Need& need : *needs)
                items.push_back(static_cast<std::uint16_t>(need.Graphic));
    }
    items.push_back(static_cast<std::uint16_t>(VesmarCraftMock::Mark().Graphic));
    const auto [buy, sell] = VesmarSnapshot::AssistantSampleVendorLists(false);
    for (const AssistantVendorList* list : {&buy, &sell})
        for (const AssistantVendorRow& row : list->Rows)
            items.push_back(row.Graphic);
    // What shards commonly put in a new character's pack or on the ground: coins, reagents, potions
    // and bottles, books and scrolls, tools, arms, food, resources, keys, lights and bags.
    for (const auto& [first, last] :
         {std::pair{0x0EED, 0x0EF3}, std::pair{0x0F78, 0x0F91}, std::pair{0x0F06, 0x0F0E},
          std::pair{0x0FEF, 0x0FF4}, std::pair{0x1F2D, 0x1F6C}, std::pair{0x100E, 0x1013},
          std::pair{0x19B7, 0x19BA}, std::pair{0x0E75, 0x0E7A}}) {
        for (int graphic = first; graphic <= last; ++graphic)
            items.push_back(static_cast<std::uint16_t>(graphic));
    }
    for (const std::uint16_t graphic :
         {0x0A28, 0x0A25, 0x0F6B, 0x0F64, 0x0E21, 0x0F9F, 0x0F9D, 0x1766, 0x0F43, 0x0E86, 0x0F39,
          0x0EC4, 0x13F6, 0x0EC3, 0x0DC0, 0x14FC, 0x13B2, 0x0F3F, 0x1BFB, 0x0F50, 0x13FF, 0x0F5E,
          0x0F5C, 0x0E89, 0x0E81, 0x13B4, 0x1401, 0x13B0, 0x1B72, 0x1B7A, 0x1B73, 0x09D0, 0x103B,
          0x097B, 0x22C5, 0x1F14, 0x14F0, 0x14EB, 0x1057, 0x14F5, 0x1BDD, 0x1BD7, 0x1079, 0x1081,
          0x1BD1, 0x1BD4, 0x0E34, 0x0EF3, 0x1F03, 0x1515, 0x170B, 0x170D, 0x1711, 0x1713, 0x1715,
          0x1717, 0x1EFD, 0x1F7B, 0x1FA1, 0x1537, 0x152E, 0x153B, 0x1541})
        items.push_back(graphic);
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    items.erase(std::remove(items.begin(), items.end(), std::uint16_t(0)), items.end());
    return items;
}

void SampleImages::Write(const std::filesystem::path& folder) {
    std::vector<W::MulItem> art(ArtCount);
    for (const LandPicture& land : Lands)
        art[land.graphic].data = I::LandTile(Ground(44, land.tone, land.waves, land.graphic));
    const auto item = [&](std::uint16_t graphic, std::int16_t w, std::int16_t h, const Grid& grid) {
        art[0x4000 + graphic].data = I::StaticArt(w, h, grid);
    };
    item(S::Wall, 44, 64, Wall());
    item(S::Door, 30, 60, Door());
    item(S::Tree, 48, 80, Tree());
    item(S::Candle, 8, 20, Candle());
    item(S::Backpack, 24, 24, Backpack());
    item(S::GoldCoin, 12, 12, Coin());
    for (std::uint16_t frame = 0; frame < S::BrazierFrames; ++frame)
        item(std::uint16_t(S::Brazier + frame), 20, 24, Brazier(frame));
    for (const SampleWardrobe::Gear& gear : SampleWardrobe::Armoury())
        item(gear.graphic, 16, 16, SlotPicture(gear.boxes));
    const Grid normal = Pointer(false), war = Pointer(true);
    for (std::uint16_t state = 0; state < PointerStates; ++state) {
        item(std::uint16_t(PointerNormal + state), 16, 22, normal);
        item(std::uint16_t(PointerWar + state), 16, 22, war);
    }
    for (std::uint16_t b = 0; b < BloodCount; ++b) {
        const int side = 8 + 4 * (b % 3);
        item(std::uint16_t(BloodFirst + b), std::int16_t(side), std::int16_t(side), Blood(b % 3));
    }
    for (const std::uint16_t graphic : ShownItems())
        if (art[0x4000 + graphic].data.empty())
            item(graphic, 20, 20, ItemIcon(graphic));
    W::WriteMul(folder / "art.mul", folder / "artidx.mul", art);

    // The text menu's choices and reply buttons borrow the button's two states.
    const auto TextMenuArt = [] {
        std::string lines;
        for (const auto& [gump, borrowed] :
             {std::pair{0x138A, ButtonNormal}, std::pair{0x138B, ButtonPressed},
              std::pair{0x1450, ButtonNormal}, std::pair{0x13B2, ButtonNormal}})
            lines += std::to_string(gump) + " {" + std::to_string(borrowed) + "} 0\n";
        return lines;
    };
    std::vector<W::MulItem> gumps(GumpCount);
    for (int p = 0; p < FrameCount; ++p) {
        int w = 0, h = 0;
        const Grid grid = FramePiece(p, w, h);
        gumps[FrameFirst + p] = {I::GumpData(w, h, grid), w << 16 | h};
    }
    gumps[ContainerWindow] = {I::GumpData(230, 204, BackpackWindow(230, 204)), 230 << 16 | 204};
    gumps[ContainerIcon] = {I::GumpData(40, 30, BackpackWindow(40, 30)), 40 << 16 | 30};
    const auto solid = [&](std::uint16_t id, int w, int h, std::uint16_t tone) {
        gumps[id] = {I::GumpData(w, h, Draw(w, h, [tone](int, int) { return tone; })), w << 16 | h};
    };
    solid(SpellbookOpen, 360, 212, I::Rgb15(20, 14, 6));
    solid(SpellbookFolded, 40, 40, I::Rgb15(20, 14, 6));
    solid(SpellbookLeftCorner, 16, 20, I::Rgb15(28, 24, 16));
    solid(SpellbookRightCorner, 16, 20, I::Rgb15(28, 24, 16));
    for (std::uint16_t i = 0; i < SpellIconCount; ++i)
        solid(std::uint16_t(SpellIconFirst + i), 44, 44,
              I::Rgb15(std::uint16_t(4 + 3 * (i % 8)), std::uint16_t(8 + i / 8 * 2), 24));
    for (int p = 0; p < FrameCount; ++p) {
        int w = 0, h = 0;
        const Grid grid = FramePiece(p, w, h);
        gumps[SkillButtonFrame + p] = {I::GumpData(w, h, grid), w << 16 | h};
    }
    gumps[ButtonNormal] = {I::GumpData(60, 22, Button(false)), 60 << 16 | 22};
    // The arts the shard's restyled windows name: a button face, a check box, a tab and a grip.
    for (const std::uint16_t face : {ServerKitFace, std::uint16_t(ServerKitFace + 1)})
        solid(face, 120, 26, I::Rgb15(6, 10, 16));
    for (const std::uint16_t box : {ServerKitBox, std::uint16_t(ServerKitBox + 1)})
        solid(box, 19, 19, I::Rgb15(6, 10, 16));
    for (const std::uint16_t tab : {ServerKitTab, std::uint16_t(ServerKitTab + 1)})
        solid(tab, 80, 22, I::Rgb15(6, 10, 16));
    solid(ServerKitGrip, 8, 17, I::Rgb15(6, 10, 16));
    gumps[ButtonPressed] = {I::GumpData(60, 22, Button(true)), 60 << 16 | 22};
    // The buff bar: tall for the icons down and up, wide for right and left; its turning button and
    // the icon of the first buff kind.
    for (std::uint16_t graphic = BuffBarFirst; graphic < BuffBarFirst + 4; ++graphic) {
        const bool tall = (graphic - BuffBarFirst) % 2 == 0;
        const int w = tall ? 40 : 120;
        const int h = tall ? 120 : 40;
        gumps[graphic] = {I::GumpData(w, h, BackpackWindow(w, h)), w << 16 | h};
    }
    gumps[BuffBarButton] = {I::GumpData(12, 12, BackpackWindow(12, 12)), 12 << 16 | 12};
    gumps[BuffBarButtonPressed] = {I::GumpData(12, 12, BackpackWindow(12, 12)), 12 << 16 | 12};
    gumps[BuffIconArt] = {I::GumpData(28, 28, BackpackWindow(28, 28)), 28 << 16 | 28};
    for (const std::uint16_t art : MoreBuffIconArts)
        gumps[art] = {I::GumpData(28, 28, BackpackWindow(28, 28)), 28 << 16 | 28};
    // The wardrobe's pictures: the piece where it lies on the figure, in a grey that its hue colours;
    // one drawing for each kind, shared by the styles of that kind.
    std::map<SampleWardrobe::Kind, W::MulItem> pictures;
    for (const SampleWardrobe::Wearable& item : SampleWardrobe::All()) {
        auto [kind, added] = pictures.try_emplace(item.kind);
        if (added)
            kind->second = {I::GumpData(180, 240,
                                        FigurePicture(SampleWardrobe::Covers(item.kind), I::Rgb15(22, 22, 22),
                                                      I::Rgb15(10, 10, 10))),
                            180 << 16 | 240};
        gumps[SampleWardrobe::PaperdollGumpOffset + item.animation] = kind->second;
        gumps[FemaleGumpOffset + item.animation] = kind->second;
    }
    // The backpack: beside the paperdoll, and worn (Equipconv.def gives it the equipment animation's
    // paperdoll pictures).
    const W::MulItem worn{I::GumpData(180, 240, WornBackpack()), 180 << 16 | 240};
    gumps[PaperdollBackpack] = worn;
    // On a body that Equipconv.def does not name (a ghost's), the pack keeps its own animation 0x3C.
    for (const std::uint32_t offset : {SampleWardrobe::PaperdollGumpOffset, FemaleGumpOffset})
        for (const std::uint32_t animation : {std::uint32_t(SampleGameFolder::EquipmentAnimation), 0x3Cu})
            gumps[offset + animation] = worn;
    // The figure: head, body, arms and legs; the armoury over it in a grey that hues colour.
    static constexpr SampleWardrobe::Box body[] = {{3, 0, 7, 4},  {2, 4, 8, 12},  {1, 4, 2, 12},
                                                   {8, 4, 9, 12}, {3, 12, 5, 20}, {5, 12, 7, 20}};
    gumps[BodyGump] = {I::GumpData(180, 240, FigurePicture(body, I::Rgb15(26, 19, 14), I::Rgb15(16, 10, 6))),
                       180 << 16 | 240};
    for (const std::uint16_t other : OtherBodyGumps)
        gumps[other] = gumps[BodyGump];
    for (const SampleWardrobe::Gear& gear : SampleWardrobe::EveryGear()) {
        gumps[SampleWardrobe::PaperdollGumpOffset + gear.animation] = {
            I::GumpData(180, 240, FigurePicture(gear.boxes, I::Rgb15(22, 22, 22), I::Rgb15(10, 10, 10))),
            180 << 16 | 240};
        gumps[FemaleGumpOffset + gear.animation] =
            gumps[SampleWardrobe::PaperdollGumpOffset + gear.animation];
    }
    // The mini map's two frames: a disc of the map colour (8, 8, 8) in a ring, clear outside.
    for (const auto& [id, side] : {std::pair{MiniMapSmall, 120}, std::pair{MiniMapLarge, 220}}) {
        gumps[id] = {I::GumpData(side, side,
                                 Draw(side, side,
                                      [side = side](int x, int y) -> std::uint16_t {
                                          const int dx = 2 * x + 1 - side;
                                          const int dy = 2 * y + 1 - side;
                                          const int d = dx * dx + dy * dy;
                                          if (d < (side - 12) * (side - 12))
                                              return I::Rgb15(1, 1, 1);
                                          return d < side * side ? I::Rgb15(18, 14, 8) : 0;
                                      })),
                     side << 16 | side};
    }
    // The health line under a mobile: its dark frame, and the light bar that its hues colour.
    solid(4200, 34, 8, I::Rgb15(4, 4, 4));
    solid(4201, 34, 4, I::Rgb15(24, 24, 24));
    // The vendor and trade windows, the stat locks and the check box: plain panels of a size each.
    struct Panel {
        std::uint16_t id;
        int w, h;
    };
    for (const Panel& panel :
         {Panel{2160, 250, 400}, Panel{2161, 200, 320}, Panel{2162, 250, 400}, Panel{2163, 200, 320},
          Panel{55, 10, 10}, Panel{56, 10, 10}, Panel{57, 10, 6}, Panel{58, 10, 6}, Panel{59, 10, 6},
          Panel{2094, 20, 10}, Panel{2095, 20, 10}, Panel{2186, 300, 270}, Panel{2150, 300, 200},
          Panel{2151, 16, 16}, Panel{2152, 16, 16}, Panel{2153, 16, 16}, Panel{2154, 16, 16},
          Panel{2084, 12, 10}, Panel{2085, 12, 10}, Panel{2088, 12, 18},
          // The status window's stat locks (rising, falling, locked) and the check box's two states.
          Panel{2436, 10, 12}, Panel{2438, 10, 12}, Panel{2092, 10, 12}}) {
        const std::uint16_t tone = I::Rgb15(static_cast<int>(panel.id % 31), 12, 16);
        gumps[panel.id] = {
            I::GumpData(panel.w, panel.h, Draw(panel.w, panel.h, [tone](int, int) { return tone; })),
            panel.w << 16 | panel.h};
    }
    // The radio button's two states.
    gumps[RadioOff] = {I::GumpData(16, 16, Radio(false)), 16 << 16 | 16};
    gumps[RadioOn] = {I::GumpData(16, 16, Radio(true)), 16 << 16 | 16};
    // The colour box's frame, open in the middle where its colour shows, and the check box's two states.
    gumps[ColorBoxFrame] = {I::GumpData(13, 14,
                                        Draw(13, 14,
                                             [](int x, int y) -> std::uint16_t {
                                                 return x < 2 || y < 2 || x >= 11 || y >= 12
                                                            ? I::Rgb15(24, 24, 26)
                                                            : 0;
                                             })),
                            13 << 16 | 14};
    gumps[CheckBoxOff] = {I::GumpData(16, 16, CheckBox(false)), 16 << 16 | 16};
    gumps[CheckBoxOn] = {I::GumpData(16, 16, CheckBox(true)), 16 << 16 | 16};
    // The scroll bar: its arrows in two states (the pressed down arrow is the drop-down's arrow too),
    // its thumb and its track's three pieces.
    const auto put = [&](std::uint16_t id, int w, int h, const Grid& grid) {
        gumps[id] = {I::GumpData(w, h, grid), w << 16 | h};
    };
    put(ScrollUpPressed, ScrollWidth, ScrollWidth, ScrollArrow(false, true));
    put(ScrollUp, ScrollWidth, ScrollWidth, ScrollArrow(false, false));
    put(ScrollDownPressed, ScrollWidth, ScrollWidth, ScrollArrow(true, true));
    put(ScrollDown, ScrollWidth, ScrollWidth, ScrollArrow(true, false));
    put(ScrollThumbArt, ScrollThumbWidth, ScrollThumbHeight, ScrollThumb());
    put(ScrollTrackBottom, ScrollWidth, 8, ScrollTrack(8, false, true));
    put(ScrollTrackMiddle, ScrollWidth, 16, ScrollTrack(16, false, false));
    put(ScrollTrackTop, ScrollWidth, 8, ScrollTrack(8, true, false));
    // The slider: its bar's left end, middle and right end, the metal knob and the blue one.
    put(SliderLeft, 5, SliderHeight, SliderBar(5, true, false));
    put(SliderMiddle, 8, SliderHeight, SliderBar(8, false, false));
    put(SliderRight, 5, SliderHeight, SliderBar(5, false, true));
    put(SliderMetalKnob, SliderKnobWidth, SliderHeight, SliderKnob({20, 20, 22}));
    put(SliderBlueKnob, SliderKnobWidth, SliderHeight, SliderKnob({6, 12, 28}));
    // The bulletin board and its messages' scroll: light parchment in a wooden rim, so that their
    // dark text reads; the message's heading, its separator, its buttons and the list's marker.
    // A middle piece that is tiled has its rim at the sides only.
    const auto parchment = [&](std::uint16_t id, int w, int h, int rim, bool tiled = false) {
        gumps[id] = {I::GumpData(w, h,
                                 Draw(w, h,
                                      [w, h, rim, tiled](int x, int y) {
                                          const bool across = !tiled && (y < rim || y >= h - rim);
                                          // Flat colours: the picture's runs stay few.
                                          return x < rim || x >= w - rim || across ? I::Rgb15(14, 9, 4)
                                                                                   : I::Rgb15(28, 25, 18);
                                      })),
                     w << 16 | h};
    };
    parchment(2170, 400, 340, 10);
    parchment(2179, 120, 24, 2);
    for (const std::uint16_t button : {2180, 2181, 2182})
        parchment(button, 60, 22, 2);
    parchment(5411, 16, 16, 2);
    solid(2101, 32, 3, I::Rgb15(12, 8, 4));
    // The profile's scroll: its head, and the rows of pieces of its sides and foot (93 and 96 tiled).
    parchment(2093, 270, 40, 4);
    for (const std::uint16_t side : {92, 94, 95, 97})
        parchment(side, 20, 20, 2);
    for (const std::uint16_t tiled : {93, 96})
        parchment(tiled, 40, 20, 2, true);
    // The expandable scroll of the board's messages and the profile: top, two middles, bottom, and
    // the expander's two states.
    parchment(0x0820, 270, 40, 4);
    parchment(0x0821, 270, 32, 4, true);
    parchment(0x0822, 270, 32, 4, true);
    parchment(0x0823, 270, 40, 4);
    for (const std::uint16_t expander : {0x082E, 0x082F})
        parchment(expander, 16, 12, 2);
    // The dialogs' own pictures: dark panels under their light texts, the buttons in their states and
    // the frames of the message box, the grey menu and the map in the window frame's nine pieces.
    const auto panel = [&](std::uint16_t id, int w, int h) {
        gumps[id] = {I::GumpData(w, h, BackpackWindow(w, h)), w << 16 | h};
    };
    const auto dark = [&](std::uint16_t id, int w, int h) {
        gumps[id] = {I::GumpData(w, h,
                                 Draw(w, h,
                                      [&](int x, int y) {
                                          return x < 2 || y < 2 || x >= w - 2 || y >= h - 2
                                                     ? I::Rgb15(26, 27, 30)
                                                     : I::Rgb15(4, 5, 8);
                                      })),
                     w << 16 | h};
    };
    const auto button = [&](std::uint16_t id, bool pressed) {
        gumps[id] = {I::GumpData(60, 22, Button(pressed)), 60 << 16 | 22};
    };
    for (const auto& [normal, pressed, over] :
         {std::tuple{0x0481, 0x0483, 0x0482}, std::tuple{0x047E, 0x047F, 0x0480},
          std::tuple{1147, 1148, 1149}, std::tuple{1144, 1146, 1146}, std::tuple{2311, 2312, 2313},
          std::tuple{2141, 2142, 2143}}) {
        button(std::uint16_t(normal), false);
        button(std::uint16_t(over), false);
        button(std::uint16_t(pressed), true);
    }
    button(0x13B3, true);
    button(0x1451, true);
    // The popup menu's frame (2620) is the window frame too.
    for (const std::uint16_t first : {0x0BB8, 0x13EC, 0x1432, 2620})
        for (int p = 0; p < FrameCount; ++p) {
            int w = 0, h = 0;
            const Grid grid = FramePiece(p, w, h);
            gumps[first + p] = {I::GumpData(w, h, grid), w << 16 | h};
        }
    dark(1140, 400, 230);
    dark(1143, 270, 30);
    dark(2140, 170, 75);
    dark(2310, 280, 180);
    dark(2050, 430, 180);
    dark(0x0910, 320, 120);
    for (const std::uint16_t small : {22121, 22122, 22123, 2103, 2104, 0x139D, 30008, 30009})
        panel(small, 16, 16);
    // The spellbook's eight circle buttons and the character wizard's profession pictures.
    for (std::uint16_t circle = 2225; circle <= 2232; ++circle)
        panel(circle, 20, 14);
    for (const std::uint16_t profession : {5545, 5569, 5577, 5591})
        panel(profession, 40, 40);
    // The message box's OK (0x0481 to 0x0483) and Cancel (0x047E to 0x0480) buttons in their three
    // states, the first one raised, captioned over the plain ones above.
    for (const auto& [first, caption] : {std::pair<std::uint16_t, std::string_view>{0x0481, "OK"},
                                         std::pair<std::uint16_t, std::string_view>{0x047E, "CANCEL"}})
        for (std::uint16_t state = 0; state < 3; ++state)
            gumps[first + state] = {I::GumpData(60, 22, CaptionButton(caption, state != 0)), 60 << 16 | 22};
    // The pictures below fill only what is still empty.
    const auto vacant = [&](std::uint32_t id) { return gumps[id].data.empty(); };
    const auto framed = [&](std::uint32_t id, int w, int h, Tone tone) {
        if (vacant(id))
            gumps[id] = {I::GumpData(w, h, FramedPanelPicture(w, h, tone)), w << 16 | h};
    };
    // Every container window of the client's container table, a framed panel around its item area,
    // and its folded icon; the corpse window's eye.
    std::istringstream table(ContainerManager::BuiltInText());
    for (std::string line; std::getline(table, line);) {
        std::istringstream row(line);
        int graphic = 0, open = 0, close = 0, left = 0, top = 0, right = 0, bottom = 0, iconized = 0;
        if (line.empty() || line[0] == '#' ||
            !(row >> graphic >> open >> close >> left >> top >> right >> bottom))
            continue;
        row >> iconized;
        framed(std::uint32_t(graphic), right + std::max(left, 8), bottom + std::max(top, 8), {18, 11, 5});
        if (iconized != 0)
            framed(std::uint32_t(iconized), 40, 30, {18, 11, 5});
    }
    for (const bool open : {false, true})
        gumps[CorpseEyeArt + (open ? 1 : 0)] = {I::GumpData(20, 12, CorpseEyePicture(open)), 20 << 16 | 12};
    // The book: its open pages and the two corners that turn them.
    gumps[BookPages] = {I::GumpData(BookWidth, BookHeight, BookPagesPicture(BookWidth, BookHeight)),
                        BookWidth << 16 | BookHeight};
    gumps[BookPages + 1] = {I::GumpData(24, 24, PageCornerPicture(false)), 24 << 16 | 24};
    gumps[BookPages + 2] = {I::GumpData(24, 24, PageCornerPicture(true)), 24 << 16 | 24};
    // The dialog buttons servers use, each in its normal, over and pressed state.
    for (std::uint16_t first = DialogButtonFirst; first < DialogButtonFirst + DialogButtonCount * 3;
         first += 3) {
        const DialogButtonMark mark = first == 4005                    ? DialogButtonMark::Forward
                                      : first == 4014                  ? DialogButtonMark::Back
                                      : first == 4017 || first == 4020 ? DialogButtonMark::Cross
                                      : first == 4023                  ? DialogButtonMark::Tick
                                                                       : DialogButtonMark::Dot;
        for (int state = 0; state < 3; ++state)
            gumps[first + state] = {I::GumpData(30, 22, DialogButtonPicture(mark, state)), 30 << 16 | 22};
    }
    // The backgrounds servers frame their dialogs with, in the window frame's nine pieces.
    for (const std::uint16_t first : DialogFrames)
        for (int p = 0; p < FrameCount; ++p) {
            int w = 0, h = 0;
            const Grid grid = FramePiece(p, w, h);
            gumps[first + p] = {I::GumpData(w, h, grid), w << 16 | h};
        }
    // The pop-up menu's arrow to more entries.
    for (const std::uint16_t arrow : {PopupArrow, PopupArrowPressed})
        gumps[arrow] = {I::GumpData(16, 16, PopupArrowPicture(arrow == PopupArrowPressed)), 16 << 16 | 16};
    W::WriteMul(folder / "gumpart.mul", folder / "gumpidx.mul", gumps);
    W::WriteText(folder / "gump.def",
                 "# gump {alternatives} hue: an empty gump borrows the first that has data\n" +
                     std::to_string(ButtonHued) + " {" + std::to_string(ButtonNormal) + "} " +
                     std::to_string(ButtonHue) + "\n" + TextMenuArt());

    std::vector<W::MulItem> texmaps(TexmapCount);
    for (const LandPicture& land : Lands) {
        const int side = land.waves ? 128 : 64;
        texmaps[land.texture].data = I::Texmap(side, Ground(side, land.tone, land.waves, land.texture));
    }
    W::WriteMul(folder / "texmaps.mul", folder / "texidx.mul", texmaps);

    std::vector<W::MulItem> lights(LightCount);
    for (std::uint32_t i = 0; i < LightCount; ++i) {
        const int side = 32 + 16 * static_cast<int>(i);
        lights[i] = {Glow(side), side << 16 | side};
    }
    W::WriteMul(folder / "light.mul", folder / "lightidx.mul", lights);
}

} // namespace TestSupport
