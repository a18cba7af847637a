// GraphicsDeviceManager: device creation and back-buffer changes.
#include "platform/GraphicsDeviceManager.h"

#include "platform/GameWindow.h"
#include "platform/GraphicsDevice.h"

namespace Platform {

// Turns the preferred settings into a device on a window that is held by reference and so must
// outlive the manager. Construction makes no device; the first ApplyChanges does, and later calls
// reset that same object, so the pointer from Device stays valid until the manager goes.
GraphicsDeviceManager::GraphicsDeviceManager(GameWindow& window) : window_(window) {}

GraphicsDeviceManager::~GraphicsDeviceManager() = default;

void GraphicsDeviceManager::ApplyChanges() {
    PresentationParameters parameters;
    parameters.backBufferWidth = preferredBackBufferWidth > 0 ? preferredBackBufferWidth : 1;
    parameters.backBufferHeight = preferredBackBufferHeight > 0 ? preferredBackBufferHeight : 1;
    parameters.depthStencilFormat = preferredDepthStencilFormat;
    parameters.synchronizeWithVerticalRetrace = synchronizeWithVerticalRetrace;
    // The usage has no preferred field, so it is carried over; a fresh parameter block would turn
    // it back to DiscardContents.
    if (device_ != nullptr) {
        parameters.renderTargetUsage = device_->Presentation().renderTargetUsage;
    }
    // Runs before the window is sized, so a size changed here reaches both window and device.
    if (PreparingDeviceSettings) {
        PreparingDeviceSettings(parameters);
    }
    const Rectangle client = window_.ClientBounds();
    if (client.width != parameters.backBufferWidth || client.height != parameters.backBufferHeight) {
        window_.SetSize(parameters.backBufferWidth, parameters.backBufferHeight);
    }
    if (device_ == nullptr) {
        device_ = std::make_unique<GraphicsDevice>(window_, parameters);
    } else {
        device_->Reset(parameters);
    }
}

} // namespace Platform
