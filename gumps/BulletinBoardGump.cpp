// BulletinBoardGump: the board's layout, its list of lines and its post area.
#include "gumps/BulletinBoardGump.h"

#include "base/text/ResGumps.h"
#include "game/World.h"
#include "gumps/BulletinBoardItem.h"
#include "gumps/BulletinBoardObject.h"
#include "ui/UIManager.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"

namespace Game::UI::Gumps {

using namespace Controls;

namespace {

// Shows a board's messages as a scrolling list and keeps the message windows in step with it.
// Lines are added, replaced and removed by message serial, and each change ends in LayOut, which
// restacks what is left. A click on the post area opens an empty composer through
// BulletinBoardItem, and closing the board closes the message windows too. The row step matches
// the height a BulletinBoardObject gives itself, so the two must change together.
constexpr std::int32_t LineHeight = 18;

} // namespace

std::shared_ptr<BulletinBoardGump> BulletinBoardGump::Create(::World& world, std::uint32_t boardSerial,
                                                             std::int32_t x, std::int32_t y,
                                                             const std::u16string& name) {
    // Build takes weak_from_this for its click handler, which would be empty inside the
    // constructor, so it runs only after the shared_ptr owns the window.
    std::shared_ptr<BulletinBoardGump> board(new BulletinBoardGump(world, boardSerial));
    board->X = x;
    board->Y = y;
    board->Build(name);
    return board;
}

BulletinBoardGump::BulletinBoardGump(::World& world, std::uint32_t boardSerial) : Gump(world, boardSerial) {}

void BulletinBoardGump::Build(const std::u16string& name) {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = true;
    Add(std::make_shared<GumpPic>(0, 0, 2170, 0));
    auto title = std::make_shared<Label>(name, true, 1, 170, 1, FontStyle::None, TEXT_ALIGN_TYPE::Center);
    title->X = 159;
    title->Y = 36;
    Add(title);
    // Over the art's post area: a new message.
    auto post = std::make_shared<HitBox>(15, 170, 80, 80, u"", 0.0f);
    // The handler is stored in a child of this window, so a strong pointer here would be a cycle
    // that keeps the window alive.
    post->add_MouseUp([weak = std::weak_ptr<Control>(weak_from_this())](Control*, MouseEventArgs& args) {
        const auto open = weak.lock();
        if (!open || open->get_IsDisposed() || args.Button != MouseButtonType::Left)
            return;
        auto& board = static_cast<BulletinBoardGump&>(*open);
        // Open message windows of this board, drafts included, close before the new composer
        // appears; those of other boards stay.
        if (const auto manager = Manager())
            for (const std::shared_ptr<Control>& window : manager->get_Gumps())
                if (auto* message = dynamic_cast<BulletinBoardItem*>(window.get());
                    message && message->LocalSerial == board.LocalSerial)
                    message->Dispose();
        BulletinBoardItem::OpenComposer(board.World, board.LocalSerial, 0, u"", ResGumps::get_DateTime());
    });
    Add(post);
    area_ = ScrollArea::Create(127, 159, 241, 162, true);
    Add(area_);
}

// The result is a separate vector of shared pointers, so callers can dispose lines while walking
// it.
std::vector<std::shared_ptr<BulletinBoardObject>> BulletinBoardGump::Lines() const {
    return area_->FindControls<BulletinBoardObject>();
}

void BulletinBoardGump::AddBulletinObject(std::uint32_t messageSerial, const std::u16string& text) {
    // The old line is disposed before the new one joins, so a serial is not listed twice and
    // LayOut no longer counts the old row.
    for (const std::shared_ptr<BulletinBoardObject>& line : Lines())
        if (line->LocalSerial == messageSerial)
            line->Dispose();
    area_->Add(BulletinBoardObject::Create(messageSerial, text,
                                           World.Services().ClientVersion() >= UnicodeBoardVersion));
    LayOut();
}

void BulletinBoardGump::RemoveBulletinObject(std::uint32_t messageSerial) {
    for (const std::shared_ptr<BulletinBoardObject>& line : Lines())
        if (line->LocalSerial == messageSerial)
            line->Dispose();
    LayOut();
}

// Rows land at 0, 18, 36 and so on. When the middle one of three goes, the third moves from 36 to
// 18.
void BulletinBoardGump::LayOut() {
    std::int32_t y = 0;
    for (const std::shared_ptr<BulletinBoardObject>& line : Lines()) {
        line->X = 0;
        line->Y = y;
        y += LineHeight;
    }
}

void BulletinBoardGump::Dispose() {
    // This matches by type alone, without comparing serials, so an unsent draft is lost with the
    // board.
    if (const auto manager = Manager())
        for (const std::shared_ptr<Control>& window : manager->get_Gumps())
            if (dynamic_cast<BulletinBoardItem*>(window.get()))
                window->Dispose();
    Gump::Dispose();
}

} // namespace Game::UI::Gumps
