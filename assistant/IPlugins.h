// IPlugins: the plug-in host and the loaded plug-ins, as the game controller and the event
// filter reach them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Event.h"

namespace Platform {
class GraphicsDevice;
}
class UnmanagedAssistantHost;

class IPlugins {
public:
    virtual ~IPlugins() = default;

    // Hands the native plug-in host given to the run the client's function table.
    virtual void InitializeHost(UnmanagedAssistantHost& host) = 0;
    virtual void Create(const std::string& name) = 0;
    virtual void Tick() = 0;
    virtual void OnClosing() = 0;
    virtual void OnFocusGained() = 0;
    virtual void OnFocusLost() = 0;
    // The game scene's load and unload.
    virtual void OnConnected() = 0;
    virtual void OnDisconnected() = 0;
    // After every move of the player.
    virtual void UpdatePlayerPosition(std::int32_t x, std::int32_t y, std::int32_t z) = 0;
    virtual void ProcessDrawCmdList(Platform::GraphicsDevice& device) = 0;
    // True when a plug-in consumed the event.
    virtual bool ProcessWndProc(const Platform::Event& event) = 0;
    // False when a plug-in swallowed the key.
    virtual bool ProcessHotkeys(int32_t key, uint16_t mod, bool pressed) = 0;
    virtual void ProcessMouse(int button, int wheel) = 0;
};
