// OptionsGumpControls: the settings window's section, font column and text field.
#include "gumps/OptionsGumpControls.h"

#include <algorithm>

#include "base/fonts/FontsLoader.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/UIRenderLists.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarRadioButton.h"

using Game::UI::Controls::VesmarPalette;

namespace Game::UI::Gumps {

using Controls::Control;

// Builds three controls for the settings window. Create makes the object and then runs a private
// Build, because the default constructor leaves the inner controls unset. A section stacks its
// rows in one content box: Add asks NextRowY for the next free line, and AddRight falls back on
// Add when a row grows too long. The font column stores its buttons in slots numbered by font, so
// a slot's index is the answer to which font is chosen. The text field hands text calls to its
// inner box and draws its children inside a clip.
std::shared_ptr<OptionsGump::SettingsSection>
OptionsGump::SettingsSection::Create(const std::u16string& title, std::int32_t width) {
    auto section = std::make_shared<SettingsSection>();
    section->Build(title, width);
    return section;
}

// The title's measured height places everything under it: with a 20 pixel title the rule lies at y
// 20, the content box at 24, and Height starts at 21. Control::Add is named in full because the
// section's own Add puts controls into content_, which is still null while the title is added.
void OptionsGump::SettingsSection::Build(const std::u16string& title, std::int32_t width) {
    CanMove = true;
    AcceptsMouse = true;
    auto label = std::make_shared<Controls::Label>(title, true, VesmarPalette::Heading, 0, 1,
                                                   FontStyle::Outline, TEXT_ALIGN_TYPE::Left);
    label->X = 5;
    Control::Add(label);
    const std::int32_t titleHeight = label->Height;
    Control::Add(std::make_shared<Controls::VesmarPanel>(0, titleHeight, width - 30, 1));
    content_ = std::make_shared<Controls::DataBox>(15, titleHeight + 4, 0, 0);
    Control::Add(content_);
    Width = width;
    Height = titleHeight + 1;
}

// Walks back from the newest child, skipping hidden and disposed ones, and goes on only while the
// bottoms get larger. With a last child at y 40 and 20 high (bottom 62), one before it at y 40 and
// 25 high (67), and one at y 20 and 18 high (40), the walk stops at 40 and returns 67. An empty
// box gives 0.
std::int32_t OptionsGump::SettingsSection::NextRowY() const {
    const auto& children = content_->get_Children();
    std::int32_t bottom = 0;
    bool found = false;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Control& child = **it;
        if (!child.IsVisible || child.get_IsDisposed())
            continue;
        const std::int32_t b = child.Y + child.Height + 2;
        if (!found) {
            bottom = b;
            found = true;
        } else if (b > bottom) {
            bottom = b;
        } else {
            break;
        }
    }
    return bottom;
}

std::shared_ptr<Control> OptionsGump::SettingsSection::Add(std::shared_ptr<Control> control,
                                                           std::int32_t page) {
    control->X = Indent;
    // A checkbox is wrapped before its Height is added to the section's below, since wrapping can
    // make it taller. In a section 400 wide with the content at x 15 and no indent, the caption
    // gets 375 pixels.
    if (auto* box = dynamic_cast<Controls::VesmarCheckbox*>(control.get()))
        box->WrapCaption(Width - content_->X - 10 - Indent);
    // Must come before content_->Add, or the control would count itself as the last row.
    control->Y = NextRowY();
    content_->Add(control, page);
    content_->WantsUpdateSize = true;
    Height += control->Height + 2;
    return control;
}

std::shared_ptr<Control> OptionsGump::SettingsSection::AddRight(std::shared_ptr<Control> control,
                                                                std::int32_t gap) {
    const auto& children = content_->get_Children();
    const auto last = std::find_if(children.rbegin(), children.rend(), [](const std::shared_ptr<Control>& c) {
        return c->IsVisible && !c->get_IsDisposed();
    });
    // With no visible child there is no row to join, so the control starts the first one.
    if (last == children.rend()) {
        control->X = Indent;
        control->Y = 0;
    } else {
        // The limit tested below is Width less the content's x less 4: 381 for a section 400 wide
        // with its content at x 15. A last control ending at 295 with a gap of 5 puts a 90 pixel
        // control at 300 to 390, which is too long.
        control->X = (*last)->X + (*last)->Width + gap;
        control->Y = (*last)->Y;
        // A row too long for the page goes on under the previous control; the page's scroll bar
        // covers the last pixels of the section. A caption beside the row's first control goes on
        // with the control it names.
        if (control->X + control->Width > Width - content_->X - 4) {
            // A copy, not the iterator, because the removal below changes the list the iterator
            // points into; it also keeps the label alive between Remove and Add. A label already
            // at the indent stays where it is, and only the control moves down.
            const std::shared_ptr<Control> caption = *last;
            if (!dynamic_cast<Controls::Label*>(caption.get()) || caption->X <= Indent)
                return Add(std::move(control));
            // Taken out first so that NextRowY, called by Add, no longer measures the label at its
            // old place.
            content_->Remove(caption);
            Add(caption);
            control->X = caption->X + caption->Width + gap;
            control->Y = caption->Y;
        }
    }
    content_->Add(control);
    content_->WantsUpdateSize = true;
    return control;
}

std::shared_ptr<OptionsGump::FontSelector> OptionsGump::FontSelector::Create(std::int32_t fontCount,
                                                                             std::uint8_t selectedFont,
                                                                             const std::u16string& text) {
    auto column = std::make_shared<FontSelector>();
    column->Build(fontCount, selectedFont, text);
    return column;
}

// Without a font loader the column stays empty. A selected font that has no button leaves every
// button as it was made.
void OptionsGump::FontSelector::Build(std::int32_t fontCount, std::uint8_t selectedFont,
                                      const std::u16string& text) {
    CanMove = false;
    CanCloseWithRightClick = false;
    FontsLoader* fonts = RenderedText::GetServices().Fonts;
    std::int32_t y = 0;
    for (std::int32_t i = 0; i < std::min(fontCount, MaxFonts); ++i) {
        // A missing font takes no space but keeps its number: if fonts 0 and 2 exist and 1 does
        // not, the buttons stand at y 0 and 25 in slots 0 and 2. The MaxFonts bound on the loop
        // keeps the index inside the array.
        if (!fonts || !fonts->UnicodeFontExists(std::uint8_t(i)))
            continue;
        auto button = std::make_shared<Controls::VesmarRadioButton>(0, text, std::uint8_t(i), TextHue);
        button->X = 0;
        button->Y = y;
        button->Tag = i;
        buttons_[std::size_t(i)] = button;
        Control::Add(button);
        if (i == selectedFont)
            button->set_IsChecked(true);
        y += 25;
    }
}

std::uint8_t OptionsGump::FontSelector::GetSelectedFont() const {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] && buttons_[i]->get_IsChecked())
            return std::uint8_t(i);
    return NoFont;
}

// NoFont lies beyond the last slot, so a result of GetSelectedFont can be handed back here even
// when nothing was chosen.
void OptionsGump::FontSelector::SetSelectedFont(std::uint8_t font) {
    if (font < buttons_.size() && buttons_[font])
        buttons_[font]->set_IsChecked(true);
}

std::shared_ptr<OptionsGump::InputField>
OptionsGump::InputField::Create(std::int32_t, std::uint8_t font, std::uint16_t hue, bool unicode,
                                std::int32_t width, std::int32_t height, std::int32_t maxWidth,
                                std::int32_t maxLength) {
    auto field = std::make_shared<InputField>();
    field->Build(font, hue, unicode, width, height, maxWidth, maxLength);
    return field;
}

void OptionsGump::InputField::Build(std::uint8_t font, std::uint16_t hue, bool unicode, std::int32_t width,
                                    std::int32_t height, std::int32_t maxWidth, std::int32_t maxLength) {
    WantsUpdateSize = false;
    ClipsChildren = true;
    Width = width;
    Height = height;
    auto panel = std::make_shared<Controls::VesmarPanel>(0, 0, width, height);
    panel->Inset = true;
    // The frame goes in before the text box, so AddToRenderLists gives it the lower depth and the
    // text lies over it.
    Control::Add(panel);
    textBox_ = std::make_shared<Controls::StbTextBox>(font, maxLength, maxWidth, unicode, FontStyle(0x48),
                                                      hue, TEXT_ALIGN_TYPE::Left);
    textBox_->X = 4;
    textBox_->Y = 4;
    // Leaves a 4 pixel margin on both sides: a field 100 wide has a text box of 92.
    textBox_->Width = width - 8;
    textBox_->Height = height - 8;
    Control::Add(textBox_);
}

bool OptionsGump::InputField::get_AcceptKeyboardInput() const {
    return textBox_->get_AcceptKeyboardInput() && textBox_->IsEditable;
}

std::u16string OptionsGump::InputField::get_Text() const {
    return textBox_->get_Text();
}

void OptionsGump::InputField::SetText(const std::u16string& text) {
    textBox_->SetText(text);
}

bool OptionsGump::InputField::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                               float& depth) {
    if (get_IsDisposed())
        return false;
    const float at = depth;
    // The queued closure may run after this call, so it holds the field alive. shared_from_this
    // needs the field to be owned by a shared_ptr already, as Create's result is.
    const std::shared_ptr<Control> hold = shared_from_this();
    lists.AddGumpNoAtlas([this, hold, x, y, at](EldmoorBatcher2D& batcher) {
        if (!batcher.ClipBegin(x, y, Width, Height))
            return false;
        // The children go into a list of their own, drawn at once between ClipBegin and ClipEnd;
        // in the outer list they would be drawn outside the clip.
        UIRenderLists content;
        float running = at;
        for (std::size_t i = 0; i < get_Children().size(); ++i) {
            const std::shared_ptr<Control> child = get_Children()[i];
            if (!child->IsVisible)
                continue;
            running += 0.01f;
            child->AddToRenderLists(content, x + child->X, y + child->Y, running);
        }
        content.Draw(batcher);
        batcher.ClipEnd();
        return true;
    });
    // The closure works on its own copy of the depth, so the caller's is moved on here, one step
    // per child, hidden ones included. With two visible children from depth 1.00, the steps are
    // 1.01 and 1.02, and the caller goes on from 1.02.
    depth += 0.01f * float(get_Children().size());
    return true;
}

} // namespace Game::UI::Gumps
