// IObjectPacketServices: what the world-object and item-movement handlers need beyond the world and
// the window registry: the cursor's held item, name and status requests, the target cursor, sounds,
// system messages, saved window positions, the game scene's answer to a player update and the sky.
#pragma once

#include <cstdint>
#include <string>

class ClilocLoader;
class IContainerPlacement;
class ItemHold;
class VesmarSky;
class World;

// Implemented by the game actions, the target manager, the cursor, the window manager and the game
// scene together; NullObjectPacketServices does nothing. Main thread only.
class IObjectPacketServices {
public:
    virtual ~IObjectPacketServices() = default;

    // The item on the game cursor.
    virtual ItemHold& Hold() = 0;

    // Asks the server for the name of a new object.
    virtual void SingleClick(World& world, std::uint32_t serial) = 0;
    // Asks the server for the status of a new mobile.
    virtual void RequestMobileStatus(World& world, std::uint32_t serial) = 0;

    // Opens the server's target cursor (a cancel flag closes an open one).
    virtual void SetTargeting(World& world, std::uint8_t kind, std::uint32_t cursorId,
                              std::uint8_t flags) = 0;
    // Opens the placement cursor of a house or boat with its preview.
    virtual void SetTargetingMulti(World& world, std::uint32_t cursorId, std::uint16_t graphic,
                                   std::uint16_t x, std::uint16_t y, std::uint16_t z, std::uint16_t hue) = 0;
    // After a target cursor opened: the hotbar's automatic targeting.
    virtual void OnServerTarget(World& world) = 0;

    // The localized texts; none: the built-in English ones.
    virtual const ClilocLoader* Clilocs() const = 0;
    virtual void PlaySound(std::int32_t index) = 0;
    // A sound at a tile, quieter with its distance from the player.
    virtual void PlaySoundWithDistance(World& world, std::int32_t index, std::int32_t x, std::int32_t y) = 0;
    // The area music track; StopMusic silences every track.
    virtual void PlayMusic(std::int32_t index) = 0;
    virtual void StopMusic() = 0;
    // A system message in the journal and over the world.
    virtual void ShowSystemMessage(World& world, const std::u16string& text, std::uint16_t hue,
                                   std::uint8_t font) = 0;

    // The container placement (saved positions, gump art sizes, the open container windows); none
    // leaves the cascade position of the container manager as it is and every art as it is.
    virtual const IContainerPlacement* Placement() const = 0;
    // The window manager's saved positions by key.
    virtual void ForgetSavedPosition(std::uint32_t key) = 0;

    // The player was placed by the server: the game scene resets the standard weather and
    // recomputes its draw position.
    virtual void OnPlayerPlaced(World& world) = 0;

    // The sky of the game: the time and personal light packets set its clock and glows.
    virtual VesmarSky& Sky() = 0;
};
