// VesmarSnapshot: the world map and the mini map with sample markers and members.
#include "snapshot/scenes/VesmarSnapshotScenes.h"

void VesmarSnapshotScenes::MapRows(const AddRow&) {}
