// MultiMap: decoding an overview picture and uploading it as a texture of its own.
#include "render/MultiMap.h"

#include "core/Log.h"
#include "base/maps/MultiMapLoader.h"
#include "platform/Texture2D.h"

#include <exception>
#include <string>

// Asks the loader for a picture of a world area and wraps it in a new texture that passes to the
// caller. The loader and device are held by reference and must outlive this object.
MultiMap::MultiMap(MultiMapLoader& loader, Platform::GraphicsDevice& device)
    : loader_(loader), device_(device) {}

MultiMap::Result MultiMap::GetMap(std::optional<std::int32_t> facet, std::int32_t width, std::int32_t height,
                                  std::int32_t startX, std::int32_t startY, std::int32_t endX,
                                  std::int32_t endY) {
    // The general map is also the fallback for a facet whose file is not loaded.
    const MultiMapInfo info = facet && loader_.HasFacet(*facet)
                                  ? loader_.LoadFacet(*facet, width, height, startX, startY, endX, endY)
                                  : loader_.LoadMap(width, height, startX, startY, endX, endY);
    Result result;
    result.width = info.Width;
    result.height = info.Height;
    // Returns the loader's size with a null texture, so callers must test the texture and not the
    // size.
    if (info.Pixels.empty() || info.Width <= 0 || info.Height <= 0)
        return result;
    try {
        result.texture = std::make_unique<Platform::Texture2D>(device_, info.Width, info.Height);
        result.texture->SetData(info.Pixels);
    } catch (const std::exception& e) {
        // The largest facet pictures may exceed what the device can hold.
        Log::Error("multi map of " + std::to_string(info.Width) + "x" + std::to_string(info.Height) +
                   " cannot be made a texture: " + e.what());
        // SetData can throw after the texture was created; dropping it keeps a blank texture from
        // reaching the caller.
        result.texture.reset();
    }
    return result;
}
