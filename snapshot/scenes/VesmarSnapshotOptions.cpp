// VesmarSnapshot: the settings window's scenes and the status window's stat locks.
#include "snapshot/scenes/VesmarSnapshotScenes.h"

void VesmarSnapshotScenes::OptionsRows(const AddRow&) {}

void VesmarSnapshotScenes::OptionsPageRows(const AddRow&) {}

void VesmarSnapshotScenes::StatusRow(const AddRow&) {}
