// NameOverheadGump: the name plate over one mobile or item while names are shown: it follows the
// object on screen, marks the last target, shows a mobile's health strip, and takes clicks, double
// clicks, drags (a health bar or the item) and drops for the object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/WorldServices.h"
#include "gumps/Gump.h"
#include "platform/Point.h"

class Entity;
class GameObject;
class RenderedText;

namespace Game::UI::Controls {
class AlphaBlendControl;
}

namespace Game::UI::Gumps {

class NameOverheadGump : public Gump {
public:
    static constexpr std::int32_t MaxTextWidth = 100;
    static constexpr std::int32_t PlateWidth = 104;
    static constexpr std::int32_t PlainHeight = 22;
    static constexpr std::int32_t StripHeight = 26;
    static constexpr std::uint16_t ItemHue = 1153;
    static constexpr std::int32_t OutOfReachSound = 81;
    static constexpr std::uint32_t ClickDelay = 350;
    static constexpr std::uint32_t Black = 0xFF000000;
    static constexpr std::uint32_t Red = 0xFF0000FF;

    // What a plate reaches beyond its window: the health bars it pulls out, the inspector, the
    // status window and the interface sounds.
    struct Host {
        // Closes the open bar of the entity and drags a new one from (x, y).
        std::function<void(Entity& entity, std::int32_t x, std::int32_t y)> DragHealthBar;
        std::function<void(GameObject& object)> OpenInspector;
        std::function<void()> CloseStatusWindow;
        std::function<void(std::int32_t sound)> PlaySound;
        // The game view the plates are placed in; none: the world's own.
        std::function<IWorldView::WorldView()> View;
    };

    // The plate of the serial, built; disposed at once when the world has no such object.
    static std::shared_ptr<NameOverheadGump> Create(::World& world, std::uint32_t serial, Host host);
    NameOverheadGump(::World& world, std::uint32_t serial, Host host);

    // Lays the name out again; false when there is nothing to show.
    bool SetName();
    void BuildGump();
    // Pulls out a health bar for a mobile (or a damageable item), or lifts any other object.
    void DoDrag();

    // The frame's place over the object; nothing is drawn when the plate is not wholly in the view.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    bool Contains(std::int32_t x, std::int32_t y) override;
    void Update() override;
    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void OnMouseOver(std::int32_t x, std::int32_t y) override;
    void OnMouseExit(std::int32_t x, std::int32_t y) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    void CloseWithRightClick() override;
    void Dispose() override;

    RenderedText* get_Text() const { return text_; }
    bool get_IsHeld() const { return held_; }
    bool get_ShowsStrip() const { return strip_; }
    bool get_Drawn() const { return drawn_; }
    std::uint32_t get_BorderColour() const { return border_; }

private:
    // The world-screen point the plate centres over; none when the object is gone.
    bool Anchor(Platform::Point& point);
    void FreeText();
    // Drops the held item onto the object.
    void DropOnto(Entity& entity);

    Host host_;
    RenderedText* text_ = nullptr;
    std::shared_ptr<Controls::AlphaBlendControl> background_;
    std::uint32_t border_ = Black;
    bool pressed_ = false;
    bool held_ = false;
    bool strip_ = false;
    bool drawn_ = false;
    Platform::Point pressedAt_;
    Platform::Point heldAt_;
};

} // namespace Game::UI::Gumps
