// HealthBarWindows: the program's windows bound to one mobile or object: the health bars (opened
// from the world, the name plates and the macros, found again by the packets through the window
// registry), the name plates over heads with their filter panel, and the object inspector.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "config/Point2.h"
#include "game/WorldServices.h"
#include "gumps/IHealthBarParts.h"
#include "gumps/NameOverHeadHandlerGump.h"
#include "platform/Rectangle.h"

class Entity;
class GameObject;
class UIManager;
class World;
class WindowRegistry;
class AudioManager;

namespace Game::UI::Gumps {
class HealthBarGump;
}

class HealthBarWindows : public std::enable_shared_from_this<HealthBarWindows> {
public:
    using HealthBarGump = Game::UI::Gumps::HealthBarGump;
    using PanelPosition = Game::UI::Gumps::NameOverHeadHandlerGump::RememberedPosition;

    using ViewSource = std::function<IWorldView::WorldView()>;

    HealthBarWindows(std::weak_ptr<UIManager> windows, std::weak_ptr<WindowRegistry> registry,
                     std::shared_ptr<Game::UI::Gumps::IHealthBarParts> parts,
                     std::shared_ptr<AudioManager> audio, ViewSource view = {});

    // ---- Health bars ----
    // One bar showing hits only.
    Point2 Size() const;
    std::shared_ptr<HealthBarGump> Find(std::uint32_t serial) const;
    // A new bar of the serial at (x, y) in front; none when the world has no such object.
    std::shared_ptr<HealthBarGump> Open(World& world, std::uint32_t serial, std::int32_t x, std::int32_t y);
    // The open bar of the serial closes and a new one follows the mouse from (x, y).
    void Drag(World& world, Entity& entity, std::int32_t x, std::int32_t y);
    // A new bar at (x, y), snapped into the group of the closest overlapping bar with anchor.
    void AddSnapped(World& world, Entity& entity, std::int32_t x, std::int32_t y, bool anchor);
    void Close(std::optional<std::uint32_t> serial);
    std::vector<Platform::Rectangle> Bounds() const;
    // Every bar but the player's (only the inactive ones with inactiveOnly).
    void CloseAll(std::uint32_t player, bool inactiveOnly);
    void Rebuild(std::uint32_t serial);
    void CloseOnDeath(World& world, std::uint32_t serial);
    // The bare bar gumps.xml restores (kind 4), tracked like the others.
    std::shared_ptr<HealthBarGump> MakeRestored(World& world);

    // ---- Name plates and the filter panel ----
    void OpenNameOverhead(World& world, std::uint32_t serial);
    // Creates the panel when needed and shows (open) or hides it.
    void SetAllNamesOpen(World& world, bool open);
    void SetPanelVisible(bool visible);
    const std::shared_ptr<PanelPosition>& get_PanelPosition() const { return panelPosition_; }

    // ---- The inspector ----
    void OpenInspector(World& world, GameObject& object);

    const std::shared_ptr<Game::UI::Gumps::IHealthBarParts>& get_Parts() const { return parts_; }

private:
    void Track(const std::shared_ptr<HealthBarGump>& bar);
    std::shared_ptr<UIManager> Manager() const { return windows_.lock(); }

    std::weak_ptr<UIManager> windows_;
    std::weak_ptr<WindowRegistry> registry_;
    std::shared_ptr<Game::UI::Gumps::IHealthBarParts> parts_;
    std::shared_ptr<AudioManager> audio_;
    ViewSource view_;
    std::shared_ptr<PanelPosition> panelPosition_ = std::make_shared<PanelPosition>();
};
