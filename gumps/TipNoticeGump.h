// TipNoticeGump: a tip or notice from the server on a scroll the player can stretch; a tip has buttons
// that ask for the previous and the next tip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gumps/Gump.h"

namespace Game::UI::Controls {
class ExpandableScroll;
class ScrollArea;
class StbTextBox;
} // namespace Game::UI::Controls

namespace Game::UI::Gumps {

class TipNoticeGump : public Gump {
public:
    // Built by Create.
    TipNoticeGump(::World& world, std::uint32_t number);
    static std::shared_ptr<TipNoticeGump> Create(::World& world, std::uint32_t number, bool isNotice,
                                                 const std::u16string& text);

    // The window and its text area follow the frame's height.
    void Update() override;
    // 1 the previous tip, 2 the next one; then the window closes.
    void OnButtonClick(std::int32_t buttonId) override;

    std::shared_ptr<Controls::ExpandableScroll> get_Frame() const { return frame_; }
    std::shared_ptr<Controls::ScrollArea> get_Area() const { return area_; }
    std::shared_ptr<Controls::StbTextBox> get_TextBox() const { return textBox_; }

private:
    void Build(bool isNotice, const std::u16string& text);

    std::shared_ptr<Controls::ExpandableScroll> frame_;
    std::shared_ptr<Controls::ScrollArea> area_;
    std::shared_ptr<Controls::StbTextBox> textBox_;
};

} // namespace Game::UI::Gumps
