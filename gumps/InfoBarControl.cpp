// InfoBarControl: one caption and player value of the info bar.
#include "gumps/InfoBarControl.h"

#include <string>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "game/Notoriety.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/Label.h"

namespace {

constexpr std::uint8_t LabelFont = 255;
constexpr std::int32_t LabelHeight = 20;
constexpr std::int32_t BarThickness = 2;

// The wide parameter takes the player's fields without narrowing, and a negative value, such as a
// lowered resistance, keeps its minus sign.
std::u16string Number(std::int64_t value) {
    return Utf::ToUtf16(std::to_string(value));
}

// The separator is passed in because two kinds of pair exist: a current value against its maximum
// reads "75/100", while the damage range reads "11-15".
std::u16string Pair(std::int64_t value, const char16_t* separator, std::int64_t maximum) {
    return Number(value) + separator + Number(maximum);
}

// The profile is read at each call, so a changed setting takes effect without rebuilding the
// entries. Without a profile the result is 0, which puts the hue on the text and queues no bars.
std::int32_t HighlightType() {
    const Profile* profile = ProfileManager::Current.get();
    return profile ? profile->InfoBarHighlightType : 0;
}

} // namespace

InfoBarControl::InfoBarControl(World& world, const std::u16string& caption, InfoBarVars variable,
                               std::uint16_t hue)
    : world_(world), variable_(variable) {
    // The size is set by hand here and in Update, so automatic sizing is off. Mouse input is left
    // to the strip that holds the entries, which accepts the mouse and can be moved.
    AcceptsMouse = false;
    CanMove = false;
    WantsUpdateSize = false;
    caption_ = std::make_shared<Game::UI::Controls::Label>(caption, true, hue, 0, LabelFont);
    caption_->Height = LabelHeight;
    value_ = std::make_shared<Game::UI::Controls::Label>(u"", true, PlainHue, 0, LabelFont);
    // The value starts where the caption ends. The caption's text is not changed after this, so
    // the offset stays right while the value's own width varies with its text.
    value_->X = caption_->Width;
    value_->Height = LabelHeight;
    Width = caption_->Width + value_->Width;
    Height = LabelHeight;
}

// The constructor makes and measures both labels but does not attach them. They become children
// here, once the entry is held by a shared_ptr, so an entry built directly with the constructor
// has no children to draw.
std::shared_ptr<InfoBarControl> InfoBarControl::Create(World& world, const std::u16string& caption,
                                                       InfoBarVars variable, std::uint16_t hue) {
    auto entry = std::make_shared<InfoBarControl>(world, caption, variable, hue);
    entry->Add(entry->caption_);
    entry->Add(entry->value_);
    return entry;
}

// The limits are inclusive and tested from the lowest up, so the first match wins: 25 of 100 gives
// 33, 30 of 100 gives 48, and 76 of 100 gives the plain hue. A maximum of zero does not trap,
// because the division is done in float: 0/0 is NaN, fails each comparison and ends at the plain
// hue.
std::uint16_t InfoBarControl::HueByFraction(std::int32_t value, std::int32_t maximum) {
    const float fraction = float(value) / float(maximum);
    if (fraction <= 0.25f)
        return 33;
    if (fraction <= 0.5f)
        return 48;
    if (fraction <= 0.75f)
        return 53;
    return PlainHue;
}

// This runs opposite to HueByFraction, since a high share is the bad one here, and so tests from
// the top down. A weight of 300 with a maximum of 400 is 0.75 and gives 48; 400 or more gives 33.
// With a maximum of zero, a positive weight divides to infinity and gives 33, while zero weight
// gives NaN and the plain hue.
std::uint16_t InfoBarControl::HueByLoad(std::int32_t weight, std::int32_t maximum) {
    const float load = float(weight) / float(maximum);
    if (load >= 1.0f)
        return 33;
    if (load >= 0.75f)
        return 48;
    if (load >= 0.5f)
        return 53;
    return PlainHue;
}

std::u16string InfoBarControl::GetVarData(InfoBarVars variable) const {
    const PlayerMobile* player = world_.Player.get();
    if (!player)
        return {};
    const PlayerMobile& p = *player;
    switch (variable) {
    case InfoBarVars::HP:
        return Pair(p.Hits, u"/", p.HitsMax);
    case InfoBarVars::Mana:
        return Pair(p.Mana, u"/", p.ManaMax);
    case InfoBarVars::Stamina:
        return Pair(p.Stamina, u"/", p.StaminaMax);
    case InfoBarVars::Weight:
        return Pair(p.Weight, u"/", p.WeightMax);
    case InfoBarVars::Followers:
        return Pair(p.Followers, u"/", p.FollowersMax);
    case InfoBarVars::Gold:
        return Number(p.Gold);
    case InfoBarVars::Damage:
        return Pair(p.DamageMin, u"-", p.DamageMax);
    case InfoBarVars::Armor:
        return Number(p.PhysicalResistance);
    case InfoBarVars::Luck:
        return Number(p.Luck);
    case InfoBarVars::FireResist:
        return Number(p.FireResistance);
    case InfoBarVars::ColdResist:
        return Number(p.ColdResistance);
    case InfoBarVars::PoisonResist:
        return Number(p.PoisonResistance);
    case InfoBarVars::EnergyResist:
        return Number(p.EnergyResistance);
    case InfoBarVars::LowerReagentCost:
        return Number(p.LowerReagentCost);
    case InfoBarVars::SpellDamageInc:
        return Number(p.SpellDamageIncrease);
    case InfoBarVars::FasterCasting:
        return Number(p.FasterCasting);
    case InfoBarVars::FasterCastRecovery:
        return Number(p.FasterCastRecovery);
    case InfoBarVars::HitChanceInc:
        return Number(p.HitChanceIncrease);
    case InfoBarVars::DefenseChanceInc:
        return Number(p.DefenseChanceIncrease);
    case InfoBarVars::LowerManaCost:
        return Number(p.LowerManaCost);
    case InfoBarVars::DamageChanceInc:
        return Number(p.DamageIncrease);
    case InfoBarVars::SwingSpeedInc:
        return Number(p.SwingSpeedIncrease);
    case InfoBarVars::StatsCap:
        return Number(p.StatsCap);
    case InfoBarVars::NameNotoriety:
        return p.Name;
    case InfoBarVars::TithingPoints:
        return Number(p.TithingPoints);
    }
    return {};
}

// The cases here must match those of GetVarData in meaning: a variable that has text but no case
// here is drawn in the plain hue through the default branch.
std::uint16_t InfoBarControl::GetVarHue(InfoBarVars variable) const {
    const PlayerMobile* player = world_.Player.get();
    if (!player)
        return PlainHue;
    switch (variable) {
    case InfoBarVars::HP:
        return HueByFraction(player->Hits, player->HitsMax);
    case InfoBarVars::Mana:
        return HueByFraction(player->Mana, player->ManaMax);
    case InfoBarVars::Stamina:
        return HueByFraction(player->Stamina, player->StaminaMax);
    case InfoBarVars::Weight:
        return HueByLoad(player->Weight, player->WeightMax);
    case InfoBarVars::NameNotoriety: {
        // The notoriety hues are taken from the profile, so without one the name falls back to the
        // plain hue.
        const Profile* profile = ProfileManager::Current.get();
        if (!profile)
            return PlainHue;
        return Notoriety::GetHue(NotorietyFlag(player->Notoriety), Notoriety::ProfileHues(profile));
    }
    default:
        return PlainHue;
    }
}

void InfoBarControl::Update() {
    if (get_IsDisposed())
        return;
    const std::uint32_t now = world_.Now();
    // The unsigned difference is read as signed so that the test survives the clock wrapping. If
    // the next refresh is due at 109 just after the wrap and now is still 0xFFFFFFF8, the
    // difference is -117 and the entry waits; a plain now >= nextRefresh_ would refresh at once.
    if (std::int32_t(now - nextRefresh_) >= 0) {
        nextRefresh_ = now + RefreshInterval;
        value_->set_Text(GetVarData(variable_));
        // The height is put back after each text change so that the entry stays one line high
        // whatever the label measured for the new text.
        value_->Height = LabelHeight;
        // With highlighting on, the text stays plain and the threshold hue is kept in
        // highlightHue_ for AddToRenderLists. The name is excluded, so its notoriety hue stays on
        // the text in either mode.
        if (HighlightType() != 0 && variable_ != InfoBarVars::NameNotoriety) {
            value_->set_Hue(PlainHue);
            highlightHue_ = GetVarHue(variable_);
        } else {
            value_->set_Hue(GetVarHue(variable_));
        }
        // The value's width may have changed with its text. The bar reads this Width to place the
        // next entry, so it has to be renewed together with the text.
        Width = caption_->Width + value_->Width;
        Height = LabelHeight;
    }
    Control::Update();
}

bool InfoBarControl::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    // Cleared first, so that both early returns below report that no bars were queued.
    drewBars_ = false;
    if (!Control::AddToRenderLists(lists, x, y, depth))
        return false;
    if (variable_ == InfoBarVars::NameNotoriety || HighlightType() != 1 || highlightHue_ == PlainHue)
        return true;
    // One bar on the value's top edge and one ending at the bar's bottom edge.
    const std::shared_ptr<Control> bar = get_Parent();
    // The lower bar is placed from the parent's height, or from the entry's own height without a
    // parent. With a height of 20 and the value at the top, the bars cover rows 0 to 1 and 18 to
    // 19.
    const std::int32_t barHeight = bar ? bar->Height : Height;
    const std::int32_t left = x + value_->X;
    const std::int32_t top = y + value_->Y;
    const Platform::Rectangle upper{left, top, value_->Width, BarThickness};
    const Platform::Rectangle lower{left, top + barHeight - BarThickness, value_->Width, BarThickness};
    const Platform::Vector3 hue = ControlHue::Item(highlightHue_, false, 1.0f);
    const float at = depth;
    // The callback runs later, so it takes copies of the rectangles, hue and depth instead of
    // referring to this entry or to the caller's depth, which may change in the meantime.
    lists.AddGumpNoAtlas([upper, lower, hue, at](EldmoorBatcher2D& batcher) {
        const Platform::Texture2D* white = SolidColorTextureCache::GetTexture(0xFFFFFFFF);
        if (!white)
            return false;
        batcher.Draw(*white, upper, hue, at);
        batcher.Draw(*white, lower, hue, at);
        return true;
    });
    drewBars_ = true;
    return true;
}
