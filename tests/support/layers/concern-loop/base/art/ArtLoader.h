// A loader over the base in the manager's concern.
#pragma once

#include "base/files/Loader.h"

class ArtLoader : public Loader {};
