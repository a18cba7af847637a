// Fonts: the eight sprite fonts built into the program, loaded once at start.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "render/SpriteFont.h"

namespace Platform {
class GraphicsDevice;
}

// Main thread only. The fonts' sheets belong to the device they were made on.
class Fonts {
public:
    static constexpr std::size_t Count = 8;

    // Creates the eight fonts from the embedded files (again on a later call).
    static void Initialize(Platform::GraphicsDevice& device);
    // Font n (0 to 7) in creation order; null before Initialize or out of range.
    static const SpriteFont* Get(std::size_t index);
    // Releases the fonts and their sheets.
    static void Dispose();

    // The embedded XNB file of font n; empty out of range (made at build time).
    static std::span<const std::uint8_t> EmbeddedFile(std::size_t index);

private:
    static std::array<std::unique_ptr<SpriteFont>, Count>& Instances();
};
