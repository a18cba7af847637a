// BulletinBoardObject: a board line's layout and its request for the message.
#include "gumps/BulletinBoardObject.h"

#include "game/World.h"
#include "gumps/Gump.h"
#include "network/NetClientExtBoards.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"

namespace Game::UI::Gumps {

// Makes one clickable row of the board's list. The row keeps only its message's serial; the
// board's serial is looked up from the window at the root when a double click requests the
// message. It therefore has to sit inside a Gump to do anything.
std::shared_ptr<BulletinBoardObject> BulletinBoardObject::Create(std::uint32_t messageSerial,
                                                                 const std::u16string& text, bool unicode) {
    std::shared_ptr<BulletinBoardObject> line(new BulletinBoardObject(messageSerial, text));
    line->Build(unicode);
    return line;
}

BulletinBoardObject::BulletinBoardObject(std::uint32_t messageSerial, std::u16string text)
    : text_(std::move(text)) {
    LocalSerial = messageSerial;
    Width = 230;
    Height = 18;
    WantsUpdateSize = false;
    AcceptsMouse = true;
}

void BulletinBoardObject::Build(bool unicode) {
    Add(std::make_shared<Controls::GumpPic>(0, 0, 5411, 0));
    auto label = unicode ? std::make_shared<Controls::Label>(text_, true, 0, 207, 1)
                         : std::make_shared<Controls::Label>(text_, false, 902, 207, 9);
    // The text starts right of the icon, and 23 + 207 fills the row's width of 230 exactly.
    label->X = 23;
    label->Y = 1;
    Add(label);
}

bool BulletinBoardObject::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return false;
    // The direct parent is not the board, since the lines are added to its scroll area. Without a
    // live window at the root the click is reported as not handled.
    const auto board = std::dynamic_pointer_cast<Gump>(get_RootParent());
    if (!board || board->get_IsDisposed())
        return false;
    NetClientExt::Send_BulletinBoardRequestMessage(board->World.Net(), board->LocalSerial, LocalSerial);
    return true;
}

} // namespace Game::UI::Gumps
