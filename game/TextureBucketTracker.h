// TextureBucketTracker: the distinct textures of one mesh layer, their quad counts and the first slot of each
// run.
#pragma once

#include <cstdint>
#include <vector>

namespace Platform {
class Texture2D;
}

class TextureBucketTracker {
public:
    explicit TextureBucketTracker(std::int32_t capacity);

    // In order of first use; only the first TextureCount entries are meaningful.
    std::vector<const Platform::Texture2D*> Textures;
    std::vector<std::int32_t> Counts;
    std::vector<std::int32_t> Offsets;
    std::int32_t TextureCount = 0;

    // One more quad of the texture; a new texture is appended (the arrays double when full).
    void Count(const Platform::Texture2D* texture);
    // Each texture's first slot is the sum of the counts before it; returns the total.
    std::int32_t ComputeOffsets();
    // The entry of a texture; -1 when it was not counted.
    std::int32_t IndexOf(const Platform::Texture2D* texture) const;
    void Clear() { TextureCount = 0; }
};
