// The error raised by a malformed composite or number format.
#pragma once

#include <stdexcept>
#include <string>

// Format strings are ours (code and the compiled-in text tables), so a bad one
// is a bug: it is thrown like any failure and caught at the feature's edge.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};
