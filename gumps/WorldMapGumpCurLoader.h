// WorldMapGump::CurLoader: picks one image of an icon or cursor file and decodes it into pixels and a
// texture.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "gumps/WorldMapGump.h"

class WorldMapGump::CurLoader {
public:
    // Icons are small; a side beyond this is refused before anything is allocated.
    static constexpr std::int32_t MaxSide = 1024;

    struct Image {
        std::int32_t Width = 0;
        std::int32_t Height = 0;
        // Packed colours (red in the lowest byte, alpha highest), rows top first.
        std::vector<std::uint32_t> Pixels;
    };

    // The image with the most colours; none when the file is not a usable icon (a size out of
    // range is logged). Missing bytes of a short file read as zeros.
    static std::optional<Image> Decode(std::span<const std::uint8_t> file);
    // The decoded image as a texture; none when Decode gives none. Throws when the texture
    // cannot be made.
    static std::unique_ptr<Platform::Texture2D> CreateTextureFromICO_Cur(Platform::GraphicsDevice& device,
                                                                         std::span<const std::uint8_t> file);
};
