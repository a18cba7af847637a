// A manager of loaders kept beside their base: the loop the folder check refuses.
#pragma once

#include "base/art/ArtLoader.h"
