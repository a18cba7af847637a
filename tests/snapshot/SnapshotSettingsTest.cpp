// The harness's settings from its variables, the world view table and the text rules they share.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "snapshot/VesmarSnapshot.h"
#include "snapshot/VesmarSnapshotSettings.h"
#include "snapshot/VesmarSnapshotText.h"
#include "support/ScopedVariable.h"

namespace {

using TestSupport::ScopedVariable;
using View = VesmarSnapshotWorldView;

// The parsers never give half a result: a text is taken whole or the default replaces all of it.
TEST(SnapshotSettingsTest, IntegersAndPairsReadTheInvariantWayAndBadTextsGiveTheDefaults) {
    struct Case {
        const char* text;
        // Empty when the text must be refused, which keeps a refusal apart from a valid 0.
        std::optional<int32_t> value;
    };
    // Spaces around the number and a leading sign are accepted, while trailing characters refuse
    // the whole text, so "12x" is not read as 12. The range ends are uneven: 2147483648 is one
    // past the largest int32_t and is refused, yet -2147483648 is exactly INT32_MIN and must pass.
    for (const Case& c :
         {Case{" 250 ", 250}, Case{"-3", -3}, Case{"+7", 7}, Case{"0", 0}, Case{"abc", {}}, Case{"", {}},
          Case{"2147483648", {}}, Case{"-2147483648", INT32_MIN}, Case{"1.5", {}}, Case{"12x", {}}})
        EXPECT_EQ(VesmarSnapshotText::Int(c.text), c.value) << c.text;
    const VesmarSnapshot::Tile fallback{1400, 1600};
    EXPECT_EQ(VesmarSnapshot::ParseTile(std::string("1500, 1700"), fallback),
              (VesmarSnapshot::Tile{1500, 1700}));
    // One number is not merged with the fallback: the result is {1400, 1600}, not {1500, 1600}.
    // Three numbers and a missing text end the same way.
    EXPECT_EQ(VesmarSnapshot::ParseTile(std::string("1500"), fallback), fallback);
    EXPECT_EQ(VesmarSnapshot::ParseTile(std::string("1,2,3"), fallback), fallback);
    EXPECT_EQ(VesmarSnapshot::ParseTile(std::nullopt, fallback), fallback);
    EXPECT_EQ(VesmarSnapshot::ParseFilm(std::string("3,500")), (std::pair{3, 500}));
    // ParseFilm takes no fallback and answers {0, 0} for a bad text, so a lone "3" does not become
    // {3, 0}.
    EXPECT_EQ(VesmarSnapshot::ParseFilm(std::string("3")), (std::pair{0, 0}));
    EXPECT_EQ(VesmarSnapshot::ParseFilm(std::string("a,b")), (std::pair{0, 0}));
    EXPECT_EQ(VesmarSnapshotText::Number("6.5"), 6.5f);
    // The decimal mark is the dot; a comma makes the text invalid instead of cutting it to 6.
    EXPECT_EQ(VesmarSnapshotText::Number("6,5"), std::nullopt);
}

TEST(SnapshotSettingsTest, StaticInitReadsEachVariableWithItsDefault) {
    {
        // Guards given a name alone leave the variable without a value, so the defaults show
        // whatever the shell had set. The inner block ends them before the second half sets its
        // own values.
        ScopedVariable wait("VESMAR_SNAPSHOT_MAP_WAIT"), world("VESMAR_SNAPSHOT_WORLD"),
            z("VESMAR_SNAPSHOT_Z"), bench("VESMAR_SNAPSHOT_BENCH"), film("VESMAR_SNAPSHOT_FILM"),
            folder("VESMAR_SNAPSHOT");
        const VesmarSnapshotSettings s = VesmarSnapshotSettings::StaticInit();
        EXPECT_FALSE(s.get_Active());
        EXPECT_EQ(s.MapWait, 6000);
        EXPECT_EQ(s.WorldTile, (VesmarSnapshotSettings::Tile{1400, 1600}));
        EXPECT_EQ(s.TownTile, (VesmarSnapshotSettings::Tile{1430, 1695}));
        EXPECT_EQ(s.IndoorTile, (VesmarSnapshotSettings::Tile{1434, 1690}));
        EXPECT_EQ(s.WoodTile, (VesmarSnapshotSettings::Tile{1230, 1660}));
        // PlayerZ stays empty when not given, which leaves 0 usable as a real height.
        EXPECT_FALSE(s.PlayerZ);
        EXPECT_EQ(s.Bench, 0);
        EXPECT_EQ(s.Film, (std::pair{0, 0}));
        // A plain view has NaN in Sail, and NaN is unequal to itself under ordinary float
        // comparison. This check, like the one on the whole bolt view below, relies on view
        // equality treating two NaN sails as the same.
        EXPECT_EQ(s.LastView, View::Plain(-1, -1));
        EXPECT_EQ(s.Scenes.size(), 0u);
        // The waits are there without any scene installed, so they don't depend on the callback.
        EXPECT_EQ(s.Waits.size(), 6u);
        EXPECT_EQ(*s.Waits.Find("NEWS-CHEGA"), 120);
        EXPECT_EQ(*s.Waits.Find("mapa-marcadores-todos"), 900);
    }
    // The guards must exist before StaticInit, which reads the variables when called. "letters"
    // and "abc" are set but unreadable, and must give the same defaults as unset variables.
    ScopedVariable folder("VESMAR_SNAPSHOT", "/tmp/out"), wait("VESMAR_SNAPSHOT_MAP_WAIT", "letters"),
        world("VESMAR_SNAPSHOT_WORLD", "1500, 1700"), z("VESMAR_SNAPSHOT_Z", "-3"),
        bench("VESMAR_SNAPSHOT_BENCH", "abc"), strikes("VESMAR_SNAPSHOT_STRIKES", "2"),
        film("VESMAR_SNAPSHOT_FILM", "3,500"), town("VESMAR_SNAPSHOT_TOWN", "10,20");
    const VesmarSnapshotSettings s = VesmarSnapshotSettings::StaticInit();
    EXPECT_TRUE(s.get_Active());
    EXPECT_EQ(s.MapWait, 6000);
    EXPECT_EQ(s.WorldTile, (VesmarSnapshotSettings::Tile{1500, 1700}));
    EXPECT_EQ(s.PlayerZ, -3);
    EXPECT_EQ(s.Bench, 0);
    EXPECT_EQ(s.Strikes, 2);
    EXPECT_EQ(s.Film, (std::pair{3, 500}));
    // A town tile given moves every town view; the fixed tiles stay.
    EXPECT_EQ(s.Views.Find("luz-dia")->X, 10);
    EXPECT_EQ(s.Views.Find("luz-dia")->Y, 20);
    EXPECT_EQ(s.Views.Find("mundo")->X, 1500);
    EXPECT_EQ(s.Views.Find("agua-depois")->X, 3560);
}

// The mark is compared as text, not parsed: " 2" would read as the integer 2 elsewhere, but here
// it doesn't count.
TEST(SnapshotSettingsTest, OnlyTheExactTwoMarksAnEffectAndTheFirstMarkedIsAlternated) {
    using Effect = VesmarSnapshotSettings::Effect;
    for (const char* value : {"1", " 2", "22"}) {
        ScopedVariable shade("VESMAR_SNAPSHOT_NOSHADE", value);
        EXPECT_FALSE(VesmarSnapshotSettings::StaticInit().BenchNoShade) << value;
    }
    ScopedVariable shade("VESMAR_SNAPSHOT_NOSHADE", "2");
    EXPECT_EQ(VesmarSnapshotSettings::StaticInit().Alternated(), Effect::Shade);
    // A second guard on the same variable overrides the first while both live, and they unwind in
    // reverse order. Three effects are now marked and just one is reported, showing a fixed
    // precedence in which Mist comes before Storm.
    ScopedVariable none("VESMAR_SNAPSHOT_NOSHADE"), dry("VESMAR_SNAPSHOT_NODRY", "2"),
        walls("VESMAR_SNAPSHOT_OLDWALLS", "2"), storm("VESMAR_SNAPSHOT_NOSTORM", "2");
    EXPECT_EQ(VesmarSnapshotSettings::StaticInit().Alternated(), Effect::Mist);
    ScopedVariable noDry("VESMAR_SNAPSHOT_NODRY"), noWalls("VESMAR_SNAPSHOT_OLDWALLS");
    EXPECT_EQ(VesmarSnapshotSettings::StaticInit().Alternated(), Effect::Storm);
}

TEST(SnapshotSettingsTest, TheViewTableHoldsTheNamedViewsThenTheFilmFramesWithNoNameTwice) {
    const VesmarSnapshotSettings s = VesmarSnapshotSettings::StaticInit();
    // 80 named views plus 7 film series of 128 frames: 80 + 7 × 128 = 976. ASSERT also protects
    // the fixed indexes used below.
    ASSERT_EQ(s.Views.size(), 976u);
    std::set<std::u16string> folded;
    for (const auto& [name, view] : s.Views.Entries())
        EXPECT_TRUE(folded.insert(SnapshotTable<int>::Folded(name)).second) << name;
    const auto& entries = s.Views.Entries();
    EXPECT_EQ(entries.front().first, "mundo");
    EXPECT_EQ(entries[79].first, "luz-costa-tempestade");
    // Films are interleaved frame by frame, not stored one after another. Indexes 80 to 86 hold
    // frame 000 of the seven series, and the last entry, 80 + 7 × 127 + 6 = 975, is frame 127 of
    // the seventh.
    EXPECT_EQ(entries[80].first, "agua-quadro-000");
    EXPECT_EQ(entries[86].first, "agua-perto-tempestade-quadro-000");
    EXPECT_EQ(entries.back().first, "agua-perto-tempestade-quadro-127");

    EXPECT_EQ(s.Views.Find("agua-quadro-127")->WaterMs, 13350);
    EXPECT_EQ(s.Views.Find("agua-quadro-128"), nullptr);
    const View& boat = *s.Views.Find("AGUA-BARCO-QUADRO-010");
    // Frame 10 sails ten steps of 0.1. The expected value is written as the same float product
    // because EXPECT_EQ demands exact equality.
    EXPECT_EQ(boat.Sail, 0.1f * 10.0f);
    EXPECT_EQ(boat.SailSpeed, 2);
    EXPECT_EQ(s.Views.Find("agua-barco")->Sail, 6.4f);
    EXPECT_EQ(s.Views.Find("agua-barco")->SailSpeed, 0);
    // A sail of 0 is a set position, distinct from the NaN that views without one carry.
    EXPECT_EQ(s.Views.Find("mundo-barco")->Sail, 0);

    // Starts from a plain view at the default town tile and changes just what this view sets.
    // Since the whole view is compared, any field not named here must still have its plain value.
    View bolt = View::Plain(1430, 1695);
    bolt.Water = 2, bolt.WaterMs = 7000, bolt.Light = 20, bolt.Sky = 2, bolt.Weather = 1, bolt.Strength = 70;
    bolt.Flash = 0.3f, bolt.Bolt = 5, bolt.Squall = 1, bolt.StrikeX = 16, bolt.StrikeY = 12;
    EXPECT_EQ(*s.Views.Find("luz-raio-lugar-baixo"), bolt);
    EXPECT_TRUE(std::isnan(s.Views.Find("luz-dia")->Sail));

    std::vector<std::string> dry;
    std::vector<std::string> marked;
    // Stops at 80 to leave the film frames out. Both lists keep table order, so the comparisons
    // below also fix where these views stand relative to each other.
    for (size_t i = 0; i < 80; ++i) {
        if (entries[i].second.Water == 0)
            dry.push_back(entries[i].first);
        if (entries[i].second.QuestMarks)
            marked.push_back(entries[i].first);
    }
    EXPECT_EQ(dry, (std::vector<std::string>{"mundo", "agua-antes", "agua-antes-efeito", "agua-antes-perto",
                                             "mar-antes", "missao-marcas"}));
    EXPECT_EQ(marked, std::vector<std::string>{"missao-marcas"});
}

TEST(SnapshotSettingsTest, AWorldViewWritesItsFieldsInOrder) {
    const std::string text = View::Plain(3, 4).ToString();
    // rfind with position 0 can match only at the start, so this is a prefix test that doesn't
    // search the rest.
    EXPECT_EQ(text.rfind("WorldView { X = 3, Y = 4, AnimatedWater = False, Water = 0, WaterMs = -1,", 0), 0u);
    EXPECT_NE(text.find("Sail = NaN, SailSpeed = 0,"), std::string::npos);
    EXPECT_NE(text.find("Lamps = True,"), std::string::npos);
    // StrikeX is INT32_MIN in a plain view while StrikeY is 0, so the two are not reset alike.
    EXPECT_NE(text.find("StrikeX = -2147483648, StrikeY = 0,"), std::string::npos);
    EXPECT_TRUE(text.ends_with(", QuestMarks = False }"));
}

} // namespace
