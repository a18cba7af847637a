// PaperDollInteractable: the figure of a mobile in its paperdoll window: the body, the worn pieces in
// the game's layer order, the preview of a dragged piece and the backpack.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gumps/Gump.h"
#include "ui/controls/GumpPic.h"

class Mobile;
class TileArtInfo;

namespace Game::UI::Controls {

class PaperDollInteractable : public Control {
public:
    // A worn piece (or the backpack, or the preview): used with a double click, lifted by a drag.
    class GumpPicEquipment : public GumpPic {
    public:
        GumpPicEquipment(Gumps::Gump& window, std::uint32_t serial, std::int32_t x, std::int32_t y,
                         std::uint16_t graphic, std::uint16_t hue, std::uint8_t layer);

        void Update() override;
        void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
        void OnMouseOver(std::int32_t x, std::int32_t y) override;
        bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;

        ::World& World;
        std::uint8_t Layer = 0;
        bool CanLift = false;

    private:
        void SelectObject();
    };

    static constexpr std::uint16_t MaleOffset = 50000;
    static constexpr std::uint16_t FemaleOffset = 60000;
    static constexpr std::uint8_t BackpackLayer = 21;

    PaperDollInteractable(std::int32_t x, std::int32_t y, std::uint32_t serial, Gumps::Gump& window);

    // The gump art of a worn piece's picture.
    static std::uint16_t GetAnimID(::World& world, std::uint16_t body, std::uint16_t itemGraphic,
                                   std::uint16_t animId, bool isFemale);
    static bool IsGargoyleBody(std::uint16_t body);
    // Falls back to the other gender's range; logs when neither holds the art.
    static bool IsAnimExistsInGump(std::uint16_t animId, std::uint16_t& offset, bool isFemale);
    // The body art, and its hue when the body forces one.
    static std::uint16_t BodyArt(std::uint16_t body, bool isFemale, std::uint16_t& hue);
    // The player's chosen backpack art.
    static std::uint16_t BackpackStyleArt(std::int32_t style);

    void Update() override;
    void UpdateUI();

    ::World& World;
    bool NeedsRebuild = true;
    bool ShowsHeldItem = false;
    // Set by the window that lets its pieces be lifted whoever it shows.
    bool WindowCanLift = false;

private:
    void AddEquipment(const Mobile& mobile, std::uint8_t layer);

    Gumps::Gump& window_;
};

} // namespace Game::UI::Controls
