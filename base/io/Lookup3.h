// The published lookup3 hash (hashlittle2), used for the names of packed container items.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Lookup3 {

struct Result {
    std::uint32_t c; // the primary hash (what hashlittle returns)
    std::uint32_t b; // the secondary hash
};

// hashlittle2 over `length` bytes with the two initial values; bytes are
// taken one at a time, so the result does not depend on alignment or on the
// host's byte order.
Result HashLittle2(const void* data, std::size_t length, std::uint32_t initC = 0, std::uint32_t initB = 0);

} // namespace Lookup3
