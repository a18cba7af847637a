// VesmarSnapshotViews: the table of world views: the named views and the frames of the film views.
#pragma once

#include <cstdint>
#include <utility>

#include "snapshot/SnapshotTable.h"
#include "snapshot/VesmarSnapshotWorldView.h"

class VesmarSnapshotViews {
public:
    using Tile = std::pair<int32_t, int32_t>;
    static constexpr int32_t FilmFrames = 128;
    static constexpr int32_t NamedViews = 80;

    // The named views in their order; each view takes the tiles' values now.
    static void AddNamed(SnapshotTable<VesmarSnapshotWorldView>& views, Tile world, Tile town, Tile indoor,
                         Tile wood);
    // Seven views for each frame number from 0 to 127, frame by frame.
    static void AddFilms(SnapshotTable<VesmarSnapshotWorldView>& views);
};
