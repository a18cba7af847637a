// LoginFooter: the line below the login window: the web site and community links and the version.
#include "login/LoginFooter.h"

#include "base/text/Vesmar.h"
#include "core/PlatformHelper.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPalette.h"

using Game::UI::Controls::VesmarPalette;

namespace Game::UI::Gumps {

std::shared_ptr<LoginFooter> LoginFooter::Create(const std::string& websiteAddress,
                                                 const std::string& discordAddress) {
    std::shared_ptr<LoginFooter> self(new LoginFooter());
    self->Build(websiteAddress, discordAddress);
    return self;
}

void LoginFooter::Build(const std::string& websiteAddress, const std::string& discordAddress) {
    X = 98;
    Y = 450;
    Width = 444;
    Height = 20;
    WantsUpdateSize = false;
    AcceptsMouse = false;

    const auto website = Link(Vesmar::Text(u"Website", u"Site"), websiteAddress);
    Add(website);
    const auto discord = Link(u"Discord", discordAddress);
    discord->X = Width - discord->Width;
    Add(discord);
    const auto version = std::make_shared<Controls::Label>(Vesmar::Text(u"Version", u"Versão") + VersionText,
                                                           true, VesmarPalette::Text, 0, 1);
    version->X = (Width - version->Width) / 2;
    Add(version);
}

std::shared_ptr<Controls::Label> LoginFooter::Link(const std::u16string& text, const std::string& address) {
    auto label = std::make_shared<Controls::Label>(text, true, LinkHue, 0, 1);
    label->AcceptsMouse = true;
    Controls::Label* raw = label.get();
    label->add_MouseEnter([raw](Controls::Control*, MouseEventArgs&) { raw->set_Hue(LinkHoverHue); });
    label->add_MouseExit([raw](Controls::Control*, MouseEventArgs&) { raw->set_Hue(LinkHue); });
    label->add_MouseUp([address](Controls::Control*, MouseEventArgs& args) {
        if (args.Button != MouseButtonType::Left || address.empty())
            return;
        if (Opener)
            Opener(address);
        else
            PlatformHelper::LaunchBrowser(address);
    });
    return label;
}

} // namespace Game::UI::Gumps
