// LoginGump: the login window with the account and password boxes, the options row, the footer
// and the language choice.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gumps/Gump.h"
#include "ui/controls/PasswordStbTextBox.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarPalette.h"

class LoginScene;
class RenderedText;

namespace Game::UI::Controls {
class Button;
class Checkbox;
class HSliderBar;
class VesmarSlider;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class LoginGump : public Gump {
public:
    static constexpr std::int32_t MaxFieldLength = 16;

    // The password box: its text is the password, but only one star per character is drawn.
    using PasswordStbTextBox = Controls::PasswordStbTextBox;

    // The options row: W the sum of the check box widths; gives the gap, the slider's width and
    // the row's first x.
    struct OptionsRow {
        std::int32_t Gap = 10;
        std::int32_t SliderWidth = 0;
        std::int32_t StartX = 108;
    };
    static OptionsRow FitOptionsRow(std::int32_t boxesWidth);

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<LoginGump> Create(::World& world, LoginScene& scene);

    void Update() override;
    void OnButtonClick(std::int32_t buttonId) override;
    // The credits page over the login screen.
    void OpenCredits();
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;

    bool get_StandardLook() const { return standardLook_; }

    std::shared_ptr<Controls::StbTextBox> AccountBox;
    std::shared_ptr<PasswordStbTextBox> PasswordBox;
    std::shared_ptr<Controls::Checkbox> AutoLoginBox;
    std::shared_ptr<Controls::Checkbox> SaveAccountBox;
    std::shared_ptr<Controls::Checkbox> MusicBox;
    std::shared_ptr<Controls::VesmarSlider> MusicSlider;
    std::shared_ptr<Controls::HSliderBar> StandardMusicSlider;
    std::shared_ptr<Controls::Button> LoginArrow;
    std::shared_ptr<Control> Footer;
    std::shared_ptr<Control> Picker;

private:
    LoginGump(::World& world, LoginScene& scene);
    void Build();
    void LogIn();
    void OpenGameFiles();
    void OnMusicChanged();
    void OnVolumeChanged(std::int32_t value);

    LoginScene& scene_;
    bool standardLook_ = false;
    std::uint16_t normalHue_ = Game::UI::Controls::VesmarPalette::Text;
    std::uint16_t focusedHue_ = 51;
    std::uint32_t nextBlink_ = 0;
    bool arrowLit_ = false;
    bool focusGiven_ = false;
};

} // namespace Game::UI::Gumps
