// GraphicsDeviceManager: the preferred back-buffer settings of the game and the device they make.
#pragma once

#include <functional>
#include <memory>

#include "platform/PresentationParameters.h"

namespace Platform {

class GameWindow;
class GraphicsDevice;

enum class GraphicsProfile : uint8_t { Reach, HiDef };

class GraphicsDeviceManager {
public:
    explicit GraphicsDeviceManager(GameWindow& window);
    ~GraphicsDeviceManager();

    int32_t preferredBackBufferWidth = 800;
    int32_t preferredBackBufferHeight = 480;
    DepthFormat preferredDepthStencilFormat = DepthFormat::Depth24Stencil8;
    bool synchronizeWithVerticalRetrace = true;
    GraphicsProfile graphicsProfile = GraphicsProfile::HiDef;
    // Called with the parameters about to be applied; it may change them.
    std::function<void(PresentationParameters&)> PreparingDeviceSettings;

    // Creates the device the first time (throws std::runtime_error when GL is not available),
    // later sizes the window and the back buffer to the preferred values.
    void ApplyChanges();
    // Null before the first ApplyChanges.
    GraphicsDevice* Device() const { return device_.get(); }

private:
    GameWindow& window_;
    std::unique_ptr<GraphicsDevice> device_;
};

} // namespace Platform
