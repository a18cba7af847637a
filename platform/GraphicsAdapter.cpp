// GraphicsAdapter: the GL renderer string.
#include "platform/GraphicsAdapter.h"

#include <epoxy/gl.h>

namespace Platform {

std::string GraphicsAdapterName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? std::string(name) : std::string();
}

} // namespace Platform
