// Fonts: the embedded sprite fonts made into textures on the device.
#include "render/Fonts.h"

// Keeps the embedded sprite fonts in one static array, constructed on first use, which Initialize
// fills, Get reads and Dispose empties.
std::array<std::unique_ptr<SpriteFont>, Fonts::Count>& Fonts::Instances() {
    static std::array<std::unique_ptr<SpriteFont>, Count> fonts;
    return fonts;
}

void Fonts::Initialize(Platform::GraphicsDevice& device) {
    auto& fonts = Instances();
    for (std::size_t i = 0; i < Count; ++i)
        fonts[i] = SpriteFont::Create(device, EmbeddedFile(i));
}

const SpriteFont* Fonts::Get(std::size_t index) {
    return index < Count ? Instances()[index].get() : nullptr;
}

void Fonts::Dispose() {
    for (auto& font : Instances())
        font.reset();
}
