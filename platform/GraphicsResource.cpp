// GraphicsResource: registration with the device and disposal.
#include "platform/GraphicsResource.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/GraphicsDevice.h"

namespace Platform {

GraphicsResource::GraphicsResource(GraphicsDevice& device) : device_(&device) {
    device.Register(this);
}

GraphicsResource::~GraphicsResource() {
    // A derived destructor has already disposed; this only covers a constructor that threw.
    if (device_ != nullptr) {
        device_->Unregister(this);
        device_ = nullptr;
    }
}

void GraphicsResource::Dispose() {
    if (device_ == nullptr) {
        return;
    }
    GraphicsDevice* device = device_;
    // Let go while another device's context is current, the names would free that device's objects:
    // this device's context for the release, then the one before it again.
    SDL_Window* otherWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext otherContext = SDL_GL_GetCurrentContext();
    device->MakeCurrent();
    device->Forget(this);
    ReleaseNative();
    device->Unregister(this);
    device_ = nullptr;
    if (otherContext != nullptr && SDL_GL_GetCurrentContext() != otherContext)
        SDL_GL_MakeCurrent(otherWindow, otherContext);
}

GraphicsDevice& GraphicsResource::LiveDevice() const {
    if (device_ == nullptr) {
        throw std::logic_error("Platform: graphics resource used after disposal");
    }
    return *device_;
}

} // namespace Platform
