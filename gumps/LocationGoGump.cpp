// LocationGoGump: the world map's go-to-location dialog.
#include "gumps/LocationGoGump.h"

#include <charconv>

#include "base/maps/MapLoader.h"
#include "base/text/NamedPattern.h"
#include "base/text/ResGumps.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "game/Map.h"
#include "game/Sextant.h"
#include "game/World.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/Button.h"
#include "ui/controls/ResizePic.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"

namespace {

using namespace Game::UI::Controls;

// Turns typed text into a map point and hands it to the callback on the OK button or Return. Each
// change of non-blank text is tried as a sextant position and then as plain X and Y; the outcome
// sets the text's hue and position_, the one value Go reads. The point {-1, -1} stands for no
// point, and the dialog closes only after Go accepts.
const NamedPattern& PointPattern() {
    static const NamedPattern pattern(LocationGoGump::PointCoordsRegex, "map coordinates");
    return pattern;
}

// Decimal digits as a 32-bit number; digits of another script or too many refuse.
bool ToNumber(std::string_view digits, std::int32_t& value) {
    // The end check refuses a partial read: "12a" would otherwise pass as 12. Empty input and
    // numbers beyond 32 bits come back as an error.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size();
}

// An empty text counts as blank too.
bool Blank(const std::u16string& text) {
    for (char16_t c : text)
        if (!Unicode::IsWhiteSpace(c))
            return false;
    return true;
}

} // namespace

LocationGoGump::LocationGoGump(::World& world, Callback callback) : Gump(world), callback_(std::move(callback)) {
    CanMove = true;
    IsModal = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = false;
    WantsUpdateSize = false;
}

std::shared_ptr<LocationGoGump> LocationGoGump::Create(::World& world, Callback callback, std::int32_t clientWidth,
                                                       std::int32_t clientHeight) {
    std::shared_ptr<LocationGoGump> dialog(new LocationGoGump(world, std::move(callback)));
    dialog->Build(clientWidth, clientHeight);
    return dialog;
}

void LocationGoGump::Build(std::int32_t clientWidth, std::int32_t clientHeight) {
    Width = 250;
    Height = 150;
    // Centred in the client area: 1000 by 800 gives 375, 325. A client narrower than the dialog
    // gives a negative X, such as -25 for a width of 200.
    X = (clientWidth - Width) / 2;
    Y = (clientHeight - Height) / 2;

    auto background = std::make_shared<AlphaBlendControl>(0.7f);
    background->Hue = 999;
    background->Width = Width;
    background->Height = Height;
    background->CanMove = true;
    Add(background);

    auto title = std::make_shared<Label>(ResGumps::get_EnterLocation(), true, 0xFFFF, 160, 0xFF);
    title->X = 12;
    title->Y = 12;
    Add(title);

    auto frame = std::make_shared<ResizePic>(0x0BB8);
    frame->X = 20;
    // The rows below hang on the title's height, so a taller title pushes them down. A title 18
    // high puts the frame at 43 and the text box at 45.
    frame->Y = title->Height + 25;
    frame->Width = 166;
    frame->Height = 25;
    Add(frame);

    TextBox = std::make_shared<StbTextBox>(0xFF, -1, 156, true, FontStyle(8));
    TextBox->X = 26;
    TextBox->Y = title->Height + 27;
    TextBox->Width = 156;
    TextBox->Height = 25;
    // The dialog holds the text box, so the handler keeps a plain pointer; a shared one would make
    // the two own each other.
    TextBox->add_TextChanged([this](Control*, std::monostate&) { OnTextChange(); });
    Add(TextBox);

    auto ok = std::make_shared<Button>(OkButton, 0x0481, 0x0482, 0x0483);
    ok->ButtonAction = Button::Activate;
    ok->X = TextBox->X + TextBox->Width + 12;
    ok->Y = TextBox->Y;
    Add(ok);

    auto examples = std::make_shared<Label>(ResGumps::get_LocationGoExamples(), true, 0xFFFF, 160, 0xFF);
    examples->X = TextBox->X - 6;
    examples->Y = TextBox->Y + 28;
    Add(examples);
}

std::pair<bool, Platform::Point> LocationGoGump::ParsePoint(const std::u16string& text) {
    const std::string subject = Utf::ToUtf8(text);
    const NamedPattern::Match match = PointPattern().Find(subject);
    std::int32_t x = 0;
    std::int32_t y = 0;
    // Both numbers must convert; if only one does, neither is kept.
    if (!match.Found() || !ToNumber(match.Group("X"), x) || !ToNumber(match.Group("Y"), y))
        return {false, {-1, -1}};
    return {true, {x, y}};
}

void LocationGoGump::OnTextChange() {
    const std::u16string text = TextBox->get_Text();
    if (Blank(text))
        return;
    Platform::Point position{-1, -1};
    bool understood = false;
    // The sextant reading needs the map loader for the default map sizes; without it only plain
    // coordinates are tried. Without a current map the facet is passed as absent.
    if (MapLoader* maps = World.Services().Maps()) {
        const std::optional<std::int32_t> facet =
            World.Map ? std::optional<std::int32_t>(World.Map->Index) : std::nullopt;
        Sextant::Point point;
        understood = Sextant::Parse(facet, maps->get_MapsDefaultSize(), text, point);
        if (understood)
            position = {point.X, point.Y};
    }
    // On failure ParsePoint also gives {-1, -1}, so text that neither reading accepts replaces the
    // point of an earlier text and Go refuses it.
    if (!understood)
        std::tie(understood, position) = ParsePoint(text);
    position_ = position;
    TextBox->set_Hue(understood ? UnderstoodHue : NotUnderstoodHue);
}

bool LocationGoGump::Go() {
    // Refused only when both parts are -1. A missing callback still counts as success, so the
    // dialog closes.
    if (position_.x == -1 && position_.y == -1)
        return false;
    if (callback_)
        callback_(position_.x, position_.y);
    return true;
}

void LocationGoGump::OnButtonClick(std::int32_t buttonId) {
    // A refused point leaves the dialog open so the text can be corrected.
    if (buttonId == OkButton && Go())
        Dispose();
}

// The text passed in is not needed, since position_ was already set as the text changed.
void LocationGoGump::OnKeyboardReturn(std::int32_t, const std::u16string&) {
    if (Go())
        Dispose();
}
