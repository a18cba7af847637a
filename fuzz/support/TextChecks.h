// The promise of every rendered text: a buffer of its own size, never larger than a texture.
#pragma once

#include "base/fonts/FontInfo.h"
#include "base/fonts/FontsLoader.h"
#include "support/FuzzCheck.h"

namespace Fuzz {

inline void CheckRendered(const FontInfo& info) {
    if (info.Pixels.empty())
        return;
    Require(info.Width >= 1 && info.Width <= FontsLoader::MaxTextureSize && info.Height >= 1 &&
                info.Height <= FontsLoader::MaxTextureSize,
            "a rendered text is at most 4,096 pixels on either side");
    Require(info.Pixels.size() ==
                static_cast<std::size_t>(info.Width) * static_cast<std::size_t>(info.Height),
            "a rendered text holds width x height pixels");
}

} // namespace Fuzz
