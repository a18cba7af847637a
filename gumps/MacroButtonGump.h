// MacroButtonGump: a floating button that runs one of the player's macros; it snaps into groups
// with the spell and skill buttons and is saved in gumps.xml by the macro's name.
#pragma once

#include <cstdint>
#include <memory>

#include "gumps/AnchorableGump.h"

class Macro;

namespace Game::UI::Controls {
class Label;
}

class MacroButtonGump : public AnchorableGump {
public:
    static constexpr std::int32_t ButtonWidth = 88;
    static constexpr std::int32_t ButtonHeight = 44;
    static constexpr std::uint16_t LabelHue = 946;
    static constexpr std::uint16_t HoverHue = 53;
    static constexpr std::uint32_t Face = 0xFF1E1E1E;
    static constexpr std::uint32_t HoverFace = 0xFF696969;
    static constexpr std::uint32_t Outline = 0xFF808080;
    // A click that moved more than this in either direction is a drag.
    static constexpr std::int32_t DragLimit = 4;

    explicit MacroButtonGump(::World& world);

    // An empty button (its macro was not found) is never written.
    GumpType get_GumpType() const override { return TheMacro ? GumpType::MacroButton : GumpType::None; }

    // The macro the button runs; set it before BuildGump. None after a failed restore.
    Macro* TheMacro = nullptr;

    void BuildGump();
    void RunMacro();
    std::uint32_t get_FaceColour() const { return face_; }
    const std::shared_ptr<Game::UI::Controls::Label>& get_Label() const { return label_; }

    void OnMouseEnter(std::int32_t x, std::int32_t y) override;
    void OnMouseExit(std::int32_t x, std::int32_t y) override;
    void OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;
    // Serial 1000 + the macro's place in the list, then "name"; a button without a macro writes
    // nothing of its own.
    void Save(pugi::xml_node& element) const override;
    // Finds the macro by "name"; a name no macro has leaves the button empty.
    void Restore(const pugi::xml_node& element) override;

private:
    void SetLook(std::uint16_t hue, std::uint32_t face);

    std::shared_ptr<Game::UI::Controls::Label> label_;
    std::uint32_t face_ = Face;
};
