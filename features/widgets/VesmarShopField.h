// VesmarShopField: the product's framed text entry, with a hint shown while it is empty and
// unfocused.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "ui/Control.h"

namespace Game::UI::Controls {
class Label;
class StbTextBox;
} // namespace Game::UI::Controls

// Made through Create: the panel, the box and the hint join the field once it is in shared ownership.
class VesmarShopField : public Game::UI::Controls::Control {
public:
    using Event = Game::UI::Controls::ControlEvent<std::monostate>;

    // At most `maxChars` characters; numbers only when asked; no hint for an empty one. A password
    // field draws stars in place of its text.
    static std::shared_ptr<VesmarShopField> Create(std::int32_t width, std::int32_t height,
                                                   const std::u16string& hint, std::int32_t maxChars,
                                                   bool numbersOnly, bool password = false);

    std::u16string get_Text() const;
    // Raised after every change of the text.
    Token add_TextChanged(Event::Handler handler) { return TextChanged.Add(std::move(handler)); }
    // Raised when the text box loses the keyboard focus.
    Token add_Blurred(Event::Handler handler) { return Blurred.Add(std::move(handler)); }
    // The hint shows exactly while the text is empty and the box is not the keyboard focus.
    void UpdateHint();
    // Gives the box the keyboard focus, taking it anew when the focus slot names the box but the box
    // lost it.
    void EnsureFocus();

    void OnMouseDown(std::int32_t x, std::int32_t y, MouseButtonType button) override;

    Game::UI::Controls::StbTextBox& Box() { return *box_; }
    // None without a hint.
    Game::UI::Controls::Label* Hint() { return hint_.get(); }

    Event TextChanged;
    Event Blurred;

private:
    VesmarShopField(std::int32_t width, std::int32_t height);

    std::shared_ptr<Game::UI::Controls::StbTextBox> box_;
    std::shared_ptr<Game::UI::Controls::Label> hint_;
};
