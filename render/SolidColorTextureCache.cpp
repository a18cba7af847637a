// SolidColorTextureCache: making and keeping the one-colour textures.
#include "render/SolidColorTextureCache.h"

#include "platform/Texture2D.h"

#include <span>

// Holds the device and a map from packed colour to texture in one static state, which the other
// methods reach through here; textures are built lazily by GetTexture.
SolidColorTextureCache::State& SolidColorTextureCache::Instance() {
    static State state;
    return state;
}

void SolidColorTextureCache::Initialize(Platform::GraphicsDevice& device) {
    State& state = Instance();
    // Repeating the call with the same device keeps the textures, and pointers handed out earlier
    // stay valid.
    if (state.device != &device)
        state.textures.clear();
    state.device = &device;
}

Platform::Texture2D* SolidColorTextureCache::GetTexture(std::uint32_t color) {
    State& state = Instance();
    if (state.device == nullptr)
        return nullptr;
    // Inserts an empty slot for a new colour, filled just below.
    auto& slot = state.textures[color];
    if (!slot) {
        slot = std::make_unique<Platform::Texture2D>(*state.device, 1, 1);
        slot->SetData(std::span<const std::uint32_t>(&color, 1));
    }
    // The cache keeps ownership.
    return slot.get();
}

void SolidColorTextureCache::Reset() {
    State& state = Instance();
    state.textures.clear();
    state.device = nullptr;
}
