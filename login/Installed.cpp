// What the installation record knows of one installed file, and the record itself.
#include "login/Installed.h"

namespace VesmarInstall {

std::string Installed::ToString() const {
    return "Installed { Size = " + std::to_string(Size) + ", Sha256 = " + Sha256 +
           ", Modified = " + std::to_string(Modified) + " }";
}

} // namespace VesmarInstall
