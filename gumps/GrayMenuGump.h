// GrayMenuGump: the server's text menu (0x7C without pictures): a question over a list of radio
// choices, answered by Continue with the ticked choice or by Cancel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class ResizePic;
}

namespace Game::UI::Gumps {

class GrayMenuGump : public Gump {
public:
    static constexpr std::int32_t CancelButton = 0;
    static constexpr std::int32_t ContinueButton = 1;

    // Made through Create: the children join once the window is in shared ownership.
    static std::shared_ptr<GrayMenuGump> Create(::World& world, std::uint32_t serial, std::uint16_t menuId,
                                                const std::u16string& question);

    // The whole menu: the choices one under the other (a choice of 20 pixels or less still takes 21,
    // and each overlaps the one before by a pixel), the reply buttons under them and the frame's height.
    static std::shared_ptr<GrayMenuGump> Open(::World& world, std::uint32_t serial, std::uint16_t menuId,
                                              const std::u16string& question,
                                              const std::vector<std::u16string>& choices);

    // The height of the question's label, where the choices start below.
    std::int32_t get_QuestionHeight() const { return questionHeight_; }
    // A radio choice at y; its height.
    std::int32_t AddItem(const std::u16string& text, std::int32_t y);
    // The reply buttons at y.
    void AddButtons(std::int32_t y);
    // The frame's height, which the window takes with the frame's width.
    void SetHeight(std::int32_t height);
    // Continue replies with the ticked choice (nothing when none is ticked); Cancel with 0.
    void OnButtonClick(std::int32_t buttonId) override;

private:
    GrayMenuGump(::World& world, std::uint32_t serial, std::uint16_t menuId);
    void Build(const std::u16string& question);
    void Reply(std::uint16_t index);

    std::shared_ptr<Controls::ResizePic> frame_;
    std::int32_t questionHeight_ = 0;
};

} // namespace Game::UI::Gumps
