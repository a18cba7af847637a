// SplitMenuGump: the amount window of a stack being lifted: a slider and a number box kept in step,
// and OK or Enter lifting that many items; it closes when its item leaves the world.
#pragma once

#include <cstdint>
#include <memory>

#include "gumps/Gump.h"
#include "platform/Point.h"

namespace Game::UI::Controls {
class Button;
class HSliderBar;
class StbTextBox;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class SplitMenuGump : public Gump {
public:
    // The cursor's offset from the item is passed on to the lift.
    // Built by Create.
    SplitMenuGump(::World& world, std::uint32_t serial, Platform::Point offset);
    // Disposed at once when the world has no such item.
    static std::shared_ptr<SplitMenuGump> Create(::World& world, std::uint32_t serial,
                                                 Platform::Point offset);

    void UpdateText();
    // Lifts the slider's amount (always at least one) and closes.
    void PickUp();

    void Update() override;
    void OnKeyboardReturn(std::int32_t textId, const std::u16string& text) override;
    void Dispose() override;

    std::shared_ptr<Controls::HSliderBar> get_Slider() const { return slider_; }
    std::shared_ptr<Controls::StbTextBox> get_TextBox() const { return textBox_; }
    std::shared_ptr<Controls::Button> get_OkButton() const { return ok_; }

private:
    void Build();
    bool ItemGone() const;

    Platform::Point offset_;
    std::shared_ptr<Controls::HSliderBar> slider_;
    std::shared_ptr<Controls::Button> ok_;
    std::shared_ptr<Controls::StbTextBox> textBox_;
    std::uint64_t okToken_ = 0;
    std::int32_t lastValue_ = 0;
    bool updating_ = false;
    bool firstOverflow_ = false;
};

} // namespace Game::UI::Gumps
