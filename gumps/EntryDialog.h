// EntryDialog: a small modal window asking for one line of text: a caption, a text box and OK.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class StbTextBox;
}

class EntryDialog : public Game::UI::Gumps::Gump {
public:
    using Callback = std::function<void(const std::u16string& text)>;
    static constexpr std::int32_t OkButton = 0;

    // Centred in the client area.
    static std::shared_ptr<EntryDialog> Create(::World& world, std::int32_t width, std::int32_t height,
                                               const std::u16string& caption, Callback okCallback,
                                               const std::u16string& initialText = {});
    // Empty; Create lays it out.
    EntryDialog(::World& world, Callback okCallback);

    // OK hands the entered text to the callback and closes the window.
    void OnButtonClick(std::int32_t buttonId) override;

    std::shared_ptr<Game::UI::Controls::StbTextBox> TextBox;

private:
    void Build(std::int32_t width, std::int32_t height, const std::u16string& caption,
               const std::u16string& initialText);

    Callback ok_;
};
