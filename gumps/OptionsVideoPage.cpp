// OptionsVideoPage: page 3 of the settings window: the frame rate, the place and size of the world
// view, screen and world zoom, the product's light, weather, water and shadow effects, the death
// screen and the mouse thread.
#include <algorithm>
#include <memory>

#include "base/text/InvariantNumber.h"
#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "config/Settings.h"
#include "game/World.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "gumps/OptionsPageRows.h"
#include "gumps/OptionsPages.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarColorBox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarSlider.h"

namespace Game::UI::Gumps {

namespace {

using Field = std::shared_ptr<OptionsGump::InputField>;

// A game-view field: a text that is no 32-bit number counts as 0.
std::int32_t Number(const Field& field) {
    std::int32_t value = 0;
    return InvariantNumber::TryParse(field->get_Text(), value) ? value : 0;
}

void Show(const Field& field, std::int32_t value) {
    field->SetText(InvariantNumber::ToString(value));
}

// As wide as the wider item, drawn as the window draws its texts.
std::int32_t DetailWidth(const std::vector<std::u16string>& items) {
    std::int32_t width = 0;
    for (const std::u16string& item : items)
        width = std::max(width, Controls::Label(item, true, OptionsGump::TextHue, 0, 1).Width);
    return width + 40;
}

// The default-zoom slider's steps: how many the camera has, and the one its zoom is on.
struct ZoomSteps {
    std::int32_t count = 0;
    std::int32_t value = 0;
};
ZoomSteps Steps(const OptionsGump::Services& s) {
    const float step = s.ZoomStep ? s.ZoomStep() : 0.0f;
    if (!(step > 0.0f))
        return {};
    const float min = s.ZoomMin ? s.ZoomMin() : 0.0f;
    const float max = s.ZoomMax ? s.ZoomMax() : min;
    const float zoom = s.Zoom ? s.Zoom() : min;
    const auto count = std::int32_t((max - min) / step);
    return {count, count - std::int32_t((max - zoom) / step)};
}

} // namespace

void OptionsPages::BuildVideo(OptionsGump& window) {
    using W = OptionsGump;
    using R = ResGumps;
    const auto area = window.AddPageArea(W::Video);
    Controls::Control* page = area.get();
    Profile& profile = window.get_Profile();
    Settings& settings = window.get_Settings();
    W::Services& services = window.get_Services();
    const auto rows = std::make_shared<Rows>(window);
    Rows& r = *rows;

    const auto fpsLabel = W::AddLabel(page, R::get_FPS(), 5, 5);
    const auto fps = W::AddHSlider(page, 12, 250, settings.FPS, fpsLabel->X + fpsLabel->Width + 10, 5, 250);
    const auto inactive = W::AddCheckBox(page, R::get_FPSInactive(), profile.ReduceFPSWhenInactive, fps->X,
                                         W::Below(*fpsLabel, 10));
    window.Keep("FPS", fps);
    window.Keep("ReduceFPSWhenInactive", inactive);

    auto box = std::make_shared<Controls::DataBox>(5, W::Below(*inactive, 22), area->Width - 15, 0);
    area->Add(box);

    r.Section(*box, Vesmar::Text(u"Game window", u"Janela do jogo"));
    const auto fullSize =
        W::AddCheckBox(nullptr, R::get_AlwaysUseFullsizeGameWindow(), profile.GameWindowFullSize, 0, 0);
    const auto borderless =
        W::AddCheckBox(nullptr, R::get_BorderlessWindow(), profile.WindowBorderless, 0, 0);
    const auto lock =
        W::AddCheckBox(nullptr, R::get_LockGameWindowMovingResizing(), profile.GameWindowLock, 0, 0);
    for (const auto& check : {fullSize, borderless, lock})
        r.Place(check);
    const auto field = [] { return W::AddInputField(nullptr, 0, 0, 50, 25, u"", 50, false, true, -1); };
    const Field x = field(), y = field(), width = field(), height = field();
    r.Caption(R::get_GamePlayWindowPosition());
    r.Place(x, 4);
    r.Place(y, 15);
    r.Caption(R::get_GamePlayWindowSize());
    r.Place(width, 15);
    r.Place(height, 15);
    window.Keep("GameWindowFullSize", fullSize);
    window.Keep("WindowBorderless", borderless);
    window.Keep("GameWindowLock", lock);
    window.Keep("GameWindowX", x);
    window.Keep("GameWindowY", y);
    window.Keep("GameWindowWidth", width);
    window.Keep("GameWindowHeight", height);
    const auto camera = [&services] {
        return services.CameraBounds ? services.CameraBounds() : Platform::Rectangle{};
    };
    const auto showCamera = [camera, x, y, width, height] {
        const Platform::Rectangle bounds = camera();
        Show(x, bounds.x);
        Show(y, bounds.y);
        Show(width, bounds.width);
        Show(height, bounds.height);
    };
    showCamera();
    window.AddVideoRefresh(showCamera);

    r.Section(*box, Vesmar::Text(u"Zoom", u"Zoom"));
    r.Caption(R::get_ScreenZoom());
    const auto screenZoom =
        W::AddHSlider(nullptr, -20, 20, W::GetScreenZoom(settings.ScreenScale), 0, 0, 250);
    r.Place(screenZoom, 15);
    r.Caption(R::get_DefaultZoom());
    const ZoomSteps steps = Steps(services);
    const auto defaultZoom = W::AddHSlider(nullptr, 0, steps.count, steps.value, 0, 0, 100);
    r.Place(defaultZoom, 15);
    window.Keep("ScreenScale", screenZoom);
    window.Keep("DefaultScale", defaultZoom);
    r.Check("EnableMousewheelScaleZoom", R::get_EnableMouseWheelForZoom(),
            &Profile::EnableMousewheelScaleZoom, false);
    r.Check("RestoreScaleAfterUnpressCtrl", R::get_ReleasingCtrlRestoresScale(),
            &Profile::RestoreScaleAfterUnpressCtrl, false);
    r.Check("VesmarFineZoom",
            Vesmar::Text(u"Smooth world when zoomed out", u"Mundo suave com o zoom afastado"),
            &Profile::VesmarFineZoom, true);

    const std::vector<std::u16string> detail = {R::get_LivingWaterLight(), R::get_LivingWaterFull()};
    r.Section(*box, Vesmar::Text(u"Lights", u"Luzes"));
    r.Caption(R::get_LivingLight());
    const auto livingLight = r.Own(
        "VesmarLivingLight",
        W::AddCombobox(nullptr, detail, profile.VesmarLivingLight > 1 ? 1 : 0, 0, 0, DetailWidth(detail)),
        15);
    r.Check("VesmarLightning", R::get_LivingLightning(), &Profile::VesmarLightning, true);
    r.Check("VesmarGround", R::get_LivingGround(), &Profile::VesmarGround, true);
    r.Check("VesmarLightWalls", R::get_LivingLightWalls(), &Profile::VesmarLightWalls, true);
    r.Check("VesmarTreeSway", R::get_LivingTrees(), &Profile::VesmarTreeSway, true);
    r.Check("UseCustomLightLevel", R::get_LightLevel(), &Profile::UseCustomLightLevel, false);
    const auto lightLevel =
        r.Own("LightLevel", W::AddHSlider(nullptr, 0, 30, 30 - profile.LightLevel, 0, 0, 250), 15);
    r.Caption(R::get_LightLevelType());
    r.Choice("LightLevelType", {R::get_LightLevelTypeAbsolute(), R::get_LightLevelTypeMinimum()},
             &Profile::LightLevelType, 0, 150, 15);

    r.Section(*box, Vesmar::Text(u"Misc", u"Diversos"));
    r.Check("EnableDeathScreen", R::get_EnableDeathScreen(), &Profile::EnableDeathScreen, true);
    r.Check("EnableBlackWhiteEffect", R::get_BlackWhiteModeForDeadPlayer(), &Profile::EnableBlackWhiteEffect,
            true, 15);
    const auto mouseThread =
        r.Own("RunMouseInASeparateThread", W::AddCheckBox(nullptr, R::get_RunMouseInASeparateThread(),
                                                          settings.RunMouseInASeparateThread, 0, 0));
    r.Check("AuraOnMouse", R::get_AuraOnMouseTarget(), &Profile::AuraOnMouse, true);
    r.Caption(R::get_LivingWater());
    const std::int32_t water = profile.VesmarLivingWater;
    const auto livingWater = r.Own("VesmarLivingWater",
                                   W::AddCombobox(nullptr, detail,
                                                  water < 1    ? 0
                                                  : water <= 2 ? water - 1
                                                               : 1,
                                                  0, 0, DetailWidth(detail)),
                                   15);

    r.Section(*box, Vesmar::Text(u"Shadows", u"Sombras"));
    r.Check("ShadowsEnabled", R::get_Shadows(), &Profile::ShadowsEnabled, true);
    r.Current().Indent = 40;
    r.Check("ShadowsStatics", R::get_ShadowStatics(), &Profile::ShadowsStatics, true);
    r.Current().Indent = 0;
    r.Caption(R::get_TerrainShadowsLevel());
    r.Slider("TerrainShadowsLevel", 5, 25, &Profile::TerrainShadowsLevel, 15, 200, 15);
    r.EndSection();
    box->WantsUpdateSize = true;

    window.AddApplyStep(2, [&window, &profile, fps, inactive] {
        window.ApplyRefreshRate(fps->get_Value());
        profile.ReduceFPSWhenInactive = inactive->get_IsChecked();
    });
    window.AddApplyStep(9, [&window, screenZoom] { window.ApplyScreenZoom(screenZoom->get_Value()); });
    window.AddApplyStep(10, [&window, defaultZoom] { window.ApplyDefaultZoom(defaultZoom->get_Value()); });
    window.AddApplyStep(13, [&profile, &services, camera, fullSize, borderless, lock, x, y, width, height] {
        const bool open = services.HasViewport && services.HasViewport();
        const auto resize = [&services](Platform::Point size) {
            return services.ResizeViewport ? services.ResizeViewport(size) : size;
        };
        const auto move = [&services, &profile](Platform::Point at) {
            const Platform::Point placed = services.MoveViewport ? services.MoveViewport(at) : at;
            profile.GameWindowPosition = {placed.x, placed.y};
        };
        Platform::Rectangle bounds = camera();
        if (const Platform::Point size{Number(width), Number(height)};
            open && (size.x != bounds.width || size.y != bounds.height)) {
            const Platform::Point applied = resize(size);
            Show(width, applied.x);
            Show(height, applied.y);
        }
        bounds = camera();
        if (const Platform::Point at{Number(x), Number(y)}; open && (at.x != bounds.x || at.y != bounds.y))
            move(at);
        if (profile.GameWindowLock != lock->get_IsChecked()) {
            if (open && services.SetViewportMovable)
                services.SetViewportMovable(!lock->get_IsChecked());
            profile.GameWindowLock = lock->get_IsChecked();
        }
        if (profile.GameWindowFullSize != fullSize->get_IsChecked()) {
            Platform::Point size{0, 0};
            if (open && fullSize->get_IsChecked()) {
                size = resize(services.ClientSize ? services.ClientSize() : Platform::Point{});
                move({-5, -5});
            } else if (open) {
                size = resize({600, 480});
                move({20, 20});
            }
            bounds = camera();
            Show(x, bounds.x);
            Show(y, bounds.y);
            Show(width, size.x);
            Show(height, size.y);
            profile.GameWindowFullSize = fullSize->get_IsChecked();
        }
        if (profile.WindowBorderless != borderless->get_IsChecked()) {
            profile.WindowBorderless = borderless->get_IsChecked();
            if (services.SetWindowBorderless)
                services.SetWindowBorderless(profile.WindowBorderless);
        }
    });
    window.AddApplyStep(14, [&window, &profile, rows, livingLight, lightLevel] {
        rows->CopyAll();
        profile.VesmarLivingLight = std::max(0, livingLight->SelectedIndex) + 1;
        profile.LightLevel = std::uint8_t(std::clamp(30 - lightLevel->get_Value(), 0, 30));
        window.World.IsometricLight.ApplyProfile(&profile);
    });
    window.AddApplyStep(15, [&window, &profile, mouseThread, livingWater] {
        window.ApplyMouseThread(mouseThread->get_IsChecked());
        profile.VesmarLivingWater = std::max(0, livingWater->SelectedIndex) + 1;
    });

    window.AddDefaults(W::Video, [&window, &profile, &services, rows, fullSize, borderless, lock, x, y, width,
                                  height, screenZoom, livingLight, lightLevel, mouseThread, livingWater] {
        rows->ResetAll();
        for (const auto& check : {fullSize, borderless, lock})
            check->set_IsChecked(false);
        Show(x, 20);
        Show(y, 20);
        Show(width, 600);
        Show(height, 480);
        screenZoom->set_Value(0);
        lightLevel->set_Value(0);
        mouseThread->set_IsChecked(true);
        for (const auto& choice : {livingLight, livingWater}) {
            choice->Show(1);
            std::int32_t index = 1;
            choice->OnOptionSelected.Raise(choice.get(), index);
        }
        // The zoom at once, kept even when the window is then cancelled.
        if (services.SetZoom)
            services.SetZoom(1.0f);
        profile.DefaultScale = 1.0f;
        if (const auto aura = window.Option<Controls::VesmarCheckbox>("PartyAura"))
            aura->set_IsChecked(true);
        if (const auto hue = window.Option<Controls::VesmarColorBox>("PartyAuraHue"))
            hue->Hue = 68;
    });
}

} // namespace Game::UI::Gumps
