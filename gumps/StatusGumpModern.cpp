// StatusGumpModern: the product's status layout and its refresh.
#include "gumps/StatusGumpModern.h"

#include <algorithm>
#include <array>
#include <limits>

#include "base/text/ResGumps.h"
#include "config/ProfileManager.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/VesmarSwatch.h"
#include "render/RenderedText.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

namespace Game::UI::Gumps {

using Controls::Control;
using Controls::GumpPic;
using Controls::Label;
using Controls::VesmarBarButton;
using Controls::VesmarPanel;

namespace {

// Shared by MakeLabel and Measure: the column widths are measured in the font the labels are drawn
// in, and texts would overlap or leave gaps if the two differed.
constexpr std::uint8_t Font = 1;

std::shared_ptr<Label> MakeLabel(const std::u16string& text, std::uint16_t hue) {
    return std::make_shared<Label>(text, true, hue, 0, Font, FontStyle::Outline);
}

struct Row {
    std::u16string Caption;
    std::u16string Tooltip;
};

// Only exactly zero is dimmed; a negative number keeps the normal value hue.
std::uint16_t HueOf(std::int64_t number) {
    return number != 0 ? StatusGumpModern::ValueHue : StatusGumpModern::ZeroHue;
}

// A hue that does not change.
std::function<std::uint16_t()> Fixed(std::uint16_t hue) {
    return [hue] { return hue; };
}

// The attributes, each with its tooltip.
std::array<Row, 3> AttributeRows() {
    // The order is the stat index used by LockState, SetLockState and locks_, and by the stats
    // array in BuildAttributes.
    return {{
        {ResGumps::get_StatusStrength(), ResGumps::get_StatusStrengthTip()},
        {ResGumps::get_StatusDexterity(), ResGumps::get_StatusDexterityTip()},
        {ResGumps::get_StatusIntelligence(), ResGumps::get_StatusIntelligenceTip()},
    }};
}

// The vitals.
std::array<Row, 3> VitalRows() {
    // Hits, mana, stamina is also the order of meters_, which Refresh fills by fixed index.
    // Reordering the rows alone would put captions beside the wrong meters.
    return {{
        {ResGumps::get_StatusHits(), ResGumps::get_StatusHitsTip()},
        {ResGumps::get_StatusMana(), ResGumps::get_StatusManaTip()},
        {ResGumps::get_StatusStamina(), ResGumps::get_StatusStaminaTip()},
    }};
}

// The combat values of the right column.
std::array<Row, 9> CombatRows() {
    // Runs parallel to the values array in BuildCombat, which loops over that array and takes
    // caption and tooltip from here by the same index. A new value needs an entry in both.
    return {{
        {ResGumps::get_StatusWeaponDamage(), ResGumps::get_StatusWeaponDamageTip()},
        {ResGumps::get_StatusHitChance(), ResGumps::get_StatusHitChanceTip()},
        {ResGumps::get_StatusDefenseChance(), ResGumps::get_StatusDefenseChanceTip()},
        {ResGumps::get_StatusDamageIncrease(), ResGumps::get_StatusDamageIncreaseTip()},
        {ResGumps::get_StatusSwingSpeed(), ResGumps::get_StatusSwingSpeedTip()},
        {ResGumps::get_StatusSpellDamage(), ResGumps::get_StatusSpellDamageTip()},
        {ResGumps::get_StatusLowerManaCost(), ResGumps::get_StatusLowerManaCostTip()},
        {ResGumps::get_StatusLowerReagentCost(), ResGumps::get_StatusLowerReagentCostTip()},
        {ResGumps::get_StatusFasterCasting(), ResGumps::get_StatusFasterCastingTip()},
    }};
}

// The resistances.
std::array<Row, 5> ResistanceRows() {
    // BuildResistances pairs these by index with its resists and colours arrays, so all three must
    // keep one order.
    return {{
        {ResGumps::get_StatusPhysical(), ResGumps::get_StatusPhysicalTip()},
        {ResGumps::get_StatusFire(), ResGumps::get_StatusFireTip()},
        {ResGumps::get_StatusCold(), ResGumps::get_StatusColdTip()},
        {ResGumps::get_StatusPoison(), ResGumps::get_StatusPoisonTip()},
        {ResGumps::get_StatusEnergy(), ResGumps::get_StatusEnergyTip()},
    }};
}

// Gold, followers, weight and luck.
std::array<Row, 4> TotalRows() {
    // BuildTotals pairs these by index with bottomTexts and bottomHues.
    return {{
        {ResGumps::get_StatusGold(), ResGumps::get_StatusGoldTip()},
        {ResGumps::get_StatusFollowers(), ResGumps::get_StatusFollowersTip()},
        {ResGumps::get_StatusWeight(), ResGumps::get_StatusWeightTip()},
        {ResGumps::get_StatusLuck(), ResGumps::get_StatusLuckTip()},
    }};
}

} // namespace

std::int32_t StatusGumpModern::Measure(const std::u16string& text) {
    return RenderedText::UnicodeWidth(Font, text);
}

// A maximum of 0 means there is no cap to show: 45 with maximum 70 gives "45/70", 45 with maximum
// 0 gives "45".
std::u16string StatusGumpModern::ResistText(std::int32_t value, std::int32_t maximum) {
    return maximum == 0 ? Decimal(value) : Decimal(value) + u"/" + Decimal(maximum);
}

std::shared_ptr<Label> StatusGumpModern::Caption(const std::u16string& text, std::int32_t x, std::int32_t y) {
    auto caption = MakeLabel(text, CaptionHue);
    caption->X = x;
    caption->Y = y;
    // Captions take no mouse input, which leaves hovering to the tooltip area laid over the same
    // row.
    caption->AcceptsMouse = false;
    Add(caption);
    return caption;
}

void StatusGumpModern::Line(std::int32_t x, std::int32_t y, std::int32_t width) {
    auto line = std::make_shared<VesmarPanel>(x, y, width, 1);
    line->AcceptsMouse = false;
    line->Inset = true;
    Add(line);
}

// Adds an invisible control over a whole row or column, so that caption, value and the space
// between them share one tooltip. It has no content to take a size from, hence the size given here
// and WantsUpdateSize turned off.
void StatusGumpModern::TooltipArea(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                                   const std::u16string& text) {
    auto area = std::make_shared<Control>();
    area->X = x;
    area->Y = y;
    area->Width = width;
    area->Height = height;
    area->CanMove = true;
    area->AcceptsMouse = true;
    area->WantsUpdateSize = false;
    area->SetTooltip(text, 260);
    Add(area);
}

// Writes the title and a rule filling the rest of the width, and returns the y where the content
// starts. With x 8, y 39, width 200 and a label of 60 by 18, the rule starts at x 74, y 48, is 134
// wide, and 60 is returned. A title wider than the column gives a rule of width 0, not a negative
// one.
std::int32_t StatusGumpModern::Heading(const std::u16string& text, std::int32_t x, std::int32_t y,
                                       std::int32_t width) {
    auto label = MakeLabel(text, 51);
    label->X = x;
    label->Y = y;
    label->AcceptsMouse = false;
    Add(label);
    Line(x + label->Width + 6, y + label->Height / 2, std::max(width - label->Width - 6, 0));
    return y + label->Height + 3;
}

// The label starts empty at its anchor; Refresh gives it text, hue and final position, so a cell
// needs no value here.
StatusGumpModern::Cell& StatusGumpModern::AddCell(std::function<std::u16string()> text,
                                                  std::function<std::uint16_t()> hue, std::int32_t alignment,
                                                  std::int32_t anchor, std::int32_t y) {
    Cell cell;
    cell.Label = MakeLabel(u"", CaptionHue);
    cell.Label->X = anchor;
    cell.Label->Y = y;
    cell.Text = std::move(text);
    cell.Hue = std::move(hue);
    cell.Align = alignment;
    cell.Anchor = anchor;
    Add(cell.Label);
    // The container is a deque because push_back leaves references to its existing elements valid.
    // The returned reference would dangle after later additions if this were a vector.
    cells_.push_back(std::move(cell));
    return cells_.back();
}

// Wraps a text that needs a player into one that needs nothing. The closure holds its own
// shared_ptr to the player rather than the window, so it keeps that player alive and does not
// depend on this object.
std::function<std::u16string()>
StatusGumpModern::Of(std::function<std::u16string(const PlayerMobile&)> text) const {
    return [player = player_, text = std::move(text)] { return player ? text(*player) : std::u16string(); };
}

// The player is captured once, here, and the cells read this captured one. The meters and locks
// take World.Player anew at each refresh.
StatusGumpModern::StatusGumpModern(::World& world, std::shared_ptr<IStatusParts> parts)
    : StatusGumpBase(world, std::move(parts)), player_(world.Player) {}

// Build runs after make_shared, so the children are added to a window that already has its shared
// owner.
std::shared_ptr<StatusGumpModern> StatusGumpModern::Create(::World& world,
                                                           std::shared_ptr<IStatusParts> parts) {
    auto window = std::make_shared<StatusGumpModern>(world, std::move(parts));
    window->Build();
    return window;
}

// Lays the window out from top to bottom: title, then attributes and vitals on the left beside
// combat on the right, then resistances and totals across the full width. Each part hands down the
// y the next one starts from, so the calls cannot be reordered freely.
void StatusGumpModern::Build() {
    AreaX = std::int32_t(NoArea);
    AreaY = std::int32_t(NoArea);
    // Added first so that it lies behind everything else. Its size is still 0 because the height
    // is known only after the last part is placed.
    background_ = std::make_shared<VesmarPanel>(0, 0, 0, 0);
    Add(background_);

    const Layout at = Measured();
    BuildTitle(at);
    const std::int32_t h = BuildVitals(at, BuildAttributes(at));
    const std::int32_t m = std::max(h, BuildCombat(at));
    Line(8, m + 4, at.W);
    const std::int32_t u = BuildResistances(at, m + 10);
    BuildTotals(at, u);

    WantsUpdateSize = false;
    Width = at.W + 16;
    // The totals' tooltip areas end at u + 4 * L + 18, which leaves a margin of 8 below them. With
    // u 280 and L 18 they end at 370 and the window is 378 high.
    Height = u + 4 * at.L + 26;
    background_->Width = Width;
    background_->Height = Height;
    // Needed before the window is shown: until now the cells are empty, the meters unset and the
    // locks without tooltips.
    Refresh();
}

// Derives all shared measures from the texts themselves, so longer captions in another language
// widen the columns instead of running into the values.
StatusGumpModern::Layout StatusGumpModern::Measured() {
    const auto widest = [](const auto& rows) {
        std::int32_t w = 0;
        for (const Row& row : rows)
            w = std::max(w, Measure(row.Caption));
        return w;
    };
    Layout at;
    // The sample joins an accented capital with letters that reach below the baseline, so the
    // height fits both extremes of a line.
    at.L = MakeLabel(u"\u00C1gjp", 0)->Height;
    at.R = at.L + 3;
    at.V = widest(VitalRows());
    // The first width fits a three-digit value with a gap of 6 after the widest caption, which
    // starts at x 24. The second keeps the meters at least 96 wide, since BuildVitals gives them
    // Left - V - 6.
    at.Left = std::max(Measure(u"100") + widest(AttributeRows()) + 22, at.V + 102);
    // The damage range is the widest value planned for, here two three-digit numbers, plus a gap
    // of 6.
    at.Right = Measure(u"999-999") + widest(CombatRows()) + 6;
    at.W = at.Left + at.Right + 16;
    // The left column spans 8 to Left + 8, a gap of 16 follows, and the right column ends at W +
    // 8. That leaves a margin of 8 on each side of a window W + 16 wide.
    at.RightX = at.Left + 24;
    return at;
}

void StatusGumpModern::BuildTitle(const Layout& at) {
    auto buffs = std::make_shared<VesmarBarButton>(0, u"Buffs");
    buffs->X = 8;
    buffs->Y = 8;
    buffs->SetTooltip(ResGumps::get_StatusOpenBuffs(), 200);
    Add(buffs);
    auto bar = std::make_shared<VesmarBarButton>(1, ResGumps::get_StatusBar());
    bar->X = at.W + 8 - bar->Width;
    bar->Y = 8;
    const Profile* profile = CurrentProfile();
    // The wording is chosen once, when the window is built: if the two exclude each other the
    // button replaces the window, otherwise it opens the bar beside it.
    bar->SetTooltip(profile && profile->StatusGumpBarMutuallyExclusive ? ResGumps::get_Minimize()
                                                                       : ResGumps::get_StatusGumpOpenBar(),
                    200);
    Add(bar);

    // The anchor is the middle of the window. The y centres one line in a band 21 high that starts
    // at 8: with L 18 the name sits at 9.
    Cell& name = AddCell(Of([](const PlayerMobile& p) { return p.Name; }), Fixed(VesmarPalette::Heading),
                         Cell::Centred, at.W / 2 + 8, (21 - at.L) / 2 + 8);
    name.Label->SetTooltip(ResGumps::get_StatusYourCharacter(), 200);
    Line(8, 33, at.W);
}

std::int32_t StatusGumpModern::BuildAttributes(const Layout& at) {
    // Attributes with their locks.
    const std::array<Row, 3> attributes = AttributeRows();
    std::int32_t y = Heading(ResGumps::get_StatusAttributes(), 8, 39, at.Left);
    const std::function<std::uint16_t(const PlayerMobile&)> stats[] = {
        [](const PlayerMobile& p) { return p.Strength; },
        [](const PlayerMobile& p) { return p.Dexterity; },
        [](const PlayerMobile& p) { return p.Intelligence; },
    };
    for (std::int32_t i = 0; i < 3; ++i) {
        auto lock = std::make_shared<GumpPic>(8, y + (at.R - 12) / 2, GetStatLockGraphic(LockOf(i)), 0);
        lock->CanMove = true;
        lock->AcceptsMouse = true;
        // The handler captures a plain this because the window owns the picture, and a shared_ptr
        // to the window would form a cycle. The picture must therefore not outlive the window. The
        // index is copied, as the loop variable is gone when the click comes.
        lock->add_MouseUp([this, i](Control*, MouseEventArgs& e) {
            if (e.Button == MouseButtonType::Left)
                ChangeLock(i);
        });
        locks_[std::size_t(i)] = lock;
        Add(lock);
        Caption(attributes[i].Caption, 24, y + 1);
        AddCell(Of([stat = stats[i]](const PlayerMobile& p) { return Decimal(stat(p)); }), Fixed(ValueHue),
                Cell::Right, at.Left + 8, y + 1);
        // The area starts at 22, to the right of the lock picture's x of 8, so that it does not
        // take the lock's clicks and tooltip. It ends at Left + 8, the right edge of the value.
        TooltipArea(22, y, at.Left - 14, at.R, attributes[i].Tooltip);
        y += at.R;
    }
    return y;
}

std::int32_t StatusGumpModern::BuildVitals(const Layout& at, std::int32_t y) {
    // Vitals as meters.
    const std::array<Row, 3> vitals = VitalRows();
    std::int32_t h = Heading(ResGumps::get_StatusVitals(), 8, y + 4, at.Left);
    for (std::size_t i = 0; i < 3; ++i) {
        Caption(vitals[i].Caption, 8, h + 1);
        // Without parts the captions stand alone and meters_ stays null, which Refresh checks for.
        if (parts_) {
            // The meter begins 6 after the widest caption and ends at Left + 8, in line with the
            // attribute values above.
            meters_[i] = parts_->MakeMeter(at.V + 14, h, at.Left - at.V - 6, at.L + 2, true);
            meters_[i]->SetTooltip(vitals[i].Tooltip, 260);
            Add(meters_[i]);
        }
        h += at.R + 1;
    }
    return h;
}

std::int32_t StatusGumpModern::BuildCombat(const Layout& at) {
    // Combat values, in the right column.
    const std::array<Row, 9> combat = CombatRows();
    using Number = std::function<std::int64_t(const PlayerMobile&)>;
    using Text = std::function<std::u16string(const PlayerMobile&)>;
    const auto percent = [](Number n) -> Text {
        return [n](const PlayerMobile& p) { return Decimal(n(p)) + u"%"; };
    };
    const auto plain = [](Number n) -> Text { return [n](const PlayerMobile& p) { return Decimal(n(p)); }; };
    // Each pair holds the text to show and the number that decides its hue. They are separate
    // because a text such as "0-0" cannot be tested for zero; the damage range is judged by its
    // maximum.
    const std::pair<Text, Number> values[] = {
        {[](const PlayerMobile& p) { return Decimal(p.DamageMin) + u"-" + Decimal(p.DamageMax); },
         [](const PlayerMobile& p) { return p.DamageMax; }},
        {plain([](const PlayerMobile& p) { return p.HitChanceIncrease; }),
         [](const PlayerMobile& p) { return p.HitChanceIncrease; }},
        {[](const PlayerMobile& p) {
             return Decimal(p.DefenseChanceIncrease) + u"/" + Decimal(p.MaxDefenseChanceIncrease);
         },
         [](const PlayerMobile& p) { return p.DefenseChanceIncrease; }},
        {percent([](const PlayerMobile& p) { return p.DamageIncrease; }),
         [](const PlayerMobile& p) { return p.DamageIncrease; }},
        {percent([](const PlayerMobile& p) { return p.SwingSpeedIncrease; }),
         [](const PlayerMobile& p) { return p.SwingSpeedIncrease; }},
        {percent([](const PlayerMobile& p) { return p.SpellDamageIncrease; }),
         [](const PlayerMobile& p) { return p.SpellDamageIncrease; }},
        {percent([](const PlayerMobile& p) { return p.LowerManaCost; }),
         [](const PlayerMobile& p) { return p.LowerManaCost; }},
        {percent([](const PlayerMobile& p) { return p.LowerReagentCost; }),
         [](const PlayerMobile& p) { return p.LowerReagentCost; }},
        {plain([](const PlayerMobile& p) { return p.FasterCasting; }),
         [](const PlayerMobile& p) { return p.FasterCasting; }},
    };
    // Turns a number into a hue callback that is evaluated at each refresh, so a value dims as
    // soon as it falls to zero. Without a player it counts as zero.
    const auto hueBy = [player = player_](Number n) {
        return [player, n]() -> std::uint16_t { return HueOf(player ? n(*player) : 0); };
    };
    const std::u16string creaturesOnly = ResGumps::get_StatusCreaturesOnly();
    std::int32_t c = Heading(ResGumps::get_StatusCombat(), at.RightX, 39, at.Right);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        Caption(combat[i].Caption, at.RightX, c + 1);
        AddCell(Of(values[i].first), hueBy(values[i].second), Cell::Right, at.RightX + at.Right, c + 1);
        TooltipArea(at.RightX, c, at.Right, at.R, combat[i].Tooltip + u"\n" + creaturesOnly);
        c += at.R;
    }
    return c;
}

std::int32_t StatusGumpModern::BuildResistances(const Layout& at, std::int32_t top) {
    // Resistances, each over its colour.
    const std::array<Row, 5> resistances = ResistanceRows();
    const std::int32_t u = Heading(ResGumps::get_StatusResistances(), 8, top, at.W);
    using Resist = std::pair<std::int16_t, std::int16_t>;
    const std::function<Resist(const PlayerMobile&)> resists[] = {
        [](const PlayerMobile& p) { return Resist(p.PhysicalResistance, p.MaxPhysicalResistance); },
        [](const PlayerMobile& p) { return Resist(p.FireResistance, p.MaxFireResistance); },
        [](const PlayerMobile& p) { return Resist(p.ColdResistance, p.MaxColdResistance); },
        [](const PlayerMobile& p) { return Resist(p.PoisonResistance, p.MaxPoisonResistance); },
        [](const PlayerMobile& p) { return Resist(p.EnergyResistance, p.MaxEnergyResistance); },
    };
    const std::uint32_t colours[] = {0xFF74706A, 0xFF2E6AE0, 0xFFE8C46B, 0xFF5AA04F, 0xFFD05B9A};
    const std::u16string cap = ResGumps::get_StatusValueAndCap();
    // Integer division: a W of 403 gives columns of 80 and leaves 3 pixels over at the right. The
    // values are centred at x0 + W / 10, half a column in.
    const std::int32_t q = at.W / 5;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::int32_t x0 = q * std::int32_t(i) + 8;
        Caption(resistances[i].Caption, x0 + (q - Measure(resistances[i].Caption)) / 2, u);
        Add(std::make_shared<VesmarSwatch>(x0 + 6, u + at.L + 1, q - 12, 2, colours[i]));
        // Copied out of the local array because the closures below are kept in the cells and run
        // long after this method has returned.
        const auto resist = resists[i];
        AddCell(
            Of([resist](const PlayerMobile& p) {
                const Resist r = resist(p);
                return ResistText(r.first, r.second);
            }),
            [player = player_, resist]() -> std::uint16_t {
                return HueOf(player ? resist(*player).first : 0);
            },
            Cell::Centred, x0 + at.W / 10, u + at.L + 4);
        // The extra tooltip line explains the "value/cap" form, which ResistText writes only for a
        // maximum other than 0. It is settled at build time from the player's maximum at that
        // moment.
        const bool capped = player_ && resist(*player_).second > 0;
        TooltipArea(x0, u, q, 2 * at.L + 6,
                    capped ? resistances[i].Tooltip + u"\n" + cap : resistances[i].Tooltip);
    }
    Line(8, u + 2 * at.L + 8, at.W);
    return u;
}

void StatusGumpModern::BuildTotals(const Layout& at, std::int32_t u) {
    // Gold, followers, weight and luck.
    const std::array<Row, 4> bottom = TotalRows();
    const std::function<std::u16string(const PlayerMobile&)> bottomTexts[] = {
        [parts = parts_](const PlayerMobile& p) {
            // Gold is cut off at the largest 32-bit signed value, so anything higher shows as
            // 2147483647. The parts format the number when present; otherwise it is plain decimal.
            const std::int64_t gold =
                std::min<std::int64_t>(p.Gold, std::numeric_limits<std::int32_t>::max());
            return parts ? parts->Number(gold) : Decimal(gold);
        },
        [](const PlayerMobile& p) { return Decimal(p.Followers) + u"/" + Decimal(p.FollowersMax); },
        [](const PlayerMobile& p) { return Decimal(p.Weight) + u"/" + Decimal(p.WeightMax); },
        [](const PlayerMobile& p) { return Decimal(p.Luck); },
    };
    const std::function<std::uint16_t()> bottomHues[] = {
        Fixed(ValueHue),
        Fixed(ValueHue),
        [player = player_]() -> std::uint16_t {
            // Only a weight strictly above a known maximum is marked: 401/400 is, 400/400 is not,
            // and neither is 50/0, where no maximum has been set.
            return player && player->WeightMax > 0 && player->Weight > player->WeightMax ? OverweightHue
                                                                                         : ValueHue;
        },
        [player = player_]() -> std::uint16_t { return HueOf(player ? player->Luck : 0); },
    };
    const std::int32_t q = at.W / 4;
    for (std::size_t i = 0; i < 4; ++i) {
        const std::int32_t x0 = q * std::int32_t(i) + 8;
        // Placed from u, the resistances' caption line: two lines plus 14 go past their values and
        // the rule at u + 2 * L + 8. The totals' own values follow one line further down.
        Caption(bottom[i].Caption, x0 + (q - Measure(bottom[i].Caption)) / 2, u + 2 * at.L + 14);
        AddCell(Of(bottomTexts[i]), bottomHues[i], Cell::Centred, x0 + at.W / 8, u + 3 * at.L + 15);
        TooltipArea(x0, u + 2 * at.L + 14, q, 2 * at.L + 4, bottom[i].Tooltip);
    }
}

// Polls all values rather than waiting for change events, and touches a control's text, hue or
// lock picture only when it differs from what is shown.
void StatusGumpModern::Refresh() {
    for (Cell& cell : cells_) {
        const std::u16string text = cell.Text ? cell.Text() : std::u16string();
        const std::uint16_t hue = cell.Hue ? cell.Hue() : CaptionHue;
        // Comparing with the last text spares the label a new text at each refresh. Shown starts
        // empty, just like the label made by AddCell.
        if (text != cell.Shown) {
            cell.Shown = text;
            cell.Label->set_Text(text);
        }
        if (hue != cell.Label->get_Hue())
            cell.Label->set_Hue(hue);
        // Read after set_Text, since the new text changes the width. A right-aligned cell with
        // anchor 200 puts a text 14 wide at 186 and one 21 wide at 179, so the right edge stays in
        // place.
        const std::int32_t width = cell.Label->Width;
        cell.Label->X = cell.Align == Cell::Right     ? cell.Anchor - width
                        : cell.Align == Cell::Centred ? cell.Anchor - width / 2
                                                      : cell.Anchor;
    }

    if (const PlayerMobile* player = World.Player.get(); player && parts_) {
        // Poison takes precedence: a poisoned player with flag 0x08 set still gets the poisoned
        // colour.
        const std::uint32_t hits = player->get_IsPoisoned()      ? PoisonedColour
                                   : (player->Flags & 0x08) != 0 ? YellowHitsColour
                                                                 : HitsColour;
        if (meters_[0])
            parts_->SetMeter(*meters_[0], player->Hits, player->HitsMax, hits);
        if (meters_[1])
            parts_->SetMeter(*meters_[1], player->Mana, player->ManaMax, ManaColour);
        if (meters_[2])
            parts_->SetMeter(*meters_[2], player->Stamina, player->StaminaMax, StaminaColour);
    }

    for (std::int32_t i = 0; i < 3; ++i) {
        const std::uint8_t lock = LockOf(i);
        // shownLocks_ starts at 255, which differs from the states 0 to 2, so the first refresh
        // sets picture and tooltip for each lock that exists.
        if (lock == shownLocks_[std::size_t(i)] || !locks_[std::size_t(i)])
            continue;
        shownLocks_[std::size_t(i)] = lock;
        GumpPic& picture = *locks_[std::size_t(i)];
        picture.set_Graphic(GetStatLockGraphic(lock));
        picture.SetTooltip(lock == 0   ? ResGumps::get_StatusLockRisingTip()
                           : lock == 1 ? ResGumps::get_StatusLockFallingTip()
                                       : ResGumps::get_StatusLockLockedTip(),
                           240);
    }
}

// Steps through rising, falling, locked and back to rising: state 2 gives (2 + 1) % 3 = 0.
// SetLockState comes first because the Refresh at the end reads the state back through LockOf to
// update the tooltip.
void StatusGumpModern::ChangeLock(std::int32_t index) {
    const std::uint8_t state = std::uint8_t((LockOf(index) + 1) % 3);
    SetLockState(index, state);
    if (locks_[std::size_t(index)])
        locks_[std::size_t(index)]->set_Graphic(GetStatLockGraphic(state));
    Refresh();
}

void StatusGumpModern::Update() {
    if (get_IsDisposed())
        return;
    // Update may run far more often than the values need reading, so RefreshDue limits the work.
    // ChangeLock calls Refresh directly and does not wait for it.
    if (RefreshDue())
        Refresh();
    StatusGumpBase::Update();
}

// Replaces the base handling, so a click on the window does not open the health bar here; that is
// left to button 1. A left release can still pick the player as the target.
void StatusGumpModern::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button == MouseButtonType::Left)
        TargetPlayer();
}

// The ids are those given to the two buttons in BuildTitle. Id 1 is handled here, and the rest,
// including 0 for the buffs, goes to the base.
void StatusGumpModern::OnButtonClick(std::int32_t buttonId) {
    if (buttonId == 1)
        OpenHealthBar();
    else
        StatusGumpBase::OnButtonClick(buttonId);
}

} // namespace Game::UI::Gumps
