// GraphicsResource: registration with the device and disposal.
#include "platform/GraphicsResource.h"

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
    device->Forget(this);
    ReleaseNative();
    device->Unregister(this);
    device_ = nullptr;
}

GraphicsDevice& GraphicsResource::LiveDevice() const {
    if (device_ == nullptr) {
        throw std::logic_error("Platform: graphics resource used after disposal");
    }
    return *device_;
}

} // namespace Platform
