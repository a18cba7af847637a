// VesmarArt: the product's frame and login-panel pictures, compiled into the program, and the
// control that stretches one of them over its area.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "ui/Control.h"

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

namespace Game::UI::Controls {

class VesmarArt : public Control {
public:
    // The picture on the drawing device; null when it cannot be made.
    using Provider = std::function<const Platform::Texture2D*(Platform::GraphicsDevice&)>;

    explicit VesmarArt(Provider provider);

    static std::shared_ptr<VesmarArt> Frame();
    static std::shared_ptr<VesmarArt> LoginPanel();
    // Decoded once per device; null (and one logged error) when the embedded picture is broken.
    static const Platform::Texture2D* FrameTexture(Platform::GraphicsDevice& device);
    static const Platform::Texture2D* LoginPanelTexture(Platform::GraphicsDevice& device);
    // A PNG as a texture with its colours multiplied by their alpha; throws std::runtime_error
    // when the bytes are not a PNG image.
    static std::unique_ptr<Platform::Texture2D> Load(Platform::GraphicsDevice& device,
                                                     std::span<const std::uint8_t> bytes);

    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    Provider Image;

private:
    static std::span<const std::uint8_t> EmbeddedFrame();
    static std::span<const std::uint8_t> EmbeddedLoginPanel();
};

} // namespace Game::UI::Controls
