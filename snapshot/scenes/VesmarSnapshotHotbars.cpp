// VesmarSnapshot: the hotbars and their menu, the game files window and the spellbook.
#include "snapshot/scenes/VesmarSnapshotScenes.h"

void VesmarSnapshotScenes::HotbarRows(const AddRow&) {}

void VesmarSnapshotScenes::SpellbookRows(const AddRow&) {}
