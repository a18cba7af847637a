// Every art exists, so that the controls of a built window stay; nothing draws, so the texture is
// only a mark.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/NullTextureCaches.h"

namespace Fuzz {

class AllArt final : public NullTextureCaches {
public:
    Sprite GetGump(std::uint32_t) override { return Present(); }
    Sprite GetArt(std::uint32_t) override { return Present(); }
    bool PickArt(std::uint16_t, std::int32_t, std::int32_t) const override { return true; }
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return true; }

private:
    Sprite Present() const { return {reinterpret_cast<const Platform::Texture2D*>(&marker_), {0, 0, 8, 8}}; }
    alignas(std::max_align_t) unsigned char marker_ = 0;
};

} // namespace Fuzz
