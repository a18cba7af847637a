// NullSessionPacketServices: session packet services that do nothing and find nothing there.
#pragma once

#include "packets/ISessionPacketServices.h"

// Keeps session packets harmless while no real session services are set: requests vanish, and
// lookups answer null, false or zero. A caller must therefore test the scene and skills pointers.
class NullSessionPacketServices : public ISessionPacketServices {
public:
    Scene* CurrentScene() override { return nullptr; }
    GameScene* StartGameScene(World&) override { return nullptr; }
    void StartLoginScene(World&) override {}
    void SetWindowTitle(const std::u16string&) override {}
    void RestoreSavedWindows(World&) override {}
    // A fixed, non-empty size, so arithmetic on the bounds has something to work with.
    Platform::Rectangle ClientBounds() override { return {0, 0, 640, 480}; }
    void OpenWebPage(std::string_view) override {}
    bool HasMapImage(std::int32_t, bool) override { return false; }
    void UpdateMusicVolume() override {}
    void PlayDeathMusic() override {}
    void RebuildBodyConversion(std::uint32_t) override {}
    std::uint32_t ProtocolFlags() override { return 0; }
    SkillsLoader* SkillDefinitions() override { return nullptr; }
    // The action is dropped and never runs.
    void EnqueueAction(std::uint32_t, std::function<void()>) override {}
};
