// LoginBackground: the picture behind every login window, with the Quit button.
#include "login/LoginBackground.h"

#include "base/text/Vesmar.h"
#include "login/LoginScene.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/VesmarArt.h"
#include "ui/controls/VesmarButton.h"

namespace Game::UI::Gumps {

std::shared_ptr<LoginBackground> LoginBackground::Create(::World& world, LoginScene& scene) {
    std::shared_ptr<LoginBackground> self(new LoginBackground(world, scene));
    self->Build();
    return self;
}

LoginBackground::LoginBackground(::World& world, LoginScene& scene) : Gump(world), scene_(scene) {}

void LoginBackground::Build() {
    CanMove = false;
    CanCloseWithRightClick = false;
    AcceptsKeyboard = false;
    Layer = 2;
    Width = LoginScene::LoginWidth;
    Height = LoginScene::LoginHeight;
    if (scene_.ClientVersion() >= StandardLookVersion) {
        auto tiled = std::make_shared<Controls::GumpPicTiled>(336);
        tiled->Width = Width;
        tiled->Height = Height;
        Add(tiled);
        Add(std::make_shared<Controls::GumpPic>(0, 4, 337, 0));
        return;
    }
    Add(Controls::VesmarArt::Frame());
    AddQuit();
}

void LoginBackground::AddQuit() {
    auto quit = std::make_shared<Controls::VesmarButton>(0, Vesmar::Text(u"Quit", u"Sair"), false, false);
    quit->X = 604 - quit->Width;
    quit->Y = 14;
    QuitButtonX = quit->X;
    quit_ = quit;
    Add(quit);
}

void LoginBackground::FollowLanguage() {
    if (!quit_)
        return;
    // Taken out at once, so that no frame shows both captions.
    quit_->Dispose();
    Remove(quit_);
    AddQuit();
}

void LoginBackground::OnButtonClick(std::int32_t) {
    if (scene_.get_Host().Exit)
        scene_.get_Host().Exit();
}

} // namespace Game::UI::Gumps
