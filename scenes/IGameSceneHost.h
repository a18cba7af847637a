// IGameSceneHost: what the game scene reaches above its folder or in parts still to come: the game
// controller and its window, the windows, the login scene, the plug-in host, the product's features,
// targeting and actions, and the managers whose work is not in yet.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/Point2.h"
#include "platform/Rectangle.h"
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
    virtual bool DesignerPlacing(World& /*world*/) { return false; }
    virtual void DesignerTargetWorld(World& /*world*/, GameObject& /*object*/) {}

    // World input: the window manager, the chat line, the health bars and the other takers of keys.
    // Closes the open popup menu when the mouse lies outside it.
    virtual void ClosePopupOutsideMouse() {}
    // A window of the window manager is being dragged.
    virtual bool IsDraggingWindow() { return false; }
    // The game cursor is held in its drag state while a window such as the world map is dragged.
    virtual bool IsCursorForcedDrag() { return false; }
    struct ChatLineState {
        bool Exists = false;
        // Its text box holds the keyboard focus.
        bool Focused = false;
        std::int32_t Mode = 0;
        bool Active = false;
        bool Composing = false;
        bool HasText = false;
    };
    virtual ChatLineState ChatLine() { return {}; }
    // Clears the keyboard focus and gives it to the chat line.
    virtual void FocusChatLine() {}
    virtual void SetChatLineActive(bool /*active*/) {}
    // The assistant, voice chat's push-to-talk and the hotbar see keys first; true when taken.
    virtual bool AssistantHandleKey(std::int32_t /*key*/, bool /*ctrl*/, bool /*alt*/, bool /*shift*/) {
        return false;
    }
    virtual bool VoiceSwallowsKey(std::int32_t /*key*/) { return false; }
    virtual bool HotbarHandleKey(World& /*world*/, std::int32_t /*key*/, bool /*ctrl*/, bool /*alt*/,
                                 bool /*shift*/, bool /*repeat*/) {
        return false;
    }
    virtual void OpenInspector(GameObject& /*object*/) {}
    // The size of one health bar.
    virtual Point2 HealthBarSize() { return {}; }
    virtual bool HasHealthBar(std::uint32_t /*serial*/) { return false; }
    virtual void CloseHealthBar(std::uint32_t /*serial*/) {}
    virtual void CloseStatusWindow() {}
    // A new health bar of the entity at (x, y), added and dragged at once.
    virtual void DragHealthBar(Entity& /*entity*/, std::int32_t /*x*/, std::int32_t /*y*/) {}
    // The open health bars' screen bounds.
    virtual std::vector<Platform::Rectangle> HealthBarBounds() { return {}; }
    // A new health bar of the entity at (x, y), snapped and attached to the closest overlapping
    // anchorable window with anchor, then pulled into the screen.
    virtual void AddHealthBar(Entity& /*entity*/, std::int32_t /*x*/, std::int32_t /*y*/, bool /*anchor*/) {}
};
