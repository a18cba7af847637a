// OptionsPlainRows: placing, filling, copying and resetting the rows of a plain settings page.
#include "gumps/OptionsPlainRows.h"

#include <algorithm>

#include "gumps/OptionsPageRows.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarNiceButton.h"

namespace Game::UI::Gumps::OptionsPages {

using namespace Game::UI::Controls;

// Lays out a plain page from top to bottom: PlainRows keeps the next row's top in Y, and whatever
// it places moves Y down for the row after. Check boxes and drop-downs queue closures that CopyAll
// and ResetAll run in the order they were added, along with those from OnApply and OnReset. This
// function makes the buttons: a throwaway label measures the text first, because the width must be
// known at construction. With minWidth 140, a text 130 wide gives 150 and one 80 wide gives 140.
std::shared_ptr<VesmarNiceButton> ActionButton(const std::u16string& text, std::int32_t x, std::int32_t y,
                                               std::int32_t height, std::int32_t minWidth) {
    const Label probe(text, true, OptionsGump::TextHue, 0, 1);
    auto button = std::make_shared<VesmarNiceButton>(x, y, std::max(minWidth, probe.Width + 20), height, 1, text, 0,
                                                     TEXT_ALIGN_TYPE::Center, OptionsGump::TextHue, true, 1);
    button->Parameter = -1;
    button->Selectable = false;
    return button;
}

// The result holds plain references to the window and the new area and owns neither, so both must
// outlive its use.
std::shared_ptr<PlainRows> PlainRows::ForPage(OptionsGump& window, std::int32_t page) {
    return std::make_shared<PlainRows>(window, *window.AddPageArea(page));
}

std::shared_ptr<VesmarNiceButton> PlainRows::Button(const char* name, const std::u16string& text, std::int32_t gap,
                                                    std::int32_t height, std::int32_t minWidth) {
    // Y already includes the usual gap of 5, so that is taken off before the wanted gap is added:
    // with Y at 50, a gap of 20 gives 65 and a gap of 5 gives 50.
    auto button = ActionButton(text, 5, Y - 5 + gap, height, minWidth);
    page_.Add(button);
    Grow(*button);
    Keep(name, button);
    return button;
}

void ResetChoice(VesmarCombobox& box, std::int32_t index) {
    box.Show(index);
    box.OnOptionSelected.Raise(&box, index);
}

// Taking the larger value means a short control placed beside a tall one can't pull the next row
// up into it.
void PlainRows::Grow(const Control& control, std::int32_t gap) {
    Y = std::max(Y, OptionsGump::Below(control, gap));
}

void PlainRows::Keep(const char* name, std::shared_ptr<Control> control) {
    window_.Keep(name, std::move(control));
}

std::shared_ptr<VesmarCheckbox> PlainRows::Check(const char* name, const std::u16string& text,
                                                 bool Profile::*property, std::optional<bool> reset,
                                                 std::int32_t x, std::int32_t gap) {
    Profile& profile = window_.get_Profile();
    auto box = OptionsGump::AddCheckBox(&page_, text, profile.*property, x, Y - 5 + gap);
    Y = OptionsGump::Below(*box);
    Keep(name, box);
    // The closure shares ownership of the box, so the control is still there when Apply runs.
    copies_.push_back([&profile, property, box] { profile.*property = box->get_IsChecked(); });
    if (reset)
        resets_.push_back([box, value = *reset] { box->set_IsChecked(value); });
    return box;
}

std::shared_ptr<Label> PlainRows::Caption(const std::u16string& text, std::int32_t x, std::int32_t gap) {
    auto label = OptionsGump::AddLabel(&page_, text, x, Y - 5 + gap);
    Y = OptionsGump::Below(*label);
    return label;
}

// Unlike Check, this leaves the box without a parent at (0, 0) and Y unchanged; the caller places
// it, for instance with Beside, which sets its position and grows the row.
std::shared_ptr<VesmarCombobox> PlainRows::Choice(const char* name, std::vector<std::u16string> items,
                                                  std::int32_t Profile::*property,
                                                  std::optional<std::int32_t> reset, std::int32_t width) {
    Profile& profile = window_.get_Profile();
    const std::int32_t shown = ShownIndex(profile.*property, items.size());
    auto box = OptionsGump::AddCombobox(nullptr, std::move(items), shown, 0, 0, width);
    Keep(name, box);
    copies_.push_back([&profile, property, box] { profile.*property = std::max(0, box->SelectedIndex); });
    if (reset)
        resets_.push_back([box, value = *reset] { ResetChoice(*box, value); });
    return box;
}

void PlainRows::CopyAll() const {
    for (const auto& copy : copies_)
        copy();
}

void PlainRows::ResetAll() const {
    for (const auto& reset : resets_)
        reset();
}

} // namespace Game::UI::Gumps::OptionsPages
