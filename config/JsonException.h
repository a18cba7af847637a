// The error of a JSON text that does not parse or does not fit its record.
#pragma once

#include <stdexcept>
#include <string>

class JsonException : public std::runtime_error {
public:
    explicit JsonException(const std::string& message) : std::runtime_error(message) {}
};
