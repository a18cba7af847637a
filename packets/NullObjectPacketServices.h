// NullObjectPacketServices: object packet services that do nothing, with a held item and a sky of
// their own.
#pragma once

#include "game/ItemHold.h"
#include "packets/IObjectPacketServices.h"
#include "scenes/effects/VesmarSky.h"

// Fills the object services slot while none is set, so that handlers can call it without a null
// check on the services themselves. Actions are dropped without a trace, and the two lookups that
// return pointers give null, which callers must test for. The held item and the sky are returned
// by reference, so real members back them.
class NullObjectPacketServices : public IObjectPacketServices {
public:
    ItemHold& Hold() override { return hold_; }
    void SingleClick(World&, std::uint32_t) override {}
    void RequestMobileStatus(World&, std::uint32_t) override {}
    void SetTargeting(World&, std::uint8_t, std::uint32_t, std::uint8_t) override {}
    void SetTargetingMulti(World&, std::uint32_t, std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                           std::uint16_t) override {}
    void OnServerTarget(World&) override {}
    const ClilocLoader* Clilocs() const override { return nullptr; }
    void PlaySound(std::int32_t) override {}
    void PlaySoundWithDistance(World&, std::int32_t, std::int32_t, std::int32_t) override {}
    void PlayMusic(std::int32_t) override {}
    void StopMusic() override {}
    void ShowSystemMessage(World&, const std::u16string&, std::uint16_t, std::uint8_t) override {}
    // With null here, OpenContainer skips saved positions and LargeContainerArt keeps the small
    // art.
    const IContainerPlacement* Placement() const override { return nullptr; }
    void ForgetSavedPosition(std::uint32_t) override {}
    void OnPlayerPlaced(World&) override {}
    VesmarSky& Sky() override { return sky_; }

private:
    ItemHold hold_;
    VesmarSky sky_;
};
