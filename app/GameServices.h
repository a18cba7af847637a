// GameServices: the calls of the frame loop, the event filter and the game container into the
// subsystems around them (snapshot harness, input state, network, plug-ins, windows, voice,
// cursor, audio, drawing, data files). Each does nothing until its subsystem overrides it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Rectangle.h"

namespace Platform {
class GraphicsDevice;
class Texture2D;
} // namespace Platform

#include "scenes/Scene.h"

class GameServices {
public:
    virtual ~GameServices() = default;

    // The mouse state that the event filter reads and writes.
    struct MouseState {
        // Buttons 1 to 3: the frame time of the press that began a single click; all ones after
        // a double click.
        std::array<uint32_t, 3> PressTime{};
        bool SuppressDoubleClick = false;
        bool InsideWindow = false;
        bool AnyButtonHeld = false;
    };
    MouseState mouse;

    // Snapshot harness.
    virtual void SnapshotUpdate() {}
    virtual void SnapshotBeforeDraw() {}
    virtual void SnapshotAfterDraw(Platform::GraphicsDevice&) {}
    virtual void SnapshotLoadShaderOverride() {}
    virtual bool SnapshotBenchmarkRunning() { return false; }

    // Input state.
    virtual void MouseUpdate() {}
    virtual void MouseButtonPress(int) { mouse.SuppressDoubleClick = false; }
    virtual void MouseButtonRelease(int) {}
    virtual void KeyboardKeyDown(const Platform::Event&) {}
    virtual void KeyboardKeyUp(const Platform::Event&) {}
    virtual void SetLastInputTime(uint32_t) {}

    // Network: received bytes, parsed into packets; the count goes to the statistics.
    virtual std::vector<uint8_t> NetCollectAvailableData() { return {}; }
    virtual int ParsePackets(std::span<const uint8_t>) { return 0; }
    virtual void AddReceivedPackets(int) {}
    virtual void NetFlush() {}
    virtual uint8_t NetLoad(uint32_t /*version*/, uint8_t encryption) { return encryption; }

    // Plug-ins.
    virtual bool HasPluginHost() { return false; }
    virtual void PluginHostInitialize() {}
    virtual void PluginCreate(const std::string&) {}
    virtual void PluginTick() {}
    virtual void PluginOnClosing() {}
    virtual void PluginOnFocusGained() {}
    virtual void PluginOnFocusLost() {}
    virtual void PluginProcessDrawCmdList(Platform::GraphicsDevice&) {}
    virtual bool PluginProcessWndProc(const Platform::Event&) { return false; }
    virtual bool PluginProcessHotkeys(int32_t, uint16_t, bool) { return true; }
    virtual void PluginProcessMouse(int, int) {}

    // Windows and the control holding the keyboard focus.
    virtual void UIUpdate() {}
    virtual void UIDraw() {}
    virtual void UIMouseButtonDown(int) {}
    virtual void UIMouseButtonUp(int) {}
    virtual bool UIMouseDoubleClick(int) { return false; }
    virtual bool UIMouseWheel(bool) { return false; }
    virtual bool UIMouseDragging() { return false; }
    virtual bool UIHasPressedControl(int) { return false; }
    virtual void FocusKeyDown(int32_t, uint16_t) {}
    virtual void FocusKeyUp(int32_t, uint16_t) {}
    virtual void FocusTextInput(const std::u16string&) {}
    virtual bool WorldViewportExists() { return false; }
    virtual void ResizeWorldViewport(int32_t, int32_t) {}
    // The in-game system message.
    virtual void Print(const std::u16string&) {}

    // Voice push-to-talk.
    virtual bool VoiceMouseButton(int, bool) { return false; }
    virtual void VoiceReleasePushToTalk() {}

    // Game cursor (exists once the game container is loaded).
    virtual bool CursorExists() { return false; }
    virtual void CursorCreate(float /*dpiScale*/) {}
    virtual void CursorUpdate() {}
    virtual void CursorDraw() {}
    virtual void CursorCreateGraphic(float) {}
    // Clears the owned flag and forces the next cursor update to apply the system cursor.
    virtual bool CursorSystemOwned() { return true; }
    virtual void CursorTakeSystemCursor() {}
    virtual void CursorReleaseSystemCursor() {}

    // Audio.
    virtual void AudioCreate() {}
    virtual bool AudioExists() { return false; }
    virtual void AudioInitialize() {}
    virtual void AudioUpdate() {}
    virtual void AudioStopMusic() {}

    // Drawing.
    virtual void FontsInitialize(Platform::GraphicsDevice&) {}
    virtual void SolidColorTextureDevice(Platform::GraphicsDevice&) {}
    virtual void InitializeBackground(std::shared_ptr<Platform::Texture2D>) {}
    virtual void EnsureRenderTargetSizes(Platform::GraphicsDevice&, int32_t, int32_t, Platform::Rectangle,
                                         float) {}
    virtual void BindInterfaceTarget(Platform::GraphicsDevice&) {}
    virtual void ComposeRenderTargets(Platform::GraphicsDevice&) {}
    virtual void BatchBegin() {}
    virtual void BatchEnd() {}
    // The object under the mouse to the front of its text list, then the secondary selections cleared.
    virtual void PrepareSelection() {}

    // Scenes.
    virtual bool SetupManaged() { return false; }
    virtual std::unique_ptr<Scene> CreateSetupScene() { return nullptr; }
    virtual std::unique_ptr<Scene> CreateLoginScene() { return nullptr; }

    // Game container: the data files and the world.
    // Fills the light colours (32 x 63) into the buffer.
    virtual void FillLightColors(std::span<uint32_t>) {}
    virtual void CreateCaches(Platform::GraphicsDevice&) {}
    virtual void LoadLights() {}
    virtual void CreateWorld() {}
    virtual void DestroyWorldMap() {}
};
