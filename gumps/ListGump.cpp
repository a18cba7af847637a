// ListGump: the list window of one opening of a product drop-down, and its option rows.
#include "gumps/ListGump.h"

#include <algorithm>

#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/UIManager.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Gumps {

using Controls::VesmarLook;
using Controls::VesmarPalette;
using Controls::VesmarPanel;

// Shows a drop-down's options in a modal window by its box and reports the picked one back to that
// box. Open makes the window through Create, which needs two steps: the constructor takes size and
// place from the box, and AddRows runs only afterwards, because the rows' handlers use
// weak_from_this, which is empty during construction. A left release on a row then updates the
// box, tells its listeners and disposes the list. Update ends the list early when the box is gone.
ListGump::Row::Row(std::int32_t index, const std::u16string& caption, std::int32_t width, bool selected)
    : Index(index) {
    Width = width;
    Height = RowHeight;
    CanMove = false;
    AcceptsMouse = true;
    Caption = VesmarLook::Caption(caption, selected ? VesmarPalette::CaptionGold : VesmarPalette::Text);
    HoverCaption = VesmarLook::Caption(caption, VesmarPalette::CaptionHover);
}

bool ListGump::Row::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const bool hovered = VesmarLook::Hovered(*this, true);
    RenderedText* caption = hovered ? HoverCaption : Caption;
    const float d = depth;
    // The closure runs later, so it works on copies; depth is a reference that may move on in the
    // base call below.
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        if (hovered)
            VesmarPanel::Fill(batcher, VesmarPalette::Hover, x, y, w, h, 1, d);
        VesmarLook::Draw(caption, batcher, x + 6, y + (h - VesmarLook::Height(caption)) / 2, d, 1);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void ListGump::Row::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return;
    // Handlers get the index by mutable reference, so a copy is raised and Index cannot be changed
    // by them.
    std::int32_t index = Index;
    Picked.Raise(this, index);
}

void ListGump::Row::Dispose() {
    VesmarLook::Destroy(Caption);
    VesmarLook::Destroy(HoverCaption);
    Control::Dispose();
}

ListGump::ListGump(::World& world, std::shared_ptr<Controls::VesmarCombobox> box)
    : Gump(world), Box(std::move(box)) {
    IsModal = true;
    ClosesOnOutsideClick = true;
    Layer = 0;
    CanMove = false;
    AcceptsMouse = true;
    ClipsChildren = true;
    AcceptsKeyboard = false;

    // Counting in 64 bits keeps the height product from overflowing before it is capped. With a
    // MaxListHeight of 200, 5 options give 90 and 20 options give 200 instead of 360.
    const std::int64_t count = std::int64_t(Box->Items.size());
    const std::int32_t listHeight =
        std::int32_t(std::min<std::int64_t>(Row::RowHeight * count, Box->MaxListHeight));
    const std::shared_ptr<Control> parent = Box->get_Parent();
    const std::int32_t boxX = Box->get_ParentX() + Box->X + (parent ? parent->Offset.x : 0);
    const std::int32_t boxY = Box->get_ParentY() + Box->Y + (parent ? parent->Offset.y : 0);
    const std::shared_ptr<UIManager> manager = Manager();
    const std::int32_t clientHeight = manager ? manager->get_ClientBounds().height : 0;
    set_OwnPlace(Controls::VesmarCombobox::ListPlace(boxX, boxY, Box->Height, listHeight + 2, clientHeight));
    Width = Box->Width;
    // The 2 extra pixels are the frame, one on each side; Create takes them off again for the
    // rows.
    Height = listHeight + 2;
}

std::shared_ptr<ListGump> ListGump::Create(::World& world, std::shared_ptr<Controls::VesmarCombobox> box) {
    auto list = std::make_shared<ListGump>(world, std::move(box));
    list->AddRows(list->Height - 2);
    return list;
}

void ListGump::AddRows(std::int32_t listHeight) {
    const std::int64_t count = std::int64_t(Box->Items.size());
    // Rows that exceed the cap are 15 narrower, which leaves a strip free at the right. In a box
    // 150 wide with a cap of 200, 11 options (198) get rows of 148, and 12 options (216) get rows
    // of 133.
    const bool fits = Row::RowHeight * count <= Box->MaxListHeight;
    const std::int32_t rowWidth = Width - 2 - (fits ? 0 : 15);
    const std::shared_ptr<Controls::ScrollArea> area =
        Controls::ScrollArea::Create(1, 1, Width - 2, listHeight, false);
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int32_t index = std::int32_t(i);
        auto row =
            std::make_shared<Row>(index, Box->Items[std::size_t(i)], rowWidth, index == Box->SelectedIndex);
        row->Y = Row::RowHeight * index;
        // The list holds the rows and they hold this handler, so a strong pointer here would be a
        // cycle that keeps the list alive. The locked pointer lasts until the handler returns,
        // past Dispose.
        row->Picked.Add([self = weak_from_this()](Control*, std::int32_t& picked) {
            const auto list = std::static_pointer_cast<ListGump>(self.lock());
            if (!list)
                return;
            // The box shows the pick before its listeners run, so they find it up to date.
            list->Box->Show(picked);
            list->Box->OnOptionSelected.Raise(list->Box.get(), picked);
            list->Dispose();
        });
        area->Add(row);
    }
    Add(area);
}

void ListGump::Open(Controls::VesmarCombobox& box) {
    // A box outside a window, or a missing manager, opens nothing. The box must itself be in
    // shared ownership for shared_from_this below.
    const std::shared_ptr<Gump> window = std::dynamic_pointer_cast<Gump>(box.get_RootParent());
    const std::shared_ptr<UIManager> manager = Manager();
    if (!window || !manager)
        return;
    manager->Add(ListGump::Create(
        window->World, std::static_pointer_cast<Controls::VesmarCombobox>(box.shared_from_this())));
}

void ListGump::Update() {
    if (!Box || Box->get_IsDisposed()) {
        Dispose();
        return;
    }
    Gump::Update();
}

bool ListGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed() || !IsVisible)
        return false;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    // The raised depth stays local; the caller's depth is left as it was.
    const float d = depth + 100;
    const std::weak_ptr<Control> self = weak_from_this();
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        const std::shared_ptr<Control> window = self.lock();
        if (!window)
            return false;
        VesmarPanel::Fill(batcher, VesmarPalette::Dark, x, y, w, h, 1, d);
        VesmarPanel::Outline(batcher, VesmarPalette::Gold, x, y, w, h, 1, d);
        // The rows go into a list of their own at draw time, so that they are drawn between
        // ClipBegin and ClipEnd. The call names Control's version because the virtual one would
        // come back to this method and queue the frame again.
        UIRenderLists rows;
        float rowDepth = d;
        window->Control::AddToRenderLists(rows, x, y, rowDepth);
        if (batcher.ClipBegin(x + 1, y + 1, w - 2, h - 2)) {
            rows.Draw(batcher);
            batcher.ClipEnd();
        }
        return true;
    });
    return true;
}

} // namespace Game::UI::Gumps
