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

// Implemented by the program's wiring; NullSessionPacketServices does nothing and answers "nothing
// there". Main thread only.
class ISessionPacketServices {
public:
    virtual ~ISessionPacketServices() = default;

    // The game controller's current scene; none before the first.
    virtual Scene* CurrentScene() = 0;
    // A game scene for the world becomes the current scene (the one before is disposed); none
    // when no scene could be made.
    virtual GameScene* StartGameScene(World& world) = 0;
    // A new login scene for the world becomes the current scene.
    virtual void StartLoginScene(World& world) = 0;
    virtual void SetWindowTitle(const std::u16string& title) = 0;
    // The character's saved windows, read and added in front.
    virtual void RestoreSavedWindows(World& world) = 0;
    // The client area the windows are centred in.
    virtual Platform::Rectangle ClientBounds() = 0;
    // Hands a web address to the system's browser (the caller has checked it is one).
    virtual void OpenWebPage(std::string_view address) = 0;
    // Whether the map images can give a picture for a map window (a facet, or the one world map).
    virtual bool HasMapImage(std::int32_t facet, bool facetForm) = 0;

    // The audio manager: the game music volume, and the death music as war music.
    virtual void UpdateMusicVolume() = 0;
    virtual void PlayDeathMusic() = 0;
    // The body-conversion table built again for the expansions of the mask.
    virtual void RebuildBodyConversion(std::uint32_t mask) = 0;
    // The game data's protocol flags, which the client type packet carries.
    virtual std::uint32_t ProtocolFlags() = 0;
    // The skill definitions the server may replace; none: nothing to replace.
    virtual SkillsLoader* SkillDefinitions() = 0;
    // The game controller runs the action on the main thread once the delay has passed.
    virtual void EnqueueAction(std::uint32_t delayMs, std::function<void()> action) = 0;
};
