// ClientObjectPacketServices: what the object and item-movement packets reach in the running client: the
// game cursor's held item, the game actions, the target cursor, the game's localized texts, sounds,
// music, system messages and the game's sky.
#pragma once

#include <functional>
#include <memory>

#include "game/IContainerPlacement.h"
#include "packets/IObjectPacketServices.h"
#include "scenes/effects/VesmarSky.h"

class AudioManager;
class GameScene;
class UIManager;

class ClientObjectPacketServices : public IObjectPacketServices {
public:
    // The texts come from the source (none: the built-in English ones); no audio manager: no sounds.
    // The held item is the one the hold source gives (none: the game actions' installed windows').
    // The sky is the game context's, which outlives the services (none: the services' own).
    ClientObjectPacketServices(std::function<const ClilocLoader*()> clilocs,
                               std::shared_ptr<AudioManager> audio, std::function<ItemHold&()> hold = nullptr,
                               VesmarSky* sky = nullptr);

    ItemHold& Hold() override;
    VesmarSky& Sky() override;
    void SingleClick(World& world, std::uint32_t serial) override;
    void RequestMobileStatus(World& world, std::uint32_t serial) override;
    void SetTargeting(World& world, std::uint8_t kind, std::uint32_t cursorId, std::uint8_t flags) override;
    void SetTargetingMulti(World& world, std::uint32_t cursorId, std::uint16_t graphic, std::uint16_t x,
                           std::uint16_t y, std::uint16_t z, std::uint16_t hue) override;
    // The hotbar's automatic target first; the party's pending target has no taker yet.
    void OnServerTarget(World& world) override;
    std::function<void(World&)> HotbarTarget;
    const ClilocLoader* Clilocs() const override;
    void PlaySound(std::int32_t index) override;
    void PlaySoundWithDistance(World& world, std::int32_t index, std::int32_t x, std::int32_t y) override;
    void PlayMusic(std::int32_t index) override;
    void StopMusic() override;
    void ShowSystemMessage(World& world, const std::u16string& text, std::uint16_t hue,
                           std::uint8_t font) override;
    const IContainerPlacement* Placement() const override { return placement_.get(); }
    void set_Placement(std::unique_ptr<IContainerPlacement> placement) { placement_ = std::move(placement); }
    // The window manager whose saved positions a reopened container forgets; none forgets nothing.
    void ForgetSavedPosition(std::uint32_t key) override;
    void set_Windows(std::function<UIManager*()> windows) { windows_ = std::move(windows); }
    // The current game scene, when it is one, recomputes its draw position (and, in the sky's
    // standard-weather mode, drops its weather); none: nothing to tell.
    void OnPlayerPlaced(World& world) override;
    void set_GameScene(std::function<GameScene*()> scene) { scene_ = std::move(scene); }

private:
    std::function<const ClilocLoader*()> clilocs_;
    std::shared_ptr<AudioManager> audio_;
    std::function<ItemHold&()> hold_;
    VesmarSky* sky_;
    VesmarSky ownSky_;
    std::unique_ptr<IContainerPlacement> placement_;
    std::function<UIManager*()> windows_;
    std::function<GameScene*()> scene_;
};
