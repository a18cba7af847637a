// LoginBackground: the picture behind every login window, with the Quit button.
#pragma once

#include <cstdint>
#include <memory>

#include "gumps/Gump.h"

class LoginScene;

namespace Game::UI::Gumps {

class LoginBackground : public Gump {
public:
    // Below this client version the product look, from it on the standard look (7.0.64.0).
    static constexpr std::uint32_t StandardLookVersion = 0x07004000;

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<LoginBackground> Create(::World& world, LoginScene& scene);

    // Every button ends the program.
    void OnButtonClick(std::int32_t buttonId) override;

    // The Quit button shown again in the interface language of now.
    void FollowLanguage();

    // The Quit button's x in the product look, which the language picker sits left of.
    std::int32_t QuitButtonX = 0;

private:
    LoginBackground(::World& world, LoginScene& scene);
    void Build();
    void AddQuit();

    LoginScene& scene_;
    std::shared_ptr<Controls::Control> quit_;
};

} // namespace Game::UI::Gumps
