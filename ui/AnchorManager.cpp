// AnchorManager: the groups of windows snapped together, each a grid of cells that moves, raises,
// closes and is saved as one.
#include "ui/AnchorManager.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "ui/ISavableGump.h"
#include "ui/UIManager.h"

namespace {

using Control = Game::UI::Controls::Control;

// The floor of 1 gives a null window, one that cannot anchor, or a multiplier of 0 or less a
// single column, so no window takes up zero cells.
std::int32_t WidthOf(const Control* window) {
    const IAnchorable* anchorable = AnchorManager::Anchorable(window);
    return anchorable ? std::max(1, anchorable->get_WidthMultiplier()) : 1;
}

// Same floor as for the width: at least one row.
std::int32_t HeightOf(const Control* window) {
    const IAnchorable* anchorable = AnchorManager::Anchorable(window);
    return anchorable ? std::max(1, anchorable->get_HeightMultiplier()) : 1;
}

} // namespace

// ---- AnchorGroup ----

AnchorManager::AnchorGroup::AnchorGroup(const std::shared_ptr<Control>& window) {
    // The grid needs its size first: AddControlToMatrix drops cells outside the grid, and a new
    // group has none.
    ResizeMatrix(WidthOf(window.get()), HeightOf(window.get()), 0, 0);
    AddControlToMatrix(0, 0, window);
}

// A cell whose window has been freed also gives null, since the cell holds only a weak reference.
std::shared_ptr<Control> AnchorManager::AnchorGroup::At(std::int32_t x, std::int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return nullptr;
    return Cell(x, y).lock();
}

void AnchorManager::AnchorGroup::AddControlToMatrix(std::int32_t x, std::int32_t y,
                                                    const std::shared_ptr<Control>& window) {
    const std::int32_t w = WidthOf(window.get());
    const std::int32_t h = HeightOf(window.get());
    for (std::int32_t i = 0; i < w; ++i) {
        for (std::int32_t j = 0; j < h; ++j) {
            // Summed in 64 bits so that an x or y near the 32-bit limit cannot overflow before the
            // range test. A cell that is already taken is overwritten; callers test for room
            // beforehand.
            const std::int64_t cx = std::int64_t(x) + i;
            const std::int64_t cy = std::int64_t(y) + j;
            if (cx >= 0 && cy >= 0 && cx < width_ && cy < height_)
                Cell(std::int32_t(cx), std::int32_t(cy)) = window;
        }
    }
}

// Clears each cell the window covers but leaves the grid at its size, so the other windows keep
// their coordinates.
void AnchorManager::AnchorGroup::DetachControl(const Control* window) {
    for (std::weak_ptr<Control>& cell : cells_) {
        if (!cell.expired() && cell.lock().get() == window)
            cell.reset();
    }
}

void AnchorManager::AnchorGroup::MakeTopMost(UIManager& manager) {
    for (std::int32_t x = 0; x < width_; ++x) {
        for (std::int32_t y = 0; y < height_; ++y) {
            if (const std::shared_ptr<Control> window = Cell(x, y).lock())
                manager.MakeTopMostGump(window.get());
        }
    }
}

void AnchorManager::AnchorGroup::UpdateLocation(const Control* moved, std::int32_t dx, std::int32_t dy) {
    // If placing a member leads back into this method, the nested call returns here instead of
    // moving the group again.
    if (updateCount_ > 0)
        return;
    ++updateCount_;
    std::set<const Control*> done;
    for (std::int32_t x = 0; x < width_; ++x) {
        for (std::int32_t y = 0; y < height_; ++y) {
            const std::shared_ptr<Control> window = Cell(x, y).lock();
            // A window that covers several cells turns up once per cell; the set lets only its
            // first cell through, so it is placed once.
            if (!window || window.get() == moved || !done.insert(window.get()).second)
                continue;
            // Shown with the dragged one; the drag's end makes it the group's own place.
            window->set_ShownPlace({window->X + dx, window->Y + dy});
        }
    }
    --updateCount_;
}

// Outside counts as free because the grid can grow there; a freed window's cell counts as free
// too.
bool AnchorManager::AnchorGroup::IsEmptyDirection(std::int32_t x, std::int32_t y) const {
    return x < 0 || y < 0 || x >= width_ || y >= height_ || Cell(x, y).expired();
}

bool AnchorManager::AnchorGroup::IsEmptyDirection(const std::shared_ptr<Control>& window,
                                                  const Control* target, Platform::Point step) const {
    std::int32_t tx = 0;
    std::int32_t ty = 0;
    // A target that is not in this grid blocks nothing.
    if (!GetControlCoordinates(target, tx, ty))
        return true;
    const std::int32_t w = WidthOf(window.get());
    const std::int32_t h = HeightOf(window.get());
    for (std::int32_t i = 0; i < w; ++i) {
        for (std::int32_t j = 0; j < h; ++j) {
            // With the target at (1, 0), a step of (-2, 0) and a window two columns wide, the
            // cells tested are (-1, 0), outside and free, and (0, 0), which must be empty.
            if (!IsEmptyDirection(tx + step.x + i, ty + step.y + j))
                return false;
        }
    }
    return true;
}

// Scans x outer, y inner, so the first hit is the smallest column and, in it, the smallest row.
// When the window is not found, x and y keep the caller's values.
bool AnchorManager::AnchorGroup::GetControlCoordinates(const Control* window, std::int32_t& x,
                                                       std::int32_t& y) const {
    for (std::int32_t cx = 0; cx < width_; ++cx) {
        for (std::int32_t cy = 0; cy < height_; ++cy) {
            const std::shared_ptr<Control> held = Cell(cx, cy).lock();
            if (held && held.get() == window) {
                x = cx;
                y = cy;
                return true;
            }
        }
    }
    return false;
}

// Places the window at the target's cell plus the step, growing the grid where needed. Only the
// first cell is tested here; DropControl tests the whole rectangle through IsEmptyDirection before
// it calls this.
void AnchorManager::AnchorGroup::AnchorControlAt(const std::shared_ptr<Control>& window,
                                                 const Control* target, Platform::Point step) {
    std::int32_t tx = 0;
    std::int32_t ty = 0;
    if (!GetControlCoordinates(target, tx, ty))
        return;
    const std::int32_t cx = tx + step.x;
    const std::int32_t cy = ty + step.y;
    if (cx >= 0 && cy >= 0 && cx < width_ && cy < height_ && !Cell(cx, cy).expired())
        return;
    const std::int32_t w = WidthOf(window.get());
    const std::int32_t h = HeightOf(window.get());
    // Growth to the left shifts the old cells right by the window's width. In a 1 by 1 grid with
    // the target at (0, 0) and a step of (-1, 0), the grid becomes two wide, the target moves to
    // (1, 0) and the window gets (0, 0).
    if (cx < 0)
        ResizeMatrix(width_ + w, height_, w, 0);
    else if (cx > width_ - w)
        ResizeMatrix(width_ + w, height_, 0, 0);
    // The resize above changes columns only, so the row worked out earlier still holds.
    if (cy < 0)
        ResizeMatrix(width_, height_ + h, 0, h);
    else if (cy > height_ - h)
        ResizeMatrix(width_, height_ + h, 0, 0);
    // Looked up again because a shift to the right or down has changed the target's cell.
    if (GetControlCoordinates(target, tx, ty))
        AddControlToMatrix(tx + step.x, ty + step.y, window);
}

void AnchorManager::AnchorGroup::ResizeMatrix(std::int32_t newWidth, std::int32_t newHeight,
                                              std::int32_t shiftX, std::int32_t shiftY) {
    newWidth = std::max(0, newWidth);
    newHeight = std::max(0, newHeight);
    std::vector<std::weak_ptr<Control>> cells(std::size_t(newWidth) * std::size_t(newHeight));
    for (std::int32_t x = 0; x < width_; ++x) {
        for (std::int32_t y = 0; y < height_; ++y) {
            const std::int64_t nx = std::int64_t(x) + shiftX;
            const std::int64_t ny = std::int64_t(y) + shiftY;
            // The index uses the new height, as cells are stored by column: going from 2 by 1 to 2
            // by 2, cell (1, 0) moves from index 1 to index 2. Cells that land outside the new
            // grid are dropped.
            if (nx >= 0 && ny >= 0 && nx < newWidth && ny < newHeight)
                cells[std::size_t(nx) * std::size_t(newHeight) + std::size_t(ny)] = Cell(x, y);
        }
    }
    // Stored after the copy, because Cell() finds the old cells through the old height.
    cells_ = std::move(cells);
    width_ = newWidth;
    height_ = newHeight;
}

void AnchorManager::AnchorGroup::Save(pugi::xml_node& parent) const {
    pugi::xml_node group = parent.append_child("anchored_group_gump");
    group.append_attribute("matrix_w") = width_;
    group.append_attribute("matrix_h") = height_;
    for (std::int32_t y = 0; y < height_; ++y) {
        for (std::int32_t x = 0; x < width_; ++x) {
            const std::shared_ptr<Control> window = Cell(x, y).lock();
            // The cast of a null pointer gives null, so this skips empty cells as well as windows
            // that cannot be saved.
            const ISavableGump* savable = dynamic_cast<const ISavableGump*>(window.get());
            if (!savable)
                continue;
            pugi::xml_node element = group.append_child("gump");
            savable->Save(element);
            element.append_attribute("matrix_x") = x;
            element.append_attribute("matrix_y") = y;
        }
    }
}

// The returned list holds strong references, so the windows stay alive while a caller goes through
// it. The linear search keeps grid order.
std::vector<std::shared_ptr<Control>> AnchorManager::AnchorGroup::Members() const {
    std::vector<std::shared_ptr<Control>> members;
    for (const std::weak_ptr<Control>& cell : cells_) {
        std::shared_ptr<Control> window = cell.lock();
        if (window && std::find(members.begin(), members.end(), window) == members.end())
            members.push_back(std::move(window));
    }
    return members;
}

// ---- AnchorManager ----

std::shared_ptr<AnchorManager::AnchorGroup> AnchorManager::Get(const Control* window) const {
    for (const Entry& entry : entries_) {
        // The address alone is not enough: an entry of a freed window may match a new window at
        // the same address, so the entry's own window must still be alive.
        if (entry.Key == window && !entry.Window.expired())
            return entry.Group;
    }
    return nullptr;
}

void AnchorManager::Set(const std::shared_ptr<Control>& window, std::shared_ptr<AnchorGroup> group) {
    // Entries of freed windows go too: their address may come back with another window.
    std::erase_if(entries_,
                  [&](const Entry& entry) { return entry.Key == window.get() || entry.Window.expired(); });
    // A window recorded again goes to the back of the list, which can change the order in which
    // groups are saved.
    if (window && group)
        entries_.push_back({window.get(), window, std::move(group)});
}

// Picks the overlapping window of the same anchor type whose top-left corner is nearest, by
// horizontal plus vertical distance. On a tie the earlier one in the manager's list wins.
std::shared_ptr<Control>
AnchorManager::ClosestOverlappingControl(const std::shared_ptr<Control>& window) const {
    const IAnchorable* self = Anchorable(window.get());
    if (!self || window->get_IsDisposed())
        return nullptr;
    std::shared_ptr<Control> closest;
    // Also a limit: a window at this distance or farther is not picked.
    std::int64_t best = 99999;
    for (const std::shared_ptr<Control>& other : manager_.get_Gumps()) {
        const IAnchorable* anchorable = Anchorable(other.get());
        if (other->get_IsDisposed() || !anchorable ||
            anchorable->get_AnchorType() != self->get_AnchorType() || !IsOverlapping(*window, *other))
            continue;
        const std::int64_t distance =
            std::llabs(std::int64_t(window->X) - other->X) + std::llabs(std::int64_t(window->Y) - other->Y);
        if (distance < best) {
            best = distance;
            closest = other;
        }
    }
    return closest;
}

bool AnchorManager::IsOverlapping(const Control& a, const Control& b) {
    if (&a == &b)
        return false;
    const std::int64_t ax = a.X, ay = a.Y, bx = b.X, by = b.Y;
    // Edges that just touch count as overlapping: a window at X 0 with width 100 meets one at X
    // 100.
    return by + b.Height >= ay && ay + a.Height >= by && ax + a.Width >= bx && bx + b.Width >= ax;
}

// Compares the offsets as percentages of the target's size, so a wide, flat target does not favour
// its sides. For a 200 by 50 target at (0, 0) and a window at (100, 30), px is 50 and py is 60, so
// the window goes below. Equal values choose above or below; a zero size counts as 0 and avoids a
// division by zero.
AnchorManager::Direction AnchorManager::GetAnchorDirection(const Control& window, const Control& target) {
    const std::int64_t px =
        target.Width == 0 ? 0 : std::llabs(std::int64_t(window.X) - target.X) * 100 / target.Width;
    const std::int64_t py =
        target.Height == 0 ? 0 : std::llabs(std::int64_t(window.Y) - target.Y) * 100 / target.Height;
    if (px > py) {
        // Left of the target the window must step back by its own width, to the right by the
        // target's. The reference is the window whose size sets the step, and it points at an
        // argument, so the result must not outlive either window.
        if (window.X <= target.X)
            return {&window, {-WidthOf(&window), 0}};
        return {&target, {WidthOf(&target), 0}};
    }
    if (window.Y <= target.Y)
        return {&window, {0, -HeightOf(&window)}};
    return {&target, {0, HeightOf(&target)}};
}

Platform::Point AnchorManager::GetCandidateDropLocation(const std::shared_ptr<Control>& window,
                                                        const std::shared_ptr<Control>& target) const {
    const Platform::Point current{window->X, window->Y};
    const IAnchorable* a = Anchorable(window.get());
    const IAnchorable* b = Anchorable(target.get());
    // The window's present place stands for "no snap", also for a window that is already in a
    // group.
    if (!a || !b || a->get_AnchorType() != b->get_AnchorType() || Get(window.get()))
        return current;
    const Direction direction = GetAnchorDirection(*window, *target);
    const std::shared_ptr<AnchorGroup> group = Get(target.get());
    if (group && !group->IsEmptyDirection(window, target.get(), direction.Step))
        return current;
    const IAnchorable* reference = Anchorable(direction.Reference);
    // The step counts cells and the reference gives the pixels per cell. A window two columns wide
    // with 60-pixel cells, snapped left of a target at X 300, lands at 300 - 2 * 60 = 180. The
    // step's other component is 0, which lines the window up with the target.
    return {target->X + direction.Step.x * reference->get_GroupMatrixWidth(),
            target->Y + direction.Step.y * reference->get_GroupMatrixHeight()};
}

// Records the snap in the grid and the entries but does not move the window;
// GetCandidateDropLocation gives the matching place.
void AnchorManager::DropControl(const std::shared_ptr<Control>& window,
                                const std::shared_ptr<Control>& target) {
    const IAnchorable* a = Anchorable(window.get());
    const IAnchorable* b = Anchorable(target.get());
    if (!a || !b || window == target || a->get_AnchorType() != b->get_AnchorType() || Get(window.get()))
        return;
    const Direction direction = GetAnchorDirection(*window, *target);
    std::shared_ptr<AnchorGroup> group = Get(target.get());
    if (!group) {
        group = std::make_shared<AnchorGroup>(target);
        // A new group holds only the target, so the cells beside it are outside the grid and the
        // test below passes; no group of one is left behind.
        Set(target, group);
    }
    if (!group->IsEmptyDirection(window, target.get(), direction.Step))
        return;
    group->AnchorControlAt(window, target.get(), direction.Step);
    Set(window, group);
}

void AnchorManager::DetachControl(const Control* window) {
    const std::shared_ptr<AnchorGroup> group = Get(window);
    if (!group)
        return;
    const std::vector<std::shared_ptr<Control>> members = group->Members();
    // A group of two ends altogether, since one remaining window has nothing to be anchored to. In
    // a larger group the others stay together, even if the gap separates them.
    if (members.size() == 2) {
        for (const std::shared_ptr<Control>& member : members) {
            group->DetachControl(member.get());
            Set(member, nullptr);
        }
        return;
    }
    group->DetachControl(window);
    std::erase_if(entries_, [&](const Entry& entry) { return entry.Key == window; });
}

void AnchorManager::DisposeAllControls(const Control* window) {
    const std::shared_ptr<AnchorGroup> group = Get(window);
    if (!group)
        return;
    // The entries go before the windows are disposed, so a Dispose that asks for its group finds
    // none. The local pointer keeps the group alive until the loop has its members.
    std::erase_if(entries_, [&](const Entry& entry) { return entry.Group == group; });
    for (const std::shared_ptr<Control>& member : group->Members())
        member->Dispose();
}

void AnchorManager::Save(pugi::xml_node& parent) const {
    std::vector<const AnchorGroup*> written;
    for (const Entry& entry : entries_) {
        // Several entries share a group, so it is written at its first live entry and skipped
        // afterwards. A group whose windows are all freed is not written.
        if (entry.Window.expired() ||
            std::find(written.begin(), written.end(), entry.Group.get()) != written.end())
            continue;
        written.push_back(entry.Group.get());
        entry.Group->Save(parent);
    }
}
