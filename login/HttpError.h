// A failed HTTP request: no answer at all, a broken transfer, or an answer whose status is not a success.
#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace VesmarInstall {

class HttpError : public std::runtime_error {
public:
    HttpError(std::optional<int> status, const std::string& message, std::exception_ptr cause = nullptr)
        : std::runtime_error(message), status_(status), cause_(std::move(cause)) {}

    // The answer's status; nothing when no answer came or the transfer broke.
    std::optional<int> Status() const { return status_; }
    // What broke the request underneath (a socket failure), when known.
    std::exception_ptr Cause() const { return cause_; }

private:
    std::optional<int> status_;
    std::exception_ptr cause_;
};

} // namespace VesmarInstall
