// LoginFooter: the line below the login window: the web site and community links and the version.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/Control.h"

namespace Game::UI::Controls {
class Label;
}

namespace Game::UI::Gumps {

class LoginFooter : public Controls::Control {
public:
    static constexpr std::uint16_t LinkHue = 51;
    static constexpr std::uint16_t LinkHoverHue = 1153;
    static constexpr const char16_t* VersionText = u" 0.4.62";

    // The links' addresses are the product's; an empty one makes a link that opens nothing.
    static std::shared_ptr<LoginFooter> Create(const std::string& websiteAddress,
                                               const std::string& discordAddress);

    // A label in the link hue that lights up under the mouse and opens its address on a left click.
    static std::shared_ptr<Controls::Label> Link(const std::u16string& text, const std::string& address);

    // What opens an address: the system browser, which takes only absolute http(s) addresses.
    static inline std::function<void(std::string_view address)> Opener;

private:
    LoginFooter() = default;
    void Build(const std::string& websiteAddress, const std::string& discordAddress);
};

} // namespace Game::UI::Gumps
