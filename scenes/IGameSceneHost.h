// IGameSceneHost: what the game scene reaches above its folder or in parts still to come: the game
// controller and its window, the windows, the login scene, the plug-in host, the product's features,
// targeting and actions, and the managers whose work is not in yet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/config/Point2.h"
#include "scenes/GameSceneMessage.h"

class AnimatedStaticsManager;
class Camera;
class EldmoorBatcher2D;
class Entity;
class GameObject;
class GameScene;
class World;

// Every call does nothing, or answers "nothing there", until its owner overrides it; the
// interface is its own null implementation. Main thread only.
class IGameSceneHost {
public:
    // What the server's multi-placement pick carries.
    struct MultiTarget {
        std::uint16_t Graphic = 0;
        std::uint16_t Hue = 0;
        std::int32_t OffsetX = 0;
        std::int32_t OffsetY = 0;
        std::int32_t OffsetZ = 0;
    };

    virtual ~IGameSceneHost() = default;

    // Game controller and its window.
    virtual void SetWindowResizable(bool /*resizable*/) {}
    virtual void SetWindowTitle(const std::string& /*title*/) {}
    virtual std::int32_t ScaleWithDpi(std::int32_t value) { return value; }
    virtual void SetMinimumWindowSize(std::int32_t /*width*/, std::int32_t /*height*/) {}
    virtual void SetWindowBorderless(bool /*borderless*/) {}
    virtual void MaximizeWindow() {}
    virtual void SetWindowSize(std::int32_t /*width*/, std::int32_t /*height*/) {}
    virtual Point2 ClientSize() { return {}; }
    virtual bool IsWindowMaximized() { return false; }
    // A new login scene for the same world becomes the current scene (which disposes this one);
    // with reconnecting it starts reconnecting at once.
    virtual void SwitchToLoginScene(World& /*world*/, bool /*reconnecting*/) {}

    // Windows.
    virtual void AddWorldViewport(World& /*world*/, GameScene& /*scene*/) {}
    virtual void CreateTopBar() {}
    // A modal box in front; confirmed runs when the player confirms it.
    virtual void ShowMessageBox(const std::u16string& /*text*/, std::int32_t /*width*/,
                                std::int32_t /*height*/, std::function<void()> /*confirmed*/) {}
    // A yes/no question in front; answered runs with the answer.
    virtual void ShowQuestion(const std::u16string& /*text*/, std::function<void(bool yes)> /*answered*/) {}
    virtual void SaveWorldMapSettings() {}
    // gumps.xml of the character's folder, while the windows are open.
    virtual void SaveWindows(const std::filesystem::path& /*characterFolder*/) {}
    // Disposes every window.
    virtual void ClearWindows() {}
    virtual bool IsMouseOverWorld() { return false; }
    virtual void SetContainerScale(float /*scale*/) {}
    // The name plates of every object shown or taken away.
    virtual void SetAllNamesOpen(bool /*open*/) {}
    // Shows or hides the all-names handler window when it exists and is not disposed.
    virtual void SetNameOverheadHandlerVisible(bool /*visible*/) {}

    // Plug-in host and the built-in assistant.
    virtual void PluginsConnected() {}
    virtual void PluginsDisconnected() {}
    virtual void UpdateAssistant() {}

    // The product's features.
    virtual void RestoreHotbars() {}
    virtual void RestorePetBar() {}
    virtual void StartUpdates() {}
    virtual void StartNews() {}
    virtual void TickUpdates() {}
    virtual void UpdateViewRange(World& /*world*/, Camera& /*camera*/) {}
    virtual void ResetSkyAndGround() {}
    virtual void ClearMembers() {}
    virtual void ClearMapMarkers() {}
    virtual void ClearQuestMarks() {}
    // The speaking icons and quest marks over heads, drawn in the scene's layer above the world.
    virtual void DrawSpeakerIcons(EldmoorBatcher2D& /*batcher*/) {}
    virtual void DrawQuestMarks(EldmoorBatcher2D& /*batcher*/) {}
    virtual void ClearHouse() {}
    virtual void ClearPets() {}

    // Packets: the queued property-list requests.
    virtual void SendPropertyRequests(World& /*world*/) {}

    // Targeting and actions.
    virtual void ResetTarget() {}
    virtual std::optional<MultiTarget> GetMultiTarget() { return std::nullopt; }
    // Lifts the item with the default amount; false when refused.
    virtual bool PickUp(std::uint32_t /*serial*/) { return false; }

    // Managers still to come.
    virtual void InitializeAnimatedStatics(AnimatedStaticsManager& /*statics*/) {}
    virtual void CreateHealthLines(World& /*world*/) {}
    virtual void RegisterCommands(World& /*world*/) {}
    virtual void ClearCommands() {}
    virtual void UpdateBoats() {}
    virtual void UpdateDelayedClick() {}
    virtual void ClearDelayedClick() {}
    // The message manager's MessageReceived event; answers a token for unsubscribing.
    virtual int SubscribeMessages(std::function<void(const GameSceneMessage&)> /*handler*/) { return 0; }
    virtual void UnsubscribeMessages(int /*token*/) {}
    // A message shown through the message manager.
    virtual void ShowMessage(Entity* /*parent*/, const std::u16string& /*text*/,
                             const std::u16string& /*name*/, std::uint16_t /*hue*/, std::uint8_t /*type*/,
                             std::uint8_t /*font*/, std::uint8_t /*textType*/) {}
    virtual void AddJournal(const std::u16string& /*text*/, std::uint16_t /*hue*/,
                            const std::u16string& /*name*/, std::optional<std::uint32_t> /*serial*/,
                            std::uint8_t /*textType*/, bool /*unicode*/, std::uint8_t /*type*/) {}
    // The house designer has a component selected and neither its erase nor its pick tool on.
    virtual bool DesignerPlacing() { return false; }
    virtual void DesignerTargetWorld(GameObject& /*object*/) {}
};
