// GameScene: the scene of the world: entering and leaving it, the per-frame game update, the
// journal feed, the lost connection, quitting, the death screen and following.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/RenderLists.h"
#include "scenes/GameSceneMessage.h"
#include "scenes/IGameSceneHost.h"
#include "scenes/Scene.h"

class AnimatedStaticsManager;
class AudioManager;
class Item;
class ItemHold;
class Profile;
class RenderedText;
class UseItemQueue;
class World;

class GameScene : public Scene {
public:
    static constexpr std::uint32_t FirstClearBlocksDelay = 5000;
    static constexpr std::uint32_t ClearBlocksInterval = 500;
    static constexpr std::uint32_t PingInterval = 1000;
    static constexpr std::uint32_t PickUpHoldTime = 1000;
    static constexpr std::uint32_t DesignerInterval = 50;
    static constexpr std::int32_t MinimumWidth = 640;
    static constexpr std::int32_t MinimumHeight = 480;
    // The server finishes a quit with its logout answer when its feature flags hold this bit.
    static constexpr std::uint32_t LogoutNotificationFlag = 0x2;

    // The journal's name and hue of a message; none when it stays out of the journal.
    struct JournalEntry {
        std::u16string Name;
        std::uint16_t Hue = 0;
    };

    // No audio manager: nothing to stop on unload.
    GameScene(World& world, IGameSceneHost& host, ItemHold& hold, AudioManager* audio = nullptr);
    ~GameScene() override;

    bool IsGameScene() const override { return true; }
    void Load() override;
    void Unload() override;
    void Update() override;

    void ChatOnMessageReceived(const GameSceneMessage& message);
    void SocketOnDisconnected(int errorCode);
    void RequestQuitGame();
    // Draws the death screen in place of the world; false when it is not due.
    bool CheckDeathScreen(EldmoorBatcher2D& batcher);
    // Whether the death screen is due this frame.
    bool DeathScreenDue() const;
    void StopFollowing();

    // The name and hue the journal takes for a message, by its type.
    static std::optional<JournalEntry> JournalEntryFor(const GameSceneMessage& message,
                                                       const Profile& profile);

    World& get_World() const { return world_; }
    UseItemQueue& UseItems() { return *useItems_; }
    AnimatedStaticsManager* AnimatedStatics() { return animatedStatics_.get(); }

    ::RenderLists RenderList;
    bool ReconnectRequested = false;
    bool DisconnectionRequested = false;
    // The ghost of the house or boat being placed.
    std::shared_ptr<Item> MultiPreview;
    bool FollowingMode = false;
    std::uint32_t FollowingTarget = 0;
    bool PendingPickUp = false;
    std::uint32_t HoldStart = 0;
    std::uint32_t DesignerTime = 0;
    std::int32_t DesignerLastX = 0;
    std::int32_t DesignerLastY = 0;
    // Held arrow keys: up, left, down, right (and a spare).
    std::array<bool, 5> ArrowKeys{};
    std::int32_t ClearBlocksTime = 0;
    std::int64_t PingTime = 0;
    std::int64_t AlphaTime = 0;

protected:
    // Walking by the held right button (world input); true when it moved the player this frame.
    virtual bool MoveCharacterByMouseInput() { return false; }

private:
    void UpdateFollowing();
    void UpdateCorpseQueue();
    void UpdateMultiPreview();
    void RemoveMultiPreview();
    void UpdateHeldButton(std::uint32_t now);

    World& world_;
    IGameSceneHost& host_;
    ItemHold& hold_;
    AudioManager* audio_;
    std::unique_ptr<UseItemQueue> useItems_;
    std::unique_ptr<AnimatedStaticsManager> animatedStatics_;
    std::optional<int> disconnectedToken_;
    std::optional<int> messagesToken_;
    // Set while the scene closes its own connection: no lost-connection box, no reconnect.
    bool leaving_ = false;
    // Callbacks of windows that may outlive the scene check this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    static RenderedText* deathText_;
};
