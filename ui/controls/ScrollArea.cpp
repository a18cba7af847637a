// ScrollArea: a container that shows its content through a clipped viewport and scrolls it with its
// bar, whose range follows the content's height.
#include "ui/controls/ScrollArea.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "render/EldmoorBatcher2D.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/ScrollBar.h"
#include "ui/controls/ScrollFlag.h"

namespace Game::UI::Controls {

namespace {

// Keeps a scroll bar as child 0 and the content as children 1 onward, and draws that content
// clipped and shifted up by the bar's value. The Create overloads build the area and insert the
// bar; measuring, wheel input and drawing fetch it through get_ScrollBar and stop when there is
// none. Each Update measures the content, sets the bar's range and hands the scroll shift to the
// children. AddToRenderLists queues the bar in the caller's lists and leaves the content to a
// command that reads the value again when it runs.
std::int32_t Clamp32(std::int64_t value) {
    return std::int32_t(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

// Each child adds one plus its own descendants, so a child that holds two plain controls adds 3.
std::int32_t CountBelow(const Control& control) {
    std::int64_t count = 0;
    for (const std::shared_ptr<Control>& child : control.get_Children())
        count += 1 + CountBelow(*child);
    return Clamp32(count);
}

} // namespace

ScrollArea::ScrollArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       std::int32_t scrollMaxHeight, bool standardBar)
    : ScrollMaxHeight(scrollMaxHeight), UseStandardBar(standardBar) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
    AcceptsMouse = true;
    ClipsChildren = true;
    WantsUpdateSize = false;
    // Dragging on the area drags its window.
    CanMove = true;
    ScrollbarBehaviour = 0;
}

// The bar must land at index 0, because the measuring and drawing loops start at index 1 and
// get_ScrollBar looks at the front. The maximum set here is provisional:
// CalculateScrollBarMaxValue replaces it with one taken from the content.
void ScrollArea::Adopt(const std::shared_ptr<ScrollBarBase>& bar) {
    bar->set_MinValue(0);
    bar->set_MaxValue(ScrollMaxHeight >= 0 ? ScrollMaxHeight : Height);
    Insert(0, bar);
}

std::shared_ptr<ScrollArea> ScrollArea::Create(std::int32_t x, std::int32_t y, std::int32_t width,
                                               std::int32_t height, bool normalScrollbar,
                                               std::int32_t scrollMaxHeight) {
    std::shared_ptr<ScrollArea> area(new ScrollArea(x, y, width, height, scrollMaxHeight, normalScrollbar));
    std::shared_ptr<ScrollBarBase> bar;
    if (normalScrollbar) {
        bar = std::make_shared<ScrollBar>(width - 14, 0, height);
    } else {
        bar = std::make_shared<ScrollFlag>();
        bar->X = width - 19;
        // The flag's constructor leaves the height of its art here. Its travel is the height less
        // that art, so without this line it would have no room to move.
        bar->Height = height;
        // Done after the flag is placed from the width as given: a width of 200 puts the flag at
        // 181 and makes the area 215 wide.
        area->Width += 15;
    }
    area->Adopt(bar);
    return area;
}

std::shared_ptr<ScrollArea> ScrollArea::Create(std::int32_t x, std::int32_t y, std::int32_t width,
                                               std::int32_t height, std::shared_ptr<ScrollBarBase> bar,
                                               std::int32_t scrollMaxHeight) {
    std::shared_ptr<ScrollArea> area(new ScrollArea(x, y, width, height, scrollMaxHeight, true));
    // A null bar is accepted and nothing is inserted, so slot 0 stays open for whatever the caller
    // puts there first.
    if (bar) {
        bar->X = width - 14;
        bar->Y = 0;
        bar->Height = height;
        area->Adopt(bar);
    }
    return area;
}

std::shared_ptr<ScrollBarBase> ScrollArea::get_ScrollBar() const {
    // Checked by type: a caller that put something else first gets an area that does not scroll.
    const auto& children = get_Children();
    return children.empty() ? nullptr : std::dynamic_pointer_cast<ScrollBarBase>(children.front());
}

void ScrollArea::CalculateScrollBarMaxValue() {
    const std::shared_ptr<ScrollBarBase> bar = get_ScrollBar();
    if (!bar)
        return;
    // Reset on each pass because the range below subtracts it; a ScrollMaxHeight of 0 or more
    // replaces the area's own height as the visible height.
    bar->Height = ScrollMaxHeight >= 0 ? ScrollMaxHeight : Height;
    // Read before the range changes. A bar at 300 of 300 whose content grows by 40 moves on to
    // 340. A maximum of 0 does not count as the end, or content that first outgrows the area would
    // jump to its bottom.
    const bool atEnd = bar->get_Value() == bar->get_MaxValue() && bar->get_MaxValue() != 0;
    // Both start at 0, so the extent includes the area's origin: one child from 20 to 120 gives
    // 120, and another starting at -30 makes it 150.
    std::int64_t top = 0;
    std::int64_t bottom = 0;
    const auto& children = get_Children();
    for (std::size_t i = 1; i < children.size(); ++i) {
        const Control& child = *children[i];
        if (!child.IsVisible || child.get_IsDisposed())
            continue;
        top = std::min<std::int64_t>(top, child.Y);
        bottom = std::max<std::int64_t>(bottom, std::int64_t(child.Y) + child.Height);
    }
    const std::int64_t content = std::llabs(top) + std::llabs(bottom);
    // With an empty scissor rectangle, content of 500 under a bar 200 high gives a range of 300.
    // Content that fits gives 0.
    const std::int64_t range =
        std::max<std::int64_t>(content + ScissorRectangle.y - bar->Height - ScissorRectangle.height, 0);
    if (range > 0) {
        bar->set_MaxValue(Clamp32(range));
        if (atEnd)
            bar->set_Value(bar->get_MaxValue());
    } else {
        bar->set_MaxValue(0);
        bar->set_Value(0);
    }
    bar->UpdateOffset(0, Offset.y);
    // A value of 120 shifts the children by -120 when the scissor top is 0. The draw command
    // applies the same formula to each child's y, so the two must change together.
    const std::int32_t scrolled = Clamp32(std::int64_t(ScissorRectangle.y) - bar->get_Value());
    for (std::size_t i = 1; i < children.size(); ++i)
        children[i]->UpdateOffset(0, scrolled);
}

void ScrollArea::Update() {
    Control::Update();
    CalculateScrollBarMaxValue();
    const std::shared_ptr<ScrollBarBase> bar = get_ScrollBar();
    if (!bar)
        return;
    // Behaviour 1 shows the bar even with nothing to scroll and 0 shows it only with a range;
    // other values leave IsVisible as it was.
    if (ScrollbarBehaviour == 1)
        bar->IsVisible = true;
    else if (ScrollbarBehaviour == 0)
        bar->IsVisible = bar->get_MinValue() < bar->get_MaxValue();
}

void ScrollArea::ScrollToEnd() {
    // Measured first, so children added since the last update count towards the end that is
    // scrolled to.
    CalculateScrollBarMaxValue();
    if (const std::shared_ptr<ScrollBarBase> bar = get_ScrollBar())
        bar->set_Value(bar->get_MaxValue());
}

void ScrollArea::Clear() {
    const std::shared_ptr<ScrollBarBase> bar = get_ScrollBar();
    // A copy, so the loop stays valid and the children stay alive whatever disposal does to the
    // list. Without a bar every child is disposed.
    const std::vector<std::shared_ptr<Control>> children = get_Children();
    for (const std::shared_ptr<Control>& child : children) {
        if (child != bar)
            child->Dispose();
    }
}

void ScrollArea::OnMouseWheel(MouseEventType direction) {
    const std::shared_ptr<ScrollBarBase> bar = get_ScrollBar();
    if (!bar)
        return;
    const std::int64_t value = bar->get_Value();
    // set_Value brings the result back into the range: a step of 50 up from 20 asks for -30 and
    // stores 0.
    if (direction == MouseEventType::WheelScrollUp)
        bar->set_Value(Clamp32(value - bar->ScrollStep));
    else if (direction == MouseEventType::WheelScrollDown)
        bar->set_Value(Clamp32(value + bar->ScrollStep));
}

std::int32_t ScrollArea::DepthsUsed() const {
    return CountBelow(*this);
}

bool ScrollArea::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    const std::shared_ptr<ScrollBarBase> bar = get_ScrollBar();
    if (get_IsDisposed() || !bar)
        return false;
    bar->AddToRenderLists(lists, Clamp32(std::int64_t(x) + bar->X), Clamp32(std::int64_t(y) + bar->Y), depth);
    const float at = depth;
    // Reserves 0.01 for each descendant, the bar included, so a bar and three plain controls take
    // 0.04. The command below numbers its children from the depth before this reservation.
    depth += 0.01f * float(DepthsUsed());
    // Captured so that the area outlives the command, which uses it through a plain this pointer.
    const std::shared_ptr<Control> hold = weak_from_this().lock();
    lists.AddGumpNoAtlas([this, hold, x, y, at](EldmoorBatcher2D& batcher) {
        const std::shared_ptr<ScrollBarBase> scrollBar = get_ScrollBar();
        if (!scrollBar)
            return false;
        const Platform::Rectangle& s = ScissorRectangle;
        // The clip leaves out the 14 pixels at the right edge: a width of 200 gives 186, where a
        // bar placed at width - 14 begins. When ClipBegin fails the command leaves without
        // ClipEnd.
        if (!batcher.ClipBegin(Clamp32(std::int64_t(x) + s.x), Clamp32(std::int64_t(y) + s.y),
                               Clamp32(std::int64_t(Width) + s.width - 14),
                               Clamp32(std::int64_t(Height) + s.height)))
            return false;
        // The children go into a list of their own, drawn between ClipBegin and ClipEnd; queued in
        // the outer lists they would be drawn outside this clip.
        UIRenderLists content;
        float running = at;
        // By index with the child held: a child's drawing may change the list.
        for (std::size_t i = 1; i < get_Children().size(); ++i) {
            const std::shared_ptr<Control> child = get_Children()[i];
            if (!child->IsVisible)
                continue;
            running += 0.01f;
            child->AddToRenderLists(content, Clamp32(std::int64_t(x) + child->X),
                                    Clamp32(std::int64_t(y) + child->Y + s.y - scrollBar->get_Value()),
                                    running);
        }
        content.Draw(batcher);
        batcher.ClipEnd();
        return true;
    });
    return true;
}

} // namespace Game::UI::Controls
