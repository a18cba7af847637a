// QuestionGump: the client's modal yes/no dialog with a message; only the first answer reaches the
// callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class Label;
}

class QuestionGump : public Game::UI::Gumps::Gump {
public:
    static constexpr std::int32_t CancelButton = 0;
    static constexpr std::int32_t ConfirmButton = 1;
    static constexpr std::int32_t KeypadEnter = 0x40000058;
    using Callback = std::function<void(bool answer)>;

    // Centred in the client area of `client` (width, height).
    static std::shared_ptr<QuestionGump> Create(::World& world, const std::u16string& message, Callback callback,
                                                std::int32_t clientWidth, std::int32_t clientHeight);

    // The first answer calls back and closes; later ones do nothing.
    void Answer(bool value);
    const std::shared_ptr<Game::UI::Controls::Label>& get_Label() const { return label_; }

    void OnButtonClick(std::int32_t buttonId) override;
    void OnKeyDown(std::int32_t key, std::uint16_t mod) override;
    void Update() override;

private:
    QuestionGump(::World& world, Callback callback);
    void Build(const std::u16string& message, std::int32_t clientWidth, std::int32_t clientHeight);

    Callback callback_;
    std::shared_ptr<Game::UI::Controls::Label> label_;
    bool answered_ = false;
    bool focused_ = false;
};
