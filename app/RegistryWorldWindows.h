// RegistryWorldWindows: the world's window calls over the packet handlers' window registry: the
// container and loot-grid windows rebuild, and an item's windows close, by kind and serial; the
// health bars and name plates go to the game's health-bar windows. The calls of windows not in the
// registry yet stay with the null class.
#pragma once

#include <functional>

#include "game/NullWorldServices.h"

class HealthBarWindows;
class IWindowRegistry;
class World;

class RegistryWorldWindows : public NullWorldWindows {
public:
    using RegistrySource = std::function<IWindowRegistry*()>;

    using BarsSource = std::function<HealthBarWindows*()>;
    using WorldSource = std::function<World*()>;

    explicit RegistryWorldWindows(RegistrySource registry, BarsSource bars = {}, WorldSource world = {})
        : registry_(std::move(registry)), bars_(std::move(bars)), world_(std::move(world)) {}

    void RefreshContainer(std::uint32_t serial) override;
    void RefreshGridLoot(std::uint32_t serial) override;
    void UpdateMiniMap() override;
    void RefreshMiniMap() override;
    void DisposeItemWindows(std::uint32_t serial, bool corpse) override;
    void DisposeHealthBar(std::optional<std::uint32_t> serial) override;
    void CloseHealthBarOnDeath(std::uint32_t serial) override;
    void UpdateHealthBar(std::uint32_t serial) override;
    void OpenNameOverhead(std::uint32_t serial) override;
    // The party window through its record; the invitation through the registry's factory.
    void UpdatePartyGump() override;
    void OpenPartyInvite(std::uint32_t inviter) override;

private:
    HealthBarWindows* Bars() const { return bars_ ? bars_() : nullptr; }

    RegistrySource registry_;
    BarsSource bars_;
    WorldSource world_;
};
