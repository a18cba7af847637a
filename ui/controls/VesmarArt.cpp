// VesmarArt: the product's frame and login-panel pictures, compiled into the program, and the
// control that stretches one of them over its area.
#include "ui/controls/VesmarArt.h"

#include <stdexcept>
#include <vector>

#include "core/Log.h"
#include "platform/Rectangle.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"

namespace Game::UI::Controls {

namespace {

// One picture's texture on the device it was made for; a texture whose device went away reports
// disposed, so a new device decodes it again.
struct Decoded {
    std::unique_ptr<Platform::Texture2D> texture;
    const Platform::GraphicsDevice* device = nullptr;
    bool failed = false;
};

const Platform::Texture2D* Picture(Decoded& decoded, Platform::GraphicsDevice& device,
                                   std::span<const std::uint8_t> bytes, const char* name) {
    const bool current =
        decoded.device == &device && (decoded.failed || (decoded.texture && !decoded.texture->IsDisposed()));
    if (!current) {
        decoded = {};
        decoded.device = &device;
        try {
            decoded.texture = VesmarArt::Load(device, bytes);
        } catch (const std::runtime_error& error) {
            decoded.failed = true;
            Log::Error(std::string("Vesmar: the ") + name + " picture cannot be decoded: " + error.what());
        }
    }
    return decoded.texture.get();
}

} // namespace

VesmarArt::VesmarArt(Provider provider) : Image(std::move(provider)) {
    Width = 640;
    Height = 480;
    CanMove = false;
    AcceptsMouse = true;
}

std::shared_ptr<VesmarArt> VesmarArt::Frame() {
    return std::make_shared<VesmarArt>(&FrameTexture);
}

std::shared_ptr<VesmarArt> VesmarArt::LoginPanel() {
    return std::make_shared<VesmarArt>(&LoginPanelTexture);
}

const Platform::Texture2D* VesmarArt::FrameTexture(Platform::GraphicsDevice& device) {
    static Decoded decoded;
    return Picture(decoded, device, EmbeddedFrame(), "frame");
}

const Platform::Texture2D* VesmarArt::LoginPanelTexture(Platform::GraphicsDevice& device) {
    static Decoded decoded;
    return Picture(decoded, device, EmbeddedLoginPanel(), "login panel");
}

std::unique_ptr<Platform::Texture2D> VesmarArt::Load(Platform::GraphicsDevice& device,
                                                     std::span<const std::uint8_t> bytes) {
    std::unique_ptr<Platform::Texture2D> texture = Platform::Texture2D::FromPng(device, bytes);
    std::vector<std::uint32_t> pixels(std::size_t(texture->Width()) * std::size_t(texture->Height()));
    texture->GetData(pixels);
    for (std::uint32_t& pixel : pixels) {
        const std::uint32_t alpha = pixel >> 24;
        std::uint32_t out = alpha << 24;
        for (int shift = 0; shift < 24; shift += 8)
            out |= (((pixel >> shift) & 0xFF) * alpha / 255) << shift;
        pixel = out;
    }
    texture->SetData(pixels);
    return texture;
}

bool VesmarArt::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const Platform::Rectangle area{x, y, Width, Height};
    const float d = depth;
    const Provider image = Image;
    // The picture lives on the drawing device, so it is looked up when the command runs.
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        const Platform::Texture2D* texture = image ? image(batcher.GraphicsDevice()) : nullptr;
        if (!texture || texture->IsDisposed())
            return false;
        batcher.Draw(*texture, area, {0, 0, 1}, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

} // namespace Game::UI::Controls
