// ISessionPacketServices: what the session, walking, status and skills handlers need of the program
// around them: the scenes, the window title, saved windows, music, the body conversions and the
// server's skill definitions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Rectangle.h"

class GameScene;
class Scene;
class SkillsLoader;
class World;

// Every call does nothing, or answers "nothing there", until the program's wiring overrides it.
// Main thread only.
class ISessionPacketServices {
public:
    virtual ~ISessionPacketServices() = default;

    // The game controller's current scene; none before the first.
    virtual Scene* CurrentScene() { return nullptr; }
    // A game scene for the world becomes the current scene (the one before is disposed); none
    // when no scene could be made.
    virtual GameScene* StartGameScene(World& /*world*/) { return nullptr; }
    // A new login scene for the world becomes the current scene.
    virtual void StartLoginScene(World& /*world*/) {}
    virtual void SetWindowTitle(const std::u16string& /*title*/) {}
    // The character's saved windows, read and added in front.
    virtual void RestoreSavedWindows(World& /*world*/) {}
    // The client area the windows are centred in.
    virtual Platform::Rectangle ClientBounds() { return {0, 0, 640, 480}; }
    // Hands a web address to the system's browser (the caller has checked it is one).
    virtual void OpenWebPage(std::string_view /*address*/) {}
    // Whether the map images can give a picture for a map window (a facet, or the one world map).
    virtual bool HasMapImage(std::int32_t /*facet*/, bool /*facetForm*/) { return false; }

    // The audio manager: the game music volume, and the death music as war music.
    virtual void UpdateMusicVolume() {}
    virtual void PlayDeathMusic() {}
    // The body-conversion table built again for the expansions of the mask.
    virtual void RebuildBodyConversion(std::uint32_t /*mask*/) {}
    // The game data's protocol flags, which the client type packet carries.
    virtual std::uint32_t ProtocolFlags() { return 0; }
    // The skill definitions the server may replace; none: nothing to replace.
    virtual SkillsLoader* SkillDefinitions() { return nullptr; }
    // The game controller runs the action on the main thread once the delay has passed.
    virtual void EnqueueAction(std::uint32_t /*delayMs*/, std::function<void()> /*action*/) {}
};
