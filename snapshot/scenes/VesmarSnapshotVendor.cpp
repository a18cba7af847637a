// VesmarSnapshot: the vendor window buying and selling.
#include "snapshot/scenes/VesmarSnapshotScenes.h"

void VesmarSnapshotScenes::VendorRows(const AddRow&) {}
