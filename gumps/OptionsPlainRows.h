// OptionsPlainRows: the rows of a settings page that is a plain list in its scroll area: each
// control goes on the next row (or beside the last one), is filled from its profile property and
// kept by the window under the property's name, so that Apply copies it back and Defaults resets it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/Profile.h"
#include "gumps/OptionsGump.h"

namespace Game::UI::Controls {
class VesmarNiceButton;
}

namespace Game::UI::Gumps::OptionsPages {

class PlainRows {
public:
    PlainRows(OptionsGump& window, Controls::Control& page) : window_(window), page_(page) {}
    // The rows of a new page area on the page.
    static std::shared_ptr<PlainRows> ForPage(OptionsGump& window, std::int32_t page);

    // The top of the next row with the usual gap of 5 (the first row's top).
    std::int32_t Y = 5;

    // A check box at x on the next row, `gap` pixels below the previous one.
    std::shared_ptr<Controls::VesmarCheckbox> Check(const char* name, const std::u16string& text,
                                                    bool Profile::*property, std::optional<bool> reset,
                                                    std::int32_t x = 5, std::int32_t gap = 5);
    std::shared_ptr<Controls::Label> Caption(const std::u16string& text, std::int32_t x,
                                             std::int32_t gap = 5);
    // Placed `gap` pixels right of the control, on its row; the row grows to hold it.
    template <typename T>
    std::shared_ptr<T> Beside(const Controls::Control& left, std::shared_ptr<T> control,
                              std::int32_t gap = 5) {
        control->X = left.X + left.Width + gap;
        control->Y = left.Y;
        // Too long for the row: it goes under the control instead.
        if (control->X + control->Width > OptionsGump::RowEnd(page_)) {
            control->X = left.X;
            control->Y = OptionsGump::Below(left, 2);
        }
        page_.Add(control);
        Grow(*control);
        return control;
    }
    // A drop-down showing an int property; a stored value outside the items shows the first.
    std::shared_ptr<Controls::VesmarCombobox> Choice(const char* name, std::vector<std::u16string> items,
                                                     std::int32_t Profile::*property,
                                                     std::optional<std::int32_t> reset, std::int32_t width);
    // The next row starts below the control, whatever stood lower before.
    void Grow(const Controls::Control& control, std::int32_t gap = 5);
    void Keep(const char* name, std::shared_ptr<Controls::Control> control);
    // A button that acts at once, `gap` pixels below the previous row, as wide as its text + 20 but
    // at least `minWidth`; its click reaches the window as an id the window ignores.
    std::shared_ptr<Controls::VesmarNiceButton> Button(const char* name, const std::u16string& text,
                                                       std::int32_t gap, std::int32_t height,
                                                       std::int32_t minWidth);
    Controls::Control& get_Page() { return page_; }

    void OnApply(std::function<void()> copy) { copies_.push_back(std::move(copy)); }
    void OnReset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }
    void CopyAll() const;
    void ResetAll() const;

private:
    OptionsGump& window_;
    Controls::Control& page_;
    std::vector<std::function<void()>> copies_;
    std::vector<std::function<void()>> resets_;
};

// A button of the settings window's look at (x, y) that acts at once.
std::shared_ptr<Controls::VesmarNiceButton> ActionButton(const std::u16string& text, std::int32_t x,
                                                         std::int32_t y, std::int32_t height,
                                                         std::int32_t minWidth);

// The drop-down shows the index and raises its option event, as a choice of the player would.
void ResetChoice(Controls::VesmarCombobox& box, std::int32_t index);

} // namespace Game::UI::Gumps::OptionsPages
