// IGameSceneHost: what the game scene reaches above its folder or in parts still to come, as small
// roles: the game controller and its window, the window manager, the windows still to come, the plug-in host,
// the product's features, the property requests, targeting, the managers still to come, the messages, the
// house designer, the chat line, the other takers of the world's input, the health bars and the sky. Every role is
// pure; its null class (scenes/NullGameSceneHost.h) does nothing, or answers "nothing there". Main thread
// only.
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
class VesmarSky;
class World;

// The game controller and its window.
class ISceneGameWindow {
public:
    virtual ~ISceneGameWindow() = default;
    virtual void SetWindowResizable(bool resizable) = 0;
    virtual void SetWindowTitle(const std::string& title) = 0;
    virtual std::int32_t ScaleWithDpi(std::int32_t value) = 0;
    virtual void SetMinimumWindowSize(std::int32_t width, std::int32_t height) = 0;
    virtual void SetWindowBorderless(bool borderless) = 0;
    virtual void MaximizeWindow() = 0;
    virtual void SetWindowSize(std::int32_t width, std::int32_t height) = 0;
    virtual Point2 ClientSize() = 0;
    virtual bool IsWindowMaximized() = 0;
};

// The way back to the login scene.
class ISceneLogin {
public:
    virtual ~ISceneLogin() = default;
    // A new login scene for the same world becomes the current scene (which disposes this one);
    // with reconnecting it starts reconnecting at once.
    virtual void SwitchToLoginScene(World& world, bool reconnecting) = 0;
};

// The window manager as it is: its windows, its popup menu and its drag.
class ISceneWindowManager {
public:
    virtual ~ISceneWindowManager() = default;
    // Disposes every window.
    virtual void ClearWindows() = 0;
    virtual bool IsMouseOverWorld() = 0;
    virtual void SetContainerScale(float scale) = 0;
    // Closes the open popup menu when the mouse lies outside it.
    virtual void ClosePopupOutsideMouse() = 0;
    // A window of the window manager is being dragged.
    virtual bool IsDraggingWindow() = 0;
};

// The windows still to come.
class ISceneWindows {
public:
    virtual ~ISceneWindows() = default;
    virtual void AddWorldViewport(World& world, GameScene& scene) = 0;
    virtual void CreateTopBar() = 0;
    // A modal box in front; confirmed runs when the player confirms it.
    virtual void ShowMessageBox(const std::u16string& text, std::int32_t width, std::int32_t height,
                                std::function<void()> confirmed) = 0;
    // A yes/no question in front; answered runs with the answer.
    virtual void ShowQuestion(const std::u16string& text, std::function<void(bool yes)> answered) = 0;
    virtual void SaveWorldMapSettings() = 0;
    // gumps.xml of the character's folder, while the windows are open.
    virtual void SaveWindows(const std::filesystem::path& characterFolder) = 0;
    // The name plates of every object shown or taken away.
    virtual void SetAllNamesOpen(bool open) = 0;
    // Shows or hides the all-names handler window when it exists and is not disposed.
    virtual void SetNameOverheadHandlerVisible(bool visible) = 0;
};

// The plug-in host and the built-in assistant.
class IScenePlugins {
public:
    virtual ~IScenePlugins() = default;
    virtual void PluginsConnected() = 0;
    virtual void PluginsDisconnected() = 0;
    virtual void UpdateAssistant() = 0;
};

// The product's features.
class ISceneFeatures {
public:
    virtual ~ISceneFeatures() = default;
    virtual void RestoreHotbars() = 0;
    virtual void RestorePetBar() = 0;
    virtual void StartUpdates() = 0;
    virtual void StartNews() = 0;
    virtual void TickUpdates() = 0;
    virtual void UpdateViewRange(World& world, Camera& camera) = 0;
    virtual void ResetSkyAndGround() = 0;
    virtual void ClearMembers() = 0;
    virtual void ClearMapMarkers() = 0;
    virtual void ClearQuestMarks() = 0;
    // The speaking icons and quest marks over heads, drawn in the scene's layer above the world.
    virtual void DrawSpeakerIcons(EldmoorBatcher2D& batcher) = 0;
    virtual void DrawQuestMarks(EldmoorBatcher2D& batcher) = 0;
    virtual void ClearHouse() = 0;
    virtual void ClearPets() = 0;
};

// The packets: the queued property-list requests.
class IScenePropertyRequests {
public:
    virtual ~IScenePropertyRequests() = default;
    virtual void SendPropertyRequests(World& world) = 0;
};

// Targeting and actions.
class ISceneTargeting {
public:
    // What the server's multi-placement pick carries.
    struct MultiTarget {
        std::uint16_t Graphic = 0;
        std::uint16_t Hue = 0;
        std::int32_t OffsetX = 0;
        std::int32_t OffsetY = 0;
        std::int32_t OffsetZ = 0;
    };
    virtual ~ISceneTargeting() = default;
    virtual void ResetTarget() = 0;
    virtual std::optional<MultiTarget> GetMultiTarget() = 0;
    // Lifts the item with the default amount; false when refused.
    virtual bool PickUp(std::uint32_t serial) = 0;
};

// The managers still to come.
class ISceneManagers {
public:
    virtual ~ISceneManagers() = default;
    virtual void InitializeAnimatedStatics(AnimatedStaticsManager& statics) = 0;
    virtual void CreateHealthLines(World& world) = 0;
    virtual void RegisterCommands(World& world) = 0;
    virtual void ClearCommands() = 0;
    virtual void UpdateBoats() = 0;
    virtual void UpdateDelayedClick() = 0;
    virtual void ClearDelayedClick() = 0;
};

// The message manager and the journal.
class ISceneMessages {
public:
    virtual ~ISceneMessages() = default;
    // The world's message manager's MessageReceived event; answers a token for unsubscribing.
    virtual int SubscribeMessages(World& world, std::function<void(const GameSceneMessage&)> handler) = 0;
    virtual void UnsubscribeMessages(World& world, int token) = 0;
    // A message shown through the world's message manager.
    virtual void ShowMessage(World& world, Entity* parent, const std::u16string& text,
                             const std::u16string& name, std::uint16_t hue, std::uint8_t type,
                             std::uint8_t font, std::uint8_t textType) = 0;
    // A line of the world's journal.
    virtual void AddJournal(World& world, const std::u16string& text, std::uint16_t hue,
                            const std::u16string& name, std::optional<std::uint32_t> serial,
                            std::uint8_t textType, bool unicode, std::uint8_t type) = 0;
};

// The house designer.
class ISceneHouseDesigner {
public:
    virtual ~ISceneHouseDesigner() = default;
    // A component is selected and neither the erase nor the pick tool is on.
    virtual bool DesignerPlacing(World& world) = 0;
    virtual void DesignerTargetWorld(World& world, GameObject& object) = 0;
};

// The chat line.
class ISceneChatLine {
public:
    struct ChatLineState {
        bool Exists = false;
        // Its text box holds the keyboard focus.
        bool Focused = false;
        std::int32_t Mode = 0;
        bool Active = false;
        bool Composing = false;
        bool HasText = false;
    };
    virtual ~ISceneChatLine() = default;
    virtual ChatLineState ChatLine() = 0;
    // Clears the keyboard focus and gives it to the chat line.
    virtual void FocusChatLine() = 0;
    virtual void SetChatLineActive(bool active) = 0;
};

// The other takers of the world's input.
class ISceneInputTakers {
public:
    virtual ~ISceneInputTakers() = default;
    // The game cursor is held in its drag state while a window such as the world map is dragged.
    virtual bool IsCursorForcedDrag() = 0;
    // The assistant, voice chat's push-to-talk and the hotbar see keys first; true when taken.
    virtual bool AssistantHandleKey(std::int32_t key, bool ctrl, bool alt, bool shift) = 0;
    virtual bool VoiceSwallowsKey(std::int32_t key) = 0;
    virtual bool HotbarHandleKey(World& world, std::int32_t key, bool ctrl, bool alt, bool shift,
                                 bool repeat) = 0;
    virtual void OpenInspector(GameObject& object) = 0;
};

// The health bars and the status window.
class ISceneHealthBars {
public:
    virtual ~ISceneHealthBars() = default;
    // The size of one health bar.
    virtual Point2 HealthBarSize() = 0;
    virtual bool HasHealthBar(std::uint32_t serial) = 0;
    virtual void CloseHealthBar(std::uint32_t serial) = 0;
    virtual void CloseStatusWindow() = 0;
    // A new health bar of the entity at (x, y), added and dragged at once.
    virtual void DragHealthBar(Entity& entity, std::int32_t x, std::int32_t y) = 0;
    // The open health bars' screen bounds.
    virtual std::vector<Platform::Rectangle> HealthBarBounds() = 0;
    // A new health bar of the entity at (x, y), snapped and attached to the closest overlapping
    // anchorable window with anchor, then pulled into the screen.
    virtual void AddHealthBar(Entity& entity, std::int32_t x, std::int32_t y, bool anchor) = 0;
};

// The sky of the game (its clock, light, glows, lightning and wind), which outlives each game scene.
class ISceneSky {
public:
    virtual ~ISceneSky() = default;
    virtual VesmarSky& Sky() = 0;
};

// Every role at once, as the game scene takes its host. A host fills each role itself or takes
// the role's null class as a base (virtual, so that each role is there once), in one base list.
class IGameSceneHost : public virtual ISceneGameWindow,
                       public virtual ISceneLogin,
                       public virtual ISceneWindowManager,
                       public virtual ISceneWindows,
                       public virtual IScenePlugins,
                       public virtual ISceneFeatures,
                       public virtual IScenePropertyRequests,
                       public virtual ISceneTargeting,
                       public virtual ISceneManagers,
                       public virtual ISceneMessages,
                       public virtual ISceneHouseDesigner,
                       public virtual ISceneChatLine,
                       public virtual ISceneInputTakers,
                       public virtual ISceneHealthBars,
                       public virtual ISceneSky {};
