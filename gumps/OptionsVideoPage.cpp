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

using OptionsPages::Rows;

using Field = std::shared_ptr<OptionsGump::InputField>;

// A game-view field: a text that is no 32-bit number counts as 0.
std::int32_t Number(const Field& field) {
    std::int32_t value = 0;
    return InvariantNumber::TryParse(field->get_Text(), value) ? value : 0;
}

// Writes with the same InvariantNumber form that Number parses, so a value shown here can be read
// back from the field.
void Show(const Field& field, std::int32_t value) {
    field->SetText(InvariantNumber::ToString(value));
}

// As wide as the wider item, drawn as the window draws its texts.
std::int32_t DetailWidth(const std::vector<std::u16string>& items) {
    std::int32_t width = 0;
    for (const std::u16string& item : items)
        width = std::max(width, Controls::Label(item, true, OptionsGump::TextHue, 0, 1).Width);
    // The extra 40 pixels leave room beside the widest text: items 60 and 85 wide give 125, and an
    // empty list gives 40.
    return width + 40;
}

// The default-zoom slider's steps: how many the camera has, and the one its zoom is on.
struct ZoomSteps {
    std::int32_t count = 0;
    std::int32_t value = 0;
};
// Turns the camera's zoom range into whole slider steps. Each service may be unset: without a
// maximum the range shrinks to the minimum and the count is 0. With min 0.5, max 2.5, step 0.5 and
// zoom 1.0 the count is 4 and the value is 4 - 3 = 1.
ZoomSteps Steps(const OptionsGump::Services& s) {
    const float step = s.ZoomStep ? s.ZoomStep() : 0.0f;
    // Written as a negation so that a NaN step is refused along with zero and negative ones,
    // before anything is divided by it.
    if (!(step > 0.0f))
        return {};
    const float min = s.ZoomMin ? s.ZoomMin() : 0.0f;
    const float max = s.ZoomMax ? s.ZoomMax() : min;
    const float zoom = s.Zoom ? s.Zoom() : min;
    const auto count = std::int32_t((max - min) / step);
    // Counted down from the top, so a zoom at the maximum lands on the last step. The cast cuts
    // off the fraction, so a zoom between two steps shows as the upper one: 1.25 in the range 0.5
    // to 2.5 by 0.5 gives 4 - 2 = 2.
    return {count, count - std::int32_t((max - zoom) / step)};
}

// The game window's checks and fields, and the world view's bounds they show.
struct GameWindowRows {
    std::shared_ptr<Controls::VesmarCheckbox> fullSize, borderless, lock;
    Field x, y, width, height;
};

// Callers get a default rectangle when the service is unset, so they need no check of their own.
Platform::Rectangle Camera(OptionsGump::Services& services) {
    return services.CameraBounds ? services.CameraBounds() : Platform::Rectangle{};
}

// Overwrites whatever was typed in the four fields with the camera's present bounds. It fills them
// when the page is built and runs again on each video refresh.
void ShowCamera(OptionsGump::Services& services, const GameWindowRows& g) {
    const Platform::Rectangle bounds = Camera(services);
    Show(g.x, bounds.x);
    Show(g.y, bounds.y);
    Show(g.width, bounds.width);
    Show(g.height, bounds.height);
}

// The controls the Apply steps and the defaults read after the page is built.
struct VideoControls {
    // Shared because the struct is copied into several callbacks, and every copy must act on the
    // same rows.
    std::shared_ptr<Rows> rows;
    std::shared_ptr<Controls::VesmarSlider> fps;
    std::shared_ptr<Controls::VesmarCheckbox> inactive;
    GameWindowRows game;
    std::shared_ptr<Controls::VesmarSlider> screenZoom, defaultZoom, lightLevel;
    std::shared_ptr<Controls::VesmarCombobox> livingLight, livingWater;
    std::shared_ptr<Controls::VesmarCheckbox> mouseThread;
};

// Builds the checks from the profile but the place and size fields from the live camera. The
// controls are created without a parent at 0, 0, and the rows then lay them out in the order of
// the Place calls.
GameWindowRows AddGameWindow(OptionsGump& window, Rows& r, Controls::DataBox& box) {
    using W = OptionsGump;
    using R = ResGumps;
    Profile& profile = window.get_Profile();
    r.Section(box, R::get_VideoGameWindow());
    GameWindowRows g;
    g.fullSize =
        W::AddCheckBox(nullptr, R::get_AlwaysUseFullsizeGameWindow(), profile.GameWindowFullSize, 0, 0);
    g.borderless = W::AddCheckBox(nullptr, R::get_BorderlessWindow(), profile.WindowBorderless, 0, 0);
    g.lock = W::AddCheckBox(nullptr, R::get_LockGameWindowMovingResizing(), profile.GameWindowLock, 0, 0);
    for (const auto& check : {g.fullSize, g.borderless, g.lock})
        r.Place(check);
    // The fields start out empty; ShowCamera fills them once all four exist.
    const auto field = [] { return W::AddInputField(nullptr, 0, 0, 50, 25, u"", 50, false, true, -1); };
    g.x = field();
    g.y = field();
    g.width = field();
    g.height = field();
    r.Caption(R::get_GamePlayWindowPosition());
    r.Place(g.x, 4);
    r.Place(g.y, 15);
    r.Caption(R::get_GamePlayWindowSize());
    r.Place(g.width, 15);
    r.Place(g.height, 15);
    // Place is given no option name, so each control is registered under its name here.
    window.Keep("GameWindowFullSize", g.fullSize);
    window.Keep("WindowBorderless", g.borderless);
    window.Keep("GameWindowLock", g.lock);
    window.Keep("GameWindowX", g.x);
    window.Keep("GameWindowY", g.y);
    window.Keep("GameWindowWidth", g.width);
    window.Keep("GameWindowHeight", g.height);
    W::Services& services = window.get_Services();
    ShowCamera(services, g);
    // g is copied, which keeps the fields alive as long as the callback. services is held by
    // reference and must outlive it.
    window.AddVideoRefresh([&services, g] { ShowCamera(services, g); });
    return g;
}

// Fills c.screenZoom and c.defaultZoom, so it has to run before BuildVideo copies c into its
// callbacks. Neither slider holds a scale; both hold steps that the window converts on Apply.
void AddZoom(OptionsGump& window, Rows& r, Controls::DataBox& box, VideoControls& c) {
    using W = OptionsGump;
    using R = ResGumps;
    r.Section(box, R::get_VideoZoom());
    r.Caption(R::get_ScreenZoom());
    // GetScreenZoom turns the saved scale into a step from -20 to 20, and ApplyScreenZoom is given
    // such a step back on Apply.
    c.screenZoom =
        W::AddHSlider(nullptr, -20, 20, W::GetScreenZoom(window.get_Settings().ScreenScale), 0, 0, 250);
    r.Place(c.screenZoom, 15);
    r.Caption(R::get_DefaultZoom());
    const ZoomSteps steps = Steps(window.get_Services());
    // Without a usable zoom step both numbers are 0, which leaves the slider a single position.
    c.defaultZoom = W::AddHSlider(nullptr, 0, steps.count, steps.value, 0, 0, 100);
    r.Place(c.defaultZoom, 15);
    window.Keep("ScreenScale", c.screenZoom);
    window.Keep("DefaultScale", c.defaultZoom);
    // Rows bound to a Profile member need no entry in VideoControls; CopyAll and ResetAll reach
    // them through the shared rows.
    r.Check("EnableMousewheelScaleZoom", R::get_EnableMouseWheelForZoom(),
            &Profile::EnableMousewheelScaleZoom, false);
    r.Check("RestoreScaleAfterUnpressCtrl", R::get_ReleasingCtrlRestoresScale(),
            &Profile::RestoreScaleAfterUnpressCtrl, false);
    r.Check("VesmarFineZoom", R::get_VideoSmoothWorldWhenZoomedOut(), &Profile::VesmarFineZoom, true);
}

// The lights, the miscellaneous effects and the shadows.
void AddEffects(OptionsGump& window, Rows& r, Controls::DataBox& box, VideoControls& c) {
    using W = OptionsGump;
    using R = ResGumps;
    Profile& profile = window.get_Profile();
    // The living light and the living water offer the same two choices, so one list serves both
    // boxes and their widths.
    const std::vector<std::u16string> detail = {R::get_LivingWaterLight(), R::get_LivingWaterFull()};
    r.Section(box, R::get_VideoLights());
    r.Caption(R::get_LivingLight());
    // Stored values count from 1 and list entries from 0. A stored 0 or 1 shows entry 0, anything
    // higher shows entry 1, and Apply stores the entry plus 1.
    c.livingLight = r.Own(
        "VesmarLivingLight",
        W::AddCombobox(nullptr, detail, profile.VesmarLivingLight > 1 ? 1 : 0, 0, 0, DetailWidth(detail)),
        15);
    r.Check("VesmarLightning", R::get_LivingLightning(), &Profile::VesmarLightning, true);
    r.Check("VesmarGround", R::get_LivingGround(), &Profile::VesmarGround, true);
    r.Check("VesmarLightWalls", R::get_LivingLightWalls(), &Profile::VesmarLightWalls, true);
    r.Check("VesmarTreeSway", R::get_LivingTrees(), &Profile::VesmarTreeSway, true);
    r.Check("UseCustomLightLevel", R::get_LightLevel(), &Profile::UseCustomLightLevel, false);
    // The slider runs opposite to the stored level: a LightLevel of 10 shows as 20, and Apply
    // turns 20 back into 10.
    c.lightLevel = r.Own("LightLevel", W::AddHSlider(nullptr, 0, 30, 30 - profile.LightLevel, 0, 0, 250), 15);
    r.Caption(R::get_LightLevelType());
    r.Choice("LightLevelType", {R::get_LightLevelTypeAbsolute(), R::get_LightLevelTypeMinimum()},
             &Profile::LightLevelType, 0, 150, 15);

    r.Section(box, R::get_VideoMisc());
    r.Check("EnableDeathScreen", R::get_EnableDeathScreen(), &Profile::EnableDeathScreen, true);
    r.Check("EnableBlackWhiteEffect", R::get_BlackWhiteModeForDeadPlayer(), &Profile::EnableBlackWhiteEffect,
            true, 15);
    // This value lives in Settings rather than Profile, so it can't be bound to a profile member
    // and gets its own line in an apply step.
    c.mouseThread = r.Own("RunMouseInASeparateThread",
                          W::AddCheckBox(nullptr, R::get_RunMouseInASeparateThread(),
                                         window.get_Settings().RunMouseInASeparateThread, 0, 0));
    r.Check("AuraOnMouse", R::get_AuraOnMouseTarget(), &Profile::AuraOnMouse, true);
    r.Caption(R::get_LivingWater());
    const std::int32_t water = profile.VesmarLivingWater;
    // Clamps the stored value to the two entries: below 1 shows entry 0, 1 and 2 show entries 0
    // and 1, and 3 or more shows entry 1.
    c.livingWater = r.Own("VesmarLivingWater",
                          W::AddCombobox(nullptr, detail,
                                         water < 1    ? 0
                                         : water <= 2 ? water - 1
                                                      : 1,
                                         0, 0, DetailWidth(detail)),
                          15);

    r.Section(box, R::get_VideoShadows());
    r.Check("ShadowsEnabled", R::get_Shadows(), &Profile::ShadowsEnabled, true);
    // Sets the statics check in under the shadows check. The indent stays in force until it is put
    // back to 0 below, so a row added between the two lines would be indented too.
    r.Current().Indent = 40;
    r.Check("ShadowsStatics", R::get_ShadowStatics(), &Profile::ShadowsStatics, true);
    r.Current().Indent = 0;
    r.Caption(R::get_TerrainShadowsLevel());
    r.Slider("TerrainShadowsLevel", 5, 25, &Profile::TerrainShadowsLevel, 15, 200, 15);
    r.EndSection();
}

// Apply moves and sizes the world view as the fields say, and sets its lock and the window's border.
void ApplyGameWindow(OptionsGump::Services& services, Profile& profile, const GameWindowRows& g) {
    // Without an open view nothing is moved or resized, but the lock, full-size and border choices
    // still reach the profile.
    const bool open = services.HasViewport && services.HasViewport();
    // Gives back the size the view really took, which may differ from the one asked for. Without
    // the service the asked size counts as applied.
    const auto resize = [&services](Platform::Point size) {
        return services.ResizeViewport ? services.ResizeViewport(size) : size;
    };
    // Stores the place MoveViewport reports, not the one requested, so the profile matches where
    // the view ended up.
    const auto move = [&services, &profile](Platform::Point at) {
        const Platform::Point placed = services.MoveViewport ? services.MoveViewport(at) : at;
        profile.GameWindowPosition = {placed.x, placed.y};
    };
    Platform::Rectangle bounds = Camera(services);
    // Comparing with the live bounds means that untouched fields cause no resize. Afterwards the
    // fields show the size that was applied.
    if (const Platform::Point size{Number(g.width), Number(g.height)};
        open && (size.x != bounds.width || size.y != bounds.height)) {
        const Platform::Point applied = resize(size);
        Show(g.width, applied.x);
        Show(g.height, applied.y);
    }
    // Read again because the resize may have changed the bounds that the place is compared with.
    bounds = Camera(services);
    if (const Platform::Point at{Number(g.x), Number(g.y)}; open && (at.x != bounds.x || at.y != bounds.y))
        move(at);
    // The lock, full-size and border choices act only when they differ from the profile, so the
    // profile must still hold the old value at each test.
    if (profile.GameWindowLock != g.lock->get_IsChecked()) {
        if (open && services.SetViewportMovable)
            services.SetViewportMovable(!g.lock->get_IsChecked());
        profile.GameWindowLock = g.lock->get_IsChecked();
    }
    // Comes after the fields, so switching full size replaces the size and place just applied from
    // them. Switching on takes the client area at -5, -5; switching off takes 600 by 480 at 20,
    // 20.
    if (profile.GameWindowFullSize != g.fullSize->get_IsChecked()) {
        Platform::Point size{0, 0};
        if (open && g.fullSize->get_IsChecked()) {
            size = resize(services.ClientSize ? services.ClientSize() : Platform::Point{});
            move({-5, -5});
        } else if (open) {
            size = resize({600, 480});
            move({20, 20});
        }
        // The place shown is the camera's after the move, while the size shown is what resize
        // returned.
        bounds = Camera(services);
        Show(g.x, bounds.x);
        Show(g.y, bounds.y);
        Show(g.width, size.x);
        Show(g.height, size.y);
        profile.GameWindowFullSize = g.fullSize->get_IsChecked();
    }
    if (profile.WindowBorderless != g.borderless->get_IsChecked()) {
        profile.WindowBorderless = g.borderless->get_IsChecked();
        if (services.SetWindowBorderless)
            services.SetWindowBorderless(profile.WindowBorderless);
    }
}

// Puts the page's controls on their defaults. The fields, checks and sliders set here take effect
// only through the apply steps; the zoom further down is the exception.
void ResetVideo(OptionsGump& window, const VideoControls& c) {
    Profile& profile = window.get_Profile();
    OptionsGump::Services& services = window.get_Services();
    c.rows->ResetAll();
    for (const auto& check : {c.game.fullSize, c.game.borderless, c.game.lock})
        check->set_IsChecked(false);
    Show(c.game.x, 20);
    Show(c.game.y, 20);
    Show(c.game.width, 600);
    Show(c.game.height, 480);
    c.screenZoom->set_Value(0);
    // Slider position 0 stands for a LightLevel of 30, as the slider holds 30 minus the level.
    c.lightLevel->set_Value(0);
    c.mouseThread->set_IsChecked(true);
    for (const auto& choice : {c.livingLight, c.livingWater}) {
        choice->Show(1);
        // The selection event is raised by hand so that listeners of the box hear of the reset.
        // Entry 1 is stored as 2 on Apply.
        std::int32_t index = 1;
        choice->OnOptionSelected.Raise(choice.get(), index);
    }
    // The zoom at once, kept even when the window is then cancelled.
    if (services.SetZoom)
        services.SetZoom(1.0f);
    profile.DefaultScale = 1.0f;
    // These two options are not built on this page. They are looked up by name, and a lookup that
    // finds nothing is skipped.
    if (const auto aura = window.Option<Controls::VesmarCheckbox>("PartyAura"))
        aura->set_IsChecked(true);
    if (const auto hue = window.Option<Controls::VesmarColorBox>("PartyAuraHue"))
        hue->Hue = 68;
}

} // namespace

// Gathers the controls in c, top down, then registers the apply steps and the defaults. Each
// callback copies c, so every control must be in it before the first one is registered; one
// assigned later would be null in the copies. The window and the profile are held by reference and
// must outlive the callbacks.
void OptionsPages::BuildVideo(OptionsGump& window) {
    using W = OptionsGump;
    using R = ResGumps;
    const auto area = window.AddPageArea(W::Video);
    Controls::Control* page = area.get();
    Profile& profile = window.get_Profile();
    VideoControls c;
    c.rows = std::make_shared<Rows>(window);
    Rows& r = *c.rows;

    const auto fpsLabel = W::AddLabel(page, R::get_FPS(), 5, 5);
    c.fps =
        W::AddHSlider(page, 12, 250, window.get_Settings().FPS, fpsLabel->X + fpsLabel->Width + 10, 5, 250);
    c.inactive = W::AddCheckBox(page, R::get_FPSInactive(), profile.ReduceFPSWhenInactive, c.fps->X,
                                W::Below(*fpsLabel, 10));
    window.Keep("FPS", c.fps);
    window.Keep("ReduceFPSWhenInactive", c.inactive);

    // The box starts with height 0 because its content isn't known yet; it asks for a new size
    // once all sections have added their rows.
    auto box = std::make_shared<Controls::DataBox>(5, W::Below(*c.inactive, 22), area->Width - 15, 0);
    area->Add(box);
    c.game = AddGameWindow(window, r, *box);
    AddZoom(window, r, *box, c);
    AddEffects(window, r, *box, c);
    box->WantsUpdateSize = true;

    window.AddApplyStep(2, [&window, &profile, c] {
        window.ApplyRefreshRate(c.fps->get_Value());
        profile.ReduceFPSWhenInactive = c.inactive->get_IsChecked();
    });
    window.AddApplyStep(9, [&window, c] { window.ApplyScreenZoom(c.screenZoom->get_Value()); });
    window.AddApplyStep(10, [&window, c] { window.ApplyDefaultZoom(c.defaultZoom->get_Value()); });
    window.AddApplyStep(13,
                        [&window, &profile, c] { ApplyGameWindow(window.get_Services(), profile, c.game); });
    window.AddApplyStep(14, [&window, &profile, c] {
        c.rows->CopyAll();
        // A negative index, meaning no selection, counts as entry 0. The stored value is therefore
        // 1 or 2.
        profile.VesmarLivingLight = std::max(0, c.livingLight->SelectedIndex) + 1;
        // Clamped before the cast, so the result always fits the 8-bit field: a slider at 25
        // stores 5.
        profile.LightLevel = std::uint8_t(std::clamp(30 - c.lightLevel->get_Value(), 0, 30));
        // Has to follow the lines above, because the light reads the profile they have just
        // filled.
        window.World.IsometricLight.ApplyProfile(&profile);
    });
    window.AddApplyStep(15, [&window, &profile, c] {
        window.ApplyMouseThread(c.mouseThread->get_IsChecked());
        profile.VesmarLivingWater = std::max(0, c.livingWater->SelectedIndex) + 1;
    });
    window.AddDefaults(W::Video, [&window, c] { ResetVideo(window, c); });
}

} // namespace Game::UI::Gumps
