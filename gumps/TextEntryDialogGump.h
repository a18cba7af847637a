// TextEntryDialogGump: the server's text entry request: a caption, a description, one text box (digits
// only for style 2), OK and Cancel; either button answers with the text and both request ids.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class StbTextBox;
}

namespace Game::UI::Gumps {

class TextEntryDialogGump : public Gump {
public:
    static constexpr std::uint8_t DigitsStyle = 2;

    // Built by Create.
    TextEntryDialogGump(::World& world, std::uint32_t serial, std::int32_t x, std::int32_t y,
                        std::uint8_t buttonId, std::uint8_t parentId);
    // The dialog with its controls, the text box focused.
    static std::shared_ptr<TextEntryDialogGump> Create(::World& world, std::uint32_t serial, std::int32_t x,
                                                       std::int32_t y, std::uint8_t style,
                                                       std::int32_t maxLength, const std::u16string& caption,
                                                       const std::u16string& description,
                                                       std::uint8_t buttonId, std::uint8_t parentId);

    // 0 OK, 1 Cancel: the reply, then the dialog closes.
    void OnButtonClick(std::int32_t buttonId) override;

    std::shared_ptr<Controls::StbTextBox> get_TextBox() const { return textBox_; }

private:
    void Build(std::uint8_t style, std::int32_t maxLength, const std::u16string& caption,
               const std::u16string& description);

    std::uint8_t parentId_;
    std::uint8_t buttonId_;
    std::shared_ptr<Controls::StbTextBox> textBox_;
};

} // namespace Game::UI::Gumps
