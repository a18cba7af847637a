// NativeEvent: an event in SDL2's own layout, for native code that reads SDL events (plug-ins).
#pragma once

#include <cstddef>

#include "platform/Event.h"

namespace Platform {

// Room for one SDL2 event.
inline constexpr std::size_t NativeEventSize = 64;

// Writes the SDL2 form of the event into `out` (NativeEventSize bytes, 8-byte aligned); false for an
// event that has none.
bool ToNativeEvent(const Event& event, void* out);

} // namespace Platform
