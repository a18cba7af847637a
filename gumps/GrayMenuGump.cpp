// GrayMenuGump: the text menu's layout and its two replies.
#include "gumps/GrayMenuGump.h"

#include "game/World.h"
#include "network/NetClientExtReplies.h"
#include "ui/controls/Button.h"
#include "ui/controls/Label.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/ResizePic.h"

namespace Game::UI::Gumps {

using namespace Controls;

namespace {

// Shows a question with a column of radio choices and answers the server with the number of the
// one picked. Open does the whole job: it creates the menu with its question, stacks the choices,
// adds the two buttons and sizes the window. Create alone stops after the question, so its caller
// must add the rest and finish with SetHeight. Each answer goes through Reply, which also closes
// the menu.
constexpr std::int32_t FrameWidth = 400;
constexpr std::uint16_t TextHue = 902;

} // namespace

std::shared_ptr<GrayMenuGump> GrayMenuGump::Create(::World& world, std::uint32_t serial, std::uint16_t menuId,
                                                   const std::u16string& question) {
    std::shared_ptr<GrayMenuGump> menu(new GrayMenuGump(world, serial, menuId));
    menu->Build(question);
    return menu;
}

std::shared_ptr<GrayMenuGump> GrayMenuGump::Open(::World& world, std::uint32_t serial, std::uint16_t menuId,
                                                 const std::u16string& question,
                                                 const std::vector<std::u16string>& choices) {
    auto menu = Create(world, serial, menuId, question);
    // The choices start below the question, whose height Build has measured by now.
    std::int32_t y = menu->questionHeight_ + 35;
    std::int32_t heights = 0;
    for (const std::u16string& text : choices) {
        const std::int32_t height = menu->AddItem(text, y);
        heights += height;
        // A choice of up to 20 pixels advances by 20, and a taller one by its height less 1:
        // heights of 16 and 40 move y by 20 and then 39.
        y += (height <= 20 ? 21 : height) - 1;
    }
    menu->AddButtons(y + 5);
    // Sums the choices' own heights, not the steps of y. A question of 20 with choices of 16 and
    // 40 gives 20 + 105 + 56 = 181, with the buttons at 119.
    menu->SetHeight(menu->questionHeight_ + 105 + heights);
    return menu;
}

GrayMenuGump::GrayMenuGump(::World& world, std::uint32_t serial, std::uint16_t menuId)
    : Gump(world, serial, menuId) {}

void GrayMenuGump::Build(const std::u16string& question) {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = false;
    WantsUpdateSize = false;
    frame_ = std::make_shared<ResizePic>(0x13EC);
    frame_->Width = FrameWidth;
    Add(frame_);
    auto label = std::make_shared<Label>(question, false, TextHue, 370, 1);
    label->X = 20;
    label->Y = 16;
    Add(label);
    questionHeight_ = label->Height;
}

// Returns the height the finished control reports, as Open needs it to place the next choice.
std::int32_t GrayMenuGump::AddItem(const std::u16string& text, std::int32_t y) {
    auto choice = std::make_shared<RadioButton>(0x138A, 0x138B, text, 1, TextHue, false, 330);
    choice->X = 50;
    choice->Y = y;
    Add(choice);
    return choice->Height;
}

void GrayMenuGump::AddButtons(std::int32_t y) {
    auto cancel = std::make_shared<Button>(CancelButton, 0x1450, 0x1451, 0x1450);
    cancel->ButtonAction = Button::Activate;
    cancel->X = 70;
    cancel->Y = y;
    Add(cancel);
    auto proceed = std::make_shared<Button>(ContinueButton, 0x13B2, 0x13B3, 0x13B2);
    proceed->ButtonAction = Button::Activate;
    proceed->X = 200;
    proceed->Y = y;
    Add(proceed);
}

// The window takes its size from the frame. Build sets only the frame's width, so the window has
// no size of its own until this runs.
void GrayMenuGump::SetHeight(std::int32_t height) {
    frame_->Height = height;
    Width = frame_->Width;
    Height = frame_->Height;
}

void GrayMenuGump::OnButtonClick(std::int32_t buttonId) {
    // A click that arrives after the menu has closed must not send a second answer.
    if (get_IsDisposed())
        return;
    if (buttonId == CancelButton) {
        // Zero stands for no choice, which is why the choices are numbered from 1.
        Reply(0);
        return;
    }
    if (buttonId != ContinueButton)
        return;
    std::uint16_t index = 0;
    // The number sent is the choice's place in this list, so choices must be added in the order
    // the server gave them. With none checked the loop ends without a reply and the menu stays
    // open.
    for (const std::shared_ptr<RadioButton>& choice : FindControls<RadioButton>()) {
        ++index;
        if (choice->get_IsChecked()) {
            Reply(index);
            return;
        }
    }
}

void GrayMenuGump::Reply(std::uint16_t index) {
    // The serials that came with the menu go back with the answer, so that the server can match
    // the two. The cast narrows the stored serial to 16 bits, the width of the menu id.
    NetClientExt::Send_GrayMenuResponse(World.Net(), LocalSerial, std::uint16_t(ServerSerial), index);
    Dispose();
}

} // namespace Game::UI::Gumps
