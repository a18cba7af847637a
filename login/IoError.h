// A failure of the installer's own file and program work, with the failure that caused it when there is one.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace VesmarInstall {

class IoError : public std::runtime_error {
public:
    explicit IoError(const std::string& message, std::exception_ptr cause = nullptr)
        : std::runtime_error(message), cause_(std::move(cause)) {}

    std::exception_ptr Cause() const { return cause_; }

private:
    std::exception_ptr cause_;
};

} // namespace VesmarInstall
