// The program's own version and build configuration.
#include "config/Version.h"

#include "VesmarBuildInfo.h"

namespace Version {

std::string Number() {
    return VESMAR_VERSION_TEXT;
}

std::string BuildType() {
    std::string type = VESMAR_BUILD_TYPE;
    return type.empty() ? "Unspecified" : type;
}

std::string Text() {
    return "Vesmar Shard " + Number() + " (" + BuildType() + ")";
}

} // namespace Version
