// The contract check of a fuzz target: a broken promise stops the run like a crash.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Fuzz {

// Aborts with the promise that did not hold; libFuzzer keeps the input.
inline void Require(bool holds, std::string_view promise) {
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: contract broken: %.*s\n", static_cast<int>(promise.size()), promise.data());
    std::abort();
}

} // namespace Fuzz
