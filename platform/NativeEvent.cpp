// NativeEvent: an event in SDL2's own layout, for native code that reads SDL events (plug-ins).
#include "platform/NativeEvent.h"

#include <new>

#include "platform/internal/SdlEvents.h"

namespace Platform {

static_assert(sizeof(SDL_Event) <= NativeEventSize);

bool ToNativeEvent(const Event& event, void* out) {
    if (!out)
        return false;
    return Internal::ToSdl(event, *new (out) SDL_Event);
}

} // namespace Platform
