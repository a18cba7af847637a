// A failure of the installer's checks (manifest, record, downloads), with the kind of check.
#pragma once

#include <stdexcept>
#include <string>

namespace VesmarInstall {

class InstallError : public std::runtime_error {
public:
    enum class Kind {
        InvalidData, // a value that the checks refuse
        KeyNotFound, // a required member is missing
        WrongKind,   // a member of another JSON kind
        Format,      // a number that is not a whole number of the expected width
        Json,        // text that is not JSON
    };

    InstallError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    Kind GetKind() const { return kind_; }

private:
    Kind kind_;
};

} // namespace VesmarInstall
