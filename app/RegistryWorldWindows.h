// RegistryWorldWindows: the world's window calls over the packet handlers' window registry: the
// container and loot-grid windows rebuild, and an item's windows close, by kind and serial; the
// health bars and name plates go to the game's health-bar windows; the range checks of the player's
// walk see the open windows of the window manager.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/WorldServices.h"

class HealthBarWindows;
class IWindowRegistry;
class UIManager;
class World;

namespace Game::UI::Controls {
class Control;
}

class RegistryWorldWindows : public virtual IWorldWindows {
public:
    using RegistrySource = std::function<IWindowRegistry*()>;
    using ManagerSource = std::function<UIManager*()>;

    using BarsSource = std::function<HealthBarWindows*()>;
    using WorldSource = std::function<World*()>;

    explicit RegistryWorldWindows(RegistrySource registry, BarsSource bars = {}, WorldSource world = {},
                                  ManagerSource manager = {})
        : registry_(std::move(registry)), bars_(std::move(bars)), world_(std::move(world)),
          manager_(std::move(manager)) {}

    // The paperdoll of the serial rebuilds at its next update, or closes.
    void RefreshPaperDoll(std::uint32_t serial) override;
    void ClosePaperDoll(std::uint32_t serial) override;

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
    // The window manager's open paperdolls, maps, spellbooks, trades, shops and containers, front
    // first; an id stays good until the next listing.
    std::vector<ObjectWindow> ListObjectWindows() const override;
    void CloseObjectWindow(std::uint32_t id) override;

private:
    HealthBarWindows* Bars() const { return bars_ ? bars_() : nullptr; }

    RegistrySource registry_;
    BarsSource bars_;
    WorldSource world_;
    ManagerSource manager_;
    mutable std::vector<std::weak_ptr<Game::UI::Controls::Control>> listed_;
};
