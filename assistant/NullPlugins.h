// NullPlugins: no plug-in host and no plug-ins: nothing is consumed, every key is allowed.
#pragma once

#include "assistant/IPlugins.h"

class NullPlugins : public IPlugins {
public:
    void InitializeHost(UnmanagedAssistantHost& /*host*/) override {}
    void Create(const std::string& /*name*/) override {}
    void Tick() override {}
    void OnClosing() override {}
    void OnFocusGained() override {}
    void OnFocusLost() override {}
    void OnConnected() override {}
    void OnDisconnected() override {}
    void UpdatePlayerPosition(std::int32_t /*x*/, std::int32_t /*y*/, std::int32_t /*z*/) override {}
    void ProcessDrawCmdList(Platform::GraphicsDevice& /*device*/) override {}
    bool ProcessWndProc(const Platform::Event& /*event*/) override { return false; }
    bool ProcessHotkeys(int32_t /*key*/, uint16_t /*mod*/, bool /*pressed*/) override { return true; }
    void ProcessMouse(int /*button*/, int /*wheel*/) override {}
};
