// VesmarStoreQr: decoding and drawing the Pix QR code.
#include "features/store/VesmarStoreQr.h"

#include <stdexcept>

#include "core/Log.h"
#include "platform/PngCodec.h"
#include "platform/Texture2D.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/IUIRenderLists.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

// Decodes PNG bytes into premultiplied pixels at construction, hands them to a texture once a
// graphics device is known, and queues a white square with the image inset in it. The pixels stay
// in memory only until Upload has run, so the image is held by pixels_ before that and by texture_
// after it. A failed decode leaves both empty, get_HasImage then answers false and
// AddToRenderLists draws nothing.
VesmarStoreQr::VesmarStoreQr(std::span<const std::uint8_t> png, std::int32_t size, Platform::GraphicsDevice* device) {
    Width = Height = size;
    WantsUpdateSize = false;
    CanMove = false;
    AcceptsMouse = false;
    try {
        Platform::PngImage image = Platform::PngCodec::Decode(png, MaxSide);
        if (image.width <= 0 || image.height <= 0)
            throw std::runtime_error("the image is empty");
        // Done before either upload path, so the immediate and the deferred upload send the same
        // data.
        for (std::uint32_t& pixel : image.pixels)
            pixel = Premultiply(pixel);
        imageWidth_ = image.width;
        imageHeight_ = image.height;
        pixels_ = std::move(image.pixels);
        if (device)
            Upload(*device);
    } catch (const std::exception& e) {
        Log::Warn(std::string("Vesmar: the store's QR code could not be read: ") + e.what());
        pixels_.clear();
        texture_.reset();
    }
}

VesmarStoreQr::~VesmarStoreQr() = default;

std::uint32_t VesmarStoreQr::Premultiply(std::uint32_t pixel) {
    const std::uint32_t a = pixel >> 24;
    std::uint32_t out = pixel & 0xFF000000u;
    // Shifts 0, 8 and 16 cover the three colours: at alpha 128 a channel of 200 becomes 200 * 128
    // / 255 = 100, rounded down.
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min<std::uint32_t>(((pixel >> shift) & 0xFF) * a / 255, 255) << shift;
    return out;
}

void VesmarStoreQr::Upload(Platform::GraphicsDevice& device) {
    try {
        auto texture = std::make_unique<Platform::Texture2D>(device, imageWidth_, imageHeight_);
        texture->SetData(pixels_);
        // Assigned only after SetData has returned, so an exception never leaves a texture without
        // its pixels here.
        texture_ = std::move(texture);
    } catch (const std::exception& e) {
        Log::Warn(std::string("Vesmar: the store's QR code could not be read: ") + e.what());
    }
    // Kept only until it is on the device.
    pixels_.clear();
    // Clearing keeps the vector's capacity, hence this request to release it. Both lines also run
    // after a failed upload, so later draws don't try again.
    pixels_.shrink_to_fit();
}

bool VesmarStoreQr::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (!IsVisible || get_IsDisposed() || !get_HasImage())
        return false;
    const std::int32_t size = Width;
    const float d = depth;
    lists.AddGumpNoAtlas([this, x, y, size, d](EldmoorBatcher2D& batcher) {
        if (!texture_ && !pixels_.empty())
            Upload(batcher.GraphicsDevice());
        if (!texture_)
            return false;
        Game::UI::Controls::VesmarPanel::Fill(batcher, Game::UI::Controls::VesmarPalette::White, x, y, size, size,
                                              1.0f, d);
        // A size of 200 leaves the image 184 by 184, starting 8 in from the corner.
        batcher.Draw(*texture_, Platform::Rectangle{x + Inset, y + Inset, size - 2 * Inset, size - 2 * Inset},
                     {0, 0, 1.0f}, d);
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

void VesmarStoreQr::Dispose() {
    texture_.reset();
    pixels_.clear();
    Control::Dispose();
}
