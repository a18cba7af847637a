// ClientGameSceneHost: the running program behind the game scene, as far as it has landed: the
// frame's property-list requests go to the packet handlers of the run, the world's input asks the
// window manager of the run, the messages go through the world's message manager into its
// journal, and the unload empties the shard's map markers and house.
#pragma once

#include <memory>

#include "gumps/MessageHistory.h"
#include "scenes/NullGameSceneHost.h"

class SystemChatControl;
class GameContext;
class UIManager;
struct VesmarFeatures;

// Every role of the game scene's host, filled by the running program.
class ClientGameSceneHost : public IGameSceneHost {
public:
    // The requests go to the context's handler table, the scene switches to its controller's.
    explicit ClientGameSceneHost(GameContext& context) : context_(context) {}

    // IScenePropertyRequests.
    void SendPropertyRequests(World& world) override;

    // ISceneGameWindow: the window of the context's controller (ClientGameSceneHostWindow.cpp); each
    // call does nothing, or answers the plain value, without one.
    void SetWindowResizable(bool resizable) override;
    void SetWindowTitle(const std::string& title) override;
    std::int32_t ScaleWithDpi(std::int32_t value) override;
    void SetMinimumWindowSize(std::int32_t width, std::int32_t height) override;
    void SetWindowBorderless(bool borderless) override;
    void MaximizeWindow() override;
    void SetWindowSize(std::int32_t width, std::int32_t height) override;
    Point2 ClientSize() override;
    bool IsWindowMaximized() override;

    // ISceneLogin: through the scenes slot of the running game controller.
    void SwitchToLoginScene(World& world, bool reconnecting) override;

    // ISceneWindowManager: the window manager the controls reach the focus through
    // (IUIManager::get_Current); each call does nothing, or answers "nothing there", without one.
    void ClearWindows() override;
    void SetContainerScale(float scale) override;
    bool IsMouseOverWorld() override;
    void ClosePopupOutsideMouse() override;
    bool IsDraggingWindow() override;

    // ISceneWindows: the world viewport window at the back, over the scene's camera, with the
    // chat line that the window manager falls back to.
    void AddWorldViewport(World& world, GameScene& scene) override;
    // The open world map keeps its view for the next opening.
    void SaveWorldMapSettings() override;
    // A modal message box in front of the windows; its OK runs the confirmation.
    void ShowMessageBox(const std::u16string& text, std::int32_t width, std::int32_t height,
                        std::function<void()> confirmed) override;
    // The yes/no question in front of the windows, centred.
    void ShowQuestion(const std::u16string& text, std::function<void(bool yes)> answered) override;
    // The open windows of the context's world into gumps.xml (the folder is the profile's own).
    void SaveWindows(const std::filesystem::path& characterFolder) override;

    // ISceneChatLine: the window manager's chat line. The world has the keys while the chat
    // line's text box or nothing holds the focus.
    ChatLineState ChatLine() override;
    void FocusChatLine() override;
    void SetChatLineActive(bool active) override;

    // What the chat lines sent this run; it outlives every game scene.
    MessageHistory History;

    // ISceneMessages: the world's message manager and journal.
    int SubscribeMessages(World& world, std::function<void(const GameSceneMessage&)> handler) override;
    void UnsubscribeMessages(World& world, int token) override;
    void ShowMessage(World& world, Entity* parent, const std::u16string& text, const std::u16string& name,
                     std::uint16_t hue, std::uint8_t type, std::uint8_t font, std::uint8_t textType) override;
    void AddJournal(World& world, const std::u16string& text, std::uint16_t hue, const std::u16string& name,
                    std::optional<std::uint32_t> serial, std::uint8_t textType, bool unicode,
                    std::uint8_t type) override;

    // IScenePlugins: the game scene's load and unload reach the plug-ins of the running controller.
    void PluginsConnected() override;
    void PluginsDisconnected() override;

    // ISceneFeatures: leaving the game scene empties the map markers and the house of the run's
    // features (none set: nothing to empty).
    void ClearMapMarkers() override;
    void ClearHouse() override;

    // IScenePlugins, ISceneInputTakers: the context's built-in assistant has its frame and sees
    // keys first.
    void UpdateAssistant() override;
    bool AssistantHandleKey(std::int32_t key, bool ctrl, bool alt, bool shift) override;
    // The shard's party and guild members on the maps.
    void ClearMembers() override;
    // The speaking icons over heads, in the interface pass of the current game scene.
    void DrawSpeakerIcons(EldmoorBatcher2D& batcher) override;
    // How many the last interface pass drew.
    std::int32_t get_SpeakerIconsDrawn() const { return speakerIconsDrawn_; }
    // The quest marks over heads, after the speaking icons; the unload empties them.
    void DrawQuestMarks(EldmoorBatcher2D& batcher) override;
    void ClearQuestMarks() override;
    // The run's view range follows the scene's camera (ClientGameSceneHostViewRange.cpp).
    void UpdateViewRange(World& world, Camera& camera) override;
    std::int32_t get_QuestMarksDrawn() const { return questMarksDrawn_; }
    void set_Features(std::shared_ptr<VesmarFeatures> features) { features_ = std::move(features); }

    // ISceneFeatures and ISceneInputTakers: the run's hotbars come back with the game scene and
    // see its keys before the game's macros (ClientGameSceneHostHotbars.cpp).
    void RestoreHotbars() override;
    // The run's pet bar comes back with the game scene; its unload empties the pets
    // (ClientGameSceneHostPets.cpp).
    void RestorePetBar() override;
    void ClearPets() override;
    // ISceneManagers: the client commands of the chat line live while the game scene does.
    void RegisterCommands(World& world) override;
    void ClearCommands() override;
    // ISceneManagers: the world's own managers (ClientGameSceneHostManagers.cpp): the animated
    // statics from the run's animation data and tile data, the health lines, the boats and the
    // delayed single click of the current world.
    void InitializeAnimatedStatics(AnimatedStaticsManager& statics) override;
    void CreateHealthLines(World& world) override;
    void UpdateBoats() override;
    void UpdateDelayedClick() override;
    void ClearDelayedClick() override;
    // ISceneTargeting: the current world's target cursor and the lift of a world item
    // (ClientGameSceneHostTargeting.cpp).
    void ResetTarget() override;
    std::optional<MultiTarget> GetMultiTarget() override;
    bool PickUp(std::uint32_t serial) override;
    bool HotbarHandleKey(World& world, std::int32_t key, bool ctrl, bool alt, bool shift,
                         bool repeat) override;

    // ISceneInputTakers: push-to-talk's key and the one just captured for its binding.
    bool VoiceSwallowsKey(std::int32_t key) override;
    // ISceneInputTakers: a window that takes the mouse drag for itself (the panning world map).
    bool IsCursorForcedDrag() override { return ForcedDrag; }
    bool ForcedDrag = false;
    // ISceneSky: the game context's sky, which the packets set.
    VesmarSky& Sky() override;
    // ISceneFeatures: the game's sky forgets its clock, glows and lightning when the scene unloads,
    // so a next login in the same run starts from a clear sky.
    void ResetSkyAndGround() override;
    // ISceneFeatures: the run's news start their fetch (from the cache first).
    void StartNews() override;
    // ISceneFeatures: the update watcher starts with the first game scene and ticks every frame.
    void StartUpdates() override;
    void TickUpdates() override;
    // ISceneWindows: the top bar as the game scene loads (ClientTopBar).
    void CreateTopBar() override;

    // ISceneHouseDesigner: the world's house designer.
    bool DesignerPlacing(World& world) override;
    void DesignerTargetWorld(World& world, GameObject& object) override;

    // ISceneHealthBars, the name plates' panel and the inspector: the game's health-bar windows
    // (GameContext::HealthBars); without them each call does nothing, or answers "nothing there".
    Point2 HealthBarSize() override;
    bool HasHealthBar(std::uint32_t serial) override;
    void CloseHealthBar(std::uint32_t serial) override;
    // The player's status window, through the window registry.
    void CloseStatusWindow() override;
    void DragHealthBar(Entity& entity, std::int32_t x, std::int32_t y) override;
    std::vector<Platform::Rectangle> HealthBarBounds() override;
    void AddHealthBar(Entity& entity, std::int32_t x, std::int32_t y, bool anchor) override;
    void SetAllNamesOpen(bool open) override;
    void SetNameOverheadHandlerVisible(bool visible) override;
    void OpenInspector(GameObject& object) override;

    // The chat line of the run's window manager; none outside the game scene.
    static std::shared_ptr<SystemChatControl> CurrentChatLine();

private:
    // This game's windows; the process's current ones for the statics, which have no game.
    std::shared_ptr<UIManager> Windows();
    static std::shared_ptr<UIManager> CurrentWindows();

    std::shared_ptr<VesmarFeatures> features_;
    GameContext& context_;
    std::int32_t speakerIconsDrawn_ = 0;
    std::int32_t questMarksDrawn_ = 0;
};
