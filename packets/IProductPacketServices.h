// IProductPacketServices: the shard's own features that the session, status, skills and extended
// packets reach: the extension hello, the house, the store, the mailbox, the per-login state with
// the view range, the damage note of the updater and the product skills window.
#pragma once

#include <cstdint>

class Camera;
class Entity;
class PopupMenuData;
class World;

// Implemented by the shard's features; NullProductPacketServices does nothing and answers "nothing
// there". Main thread only.
class IProductPacketServices {
public:
    virtual ~IProductPacketServices() = default;

    // The extension hello: once per connection, or now.
    virtual void EnsureHello(World& world) = 0;
    // The shard's vendor window answers a vendor's context menu itself when it asked for it.
    virtual bool AnswerShopMenu(World& world, const PopupMenuData& menu) = 0;
    virtual void SendHello(World& world) = 0;
    // The player left the house they stood in (a map change).
    virtual void ClearHouse() = 0;
    // Clears the store and sends its state request (a store frame of kind 1 with no body).
    virtual void ResetStore(World& world) = 0;
    virtual void RequestMailInbox(World& world) = 0;
    virtual void ResetMailbox() = 0;
    // Forgets the per-login state (view ranges sent and waiting, tutorial, world-map quest,
    // crafting window position), then sends the view range for the camera.
    virtual void ResetLoginState(World& world, Camera& camera) = 0;
    // The updater's time of the player's last damage.
    virtual void NoteDamage(World& world, Entity& object) = 0;
    // A skill's value at the start of the session, for its gains.
    virtual void NoteSkillStart(std::uint32_t serial, std::int32_t skill, float value) = 0;
    // Forgets every boss bar and cast (the world is cleared).
    virtual void ClearBossState() = 0;
};
