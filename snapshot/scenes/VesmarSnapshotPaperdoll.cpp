// VesmarSnapshot: the paperdolls and the folded windows side by side.
#include "snapshot/scenes/VesmarSnapshotScenes.h"

void VesmarSnapshotScenes::PaperdollRows(const AddRow&) {}
