// ColorPickerBox: a grid of hue swatches, by graduation or from a given list, with a selected cell.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "ui/Control.h"

class World;

namespace Game::UI::Controls {

// A control rather than a window: the window base lives above this folder; windows hold it as a part.
class ColorPickerBox : public Control {
public:
    // Builds the grid of graduation 1 and selects cell 0. Custom hues fill the cells in reading
    // order; cells beyond the list show no hue.
    ColorPickerBox(World* world, std::int32_t x, std::int32_t y, std::int32_t rows, std::int32_t columns,
                   std::int32_t cellWidth, std::int32_t cellHeight,
                   std::optional<std::vector<std::uint16_t>> customHues = std::nullopt);

    std::int32_t get_Graduation() const { return graduation_; }
    void set_Graduation(std::int32_t graduation);
    std::int32_t get_SelectedIndex() const { return selectedIndex_; }
    // Ignored outside the grid.
    void set_SelectedIndex(std::int32_t index);
    // 0 when the index lies outside the grid.
    std::uint16_t get_SelectedHue() const;
    // Tries the graduation the hue belongs to and selects its first cell; keeps the old
    // graduation when no cell holds it.
    void SelectHue(std::uint16_t hue);
    // The cell under a point relative to the box.
    void SetSelectedIndex(std::int32_t x, std::int32_t y);
    // Rebuilds the hues when marked.
    void CreateTexture();

    using Token = ControlEvent<std::monostate>::Token;
    Token add_ColorSelectedIndex(ControlEvent<std::monostate>::Handler handler) {
        return ColorSelectedIndex.Add(std::move(handler));
    }

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    void Update() override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    World* WorldObject = nullptr;
    std::optional<std::vector<std::uint16_t>> CustomHues;
    std::vector<std::uint16_t> Hues;
    ControlEvent<std::monostate> ColorSelectedIndex;
    std::int32_t CellHeight = 0;
    std::int32_t CellWidth = 0;
    std::int32_t Columns = 0;
    std::int32_t Rows = 0;

private:
    void RaiseSelected();

    std::int32_t graduation_ = 0;
    std::int32_t selectedIndex_ = 0;
    bool needsRebuild_ = false;
};

} // namespace Game::UI::Controls
