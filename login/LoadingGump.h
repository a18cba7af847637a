// LoadingGump: the modal message window of every waiting and error state of the login, with its
// OK and Cancel buttons.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class Label;
}

namespace Game::UI::Gumps {

class LoadingGump : public Gump {
public:
    // Button bits, also the ids the callback receives.
    static constexpr std::int32_t None = 1;
    static constexpr std::int32_t OK = 2;
    static constexpr std::int32_t Cancel = 4;

    using Callback = std::function<void(std::int32_t id)>;

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<LoadingGump> Create(::World& world, const std::u16string& text,
                                               std::int32_t buttons, Callback callback);

    void SetText(const std::u16string& text);
    std::u16string get_Text() const;
    std::int32_t get_Buttons() const { return buttons_; }

    void OnButtonClick(std::int32_t buttonId) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;

private:
    LoadingGump(::World& world, std::int32_t buttons, Callback callback);
    void Build(const std::u16string& text);

    std::shared_ptr<Controls::Label> label_;
    std::int32_t buttons_;
    Callback callback_;
};

} // namespace Game::UI::Gumps
