// ColorPickerGump: the picker's layout, its answer and the eyedropper.
#include "gumps/ColorPickerGump.h"

#include "game/Entity.h"
#include "game/GameActions.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/MessageType.h"
#include "game/managers/TargetManager.h"
#include "gumps/GumpClilocs.h"
#include "network/NetClientExtPrompts.h"
#include "ui/controls/Button.h"
#include "ui/controls/ColorPickerBox.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/StaticPic.h"

namespace Game::UI::Gumps {

using namespace Controls;

// Lets the player choose a hue from a palette and hands it to the server, to a callback, or to
// both. The slider sets the palette's graduation, the palette's selection colours the preview, and
// OK reads the palette's hue, sends it and closes the window. The eyedropper goes the other way:
// it takes a hue from a targeted entity, selects it in the palette and moves the slider to match.
// A serial of 0 means that no server request is waiting.
std::shared_ptr<ColorPickerGump> ColorPickerGump::Create(::World& world, std::uint32_t serial,
                                                         std::uint16_t graphic, std::int32_t x,
                                                         std::int32_t y, HueChosen onHueChosen) {
    std::shared_ptr<ColorPickerGump> picker(
        new ColorPickerGump(world, serial, graphic, std::move(onHueChosen)));
    picker->X = x;
    picker->Y = y;
    picker->Build();
    return picker;
}

ColorPickerGump::ColorPickerGump(::World& world, std::uint32_t serial, std::uint16_t graphic,
                                 HueChosen onHueChosen)
    : Gump(world, serial), Graphic(graphic), onHueChosen_(std::move(onHueChosen)) {}

void ColorPickerGump::Build() {
    CanMove = true;
    // Its controls take the mouse; a server's dye request must be answered with OK.
    AcceptsMouse = false;
    // With a serial the right click is refused, so the window cannot be dismissed that way without
    // an answer.
    CanCloseWithRightClick = LocalSerial == 0;
    Add(std::make_shared<GumpPic>(0, 0, 2310, 0));
    palette_ = std::make_shared<ColorPickerBox>(&World, 34, 34, 20, 10, 8, 8);
    Add(palette_);
    slider_ = std::make_shared<HSliderBar>(39, 142, 145, 0, 4, 1,
                                           HSliderBar::HSliderBarStyle::MetalWidgetRecessedBar);
    Add(slider_);
    // The palette must exist first, because the preview starts in its selected hue.
    preview_ = std::make_shared<StaticPic>(0x0FAB, palette_->get_SelectedHue());
    preview_->X = 200;
    preview_->Y = 78;
    Add(preview_);
    auto ok = std::make_shared<Button>(OkButton, 2311, 2312, 2313);
    ok->ButtonAction = Button::Activate;
    ok->X = 208;
    ok->Y = 138;
    Add(ok);
    auto eyedropper = std::make_shared<Button>(EyedropperButton, 0x5669, 22123, 22122);
    eyedropper->ButtonAction = Button::Activate;
    eyedropper->X = 212;
    eyedropper->Y = 33;
    Add(eyedropper);

    // Both handlers live in children of this window, so they hold it weakly to avoid a cycle.
    const std::weak_ptr<Control> self = weak_from_this();
    slider_->add_ValueChanged([self](Control*, std::monostate&) {
        if (const auto open = self.lock()) {
            auto& picker = static_cast<ColorPickerGump&>(*open);
            picker.palette_->set_Graduation(picker.slider_->get_Value());
        }
    });
    palette_->add_ColorSelectedIndex([self](Control*, std::monostate&) {
        if (const auto open = self.lock()) {
            auto& picker = static_cast<ColorPickerGump&>(*open);
            picker.preview_->Hue = picker.palette_->get_SelectedHue();
        }
    });
}

// Opened with serial 0, the picker sends no packet on OK and can be closed by right click, in
// which case the callback is not called.
std::shared_ptr<Control> ColorPickerGump::OpenForColorBox(::World* world, HueChosen onHueChosen) {
    if (!world)
        return nullptr;
    return Create(*world, 0, 0, 0, 0, std::move(onHueChosen));
}

std::uint16_t ColorPickerGump::get_SelectedHue() const {
    return palette_ ? palette_->get_SelectedHue() : 0;
}

void ColorPickerGump::OnButtonClick(std::int32_t buttonId) {
    if (get_IsDisposed())
        return;
    if (buttonId == OkButton) {
        const std::uint16_t hue = get_SelectedHue();
        if (LocalSerial != 0)
            NetClientExt::Send_DyeDataResponse(World.Net(), LocalSerial, hue);
        // The callback is copied out and runs last, so it does not depend on the picker after
        // Dispose and finds it already closed.
        const HueChosen chosen = onHueChosen_;
        Dispose();
        if (chosen)
            chosen(hue);
        return;
    }
    if (buttonId == EyedropperButton && World.TargetManager) {
        // A target cursor that is still waiting is cancelled before this one takes its place.
        World.TargetManager->CancelTarget();
        World.TargetManager->SetTargeting(
            [self = std::weak_ptr<Control>(weak_from_this())](GameObject* object) {
                if (const auto open = self.lock(); open && !open->get_IsDisposed())
                    static_cast<ColorPickerGump&>(*open).EntityTargeted(object);
            },
            TargetFlags::Neutral, EyedropperCursor);
    }
}

void ColorPickerGump::EntityTargeted(GameObject* object) {
    // A null object or one that is not an Entity ends here, leaving the selection unchanged.
    auto* entity = dynamic_cast<Entity*>(object);
    if (!entity || !palette_)
        return;
    const std::uint16_t hue = entity->Hue;
    palette_->SelectHue(hue);
    // Reading the hue back shows whether the palette contains it. If so, the slider follows the
    // graduation the palette now has; if not, the player gets a message instead.
    if (palette_->get_SelectedHue() == hue) {
        slider_->set_Value(palette_->get_Graduation());
        return;
    }
    const std::u16string text = GumpClilocs::Get(World, HueNotInPaletteCliloc);
    // The message is attached to a mobile when one was targeted; for an item it is printed without
    // a speaker.
    Entity* speaker = SerialHelper::IsMobile(entity->Serial) ? entity : nullptr;
    GameActions::Print(World, speaker, text, 0, std::uint8_t(MessageType::System), 3, false);
}

} // namespace Game::UI::Gumps
