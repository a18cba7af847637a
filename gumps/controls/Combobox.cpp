// Combobox: a framed field showing the chosen entry, whose left click opens the list window.
#include "gumps/controls/Combobox.h"

#include <algorithm>
#include <any>

#include "config/Settings.h"
#include "core/SaturatingConvert.h"
#include "base/text/StringHelper.h"
#include "gumps/controls/ControlHelpers.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/UIManager.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HoveredLabel.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/ScrollArea.h"

namespace Game::UI::Controls {

namespace {

// Draws a field with the chosen entry and, on a left click, opens a modal list of the entries over
// it. The field hands the list a copy of its place, width, texts and font plus a reference to
// itself; a row click goes back through set_SelectedIndex, which changes the label and raises the
// event, and then the list closes. Field and list both draw late: they queue a command holding a
// weak reference, and their children are gathered only when that command runs.
constexpr std::uint16_t FrameArt = 3000;
constexpr std::uint16_t ArrowArt = 252;
constexpr std::uint16_t TextHue = 1107;
constexpr std::int32_t FieldHeight = 25;
constexpr std::int32_t ListRowHeight = 15;

// The three languages read their texts in the Unicode font 1.
std::uint8_t RowFont(bool unicode, std::uint8_t font) {
    // In the three languages the caller's font number is dropped for font 1; in the others it is
    // used as given, with the non-Unicode set.
    return unicode ? 1 : font;
}

// Queues the control's children into a private set of lists and draws them clipped to the rectangle.
void DrawClipped(Control& control, EldmoorBatcher2D& batcher, std::int32_t x, std::int32_t y, float depth) {
    UIRenderLists content;
    float running = depth;
    // The qualified call takes the base version on purpose. A virtual call would reach the
    // override that queued this drawing and only queue another command, so the children would
    // never be drawn.
    control.Control::AddToRenderLists(content, x, y, running);
    // ClipEnd is paired with a ClipBegin that succeeded; when the clip is refused, nothing is
    // drawn and nothing has to be ended.
    if (!batcher.ClipBegin(x, y, control.Width, control.Height))
        return;
    content.Draw(batcher);
    batcher.ClipEnd();
}

} // namespace

// The setting is read again on each call, so a list opened after a language change uses the new
// font, while a field built earlier keeps the one its label was made with. The codes match in
// either ASCII case.
bool Combobox::UsesUnicodeFont() {
    const std::string language = Settings::Current ? Settings::Current->Language : std::string();
    for (const char* wide : {"CHT", "KOR", "JPN"}) {
        if (StringHelper::EqualsIgnoreAsciiCase(language, wide))
            return true;
    }
    return false;
}

// The constructor is private, so a box is born here under a shared_ptr. The mouse and drawing code
// depend on that, since they call shared_from_this and weak_from_this.
std::shared_ptr<Combobox> Combobox::Create(std::int32_t x, std::int32_t y, std::int32_t width,
                                           std::vector<std::u16string> items, std::int32_t selected,
                                           std::int32_t maxHeight, bool showArrow,
                                           const std::u16string& emptyString, std::uint8_t font) {
    std::shared_ptr<Combobox> box(new Combobox());
    box->X = x;
    box->Y = y;
    box->Width = width;
    box->Height = FieldHeight;
    box->ClipsChildren = true;
    // Stored before the items: no event.
    box->selectedIndex_ = selected;
    box->Font = font;
    box->Items = std::move(items);
    box->MaxHeight = maxHeight;

    auto frame = std::make_shared<ResizePic>(FrameArt);
    frame->Width = width;
    frame->Height = FieldHeight;
    box->Add(frame);

    // An index outside the items, such as the default -1, shows emptyString instead.
    // selectedIndex_ still keeps the number as it was given, so get_SelectedIndex can return a
    // value that names no entry.
    const bool inRange = selected >= 0 && std::size_t(selected) < box->Items.size();
    const std::u16string text = inRange ? box->Items[std::size_t(selected)] : emptyString;
    const bool unicode = UsesUnicodeFont();
    box->Label = std::make_shared<Controls::Label>(text, unicode, TextHue, 0, RowFont(unicode, font));
    box->Label->X = 2;
    box->Label->Y = 5;
    box->Add(box->Label);

    if (showArrow)
        box->Add(std::make_shared<GumpPic>(width - 18, 2, ArrowArt, 0));
    return box;
}

// The index and label change before the event is raised, so a handler already reads the new
// choice. Choosing the current entry again raises the event again; there is no test for an
// unchanged index.
void Combobox::set_SelectedIndex(std::int32_t index) {
    if (index < 0 || std::size_t(index) >= Items.size())
        return;
    selectedIndex_ = index;
    if (Label)
        Label->set_Text(Items[std::size_t(index)]);
    OnOptionSelected.Raise(this, index);
}

bool Combobox::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    const std::weak_ptr<Control> self = weak_from_this();
    const float at = depth;
    // The command runs after this call has returned, when the box may be gone. It therefore locks
    // a weak reference and draws nothing if that fails, and it uses the depth copied now, because
    // the reference parameter must not be kept.
    lists.AddGumpNoAtlas([self, x, y, at](EldmoorBatcher2D& batcher) {
        if (const std::shared_ptr<Control> box = self.lock())
            DrawClipped(*box, batcher, x, y, at);
        return true;
    });
    return true;
}

void Combobox::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left) {
        const std::shared_ptr<UIManager> manager = Manager();
        const auto window = std::dynamic_pointer_cast<Gumps::Gump>(get_RootParent());
        const auto self = std::static_pointer_cast<Combobox>(shared_from_this());
        // A box whose root is not a Gump opens no list, since the list needs that window's World.
        if (manager && window) {
            // The list starts at the field's own top, covering it, and is moved up when MaxHeight
            // would pass the bottom edge. With a client height of 600 and MaxHeight 200, a field
            // at 500 gives a list at 400. MaxHeight is used here rather than the real height, so a
            // list of two rows is moved as well.
            std::int32_t top = Clamp32(std::int64_t(get_ParentY()) + Y + Offset.y);
            const std::int32_t clientHeight = manager->get_ClientBounds().height;
            if (top < 0)
                top = 0;
            else if (std::int64_t(top) + MaxHeight > clientHeight)
                top = Clamp32(std::int64_t(clientHeight) - MaxHeight);
            const std::int32_t left = Clamp32(std::int64_t(get_ParentX()) + X);
            manager->Add(ComboboxGump::Create(window->World, left, top, Width, MaxHeight, Items, Font, self));
        }
    }
    Control::OnMouseUp(x, y, button);
}

// ---- List window ----

Combobox::ComboboxGump::ComboboxGump(::World& world, std::int32_t x, std::int32_t y) : Gump(world) {
    AcceptsKeyboard = false;
    CanMove = false;
    AcceptsMouse = true;
    ClipsChildren = true;
    IsModal = true;
    ClosesOnOutsideClick = true;
    Layer = 0;
    X = x;
    Y = y;
}

std::shared_ptr<Combobox::ComboboxGump>
Combobox::ComboboxGump::Create(::World& world, std::int32_t x, std::int32_t y, std::int32_t minWidth,
                               std::int32_t maxHeight, const std::vector<std::u16string>& items,
                               std::uint8_t font, const std::shared_ptr<Combobox>& combobox) {
    std::shared_ptr<ComboboxGump> list(new ComboboxGump(world, x, y));
    list->Owner = combobox;

    auto frame = std::make_shared<ResizePic>(FrameArt);
    frame->AcceptsMouse = false;
    list->Add(frame);

    const bool unicode = UsesUnicodeFont();
    // The list owns its rows and the rows own their handlers, so a shared pointer in the handler
    // would form a cycle and keep the list alive for good.
    const std::weak_ptr<ComboboxGump> weak = list;
    std::vector<std::shared_ptr<HoveredLabel>> rows;
    std::int32_t width = minWidth;
    std::int32_t bottom = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::u16string& entry = items[i];
        // The row puts the space in front of the entry itself.
        auto row = std::make_shared<HoveredLabel>(entry, unicode, TextHue, TextHue, TextHue, 0,
                                                  RowFont(unicode, font));
        row->HoverBackground = true;
        row->AcceptsMouse = true;
        row->X = 2;
        row->Y = Clamp32(std::int64_t(ListRowHeight) * std::int64_t(i));
        // An empty entry is hidden but keeps its slot: place and Tag come from i, so the rows
        // after it still return their right index.
        row->IsVisible = !entry.empty();
        // The cast fixes the stored type. LabelOnMouseUp asks for exactly std::int32_t, and with
        // another integer type the click would close the list without choosing.
        row->Tag = std::int32_t(i);
        row->add_MouseUp([weak](Control* sender, MouseEventArgs& args) {
            if (const std::shared_ptr<ComboboxGump> owner = weak.lock())
                owner->LabelOnMouseUp(sender, args);
        });
        width = std::max(width, Clamp32(std::int64_t(row->X) + row->Width));
        bottom = std::max(bottom, Clamp32(std::int64_t(row->Y) + row->Height));
        rows.push_back(std::move(row));
    }
    // The height follows the measured rows up to maxHeight. With 20 rows the last begins at 15 *
    // 19 = 285, so a limit of 200 applies; with no entries the height is 0.
    const std::int32_t height = std::min(bottom, maxHeight);

    const std::shared_ptr<ScrollArea> area =
        ScrollArea::Create(0, 0, Clamp32(std::int64_t(width) + 15), height, true);
    area->ScrollbarBehaviour = 1;
    // Widths are set in a second pass because the widest row is known only after all are measured.
    // With minWidth 100 and a row 120 wide, every row gets 2 + 120 = 122.
    for (const std::shared_ptr<HoveredLabel>& row : rows) {
        row->Width = width;
        area->Add(row);
    }
    list->Add(area);
    frame->Width = width;
    frame->Height = height;
    return list;
}

// Other buttons leave the list open. A left click closes it even if the combo box is gone by then,
// and the choice is passed on before Dispose, so the event's handlers run while the list still
// exists.
void Combobox::ComboboxGump::LabelOnMouseUp(Control* sender, MouseEventArgs& args) {
    if (args.Button != MouseButtonType::Left || !sender)
        return;
    const std::int32_t* index = std::any_cast<std::int32_t>(&sender->Tag);
    if (const std::shared_ptr<Combobox> box = Owner.Get(); box && index)
        box->set_SelectedIndex(*index);
    Dispose();
}

bool Combobox::ComboboxGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                              float& depth) {
    const std::weak_ptr<Control> self = weak_from_this();
    // In front of every other window under the depth test.
    const float at = depth + 100;
    lists.AddGumpNoAtlas([self, x, y, at](EldmoorBatcher2D& batcher) {
        const std::shared_ptr<Control> window = self.lock();
        if (!window)
            return true;
        UIRenderLists content;
        float running = at;
        // Visibility is read when the command runs, so a list hidden after it was queued draws no
        // children.
        if (window->IsVisible)
            window->Control::AddToRenderLists(content, x, y, running);
        if (batcher.ClipBegin(x, y, window->Width, window->Height)) {
            content.Draw(batcher);
            batcher.ClipEnd();
        }
        return true;
    });
    return true;
}

} // namespace Game::UI::Controls
