// The interface culture set for a scope and put back after it.
#pragma once

#include <string>
#include <string_view>

#include "base/text/Vesmar.h"

namespace TestSupport {

class ScopedCulture {
public:
    explicit ScopedCulture(std::string_view name) : old_(Vesmar::get_InterfaceCulture()) {
        Vesmar::SetInterfaceCulture(name);
    }
    ~ScopedCulture() { Vesmar::SetInterfaceCulture(old_); }
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

private:
    std::string old_;
};

} // namespace TestSupport
