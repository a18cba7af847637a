// BulletinBoardItem: the message window's layout by mode, its heights and its buttons.
#include "gumps/BulletinBoardItem.h"

#include <algorithm>

#include "base/text/ResGumps.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "network/NetClientExtBoards.h"
#include "ui/UIManager.h"
#include "ui/controls/Button.h"
#include "ui/controls/ExpandableScroll.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"

namespace Game::UI::Gumps {

using namespace Controls;

namespace {

// Builds one message window in one of three modes and sends the player's answer to the server. The
// mode is fixed at creation and decides whether subject and body can be edited and which single
// button stands at the foot. Build lays everything out for the initial height; after that each
// Update copies the scroll's current height to the window, the body's area and the button. Each of
// the three buttons ends by disposing the window, and a reply first opens a new composer that
// carries the subject and date over.
constexpr std::int32_t InitialHeight = 408;
constexpr std::int32_t BodyWidth = 220;
// The body's scroll area starts here and leaves the foot of the scroll free.
constexpr std::int32_t AreaY = 120;
// At the initial height of 408 the area is 408 - 184 = 224 high and ends at 120 + 224 = 344, which
// is 14 above the button's top at 408 - 50 = 358. Changing one of these constants shifts that gap.
constexpr std::int32_t AreaFoot = 184;
constexpr std::int32_t ButtonsFoot = 50;

// The text style of the whole window, chosen once per build so that captions and values agree.
struct Look {
    bool unicode;
    std::uint8_t captionFont;
    std::uint8_t valueFont;
    std::uint16_t hue;
};

// Older clients use two different ASCII fonts, one for captions and one for values; from
// UnicodeBoardVersion on, both are the same font.
Look LookOf(const ::World& world) {
    if (world.Services().ClientVersion() >= UnicodeBoardVersion)
        return {true, 1, 1, 0};
    return {false, 6, 9, 902};
}

} // namespace

std::shared_ptr<BulletinBoardItem>
BulletinBoardItem::Create(::World& world, std::uint32_t boardSerial, std::uint32_t messageSerial,
                          const std::u16string& poster, const std::u16string& subject,
                          const std::u16string& dateText, const std::u16string& body, Mode mode) {
    std::shared_ptr<BulletinBoardItem> window(
        new BulletinBoardItem(world, boardSerial, messageSerial, dateText, mode));
    // The body's handler needs weak_from_this, so the build waits until the shared_ptr exists.
    window->Build(poster, subject, body);
    return window;
}

BulletinBoardItem::BulletinBoardItem(::World& world, std::uint32_t boardSerial, std::uint32_t messageSerial,
                                     std::u16string dateText, Mode mode)
    : Gump(world, boardSerial), MessageSerial(messageSerial), dateText_(std::move(dateText)), mode_(mode) {}

void BulletinBoardItem::Build(const std::u16string& poster, const std::u16string& subject,
                              const std::u16string& body) {
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = true;
    WantsUpdateSize = false;
    const Look look = LookOf(World);
    const bool compose = mode_ == Mode::Compose;

    scroll_ = ExpandableScroll::Create(0, 0, InitialHeight, 0x0820, true);
    Add(scroll_);
    Width = scroll_->Width;
    Height = InitialHeight;

    // Each caption with its value right of it.
    const auto caption = [&](const std::u16string& text, std::int32_t y) {
        auto label = std::make_shared<Label>(text, look.unicode, look.hue, 0, look.captionFont);
        label->X = 30;
        label->Y = y;
        Add(label);
        // The value starts 4 pixels after the caption's measured width, so a caption 50 wide puts
        // its value at 30 + 50 + 4 = 84 whatever the language.
        return label->X + label->Width + 4;
    };
    const std::int32_t posterX = caption(ResGumps::get_Author(), 40);
    auto posterLabel = std::make_shared<Label>(poster, look.unicode, look.hue, 0, look.valueFont);
    posterLabel->X = posterX;
    posterLabel->Y = 40;
    Add(posterLabel);
    const std::int32_t dateX = caption(ResGumps::get_Date(), 58);
    auto dateLabel = std::make_shared<Label>(dateText_, look.unicode, look.hue, 0, look.valueFont);
    dateLabel->X = dateX;
    dateLabel->Y = 58;
    Add(dateLabel);
    const std::int32_t subjectX = caption(ResGumps::get_Title(), 76);
    subject_ = std::make_shared<StbTextBox>(look.valueFont, -1, 150, look.unicode, FontStyle::None,
                                            compose ? std::uint16_t(8) : look.hue);
    subject_->X = subjectX;
    subject_->Y = 76;
    subject_->Width = 150;
    subject_->Height = 20;
    // Outside compose mode the box only displays the subject. It is still a text box, since
    // get_Subject reads it back for a reply.
    subject_->IsEditable = compose;
    subject_->AcceptsKeyboard = compose;
    subject_->set_Text(subject);
    Add(subject_);

    auto separator = std::make_shared<GumpPicTiled>(2101);
    separator->X = 30;
    separator->Y = 106;
    separator->Width = 235;
    separator->Height = 4;
    Add(separator);

    area_ = ScrollArea::Create(0, AreaY, 272, InitialHeight - AreaFoot, true);
    body_ =
        std::make_shared<StbTextBox>(look.valueFont, -1, BodyWidth, look.unicode, FontStyle::None, look.hue);
    body_->set_IsSingleLine(false);
    body_->X = 40;
    body_->Width = BodyWidth;
    body_->Height = 300;
    body_->IsEditable = compose;
    body_->AcceptsKeyboard = compose;
    body_->set_Text(body);
    // Registered after the first set_Text, so the initial text is fitted by the direct FitBody
    // call below. The weak pointer avoids a cycle between the window and its own child.
    body_->add_TextChanged([weak = std::weak_ptr<Control>(weak_from_this())](Control*, std::monostate&) {
        if (const auto open = weak.lock())
            static_cast<BulletinBoardItem&>(*open).FitBody();
    });
    area_->Add(body_);
    Add(area_);
    FitBody();

    const std::int32_t footY = Height - ButtonsFoot;
    std::shared_ptr<Button> button;
    // Each mode must assign button, because it is dereferenced right after the switch; a new mode
    // needs its own case here.
    switch (mode_) {
    case Mode::Compose:
        Add(std::make_shared<GumpPic>(97, 12, 2179, 0));
        button = std::make_shared<Button>(PostButton, 2182, 2182, 2182);
        button->X = 37;
        break;
    case Mode::Read:
        button = std::make_shared<Button>(ReplyButton, 2180, 2180, 2180);
        button->X = 37;
        break;
    case Mode::ReadOwn:
        button = std::make_shared<Button>(RemoveButton, 2181, 2181, 2181);
        button->X = 235;
        break;
    }
    button->ButtonAction = Button::Activate;
    button->Y = footY;
    // Kept so that FollowHeight can move the button whichever mode made it.
    modeButton_ = button;
    Add(button);
}

std::u16string BulletinBoardItem::get_Subject() const {
    return subject_ ? subject_->get_Text() : std::u16string();
}

std::u16string BulletinBoardItem::get_Body() const {
    return body_ ? body_->get_Text() : std::u16string();
}

// A total height of 100 gives 100 - 20 + 5 = 85, and an empty or very short text is held at 20 so
// that the box can still be clicked.
void BulletinBoardItem::FitBody() {
    if (!body_)
        return;
    // The laid-out rows (the total counts 20 beyond them) and 5 more, at least 20.
    body_->Height = std::max(20, body_->get_TotalHeight() - 20 + 5);
}

// The scroll is the one source of the height. If it grows from 408 to 508, the area becomes 324
// high and the button moves to 458; the area stops at 0 when the scroll is shorter than AreaFoot.
void BulletinBoardItem::FollowHeight() {
    if (!scroll_ || scroll_->get_IsDisposed())
        return;
    Height = scroll_->Height;
    if (area_)
        area_->Height = std::max(0, Height - AreaFoot);
    if (modeButton_)
        modeButton_->Y = Height - ButtonsFoot;
}

void BulletinBoardItem::Update() {
    // The base update goes first, so the heights copied next are the ones it left behind.
    Gump::Update();
    FollowHeight();
}

// The poster is the player's own name, or empty without a player. replyTo becomes the composer's
// MessageSerial and goes out with the post. Without a manager nothing holds the composer, and it
// is released on return.
void BulletinBoardItem::OpenComposer(::World& world, std::uint32_t boardSerial, std::uint32_t replyTo,
                                     const std::u16string& subject, const std::u16string& dateText) {
    const std::u16string name = world.Player ? world.Player->Name : std::u16string();
    auto composer = Create(world, boardSerial, replyTo, name, subject, dateText, u"", Mode::Compose);
    composer->X = ComposerX;
    composer->Y = ComposerY;
    if (const auto manager = Manager())
        manager->Add(composer);
}

void BulletinBoardItem::OnButtonClick(std::int32_t buttonId) {
    // A handled button disposes the window, so a second click on it sends nothing more.
    if (get_IsDisposed() || !subject_)
        return;
    switch (buttonId) {
    case PostButton:
        // LocalSerial names the board and MessageSerial the message being answered. The texts are
        // read from the boxes before Dispose.
        NetClientExt::Send_BulletinBoardPostMessage(World.Net(), LocalSerial, MessageSerial, get_Subject(),
                                                    get_Body());
        Dispose();
        break;
    case RemoveButton:
        NetClientExt::Send_BulletinBoardRemoveMessage(World.Net(), LocalSerial, MessageSerial);
        Dispose();
        break;
    case ReplyButton:
        // The prefix is added without looking for an earlier one, so a reply to a reply carries it
        // twice. The composer shows this message's date and starts with an empty body.
        OpenComposer(World, LocalSerial, MessageSerial, ResGumps::get_RE() + get_Subject(), dateText_);
        Dispose();
        break;
    default:
        break;
    }
}

} // namespace Game::UI::Gumps
