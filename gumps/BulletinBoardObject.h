// BulletinBoardObject: one line of a bulletin board's list: the message icon and its summary.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Control.h"

namespace Game::UI::Gumps {

class BulletinBoardObject : public Controls::Control {
public:
    // The summary is Unicode font 1 in hue 0 for newer clients, else ASCII font 9 in hue 902. Made
    // through Create: the children join once the line is in shared ownership.
    static std::shared_ptr<BulletinBoardObject> Create(std::uint32_t messageSerial,
                                                       const std::u16string& text, bool unicode);

    std::u16string get_Text() const { return text_; }
    // A left double click asks the server for the message.
    bool OnMouseDoubleClick(std::int32_t x, std::int32_t y, MouseButtonType button) override;

private:
    BulletinBoardObject(std::uint32_t messageSerial, std::u16string text);
    void Build(bool unicode);

    std::u16string text_;
};

} // namespace Game::UI::Gumps
