// The failure of work that was cancelled, by a request or by a time limit.
#pragma once

#include <stdexcept>
#include <string>

#include "login/Cancellation.h"

namespace VesmarInstall {

class CancelledError : public std::runtime_error {
public:
    explicit CancelledError(Cancellation::Cause cause)
        : CancelledError(cause, cause == Cancellation::Cause::TimedOut ? "The request timed out."
                                                                       : "The operation was cancelled.") {}
    CancelledError(Cancellation::Cause cause, const std::string& message)
        : std::runtime_error(message), cause_(cause) {}

    Cancellation::Cause GetCause() const { return cause_; }
    bool IsTimeOut() const { return cause_ == Cancellation::Cause::TimedOut; }

private:
    Cancellation::Cause cause_;
};

} // namespace VesmarInstall
