// SolidColorTextureCache: the process-wide 1 x 1 textures of one colour each, made on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

class SolidColorTextureCache {
public:
    // Sets the device the textures are made on; a new device drops the textures of the old one.
    static void Initialize(Platform::GraphicsDevice& device);
    // The texture of the packed colour (red in the lowest byte); null before Initialize.
    static Platform::Texture2D* GetTexture(std::uint32_t color);
    // Forgets the device and every texture.
    static void Reset();

private:
    struct State {
        Platform::GraphicsDevice* device = nullptr;
        std::unordered_map<std::uint32_t, std::unique_ptr<Platform::Texture2D>> textures;
    };
    static State& Instance();
};
