// OptionsPageRows: the rows of a settings page built from sections: each row's control is placed
// in the current section, filled from its profile property, and remembered so that Apply copies
// it back and Defaults resets it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/Profile.h"
#include "gumps/OptionsGump.h"
#include "gumps/OptionsGumpControls.h"

namespace Game::UI::Controls {
class DataBox;
}

namespace Game::UI::Gumps::OptionsPages {

class Rows {
public:
    // Under the previous row; a gap of 0 or more puts the control right of the previous one.
    static constexpr std::int32_t Below = -1;

    explicit Rows(OptionsGump& window) : window_(window), profile_(window.get_Profile()) {}

    // A titled section in the box, 40 pixels under the section before it.
    OptionsGump::SettingsSection& Section(Controls::DataBox& box, const std::u16string& title);
    // Closes the section shown last: it is as high as its rows.
    void EndSection();
    OptionsGump::SettingsSection& Current() { return *section_; }

    std::shared_ptr<Controls::Control> Place(std::shared_ptr<Controls::Control> control,
                                             std::int32_t right = Below);
    // Placed and kept by the window under the name; Apply and Defaults are the caller's.
    template <typename T>
    std::shared_ptr<T> Own(const char* name, std::shared_ptr<T> control, std::int32_t right = Below) {
        Place(control, right);
        window_.Keep(name, control);
        return control;
    }
    std::shared_ptr<Controls::Label> Caption(const std::u16string& text, std::int32_t right = Below);
    // Each row's control is kept by the window under the name given.
    std::shared_ptr<Controls::VesmarCheckbox> Check(const char* name, const std::u16string& text,
                                                    bool Profile::*property, std::optional<bool> reset,
                                                    std::int32_t right = Below);
    // A stored value outside the items shows the first item, which Apply then writes.
    std::shared_ptr<Controls::VesmarCombobox> Choice(const char* name, std::vector<std::u16string> items,
                                                     std::int32_t Profile::*property,
                                                     std::optional<std::int32_t> reset, std::int32_t width,
                                                     std::int32_t right);
    std::shared_ptr<Controls::VesmarSlider> Slider(const char* name, std::int32_t min, std::int32_t max,
                                                   std::int32_t Profile::*property,
                                                   std::optional<std::int32_t> reset, std::int32_t width,
                                                   std::int32_t right);
    // The colour box with its caption to its right.
    std::shared_ptr<Controls::VesmarColorBox> Colour(const char* name, const std::u16string& text,
                                                     std::uint16_t Profile::*property,
                                                     std::optional<std::uint16_t> reset);

    // What Apply copies and what Defaults sets, for the rows made so far.
    void CopyAll() const;
    void ResetAll() const;

private:
    void Remember(const char* name, std::shared_ptr<Controls::Control> control, std::function<void()> copy,
                  std::function<void()> reset);

    OptionsGump& window_;
    Profile& profile_;
    std::shared_ptr<OptionsGump::SettingsSection> section_;
    std::shared_ptr<OptionsGump::SettingsSection> previous_;
    std::vector<std::function<void()>> copies_;
    std::vector<std::function<void()>> resets_;
};

// The index that a drop-down of `count` items shows for a stored value: values outside show 0.
inline std::int32_t ShownIndex(std::int32_t value, std::size_t count) {
    return value >= 0 && std::size_t(value) < count ? value : 0;
}

} // namespace Game::UI::Gumps::OptionsPages
