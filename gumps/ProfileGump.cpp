// ProfileGump: the profile window.
#include "gumps/ProfileGump.h"

#include <algorithm>

#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "network/NetClientExtPrompts.h"
#include "render/RenderedText.h"
#include "ui/controls/DataBox.h"
#include "ui/controls/ExpandableScroll.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"

using namespace Game::UI::Controls;

namespace {

// Lays out a scrolling header, text body and footer, keeps them fitted while the body is typed in,
// and sends the body to the server on closing if it differs from the text it opened with. The text
// box adjusts its own height on each change, and Update then moves the footer below it. Folding
// hides every child but one picture, which changes its art and place and takes the double click
// that unfolds the window again.
constexpr std::uint16_t TopArt = 2093;
constexpr std::uint16_t FoldedArt = 2516;

std::shared_ptr<GumpPicTiled> Tiled(std::uint16_t art, std::int32_t x, std::int32_t y, std::int32_t width) {
    auto tiled = std::make_shared<GumpPicTiled>(art);
    tiled->X = x;
    tiled->Y = y;
    tiled->Width = width;
    return tiled;
}

} // namespace

// The body is kept unchanged in original_, both to fill the text box and to be compared with it in
// Dispose.
ProfileGump::ProfileGump(::World& world, std::uint32_t serial, std::u16string body)
    : Gump(world, serial, 0), original_(std::move(body)) {
    AcceptsKeyboard = true;
    AcceptsMouse = false;
    CanMove = true;
    CanCloseWithRightClick = true;
}

std::shared_ptr<ProfileGump> ProfileGump::Create(::World& world, std::uint32_t serial, const std::u16string& header,
                                                 const std::u16string& footer, const std::u16string& body,
                                                 bool canEdit) {
    std::shared_ptr<ProfileGump> profile(new ProfileGump(world, serial, body));
    profile->Build(header, footer, canEdit);
    return profile;
}

void ProfileGump::Build(const std::u16string& header, const std::u16string& footer, bool canEdit) {
    picture_ = std::make_shared<GumpPic>(143, 0, TopArt, 0);
    picture_->add_MouseDoubleClick([this](Control*, MouseDoubleClickEventArgs& args) {
        if (args.Button == MouseButtonType::Left && minimized_) {
            set_IsMinimized(false);
            // Marks the double click as handled, and only when it really unfolded the window.
            args.Result = true;
        }
    });
    Add(picture_);
    Add(ExpandableScroll::Create(0, 22, WindowHeight - 22, 2080));
    // The 118 must match the one in Update, which sets this height again from the window's: 322 -
    // 118 = 204.
    area_ = ScrollArea::Create(22, 54, 250, WindowHeight - 118, false);
    auto title = std::make_shared<Label>(header, true, 0, 140, 1);
    title->X = 53;
    title->Y = 6;
    area_->Add(title);
    // Everything below hangs on the title's height, so a header of several lines pushes the rest
    // down. A title 20 high puts the rule at 5 and the body at 49.
    const std::int32_t line = title->Height - 15;
    area_->Add(std::make_shared<GumpPic>(4, line, 92, 0));
    area_->Add(Tiled(93, 56, line, 138));
    area_->Add(std::make_shared<GumpPic>(194, line, 94, 0));
    body_ = std::make_shared<StbTextBox>(1, -1, 220, true, FontStyle::None, 0);
    body_->Width = 220;
    body_->X = 4;
    body_->Y = title->Height + 29;
    body_->IsEditable = canEdit;
    body_->set_IsSingleLine(false);
    body_->set_Text(original_);
    // The box stores this handler itself; a shared pointer in it would keep the box alive for
    // ever. A text 60 high gives a box of 65, an empty one stays at the minimum of 20.
    const auto fit = [weak = std::weak_ptr<StbTextBox>(body_)] {
        if (const std::shared_ptr<StbTextBox> box = weak.lock())
            box->Height = std::max(20, (box->get_RenderedText() ? box->get_RenderedText()->Height : 0) + 5);
    };
    // The text was set before the handler is attached, and the footer's place below reads the
    // fitted height.
    fit();
    body_->add_TextChanged([fit](Control*, std::monostate&) { fit(); });
    area_->Add(body_);
    footer_ = std::make_shared<DataBox>(4, body_->Y + body_->Height + 3, 0, 0);
    footer_->WantsUpdateSize = true;
    footer_->Add(std::make_shared<GumpPic>(4, 0, 95, 0));
    footer_->Add(Tiled(96, 13, 9, 197));
    footer_->Add(std::make_shared<GumpPic>(210, 0, 97, 0));
    auto bottom = std::make_shared<Label>(footer, true, 0, 220, 1);
    bottom->X = 2;
    bottom->Y = 26;
    footer_->Add(bottom);
    area_->Add(footer_);
    Add(area_);
    fold_ = std::make_shared<HitBox>(143, 0, 23, 24, u"", 0.25f);
    fold_->add_MouseUp([this](Control*, MouseEventArgs& args) {
        if (args.Button == MouseButtonType::Left && !minimized_)
            set_IsMinimized(true);
    });
    Add(fold_);
    Height = WindowHeight;
}

// Needs picture_, so it may run only after Build.
void ProfileGump::set_IsMinimized(bool value) {
    if (value == minimized_)
        return;
    minimized_ = value;
    picture_->set_Graphic(value ? FoldedArt : TopArt);
    picture_->X = value ? 0 : 143;
    for (const std::shared_ptr<Control>& child : get_Children())
        child->IsVisible = !value;
    // The loop hid the picture along with the other children; without this a folded window would
    // show nothing to double-click.
    picture_->IsVisible = true;
    WantsUpdateSize = true;
}

void ProfileGump::Update() {
    if (area_)
        area_->Height = Height - 118;
    if (footer_ && body_) {
        // A body at 49 with a height of 65 puts the footer at 117. This runs before the base
        // update, so that one already finds the new places.
        footer_->Y = body_->Y + body_->Height + 3;
        footer_->WantsUpdateSize = true;
    }
    WantsUpdateSize = true;
    Gump::Update();
}

void ProfileGump::Dispose() {
    // The disposed check keeps a second call from sending the text again. An edit made while the
    // player is gone or the connection is down is dropped.
    if (body_ && !get_IsDisposed()) {
        const std::u16string text = body_->get_Text();
        if (text != original_ && World.Player && !World.Player->IsDestroyed && World.Net().IsConnected())
            NetClientExt::Send_ProfileUpdate(World.Net(), LocalSerial, text);
    }
    Gump::Dispose();
}
