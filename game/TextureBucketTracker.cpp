// TextureBucketTracker: counting quads per texture and laying out the runs.
#include "game/TextureBucketTracker.h"

#include <algorithm>

// At least one slot is kept, because Count grows the arrays by doubling and zero would stay zero.
TextureBucketTracker::TextureBucketTracker(std::int32_t capacity)
    : Textures(std::size_t(std::max(capacity, 1))), Counts(Textures.size()), Offsets(Textures.size()) {}

std::int32_t TextureBucketTracker::IndexOf(const Platform::Texture2D* texture) const {
    // Stops at TextureCount, as Clear leaves old entries in the arrays.
    for (std::int32_t i = 0; i < TextureCount; ++i)
        if (Textures[std::size_t(i)] == texture)
            return i;
    return -1;
}

void TextureBucketTracker::Count(const Platform::Texture2D* texture) {
    if (const std::int32_t i = IndexOf(texture); i >= 0) {
        ++Counts[std::size_t(i)];
        return;
    }
    if (std::size_t(TextureCount) == Textures.size()) {
        const std::size_t size = Textures.size() * 2;
        Textures.resize(size);
        Counts.resize(size);
        Offsets.resize(size);
    }
    Textures[std::size_t(TextureCount)] = texture;
    // Set and not incremented, since the slot may hold a count from before Clear.
    Counts[std::size_t(TextureCount)] = 1;
    ++TextureCount;
}

std::int32_t TextureBucketTracker::ComputeOffsets() {
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < TextureCount; ++i) {
        // Counts of 3, 2 and 4 give offsets 0, 3 and 5 and a total of 9.
        Offsets[std::size_t(i)] = total;
        total += Counts[std::size_t(i)];
    }
    return total;
}
