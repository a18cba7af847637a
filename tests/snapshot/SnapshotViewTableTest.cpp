// Every named world view against its row: the tile and the fields that differ from the plain view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "snapshot/VesmarSnapshotText.h"
#include "snapshot/VesmarSnapshotViews.h"

namespace {

using View = VesmarSnapshotWorldView;
using Text = VesmarSnapshotText;

// Spells out each registered view as a row of text and checks that AddNamed produces exactly that
// list. The test registers the views on four made-up tiles, then walks the rows and the registered
// entries by the same index. For a row it finds the tile, starts from the plain view there, lets
// Apply write the row's pairs onto it and compares the two views. A row therefore states only the
// differences, and both lists have to change together when a view is added, moved or altered.
struct Row {
    // Compared with the name registered at the same position, so two swapped views fail at both
    // places.
    const char* name;
    // Either one of the words world, town, indoor and wood, or a tile written as "x,y". Other text
    // goes to Text::Pair as well, so a misspelt word ends there.
    const char* tile;
    // Pairs parted by commas, with one blank between a field's name and its value. An empty text
    // stands for the plain view.
    const char* fields;
};

// The named views in their order: name, tile, and "Field value" pairs.
const Row Rows[] = {
    {"mundo", "world", ""},
    {"mundo-agua", "world", "Water 2, WaterMs 7000"},
    {"mundo-agua-leve", "world", "Water 1, WaterMs 7000"},
    {"mundo-agua-noite", "world", "Water 2, WaterMs 7000, Light 20, Sky 2"},
    {"agua-antes", "3560,1240", ""},
    {"agua-antes-efeito", "3560,1240", "AnimatedWater true"},
    {"agua-antes-perto", "665,2240", ""},
    {"agua-depois", "3560,1240", "Water 2, WaterMs 7000"},
    {"agua-depois-leve", "3560,1240", "Water 1, WaterMs 7000"},
    {"agua-depois-perto", "665,2240", "Water 2, WaterMs 7000"},
    {"agua-calma", "3560,1240", "Water 2, WaterMs 7000, Wind 0"},
    {"agua-ventania", "3560,1240", "Water 2, WaterMs 7000, Wind 0.7"},
    {"agua-tempestade", "3560,1240", "Water 2, WaterMs 7000, Wind 1"},
    {"agua-perto-tempestade", "665,2240", "Water 2, WaterMs 7000, Wind 1"},
    {"agua-bichos", "3560,1240", "Water 2, WaterMs 7000, Swimmers true"},
    {"mar-antes", "3535,1265", ""},
    {"mar-leve", "3535,1265", "Water 1, WaterMs 7000"},
    {"mar-completo", "3535,1265", "Water 2, WaterMs 7000"},
    {"mar-tempestade", "3535,1265", "Water 2, WaterMs 7000, Wind 1"},
    {"agua-barco", "3560,1240", "Water 2, WaterMs 7000, Sail 6.4"},
    {"mundo-barco", "world", "Water 2, WaterMs 7000, Sail 0"},
    {"agua-depois-noite", "3560,1240", "Water 2, WaterMs 7000, Light 20"},
    {"luz-antes-dia", "town", "Water 2, WaterMs 7000, Light 0"},
    {"luz-antes-noite", "town", "Water 2, WaterMs 7000, Light 18"},
    {"luz-antes-escuro", "town", "Water 2, WaterMs 7000, Light 25"},
    {"luz-dia", "town", "Water 2, WaterMs 7000, Light 0, Sky 2"},
    {"luz-dia-bichos", "town", "Water 2, WaterMs 7000, Light 0, Swimmers true, Sky 2"},
    {"missao-marcas", "town", "Light 0, Swimmers true, Sky 2, QuestMarks true"},
    {"luz-noite", "town", "Water 2, WaterMs 7000, Light 18, Sky 2"},
    {"luz-noite-leve", "town", "Water 2, WaterMs 7000, Light 18, Sky 1"},
    {"luz-escuro", "town", "Water 2, WaterMs 7000, Light 25, Sky 2"},
    {"luz-escuro-leve", "town", "Water 2, WaterMs 7000, Light 25, Sky 1"},
    {"luz-entardecer", "town", "Water 2, WaterMs 7000, Light 11, Sky 2, Twilight 1"},
    {"luz-amanhecer", "town", "Water 2, WaterMs 7000, Light 11, Sky 2, Twilight -1"},
    {"luz-nublado", "town", "Water 2, WaterMs 7000, Light 3, Sky 2, Weather 3"},
    {"luz-chuva", "town", "Water 2, WaterMs 7000, Light 4, Sky 2, Weather 0, Strength 45"},
    {"luz-chuva-leve", "town", "Water 2, WaterMs 7000, Light 4, Sky 1, Weather 0, Strength 45"},
    {"luz-antes-chuva", "town", "Water 2, WaterMs 7000, Light 4, Weather 0, Strength 45"},
    {"luz-tempestade", "town", "Water 2, WaterMs 7000, Light 20, Sky 2, Weather 1, Strength 70"},
    {"luz-relampago", "town", "Water 2, WaterMs 7000, Light 20, Sky 2, Weather 1, Strength 70, Flash 1"},
    {"luz-raio", "town",
     "Water 2, WaterMs 7000, Light 20, Sky 2, Weather 1, Strength 70, Flash 0.75, Bolt 3, Squall 1"},
    {"luz-raio-2", "town",
     "Water 2, WaterMs 7000, Light 20, Sky 2, Weather 1, Strength 70, Flash 0.5, Bolt 11, Squall 0"},
    {"luz-raio-leve", "town",
     "Water 2, WaterMs 7000, Light 20, Sky 1, Weather 1, Strength 70, Flash 0, Bolt 3, Squall 1"},
    {"luz-raio-dia", "town",
     "Water 2, WaterMs 7000, Light 5, Sky 2, Weather 1, Strength 70, Flash 0.75, Bolt 5, Squall 1"},
    {"luz-raio-lugar", "town",
     "Water 2, WaterMs 7000, Light 20, Sky 2, Weather 1, Strength 70, Flash 0.75, Bolt 3, Squall 1, StrikeX "
     "4, StrikeY 4"},
    {"luz-raio-lugar-2", "town",
     "Water 2, WaterMs 7000, Light 20, Sky 2, Weather 1, Strength 70, Flash 0.5, Bolt 11, Squall 0, StrikeX "
     "-7, StrikeY 3"},
    {"luz-raio-lugar-leve", "town",
     "Water 2, WaterMs 7000, Light 20, Sky 1, Weather 1, Strength 70, Flash 0, Bolt 3, Squall 1, StrikeX 4, "
     "StrikeY 4"},
    {"luz-raio-lugar-baixo", "town",
     "Water 2, WaterMs 7000, Light 20, Sky 2, Weather 1, Strength 70, Flash 0.3, Bolt 5, Squall 1, StrikeX "
     "16, StrikeY 12"},
    {"luz-tempestade-forte", "town",
     "Water 2, WaterMs 7000, Light 20, Sky 2, Weather 1, Strength 70, Squall 1"},
    {"luz-tempestade-calma", "town",
     "Water 2, WaterMs 7000, Light 20, Sky 2, Weather 1, Strength 70, Squall 0"},
    {"luz-chao-umido", "town", "Water 2, WaterMs 7000, Light 4, Sky 2, Weather 0, Strength 45, Wet 0.45"},
    {"luz-chao-pocas", "town", "Water 2, WaterMs 7000, Light 4, Sky 2, Weather 0, Strength 45, Wet 1"},
    {"luz-chao-pocas-leve", "town", "Water 2, WaterMs 7000, Light 4, Sky 1, Weather 0, Strength 45, Wet 1"},
    {"luz-chao-pocas-seco", "town", "Water 2, WaterMs 7000, Light 0, Sky 2, Wet 0.8"},
    {"luz-chao-pocas-noite", "town", "Water 2, WaterMs 7000, Light 20, Sky 2, Weather 1, Strength 70, Wet 1"},
    {"luz-chao-neve-pouca", "town",
     "Water 2, WaterMs 7000, Light 3, Sky 2, Weather 2, Strength 50, SnowCover 0.3"},
    {"luz-chao-neve-meia", "town",
     "Water 2, WaterMs 7000, Light 3, Sky 2, Weather 2, Strength 50, SnowCover 0.6"},
    {"luz-chao-neve", "town", "Water 2, WaterMs 7000, Light 3, Sky 2, Weather 2, Strength 50, SnowCover 1"},
    {"luz-chao-neve-derrete", "town", "Water 2, WaterMs 7000, Light 0, Sky 2, Wet 0.5, SnowCover 0.45"},
    {"luz-chao-pocas-campo", "665,2240",
     "Water 2, WaterMs 7000, Light 4, Sky 2, Weather 0, Strength 45, Wet 1"},
    {"luz-chao-neve-campo", "665,2240",
     "Water 2, WaterMs 7000, Light 3, Sky 2, Weather 2, Strength 50, SnowCover 1"},
    {"arvores-brisa", "wood", "Water 2, WaterMs 7000, Sky 2"},
    {"arvores-brisa-2", "wood", "Water 2, WaterMs 8100, Sky 2"},
    {"arvores-vento", "wood", "Water 2, WaterMs 7000, Light 4, Wind 1, Sky 2, Weather 1, Strength 60"},
    {"arvores-vento-2", "wood", "Water 2, WaterMs 8100, Light 4, Wind 1, Sky 2, Weather 1, Strength 60"},
    {"luz-chao-pocas-dentro", "indoor",
     "Water 2, WaterMs 7000, Light 4, Sky 2, Weather 0, Strength 45, Wet 1"},
    {"luz-neve", "town", "Water 2, WaterMs 7000, Light 3, Sky 2, Weather 2, Strength 50"},
    {"luz-visao-antes", "town", "Water 2, WaterMs 7000, Light 25, Personal 26"},
    {"luz-visao", "town", "Water 2, WaterMs 7000, Light 25, Sky 2, Personal 26"},
    {"luz-visao-leve", "town", "Water 2, WaterMs 7000, Light 25, Sky 1, Personal 26"},
    {"luz-visao-outro", "town", "Water 2, WaterMs 7000, Light 25, Sky 2, Other 26"},
    {"luz-neblina", "town", "Water 2, WaterMs 7000, Light 6, Sky 2, Twilight -1"},
    {"luz-neblina-visao", "town", "Water 2, WaterMs 7000, Light 6, Sky 2, Twilight -1, Personal 26"},
    {"luz-neblina-dentro", "indoor", "Water 2, WaterMs 7000, Light 6, Sky 2, Twilight -1"},
    {"luz-nublado-dentro", "indoor", "Water 2, WaterMs 7000, Light 3, Sky 2, Weather 3"},
    {"luz-nublado-noite", "town", "Water 2, WaterMs 7000, Light 22, Sky 2, Weather 3"},
    {"luz-nublado-noite-visao", "town", "Water 2, WaterMs 7000, Light 22, Sky 2, Weather 3, Personal 26"},
    {"luz-costa-entardecer", "3560,1240", "Water 2, WaterMs 7000, Light 11, Sky 2, Twilight 1"},
    {"luz-costa-noite", "3560,1240", "Water 2, WaterMs 7000, Light 25, Sky 2"},
    {"luz-costa-tempestade", "3560,1240", "Water 2, WaterMs 7000, Light 20, Sky 2, Weather 1, Strength 70"},
};

// Finds the field by comparing its name with each branch in turn. A name without a branch fails
// the test through ADD_FAILURE but lets the loop go on, so a new view field needs a branch here
// before a row can use it.
void Apply(View& view, std::string_view field, std::string_view value) {
    // A value that Number gives no result for counts as 0. The true/false branches ignore this
    // number and look at the text itself.
    const float number = Text::Number(value).value_or(0);
    // The conversion drops any fraction, towards zero. The whole numbers in the rows, up to 8100,
    // are held exactly by a float, so "WaterMs 8100" arrives as 8100 and "StrikeX -7" as -7.
    const auto whole = static_cast<int32_t>(number);
    // Only the exact text "true" sets the field; other text sets it to false.
    if (field == "AnimatedWater")
        view.AnimatedWater = value == "true";
    else if (field == "Water")
        view.Water = whole;
    else if (field == "WaterMs")
        view.WaterMs = whole;
    else if (field == "Light")
        view.Light = whole;
    else if (field == "Wind")
        view.Wind = number;
    else if (field == "Swimmers")
        view.Swimmers = value == "true";
    else if (field == "Sail")
        view.Sail = number;
    else if (field == "Sky")
        view.Sky = whole;
    else if (field == "Twilight")
        view.Twilight = number;
    else if (field == "Weather")
        view.Weather = whole;
    else if (field == "Strength")
        view.Strength = whole;
    else if (field == "Flash")
        view.Flash = number;
    else if (field == "Personal")
        view.Personal = whole;
    else if (field == "Other")
        view.Other = whole;
    else if (field == "Bolt")
        view.Bolt = whole;
    else if (field == "Squall")
        view.Squall = number;
    else if (field == "StrikeX")
        view.StrikeX = whole;
    else if (field == "StrikeY")
        view.StrikeY = whole;
    else if (field == "Wet")
        view.Wet = number;
    else if (field == "SnowCover")
        view.SnowCover = number;
    else if (field == "QuestMarks")
        view.QuestMarks = value == "true";
    else
        ADD_FAILURE() << "no field " << field;
}

// Entries are matched by position and not looked up by name, so the order in which AddNamed
// registers the views is tested too.
TEST(SnapshotViewTableTest, EveryNamedViewHasItsRowsTileAndFields) {
    // All eight numbers differ. If two words shared a tile, a view registered on the wrong one of
    // them would still compare equal, and equal x and y would hide a swap of the two.
    const VesmarSnapshotViews::Tile world{11, 12}, town{21, 22}, indoor{31, 32}, wood{41, 42};
    SnapshotTable<View> views;
    VesmarSnapshotViews::AddNamed(views, world, town, indoor, wood);
    // This has to stop the test, not just record a failure: the loop reads both lists with the
    // same index and would run past the end of a shorter views table.
    ASSERT_EQ(views.size(), std::size(Rows));
    for (size_t i = 0; i < std::size(Rows); ++i) {
        const Row& row = Rows[i];
        // A wrong name does not end the row, so its tile and fields are still compared and
        // reported.
        EXPECT_EQ(views.Entries()[i].first, row.name);
        // Makes the comparisons below look at the characters. On the bare const char* they would
        // compare addresses.
        const std::string_view tile = row.tile;
        // "3560,1240" becomes first 3560 and second 1240. Views on such a tile do not depend on
        // the four tiles passed to AddNamed, so their coordinates are checked as fixed numbers.
        VesmarSnapshotViews::Tile at = tile == "world"    ? world
                                       : tile == "town"   ? town
                                       : tile == "indoor" ? indoor
                                       : tile == "wood"   ? wood
                                                          : Text::Pair(tile, ',').value();
        // Starting from the plain view checks the fields a row leaves out as well: "luz-nublado"
        // names Weather 3 but no Strength, so its Strength has to be the plain one.
        View expected = View::Plain(at.first, at.second);
        // For the empty text this has to run zero times, because a pair without a name would end
        // in the failure branch of Apply.
        for (std::string_view pair : Text::Entries(row.fields, ',')) {
            // "Light 20" has its blank at 5, which gives "Light" and "20". The pairs must come
            // without the blank that follows each comma; otherwise the first blank would be at 0
            // and the name would be empty.
            const size_t blank = pair.find(' ');
            Apply(expected, pair.substr(0, blank), pair.substr(blank + 1));
        }
        // The row's name and the registered view's text go into the message, since a failure
        // inside the loop would not otherwise say which row it belongs to.
        EXPECT_EQ(views.Entries()[i].second, expected)
            << row.name << ": " << views.Entries()[i].second.ToString();
    }
}

} // namespace
