// The settings window in a road test: the open window, its controls by property name, its Apply
// button and the profile.json that Apply writes, read back by a fresh load.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/ShardRoad.h"
#include "config/ConfigurationResolver.h"
#include "config/ProfileJsonContext.h"
#include "config/ProfileManager.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"

namespace AppTest {

// Looks the settings window up anew through the window manager on each call, so a step never works
// on a window kept from an earlier frame. Type, Field, Check and ApplyButton dereference that
// lookup directly and need the window to be open; Options answers null when it is not. Saved goes
// to the disk instead, which separates what Apply wrote from what the profile in memory holds.
class OptionsWindowRoadTest : public ShardRoadTest {
protected:
    using ShardRoadTest::ShardRoadTest;
    using OptionsGump = Game::UI::Gumps::OptionsGump;

    // A disposed window that the manager still lists counts as closed.
    static std::shared_ptr<OptionsGump> Options() {
        const std::shared_ptr<UIManager> windows = Windows();
        const auto window = windows ? windows->GetGump<OptionsGump>() : nullptr;
        return window && !window->get_IsDisposed() ? window : nullptr;
    }
    static std::optional<Profile> Saved() {
        return ConfigurationResolver::TryLoad(ProfileManager::CharacterFolder / "profile.json",
                                              ProfileJsonContext::get_Profile(), false);
    }
    static void Type(const char* field, std::u16string text) {
        Options()->Option<OptionsGump::InputField>(field)->SetText(std::move(text));
    }
    static std::u16string Field(const char* field) {
        return Options()->Option<OptionsGump::InputField>(field)->get_Text();
    }
    static void Check(const char* name, bool on) {
        Options()->Option<Game::UI::Controls::VesmarCheckbox>(name)->set_IsChecked(on);
    }
    // Apply is recognised by its ButtonId 2, not by its caption; null when no button has that id.
    static std::shared_ptr<Game::UI::Controls::VesmarButton> ApplyButton() {
        for (const auto& button : Options()->FindControls<Game::UI::Controls::VesmarButton>())
            if (button->ButtonId == 2)
                return button;
        return nullptr;
    }
};

} // namespace AppTest
