// LanguagePicker: the row of interface languages on the login screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/controls/VesmarPalette.h"

class LoginScene;

namespace Game::UI::Controls {
class Label;
}

namespace Game::UI::Gumps {

class LanguagePicker : public Controls::Control {
public:
    static constexpr std::uint16_t CurrentHue = 51;
    static constexpr std::uint16_t OtherHue = Game::UI::Controls::VesmarPalette::Text;
    static constexpr std::int32_t Gap = 4;

    static std::shared_ptr<LanguagePicker> Create(LoginScene& scene);

    // Saves the language, applies it and rebuilds the login window in it.
    void Select(const std::string& code);

    // One label per offered language, in list order.
    std::vector<std::shared_ptr<Controls::Label>> Entries;
    std::vector<std::string> Codes;

private:
    explicit LanguagePicker(LoginScene& scene) : scene_(scene) {}
    void Build();

    LoginScene& scene_;
};

} // namespace Game::UI::Gumps
