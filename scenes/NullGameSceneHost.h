// NullGameSceneHost: the null class of each role of the game scene's host, and the host that takes
// them all (for tests, tools and benchmarks that need a scene without a program around it).
#pragma once

#include <memory>

#include "scenes/IGameSceneHost.h"
#include "scenes/effects/VesmarSky.h"
#include "scenes/effects/VesmarSkyWorld.h"

// Stands in for everything the game scene asks of its host: commands do nothing, and questions get
// a fixed answer such as false, an empty value or the argument itself. Each null class derives
// virtually from its role, as IGameSceneHost does, so the combined host at the end holds one copy
// of each role and the null class's override fills it without forwarding code. Dropping a virtual
// from one of these bases would split the role in two and leave the copy under IGameSceneHost
// pure. Only the sky role keeps state; the other roles remember nothing between calls.
class NullSceneGameWindow : public virtual ISceneGameWindow {
public:
    void SetWindowResizable(bool) override {}
    void SetWindowTitle(const std::string&) override {}
    // Acts as a scale of 1: 200 comes back as 200, so sizes pass through unchanged.
    std::int32_t ScaleWithDpi(std::int32_t value) override { return value; }
    void SetMinimumWindowSize(std::int32_t, std::int32_t) override {}
    void SetWindowBorderless(bool) override {}
    void MaximizeWindow() override {}
    void SetWindowSize(std::int32_t, std::int32_t) override {}
    Point2 ClientSize() override { return {}; }
    bool IsWindowMaximized() override { return false; }
};

class NullSceneLogin : public virtual ISceneLogin {
public:
    // The current scene stays current and is not disposed, so a caller can't count on the scene
    // having changed after this returns.
    void SwitchToLoginScene(World&, bool) override {}
};

class NullSceneWindowManager : public virtual ISceneWindowManager {
public:
    void ClearWindows() override {}
    // The pointer counts as off the world, so a double for tests of world input has to override
    // this.
    bool IsMouseOverWorld() override { return false; }
    void SetContainerScale(float) override {}
    void ClosePopupOutsideMouse() override {}
    bool IsDraggingWindow() override { return false; }
};

class NullSceneWindows : public virtual ISceneWindows {
public:
    void AddWorldViewport(World&, GameScene&) override {}
    void CreateTopBar() override {}
    // The callback is dropped without being run, so whatever waits for the player's confirmation
    // doesn't happen.
    void ShowMessageBox(const std::u16string&, std::int32_t, std::int32_t, std::function<void()>) override {}
    // Neither yes nor no is reported: the callback is dropped, which differs from an answer of
    // false.
    void ShowQuestion(const std::u16string&, std::function<void(bool)>) override {}
    void SaveWorldMapSettings() override {}
    void SaveWindows(const std::filesystem::path&) override {}
    void SetAllNamesOpen(bool) override {}
    void SetNameOverheadHandlerVisible(bool) override {}
};

class NullScenePlugins : public virtual IScenePlugins {
public:
    void PluginsConnected() override {}
    void PluginsDisconnected() override {}
    void UpdateAssistant() override {}
};

class NullSceneFeatures : public virtual ISceneFeatures {
public:
    void RestoreHotbars() override {}
    void RestorePetBar() override {}
    void StartUpdates() override {}
    void StartNews() override {}
    void TickUpdates() override {}
    void UpdateViewRange(World&, Camera&) override {}
    void ResetSkyAndGround() override {}
    void ClearMembers() override {}
    void ClearMapMarkers() override {}
    void ClearQuestMarks() override {}
    void DrawSpeakerIcons(EldmoorBatcher2D&) override {}
    void DrawQuestMarks(EldmoorBatcher2D&) override {}
    void ClearHouse() override {}
    void ClearPets() override {}
};

class NullScenePropertyRequests : public virtual IScenePropertyRequests {
public:
    void SendPropertyRequests(World&) override {}
};

class NullSceneTargeting : public virtual ISceneTargeting {
public:
    void ResetTarget() override {}
    // An empty optional means no multi-placement is pending, which a default MultiTarget with
    // graphic 0 would not say.
    std::optional<MultiTarget> GetMultiTarget() override { return std::nullopt; }
    // False reads as a refused lift, so the caller must not treat the item as held.
    bool PickUp(std::uint32_t) override { return false; }
};

class NullSceneManagers : public virtual ISceneManagers {
public:
    void InitializeAnimatedStatics(AnimatedStaticsManager&) override {}
    void CreateHealthLines(World&) override {}
    void RegisterCommands(World&) override {}
    void ClearCommands() override {}
    void UpdateBoats() override {}
    void UpdateDelayedClick() override {}
    void ClearDelayedClick() override {}
};

class NullSceneMessages : public virtual ISceneMessages {
public:
    // The handler is dropped and no message reaches it. Every subscription gets the same token 0,
    // so tokens don't tell subscribers apart here.
    int SubscribeMessages(World&, std::function<void(const GameSceneMessage&)>) override { return 0; }
    void UnsubscribeMessages(World&, int) override {}
    void ShowMessage(World&, Entity*, const std::u16string&, const std::u16string&, std::uint16_t,
                     std::uint8_t, std::uint8_t, std::uint8_t) override {}
    void AddJournal(World&, const std::u16string&, std::uint16_t, const std::u16string&,
                    std::optional<std::uint32_t>, std::uint8_t, bool, std::uint8_t) override {}
};

class NullSceneHouseDesigner : public virtual ISceneHouseDesigner {
public:
    bool DesignerPlacing(World&) override { return false; }
    void DesignerTargetWorld(World&, GameObject&) override {}
};

class NullSceneChatLine : public virtual ISceneChatLine {
public:
    // The defaults of ChatLineState: no chat line exists, nothing is focused, active or composing,
    // and the mode is 0. FocusChatLine and SetChatLineActive don't change this answer.
    ChatLineState ChatLine() override { return {}; }
    void FocusChatLine() override {}
    void SetChatLineActive(bool) override {}
};

class NullSceneInputTakers : public virtual ISceneInputTakers {
public:
    bool IsCursorForcedDrag() override { return false; }
    // False here and in the next two key methods means the key was not taken, so it stays free for
    // the scene's own handling.
    bool AssistantHandleKey(std::int32_t, bool, bool, bool) override { return false; }
    bool VoiceSwallowsKey(std::int32_t) override { return false; }
    bool HotbarHandleKey(World&, std::int32_t, bool, bool, bool, bool) override { return false; }
    void OpenInspector(GameObject&) override {}
};

class NullSceneHealthBars : public virtual ISceneHealthBars {
public:
    Point2 HealthBarSize() override { return {}; }
    // Stays false even after DragHealthBar or AddHealthBar for the same serial, in step with the
    // empty list from HealthBarBounds.
    bool HasHealthBar(std::uint32_t) override { return false; }
    void CloseHealthBar(std::uint32_t) override {}
    void CloseStatusWindow() override {}
    void DragHealthBar(Entity&, std::int32_t, std::int32_t) override {}
    std::vector<Platform::Rectangle> HealthBarBounds() override { return {}; }
    void AddHealthBar(Entity&, std::int32_t, std::int32_t, bool) override {}
};

// A sky of the host's own: a scene without a program around it still has a sky to update and read.
class NullSceneSky : public virtual ISceneSky {
public:
    // The sky gets its world source before anyone can reach it through Sky(). The member is
    // already built when this body runs.
    NullSceneSky() { sky_.SetWorldSource(std::make_shared<VesmarSkyWorld>()); }
    // Hands out the same sky on each call, so changes made by one scene are still there for the
    // next. The reference is good only while this host lives.
    VesmarSky& Sky() override { return sky_; }

private:
    // Held by value, so the sky lasts as long as the host, and the host must outlive every scene
    // that uses it.
    VesmarSky sky_;
};

// Every role left to its null class; a double overrides only what it records.
class NullGameSceneHost : public IGameSceneHost,
                          public NullSceneGameWindow,
                          public NullSceneLogin,
                          public NullSceneWindowManager,
                          public NullSceneWindows,
                          public NullScenePlugins,
                          public NullSceneFeatures,
                          public NullScenePropertyRequests,
                          public NullSceneTargeting,
                          public NullSceneManagers,
                          public NullSceneMessages,
                          public NullSceneHouseDesigner,
                          public NullSceneChatLine,
                          public NullSceneInputTakers,
                          public NullSceneHealthBars,
                          public NullSceneSky {};
