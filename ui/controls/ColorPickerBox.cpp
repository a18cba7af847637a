// ColorPickerBox: a grid of hue swatches, by graduation or from a given list, with a selected cell.
#include "ui/controls/ColorPickerBox.h"

#include <algorithm>

#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/controls/ControlHue.h"

namespace Game::UI::Controls {

// Keeps a flat, row by row list of hues that drawing, picking and hue lookup share. Changing the
// graduation rebuilds that list at once, and both setters raise ColorSelectedIndex when their
// value changes. A click becomes a cell index by division with the cell size, and SelectHue goes
// the other way, from a hue to its graduation and cell.
ColorPickerBox::ColorPickerBox(World* world, std::int32_t x, std::int32_t y, std::int32_t rows,
                               std::int32_t columns, std::int32_t cellWidth, std::int32_t cellHeight,
                               std::optional<std::vector<std::uint16_t>> customHues)
    : WorldObject(world), CustomHues(std::move(customHues)), CellHeight(cellHeight), CellWidth(cellWidth),
      Columns(columns), Rows(rows) {
    X = x;
    Y = y;
    AcceptsKeyboard = false;
    AcceptsMouse = true;
    WantsUpdateSize = false;
    Width = columns * cellWidth;
    Height = rows * cellHeight;
    // The graduation goes first because set_SelectedIndex refuses any index while Hues is empty.
    set_Graduation(1);
    set_SelectedIndex(0);
}

void ColorPickerBox::RaiseSelected() {
    std::monostate none;
    // The sender is null, so a handler has to know its picker by other means.
    ColorSelectedIndex.Raise(nullptr, none);
}

void ColorPickerBox::set_Graduation(std::int32_t graduation) {
    if (graduation == graduation_)
        return;
    graduation_ = graduation;
    needsRebuild_ = true;
    // Rebuilt before the event, so handlers already read the new hues. The selected index stays,
    // but the hue under it may differ.
    CreateTexture();
    RaiseSelected();
}

void ColorPickerBox::set_SelectedIndex(std::int32_t index) {
    if (index < 0 || std::size_t(index) >= Hues.size() || index == selectedIndex_)
        return;
    selectedIndex_ = index;
    RaiseSelected();
}

std::uint16_t ColorPickerBox::get_SelectedHue() const {
    return selectedIndex_ >= 0 && std::size_t(selectedIndex_) < Hues.size()
               ? Hues[std::size_t(selectedIndex_)]
               : 0;
}

// Inverts the formula in CreateTexture, where a hue is graduation + 2 + 5 * k. Hue 13 gives (13 +
// 3) % 5 = 1, and in graduation 1 it sits at cell 2. A hue that is not found restores the old
// graduation, though listeners may have been told of both changes.
void ColorPickerBox::SelectHue(std::uint16_t hue) {
    const std::int32_t previous = graduation_;
    set_Graduation((hue + 3) % 5);
    const auto found = std::find(Hues.begin(), Hues.end(), hue);
    if (found == Hues.end()) {
        set_Graduation(previous);
        return;
    }
    set_SelectedIndex(std::int32_t(found - Hues.begin()));
}

void ColorPickerBox::SetSelectedIndex(std::int32_t x, std::int32_t y) {
    const std::int32_t cellWidth = Columns != 0 ? Width / Columns : 0;
    const std::int32_t cellHeight = Rows != 0 ? Height / Rows : 0;
    // Guards the divisions below against an empty grid or cells less than a pixel in size.
    if (cellWidth == 0 || cellHeight == 0)
        return;
    // With 10 columns and 8 by 8 cells, the point (20, 17) gives 2 + 10 * 2 = 22. An index past
    // the last cell is refused by the setter.
    set_SelectedIndex(x / cellWidth + Columns * (y / cellHeight));
}

void ColorPickerBox::CreateTexture() {
    // The flag makes this cheap enough to call on each update and draw.
    if (!needsRebuild_ || get_IsDisposed())
        return;
    needsRebuild_ = false;
    // Testing the signs first keeps a negative count from turning into a huge unsigned size.
    const std::size_t count = Rows > 0 && Columns > 0 ? std::size_t(Rows) * std::size_t(Columns) : 0;
    if (Hues.size() != count)
        Hues.assign(count, 0);
    for (std::size_t k = 0; k < count; ++k) {
        if (CustomHues) {
            // A short list leaves its missing cells without hue rather than reading past it.
            Hues[k] = k < CustomHues->size() ? std::uint16_t((*CustomHues)[k] + 1) : 0;
        } else {
            // Neighbouring cells are 5 hues apart: graduation 1 gives 3, 8, 13 and so on, and the
            // next graduation shifts them all by one.
            Hues[k] = std::uint16_t(graduation_ + 1 + 5 * k + 1);
        }
    }
}

bool ColorPickerBox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    CreateTexture();
    depth += 0.001f;
    const float cellDepth = depth;
    for (std::int32_t r = 0; r < Rows; ++r) {
        for (std::int32_t c = 0; c < Columns; ++c) {
            const std::size_t k = std::size_t(r) * std::size_t(Columns) + std::size_t(c);
            // Rows and Columns may have grown since the last rebuild, so the list can be shorter
            // than the grid.
            if (k >= Hues.size())
                break;
            const Platform::Rectangle cell{x + c * CellWidth, y + r * CellHeight, CellWidth, CellHeight};
            const Platform::Vector3 hue = ControlHue::Plain(Hues[k], 1.0f);
            lists.AddGumpNoAtlas([cell, hue, cellDepth](EldmoorBatcher2D& batcher) {
                const Platform::Texture2D* white = SolidColorTextureCache::GetTexture(0xFFFFFFFF);
                if (!white)
                    return false;
                batcher.Draw(*white, cell, hue, cellDepth);
                return true;
            });
        }
    }
    // The marker gets its own depth, one step beyond the cells; a grid with a single cell has no
    // marker.
    depth += 0.001f;
    if (Hues.size() > 1 && Columns > 0 && Rows > 0) {
        const std::int32_t s = selectedIndex_;
        const float markerDepth = depth;
        // Half a cell is added to reach the centre, then 1 taken off for the 2 pixel marker: cells
        // 8 wide, column 2 and x 100 give 8 * 2.5 + 100 - 1 = 119, covering 119 and 120.
        const std::int32_t mx =
            std::int32_t(float(Width / Columns) * (float(s % Columns) + 0.5f) + float(x) - 1);
        const std::int32_t my =
            std::int32_t(float(Height / Rows) * (float(s / Columns) + 0.5f) + float(y) - 1);
        lists.AddGumpNoAtlas([mx, my, markerDepth](EldmoorBatcher2D& batcher) {
            const Platform::Texture2D* white = SolidColorTextureCache::GetTexture(0xFFFFFFFF);
            if (!white)
                return false;
            batcher.Draw(*white, Platform::Rectangle{mx, my, 2, 2}, {0, 0, 1}, markerDepth);
            return true;
        });
    }
    if (!IsVisible)
        return true;
    return Control::AddToRenderLists(lists, x, y, depth);
}

void ColorPickerBox::Update() {
    if (get_IsDisposed())
        return;
    CreateTexture();
    Control::Update();
}

void ColorPickerBox::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    // Coordinates are taken as relative to the picker's corner, and other buttons leave the
    // selection alone.
    if (button == MouseButtonType::Left)
        SetSelectedIndex(x, y);
}

} // namespace Game::UI::Controls
