// PopupMenuGump: the context menu.
#include "gumps/PopupMenuGump.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/clilocs/ClilocLoader.h"
#include "game/World.h"
#include "network/NetClientExtExtended.h"
#include "render/RenderedText.h"
#include "ui/controls/Button.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ResizePic.h"

using namespace Game::UI::Controls;

namespace {

// Turns a server's entry list into rows of text, each under a hit box, and reports the chosen row
// back over the network. Create constructs the menu and then runs the layout, which fixes the
// sizes and records every row's unscrolled place. FitHeight may afterwards cut the menu down to a
// number of rows, and from then on the wheel moves that window by hiding and shifting the same
// controls. Mouse releases are tested against the boxes where they stand at that moment, so
// scrolling needs no separate bookkeeping.
constexpr std::uint16_t Background = 2620;
constexpr std::uint16_t ArrowNormal = 5606;
constexpr std::uint16_t ArrowPressed = 5602;

} // namespace

// Takes five bits each for red, green and blue from the high end down and ignores the top bit. Red
// lands in bits 8 to 15, green above it, blue highest, and the lowest byte is a full 0xFF: 0x7C00
// has red 31, widened to 255, and gives 0x0000FFFF.
std::uint32_t PopupMenuGump::StartColour(std::uint16_t colour) {
    // Rounded down: 0, 8, 16, 24, 32, 41, ..., 246, 255.
    const auto widen = [](std::uint32_t c) { return c * 255 / 31; };
    const std::uint32_t r = widen((colour >> 10) & 31);
    const std::uint32_t g = widen((colour >> 5) & 31);
    const std::uint32_t b = widen(colour & 31);
    return r << 8 | g << 16 | b << 24 | 0xFF;
}

PopupMenuGump::PopupMenuGump(::World& world, PopupMenuData data) : Gump(world, 0, 0), data_(std::move(data)) {
    AcceptsKeyboard = false;
    AcceptsMouse = false;
    CanMove = false;
    CanCloseWithRightClick = true;
}

std::shared_ptr<PopupMenuGump> PopupMenuGump::Create(::World& world, PopupMenuData data,
                                                     const ClilocLoader* clilocs) {
    // The result is never null, but it may already be disposed when the layout found nothing to
    // show.
    std::shared_ptr<PopupMenuGump> menu(new PopupMenuGump(world, std::move(data)));
    menu->Build(clilocs);
    return menu;
}

void PopupMenuGump::Build(const ClilocLoader* clilocs) {
    auto background = std::make_shared<ResizePic>(Background);
    background->Alpha = 0.75f;
    Add(background);
    std::int32_t w = 0;
    // The 20 is a margin of 10 above and 10 below the rows, which is why y starts at 10.
    std::int32_t h = 20;
    std::int32_t y = 10;
    bool arrow = false;
    std::vector<std::pair<std::shared_ptr<HitBox>, std::shared_ptr<Label>>> rows;
    for (const PopupMenuItem& item : data_.Items) {
        const std::u16string text =
            clilocs ? clilocs->GetString(item.Cliloc) : ClilocLoader::MissingText(item.Cliloc);
        std::shared_ptr<Label> label;
        if (item.ReplacedHue != 0) {
            // Coloured through the fonts' HTML colouring, for this entry only.
            label = std::make_shared<Label>(u"", true, item.Hue, 0, 1, FontStyle::None, TEXT_ALIGN_TYPE::Left,
                                            true);
            // The colour is set while the label is still empty, so it is in place when the text
            // arrives.
            if (RenderedText* rendered = label->get_RenderedText())
                rendered->HtmlColor = StartColour(item.ReplacedHue);
            label->set_Text(text);
        } else {
            label = std::make_shared<Label>(text, true, item.Hue, 0, 1);
        }
        label->X = 10;
        label->Y = y;
        label->AcceptsMouse = false;
        auto box = std::make_shared<HitBox>(10, y, label->Width, label->Height, u"", 0.25f);
        const std::uint16_t index = item.Index;
        box->add_MouseEnter([this, index](Control*, MouseEventArgs&) { selected_ = index; });
        Add(box);
        Add(label);
        rows.emplace_back(box, label);
        // Only the first entry with flag 0x02 gets an arrow. From that entry on, rows are still
        // created and y still advances, but w and h stop growing: two rows of 18 before it give 20
        // + 36 + 20 = 76.
        if ((item.Flags & 0x02) != 0 && !arrow) {
            auto button = std::make_shared<Button>(0, ArrowNormal, ArrowPressed, ArrowPressed);
            button->X = 20;
            button->Y = y;
            Add(button);
            h += 20;
            arrow = true;
        }
        y += label->Height;
        if (!arrow) {
            h += label->Height;
            w = std::max(w, label->Width);
        }
    }
    // Leaving here keeps entries_ empty, so a later FitHeight returns early and never reaches
    // ScrollTo, which reads entries_[0].
    if (w <= 0) {
        Dispose();
        return;
    }
    background->Width = w + 20;
    background->Height = h;
    // The final width is known only after the loop, so the boxes are widened here and a short text
    // can be hit across the whole row. There is one row per item, in order, so i fits both lists.
    // The raw pointers rely on the menu keeping these controls as children.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].first->Width = w;
        entries_.push_back(
            {rows[i].first.get(), rows[i].second.get(), rows[i].first->Y, data_.Items[i].Index});
    }
    arrow_ = arrow;
    Width = w + 20;
    Height = h;
    WantsUpdateSize = false;
}

void PopupMenuGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return Gump::OnMouseUp(x, y, button);
    // A release beside the entries (the frame is wider than their boxes) is no choice.
    for (const Entry& entry : entries_) {
        const Control& box = *entry.box;
        // Rows scrolled out are invisible and cannot be chosen. The 64-bit sum keeps a large
        // coordinate from overflowing.
        if (box.IsVisible && x >= box.X && x < std::int64_t(box.X) + box.Width && y >= box.Y &&
            y < std::int64_t(box.Y) + box.Height) {
            selected_ = entry.index;
            NetClientExt::Send_PopupMenuSelection(World.Net(), data_.Serial, selected_);
            Dispose();
            return;
        }
    }
}

void PopupMenuGump::FitHeight(std::int32_t room) {
    // A menu with the arrow shows only the entries before it, and is small already.
    if (arrow_ || entries_.empty() || Height <= room)
        return;
    std::int32_t height = 20;
    shown_ = 0;
    for (const Entry& entry : entries_) {
        // The first row is taken even if it alone exceeds the room, so shown_ is at least 1. With
        // 18-pixel rows and a room of 100, four rows give 92 and a fifth would give 110, so four
        // stay.
        if (shown_ > 0 && height + entry.box->Height > room)
            break;
        height += entry.box->Height;
        ++shown_;
    }
    Height = height;
    for (const std::shared_ptr<Control>& child : get_Children())
        if (auto* background = dynamic_cast<ResizePic*>(child.get()))
            background->Height = height;
    ScrollTo(0);
}

void PopupMenuGump::ScrollTo(std::int32_t first) {
    const std::int32_t count = std::int32_t(entries_.size());
    // Ten entries with four shown allow a first row of 0 to 6; a request for 9 becomes 6 and -1
    // becomes 0.
    first_ = std::clamp(first, 0, std::max(0, count - shown_));
    // Moves the first shown row to where entry 0 was laid out. With rows at 10, 28 and 46, first_
    // = 2 shifts all by 36 and puts the third at 10. Starting from the stored y keeps repeated
    // scrolling from adding up.
    const std::int32_t shift = entries_[std::size_t(first_)].y - entries_[0].y;
    for (std::int32_t i = 0; i < count; ++i) {
        const Entry& entry = entries_[std::size_t(i)];
        const bool shown = i >= first_ && i < first_ + shown_;
        entry.box->Y = entry.y - shift;
        entry.label->Y = entry.y - shift;
        entry.box->IsVisible = shown;
        entry.label->IsVisible = shown;
    }
}

void PopupMenuGump::OnMouseWheel(MouseEventType direction) {
    // Zero means FitHeight never cut the menu, so the wheel goes to the base class.
    if (shown_ <= 0)
        return Gump::OnMouseWheel(direction);
    if (direction == MouseEventType::WheelScrollUp)
        ScrollTo(first_ - 1);
    else if (direction == MouseEventType::WheelScrollDown)
        ScrollTo(first_ + 1);
}
