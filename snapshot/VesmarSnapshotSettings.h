// VesmarSnapshotSettings: the harness's settings from its variables and its tables, made once by
// StaticInit when the harness is first touched.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "snapshot/SnapshotTable.h"
#include "snapshot/VesmarSnapshotWorldView.h"

class World;
namespace Game::UI::Gumps {
class Gump;
}

struct VesmarSnapshotSettings {
    using Tile = std::pair<int32_t, int32_t>;
    // Opens one scene's windows over the world and returns the window the scene is about, or none.
    using Builder = std::function<std::shared_ptr<Game::UI::Gumps::Gump>(World&)>;

    // The effects a benchmark can alternate, in the order the first marked one is chosen.
    enum class Effect { None, Shade, Mist, Walls, Ground, Sway, Wander, Shadow, Storm };

    // Builds the window of a layout file; throws when the file does not read.
    using LayoutBuilder = std::function<std::shared_ptr<Game::UI::Gumps::Gump>(World&, const std::string&)>;
    // Fills the scene rows and the layout builder; the harness's program passes the client's.
    using SceneSource = std::function<void(VesmarSnapshotSettings&)>;

    SnapshotTable<Builder> Scenes;
    LayoutBuilder LayoutFile;
    // Clears what a closed scene leaves that is not a window of its own (its toasts), so that the
    // next picture does not show it; none clears nothing.
    std::function<void()> SceneClosed;
    Tile WorldTile{1400, 1600};
    std::optional<int32_t> PlayerZ;
    Tile TownTile{1430, 1695};
    Tile IndoorTile{1434, 1690};
    Tile WoodTile{1230, 1660};
    SnapshotTable<VesmarSnapshotWorldView> Views;
    SnapshotTable<int32_t> Waits;
    // Scenes whose picture shows an answer from outside the frame loop (a fetch): while the answer
    // is pending, the scene is held past its wait, for at most OutsideAnswerWait ms after it opened.
    SnapshotTable<std::function<bool()>> Pending;
    static constexpr int32_t OutsideAnswerWait = 60000;
    SnapshotTable<std::string> Layouts;
    // VESMAR_SNAPSHOT as it stands; none when unset.
    std::optional<std::string> Folder;
    int32_t MapWait = 6000;
    VesmarSnapshotWorldView LastView = VesmarSnapshotWorldView::Plain(-1, -1);
    int32_t Bench = 0;
    bool BenchNoShade = false;
    bool BenchNoStorm = false;
    bool BenchNoGround = false;
    bool BenchNoSway = false;
    bool BenchNoWander = false;
    bool BenchOldShadow = false;
    bool BenchOldWalls = false;
    bool BenchNoDry = false;
    int32_t Strikes = 0;
    // Count and step in ms; (0, 0) is off.
    std::pair<int32_t, int32_t> Film{0, 0};
    // VESMAR_SNAPSHOT_SLICE: this worker and the number of workers that share the list; (0, 1) shoots
    // the whole list.
    std::pair<int32_t, int32_t> Slice{0, 1};
    // VESMAR_SNAPSHOT_FULL_FRAMES "1": the frames that are waited out are coloured too, as the saved
    // ones are (by default they leave the pixels alone).
    bool FullFrames = false;

    // Fills the scene rows first, then reads the variables in the table's order and builds the
    // other tables.
    static VesmarSnapshotSettings StaticInit(const SceneSource& scenes = {});
    // Whether VESMAR_SNAPSHOT names a folder: the harness is on.
    bool get_Active() const { return Folder && !Folder->empty(); }
    // The first effect marked "2" in the order of Effect; the bolt and squall only when no other is.
    Effect Alternated() const;
};
