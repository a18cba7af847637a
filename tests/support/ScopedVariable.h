// Sets or unsets one environment variable for a scope and puts the old value back after.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace TestSupport {

class ScopedVariable {
public:
    // Unsets the variable.
    explicit ScopedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name))
            old_ = value;
        ::unsetenv(name);
    }
    ScopedVariable(const char* name, const std::string& value) : ScopedVariable(name) {
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace TestSupport
