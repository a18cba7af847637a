// The info bar: every variable's text and hue, the thresholds by fraction and by load, the three
// highlight types with and without bars, the 125 ms refresh and the layout from left to right.
#include "gumps/InfoBarGump.h"

#include <gtest/gtest.h>

#include <tuple>

#include "game/managers/InfoBarManager.h"
#include "gumps/InfoBarControl.h"
#include "gumps/controls/ControlsFixture.h"
#include "ui/controls/Label.h"

namespace {

using Game::UI::Gumps::InfoBarGump;

class InfoBarGumpTest : public ControlsTest::ControlsFixture {
protected:
    // The single numbers differ from one another, so a variable wired to the wrong field shows up
    // as a wrong text. The pairs are picked to land in different hue steps.
    void SetUp() override {
        ControlsFixture::SetUp();
        PlayerMobile& p = world.EnterWorld();
        p.Name = u"Ardan";
        p.Hits = 20, p.HitsMax = 100;
        p.Mana = 50, p.ManaMax = 100;
        p.Stamina = 90, p.StaminaMax = 100;
        p.Weight = 80, p.WeightMax = 100;
        p.Followers = 1, p.FollowersMax = 5;
        p.Gold = 1234;
        p.DamageMin = 7, p.DamageMax = 12;
        p.PhysicalResistance = 40;
        p.Luck = 300;
        p.FireResistance = 41, p.ColdResistance = 42, p.PoisonResistance = 43, p.EnergyResistance = 44;
        p.LowerReagentCost = 13, p.SpellDamageIncrease = 14, p.FasterCasting = 2, p.FasterCastRecovery = 3;
        p.HitChanceIncrease = 17, p.DefenseChanceIncrease = 18, p.LowerManaCost = 19, p.DamageIncrease = 20;
        p.SwingSpeedIncrease = 21, p.StatsCap = 225, p.TithingPoints = 999;
        // Notoriety 1 takes the profile's innocent hue, so the name entry is expected in 0x5A
        // instead of the default 1153.
        p.Notoriety = 1;
        ProfileManager::Current->InnocentHue = 0x5A;
        // The frame clock is set by hand; the refresh test counts its milliseconds from here.
        world.Services().now = 1000;
    }
    // Caption and caption hue are the same for all entries, as the tests look only at the value.
    std::shared_ptr<InfoBarControl> Entry(InfoBarVars variable) {
        return InfoBarControl::Create(world.Get(), u"Cap", variable, 0x35);
    }
};

TEST_F(InfoBarGumpTest, EveryVariableShowsThePlayersValueInItsHue) {
    // 1153 is the default hue. Hits, mana and stamina are coloured by the fraction left (20/100
    // gives 33), weight by load (80/100 gives 48). The last row is a value outside the enum, which
    // must give an empty text and the default hue, not fail.
    const std::vector<std::tuple<InfoBarVars, std::u16string, std::uint16_t>> cases = {
        {InfoBarVars::HP, u"20/100", 33},
        {InfoBarVars::Mana, u"50/100", 48},
        {InfoBarVars::Stamina, u"90/100", 1153},
        {InfoBarVars::Weight, u"80/100", 48},
        {InfoBarVars::Followers, u"1/5", 1153},
        {InfoBarVars::Gold, u"1234", 1153},
        {InfoBarVars::Damage, u"7-12", 1153},
        {InfoBarVars::Armor, u"40", 1153},
        {InfoBarVars::Luck, u"300", 1153},
        {InfoBarVars::FireResist, u"41", 1153},
        {InfoBarVars::ColdResist, u"42", 1153},
        {InfoBarVars::PoisonResist, u"43", 1153},
        {InfoBarVars::EnergyResist, u"44", 1153},
        {InfoBarVars::LowerReagentCost, u"13", 1153},
        {InfoBarVars::SpellDamageInc, u"14", 1153},
        {InfoBarVars::FasterCasting, u"2", 1153},
        {InfoBarVars::FasterCastRecovery, u"3", 1153},
        {InfoBarVars::HitChanceInc, u"17", 1153},
        {InfoBarVars::DefenseChanceInc, u"18", 1153},
        {InfoBarVars::LowerManaCost, u"19", 1153},
        {InfoBarVars::DamageChanceInc, u"20", 1153},
        {InfoBarVars::SwingSpeedInc, u"21", 1153},
        {InfoBarVars::StatsCap, u"225", 1153},
        {InfoBarVars::NameNotoriety, u"Ardan", 0x5A},
        {InfoBarVars::TithingPoints, u"999", 1153},
        {InfoBarVars(99), u"", 1153},
    };
    // One entry is enough, because both getters take the variable as an argument and do not use
    // the entry's own.
    const auto entry = Entry(InfoBarVars::HP);
    for (const auto& [variable, text, hue] : cases) {
        EXPECT_EQ(entry->GetVarData(variable), text) << int(variable);
        EXPECT_EQ(entry->GetVarHue(variable), hue) << int(variable);
    }
}

TEST_F(InfoBarGumpTest, HuesStepByFractionAndByLoad) {
    // By fraction the bounds belong to the lower step: up to 25% is 33, up to 50% is 48, up to 75%
    // is 53, above that 1153. By load they belong to the higher one: from 50% it is 53, from 75%
    // 48, from 100% 33, and an overload of 130% stays at 33. A maximum of 0 gives the default in
    // both, so nothing is divided by zero.
    const std::vector<std::tuple<int, int, std::uint16_t, std::uint16_t>> cases = {
        // value, maximum, by fraction, by load
        {20, 100, 33, 1153},  {25, 100, 33, 1153}, {26, 100, 48, 1153}, {50, 100, 48, 53},
        {51, 100, 53, 53},    {75, 100, 53, 48},   {76, 100, 1153, 48}, {100, 100, 1153, 33},
        {130, 100, 1153, 33}, {0, 0, 1153, 1153},
    };
    for (const auto& [value, maximum, fraction, load] : cases) {
        EXPECT_EQ(InfoBarControl::HueByFraction(value, maximum), fraction) << value << "/" << maximum;
        EXPECT_EQ(InfoBarControl::HueByLoad(value, maximum), load) << value << "/" << maximum;
    }
}

TEST_F(InfoBarGumpTest, TheHighlightTypeMovesTheHueIntoBarsOnlyForTypeOne) {
    // `valueHue` is the hue of the text and `bars` tells whether the entry draws its two highlight
    // lines.
    struct Case {
        std::int32_t type;
        InfoBarVars variable;
        std::uint16_t valueHue;
        bool bars;
    };
    // Hits at 20% have the warning hue 33. Type 0 puts it on the text, type 1 moves it to the
    // bars, and type 2 leaves the text at the default without bars. The name keeps its own hue and
    // gets no bars even under type 1.
    for (const Case& c :
         {Case{0, InfoBarVars::HP, 33, false}, Case{1, InfoBarVars::HP, 1153, true},
          Case{2, InfoBarVars::HP, 1153, false}, Case{1, InfoBarVars::NameNotoriety, 0x5A, false}}) {
        ProfileManager::Current->InfoBarHighlightType = c.type;
        const auto entry = Entry(c.variable);
        // The text hue is set by Update, so it has to run before the hue is read.
        entry->Update();
        EXPECT_EQ(entry->get_Value()->get_Hue(), c.valueHue) << c.type;
        const std::vector<ControlTest::Drawn> drawn = DrawControl(*entry, 10, 0);
        // A bar is known by its height of 2 and its hue. The drawn hue is one less than the game's
        // number, so 33 appears as 32.
        const long bars = std::count_if(drawn.begin(), drawn.end(), [](const ControlTest::Drawn& d) {
            return d.h == 2 && d.hue.x == 32 && d.hue.y == 1;
        });
        EXPECT_EQ(bars, c.bars ? 2 : 0) << c.type << " " << int(c.variable);
        EXPECT_EQ(entry->get_DrewBars(), c.bars);
    }
}

TEST_F(InfoBarGumpTest, ValuesRefreshEvery125MillisecondsOfTheFrameClock) {
    const auto entry = Entry(InfoBarVars::Gold);
    entry->Update();
    EXPECT_EQ(entry->get_Value()->get_Text(), u"1234");
    // The clock stands at 1000 and the first refresh has just happened. At 1124 the old text must
    // still show; at 1125 the full 125 ms have passed and the new amount appears.
    world->Player->Gold = 5;
    world.Services().now += 124;
    entry->Update();
    EXPECT_EQ(entry->get_Value()->get_Text(), u"1234");
    world.Services().now += 1;
    entry->Update();
    EXPECT_EQ(entry->get_Value()->get_Text(), u"5");
}

TEST_F(InfoBarGumpTest, TheBarLaysItsEntriesOutLeftToRightInTheManagersOrder) {
    world->InfoBarManager->Items = {{u"Hits", InfoBarVars::HP, 0x35}, {u"Gold", InfoBarVars::Gold, 0x35}};
    const auto bar = InfoBarGump::Create(world.Get());
    bar->Update();
    // This refers to the bar's own list, not a copy, so after ResetItems below it shows the new
    // entries.
    const auto& items = bar->get_Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->get_Variable(), InfoBarVars::HP);
    EXPECT_EQ(items[0]->X, 5);
    // The next layout sees the widths the values gave the entries.
    world.Services().now += 125;
    bar->Update();
    // Entries are 5 apart, each starting where the one before it ends, and the bar ends with its
    // last entry. Widths depend on the value texts, hence the second Update before these checks.
    EXPECT_EQ(items[1]->X, items[0]->X + items[0]->Width + 5);
    EXPECT_EQ(bar->Width, items[1]->X + items[1]->Width);
    EXPECT_EQ(bar->Height, InfoBarGump::BarHeight);
    EXPECT_FALSE(bar->CanCloseWithRightClick);

    world->InfoBarManager->Items = {{u"Luck", InfoBarVars::Luck, 0x35}};
    bar->ResetItems();
    EXPECT_TRUE(items.size() == 1 && items[0]->get_Variable() == InfoBarVars::Luck);
    // The replaced controls must be gone from the bar after this Update; otherwise the old entries
    // would be found beside the new one.
    bar->Update();
    EXPECT_EQ(bar->FindControls<InfoBarControl>().size(), 1u);
}

} // namespace
