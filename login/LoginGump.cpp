// LoginGump: the login window with the account and password boxes, the options row, the footer
// and the language choice.
#include "login/LoginGump.h"

#include "VesmarBuildInfo.h"

#include <algorithm>

#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/FrameClock.h"
#include "config/Settings.h"
#include "core/Utf.h"
#include "gumps/CreditsGump.h"
#include "login/LanguagePicker.h"
#include "login/LoginBackground.h"
#include "login/LoginFooter.h"
#include "login/LoginScene.h"
#include "login/VesmarGameFilesGump.h"
#include "login/VesmarSetup.h"
#include "render/RenderedText.h"
#include "ui/IUIRenderLists.h"
#include "ui/KeyCodes.h"
#include "ui/UIManager.h"
#include "ui/controls/Button.h"
#include "ui/controls/Checkbox.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/Label.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/VesmarArt.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarSlider.h"

using Game::UI::Controls::VesmarPalette;

namespace Game::UI::Gumps {

namespace {

constexpr std::int32_t AccountRowY = 343;
constexpr std::int32_t PasswordRowY = 383;
constexpr std::int32_t RowHeight = 30;
constexpr std::int32_t BoxWidth = 190;
constexpr std::int32_t BoxHeight = 25;
constexpr std::int32_t OptionsY = 418;
constexpr std::uint32_t BlinkMs = 1000;
// The options row lies between the panel's inner edges; a slider's value takes the 28 pixels that
// follow its bar.
constexpr std::int32_t OptionsLeft = 88;
constexpr std::int32_t OptionsRight = 532;
constexpr std::int32_t OptionsValueWidth = 28;
constexpr std::int32_t OptionsMinSlider = 20;

} // namespace

// ---- Options row ----

LoginGump::OptionsRow LoginGump::FitOptionsRow(std::int32_t boxesWidth) {
    OptionsRow row;
    while (boxesWidth + 3 * row.Gap + 108 > 424 && row.Gap > 4)
        --row.Gap;
    const std::int32_t room = 396 - boxesWidth - 3 * row.Gap;
    // The slider's value is drawn in the last pixels of its width, which must end on the panel: a
    // narrow room narrows the bar, and boxes too wide even for the narrowest bar start further left.
    row.SliderWidth = room >= 40 ? std::min(room, 80) : std::max(room, OptionsMinSlider);
    const std::int32_t half = (room - row.SliderWidth) / 2;
    row.StartX = half > 0 ? 108 + half : 108;
    const std::int32_t end = row.StartX + boxesWidth + 3 * row.Gap + row.SliderWidth + OptionsValueWidth;
    if (end > OptionsRight)
        row.StartX = std::max(OptionsLeft, row.StartX - (end - OptionsRight));
    return row;
}

// ---- Window ----

std::shared_ptr<LoginGump> LoginGump::Create(::World& world, LoginScene& scene) {
    std::shared_ptr<LoginGump> self(new LoginGump(world, scene));
    self->Build();
    return self;
}

LoginGump::LoginGump(::World& world, LoginScene& scene) : Gump(world), scene_(scene) {}

void LoginGump::Build() {
    LoginScene& scene = scene_;
    LoginScene::SetUpFullWindow(*this);
    standardLook_ = scene.ClientVersion() >= LoginBackground::StandardLookVersion;
    const Settings& settings = *Settings::Current;

    if (standardLook_) {
        normalHue_ = 0;
        focusedHue_ = 33;
        Add(std::make_shared<Controls::GumpPic>(0, 0, 334, 0));
        auto quit = std::make_shared<Controls::Button>(1, 1480, 1481, 1482);
        quit->X = 25;
        quit->Y = 240;
        Add(quit);
        auto credits = std::make_shared<Controls::Button>(2, 1486, 1487, 1488);
        credits->X = 530;
        credits->Y = 125;
        Add(credits);
        LoginArrow = std::make_shared<Controls::Button>(0, 1483, 1484, 1485);
        LoginArrow->X = 280;
        LoginArrow->Y = 365;
        Add(LoginArrow);
        // It starts on 1483, so the first blink shows 1485.
        arrowLit_ = true;
        nextBlink_ = FrameClock::Now + BlinkMs;
        for (std::int32_t i = 0; i < 2; ++i) {
            auto frame = std::make_shared<Controls::ResizePic>(3000);
            frame->X = 218;
            frame->Y = 283 + 50 * i;
            frame->Width = 210;
            frame->Height = 30;
            Add(frame);
        }
        AccountBox =
            std::make_shared<Controls::StbTextBox>(5, MaxFieldLength, 190, false, FontStyle::None, 0);
        AccountBox->X = 225;
        AccountBox->Y = 288;
        PasswordBox = std::make_shared<PasswordStbTextBox>(5, MaxFieldLength, 190, false, FontStyle::None, 0);
        PasswordBox->X = 225;
        PasswordBox->Y = 338;
        AutoLoginBox =
            std::make_shared<Controls::Checkbox>(210, 211, ResGumps::get_Autologin(), 9, 1153, false);
        SaveAccountBox =
            std::make_shared<Controls::Checkbox>(210, 211, ResGumps::get_SaveAccount(), 9, 1153, false);
        MusicBox =
            std::make_shared<Controls::Checkbox>(210, 211, Vesmar::Text(u"Music", u"Música"), 9, 1153, false);
        std::int32_t x = 150;
        for (const auto& box : {AutoLoginBox, SaveAccountBox, MusicBox}) {
            box->X = x;
            box->Y = 417;
            x += box->Width + 10;
            Add(box);
        }
        StandardMusicSlider = std::make_shared<Controls::HSliderBar>(
            x, 417, 80, 0, 100, settings.LoginMusicVolume,
            Controls::HSliderBar::HSliderBarStyle::MetalWidgetRecessedBar);
        Add(StandardMusicSlider);
    } else {
        // The panel's picture spans the whole window: neither it nor the window takes clicks, so that
        // the background's Quit is reached through the picture's clear top.
        AcceptsMouse = false;
        auto panel = Controls::VesmarArt::LoginPanel();
        panel->AcceptsMouse = false;
        Add(panel);
        auto credits =
            std::make_shared<Controls::VesmarButton>(2, Vesmar::Text(u"Credits", u"Créditos"), false, false);
        credits->X = 36;
        credits->Y = 14;
        Add(credits);
        if (VesmarSetup::get_Root()) {
            auto files = std::make_shared<Controls::VesmarButton>(
                3, Vesmar::Text(u"Game files", u"Arquivos do jogo"), false, false);
            files->X = credits->X + credits->Width + 10;
            files->Y = 14;
            Add(files);
        }
        auto title =
            std::make_shared<Controls::Label>(ResGumps::get_LoginToEO(), true, VesmarPalette::Heading, 452, 1,
                                              FontStyle::None, TEXT_ALIGN_TYPE::Center);
        title->X = 94;
        title->Y = 303;
        Add(title);
        const std::pair<std::u16string, std::int32_t> labels[] = {{ResGumps::get_Account(), AccountRowY},
                                                                  {ResGumps::get_Password(), PasswordRowY}};
        for (const auto& [text, rowY] : labels) {
            auto label = std::make_shared<Controls::Label>(text, true, VesmarPalette::Text, 0, 1);
            label->X = std::max(108, 224 - label->Width);
            label->Y = rowY + (RowHeight - label->Height) / 2;
            Add(label);
        }
        auto login =
            std::make_shared<Controls::VesmarButton>(0, Vesmar::Text(u"Log in", u"Entrar"), true, false);
        login->X = 456;
        login->Y = 386;
        Add(login);
        AccountBox = std::make_shared<Controls::StbTextBox>(1, MaxFieldLength, BoxWidth, true,
                                                            FontStyle::None, VesmarPalette::Text);
        AccountBox->X = 241;
        AccountBox->Y = AccountRowY + (RowHeight - BoxHeight) / 2;
        PasswordBox = std::make_shared<PasswordStbTextBox>(1, MaxFieldLength, BoxWidth, true, FontStyle::None,
                                                           VesmarPalette::Text);
        PasswordBox->X = 241;
        PasswordBox->Y = AccountBox->Y + 40;

        AutoLoginBox =
            std::make_shared<Controls::VesmarCheckbox>(ResGumps::get_Autologin(), VesmarPalette::Text);
        SaveAccountBox =
            std::make_shared<Controls::VesmarCheckbox>(ResGumps::get_SaveAccount(), VesmarPalette::Text);
        MusicBox = std::make_shared<Controls::VesmarCheckbox>(Vesmar::Text(u"Music", u"Música"),
                                                              VesmarPalette::Text);
        const std::int32_t boxes = AutoLoginBox->Width + SaveAccountBox->Width + MusicBox->Width;
        const OptionsRow row = FitOptionsRow(boxes);
        std::int32_t x = row.StartX;
        for (const auto& box : {AutoLoginBox, SaveAccountBox, MusicBox}) {
            box->X = x;
            box->Y = OptionsY;
            x += box->Width + row.Gap;
            Add(box);
        }
        MusicSlider = std::make_shared<Controls::VesmarSlider>(
            row.SliderWidth, 0, 100, settings.LoginMusicVolume, VesmarPalette::Text);
        MusicSlider->X = x;
        MusicSlider->Y = OptionsY + (MusicBox->Height - MusicSlider->Height) / 2;
        Add(MusicSlider);
    }
    for (const auto& box : {AccountBox, std::static_pointer_cast<Controls::StbTextBox>(PasswordBox)}) {
        box->Width = BoxWidth;
        box->Height = BoxHeight;
        box->AcceptsKeyboard = true;
        box->IsEditable = true;
        Add(box);
    }

    AccountBox->SetText(Utf::ToUtf16(settings.Username));
    {
        std::string saved =
            !settings.Password.empty()
                ? settings.Password
                : (scene.get_Host().ReadPassword ? scene.get_Host().ReadPassword(settings.Username)
                                                 : std::string());
        PasswordBox->SetText(Utf::ToUtf16(saved));
        std::fill(saved.begin(), saved.end(), '\0');
    }
    SaveAccountBox->set_IsChecked(settings.SaveAccount);
    AutoLoginBox->set_IsChecked(settings.AutoLogin);
    MusicBox->set_IsChecked(settings.LoginMusic);
    if (MusicSlider)
        MusicSlider->IsEnabled = settings.LoginMusic;
    if (StandardMusicSlider)
        StandardMusicSlider->IsEnabled = settings.LoginMusic;
    MusicBox->add_ValueChanged([this](Control*, std::monostate&) { OnMusicChanged(); });
    if (MusicSlider)
        MusicSlider->add_ValueChanged(
            [this](Control*, std::monostate&) { OnVolumeChanged(MusicSlider->get_Value()); });
    if (StandardMusicSlider)
        StandardMusicSlider->add_ValueChanged(
            [this](Control*, std::monostate&) { OnVolumeChanged(StandardMusicSlider->get_Value()); });

    Footer = LoginFooter::Create(VESMAR_WEB_URL, VESMAR_DISCORD_URL);
    Add(Footer);
    auto picker = LanguagePicker::Create(scene);
    if (standardLook_) {
        picker->X = 630 - picker->Width;
        picker->Y = 8;
    } else {
        const auto background = std::dynamic_pointer_cast<LoginBackground>(scene.get_Background());
        const std::int32_t quitX = background ? background->QuitButtonX : 0;
        picker->X = (quitX - 12) - picker->Width;
        picker->Y = 18;
    }
    Picker = picker;
    Add(picker);
}

void LoginGump::Update() {
    Gump::Update();
    if (get_IsDisposed())
        return;
    // The first focus needs the window in the manager, which the constructor is not yet.
    if (!focusGiven_) {
        focusGiven_ = true;
        if (AccountBox->get_Text().empty())
            AccountBox->SetKeyboardFocus();
        else
            PasswordBox->SetKeyboardFocus();
    }
    AccountBox->set_Hue(AccountBox->IsFocused ? focusedHue_ : normalHue_);
    PasswordBox->SetHue(PasswordBox->IsFocused ? focusedHue_ : normalHue_);
    if (LoginArrow && std::int32_t(FrameClock::Now - nextBlink_) >= 0) {
        arrowLit_ = !arrowLit_;
        LoginArrow->set_ButtonGraphicNormal(arrowLit_ ? 1483 : 1485);
        nextBlink_ = FrameClock::Now + BlinkMs;
    }
}

void LoginGump::OnMusicChanged() {
    Settings& settings = *Settings::Current;
    settings.LoginMusic = MusicBox->get_IsChecked();
    if (scene_.get_Host().UpdateLoginMusicVolume)
        scene_.get_Host().UpdateLoginMusicVolume();
    if (MusicSlider)
        MusicSlider->IsEnabled = settings.LoginMusic;
    if (StandardMusicSlider)
        StandardMusicSlider->IsEnabled = settings.LoginMusic;
}

void LoginGump::OnVolumeChanged(std::int32_t value) {
    Settings::Current->LoginMusicVolume = value;
    if (scene_.get_Host().UpdateLoginMusicVolume)
        scene_.get_Host().UpdateLoginMusicVolume();
}

void LoginGump::LogIn() {
    Settings& settings = *Settings::Current;
    settings.SaveAccount = SaveAccountBox->get_IsChecked();
    settings.AutoLogin = AutoLoginBox->get_IsChecked();
    scene_.Connect(AccountBox->get_Text(), PasswordBox->get_Text());
}

void LoginGump::OpenCredits() {
    const LoginScene::Host& host = scene_.get_Host();
    const std::shared_ptr<UIManager> windows = host.Windows ? host.Windows() : nullptr;
    if (!windows)
        return;
    CreditsGump::Services services;
    services.PlayMusic = host.PlayMusic;
    services.Link = [](const std::u16string& text, const std::string& address) {
        return LoginFooter::Link(text, address);
    };
    services.WebAddress = VESMAR_WEB_URL;
    windows->Add(CreditsGump::Create(World, std::move(services)));
}

void LoginGump::OnButtonClick(std::int32_t buttonId) {
    // The password box is a text entry: the base's server reply must never see it.
    switch (buttonId) {
    case 0:
        LogIn();
        break;
    case 1:
        if (standardLook_ && scene_.get_Host().Exit)
            scene_.get_Host().Exit();
        break;
    case 2:
        OpenCredits();
        break;
    case 3:
        OpenGameFiles();
        break;
    default:
        break;
    }
}

void LoginGump::OpenGameFiles() {
    const LoginScene::Host& host = scene_.get_Host();
    const std::shared_ptr<UIManager> windows = host.Windows ? host.Windows() : nullptr;
    if (!windows)
        return;
    VesmarGameFilesGump::Host files;
    files.Root = host.GameRoot ? host.GameRoot() : std::nullopt;
    files.Managed = host.Managed && host.Managed();
    files.Exit = host.Exit;
    windows->Add(VesmarGameFilesGump::Create(World, std::move(files)));
}

void LoginGump::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    if ((key == KeyCodes::Return || key == KeyCodes::KeypadEnter) &&
        scene_.CurrentLoginStep == LoginStep::Main) {
        LogIn();
        return;
    }
    Gump::OnKeyDown(key, mod);
}

} // namespace Game::UI::Gumps
