// OptionsPageRows: placing, filling, copying and resetting the rows of a settings page.
#include "gumps/OptionsPageRows.h"

#include <algorithm>

#include "ui/controls/DataBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarColorBox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarSlider.h"

namespace Game::UI::Gumps::OptionsPages {

using namespace Game::UI::Controls;

// Builds a settings page as a chain of sections: Section closes the one before and opens the next,
// and the row methods fill it through Place, which needs an open section because it dereferences
// section_. Property rows also leave a closure that copies the control into the profile and, when
// given a default, one that resets the control; CopyAll and ResetAll run them later. The old
// section must be closed before the new one is placed, since its final height sets the new Y: one
// at Y 0 and 150 high puts the next at 190.
OptionsGump::SettingsSection& Rows::Section(DataBox& box, const std::u16string& title) {
    EndSection();
    section_ = OptionsGump::AddSettingsSection(box, title);
    section_->X = 0;
    section_->Y = previous_ ? previous_->Y + previous_->Height + 40 : 0;
    return *section_;
}

// Does nothing when no section is open. The last section of a page has no later Section call to
// close it, so the caller ends it here to get its final height.
void Rows::EndSection() {
    if (!section_)
        return;
    // A row beside a taller control adds no height of its own; the section measures its rows.
    section_->Height = std::max(section_->Height, section_->get_Content()->Y + section_->NextRowY());
    // Emptying section_ makes a repeated call return early, while previous_ keeps the position and
    // height the next section needs.
    previous_ = std::exchange(section_, nullptr);
}

std::shared_ptr<Control> Rows::Place(std::shared_ptr<Control> control, std::int32_t right) {
    if (right == Below)
        return section_->Add(std::move(control));
    return section_->AddRight(std::move(control), right);
}

std::shared_ptr<Label> Rows::Caption(const std::u16string& text, std::int32_t right) {
    auto label = OptionsGump::AddLabel(nullptr, text, 0, 0);
    Place(label, right);
    return label;
}

// An empty reset is dropped here, so ResetAll can call what it holds without testing it; such a
// row still gets its copy step.
void Rows::Remember(const char* name, std::shared_ptr<Control> control, std::function<void()> copy,
                    std::function<void()> reset) {
    window_.Keep(name, std::move(control));
    copies_.push_back(std::move(copy));
    if (reset)
        resets_.push_back(std::move(reset));
}

std::shared_ptr<VesmarCheckbox> Rows::Check(const char* name, const std::u16string& text,
                                            bool Profile::*property, std::optional<bool> reset,
                                            std::int32_t right) {
    auto box = OptionsGump::AddCheckBox(nullptr, text, profile_.*property, 0, 0);
    Place(box, right);
    // Capturing this local reference binds the closure to the profile itself, not to the Rows
    // object, so it stays valid after the method returns.
    Profile& profile = profile_;
    Remember(
        name, box, [&profile, property, box] { profile.*property = box->get_IsChecked(); },
        reset ? std::function<void()>([box, value = *reset] { box->set_IsChecked(value); }) : nullptr);
    return box;
}

std::shared_ptr<VesmarCombobox> Rows::Choice(const char* name, std::vector<std::u16string> items,
                                             std::int32_t Profile::*property,
                                             std::optional<std::int32_t> reset, std::int32_t width,
                                             std::int32_t right) {
    const std::int32_t shown = ShownIndex(profile_.*property, items.size());
    auto box = OptionsGump::AddCombobox(nullptr, std::move(items), shown, 0, 0, width);
    Place(box, right);
    Profile& profile = profile_;
    // A negative SelectedIndex is stored as 0, the first item.
    Remember(
        name, box, [&profile, property, box] { profile.*property = std::max(0, box->SelectedIndex); },
        reset ? std::function<void()>([box, value = *reset] {
            box->Show(value);
            // The captured value is const inside the lambda, so the event gets a changeable local
            // copy.
            std::int32_t index = value;
            box->OnOptionSelected.Raise(box.get(), index);
        })
              : nullptr);
    return box;
}

std::shared_ptr<VesmarSlider> Rows::Slider(const char* name, std::int32_t min, std::int32_t max,
                                           std::int32_t Profile::*property, std::optional<std::int32_t> reset,
                                           std::int32_t width, std::int32_t right) {
    auto slider = OptionsGump::AddHSlider(nullptr, min, max, profile_.*property, 0, 0, width);
    Place(slider, right);
    Profile& profile = profile_;
    Remember(
        name, slider, [&profile, property, slider] { profile.*property = slider->get_Value(); },
        reset ? std::function<void()>([slider, value = *reset] { slider->set_Value(value); }) : nullptr);
    return slider;
}

std::shared_ptr<VesmarColorBox> Rows::Colour(const char* name, const std::u16string& text,
                                             std::uint16_t Profile::*property,
                                             std::optional<std::uint16_t> reset) {
    auto box = window_.AddColorBox(nullptr, 0, 0, profile_.*property, text);
    Place(box);
    // The gap of 6 puts the caption on the row that the box has just opened.
    Caption(text, 6);
    Profile& profile = profile_;
    Remember(
        name, box, [&profile, property, box] { profile.*property = box->Hue; },
        reset ? std::function<void()>([box, value = *reset] { box->Hue = value; }) : nullptr);
    return box;
}

void Rows::CopyAll() const {
    for (const auto& copy : copies_)
        copy();
}

// Rows made without a default keep their current state.
void Rows::ResetAll() const {
    for (const auto& reset : resets_)
        reset();
}

} // namespace Game::UI::Gumps::OptionsPages
