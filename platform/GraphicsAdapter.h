// GraphicsAdapter: the name of the graphics adapter that draws, as the driver gives it.
#pragma once

#include <string>

namespace Platform {

// The GL renderer string of the current context; empty without one. Main thread only.
std::string GraphicsAdapterName();

} // namespace Platform
