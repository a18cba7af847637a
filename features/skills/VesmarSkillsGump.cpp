// VesmarSkillsGump: the window's layout, its list of groups and rows, and what it saves.
#include "features/skills/VesmarSkillsGump.h"

#include <algorithm>
#include <cmath>

#include "base/text/InvariantNumber.h"
#include "base/text/Vesmar.h"
#include "base/text/VesmarNames.h"
#include "core/Utf.h"
#include "features/craft/VesmarCraft.h"
#include "features/skills/VesmarSkillParts.h"
#include "features/skills/VesmarSkills.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "game/World.h"
#include "gumps/GumpType.h"
#include "gumps/SkillButtonGump.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"

#include <pugixml.hpp>

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::Control;
using Game::UI::Controls::Label;
using Game::UI::Controls::ScrollArea;
using Game::UI::Controls::VesmarPanel;
using Game::UI::Controls::VesmarScrollBar;

namespace {

// Lays out the skills window and keeps its list in step with the player's skills, the search text,
// the folded groups and the chosen mode. There are two levels of work: BuildList recreates headers
// and rows when the set of visible skills or folds changes, and RefreshValues rewrites just the
// numbers when the mode or a value changes. BuildList ends by calling RefreshValues, which in turn
// does nothing until a list has been built. Folded groups and mode are saved and restored; the
// search text is not.
constexpr std::int32_t Margin = 18;
// The vertical sizes add up to the window: 89 + 380 + 18 for the bottom margin is 487,
// WindowHeight. Change them together.
constexpr std::int32_t ListTop = 89;
constexpr std::int32_t ListHeight = 380;
constexpr std::int32_t ListWidth = 344;
// 20 less than ListWidth, which leaves room for the scroll bar.
constexpr std::int32_t RowWidth = 324;
constexpr std::int32_t HeaderHeight = 28;
constexpr std::int32_t RowHeight = 32;

// An integer with optional sign and surrounding white space; none for anything else.
std::optional<std::int32_t> Integer(std::u16string_view text) {
    std::int32_t value = 0;
    if (!InvariantNumber::TryParse(text, value))
        return std::nullopt;
    return value;
}

} // namespace

VesmarSkillsGump::VesmarSkillsGump(::World& world, Services services) : Gump(world), services_(std::move(services)) {
    Width = WindowWidth;
    Height = WindowHeight;
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = true;
}

std::shared_ptr<VesmarSkillsGump> VesmarSkillsGump::Create(::World& world, Services services) {
    auto gump = std::shared_ptr<VesmarSkillsGump>(new VesmarSkillsGump(world, std::move(services)));
    gump->Build();
    return gump;
}

void VesmarSkillsGump::Build() {
    Add(std::make_shared<VesmarPanel>(0, 0, WindowWidth, WindowHeight));
    Add(VesmarKit::Title(Vesmar::Text(u"Skills", u"Perícias"), WindowWidth, Margin, 288,
                         VesmarPalette::Heading));
    Add(VesmarKit::Close(WindowWidth, Margin, CloseCode));
    total_ = VesmarShopStyle::Text(u"", VesmarPalette::Text);
    total_->X = Margin;
    Add(total_);

    segments_ = VesmarSegments::Create(
        std::vector<std::u16string>{Vesmar::Text(u"Value", u"Valor"), u"Base", Vesmar::Text(u"Cap", u"Limite")});
    segments_->X = Margin;
    segments_->Y = 48;
    // A new mode changes numbers and not which rows exist, so the list is kept.
    segments_->Changed.Add([this](Control*, std::int32_t& index) {
        mode_ = index;
        RefreshValues();
    });
    Add(segments_);

    // Segments and search field together span the list's width. With segments 150 wide the field
    // is 186 wide and starts at 176, so it ends at 362, the same as Margin + ListWidth, with a gap
    // of 8 between the two.
    const std::int32_t fieldWidth = 336 - segments_->Width;
    search_ = VesmarShopField::Create(fieldWidth, 24, Vesmar::Text(u"Search", u"Buscar"), 30, false);
    search_->X = segments_->Width + 26;
    search_->Y = 48;
    // The search decides which rows exist, so each edit needs a full rebuild.
    search_->add_TextChanged([this](Control*, std::monostate&) { BuildList(); });
    Add(search_);

    auto divider = std::make_shared<VesmarPanel>(Margin, 82, ListWidth, 1);
    divider->Highlight = true;
    divider->AcceptsMouse = false;
    Add(divider);
    area_ = ScrollArea::Create(Margin, ListTop, ListWidth, ListHeight,
                               std::make_shared<VesmarScrollBar>(0, 0, ListHeight), -1);
    Add(area_);

    const std::int32_t clientWidth = services_.ClientWidth ? services_.ClientWidth() : WindowWidth;
    // Centres the window: a client width of 1280 gives 450. A client narrower than the window
    // gives 0, as does a missing width service.
    X = std::max(0, (clientWidth - WindowWidth) / 2);
    Y = 80;
    if (services_.Skills)
        changedToken_ = services_.Skills->add_Changed([this] { BuildList(); });
    BuildList();
}

std::shared_ptr<VesmarSkillsGump> VesmarSkillsGump::Open(const UIManager& manager) {
    for (const auto& window : manager.get_Gumps())
        if (auto skills = std::dynamic_pointer_cast<VesmarSkillsGump>(window); skills && !skills->get_IsDisposed())
            return skills;
    return nullptr;
}

GumpType VesmarSkillsGump::get_GumpType() const {
    return GumpType::VesmarSkills;
}

void VesmarSkillsGump::Save(pugi::xml_node& element) const {
    Gump::Save(element);
    element.append_attribute("mode") = mode_;
    // The set is ordered, so folded groups 5 and 2 are written as "2,5". No folded group gives an
    // empty attribute, which Restore reads back as none.
    std::string collapsed;
    for (const std::int32_t id : collapsed_)
        collapsed += (collapsed.empty() ? "" : ",") + std::to_string(id);
    element.append_attribute("collapsed") = collapsed.c_str();
}

void VesmarSkillsGump::Restore(const pugi::xml_node& element) {
    collapsed_.clear();
    const std::u16string text = Utf::ToUtf16(element.attribute("collapsed").as_string());
    std::size_t start = 0;
    // The last piece has no comma, so the end of the text stands in for one, and stepping past it
    // ends the loop. For "2,,9" the pieces are "2", an empty one and "9": 2 is kept, the empty
    // piece is skipped and 9 is dropped as out of range.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(u',', start), text.size());
        const std::u16string_view piece = std::u16string_view(text).substr(start, comma - start);
        if (const std::optional<std::int32_t> id = piece.empty() ? std::nullopt : Integer(piece))
            if (*id >= 0 && *id <= FixedGroups)
                collapsed_.insert(*id);
        start = comma + 1;
    }
    // A missing, malformed or out-of-range mode leaves the current one in place.
    if (const std::optional<std::int32_t> mode = Integer(Utf::ToUtf16(element.attribute("mode").as_string())))
        if (*mode >= 0 && *mode <= 2) {
            mode_ = *mode;
            segments_->set_Selected(mode_);
        }
    // Applies the restored folds, and the restored mode too, since the build ends with a value
    // refresh.
    BuildList();
}

void VesmarSkillsGump::Update() {
    Gump::Update();
    // However many skills were marked changed since the last update, they cost one refresh. The
    // flag is checked after the base update, together with whether the window has been disposed.
    if (valuesChanged_ && !get_IsDisposed()) {
        valuesChanged_ = false;
        RefreshValues();
    }
}

void VesmarSkillsGump::OnButtonClick(std::int32_t id) {
    if (id == CloseCode)
        Dispose();
}

void VesmarSkillsGump::Dispose() {
    // Token 0 means there was no subscription. Resetting it below keeps a second Dispose from
    // unsubscribing again.
    if (changedToken_ && services_.Skills)
        services_.Skills->remove_Changed(changedToken_);
    changedToken_ = 0;
    Gump::Dispose();
}

void VesmarSkillsGump::SetCollapsed(std::int32_t id, bool collapsed) {
    if (collapsed)
        collapsed_.insert(id);
    else
        collapsed_.erase(id);
    BuildList();
}

void VesmarSkillsGump::SetMode(std::int32_t mode) {
    // Any number is accepted and pulled into range, so 7 becomes 2, the cap.
    mode_ = std::clamp(mode, 0, 2);
    segments_->set_Selected(mode_);
    // set_Selected raises no event, so the refresh has to be called here.
    RefreshValues();
}

// Throws away all headers and rows and creates them again from the arranged sections, stacking
// them by a running y. Without a player it leaves the list as it was.
void VesmarSkillsGump::BuildList() {
    if (get_IsDisposed() || !World.Player)
        return;
    const auto bar = area_->get_ScrollBar();
    // Read before the list is cleared, so that the position can be put back at the end and a
    // rebuild doesn't jump to the top.
    const std::int32_t scroll = bar ? bar->get_Value() : 0;
    area_->Clear();
    rows_.clear();
    headers_.clear();
    const std::u16string search = VesmarCraft::Normalize(search_->get_Text());
    // Text that normalizes to nothing counts as no search.
    const bool searching = !search.empty();

    const auto& skills = World.Player->Skills;
    // A fresh state has received no list, so it shows every skill; it stands in when the window
    // was given no state.
    const VesmarSkills none;
    const VesmarSkills& state = services_.Skills ? *services_.Skills : none;
    std::int32_t y = 0;
    for (const VesmarSkills::Section& section : state.Arrange(std::int32_t(skills.size()))) {
        std::vector<std::int32_t> kept;
        for (const std::int32_t index : section.Skills) {
            // Slots may be null. Skipping them here is what lets RefreshValues use the indices in
            // rows and headers without a null check.
            const ::Skill* skill = skills[std::size_t(index)].get();
            if (!skill)
                continue;
            if (searching && !VesmarCraft::Matches(VesmarNames::Skill(skill->Name), search))
                continue;
            kept.push_back(index);
        }
        if (kept.empty())
            continue;
        const auto& groups = VesmarSkills::Groups();
        // A fixed group's id is its position in the array, so a pointer to the third group gives
        // 2. Other lives outside that array, where pointer subtraction would be undefined, so it
        // must be tested first.
        const std::int32_t id = section.Group == &VesmarSkills::Other()
                                    ? VesmarSkills::OtherId
                                    : std::int32_t(section.Group - groups.data());
        // A search opens every group without touching collapsed_, so the folds come back once the
        // search is emptied.
        const bool expanded = searching || !collapsed_.contains(id);
        std::function<void()> click;
        // Passing the current expanded state as the new collapsed state makes the click a toggle:
        // an open group folds, a folded one opens.
        if (!searching)
            click = [this, id, expanded] { SetCollapsed(id, expanded); };
        // The header gets the kept skills even when folded, so its sum stays complete without
        // rows.
        auto header = VesmarSkillGroupHeader::Create(RowWidth, HeaderHeight, section.Group->Name(), kept,
                                                               expanded, std::move(click));
        header->Y = y;
        area_->Add(header);
        headers_.push_back(header);
        y += HeaderHeight;
        if (expanded)
            for (const std::int32_t index : kept) {
                auto row = VesmarSkillRow::Create(*this, index, RowWidth, RowHeight);
                row->Y = y;
                area_->Add(row);
                rows_.push_back(row);
                y += RowHeight;
            }
        // Gap between groups. An open group with three rows takes 28 + 96 + 6, so the next header
        // sits 130 lower.
        y += 6;
    }
    // Must be set before the refresh, which returns at once while it is false.
    built_ = true;
    RefreshValues();
    // The scroll range has to match the new content before the old position is set again.
    area_->CalculateScrollBarMaxValue();
    if (bar)
        bar->set_Value(scroll);
}

std::int32_t VesmarSkillsGump::Picked(const ::Skill& skill) const {
    return mode_ == 1 ? skill.Base : mode_ == 2 ? skill.Cap : skill.Value;
}

// The sign is split off first because integer division would lose it for small amounts: -5 tenths
// gives "-0.5", while -5 / 10 is plain 0. 1234 gives "123.4", or "123,4" in Portuguese.
std::u16string VesmarSkillsGump::Number(std::int64_t tenths) {
    const std::int64_t magnitude = tenths < 0 ? -tenths : tenths;
    const std::u16string sign = tenths < 0 ? u"-" : u"";
    return sign + Utf::ToUtf16(std::to_string(magnitude / 10)) + (VesmarShopStyle::get_Portuguese() ? u"," : u".") +
           Utf::ToUtf16(std::to_string(magnitude % 10));
}

// Writes the total, then each row, then each header sum, all from the player's current skills and
// the picked mode. The list must have been built from the same skills, because the stored indices
// are used without range checks.
void VesmarSkillsGump::RefreshValues() {
    if (!World.Player || !built_)
        return;
    const auto& skills = World.Player->Skills;
    const VesmarSkills* state = services_.Skills;
    std::int64_t total = 0;
    // The total ignores search and folds: it covers every skill the state shows, whether or not it
    // has a row.
    for (std::size_t i = 0; i < skills.size(); ++i)
        if (skills[i] && (!state || state->IsShown(std::int32_t(i))))
            total += Picked(*skills[i]);
    total_->set_Text(u"Total: " + Number(total));
    VesmarKit::Middle(total_, Margin, 20);

    for (const auto& row : rows_) {
        const ::Skill* skill = skills[std::size_t(row->SkillIndex())].get();
        std::int32_t gain = 0;
        // Gains follow the skill's value even while the base is displayed, and are left at 0 for
        // the cap. A value of 503 becomes 50.3; against a start of 50.0 the gain is 0.3, and
        // rounding after the multiplication turns it into exactly 3 tenths.
        if (mode_ != 2 && state)
            gain = std::int32_t(std::lround(
                state->Gained(World.Player->Serial, row->SkillIndex(), float(skill->Value) / 10.0f) * 10.0f));
        row->SetValues(Picked(*skill), gain);
    }
    for (const auto& header : headers_) {
        std::int64_t sum = 0;
        for (const std::int32_t index : header->Skills())
            sum += Picked(*skills[std::size_t(index)]);
        header->SetSum(Number(sum));
    }
}

void VesmarSkillsGump::HoldWorldDrag(bool hold) {
    if (services_.HoldWorldDrag)
        services_.HoldWorldDrag(hold);
}

void VesmarSkillsGump::DropSkill(std::int32_t index, Platform::Point screen) {
    // The hotbars get the first chance. If they report the drop as taken, no floating button is
    // made or replaced.
    if (services_.DropSkill && services_.DropSkill(index, screen))
        return;
    // The manager is held weakly, so it may be gone by now; then the drop does nothing.
    const std::shared_ptr<UIManager> manager = services_.Manager.lock();
    if (!manager || !World.Player || index < 0 || std::size_t(index) >= World.Player->Skills.size())
        return;
    const auto& gumps = manager->get_Gumps();
    // Searches from the end of the window list and stops after disposing one match, so the loop
    // doesn't go on over the list after that.
    for (auto it = gumps.rbegin(); it != gumps.rend(); ++it)
        if (auto button = std::dynamic_pointer_cast<SkillButtonGump>(*it);
            button && !button->get_IsDisposed() && button->SkillIndex == index) {
            button->Dispose();
            break;
        }
    auto button = std::make_shared<SkillButtonGump>(World);
    button->SkillIndex = index;
    button->SkillName = World.Player->Skills[std::size_t(index)]->Name;
    // Shifts the button left and up from the release point: a drop at 200, 100 places its corner
    // at 156, 78.
    button->X = screen.x - 44;
    button->Y = screen.y - 22;
    button->BuildGump();
    manager->Add(button, true);
}
