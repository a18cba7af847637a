// VesmarCraftGump: building the crafting window region by region and answering the server.
#include "features/craft/VesmarCraftGump.h"

#include <algorithm>

#include "base/text/InvariantNumber.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "core/Clock.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "features/craft/VesmarCraft.h"
#include "features/craft/VesmarCraftArt.h"
#include "features/craft/VesmarCraftBar.h"
#include "features/craft/VesmarCraftHost.h"
#include "features/craft/VesmarCraftStar.h"
#include "features/quests/VesmarQuestGlyph.h"
#include "features/quests/VesmarQuestRow.h"
#include "features/shop/VesmarShopMath.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopArt.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/World.h"
#include "network/NetClientExtReplies.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarCheckbox;
using Game::UI::Controls::VesmarPalette;
using Game::UI::Controls::VesmarPanel;
using Game::UI::Controls::VesmarScrollBar;

namespace {

// The product text style's hues: bright text, a met requirement, names and titles, plain text and
// a problem.
enum Hue : std::uint16_t {
    Bright = 51,
    Positive = 68,
    Title = VesmarPalette::Heading,
    Plain = VesmarPalette::Text,
    Warning = 33
};
constexpr std::int32_t Top = 59;
constexpr std::int32_t ColumnHeight = 402;
// The 34 pixels below Top hold the 26 high search field and a gap. The list's 368 high host then
// ends at 461, the same bottom edge as the columns (59 + 402).
constexpr std::int32_t ListTop = 93;
constexpr std::int32_t BarY = 480;
constexpr std::int32_t StatusY = 520;

std::u16string Say(std::u16string_view english, std::u16string_view portuguese) {
    return Vesmar::Text(english, portuguese);
}

bool Portuguese() {
    return VesmarShopStyle::get_Portuguese();
}

bool Blank(std::u16string_view text) {
    return StringHelper::TrimWhiteSpace(text).empty();
}

std::u16string Decimal(std::int64_t value) {
    return Utf::ToUtf16(std::to_string(value));
}

// Hands the control back with its own type, so the caller can place the next one from its measured
// width or height.
template <typename T>
std::shared_ptr<T> Put(Control& into, std::shared_ptr<T> control, std::int32_t x, std::int32_t y) {
    control->X = x;
    control->Y = y;
    into.Add(control);
    return control;
}

std::shared_ptr<VesmarPanel> Divider(std::int32_t width, std::int32_t height) {
    auto divider = std::make_shared<VesmarPanel>(0, 0, width, height);
    divider->Highlight = true;
    divider->AcceptsMouse = false;
    return divider;
}

std::shared_ptr<VesmarShopArt> Art(std::int32_t size, float scale, std::int32_t graphic, std::int32_t hue,
                                   bool disabled) {
    auto art = std::make_shared<VesmarShopArt>(size, scale);
    art->Graphic = std::uint16_t(graphic);
    art->Hue = std::uint16_t(hue);
    art->IsEnabled = !disabled;
    art->AcceptsMouse = false;
    return art;
}

std::shared_ptr<VesmarQuestGlyph> LockGlyph() {
    auto glyph = std::make_shared<VesmarQuestGlyph>(VesmarCraftArt::Lock, VesmarCraftArt::LockRed, 1);
    return glyph;
}

std::int32_t Bottom(const Control& control) {
    return control.Y + control.Height;
}

} // namespace

// Sets the size and input flags without creating a control; the content appears once Apply has
// stored a book and called Build.
VesmarCraftGump::VesmarCraftGump(::World& world, Services services) : Gump(world), services_(std::move(services)) {
    Width = WindowWidth;
    Height = WindowHeight;
    CanMove = true;
    AcceptsMouse = true;
    AcceptsKeyboard = true;
    // A right click answers like the close button.
    CanCloseWithRightClick = true;
    FromServerLayout = true;
}

// Disposed windows that are still in the manager's list are skipped, so the caller gets a window
// it can refill, or null.
std::shared_ptr<VesmarCraftGump> VesmarCraftGump::Open(const UIManager& manager) {
    for (const auto& window : manager.get_Gumps())
        if (auto craft = std::dynamic_pointer_cast<VesmarCraftGump>(window); craft && !craft->get_IsDisposed())
            return craft;
    return nullptr;
}

// Keeps to one crafting window: an open one takes the new book in place, so its search, category
// and position carry over. A new one gets its book before it joins the manager and is therefore
// already built when added. Null means that the manager is gone.
std::shared_ptr<VesmarCraftGump> VesmarCraftGump::Show(::World& world, const Book& book, const Services& services) {
    const std::shared_ptr<UIManager> manager = services.Manager.lock();
    if (!manager)
        return nullptr;
    if (std::shared_ptr<VesmarCraftGump> open = Open(*manager)) {
        open->Apply(book);
        return open;
    }
    auto gump = std::make_shared<VesmarCraftGump>(world, services);
    gump->Apply(book);
    manager->Add(gump, true);
    return gump;
}

// Apply, Start and Update share this clock. The bar is worked out from the difference between two
// readings, so they must come from the same source.
std::int64_t VesmarCraftGump::Now() const {
    return services_.Now ? services_.Now() : Clock::MonotonicMilliseconds();
}

std::u16string VesmarCraftGump::SkillName(std::int32_t index) const {
    return services_.Craft ? services_.Craft->SkillName(index) : std::u16string();
}

bool VesmarCraftGump::IsFavorite(const std::u16string& key) const {
    return services_.Craft && services_.Craft->get_Favorites().contains(key);
}

// Takes over a whole book and rebuilds the window. The book's number seeds the count field just
// once; later books leave the player's count alone. A category index past the end of the new book
// falls back to the first category.
void VesmarCraftGump::Apply(const Book& book) {
    if (!hasBook_)
        countText_ = Decimal(std::clamp(book.Number, 1, 100));
    hasBook_ = true;
    book_ = book;
    LocalSerial = book.Serial;
    ServerSerial = book.Id;
    if (category_ >= std::int32_t(book_.Categories.size()))
        category_ = 0;
    busy_ = book_.Busy;
    // LeftMs counts from the moment the book arrived, so that moment is stored for Update to
    // subtract from.
    busyReceivedAt_ = Now();
    Build();
}

// Replaces the running job and rebuilds the status strip alone, so the list scroll, the text
// fields and the popup are untouched. Ignored before the first book and after disposal.
void VesmarCraftGump::Start(const VesmarCraftPacket::Progress& progress) {
    if (get_IsDisposed() || !hasBook_)
        return;
    busy_ = progress.Busy;
    busyReceivedAt_ = Now();
    BuildStatus();
}

// Puts the window into a given state without clicks. A null search clears the search text. If
// several rows carry selectName the last one wins, and if none does the earlier selection key
// stays.
void VesmarCraftGump::Preview(std::int32_t category, const std::u16string* search, bool onlyMakeable,
                              const std::u16string* selectName, bool popupOpen) {
    category_ = category;
    searchText_ = search ? *search : std::u16string();
    onlyMakeable_ = onlyMakeable;
    popupOpen_ = popupOpen;
    if (selectName)
        for (std::size_t i = 0; i < book_.Rows.size(); ++i)
            if (book_.Rows[i].Name == *selectName)
                selectedKey_ = KeyOf(std::int32_t(i));
    Build();
}

// The bounds check for indices from elsewhere: the book's recent list, the running job's row and
// the -1 that SelectedIndex returns for an empty list all end in null here.
const VesmarCraftGump::Row* VesmarCraftGump::RowAt(std::int32_t index) const {
    if (index < 0 || std::size_t(index) >= book_.Rows.size())
        return nullptr;
    return &book_.Rows[std::size_t(index)];
}

// The selection and the favourites are held by this key, not by row index, so they still find
// their recipe when a new book lists its rows in another order. A bad index gives an empty key.
std::u16string VesmarCraftGump::KeyOf(std::int32_t index) const {
    const Row* row = RowAt(index);
    return row ? VesmarCraft::Key(book_.Name, row->Graphic, row->Name) : std::u16string();
}

// Gives the book indices to list, in display order. A search that is not blank looks through the
// whole book whatever the category; otherwise the category decides. Recent keeps the book's order
// and drops repeats and bad indices: {4, 2, 4, 99} in a book of 10 rows gives {4, 2}.
std::vector<std::int32_t> VesmarCraftGump::Visible() {
    const std::u16string folded = VesmarCraft::Normalize(searchText_);
    std::vector<std::int32_t> rows;
    if (folded.empty() && category_ == RecentCategory) {
        for (const std::int32_t index : book_.Recent)
            if (RowAt(index) && std::find(rows.begin(), rows.end(), index) == rows.end())
                rows.push_back(index);
    } else {
        for (std::int32_t i = 0; i < std::int32_t(book_.Rows.size()); ++i) {
            if (!folded.empty())
                rows.push_back(i);
            else if (category_ == FavoritesCategory ? IsFavorite(KeyOf(i)) : book_.Rows[std::size_t(i)].Category == category_)
                rows.push_back(i);
        }
    }
    // The filters run last, so the checkbox also applies to search results, recent recipes and
    // favourites. The indices were bounds-checked when collected, which is why the rows are
    // indexed directly.
    std::erase_if(rows, [&](std::int32_t index) {
        const Row& row = book_.Rows[std::size_t(index)];
        return (onlyMakeable_ && row.Lock != 0) || (!folded.empty() && !VesmarCraft::Matches(row.Name, searchText_));
    });
    return rows;
}

// Changes state as well as answering: when the selected recipe is not visible, the first visible
// one becomes the selection and stays so after the filter is lifted. An empty list returns -1 and
// leaves the key alone, so the old selection comes back once its row is visible again.
std::int32_t VesmarCraftGump::SelectedIndex(const std::vector<std::int32_t>& visible) {
    for (const std::int32_t index : visible)
        if (KeyOf(index) == selectedKey_)
            return index;
    if (visible.empty())
        return -1;
    selectedKey_ = KeyOf(visible.front());
    return visible.front();
}

std::shared_ptr<Label> VesmarCraftGump::Text(const std::u16string& text, std::uint16_t hue, std::int32_t maxWidth,
                                             bool dim) {
    auto label = std::make_shared<Label>(text, true, hue, std::max(maxWidth, 0), 1, FontStyle::Outline);
    if (dim)
        label->set_Cell(VesmarShopStyle::DimCell);
    label->AcceptsMouse = false;
    return label;
}

// ---- The whole window ----

void VesmarCraftGump::Build() {
    // What the player has in the old controls (search focus, typed count, list scroll) is read out
    // first, because Clear removes those controls and the rebuild starts from the members.
    const bool searchFocused = searchField_ && searchField_->Box().IsFocused;
    if (countField_)
        countText_ = countField_->get_Text();
    if (listArea_)
        if (const auto bar = listArea_->get_ScrollBar())
            listScroll_ = bar->get_Value();
    // With these handles empty, BuildList and BuildDetail below use the scroll and count just
    // saved and do not read them again from controls that have left the window.
    searchField_.reset();
    countField_.reset();
    listArea_.reset();
    bar_.reset();
    statusLabel_.reset();
    Clear();

    auto panel = Put(*this, std::make_shared<VesmarPanel>(0, 0, WindowWidth, 0), 0, 0);

    // The skill label, and the title kept clear of it.
    std::int32_t titleWidth = 0;
    const std::u16string skill = book_.Skill >= 0 ? SkillName(book_.Skill) : std::u16string();
    if (!skill.empty()) {
        auto label = Text(skill + u" " + VesmarCraft::Tenths(book_.SkillValue, Portuguese()), Bright, 0);
        label->X = 952 - label->Width;
        VesmarKit::Middle(label, 18, 20);
        Add(label);
        // A title this wide, centred on x = 500, ends 10 pixels before the skill label: a label at
        // 800 gives 580, which spans 210 to 790. Without a label the width stays 0.
        titleWidth = 2 * label->X - 1020;
    }
    Add(VesmarKit::Title(book_.Name, WindowWidth, 18, titleWidth, Title));
    Add(VesmarKit::Close(WindowWidth, 18, CloseCode));
    Put(*this, Divider(964, 1), 18, 46);

    std::int32_t widest = std::max(VesmarShopStyle::Width(Say(u"Favorites", u"Favoritos")),
                                   VesmarShopStyle::Width(Say(u"Recent", u"Recentes")));
    for (const std::u16string& name : book_.Categories)
        widest = std::max(widest, VesmarShopStyle::Width(name));
    // AddCategory fits its names to this width less 40, so a widest name of 130 gives a column of
    // 174 and room for 134. At the upper limit of 240, names wider than 200 are cut.
    categoryWidth_ = std::clamp(widest + 44, 150, 240);
    const std::int32_t cw = categoryWidth_;

    // Each changing region gets a host of its own, so it can be cleared and refilled without a
    // full Build. That lets the player keep typing in the search field while the list changes
    // under it.
    categoryHost_ = Put(*this, std::make_shared<VesmarCraftHost>(0, 0, cw, ColumnHeight), 18, Top);
    Put(*this, Divider(1, ColumnHeight), cw + 28, Top);

    auto filter = std::make_shared<VesmarCheckbox>(Say(u"Only what I can make", u"Só o que posso fazer"), Plain);
    filter->set_IsChecked(onlyMakeable_);
    // Attached after the box gets its state, so restoring the state does not run the handler. The
    // handler holds a raw pointer because a shared one, kept inside the box's own event, would
    // keep the box alive for good.
    filter->add_ValueChanged([this, box = filter.get()](Control*, std::monostate&) {
        onlyMakeable_ = box->get_IsChecked();
        listScroll_ = 0;
        BuildList();
        BuildDetail();
    });
    // The checkbox is made first because the field takes what it leaves of the list's 380 pixels:
    // a checkbox 150 wide gives a field of 220 and a gap of 10. The field does not go below 120.
    searchField_ = VesmarShopField::Create(std::max(370 - filter->Width, 120), 26, Say(u"Search recipe", u"Buscar receita"),
                                           40, false);
    Put(*this, searchField_, cw + 39, Top);
    // The old text goes in before the handler is attached; otherwise restoring it would rebuild
    // the regions from inside Build.
    searchField_->Box().SetText(searchText_);
    searchField_->UpdateHint();
    searchField_->add_TextChanged([this](Control*, std::monostate&) {
        if (suppressSearchEvent_ || !searchField_)
            return;
        searchText_ = searchField_->get_Text();
        listScroll_ = 0;
        BuildCategories();
        BuildList();
        BuildDetail();
    });
    Put(*this, filter, searchField_->X + searchField_->Width + 10, Top + (26 - filter->Height) / 2);

    listHost_ = Put(*this, std::make_shared<VesmarCraftHost>(0, 0, 380, 368), cw + 39, ListTop);
    Put(*this, Divider(1, ColumnHeight), cw + 429, Top);
    // The details take what the category column leaves: they start at cw + 440 and are 542 - cw
    // wide, so their right edge stays at 982 whatever the category names measure.
    detailHost_ = Put(*this, std::make_shared<VesmarCraftHost>(0, 0, 542 - cw, ColumnHeight), cw + 440, Top);
    Put(*this, Divider(964, 1), 18, 471);
    BuildBar();
    statusHost_ = Put(*this, std::make_shared<VesmarCraftHost>(0, 0, 964, 40), 18, StatusY);
    // Added after the other regions because the material list opens over them. It spans the window
    // so that the popup can use window coordinates.
    popupHost_ = Put(*this, std::make_shared<VesmarCraftHost>(0, 0, WindowWidth, WindowHeight), 0, 0);

    BuildCategories();
    BuildList();
    BuildDetail();
    BuildStatus();
    BuildPopup();
    panel->Height = WindowHeight;

    const std::shared_ptr<UIManager> manager = services_.Manager.lock();
    const Platform::Rectangle client = manager ? manager->get_ClientBounds() : Platform::Rectangle{};
    // The place is chosen on the first build alone. Later books must not move a window the player
    // has dragged, so they just ask the manager to show it in view.
    if (!placed_) {
        placed_ = true;
        // The remembered place wins. Without one the window is centred across the client area with
        // a third of the spare height above it, and at least 20 pixels.
        const std::optional<Point2> saved = services_.Craft ? services_.Craft->get_LastPosition() : std::nullopt;
        // Its own place; the window manager shows it inside the area.
        set_OwnPlace(saved ? Platform::Point{saved->X, saved->Y}
                           : Platform::Point{(client.width - WindowWidth) / 2,
                                             std::max(20, (client.height - WindowHeight) / 3)});
    } else if (manager) {
        manager->ShowInView(*this);
    }
    // The box that had the focus went with the old controls, so the new one takes it over; without
    // this a book arriving while the player types would break off the typing.
    if (searchFocused && manager)
        manager->set_KeyboardFocusControl(searchField_->Box().shared_from_this());
}

// ---- Categories ----

void VesmarCraftGump::BuildCategories() {
    // The host does not exist until Build has run, so there is nothing to fill before that.
    if (!categoryHost_)
        return;
    categoryHost_->Clear();
    auto area = ScrollArea::Create(0, 0, categoryWidth_, ColumnHeight,
                                   std::make_shared<VesmarScrollBar>(0, 0, ColumnHeight), -1);
    categoryHost_->Add(area);
    AddCategory(*area, 0, FavoritesCategory, Say(u"Favorites", u"Favoritos"));
    AddCategory(*area, 1, RecentCategory, Say(u"Recent", u"Recentes"));
    // Two fixed rows come first, so category 0 sits at position 2, 56 pixels down. The value
    // passed on stays the plain index that Visible compares with a row's Category.
    for (std::size_t i = 0; i < book_.Categories.size(); ++i)
        AddCategory(*area, std::int32_t(i) + 2, std::int32_t(i), book_.Categories[i]);
}

void VesmarCraftGump::AddCategory(Control& area, std::int32_t position, std::int32_t value,
                                  const std::u16string& name) {
    // No category is highlighted during a search, since the results come from the whole book. A
    // query of spaces folds to nothing and counts as no search, as in Visible.
    const bool selected = VesmarCraft::Normalize(searchText_).empty() && value == category_;
    auto row = std::make_shared<VesmarQuestRow>(categoryWidth_ - 16, 28);
    row->Selected = selected;
    row->Click = [this, value] { Choose(value); };
    auto label = Text(VesmarShopStyle::Fit(name, categoryWidth_ - 40), selected ? Bright : Title, 0);
    label->X = 12;
    VesmarKit::Middle(label, 0, 28);
    row->Add(label);
    Put(area, row, 0, position * 28);
}

// Picking a category also drops the search text, because Visible ignores the category while there
// is a search and the click would otherwise show no effect.
void VesmarCraftGump::Choose(std::int32_t category) {
    category_ = category;
    listScroll_ = 0;
    if (!searchText_.empty()) {
        searchText_.clear();
        if (searchField_) {
            // Emptying the field raises its change event, whose handler would rebuild the same
            // three regions that are rebuilt below. The flag keeps that to one pass.
            suppressSearchEvent_ = true;
            searchField_->Box().SetText(u"");
            searchField_->UpdateHint();
            suppressSearchEvent_ = false;
        }
    }
    BuildCategories();
    BuildList();
    BuildDetail();
}

// ---- The recipe list ----

void VesmarCraftGump::BuildList() {
    if (!listHost_)
        return;
    // The position is taken from the old list before it is dropped, so selecting a recipe or
    // clicking a star does not throw the list back to the top.
    if (listArea_)
        if (const auto bar = listArea_->get_ScrollBar())
            listScroll_ = bar->get_Value();
    listArea_.reset();
    listHost_->Clear();
    const std::vector<std::int32_t> visible = Visible();
    const std::int32_t selected = SelectedIndex(visible);
    if (visible.empty()) {
        std::u16string text;
        // A search or the checkbox is named first as the reason for an empty list, even in
        // Favorites or Recent, because lifting it may bring rows back.
        if (!VesmarCraft::Normalize(searchText_).empty() || onlyMakeable_)
            text = Say(u"Nothing found. Try another search or turn the filter off.",
                       u"Nada encontrado. Tente outra busca ou desligue o filtro.");
        else if (category_ == FavoritesCategory)
            text = Say(u"Click the star of a recipe to find it here.",
                       u"Clique na estrela de uma receita para encontrá-la aqui.");
        else if (category_ == RecentCategory)
            text = Say(u"What you make shows up here.", u"O que você fizer aparece aqui.");
        else
            text = Say(u"No recipes here.", u"Nenhuma receita aqui.");
        Put(*listHost_, Text(text, Plain, 360, true), 10, 10);
        return;
    }
    listArea_ = ScrollArea::Create(0, 0, 380, 368, std::make_shared<VesmarScrollBar>(0, 0, 368), -1);
    listHost_->Add(listArea_);
    for (std::size_t i = 0; i < visible.size(); ++i)
        ListRow(*listArea_, visible[i], std::int32_t(i), visible[i] == selected);
    if (listScroll_ > 0) {
        // The area is new and its rows have just been added, so the scroll range is worked out
        // before the old position is put back into the bar.
        listArea_->CalculateScrollBarMaxValue();
        if (const auto bar = listArea_->get_ScrollBar())
            bar->set_Value(listScroll_);
    }
}

// Builds one 46 pixel line. rowIndex points into the book, while position is the place in the
// visible list and sets the height, so position 3 lands at y 138. The click handlers keep a copy
// of the key and not the row, since a later book replaces the rows.
void VesmarCraftGump::ListRow(Control& into, std::int32_t rowIndex, std::int32_t position, bool selected) {
    const Row& row = book_.Rows[std::size_t(rowIndex)];
    const bool locked = row.Lock != 0;
    const std::u16string key = KeyOf(rowIndex);
    auto line = std::make_shared<VesmarQuestRow>(364, 46);
    line->Selected = selected;
    line->Click = [this, key] {
        selectedKey_ = key;
        BuildList();
        BuildDetail();
    };
    Put(*line, Art(34, 1.0f, row.Graphic, row.Hue, locked), 8, 6);
    auto star = Put(*line, std::make_shared<VesmarCraftStar>(IsFavorite(key)), 336, 4);
    // Taking the star away in Favorites removes the row from Visible, so the list and the details
    // are both rebuilt. If it was the selected recipe, the first remaining one takes its place.
    star->Click = [this, key] {
        if (services_.Craft)
            services_.Craft->ToggleFavorite(key);
        BuildCategories();
        BuildList();
        BuildDetail();
    };
    auto chance = Text(VesmarCraft::Percent(row.Success, Portuguese()), locked ? Plain : Bright, 0, locked);
    Put(*line, chance, star->X - 6 - chance->Width, 6);
    // The chance is measured first and the name gets the rest. A chance 40 wide starts at 290, so
    // the name, from 52, may take 230 and stops 8 pixels short of it.
    auto name = Text(VesmarShopStyle::Fit(row.Name, 336 - chance->Width - 66), selected ? Bright : Title, 0, locked);
    Put(*line, name, 52, 6);
    const std::int32_t y = Bottom(*name) + 3;
    // The second line holds one thing: the lock reason if there is one, else the book skill's
    // range. Both are cut to end at 354, 10 pixels inside the row (67 + 287 and 52 + 302).
    if (locked) {
        Put(*line, LockGlyph(), 51, y + 1);
        Put(*line, Text(VesmarShopStyle::Fit(VesmarCraft::LockShort(row.Lock), 287), Warning, 0), 67, y);
    } else if (book_.Skill >= 0 && !row.Skills.empty()) {
        Put(*line,
            Text(VesmarShopStyle::Fit(SkillName(book_.Skill) + u" " + VesmarCraft::Band(row.Min, row.Max), 302), Plain,
                 0, true),
            52, y);
    } else {
        Put(*line, Text(u"", Plain, 0, true), 52, y);
    }
    Put(into, line, 0, position * 46);
}

// ---- The details ----

std::int32_t VesmarCraftGump::AddHeading(Control& into, std::int32_t y, std::int32_t width, const std::u16string& text) {
    auto label = Put(into, Text(text, Bright, 0), 0, y);
    Put(into, Divider(width, 1), 0, y + label->Height + 3);
    // The next free y: the rule lies 3 pixels below the text and the content starts 7 below the
    // rule. A label 16 high at y 100 gives 126.
    return y + label->Height + 10;
}

// Returns the y below the group so that groups stack. An empty list adds no heading and returns y
// unchanged, leaving no gap. With a heading label 16 high at y 100, two needs run from 126 to 190
// and the result is 196.
std::int32_t VesmarCraftGump::AddNeeds(Control& into, std::int32_t y, std::int32_t width, const std::u16string& title,
                                       const std::vector<VesmarCraftPacket::Need>& needs) {
    if (needs.empty())
        return y;
    y = AddHeading(into, y, width, title);
    const bool portuguese = Portuguese();
    for (const VesmarCraftPacket::Need& need : needs) {
        std::int32_t nameX = 0;
        // A need without a graphic gets no picture, and its name moves to the left edge instead of
        // 36.
        if (need.Graphic != 0) {
            Put(into, Art(28, 1.0f, need.Graphic, 0, false), 0, y);
            nameX = 36;
        }
        // Having exactly the needed amount counts as met. The amounts are made before the name
        // because the name is cut to the width they leave.
        auto amounts = Text(VesmarShopMath::FormatNumber(need.Have, portuguese) + u" / " +
                                VesmarShopMath::FormatNumber(need.Needed, portuguese),
                            need.Have < need.Needed ? Warning : Positive, 0);
        amounts->X = width - amounts->Width;
        VesmarKit::Middle(amounts, y, 28);
        into.Add(amounts);
        auto name = Text(VesmarShopStyle::Fit(need.Name, width - nameX - amounts->Width - 10), Plain, 0);
        name->X = nameX;
        VesmarKit::Middle(name, y, 28);
        into.Add(name);
        y += 32;
    }
    return y + 6;
}

void VesmarCraftGump::BuildDetail() {
    if (!detailHost_)
        return;
    detailHost_->Clear();
    // The member still owns the field after the host was cleared, so the typed count can be read
    // here and put into the new field below.
    if (countField_)
        countText_ = countField_->get_Text();
    countField_.reset();
    const std::int32_t w = 542 - categoryWidth_;
    // Works from the same visible rows as BuildList, so the details match the highlighted line. r
    // is an index into the book and -1 when nothing is visible, which leads to the hint and no
    // make buttons.
    const std::int32_t r = SelectedIndex(Visible());
    const Row* row = RowAt(r);
    if (!row) {
        Put(*detailHost_,
            Text(Say(u"Pick a recipe to see what it takes.", u"Escolha uma receita para ver o que ela pede."), Plain, w,
                 true),
            0, 10);
        return;
    }
    const bool locked = row->Lock != 0;
    const bool portuguese = Portuguese();
    auto area = ScrollArea::Create(0, 0, w, 336, std::make_shared<VesmarScrollBar>(0, 0, 336), -1);
    detailHost_->Add(area);
    Control& into = *area;
    Put(into, Art(64, 2.0f, row->Graphic, row->Hue, locked), 0, 0);
    // The 92 is the 76 pixels that the picture column takes plus 16 at the right for the scroll
    // bar.
    auto name = Put(into, Text(row->Name, Title, w - 92), 76, 0);
    std::int32_t y = Bottom(*name) + 3;
    if (book_.Skill >= 0 && !row->Skills.empty()) {
        auto band = Put(into, Text(SkillName(book_.Skill) + u" " + VesmarCraft::Band(row->Min, row->Max), Plain, w - 92, true),
                        76, y);
        y += band->Height + 2;
    }
    std::u16string chances = Say(u"Success ", u"Sucesso ") + VesmarCraft::Percent(row->Success, portuguese);
    if (row->CanBeExceptional())
        chances += Say(u"   Exceptional ", u"   Excepcional ") + VesmarCraft::Percent(row->Exceptional, portuguese);
    auto chanceLabel = Put(into, Text(chances, Bright, w - 92), 76, y);
    y += chanceLabel->Height + 2;
    if (row->Markable()) {
        auto mark = Put(into, Text(Say(u"Can carry your maker's mark", u"Pode receber sua marca"), Positive, 0), 76, y);
        y += mark->Height + 2;
    }
    // Starts 10 below the picture or the text beside it, whichever reaches lower: text ending at
    // 50 gives 74, text ending at 90 gives 100.
    std::int32_t t = std::max(y, 64) + 10;
    if (locked) {
        const std::u16string longText = VesmarCraft::LockLong(row->Lock);
        Put(into, LockGlyph(), 0, t + 2);
        auto reason = Put(into, Text(longText, Warning, w - 33), 17, t);
        t += reason->Height + 2;
        const std::u16string why(StringHelper::TrimWhiteSpace(row->Why));
        // The row's own words appear just when they add something: not when blank and not when
        // they repeat the standard text in other letter case. For reason 7 the standard text is
        // empty, so these words are what explains the lock.
        if (!why.empty() && Unicode::ToLower(why) != Unicode::ToLower(longText)) {
            auto words = Put(into, Text(row->Why, Plain, w - 33, true), 17, t);
            t += words->Height + 2;
        }
        t += 8;
    }
    const std::int32_t inner = w - 16;
    if (!row->Skills.empty()) {
        t = AddHeading(into, t, inner, Say(u"Skills", u"Perícias"));
        for (const VesmarCraftPacket::SkillNeed& need : row->Skills) {
            auto values = Text(VesmarCraft::Tenths(need.Have, portuguese) + u" / " + VesmarCraft::Tenths(need.Need, portuguese),
                               need.Have < need.Need ? Warning : Positive, 0);
            Put(into, values, inner - values->Width, t);
            auto skill = Put(into, Text(VesmarShopStyle::Fit(SkillName(need.Skill), inner - values->Width - 10), Plain, 0), 0, t);
            t += std::max(values->Height, skill->Height) + 4;
        }
        t += 6;
    }
    t = AddNeeds(into, t, inner, Say(u"Tools", u"Ferramentas"), row->Tools);
    AddNeeds(into, t, inner, Say(u"Resources", u"Recursos"), row->Resources);

    // The buttons and the count field belong to the host and not to the scroll area, which ends at
    // 336, so they stay in place while the needs scroll. Their ids carry the row index, so a new
    // selection needs a new set of buttons.
    auto make = Put(*detailHost_, std::make_shared<VesmarButton>(MakeCode(r), Say(u"Make", u"Fazer"), true, false), 0, 346);
    Put(*detailHost_,
        std::make_shared<VesmarButton>(MakeAllCode(r), Say(u"Make until it runs out", u"Fazer até acabar"), false, false),
        make->X + make->Width + 8, 346);
    countField_ = VesmarShopField::Create(52, 24, u"1-100", 3, true);
    Put(*detailHost_, countField_, 0, 378);
    // The text is set before the change handler is attached. An empty count shows as 1.
    countField_->Box().SetText(countText_.empty() ? std::u16string(u"1") : countText_);
    countField_->UpdateHint();
    countField_->add_TextChanged([this](Control*, std::monostate&) {
        if (countField_)
            countText_ = countField_->get_Text();
    });
    Put(*detailHost_,
        std::make_shared<VesmarButton>(MakeCountCode(r), Say(u"Make N times", u"Fazer N vezes"), false, false), 60, 378);
}

// ---- Action bar, material picker and popup ----

std::shared_ptr<VesmarQuestRow> VesmarCraftGump::MaterialRow(const VesmarCraftPacket::Material& material,
                                                             std::int32_t width, bool framed, bool locked, bool selected,
                                                             std::function<void()> click) {
    auto row = std::make_shared<VesmarQuestRow>(width, 36);
    row->Selected = selected;
    row->Click = std::move(click);
    // The right edge still free, moving left as parts are placed, with the name taking the rest.
    // Framed at 420 wide it starts at 393; a locked material whose note is 70 wide puts the note
    // at 323 and the padlock at 306, leaving the name 258 pixels from x 42.
    std::int32_t right = width - 8;
    if (framed) {
        auto frame = std::make_shared<VesmarPanel>(0, 0, width, 36);
        frame->Inset = true;
        frame->AcceptsMouse = false;
        row->Add(frame);
        Put(*row, std::make_shared<VesmarQuestGlyph>(VesmarCraftArt::Arrow, VesmarPalette::Gold, 1), width - 19, 12);
        right = width - 19 - 8;
    }
    Put(*row, Art(28, 1.0f, material.Graphic, material.Hue, locked), 6, 4);
    if (locked) {
        auto needs = Text(Say(u"needs ", u"pede ") + VesmarCraft::Tenths(material.Min, Portuguese()), Warning, 0);
        needs->X = right - needs->Width;
        VesmarKit::Middle(needs, 0, 36);
        row->Add(needs);
        Put(*row, LockGlyph(), needs->X - 17, 12);
        right = needs->X - 17 - 6;
    }
    auto name = Text(VesmarShopStyle::Fit(VesmarCraft::WithCount(material.Name, material.Carried), right - 42),
                     locked ? Plain : Title, 0, locked);
    name->X = 42;
    VesmarKit::Middle(name, 0, 36);
    row->Add(name);
    return row;
}

// Lays the buttons out from the right edge at 982 towards the left, so a button the book does not
// offer leaves no hole. They go straight into the window and change with the next full Build.
void VesmarCraftGump::BuildBar() {
    const std::int32_t y = BarY + 6;
    std::int32_t right = 982;
    std::int32_t leftmost = right;
    auto place = [&](std::int32_t id, const std::u16string& caption, bool primary, std::int32_t gap) {
        auto button = std::make_shared<VesmarButton>(id, caption, primary, false);
        button->X = right - button->Width;
        button->Y = y;
        Add(button);
        right = button->X - gap;
        leftmost = button->X;
        return button;
    };
    auto last = place(LastCode, Say(u"Make last", u"Fazer o último"), true, 8);
    // Stays in the bar but disabled when the book has no last recipe, which a negative index
    // marks.
    last->IsEnabled = book_.Last >= 0;
    if (book_.CanSmelt())
        place(SmeltCode, Say(u"Smelt", u"Fundir"), false, 8);
    if (book_.CanRepair())
        place(RepairCode, Say(u"Repair", u"Reparar"), false, 8);
    if (book_.CanMark()) {
        right = leftmost - 10;
        std::u16string caption;
        if (book_.Mark == 1)
            caption = Say(u"Mark: never", u"Marca: nunca");
        else if (book_.Mark == 2)
            caption = Say(u"Mark: ask", u"Marca: perguntar");
        else
            caption = Say(u"Mark: always", u"Marca: sempre");
        place(MarkCode, caption, false, 8);
    }
    // The picker starts at 18 and ends 10 pixels before the leftmost button: a button at 400
    // leaves 372. It is drawn no wider than 420.
    const std::int32_t n = leftmost - 28;
    if (!book_.Materials.empty()) {
        // A material index outside the list shows the nearest entry. The clamp needs the check for
        // an empty list above it, as its upper bound would otherwise be -1.
        const std::int32_t index = std::clamp(book_.Material, 0, std::int32_t(book_.Materials.size()) - 1);
        const VesmarCraftPacket::Material& material = book_.Materials[std::size_t(index)];
        auto picker = MaterialRow(material, std::min(n, 420), true, book_.SkillValue < material.Min, false, [this] {
            popupOpen_ = !popupOpen_;
            BuildPopup();
        });
        Put(*this, picker, 18, BarY);
    }
}

// Draws the material list when it is open and empties the host otherwise. popupOpen_ outlives a
// rebuild, so an open list is still open after a new book.
void VesmarCraftGump::BuildPopup() {
    if (!popupHost_)
        return;
    popupHost_->Clear();
    if (!popupOpen_ || book_.Materials.empty())
        return;
    const std::int32_t n = std::int32_t(book_.Materials.size());
    // The list grows upwards and ends 4 pixels above the action bar: five materials make a frame
    // 182 high from 294 to 476.
    const std::int32_t top = BarY - (36 * n + 6);
    auto frame = std::make_shared<VesmarPanel>(0, 0, 420, 36 * n + 2);
    frame->Inset = true;
    Put(*popupHost_, frame, 18, top);
    for (std::int32_t i = 0; i < n; ++i) {
        const VesmarCraftPacket::Material& material = book_.Materials[std::size_t(i)];
        auto row = MaterialRow(material, 418, false, book_.SkillValue < material.Min, i == book_.Material, [this, i] {
            popupOpen_ = false;
            BuildPopup();
            Reply(MaterialCode(i), nullptr);
        });
        Put(*popupHost_, row, 19, top + 1 + 36 * i);
    }
}

// ---- Status ----

void VesmarCraftGump::BuildStatus() {
    if (!statusHost_)
        return;
    statusHost_->Clear();
    bar_.reset();
    statusLabel_.reset();
    // While something is being made the notice stops at 554, since the progress column starts at
    // 564; otherwise it has the full width.
    if (!Blank(book_.Notice))
        Put(*statusHost_, Text(book_.Notice, Title, busy_ ? 554 : 964), 0, 2);
    if (!busy_)
        return;
    std::u16string count;
    if (busy_->UntilOut())
        count = Say(u"until it runs out", u"até acabar");
    else if (busy_->More > 0)
        count = Portuguese() ? u"mais " + Decimal(busy_->More) : Decimal(busy_->More) + u" more";
    // A row index the book does not have leaves the name out, and the status then shows just the
    // count.
    const Row* row = RowAt(busy_->Row);
    std::u16string status = row ? row->Name : std::u16string();
    if (!count.empty())
        status += u" · " + count;
    auto stop = std::make_shared<VesmarButton>(StopCode, Say(u"Stop", u"Parar"), false, true);
    Put(*statusHost_, stop, 964 - stop->Width, 8);
    // The text and the bar end 10 pixels before the stop button: a button 80 wide stands at 884,
    // and both fit between 564 and 874.
    statusLabel_ = Put(*statusHost_, Text(VesmarShopStyle::Fit(status, 390 - stop->Width), Bright, 0), 564, 0);
    bar_ = Put(*statusHost_, std::make_shared<VesmarCraftBar>(390 - stop->Width), 564, statusLabel_->Height + 4);
    // Sets the bar's value at once instead of leaving a fresh bar at 0 until the next frame.
    Update();
}

// ---- Frame, replies and input ----

void VesmarCraftGump::Update() {
    Gump::Update();
    // Tested after the base update, which comes first and could leave the window disposed.
    if (get_IsDisposed() || !bar_ || !busy_)
        return;
    // A job without a duration shows a full bar, which also keeps the division below from dividing
    // by zero.
    if (busy_->TotalMs == 0) {
        bar_->Value = 1;
        return;
    }
    // Time since the job data arrived is taken off LeftMs, stopping at 0. With TotalMs 4000 and
    // LeftMs 3000, one second later 2000 remain and the bar stands at 0.5. A remainder larger than
    // the total shows as empty, not negative.
    const std::int64_t remaining = std::max<std::int64_t>(0, std::int64_t(busy_->LeftMs) - (Now() - busyReceivedAt_));
    bar_->Value = 1.0f - std::min(1.0f, float(double(remaining) / double(busy_->TotalMs)));
}

// Answers the server with both serials of the current book. A null count sends the button alone;
// otherwise the count goes along as text entry 1. With a local serial of 0 nothing is sent.
void VesmarCraftGump::Reply(std::int32_t button, const std::u16string* count) {
    if (LocalSerial == 0)
        return;
    if (count) {
        const NetClientExt::GumpTextEntry entry{1, *count};
        NetClientExt::Send_GumpResponse(World.Net(), LocalSerial, ServerSerial, button, {}, std::span(&entry, 1));
    } else {
        NetClientExt::Send_GumpResponse(World.Net(), LocalSerial, ServerSerial, button, {}, {});
    }
}

// Each button id ends here and becomes a reply. Closing replies first and then disposes the
// window; the other ids leave it open, and its content changes when the next book or progress is
// handed in.
void VesmarCraftGump::OnButtonClick(std::int32_t id) {
    if (get_IsDisposed())
        return;
    if (id == CloseCode) {
        Reply(CloseCode, nullptr);
        Dispose();
        return;
    }
    // Ids such as 4, 11 and 18 take a count with them.
    if (id > 0 && (id - 1) % 7 == 3) {
        std::int32_t n = 1;
        // Text that is not a number becomes 1, and the range is 1 to 100, so 0 sends 1 and 250
        // sends 100. The result is written back so that the field shows what was sent. The stored
        // text stands in when there is no field.
        if (!InvariantNumber::TryParse(countField_ ? countField_->get_Text() : countText_, n))
            n = 1;
        n = std::clamp(n, 1, 100);
        countText_ = Decimal(n);
        if (countField_)
            countField_->Box().SetText(countText_);
        Reply(id, &countText_);
        return;
    }
    Reply(id, nullptr);
}

void VesmarCraftGump::CloseWithRightClick() {
    OnButtonClick(CloseCode);
}

// A left press gives the window the keyboard focus, so that key presses come to OnKeyDown.
void VesmarCraftGump::OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button == MouseButtonType::Left)
        if (const std::shared_ptr<UIManager> manager = services_.Manager.lock())
            manager->set_KeyboardFocusControl(shared_from_this());
    Gump::OnMouseDown(x, y, button);
}

void VesmarCraftGump::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    // Closes one layer at a time: an open material list first, and the window, with its reply to
    // the server, on the next press.
    if (key == 27) {
        if (popupOpen_) {
            popupOpen_ = false;
            BuildPopup();
        } else {
            OnButtonClick(CloseCode);
        }
        return;
    }
    Gump::OnKeyDown(key, mod);
}

// Keeps the window's own place in the shared VesmarCraft object, so a window built later in the
// run opens there.
void VesmarCraftGump::Remember() {
    if (services_.Craft)
        services_.Craft->set_LastPosition(Point2{get_OwnPlace().x, get_OwnPlace().y});
}

void VesmarCraftGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    Gump::OnDragEnd(x, y);
    Remember();
}

void VesmarCraftGump::Dispose() {
    // Runs before the base call and just on the first disposal, so a repeated call cannot store
    // the place again. A window that was never placed leaves the remembered one as it is.
    if (placed_ && !get_IsDisposed())
        Remember();
    Gump::Dispose();
}
