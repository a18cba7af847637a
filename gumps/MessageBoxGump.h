// MessageBoxGump: the client's modal message with OK, or OK and Cancel, reporting the choice to a callback.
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

class MessageBoxGump : public Gump {
public:
    enum class Buttons : std::int32_t { Ok = 0, OkCancel = 1 };
    static constexpr std::int32_t OkButton = 0;
    static constexpr std::int32_t CancelButton = 1;
    // True for OK, false for Cancel.
    using Callback = std::function<void(bool confirmed)>;

    // Centred in the client area; made through Create: the children join once the box is in shared
    // ownership.
    static std::shared_ptr<MessageBoxGump> Create(::World& world, std::int32_t width, std::int32_t height,
                                                  const std::u16string& message, Callback callback,
                                                  bool innerFrame = false, Buttons buttons = Buttons::Ok);

    std::u16string get_Text() const;

    // Enter without a modifier is OK.
    void OnKeyUp(std::int32_t key, std::uint16_t mod) override;
    // OK and Cancel call back (when there is a callback) and close; other ids do nothing.
    void OnButtonClick(std::int32_t buttonId) override;
    void Update() override;

private:
    MessageBoxGump(::World& world, Callback callback);
    void Build(std::int32_t width, std::int32_t height, const std::u16string& message, bool innerFrame,
               Buttons buttons);

    Callback callback_;
    std::shared_ptr<Controls::Label> label_;
    bool focused_ = false;
};

} // namespace Game::UI::Gumps
