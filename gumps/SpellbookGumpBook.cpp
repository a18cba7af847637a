// SpellbookGump: the book's pages: index spreads with circle buttons or mastery abilities, then
// two spells a spread with icon, names, words, reagents and requirements.
#include <algorithm>
#include <string>

#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "base/text/VesmarNames.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/SpellDefinition.h"
#include "game/SpellsMastery.h"
#include "game/World.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "gumps/IBookLabels.h"
#include "gumps/SpellbookGump.h"
#include "ui/Mouse.h"
#include "ui/controls/Button.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/HoveredLabel.h"
#include "ui/controls/Label.h"

namespace Game::UI::Gumps {

namespace {

// Lays out a spellbook's pages in the contents box, and reruns from empty each time CreateBook is
// called. CreateBook first turns the book item's children into flags in spells_. AddIndexSpreads
// and AddSpellSpreads then both read those flags, so the flags must be filled before either runs.
// The index works out the target spread of a spell by arithmetic, while the spell pages reach it
// by counting, and the two must agree or an entry opens the wrong spread. A page number here means
// a spread of two halves, starting at 1, with the index spreads before the spell spreads.
struct Half {
    std::int32_t IndexHeadingX;
    std::int32_t DataX;
    std::int32_t SpellHeadingX;
    std::int32_t SpellNameX;
};
constexpr Half Halves[2] = {{106, 62, 87, 112}, {269, 225, 224, 275}};

// Two neighbouring buttons share an Id because one index spread shows two circles. The Id is the
// zero-based spread, so Id 3 turns to page 4.
struct CircleButton {
    std::int32_t Id;
    std::uint16_t Art;
    std::int32_t X;
};
constexpr CircleButton CircleButtons[] = {{0, 2225, 58},  {0, 2226, 93},  {1, 2227, 130}, {1, 2228, 164},
                                          {2, 2229, 227}, {2, 2230, 260}, {3, 2231, 297}, {3, 2232, 332}};
constexpr std::int32_t CircleButtonY = 175;
constexpr std::int32_t EntryTop = 52;
constexpr std::int32_t IndexCornerGap = 4;
constexpr std::int32_t EntryStep = 15;
constexpr std::int32_t AbilityStep = 44;
constexpr std::int32_t MasteryFirstTooltip = 1115689;
constexpr std::int32_t MasteryLaterTooltip = 1155932;

// Below a one-line name the words sit closer than below a wrapped one.
std::int32_t BelowName(std::int32_t nameHeight) {
    return nameHeight >= 24 ? nameHeight + 26 : nameHeight + 31;
}

} // namespace

void SpellbookGump::CreateBook() {
    if (!contents_)
        return;
    // Rebuilding starts from an empty box, otherwise a second call would stack the new pages on
    // the old ones.
    contents_->Clear();
    const BookInfo info = GetBookInfo(kind_);

    const Item* book = World.FindItem(LocalSerial);
    // Without the book item there is nothing to list, so the window closes before any page is
    // built.
    if (!book) {
        Dispose();
        return;
    }
    if (World.ObjectPropertiesListManager)
        World.ObjectPropertiesListManager->Contains(LocalSerial);

    std::int32_t known = 0;
    for (const LinkedObject* node = book->FirstChild; node; node = node->Next) {
        const auto* spell = dynamic_cast<const Item*>(node);
        if (!spell)
            continue;
        // A child's Amount holds the 1-based number of its spell, not a quantity. Number 1 sets
        // flag 0, and numbers outside the school's range are ignored.
        const std::int32_t number = spell->Amount;
        // The flags hold 64 spells whatever the school's count.
        if (number >= 1 && number <= info.SpellCount && number <= std::int32_t(MaxSpells)) {
            spells_[std::size_t(number - 1)] = true;
            ++known;
        }
    }

    // A mastery index page takes a whole spread, because its right half is given to abilities.
    // Other schools put two index pages on a spread. With 8 index pages and 5 known spells, a
    // non-mastery book has 4 index spreads and 3 spell spreads, so lastPage_ is 7.
    const std::int32_t spreads = kind_ == SpellBookType::Mastery ? info.IndexPages : info.IndexPages / 2;
    lastPage_ = spreads + (known + 1) / 2;

    if (kind_ == SpellBookType::Magery) {
        for (const CircleButton& circle : CircleButtons) {
            auto button = std::make_shared<Controls::Button>(circle.Id, circle.Art, circle.Art);
            button->ButtonAction = Controls::Button::Activate;
            button->ToPage = circle.Id + 1;
            button->X = circle.X;
            button->Y = CircleButtonY;
            contents_->Add(button, 0);
        }
    }
    AddIndexSpreads(info, spreads);
    AddSpellSpreads(info, spreads + 1);
    // Comes last, once the pages exist and lastPage_ is set.
    SetActivePage(1);
}

void SpellbookGump::AddIndexSpreads(const BookInfo& info, std::int32_t spreads) {
    const bool unicode = labels_ && labels_->get_Unicode();
    const std::int32_t headingY = unicode ? 33 : 30;
    const auto label = [this](const std::u16string& text, std::int32_t x, std::int32_t y, std::int32_t page,
                              bool small = false, std::int32_t maxWidth = 0) {
        // Without labels nothing is added and the result is null, so a caller that uses the
        // returned label has to test it first.
        if (!labels_)
            return std::shared_ptr<Controls::Label>();
        std::shared_ptr<Controls::Label> made = labels_->Make(text, small, maxWidth);
        made->X = x;
        made->Y = y;
        contents_->Add(made, page);
        return made;
    };

    // next walks through every spell index across all halves, known or not, while listed counts
    // just the entries written. The first decides which half a spell belongs to, the second which
    // spread shows it.
    std::int32_t next = 0;
    std::int32_t listed = 0;
    for (std::int32_t page = 1; page <= spreads; ++page) {
        for (std::int32_t h = 0; h < 2; ++h) {
            const Half& half = Halves[h];
            if (kind_ == SpellBookType::Chivalry && page == 1) {
                const PlayerMobile* player = World.Player.get();
                label(ResGumps::get_TithingPointsAvailable() +
                          Utf::ToUtf16(std::to_string(player ? player->TithingPoints : 0)),
                      62, 162, page);
            }
            if (const auto heading = label(ResGumps::get_Index(), half.IndexHeadingX, 10, page);
                heading && h == 1)
                // The right heading ends short of the page corner in every language.
                heading->X = std::min(heading->X, RightCornerX - IndexCornerGap - heading->Width);

            if (kind_ == SpellBookType::Mastery && h == 1) {
                label(ResGumps::get_Abilities(), 225, headingY, page);
                // The active abilities are read from the book's property list. If that list is
                // missing, a null pointer is passed on, and a null result leaves this half with
                // its headings alone.
                const ItemProperty* properties = World.ObjectPropertiesListManager
                                                     ? World.ObjectPropertiesListManager->Find(LocalSerial)
                                                     : nullptr;
                const std::vector<std::int32_t>* abilities =
                    SpellsMastery::GetActiveMasteryAbilities(properties ? &properties->Clilocs : nullptr);
                if (!abilities)
                    continue;
                for (std::size_t j = 0; j < abilities->size(); ++j) {
                    const std::int32_t ability = (*abilities)[j];
                    const SpellDefinition& spell = SpellsMastery::GetSpell(ability);
                    if (spell.Id == 0)
                        continue;
                    // The row comes from the position in the list, so a skipped ability leaves its
                    // gap. The third ability is at y 143 even if the second was skipped.
                    const std::int32_t row = std::int32_t(j) * AbilityStep;
                    // The serial is the plain zero-based index here, without the 100 or 1000 that
                    // the spell halves add.
                    AddIcon(std::uint16_t(spell.IconGraphic), 225, 55 + row, ability - 1, page);
                    label(VesmarNames::Cliloc(VesmarNames::SpellCliloc(spell.Id), spell.Name), 273, 57 + row,
                          page, false, 80);
                }
                continue;
            }

            if (kind_ == SpellBookType::Magery)
                label(VesmarNames::MageryCircle((page - 1) * 2 + h), half.DataX, headingY, page);
            else if (kind_ == SpellBookType::Mastery)
                label(page == spreads ? ResGumps::get_Passive() : ResGumps::get_Activated(), half.DataX,
                      headingY, page);

            std::int32_t y = 0;
            const auto entry = [&](std::int32_t number, std::int32_t spread) {
                AddIndexEntry(number, spread, half.DataX, y + EntryTop, page);
                y += EntryStep;
                ++listed;
            };
            if (kind_ == SpellBookType::Mastery) {
                const auto& lists = SpellsMastery::BookPages();
                // A spread with no list of its own keeps its heading and stays otherwise blank.
                if (std::size_t(page - 1) >= lists.size())
                    continue;
                for (const std::int32_t number : lists[std::size_t(page - 1)]) {
                    if (number < 1 || number > std::int32_t(MaxSpells) || !spells_[std::size_t(number - 1)])
                        continue;
                    // The spread that shows the spell counts the known spells before it.
                    const std::int32_t before =
                        std::int32_t(std::count(spells_.begin(), spells_.begin() + (number - 1), true));
                    entry(number, spreads + 1 + before / 2);
                }
            } else {
                // next advances for unknown spells too, so each half covers a fixed slice of the
                // school. With 8 per half, the left half of spread 2 starts at index 16.
                for (std::int32_t j = 0; j < info.SpellsPerIndexHalf; ++j, ++next) {
                    if (next >= info.SpellCount || next >= std::int32_t(MaxSpells) ||
                        !spells_[std::size_t(next)])
                        continue;
                    // Entries come in number order here, so listed equals the number of known
                    // spells before this one. The spread is computed before entry raises the
                    // count: the sixth entry sees 5 and gets spreads + 1 + 2.
                    entry(next + 1, spreads + 1 + listed / 2);
                }
            }
        }
    }
}

// Adds one clickable spell name. number is 1-based, while GetSpellNames takes a zero-based index.
// Tag keeps the spell number and LocalSerial the spread to open, so LocalSerial is not an item
// serial here.
void SpellbookGump::AddIndexEntry(std::int32_t number, std::int32_t spread, std::int32_t x, std::int32_t y,
                                  std::int32_t page) {
    if (!labels_)
        return;
    std::shared_ptr<Controls::HoveredLabel> entry = labels_->Entry(GetSpellNames(number - 1).Name);
    entry->X = x;
    entry->Y = y;
    entry->AcceptsMouse = true;
    entry->CanMove = true;
    entry->Tag = number;
    entry->LocalSerial = std::uint32_t(spread);
    // A click just records the page and leaves the turn for later, so that a second click can
    // still cast. A release after dragging doesn't count as a click. The numbers are captured by
    // value because the handler outlives this call.
    entry->MouseUp.Add([this, spread](Control*, MouseEventArgs& args) {
        const Platform::Point moved = Mouse::Current().get_LDragOffset();
        if (args.Button == MouseButtonType::Left && moved.x == 0 && moved.y == 0)
            pendingPage_ = spread;
    });
    entry->MouseDoubleClick.Add([this, number](Control*, MouseDoubleClickEventArgs& args) {
        if (args.Button != MouseButtonType::Left)
            return;
        if (const SpellDefinition* spell = GetSpellDefinitionByNumber(number))
            GameActions::CastSpell(World, spell->Id);
        // Drops the page turn requested by the first click, otherwise the book would also leave
        // the index after casting.
        pendingPage_ = -1;
        args.Result = true;
    });
    contents_->Add(entry, page);
}

// Adds a spell icon whose serial leads back to its spell through GetSpellDefinition. An unknown
// serial still yields an icon, with spell id 0 and an empty name. The icon is returned so that the
// caller can attach a tooltip.
std::shared_ptr<Controls::Control> SpellbookGump::AddIcon(std::uint16_t art, std::int32_t x, std::int32_t y,
                                                          std::int32_t serial, std::int32_t spread) {
    const SpellDefinition* spell = GetSpellDefinition(serial);
    auto icon = std::make_shared<HueGumpPic>(*this, x, y, art, std::uint16_t(spell ? spell->Id : 0),
                                             spell ? spell->Name : u"");
    icon->AcceptsMouse = true;
    icon->CanMove = true;
    icon->LocalSerial = std::uint32_t(serial);
    icon->MouseDoubleClick.Add([this](Control* sender, MouseDoubleClickEventArgs& args) {
        if (args.Button == MouseButtonType::Left && sender) {
            OnIconDoubleClick(*sender);
            args.Result = true;
        }
    });
    icon->DragBegin.Add([this](Control* sender, MouseEventArgs&) {
        if (sender)
            OnIconDragBegin(*sender);
    });
    contents_->Add(icon, spread);
    return icon;
}

void SpellbookGump::AddSpellSpreads(const BookInfo& info, std::int32_t firstSpread) {
    std::int32_t spread = firstSpread;
    // k counts known spells and i runs over all of them. An even k goes left and an odd one right,
    // and a new spread starts at k 2, 4 and so on. This must match the spread arithmetic in
    // AddIndexSpreads.
    std::int32_t k = 0;
    for (std::int32_t i = 0; i < info.SpellCount && i < std::int32_t(MaxSpells); ++i) {
        if (!spells_[std::size_t(i)])
            continue;
        if (k > 0 && k % 2 == 0)
            ++spread;
        AddSpellHalf(info, i, spread, k % 2 == 1);
        ++k;
    }
}

void SpellbookGump::AddSpellHalf(const BookInfo& info, std::int32_t index, std::int32_t spread, bool right) {
    if (!labels_)
        return;
    const Half& half = Halves[right ? 1 : 0];
    const bool unicode = labels_->get_Unicode();
    const auto place = [&](std::shared_ptr<Controls::Control> control, std::int32_t x, std::int32_t y) {
        control->X = x;
        control->Y = y;
        contents_->Add(control, spread);
        return control;
    };
    const auto label = [&](const std::u16string& text, std::int32_t x, std::int32_t y,
                           std::int32_t maxWidth = 0,
                           bool small = false) { return place(labels_->Make(text, small, maxWidth), x, y); };
    const SpellNames names = GetSpellNames(index);

    switch (kind_) {
    case SpellBookType::Magery: {
        // Eight spells make a circle, so index 17 falls in circle 2, counted from zero.
        label(VesmarNames::MageryCircle(std::min(index / 8, 7)), half.SpellHeadingX, 10);
        // The name wraps at 80, so its height is known only once the label is made, and the words
        // are placed from it.
        const auto name = label(names.Name, half.SpellNameX, 34, 80);
        place(std::make_shared<Controls::Label>(names.Words, false, IBookLabels::Hue, 0, 8), half.SpellNameX,
              BelowName(name->Height));
        break;
    }
    case SpellBookType::Mastery: {
        label(VesmarNames::Skill(SpellsMastery::GetMasteryGroupByID(index + 1)), half.SpellHeadingX, 10);
        const auto name = label(names.Name, half.SpellNameX, 34, 80);
        if (!names.Words.empty())
            label(names.Words, half.SpellNameX, BelowName(name->Height), 80);
        break;
    }
    default:
        label(names.Name, half.SpellHeadingX, 6);
        if (!names.Words.empty())
            label(names.Words, half.SpellNameX, 34, 80);
        break;
    }

    const bool mastery = kind_ == SpellBookType::Mastery;
    // Mastery icons are looked up one by one. In other schools they follow each other from
    // FirstIconArt in spell order.
    const std::uint16_t art = mastery ? std::uint16_t(SpellsMastery::GetSpell(index + 1).IconGraphic)
                                      : std::uint16_t(info.FirstIconArt + index);
    const std::shared_ptr<Controls::Control> icon =
        AddIcon(art, half.DataX, 40, index + (right ? 1000 : 100), spread);
    const std::int32_t tooltip =
        mastery ? (index <= 5 ? MasteryFirstTooltip : MasteryLaterTooltip) : GetSpellToolTip();
    if (tooltip > 0) {
        const auto source = Vesmar::ClilocSource();
        const std::u16string text = source ? source->GetString(tooltip + index) : u"";
        if (!text.empty())
            icon->SetTooltip(text, 250);
    }

    // Stays 0 when no reagents are printed, so the requirements keep their own y. A list at 114
    // that is 60 high pushes requirements meant for 162 down to 174.
    std::int32_t bottom = 0;
    if (!names.Reagents.empty() && !mastery) {
        auto shelf = std::make_shared<Controls::GumpPicTiled>(ShelfArt);
        shelf->Width = 120;
        shelf->Height = 5;
        place(shelf, half.DataX, 88);
        label(ResGumps::get_Reagents(), half.DataX, 92);
        const auto list = label(names.Reagents, half.DataX, unicode ? 110 : 114, 0, true);
        bottom = list->Y + list->Height;
    }
    if (kind_ != SpellBookType::Magery) {
        const auto [y, text] = GetSpellRequires(index);
        label(text, half.DataX, std::max(y, bottom));
    }
}

} // namespace Game::UI::Gumps
