// ColorPickerGump: the hue picker: a palette with a shade slider, a preview and an eyedropper; it
// answers the server's dye request or hands the hue to a client callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "gumps/Gump.h"

class GameObject;

namespace Game::UI::Controls {
class ColorPickerBox;
class HSliderBar;
class StaticPic;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class ColorPickerGump : public Gump {
public:
    static constexpr std::int32_t OkButton = 0;
    static constexpr std::int32_t EyedropperButton = 1;
    // The cursor id of the eyedropper's client-side pick.
    static constexpr std::uint32_t EyedropperCursor = 0x6A9006;
    // The text shown when the picked object's hue is not in the palette.
    static constexpr std::int32_t HueNotInPaletteCliloc = 1042295;
    using HueChosen = std::function<void(std::uint16_t hue)>;

    // A serial of 0 is a client use: the picker then closes with a right click. Made through Create:
    // the children join once the window is in shared ownership.
    static std::shared_ptr<ColorPickerGump> Create(::World& world, std::uint32_t serial,
                                                   std::uint16_t graphic, std::int32_t x, std::int32_t y,
                                                   HueChosen onHueChosen);

    // The graphic of the dye request.
    std::uint16_t Graphic;
    std::uint16_t get_SelectedHue() const;
    const std::shared_ptr<Controls::ColorPickerBox>& get_Palette() const { return palette_; }
    const std::shared_ptr<Controls::HSliderBar>& get_Slider() const { return slider_; }
    const std::shared_ptr<Controls::StaticPic>& get_Preview() const { return preview_; }

    // A picker for a client colour box at (0, 0), in the palette's first hue; none without a world.
    static std::shared_ptr<Controls::Control> OpenForColorBox(::World* world, HueChosen onHueChosen);

    // OK answers and closes; the eyedropper opens a target cursor whose pick goes to EntityTargeted.
    void OnButtonClick(std::int32_t buttonId) override;
    // Selects the object's hue, or tells that the palette has no such hue.
    void EntityTargeted(GameObject* object);

private:
    ColorPickerGump(::World& world, std::uint32_t serial, std::uint16_t graphic, HueChosen onHueChosen);
    void Build();

    HueChosen onHueChosen_;
    std::shared_ptr<Controls::ColorPickerBox> palette_;
    std::shared_ptr<Controls::HSliderBar> slider_;
    std::shared_ptr<Controls::StaticPic> preview_;
};

} // namespace Game::UI::Gumps
