// JournalGump: the journal window, its entry list and its resize corner.
#include "gumps/JournalGump.h"

#include <algorithm>
#include <ctime>

#include "base/text/ResGeneral.h"
#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "game/ProfileListFile.h"
#include "game/World.h"
#include "game/managers/IgnoreManager.h"
#include "game/managers/JournalEntry.h"
#include "game/managers/JournalManager.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIRenderLists.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

using namespace Game::UI::Controls;

namespace {

constexpr std::int32_t CloseButton = 0;
constexpr std::int32_t FoldButton = 1;
constexpr std::int32_t UnfoldButton = 2;
constexpr std::uint16_t FilterHue = VesmarPalette::Text;
constexpr std::uint16_t TitleHue = VesmarPalette::Heading;
constexpr std::uint16_t TimeHue = 1150;
// The boxes stand in this order of entry kinds.
constexpr std::int32_t FilterOrder[] = {1, 2, 0, 3};

// One mapping serves both reading and writing the filter settings, since a member pointer can be
// used for either. An unknown kind gives null, which callers must test: CanBeDrawn then shows the
// entry, and SetShown does nothing.
bool Profile::*SwitchOf(std::int32_t kind) {
    switch (kind) {
    case 0:
        return &Profile::ShowJournalClient;
    case 1:
        return &Profile::ShowJournalSystem;
    case 2:
        return &Profile::ShowJournalObjects;
    case 3:
        return &Profile::ShowJournalGuildAlly;
    default:
        return nullptr;
    }
}

// A positive decimal integer of the attribute, else the fallback.
std::int32_t PositiveOr(const pugi::xml_node& element, const char* name, std::int32_t fallback) {
    std::int64_t value = 0;
    const pugi::xml_attribute attribute = element.attribute(name);
    // The range from 1 to 0x7FFFFFFF rejects zero and negative sizes and makes the cast to 32 bits
    // lossless. A missing or rejected attribute leaves the fallback.
    if (attribute && ProfileListFile::ParseInteger(attribute.value(), 1, 0x7FFFFFFF, value))
        return static_cast<std::int32_t>(value);
    return fallback;
}

} // namespace

// ---- The list ----

JournalGump::RenderedTextList::RenderedTextList(std::weak_ptr<ScrollBarBase> scrollBar)
    : scrollBar_(std::move(scrollBar)) {
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

JournalGump::RenderedTextList::~RenderedTextList() {
    Clear();
}

// The result is local time with two digits each and a trailing space, such as "09:05 ". The space
// separates the stamp from the text drawn right after it.
std::u16string JournalGump::RenderedTextList::TimeStamp(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d ", local.tm_hour, local.tm_min);
    return Utf::ToUtf16(text);
}

void JournalGump::RenderedTextList::AddEntry(const std::u16string& text, std::uint8_t font, std::uint16_t hue,
                                             bool isUnicode, std::chrono::system_clock::time_point time,
                                             std::int32_t kind) {
    // The three lists run in parallel: index i is the same entry in each, so they must be trimmed
    // and extended together. The oldest entries go first, and their texts are destroyed by hand
    // because the lists hold plain pointers.
    while (kinds_.Count() >= Capacity) {
        texts_.RemoveFromFront()->Destroy();
        times_.RemoveFromFront()->Destroy();
        kinds_.RemoveFromFront();
    }
    RenderedText* stamp = RenderedText::Create(TimeStamp(time), TimeHue, 1, true, FontStyle::Outline,
                                               TEXT_ALIGN_TYPE::Left, 0, 30, false);
    times_.AddToBack(stamp);
    // The text is wrapped once, here, to the width left beside the stamp, but at least 40. A later
    // change of Width does not rewrap it, which is why the window reloads the list after resizing.
    texts_.AddToBack(RenderedText::Create(text, hue, font, isUnicode,
                                          FontStyle(std::uint16_t(FontStyle::Outline) |
                                                    std::uint16_t(FontStyle::Indentation)),
                                          TEXT_ALIGN_TYPE::Left, std::max(40, Width - stamp->Width), 30, false));
    kinds_.AddToBack(kind);
}

// This frees the rendered texts and can be repeated, as an empty list skips the loop. Dispose and
// the destructor both rely on that.
void JournalGump::RenderedTextList::Clear() {
    while (!kinds_.IsEmpty()) {
        texts_.RemoveFromFront()->Destroy();
        times_.RemoveFromFront()->Destroy();
        kinds_.RemoveFromFront();
    }
}

// An entry is hidden only when its kind has a setting and a loaded profile turns it off. Unknown
// kinds and a missing profile leave it visible.
bool JournalGump::RenderedTextList::CanBeDrawn(std::int32_t kind) {
    bool Profile::*shown = SwitchOf(kind);
    const Profile* profile = ProfileManager::Current.get();
    return !shown || !profile || profile->*shown;
}

void JournalGump::RenderedTextList::Update() {
    Control::Update();
    const std::shared_ptr<ScrollBarBase> scroll = scrollBar_.lock();
    if (!IsVisible || !scroll)
        return;
    // The position must be compared before the range changes. A view at 300 of 300 follows a new
    // 20-pixel entry to 320, while a reader who scrolled back to 250 stays there.
    const bool wasAtEnd = scroll->get_Value() >= scroll->get_MaxValue();
    std::int32_t total = 0;
    // Only entries that pass the filter add height, so ticking or clearing a box corrects the
    // scroll range at the next update.
    for (std::int32_t i = 0; i < kinds_.Count(); ++i)
        if (CanBeDrawn(kinds_[i]))
            total += texts_[i]->Height;
    scroll->set_MinValue(0);
    scroll->set_MaxValue(std::max(0, total - Height));
    if (wasAtEnd)
        scroll->set_Value(scroll->get_MaxValue());
}

bool JournalGump::RenderedTextList::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                     float& depth) {
    Control::AddToRenderLists(lists, x, y, depth);
    const std::shared_ptr<ScrollBarBase> scroll = scrollBar_.lock();
    const std::int32_t start = scroll ? scroll->get_Value() : 0;
    const std::int32_t end = start + Height;
    const float d = depth;
    lists.AddGumpNoAtlas([this, x, y, start, end, d](EldmoorBatcher2D& batcher) {
        // The rows are worked out when the callback runs, so their indexes fit the lists as they
        // are at drawing time, even if entries were added or dropped after queueing. The scroll
        // position is the one read when queueing.
        for (const Row& row : VisibleRows(start, end)) {
            RenderedText& stamp = *times_[row.Index];
            RenderedText& text = *texts_[row.Index];
            // The stamp can be shorter than a wrapped text, so its visible part is limited
            // separately: with a stamp 15 high and 20 pixels cut from the row, max(0, 15 - 20)
            // leaves nothing of it to draw.
            stamp.Draw(batcher, x, y + row.Y, 0, row.Cut, d, stamp.Width,
                       std::min(std::max(0, stamp.Height - row.Cut), row.Visible), 0);
            text.Draw(batcher, x + stamp.Width, y + row.Y, 0, row.Cut, d, text.Width, row.Visible, 0);
        }
        return true;
    });
    return true;
}

// Entries are stacked from 0 without the hidden kinds, and the rows touching start to end are
// returned, clipped at both edges. For a view from 100 to 300, a row at 90 with height 40 gets Cut
// 10, Y 0 and Visible 30; a row at 290 gets Cut 0, Y 190 and Visible 10.
std::vector<JournalGump::RenderedTextList::Row> JournalGump::RenderedTextList::VisibleRows(std::int32_t start,
                                                                                         std::int32_t end) const {
    std::vector<Row> rows;
    std::int32_t top = 0;
    for (std::int32_t i = 0; i < kinds_.Count(); ++i) {
        if (!CanBeDrawn(kinds_[i]))
            continue;
        const std::int32_t height = texts_[i]->Height;
        const std::int32_t bottom = top + height;
        if (bottom > start) {
            // Rows are in order from top to bottom, so once one starts at or below the end, the
            // rest do too.
            if (top >= end)
                break;
            const std::int32_t cut = std::max(0, start - top);
            rows.push_back({i, top + cut - start, cut, std::min(end - top, height) - cut});
        }
        // Skipped rows above the view must still advance top, or the rows after them would be
        // placed too high.
        top = bottom;
    }
    return rows;
}

void JournalGump::RenderedTextList::Dispose() {
    Clear();
    Control::Dispose();
}

// ---- The corner ----

JournalGump::ResizeCorner::ResizeCorner() {
    AcceptsMouse = true;
    CanMove = false;
    WantsUpdateSize = false;
    Width = 12;
    Height = 12;
    SetTooltip(Vesmar::Text(u"Drag to resize", u"Arraste para mudar o tamanho"), 200);
}

bool JournalGump::ResizeCorner::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                 float& depth) {
    const std::shared_ptr<UIManager> manager = Game::UI::Gumps::Gump::Manager();
    const std::shared_ptr<Control> over = manager ? manager->get_MouseOverControl() : nullptr;
    const std::uint32_t colour = over.get() == this ? HoverColour : Colour;
    const float d = depth;
    lists.AddGumpNoAtlas([x, y, colour, d](EldmoorBatcher2D& batcher) {
        Platform::Texture2D* dot = SolidColorTextureCache::GetTexture(colour);
        if (!dot)
            return true;
        // Row i draws i + 1 dots, six in total, forming a triangle that fills the lower right. The
        // dots start at 1, 5 and 9 and are 2 wide, so they stay within the 12-pixel corner.
        for (std::int32_t i = 0; i < 3; ++i)
            for (std::int32_t j = 2 - i; j <= 2; ++j)
                batcher.Draw(*dot, Platform::Rectangle{x + 4 * j + 1, y + 4 * i + 1, 2, 2}, {0, 0, 0.8f}, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void JournalGump::ResizeCorner::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Right)
        VesmarBarButton::PassRightRelease(*this, x, y);
}

// ---- The window ----

JournalGump::JournalGump(::World& world, std::shared_ptr<Game::UI::Gumps::IWindowParts> parts)
    : Gump(world, 0, 0), parts_(std::move(parts)) {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = true;
    WantsUpdateSize = false;
}

JournalGump::~JournalGump() = default;

std::shared_ptr<JournalGump> JournalGump::Create(::World& world,
                                                 std::shared_ptr<Game::UI::Gumps::IWindowParts> parts) {
    std::shared_ptr<JournalGump> window(new JournalGump(world, std::move(parts)));
    if (world.JournalManager) {
        // The handler holds the window weakly, so the subscription does not keep a closed journal
        // alive. The token is kept for Dispose, which removes the handler again.
        window->entryToken_ = world.JournalManager->add_EntryAdded(
            [weak = std::weak_ptr<JournalGump>(window)](const std::shared_ptr<JournalEntry>& entry) {
                if (const std::shared_ptr<JournalGump> open = weak.lock(); open && entry)
                    open->AddJournalEntry(*entry);
            });
    }
    window->Build();
    return window;
}

std::u16string JournalGump::FilterName(std::int32_t kind) {
    switch (kind) {
    case 0:
        return ResGumps::get_JournalFilterClient();
    case 1:
        return ResGeneral::get_System();
    case 2:
        return ResGumps::get_JournalFilterObjects();
    case 3:
        return ResGumps::get_JournalFilterGuild();
    default:
        return u"";
    }
}

bool JournalGump::Shown(std::int32_t kind) {
    return RenderedTextList::CanBeDrawn(kind);
}

void JournalGump::SetShown(std::int32_t kind, bool shown) {
    bool Profile::*value = SwitchOf(kind);
    if (Profile* profile = ProfileManager::Current.get(); profile && value)
        profile->*value = shown;
}

// The window is rebuilt in its other form with its right edge kept in place: at X 100, folding
// from a width of 400 to a tab of 80 moves it to 420, and unfolding brings it back to 100. X is
// not allowed below 0. Setting the current state again returns early and avoids the rebuild.
void JournalGump::set_IsMinimized(bool folded) {
    if (folded == folded_)
        return;
    const std::int32_t oldWidth = Width;
    folded_ = folded;
    Build();
    X = std::max(0, X + oldWidth - Width);
}

void JournalGump::Build() {
    Clear();
    // These pointers are cleared because a folded window does not create them again. Other methods
    // take a null list_ or scroll_ as the sign that there is nothing to update.
    list_.reset();
    scroll_.reset();
    corner_.reset();
    filters_.clear();
    if (folded_) {
        BuildFolded();
        return;
    }
    background_ = std::make_shared<VesmarPanel>(0, 0, 0, 0);
    Add(background_);
    std::int32_t boxes = 0;
    for (const std::int32_t kind : FilterOrder) {
        auto box = std::make_shared<VesmarCheckbox>(FilterName(kind), FilterHue);
        // The box gets its state before the handler is attached, so setting it up does not write
        // back to the profile.
        box->set_IsChecked(Shown(kind));
        // The box is captured weakly, since a shared_ptr to it inside its own handler would keep
        // it alive forever.
        box->add_ValueChanged([kind, weak = std::weak_ptr<VesmarCheckbox>(box)](Control*, std::monostate&) {
            if (const std::shared_ptr<VesmarCheckbox> open = weak.lock())
                SetShown(kind, open->get_IsChecked());
        });
        boxes += box->Width;
        filters_.push_back(box);
    }
    // The four boxes need their own widths, three gaps of 16 and margins of 18 on both sides.
    // Boxes totalling 260 give 260 + 48 + 36 = 344; narrow ones fall back to 212.
    minimumWidth_ = std::max(212, boxes + 3 * 16 + 36);
    // The remembered size is raised to the minimum here, which also corrects a size restored from
    // a file that is too small for the current captions.
    savedWidth_ = std::max(savedWidth_, minimumWidth_);
    savedHeight_ = std::max(savedHeight_, MinimumHeight);
    Width = savedWidth_;
    Height = savedHeight_;
    std::int32_t x = 18;
    for (const std::shared_ptr<VesmarCheckbox>& box : filters_) {
        box->X = x;
        box->Y = 48;
        x += box->Width + 16;
        Add(box);
    }
    listTop_ = filters_.front()->Height + 48;

    inner_ = std::make_shared<VesmarPanel>(0, 0, 0, 0);
    inner_->Inset = true;
    Add(inner_);
    scroll_ = std::make_shared<VesmarScrollBar>(0, 0, 0);
    Add(scroll_);
    // The list reads its scroll position from this bar through a weak pointer, so the bar has to
    // exist first.
    list_ = std::make_shared<RenderedTextList>(scroll_);
    list_->CanMove = true;
    Add(list_);
    title_ = std::make_shared<Label>(ResGumps::get_Journal(), true, TitleHue, 0, 1, FontStyle::Outline);
    Add(title_);
    close_ = parts_ ? parts_->MakeClose(CloseButton) : std::make_shared<VesmarBarButton>(CloseButton, u"x");
    Add(close_);
    auto fold = std::make_shared<VesmarBarButton>(FoldButton, u"\u2013");
    fold->Width = 17;
    fold->Height = 17;
    fold->SetTooltip(Vesmar::Text(u"Fold the journal", u"Recolher o di\u00e1rio"), 200);
    fold_ = fold;
    Add(fold_);
    corner_ = std::make_shared<ResizeCorner>();
    // Pressing the corner only records the starting size. Update then follows the mouse and ends
    // the resize.
    corner_->add_MouseDown([this](Control*, MouseEventArgs& args) {
        if (args.Button != MouseButtonType::Left)
            return;
        resizing_ = true;
        startWidth_ = Width;
        startHeight_ = Height;
    });
    Add(corner_);
    // The layout comes first because it sets the list's width, and Reload wraps the texts to that
    // width.
    Layout();
    Reload();
}

void JournalGump::BuildFolded() {
    const std::u16string tooltip = Vesmar::Text(u"Open the journal", u"Abrir o di\u00e1rio");
    std::shared_ptr<Control> tab = parts_ ? parts_->MakeFoldedTab(UnfoldButton, ResGumps::get_Journal(), tooltip)
                                          : std::make_shared<VesmarBarButton>(UnfoldButton, ResGumps::get_Journal());
    Add(tab);
    Width = tab->Width;
    Height = tab->Height;
}

// The parts are placed from Width, Height and listTop_, with 18-pixel margins. For 400 by 300 and
// a top of 68, the inner panel is at 18, 76 and measures 364 by 206; the scroll bar is at 364, 84,
// and the list at 26 is 334 wide, 4 short of the bar.
void JournalGump::Layout() {
    if (folded_ || !list_)
        return;
    const std::int32_t w = Width;
    const std::int32_t h = Height;
    const std::int32_t top = listTop_;
    background_->X = 0;
    background_->Y = 0;
    background_->Width = w;
    background_->Height = h;
    title_->X = (w - title_->Width) / 2;
    title_->Y = 18 + (20 - title_->Height) / 2;
    close_->X = w - 38;
    close_->Y = 18;
    fold_->X = close_->X - 21;
    fold_->Y = 19;
    inner_->X = 18;
    inner_->Y = top + 8;
    inner_->Width = w - 36;
    inner_->Height = h - top - 26;
    scroll_->X = inner_->X + inner_->Width - 18;
    scroll_->Y = top + 16;
    scroll_->Height = inner_->Height - 16;
    list_->X = inner_->X + 8;
    list_->Y = top + 16;
    list_->Width = scroll_->X - list_->X - 4;
    list_->Height = scroll_->Height;
    corner_->X = w - 15;
    corner_->Y = h - 15;
}

// The texts are built again from the journal's stored entries, so this also brings in what arrived
// while the window was folded.
void JournalGump::Reload() {
    if (!list_)
        return;
    list_->Clear();
    for (const std::shared_ptr<JournalEntry>& entry : JournalManager::Entries())
        if (entry)
            AddJournalEntry(*entry);
    // Update computes the new scroll range from the added texts, so it must run before the jump to
    // the end, which would otherwise use the old maximum.
    list_->Update();
    scroll_->set_Value(scroll_->get_MaxValue());
}

void JournalGump::AddJournalEntry(const JournalEntry& entry) {
    if (!list_)
        return;
    // Ignored names are checked when an entry is added, so a change to the ignore list affects
    // rows already shown at the next Reload. Entries of a filtered kind are still added and are
    // hidden when drawing, so their box can bring them back at once.
    if (!entry.Name.empty() && World.IgnoreManager && World.IgnoreManager->IsIgnored(entry.Name))
        return;
    const std::u16string text = entry.Name.empty() ? entry.Text : entry.Name + u": " + entry.Text;
    list_->AddEntry(text, entry.Font, entry.Hue, entry.IsUnicode, entry.Time, entry.TextKind);
}

void JournalGump::OnButtonClick(std::int32_t buttonId) {
    if (buttonId == CloseButton)
        Dispose();
    else if (buttonId == FoldButton)
        set_IsMinimized(true);
    else if (buttonId == UnfoldButton)
        set_IsMinimized(false);
}

void JournalGump::OnMouseWheel(MouseEventType direction) {
    if (scroll_)
        scroll_->OnMouseWheel(direction);
}

void JournalGump::Update() {
    Gump::Update();
    if (get_IsDisposed() || !resizing_)
        return;
    // The button state is polled, so a release away from the corner also ends the resize. Only
    // then are the texts rewrapped; during the drag the layout alone follows the mouse.
    if (!Mouse::Current().LButtonPressed) {
        resizing_ = false;
        if (!folded_)
            Reload();
        return;
    }
    if (folded_)
        return;
    const Platform::Point offset = Mouse::Current().get_LDragOffset();
    // The size is the starting size plus the whole drag offset, so clamping leaves no accumulated
    // error. From 400 with an offset of -150 and a minimum of 344 it stops at 344, and grows again
    // once the offset is above -56.
    const std::int32_t width = std::max(minimumWidth_, startWidth_ + offset.x);
    const std::int32_t height = std::max(MinimumHeight, startHeight_ + offset.y);
    if (width == Width && height == Height)
        return;
    // The saved size is updated along with the current one, so folding and unfolding brings back
    // the dragged size.
    savedWidth_ = Width = width;
    savedHeight_ = Height = height;
    Layout();
}

void JournalGump::Save(pugi::xml_node& element) const {
    Gump::Save(element);
    // The remembered size is written instead of Width and Height, because a folded window has the
    // size of its tab.
    element.append_attribute("width") = savedWidth_;
    element.append_attribute("height") = savedHeight_;
    WriteBool(element, "isminimized", folded_);
}

void JournalGump::Restore(const pugi::xml_node& element) {
    Gump::Restore(element);
    savedWidth_ = PositiveOr(element, "width", savedWidth_);
    savedHeight_ = PositiveOr(element, "height", savedHeight_);
    // The flag is set directly and not through set_IsMinimized, which would shift X by the change
    // in width. The sizes are read before Build, which applies them and their minimums.
    folded_ = ReadBool(element, "isminimized");
    Build();
}

void JournalGump::Dispose() {
    // A token of -1 means that no handler is registered. Resetting it after removal makes a second
    // Dispose skip this step.
    if (entryToken_ >= 0 && World.JournalManager)
        World.JournalManager->remove_EntryAdded(entryToken_);
    entryToken_ = -1;
    Gump::Dispose();
}
