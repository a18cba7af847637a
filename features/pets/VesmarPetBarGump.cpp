// VesmarPetBarGump: building, placing and answering the pet bar.
#include "features/pets/VesmarPetBarGump.h"

#include <algorithm>

#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "features/pets/VesmarPetBar.h"
#include "features/pets/VesmarPetMeters.h"
#include "features/pets/VesmarPets.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarFoldedTab.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/World.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarBarButton;
using Game::UI::Controls::VesmarPanel;

namespace {

// Builds the pet bar's child controls from a snapshot of the owner's pet rows and turns clicks on
// them into pet commands or view changes. Rebuild clears everything and lays it out in two passes:
// the Make functions create and measure each row's parts, then the Place functions position them
// once the common inner width t is known. Fold and view clicks only store a pending value, which
// the next Update applies, because applying it clears the very buttons being clicked. Update also
// rebuilds when the pets' version differs from the built one and refits when the client area
// changes. The owner is held weakly, so each use locks it and copes with its absence.
constexpr std::int32_t Margin = 8;
constexpr std::int32_t CompactLine = 21;
constexpr std::uint16_t TitleHue = VesmarPalette::Heading;
constexpr std::uint16_t NameHue = 51;
constexpr std::uint16_t GhostNameHue = 902;
constexpr std::uint16_t WarningHue = 38;
constexpr std::uint16_t PlainHue = VesmarPalette::Text;
constexpr std::uint16_t PicksHue = 1153;
constexpr std::u16string_view Ellipsis = u"…";

const std::vector<std::string> ExpandGlyph = {"....#....", "...###...", "..#####..", ".........",
                                              "..#####..", "...###...", "....#...."};
const std::vector<std::string> CompactGlyph = {"..#####..", "...###...", "....#....", "#########",
                                               "....#....", "...###...", "..#####.."};

std::shared_ptr<VesmarPanel> Divider(std::int32_t x, std::int32_t y, std::int32_t width) {
    auto line = std::make_shared<VesmarPanel>(x, y, width, 1);
    line->Highlight = true;
    return line;
}

std::shared_ptr<VesmarBarButton> SmallButton(std::int32_t id, const std::u16string& tooltip,
                                             std::int32_t tipWidth) {
    auto button = std::make_shared<VesmarBarButton>(id, u"–");
    button->Width = button->Height = 17;
    button->SetTooltip(tooltip, tipWidth);
    return button;
}

// Right to left from `right`, `gap` apart, at y.
std::int32_t PlaceRightToLeft(VesmarPetBarGump& bar, const std::vector<VesmarPetBarGump::ButtonPtr>& buttons,
                              std::int32_t right, std::int32_t y, std::int32_t gap) {
    // Walks the list backwards so that its order still reads left to right on screen. With right
    // 300, gap 3 and widths 40 and 50, the second button lands at X 250, the first at 207, and 204
    // is returned.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
        (*it)->X = right - (*it)->Width;
        (*it)->Y = y;
        bar.Add(*it);
        right = (*it)->X - gap;
    }
    return right;
}

std::int32_t SumWidths(const auto& controls, std::int32_t gap) {
    std::int32_t width = 0;
    for (const auto& control : controls)
        width += control->Width;
    // size() - 1 is unsigned, so without the empty check an empty list would come out as minus one
    // gap. Three controls of 30 with gap 3 give 96.
    return controls.empty() ? 0 : width + gap * std::int32_t(controls.size() - 1);
}

} // namespace

VesmarPetBarGump::ButtonPtr VesmarPetBarGump::Button(std::int32_t i, std::uint8_t command) {
    struct Text {
        std::u16string_view En, Pt, TipEn, TipPt;
    };
    // The order is bound to the index computed below: commands 1 to 4 in sequence, then the sheet.
    // A new entry in the middle would shift the texts of the others.
    static constexpr Text Texts[] = {
        {u"Attack", u"Atacar", u"Attack: pick a target for the pet", u"Atacar: escolha o alvo do pet"},
        {u"Follow", u"Seguir", u"Follow you", u"Seguir você"},
        {u"Guard", u"Guardar", u"Guard you", u"Guardar você"},
        {u"Stay", u"Ficar", u"Stay where it is", u"Ficar onde está"},
        {u"Sheet", u"Ficha", u"Open the pet's sheet", u"Abrir a ficha do pet"},
    };
    // Any command other than Sheet is clamped to 1 to 4, which keeps the index inside the table.
    const Text& text =
        Texts[command == VesmarPetsPacket::Sheet ? 4 : std::clamp<std::int32_t>(command, 1, 4) - 1];
    // The id carries both row and command: row 2 with command 3 becomes 100 + 20 + 3 = 123, which
    // OnButtonClick takes apart again. Commands must stay below 10 or they would run into the next
    // row's ids.
    auto button =
        std::make_shared<VesmarBarButton>(RowIds + 10 * i + command, Vesmar::Text(text.En, text.Pt));
    button->SetTooltip(Vesmar::Text(text.TipEn, text.TipPt), 220);
    return button;
}

// Creates and measures the parts that follow the name; the name itself is made in Place. The 76
// matches Place: a gap of 4, meters 64 wide and 8 pixels before the buttons or the ghost label. A
// column of 70 and a ghost label of 30 need 176.
VesmarPetBarGump::CompactRow VesmarPetBarGump::CompactRow::Make(std::int32_t i, const Row& row,
                                                                std::int32_t column) {
    CompactRow made;
    made.Column = column;
    if (row.Ghost()) {
        made.Ghost = VesmarShopStyle::Text(Vesmar::Text(u"Ghost", u"Fantasma"), WarningHue);
        made.Width = column + made.Ghost->Width + 76;
        return made;
    }
    for (std::uint8_t command = VesmarPetsPacket::Attack; command <= VesmarPetsPacket::Stay; ++command)
        made.Buttons.push_back(Button(i, command));
    made.Width = column + SumWidths(made.Buttons, 3) + 76;
    return made;
}

std::int32_t VesmarPetBarGump::CompactRow::Place(VesmarPetBarGump& bar, std::int32_t x, std::int32_t y,
                                                 std::int32_t t, const Row& row) {
    // Ghost is tested first, so it wins over downed when a row is both.
    const std::uint16_t hue = row.Ghost() ? GhostNameHue : row.Downed() ? WarningHue : NameHue;
    // Column is capped in Rebuild, so a long title is cut here to keep clear of the meters.
    auto name = VesmarShopStyle::Text(
        VesmarPets::Fit(VesmarPets::Title(row.Name, row.Level), Column, Measure, Ellipsis), hue);
    name->X = x;
    name->Y = y + (CompactLine - name->Height) / 2;
    bar.Add(name);
    // The clock callback captures a copy of the weak pointer, not the gump, so the meters neither
    // keep the owner alive nor depend on the gump's lifetime. Once the owner is gone, the clock
    // reads 0.
    auto meters = std::make_shared<VesmarPetMeters>(row, 64, [owner = bar.bar_] {
        const auto live = owner.lock();
        return live ? live->Now() : 0u;
    });
    meters->X = x + Column + 4;
    meters->Y = y + 3;
    bar.Add(meters);
    if (Ghost) {
        Ghost->X = x + t - Ghost->Width;
        Ghost->Y = y + (CompactLine - Ghost->Height) / 2;
        bar.Add(Ghost);
    }
    // Right-aligned to the shared width t, so the buttons line up across rows whatever their
    // names. A ghost's list is empty here and its label has taken that edge.
    PlaceRightToLeft(bar, Buttons, x + t, y, 3);
    return y + CompactLine;
}

// Prepares a full row without positioning it, because the final t depends on the widest of all
// rows. Tags are pushed in the order they read on screen: picks, ghost, downed, bond.
VesmarPetBarGump::RowParts VesmarPetBarGump::RowParts::Make(std::int32_t i, const Row& row) {
    RowParts made;
    if (row.Picks > 0)
        made.Tags.push_back(VesmarShopStyle::Text(u"+" + Utf::ToUtf16(std::to_string(row.Picks)), PicksHue));
    if (row.Ghost())
        made.Tags.push_back(VesmarShopStyle::Text(Vesmar::Text(u"Ghost", u"Fantasma"), WarningHue));
    if (row.Downed())
        made.Tags.push_back(VesmarShopStyle::Text(Vesmar::Text(u"Downed", u"Abatido"), WarningHue));
    // Stages without a label return an empty text and get no tag, so they add neither width nor a
    // gap.
    if (const std::u16string bond = VesmarPets::BondLabel(row.Stage); !bond.empty())
        made.Tags.push_back(VesmarShopStyle::Text(bond, row.Ghost() ? GhostNameHue : PlainHue));
    if (row.Ghost()) {
        made.Buttons.push_back(Button(i, VesmarPetsPacket::Sheet));
    } else {
        for (std::uint8_t command = VesmarPetsPacket::Attack; command <= VesmarPetsPacket::Stay; ++command)
            made.Buttons.push_back(Button(i, command));
    }
    made.TagsWidth = SumWidths(made.Tags, 4);
    for (const auto& button : made.Buttons)
        made.ButtonsWidth += button->Width + 3;
    // Room for the meters, 104 wide, plus 5; with the 3 already added per button, 8 pixels stay
    // free between meters and buttons. Four buttons of 40 need 160 + 12 + 109 = 281.
    made.ButtonsWidth += 109;
    return made;
}

std::int32_t VesmarPetBarGump::RowParts::Place(VesmarPetBarGump& bar, std::int32_t x, std::int32_t y,
                                               std::int32_t t, const Row& row) {
    // The name gets what the tags leave, less a gap of 4: with t 300 and tags 80 wide it is cut to
    // 216.
    const std::int32_t room = t - (Tags.empty() ? 0 : TagsWidth + 4);
    auto name = VesmarShopStyle::Text(
        VesmarPets::Fit(VesmarPets::Title(row.Name, row.Level), room, Measure, Ellipsis),
        row.Ghost() ? GhostNameHue : NameHue);
    // The tallest of name and tags sets the line height, and the shorter ones are centred in it.
    std::int32_t h = name->Height;
    for (const auto& tag : Tags)
        h = std::max(h, tag->Height);
    name->X = x;
    name->Y = y + (h - name->Height) / 2;
    bar.Add(name);
    std::int32_t right = x + t;
    for (auto it = Tags.rbegin(); it != Tags.rend(); ++it) {
        (*it)->X = right - (*it)->Width;
        (*it)->Y = y + (h - (*it)->Height) / 2;
        bar.Add(*it);
        right = (*it)->X - 4;
    }
    auto meters = std::make_shared<VesmarPetMeters>(row, 104, [owner = bar.bar_] {
        const auto live = owner.lock();
        return live ? live->Now() : 0u;
    });
    meters->X = x;
    // The second line hangs below the measured first one. With y 37 and h 16 the meters run from
    // 58 to 73, and the returned bottom of 76 leaves 3 pixels under them.
    meters->Y = y + h + 5;
    bar.Add(meters);
    PlaceRightToLeft(bar, Buttons, x + t, y + h + 2, 3);
    return y + h + 23;
}

// Only stores the place and view; no child exists until Rebuild. As builtVersion_ starts at -1 and
// the pets' version at 0, the first Update with a live owner rebuilds if nothing has done so
// before.
VesmarPetBarGump::VesmarPetBarGump(::World& world, std::shared_ptr<VesmarPetBar> bar, bool hasPosition,
                                   std::int32_t x, std::int32_t y, bool compact, bool folded)
    : Gump(world), bar_(bar), hasPosition_(hasPosition), x_(x), y_(y), compact_(compact), folded_(folded) {
    CanMove = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
    CanCloseWithRightClick = true;
}

std::int32_t VesmarPetBarGump::Measure(std::u16string_view text) {
    return text.empty() ? 0 : VesmarShopStyle::Width(text);
}

void VesmarPetBarGump::Rebuild() {
    Clear();
    const std::shared_ptr<VesmarPetBar> owner = Owner();
    // A copy, not a reference: button ids index into shown_, so a click still finds the pet that
    // was drawn even if the owner's list has changed since. Without an owner the bar is built as
    // empty.
    shown_ = owner ? owner->Pets().Rows() : std::vector<Row>{};
    builtVersion_ = owner ? owner->Pets().Version() : 0;
    ++builds_;
    // The folded view is just the tab, so it takes the tab's size and skips all row layout.
    if (folded_) {
        auto tab = VesmarFoldedTab::Create(UnfoldId, u"Pets",
                                           Vesmar::Text(u"Open the pet bar", u"Abrir a barra de pets"));
        Add(tab);
        Width = tab->Width;
        Height = tab->Height;
        Fit();
        return;
    }
    // Added ahead of the other children, but sized only at the end, when t and bottom are known.
    auto panel = std::make_shared<VesmarPanel>(0, 0, 0, 0);
    Add(panel);
    auto title = VesmarShopStyle::Text(
        shown_.empty() ? u"Pets" : u"Pets (" + Utf::ToUtf16(std::to_string(shown_.size())) + u")", TitleHue);
    auto close = std::make_shared<VesmarClose>(CloseId);
    close->SetTooltip(Vesmar::Text(u"Close the pet bar", u"Fechar a barra de pets"), 200);
    auto fold = SmallButton(FoldId, Vesmar::Text(u"Fold the pet bar", u"Minimizar a barra de pets"), 200);
    auto view =
        compact_
            ? SmallButton(ViewId,
                          Vesmar::Text(u"Full view: two lines a pet, every button",
                                       u"Modo completo: duas linhas por pet, todos os botões"),
                          220)
            : SmallButton(ViewId,
                          Vesmar::Text(u"Compact view: one line a pet", u"Modo compacto: uma linha por pet"),
                          220);
    // Icon and tooltip both stand for the view a click leads to, not the current one.
    view->Icon = compact_ ? ExpandGlyph : CompactGlyph;

    // The title is centred, so the wider side group is counted twice to clear it on both sides.
    // With close and fold 17 wide each, that group is 38; a title of 60 gives t 152 and starts at
    // 46, 8 pixels clear.
    std::int32_t t = 2 * std::max(close->Width + fold->Width + 4, view->Width) + title->Width + 16;
    std::int32_t column = 70;
    std::vector<CompactRow> compactRows;
    std::vector<RowParts> fullRows;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const Row& row = shown_[i];
        if (compact_) {
            // Only measures in this pass: the name column is shared, so every title must be seen
            // before the first CompactRow is made.
            column = std::max(column, Measure(VesmarPets::Title(row.Name, row.Level)));
        } else {
            fullRows.push_back(RowParts::Make(std::int32_t(i), row));
            // The 74 reserves a gap of 4 and at least 70 pixels for the name beside the tags.
            t = std::max({t, fullRows.back().ButtonsWidth, fullRows.back().TagsWidth + 74});
        }
    }
    // The empty bar's line sets the width it needs, as the rows do.
    std::shared_ptr<Game::UI::Controls::Label> empty;
    if (shown_.empty()) {
        empty = VesmarShopStyle::Text(Vesmar::Text(u"You have no pets yet.", u"Você ainda não tem pets."),
                                      PlainHue);
        t = std::max(t, empty->Width);
    }
    // Together with the starting value this keeps the column between 70 and 120: a widest title of
    // 50 gives 70, one of 150 gives 120 and is cut with the ellipsis.
    column = std::min(column, 120);
    if (compact_)
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            compactRows.push_back(CompactRow::Make(std::int32_t(i), shown_[i], column));
            t = std::max(t, compactRows.back().Width);
        }

    title->X = Margin + (t - title->Width) / 2;
    title->Y = Margin + (20 - title->Height) / 2;
    Add(title);
    close->X = Margin + t - close->Width;
    close->Y = Margin;
    Add(close);
    fold->X = close->X - 4 - fold->Width;
    fold->Y = Margin + (20 - fold->Height) / 2;
    Add(fold);
    view->X = Margin;
    view->Y = Margin + (20 - view->Height) / 2;
    Add(view);

    std::int32_t bottom = 0;
    if (shown_.empty()) {
        Add(Divider(Margin, 32, t));
        empty->X = Margin + (t - empty->Width) / 2;
        empty->Y = 39;
        Add(empty);
        bottom = empty->Y + empty->Height;
    } else {
        std::int32_t y = 32;
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            Add(Divider(Margin, y, t));
            // Only the list of the current view was filled, and its indices run parallel to
            // shown_. Each Place returns the row's bottom, from which the next divider follows: in
            // compact view the dividers sit at 32, 62, 92.
            bottom = compact_ ? compactRows[i].Place(*this, Margin, y + 5, t, shown_[i])
                              : fullRows[i].Place(*this, Margin, y + 5, t, shown_[i]);
            y = bottom + 4;
        }
    }
    Width = panel->Width = t + 16;
    Height = panel->Height = bottom + 8;
    Fit();
}

// Starts over from the stored place, or from the default when there is none, and leaves x_ and y_
// as they are. fittedTo_ records the client area used, which Update compares to decide on the next
// fit.
void VesmarPetBarGump::Fit() {
    const std::shared_ptr<VesmarPetBar> owner = Owner();
    fittedTo_ = owner ? owner->ClientBounds() : Platform::Rectangle{};
    set_OwnPlace({hasPosition_ ? x_ : DefaultX, hasPosition_ ? y_ : DefaultY});
    if (UIManager* windows = owner ? owner->Windows() : nullptr)
        windows->ShowInView(*this);
}

void VesmarPetBarGump::ApplyView(bool compact, bool folded) {
    // The right edge of where the player put it stays where it is.
    const std::int32_t right = get_OwnPlace().x + Width;
    compact_ = compact;
    folded_ = folded;
    if (const auto owner = Owner())
        owner->ViewChanged(compact, folded);
    Rebuild();
    x_ = std::max(0, right - Width);
    y_ = get_OwnPlace().y;
    // Without this, Fit would ignore the new x_ and y_ and use the default place.
    hasPosition_ = true;
    Fit();
    if (const auto owner = Owner())
        owner->Moved(x_, y_);
}

void VesmarPetBarGump::Update() {
    const std::shared_ptr<VesmarPetBar> owner = Owner();
    if (pendingCompact_ || pendingFolded_) {
        // A value that was not asked for falls back to the current one, so fold and view clicks
        // made before the same Update combine into a single rebuild.
        const bool compact = pendingCompact_.value_or(compact_);
        const bool folded = pendingFolded_.value_or(folded_);
        // Cleared so that the change is applied once and not again on each later Update.
        pendingCompact_.reset();
        pendingFolded_.reset();
        ApplyView(compact, folded);
    } else if (owner && owner->Pets().Version() != builtVersion_) {
        Rebuild();
    } else if (owner && owner->ClientBounds() != fittedTo_) {
        Fit();
    }
    Gump::Update();
}

void VesmarPetBarGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    Gump::OnDragEnd(x, y);
    hasPosition_ = true;
    // Read back from the gump after the base class has handled the drop, rather than taken from
    // the arguments, so what is stored is where the gump really is.
    x_ = get_OwnPlace().x;
    y_ = get_OwnPlace().y;
    if (const auto owner = Owner())
        owner->Moved(x_, y_);
}

void VesmarPetBarGump::CloseWithRightClick() {
    if (const auto owner = Owner())
        owner->Close();
    else
        Dispose();
}

void VesmarPetBarGump::OnButtonClick(std::int32_t id) {
    switch (id) {
    case CloseId:
        if (const auto owner = Owner())
            owner->Close();
        else
            Dispose();
        return;
    case FoldId:
        pendingFolded_ = true;
        return;
    case UnfoldId:
        pendingFolded_ = false;
        return;
    case ViewId:
        // Relative to the built view, not to the pending value, so two clicks before the next
        // Update still switch once.
        pendingCompact_ = !compact_;
        return;
    default:
        break;
    }
    if (id < RowIds)
        return;
    // Reverses the id made in Button: 123 gives row 2 and command 3. The check above keeps the
    // difference from being negative before it becomes unsigned.
    const std::size_t i = std::size_t((id - RowIds) / 10);
    const std::uint8_t command = std::uint8_t((id - RowIds) % 10);
    const auto owner = Owner();
    if (owner && i < shown_.size())
        VesmarPetsPacket::SendButton(World.Net(), owner->Pets(), shown_[i].Serial, command, owner->Now());
}
