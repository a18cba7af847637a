// VesmarSnapshot: the feed's arrival, the empty party and the invitation, and the replies pressed through the
// quest and craft windows.
#include "snapshot/scenes/VesmarSnapshotScenes.h"

void VesmarSnapshotScenes::NewsArrivalRow(const AddRow&) {}

void VesmarSnapshotScenes::PartyMoreRows(const AddRow&) {}

void VesmarSnapshotScenes::RepliesRow(const AddRow&) {}
