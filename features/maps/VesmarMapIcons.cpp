// VesmarMapIcons: the icon table, its pixels and textures.
#include "features/maps/VesmarMapIcons.h"

#include <algorithm>
#include <cmath>

#include "platform/Color.h"
#include "platform/Texture2D.h"

namespace {

// Splits 0xRRGGBB into its bytes: 0xC9A45C gives red 201, green 164 and blue 92. The result must
// have a non-zero alpha, since Draw takes a packed 0 as no pixel and finds the drawn pixels by
// their alpha.
constexpr std::uint32_t Rgb(std::uint32_t rgb) {
    return Platform::Color(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb)).PackedValue();
}

constexpr std::uint32_t Gold = Rgb(0xC9A45C);
constexpr std::uint32_t LightGold = Rgb(0xECD08E);
constexpr std::uint32_t DarkGold = Rgb(0x7D5F2A);
constexpr std::uint32_t Red = Rgb(0xD04538);
constexpr std::uint32_t Blue = Rgb(0x4F9CC0);
constexpr std::uint32_t LightBlue = Rgb(0xA9DDF0);
constexpr std::uint32_t DarkBlue = Rgb(0x1E4A66);
constexpr std::uint32_t Parchment = Rgb(0xEADFC4);
constexpr std::uint32_t NearBlack = Rgb(0x141C24);
constexpr std::uint32_t Brown = Rgb(0x9A6634);
// Black at alpha 230 of 255, so a little of the map shows through the outline.
constexpr std::uint32_t Outline = Platform::Color(0, 0, 0, 230).PackedValue();

// Rows with a count: {"row", n} repeats the row n times.
std::vector<std::string> Rows(std::initializer_list<std::pair<const char*, int>> rows) {
    // The rows come out in the order listed, top to bottom; a count of 0 adds nothing.
    std::vector<std::string> out;
    for (const auto& [row, count] : rows)
        for (int i = 0; i < count; ++i)
            out.emplace_back(row);
    return out;
}

// 12 rows of 12 cells around the column centre 5.5 and the row centre `centreY`: each cell's
// letter from its row and its offset and distance from the centre.
std::vector<std::string> Cells(float centreY,
                               const std::function<char(int row, float dx, float dy, float d)>& cell) {
    std::vector<std::string> rows(12, std::string(12, '.'));
    for (int i = 0; i < 12; ++i) {
        for (int j = 0; j < 12; ++j) {
            // The centre 5.5 lies between columns 5 and 6, so dx runs from -5.5 to 5.5 and a shape
            // that depends on its size alone comes out symmetric. dy grows downwards, as the rows
            // do.
            const float dx = float(j) - 5.5f;
            const float dy = float(i) - centreY;
            rows[std::size_t(i)][std::size_t(j)] = cell(i, dx, dy, std::sqrt(dx * dx + dy * dy));
        }
    }
    return rows;
}

std::vector<std::string> PinRows() {
    // The centre is at row 4.2, above the middle of the grid, which leaves the lower rows for the
    // point of the pin.
    return Cells(4.2f, [](int i, float dx, float dy, float d) {
        // A disc of radius 4.4 joined to a taper from row 5 down. The half width shrinks by 0.55 a
        // row: 3.41 at row 5 and 0.66 at row 10, where only columns 5 and 6 remain. At row 11 it
        // is 0.11, less than the 0.5 of the nearest column, so that row stays empty.
        const bool inside = d <= 4.4f || (i > 4 && std::fabs(dx) <= (11.2f - float(i)) * 0.55f);
        if (!inside)
            return '.';
        // The eye of the pin: four cells in row 4 and two each in rows 3 and 5.
        if (d <= 1.6f)
            return 'c';
        // The lighter colour goes to the upper left of the head, kept off the eye by the 2.4
        // limit.
        return dx < -1.0f && dy < -0.5f && d > 2.4f ? 'b' : 'a';
    });
}

std::vector<std::string> RingRows() {
    // Three bands by distance, outermost tested first. In row 5, column 0 is at 5.52 and gives
    // 'a', column 3 at 2.55 gives 'b', column 5 at 0.71 gives 'c'. The angle is not used.
    return VesmarMapIcons::Disc(5.6f, [](float d, float) { return d >= 3.6f ? 'a' : d >= 1.7f ? 'b' : 'c'; });
}

// The position in this list is the kind number that markers carry in Icon, so a new entry put in
// the middle would change the icon of every later kind. Entry 0 must stay the pin, the fallback of
// Known. A list shorter than Kinds still compiles and leaves the last icons blank.
std::array<VesmarMapIcons::Art, VesmarMapIcons::Kinds> Table() {
    using Art = VesmarMapIcons::Art;
    return {
        Art{PinRows(), Blue, LightBlue, DarkBlue},
        Art{Rows({{"a.a..aa..a.a", 1},
                  {"aaa..aa..aaa", 1},
                  {"aaaaaaaaaaaa", 2},
                  {"aabbaaaabbaa", 2},
                  {"aaaaaccaaaaa", 5}}),
            Gold, LightGold, DarkGold},
        Art{Rows({{"....aaaa....", 1},
                  {"..aaaaaaaa..", 1},
                  {".aaaaaaaaaa.", 1},
                  {".aaaccccaaa.", 1},
                  {"aaaaccccaaaa", 1},
                  {"aabaccccabaa", 1},
                  {"aaaaccccaaaa", 1},
                  {"aabaccccabaa", 1},
                  {"aaaaccccaaaa", 2}}),
            Red, LightGold, NearBlack},
        Art{RingRows(), Blue, LightBlue, DarkBlue},
        Art{Rows({{".....aa.....", 1},
                  {"...aaaaaa...", 1},
                  {".aaaaaaaaaa.", 1},
                  {"bbbbbbbbbbbb", 1},
                  {"bb.bb..bb.bb", 4},
                  {"bbbbbbbbbbbb", 1},
                  {"aaaaaaaaaaaa", 1}}),
            Gold, LightGold, DarkGold},
        Art{Rows({{"..bbbbbbb...", 1},
                  {".bbbbbbbbb..", 1},
                  {".aaaaaaaa...", 1},
                  {".aaaaaaaa.aa", 1},
                  {".aaaaaaaa..a", 2},
                  {".aaaaaaaa.aa", 1},
                  {".aaaaaaaa...", 1},
                  {"..aaaaaaa...", 2}}),
            Gold, Parchment, DarkGold},
        Art{Rows({{"....aaaa....", 3},
                  {"aaaaaaaaaaaa", 1},
                  {"aaaabbbbaaaa", 2},
                  {"aaaaaaaaaaaa", 1},
                  {"....aaaa....", 3}}),
            Parchment, Red, DarkGold},
        Art{Rows({{"....cccc....", 1},
                  {".....cc.....", 1},
                  {"...aaaaaa...", 1},
                  {"..aaaaaaaa..", 1},
                  {".aabbaaaaaa.", 1},
                  {".aabaaaaaaa.", 1},
                  {".aaaaaaaaaa.", 2},
                  {"..aaaaaaaa..", 1}}),
            Gold, LightGold, DarkGold},
        Art{Rows({{"aaaaaaaaaaaa", 1},
                  {"abbbbaabbbba", 3},
                  {"aaaaaaaaaaaa", 1},
                  {"abbbbaabbbba", 1},
                  {".abbbaabbba.", 2},
                  {"..abbaabba..", 1},
                  {"...abaaba...", 1},
                  {"....aaaa....", 1},
                  {".....aa.....", 1}}),
            Blue, LightGold, DarkBlue},
        Art{Rows({{"....aaaa....", 1},
                  {"...aa..aa...", 3},
                  {"....aaaa....", 1},
                  {".....aa.....", 1},
                  {"aaaaaaaaaaaa", 2},
                  {".....aa.....", 4}}),
            LightBlue, Parchment, Blue},
        Art{Rows({{".....aa.....", 1},
                  {"....aaaa....", 1},
                  {"...aaaaaa...", 1},
                  {"..aaaaaaaa..", 1},
                  {".aaaaaaaaaa.", 1},
                  {"aaaaaaaaaaaa", 1},
                  {".bbbbbbbbbb.", 2},
                  {".bbbbccbbbb.", 3}}),
            Red, Parchment, Brown},
        Art{Rows({{"......b.....", 1},
                  {".....cbb....", 1},
                  {".....cbbb...", 1},
                  {".....cbbbb..", 1},
                  {".....cbbbbb.", 1},
                  {".....cbbbbbb", 1},
                  {".....c......", 2},
                  {"aaaaaaaaaaaa", 1},
                  {".aaaaaaaaaa.", 1},
                  {"..aaaaaaaa..", 1}}),
            Brown, Parchment, Brown},
        Art{Rows({{"bb........bb", 1},
                  {"abb......bba", 1},
                  {".abb....bba.", 1},
                  {"..abb..bba..", 1},
                  {"...abbbba...", 1},
                  {"....abba....", 2},
                  {"...abbbba...", 1},
                  {"..abb..bba..", 1},
                  {".abb....bba.", 1},
                  {"abb......bba", 1},
                  {"bb........bb", 1}}),
            Red, LightGold, NearBlack},
        Art{Rows({{"..aaaaaaaa..", 1},
                  {".aaaaaaaaaa.", 1},
                  {"aaaaaaaaaaaa", 1},
                  {"aaccaaaaccaa", 2},
                  {"aaaaaccaaaaa", 1},
                  {".aaaaccaaaa.", 1},
                  {"..aaaaaaaa..", 1},
                  {"..acaacaac..", 1},
                  {"..aaaaaaaa..", 1}}),
            Parchment, Red, NearBlack},
        Art{Rows({{".....aa.....", 2},
                  {"....aaaa....", 1},
                  {"aaaaaaaaaaaa", 1},
                  {".aaaaaaaaaa.", 1},
                  {"..aaaaaaaa..", 2},
                  {".aaaaaaaaaa.", 1},
                  {".aaa....aaa.", 1},
                  {"aaa......aaa", 1}}),
            LightGold, Parchment, Gold},
        Art{Rows({{"....aaaa....", 6}, {".....aa.....", 1}, {"............", 1}, {"....aaaa....", 2}}),
            LightGold, Parchment, Gold},
    };
}

// Draws in two passes: first the letters as colours, centred in the inner 12 x 12 square, then the
// outline, for which the one-pixel margin is kept free.
VesmarMapIcons::Pixels14 Draw(const VesmarMapIcons::Art& art) {
    VesmarMapIcons::Pixels14 pixels{};
    constexpr int Inner = VesmarMapIcons::Size - 2;
    const int n = int(art.Rows.size());
    // The widest row sets the width; a shorter row starts at the same left edge and leaves its
    // right end transparent.
    int w = 0;
    for (const std::string& row : art.Rows)
        w = std::max(w, int(row.size()));
    // Integer division puts an odd spare cell at the right or the bottom: an art of 9 rows gets
    // top = 1 + 3 / 2 = 2, with one spare inner row above it and two below.
    const int left = 1 + (Inner - w) / 2;
    const int top = 1 + (Inner - n) / 2;
    for (int j = 0; j < n; ++j) {
        const std::string& row = art.Rows[std::size_t(j)];
        for (int k = 0; k < int(row.size()); ++k) {
            const char c = row[std::size_t(k)];
            // Any letter other than a, b and c gives 0 and leaves the pixel transparent, the dot
            // included.
            const std::uint32_t colour = c == 'a' ? art.A : c == 'b' ? art.B : c == 'c' ? art.C : 0;
            const int x = left + k;
            const int y = top + j;
            // Art larger than the icon is cut off at the edges instead of being written outside
            // the array.
            if (colour != 0 && x >= 0 && x < VesmarMapIcons::Size && y >= 0 && y < VesmarMapIcons::Size)
                pixels[std::size_t(y * VesmarMapIcons::Size + x)] = colour;
        }
    }
    // The outline comes from the art alone, then fills the transparent pixels next to it.
    const VesmarMapIcons::Pixels14 drawn = pixels;
    // Looks in the copy taken before the outline: testing `pixels` would count fresh outline
    // pixels as drawn and let the outline spread across the icon. Positions outside the icon count
    // as transparent, so the loop below can ask for the neighbours of an edge pixel. The top byte
    // is the alpha.
    const auto opaque = [&](int x, int y) {
        return x >= 0 && x < VesmarMapIcons::Size && y >= 0 && y < VesmarMapIcons::Size &&
               (drawn[std::size_t(y * VesmarMapIcons::Size + x)] >> 24) != 0;
    };
    for (int y = 0; y < VesmarMapIcons::Size; ++y) {
        for (int x = 0; x < VesmarMapIcons::Size; ++x) {
            if (opaque(x, y))
                continue;
            bool near = false;
            // Looks at the eight neighbours, so the outline also closes around diagonal steps.
            // Both loops test `near` and end at the first drawn neighbour.
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = (dx != 0 || dy != 0) && opaque(x + dx, y + dy);
            if (near)
                pixels[std::size_t(y * VesmarMapIcons::Size + x)] = Outline;
        }
    }
    return pixels;
}

} // namespace

std::int32_t VesmarMapIcons::Known(std::int32_t kind) {
    // Both ends are checked because the result indexes arrays: -1 and 16 give 0, 15 stays 15.
    return kind >= 0 && kind < Kinds ? kind : 0;
}

const VesmarMapIcons::Pixels14& VesmarMapIcons::Pixels(std::int32_t kind) {
    // Built on first use and never changed after.
    static const std::array<Pixels14, Kinds> pixels = [] {
        std::array<Pixels14, Kinds> all{};
        // The letter rows are needed only while drawing and are freed when the lambda returns;
        // just the finished pixels stay.
        const std::array<Art, Kinds> table = Table();
        for (std::size_t i = 0; i < table.size(); ++i)
            all[i] = Draw(table[i]);
        return all;
    }();
    // The reference points into the static array, so callers may keep it.
    return pixels[std::size_t(Known(kind))];
}

std::vector<std::string> VesmarMapIcons::Disc(float radius,
                                              const std::function<char(float distance, float angle)>& shape) {
    // The centre 5.5 is used for rows as well, so no cell lies on it and the smallest distance is
    // about 0.71. The angle is in radians from -pi to pi, 0 to the right and positive downwards. A
    // cell exactly at the radius still belongs to the disc.
    return Cells(5.5f, [&](int, float dx, float dy, float d) {
        return d > radius ? '.' : shape(d, std::atan2(dy, dx));
    });
}

// Constructor and destructor are defined here because the header only forward-declares Texture2D,
// and destroying the unique_ptr array needs the complete type.
VesmarMapIcons::VesmarMapIcons() = default;
VesmarMapIcons::~VesmarMapIcons() = default;

Platform::Texture2D* VesmarMapIcons::Texture(Platform::GraphicsDevice& device, std::int32_t kind) {
    // Textures belong to the device they were made on, so a different device drops all of them,
    // not just the one asked for. The devices are compared by address.
    if (device_ != &device) {
        textures_ = {};
        device_ = &device;
    }
    std::unique_ptr<Platform::Texture2D>& slot = textures_[std::size_t(Known(kind))];
    // Only the slot asked for is made or replaced; the other kinds wait until they are first
    // drawn.
    if (!slot || slot->IsDisposed()) {
        slot = std::make_unique<Platform::Texture2D>(device, Size, Size);
        // Pixels maps an unknown kind to 0 just as the slot index does, so slot 0 receives the
        // pin's pixels whichever kind asked first.
        slot->SetData(Pixels(kind));
    }
    // This object keeps ownership: the pointer is good until the slot is replaced, the device
    // changes or the object is destroyed, so ask again for each use.
    return slot.get();
}
