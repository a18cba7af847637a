// VesmarSnapshotSettings: the variables read once and the tables built once.
#include "snapshot/VesmarSnapshotSettings.h"

#include "core/Log.h"
#include "snapshot/VesmarSnapshotText.h"
#include "snapshot/VesmarSnapshotViews.h"

namespace {

using Text = VesmarSnapshotText;

// An unset variable and an empty one both come out as empty text.
std::string Value(const char* name) {
    return Text::Variable(name).value_or(std::string());
}

// A value that does not read as a pair silently gives the fallback; IntOf does the same for
// numbers.
VesmarSnapshotSettings::Tile TileOf(const char* name, VesmarSnapshotSettings::Tile fallback) {
    return Text::Pair(Value(name), ',').value_or(fallback);
}

int32_t IntOf(const char* name, int32_t fallback) {
    return Text::Int(Value(name)).value_or(fallback);
}

// Only "2" exactly sets a mark; "1" does not.
bool Marked(const char* name) {
    return Value(name) == "2";
}

} // namespace

// The scenes fill the settings first and the variables are read afterwards, so a tile set by the
// scenes serves as the fallback for its variable.
VesmarSnapshotSettings VesmarSnapshotSettings::StaticInit(const SceneSource& scenes) {
    VesmarSnapshotSettings s;
    if (scenes)
        scenes(s);
    s.WorldTile = TileOf("VESMAR_SNAPSHOT_WORLD", s.WorldTile);
    s.PlayerZ = Text::Int(Value("VESMAR_SNAPSHOT_Z"));
    s.TownTile = TileOf("VESMAR_SNAPSHOT_TOWN", s.TownTile);
    s.IndoorTile = TileOf("VESMAR_SNAPSHOT_INDOOR", s.IndoorTile);
    s.WoodTile = TileOf("VESMAR_SNAPSHOT_WOOD", s.WoodTile);
    // Must follow the four tile lines above, since it is given their final values.
    VesmarSnapshotViews::AddNamed(s.Views, s.WorldTile, s.TownTile, s.IndoorTile, s.WoodTile);
    // The first letter tells the names apart: "news-chega" waits 120, the two map views 900.
    for (const char* name : {"news-chega", "mapa-marcadores", "mapa-marcadores-todos"})
        s.Waits.Set(name, name[0] == 'n' ? 120 : 900);
    for (const char* name :
         {"minimapa-marcadores", "minimapa-marcadores-borda", "minimapa-marcadores-pequeno-borda"})
        s.Waits.Set(name, 120);
    // Read without Value, which keeps an unset variable distinct from an empty one.
    s.Folder = Text::Variable("VESMAR_SNAPSHOT");
    s.MapWait = IntOf("VESMAR_SNAPSHOT_MAP_WAIT", 6000);
    s.Bench = IntOf("VESMAR_SNAPSHOT_BENCH", 0);
    s.BenchNoShade = Marked("VESMAR_SNAPSHOT_NOSHADE");
    s.BenchNoStorm = Marked("VESMAR_SNAPSHOT_NOSTORM");
    s.BenchNoGround = Marked("VESMAR_SNAPSHOT_NOGROUND");
    s.BenchNoSway = Marked("VESMAR_SNAPSHOT_NOSWAY");
    s.BenchNoWander = Marked("VESMAR_SNAPSHOT_NOWANDER");
    s.BenchOldShadow = Marked("VESMAR_SNAPSHOT_OLDSHADOW");
    s.BenchOldWalls = Marked("VESMAR_SNAPSHOT_OLDWALLS");
    s.BenchNoDry = Marked("VESMAR_SNAPSHOT_NODRY");
    s.Strikes = IntOf("VESMAR_SNAPSHOT_STRIKES", 0);
    s.Film = Text::Pair(Value("VESMAR_SNAPSHOT_FILM"), ',').value_or(std::pair{0, 0});
    VesmarSnapshotViews::AddFilms(s.Views);
    s.FullFrames = Value("VESMAR_SNAPSHOT_FULL_FRAMES") == "1";
    if (const std::string slice = Value("VESMAR_SNAPSHOT_SLICE"); !Text::Trim(slice).empty()) {
        const auto pair = Text::Pair(slice, ',');
        // Workers count from 0: "0,4" to "3,4" are accepted, while "4,4" is logged and leaves
        // Slice at its default. A blank variable does the same without a log line.
        if (pair && pair->second >= 1 && pair->first >= 0 && pair->first < pair->second)
            s.Slice = *pair;
        else
            Log::Error("Snapshot: VESMAR_SNAPSHOT_SLICE \"" + slice +
                       "\" is not a worker and a count of workers; the whole list is shot");
    }
    return s;
}

// Gives one effect at most. When several marks are set the first in this order wins: with both
// BenchNoShade and BenchNoStorm the result is Shade. Storm comes last, and None means that none of
// these marks is set.
VesmarSnapshotSettings::Effect VesmarSnapshotSettings::Alternated() const {
    if (BenchNoShade)
        return Effect::Shade;
    if (BenchNoDry)
        return Effect::Mist;
    if (BenchOldWalls)
        return Effect::Walls;
    if (BenchNoGround)
        return Effect::Ground;
    if (BenchNoSway)
        return Effect::Sway;
    if (BenchNoWander)
        return Effect::Wander;
    if (BenchOldShadow)
        return Effect::Shadow;
    return BenchNoStorm ? Effect::Storm : Effect::None;
}
