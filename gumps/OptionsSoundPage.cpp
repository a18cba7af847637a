// OptionsSoundPage: page 2 of the settings window: sounds, music and login music with their volumes.
#include "base/text/ResGumps.h"
#include "config/Profile.h"
#include "config/Settings.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsPages.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarSlider.h"

namespace Game::UI::Gumps {

namespace {
// The volumes' column; the captions beside them wrap before it.
constexpr std::int32_t SliderX = 120;
} // namespace

// Each row hangs from the check box above it through Below, so a caption that wraps pushes the
// later rows down. The login music pair is read from and written to Settings, while the other
// controls belong to the profile. The controls are shared by the window and by the two closures
// registered at the end, which run long after this function has returned.
void OptionsPages::BuildSound(OptionsGump& window) {
    using W = OptionsGump;
    const auto area = window.AddPageArea(W::Sound);
    Controls::Control* page = area.get();
    Profile& profile = window.get_Profile();
    Settings& settings = window.get_Settings();

    const auto sounds = W::AddCheckBox(page, ResGumps::get_Sounds(), profile.EnableSound, 5, 5, SliderX);
    // The slider takes its Y from its check box, 2 pixels lower, so the two stay on one row
    // wherever that row ends up.
    const auto soundVolume = W::AddHSlider(page, 0, 100, profile.SoundVolume, SliderX, sounds->Y + 2, 200);
    const auto music =
        W::AddCheckBox(page, ResGumps::get_Music(), profile.EnableMusic, 5, W::Below(*sounds), SliderX);
    const auto musicVolume = W::AddHSlider(page, 0, 100, profile.MusicVolume, SliderX, music->Y + 2, 200);
    const auto login =
        W::AddCheckBox(page, ResGumps::get_LoginMusic(), settings.LoginMusic, 5, W::Below(*music), SliderX);
    const auto loginVolume =
        W::AddHSlider(page, 0, 100, settings.LoginMusicVolume, SliderX, login->Y + 2, 200);
    const auto footsteps = W::AddCheckBox(page, ResGumps::get_PlayFootsteps(), profile.EnableFootstepsSound,
                                          5, W::Below(*login));
    const auto combat =
        W::AddCheckBox(page, ResGumps::get_CombatMusic(), profile.EnableCombatMusic, 5, W::Below(*footsteps));
    const auto background = W::AddCheckBox(page, ResGumps::get_ReproduceSoundsAndMusic(),
                                           profile.ReproduceSoundsInBackground, 5, W::Below(*combat));

    // The names match the properties the controls show, though the copying below goes through the
    // captured pointers and not through these names.
    window.Keep("EnableSound", sounds);
    window.Keep("SoundVolume", soundVolume);
    window.Keep("EnableMusic", music);
    window.Keep("MusicVolume", musicVolume);
    window.Keep("LoginMusic", login);
    window.Keep("LoginMusicVolume", loginVolume);
    window.Keep("EnableFootstepsSound", footsteps);
    window.Keep("EnableCombatMusic", combat);
    window.Keep("ReproduceSoundsInBackground", background);

    // Profile and settings are captured by reference, so the step writes to the live objects; the
    // controls are captured as shared pointers.
    window.AddApplyStep(7, [&window, &profile, &settings, sounds, soundVolume, music, musicVolume, login,
                            loginVolume, footsteps, combat, background] {
        profile.EnableSound = sounds->get_IsChecked();
        // The volume is stored whether or not its box is checked, so switching sound off doesn't
        // lose the level.
        profile.SoundVolume = soundVolume->get_Value();
        profile.EnableMusic = music->get_IsChecked();
        profile.MusicVolume = musicVolume->get_Value();
        profile.EnableFootstepsSound = footsteps->get_IsChecked();
        profile.EnableCombatMusic = combat->get_IsChecked();
        profile.ReproduceSoundsInBackground = background->get_IsChecked();
        settings.LoginMusicVolume = loginVolume->get_Value();
        settings.LoginMusic = login->get_IsChecked();
        // Comes last, when the switches and volumes above have been stored; called earlier, it
        // would run while some of them still held their old values.
        window.ApplySound();
    });
    // Changes the controls alone: profile and settings keep their values until the apply step
    // copies the new state.
    window.AddDefaults(W::Sound, [sounds, soundVolume, music, musicVolume, login, loginVolume, footsteps,
                                  combat, background] {
        sounds->set_IsChecked(true);
        soundVolume->set_Value(100);
        music->set_IsChecked(true);
        musicVolume->set_Value(100);
        login->set_IsChecked(true);
        loginVolume->set_Value(100);
        footsteps->set_IsChecked(true);
        combat->set_IsChecked(true);
        background->set_IsChecked(false);
        // Must follow the resets above, since visibility is taken from the boxes' new state; both
        // were just checked, so both sliders show.
        soundVolume->IsVisible = sounds->get_IsChecked();
        musicVolume->IsVisible = music->get_IsChecked();
    });
}

} // namespace Game::UI::Gumps
