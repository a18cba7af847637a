// OptionsGumpControls: the settings window's own controls: a titled section of option rows, a
// column of font samples to choose from, and a framed text field that clips its text.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gumps/OptionsGump.h"
#include "ui/Control.h"

namespace Game::UI::Controls {
class DataBox;
class StbTextBox;
class VesmarRadioButton;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class OptionsGump::SettingsSection : public Controls::Control {
public:
    static std::shared_ptr<SettingsSection> Create(const std::u16string& title, std::int32_t width);
    SettingsSection() = default;

    // Under the last row (the tallest of a side-by-side row counts) at the current indent.
    std::shared_ptr<Controls::Control> Add(std::shared_ptr<Controls::Control> control, std::int32_t page = 0);
    // Right of the content's last visible child, on its row.
    std::shared_ptr<Controls::Control> AddRight(std::shared_ptr<Controls::Control> control, std::int32_t gap = 5);

    // Where the next row starts in the content box.
    std::int32_t NextRowY() const;
    const std::shared_ptr<Controls::DataBox>& get_Content() const { return content_; }

    std::int32_t Indent = 0;

private:
    void Build(const std::u16string& title, std::int32_t width);

    std::shared_ptr<Controls::DataBox> content_;
};

class OptionsGump::FontSelector : public Controls::Control {
public:
    static constexpr std::int32_t MaxFonts = 20;
    static constexpr std::uint8_t NoFont = 255;

    // One radio button per loaded Unicode font below fontCount (at most 20), 25 pixels apart, each
    // writing the text in its font; the selected font's button starts on.
    static std::shared_ptr<FontSelector> Create(std::int32_t fontCount, std::uint8_t selectedFont,
                                                const std::u16string& text);
    FontSelector() = default;

    // The first font whose button is on; 255 when none is.
    std::uint8_t GetSelectedFont() const;
    // Switches the font's button on (raising its event); a font without a button changes nothing.
    void SetSelectedFont(std::uint8_t font);
    const std::shared_ptr<Controls::VesmarRadioButton>& ButtonOf(std::size_t font) const { return buttons_.at(font); }

private:
    void Build(std::int32_t fontCount, std::uint8_t selectedFont, const std::u16string& text);

    std::array<std::shared_ptr<Controls::VesmarRadioButton>, MaxFonts> buttons_{};
};

class OptionsGump::InputField : public Controls::Control {
public:
    static std::shared_ptr<InputField> Create(std::int32_t id, std::uint8_t font, std::uint16_t hue, bool unicode,
                                              std::int32_t width, std::int32_t height, std::int32_t maxWidth,
                                              std::int32_t maxLength);
    InputField() = default;

    bool get_AcceptKeyboardInput() const override;
    // The children drawn inside a clipped region of the field.
    bool AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) override;

    std::u16string get_Text() const;
    void SetText(const std::u16string& text);
    const std::shared_ptr<Controls::StbTextBox>& get_TextBox() const { return textBox_; }

private:
    void Build(std::uint8_t font, std::uint16_t hue, bool unicode, std::int32_t width, std::int32_t height,
               std::int32_t maxWidth, std::int32_t maxLength);

    std::shared_ptr<Controls::StbTextBox> textBox_;
};

} // namespace Game::UI::Gumps
