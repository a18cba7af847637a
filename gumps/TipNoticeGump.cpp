// TipNoticeGump: the tip and notice window.
#include "gumps/TipNoticeGump.h"

#include <tuple>

#include "game/World.h"
#include "network/NetClientExtTargets.h"
#include "ui/controls/Button.h"
#include "ui/controls/ExpandableScroll.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"

namespace Game::UI::Gumps {

using Controls::Button;
using Controls::ExpandableScroll;
using Controls::ScrollArea;
using Controls::StbTextBox;

namespace {
// Shows a tip or notice on a scroll whose height the player can change. Build places the scroll, a
// scroll area with the text, and, for a tip, two buttons; Update then carries the scroll's height
// over to the window and the area. A button asks the server for a neighbouring tip and closes this
// window.
constexpr std::int32_t StartHeight = 300;
// Height of the frame not available to the text: at the starting 300 the area gets 204.
constexpr std::int32_t FrameMargin = 96;
} // namespace

TipNoticeGump::TipNoticeGump(::World& world, std::uint32_t number) : Gump(world, number, 0) {}

std::shared_ptr<TipNoticeGump> TipNoticeGump::Create(::World& world, std::uint32_t number, bool isNotice,
                                                     const std::u16string& text) {
    auto window = std::make_shared<TipNoticeGump>(world, number);
    window->Build(isNotice, text);
    return window;
}

void TipNoticeGump::Build(bool isNotice, const std::u16string& text) {
    Height = StartHeight;
    AcceptsKeyboard = false;
    AcceptsMouse = false;
    CanMove = true;
    CanCloseWithRightClick = true;
    frame_ = ExpandableScroll::Create(0, 0, StartHeight, 2080, true);
    Add(frame_);
    area_ = ScrollArea::Create(0, 32, 272, StartHeight - FrameMargin, false);
    textBox_ = std::make_shared<StbTextBox>(6, -1, 220, false, FontStyle::None, 0);
    textBox_->X = 35;
    textBox_->Y = 0;
    textBox_->Width = 220;
    textBox_->Height = 20;
    // The box serves for display, so the player can't change the text.
    textBox_->IsEditable = false;
    textBox_->SetText(text);
    area_->Add(textBox_);
    Add(area_);
    frame_->set_TitleArt(isNotice ? 2514 : 2506);
    // A notice gets no buttons, so it has no way to ask for another tip.
    if (!isNotice) {
        for (const auto& [id, art, x] : {std::tuple{1, 2508, 35}, std::tuple{2, 2509, 240}}) {
            auto button = std::make_shared<Button>(id, std::uint16_t(art), std::uint16_t(art));
            button->X = x;
            button->Y = 0;
            button->ContainsByBounds = true;
            button->ButtonAction = Button::Activate;
            Add(button);
        }
    }
}

void TipNoticeGump::Update() {
    Gump::Update();
    // Tested after the base update, which may have disposed the window.
    if (get_IsDisposed() || !frame_)
        return;
    // The height is set by hand below, so the automatic sizing is turned off again on each update.
    WantsUpdateSize = false;
    Height = frame_->ScrollHeight;
    area_->Height = Height - FrameMargin;
}

void TipNoticeGump::OnButtonClick(std::int32_t buttonId) {
    if (buttonId != 1 && buttonId != 2)
        return;
    // The tip's number was stored as the serial; its low 16 bits are sent, with 1 for next and 0
    // for previous.
    NetClientExt::Send_TipRequest(World.Net(), std::uint16_t(LocalSerial), buttonId == 2 ? 1 : 0);
    Dispose();
}

} // namespace Game::UI::Gumps
