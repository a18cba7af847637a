// AnchorManager: the groups of windows snapped together, each a grid of cells that moves, raises,
// closes and is saved as one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "platform/Point.h"
#include "ui/Control.h"
#include "ui/IAnchorable.h"

class UIManager;

class AnchorManager {
public:
    using Control = Game::UI::Controls::Control;

    // The largest grid side a file may ask for.
    static constexpr std::int32_t MaxMatrixSize = 64;

    class AnchorGroup {
    public:
        // An empty grid of no cells.
        AnchorGroup() = default;
        // A grid of the window's cells holding it at (0, 0).
        explicit AnchorGroup(const std::shared_ptr<Control>& window);

        std::int32_t get_Width() const { return width_; }
        std::int32_t get_Height() const { return height_; }
        // The window in the cell; none outside the grid or for an empty cell.
        std::shared_ptr<Control> At(std::int32_t x, std::int32_t y) const;

        // Fills the window's rectangle of cells from (x, y); cells past the grid are left out.
        void AddControlToMatrix(std::int32_t x, std::int32_t y, const std::shared_ptr<Control>& window);
        void DetachControl(const Control* window);
        // Raises the window of every non-empty cell, x outer, y inner.
        void MakeTopMost(UIManager& manager);
        // Moves every other member by (dx, dy), once each.
        void UpdateLocation(const Control* moved, std::int32_t dx, std::int32_t dy);
        // Outside the grid, or empty.
        bool IsEmptyDirection(std::int32_t x, std::int32_t y) const;
        // Whether the window's rectangle placed at the target's cell plus the step is free.
        bool IsEmptyDirection(const std::shared_ptr<Control>& window, const Control* target,
                              Platform::Point step) const;
        // The first cell holding the window (its top-left cell).
        bool GetControlCoordinates(const Control* window, std::int32_t& x, std::int32_t& y) const;
        void AnchorControlAt(const std::shared_ptr<Control>& window, const Control* target,
                             Platform::Point step);
        // A new grid; the old cell (x, y) moves to (x + shiftX, y + shiftY).
        void ResizeMatrix(std::int32_t newWidth, std::int32_t newHeight, std::int32_t shiftX,
                          std::int32_t shiftY);
        // One "anchored_group_gump" element with a "gump" per occupied cell, row by row.
        void Save(pugi::xml_node& parent) const;
        // The distinct windows of the grid, x outer, y inner.
        std::vector<std::shared_ptr<Control>> Members() const;

    private:
        std::weak_ptr<Control>& Cell(std::int32_t x, std::int32_t y) {
            return cells_[std::size_t(x) * std::size_t(height_) + std::size_t(y)];
        }
        const std::weak_ptr<Control>& Cell(std::int32_t x, std::int32_t y) const {
            return cells_[std::size_t(x) * std::size_t(height_) + std::size_t(y)];
        }

        std::int32_t width_ = 0;
        std::int32_t height_ = 0;
        // Column by column; weak: the window manager owns the windows.
        std::vector<std::weak_ptr<Control>> cells_;
        std::int32_t updateCount_ = 0;
    };

    // The reference window and the step in cells of a snap.
    struct Direction {
        const Control* Reference = nullptr;
        Platform::Point Step;
    };

    explicit AnchorManager(UIManager& manager) : manager_(manager) {}

    // The window's group; none when it has none.
    std::shared_ptr<AnchorGroup> Get(const Control* window) const;
    // Records the group for the window; none removes the window's entry.
    void Set(const std::shared_ptr<Control>& window, std::shared_ptr<AnchorGroup> group);

    std::shared_ptr<Control> ClosestOverlappingControl(const std::shared_ptr<Control>& window) const;
    static bool IsOverlapping(const Control& a, const Control& b);
    static Direction GetAnchorDirection(const Control& window, const Control& target);
    Platform::Point GetCandidateDropLocation(const std::shared_ptr<Control>& window,
                                             const std::shared_ptr<Control>& target) const;
    void DropControl(const std::shared_ptr<Control>& window, const std::shared_ptr<Control>& target);
    void DetachControl(const Control* window);
    void DisposeAllControls(const Control* window);
    // Every group once, in the order the groups were first recorded.
    void Save(pugi::xml_node& parent) const;

    // The window's anchoring, none for a window that cannot anchor.
    static const IAnchorable* Anchorable(const Control* window) {
        return dynamic_cast<const IAnchorable*>(window);
    }

private:
    struct Entry {
        const Control* Key;
        std::weak_ptr<Control> Window;
        std::shared_ptr<AnchorGroup> Group;
    };

    UIManager& manager_;
    // In insertion order: it decides the order of the groups in the layout file.
    std::vector<Entry> entries_;
};
