// LoadingGump: the modal message window of every waiting and error state of the login, with its
// OK and Cancel buttons.
#include "login/LoadingGump.h"

#include "base/text/Vesmar.h"
#include "ui/KeyCodes.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

namespace Game::UI::Gumps {

namespace {

constexpr std::int32_t PanelX = 137;
constexpr std::int32_t PanelY = 134;
constexpr std::int32_t PanelWidth = 366;
constexpr std::int32_t PanelHeight = 212;
constexpr std::int32_t ButtonsY = 300;
constexpr std::int32_t ButtonGap = 8;

} // namespace

std::shared_ptr<LoadingGump> LoadingGump::Create(::World& world, const std::u16string& text,
                                                 std::int32_t buttons, Callback callback) {
    std::shared_ptr<LoadingGump> self(new LoadingGump(world, buttons, std::move(callback)));
    self->Build(text);
    return self;
}

LoadingGump::LoadingGump(::World& world, std::int32_t buttons, Callback callback)
    : Gump(world), buttons_(buttons), callback_(std::move(callback)) {}

void LoadingGump::Build(const std::u16string& text) {
    CanMove = false;
    CanCloseWithRightClick = false;
    AcceptsKeyboard = true;
    IsModal = true;
    Width = 640;
    Height = 480;

    Add(std::make_shared<Controls::VesmarPanel>(PanelX, PanelY, PanelWidth, PanelHeight));
    label_ = std::make_shared<Controls::Label>(text, true, VesmarPalette::Text, 326, 1, FontStyle::None,
                                               TEXT_ALIGN_TYPE::Center);
    label_->X = 157;
    label_->Y = 178;
    Add(label_);

    std::vector<std::shared_ptr<Controls::VesmarButton>> shown;
    if (buttons_ & OK)
        shown.push_back(std::make_shared<Controls::VesmarButton>(OK, u"OK", true, false));
    if (buttons_ & Cancel)
        shown.push_back(std::make_shared<Controls::VesmarButton>(Cancel, Vesmar::Text(u"Cancel", u"Cancelar"),
                                                                 false, false));
    std::int32_t total = 0;
    for (const auto& button : shown)
        total += button->Width;
    total += ButtonGap * std::int32_t(shown.empty() ? 0 : shown.size() - 1);
    std::int32_t x = PanelX + (PanelWidth - total) / 2;
    for (const auto& button : shown) {
        button->X = x;
        button->Y = ButtonsY;
        x += button->Width + ButtonGap;
        Add(button);
    }
}

void LoadingGump::SetText(const std::u16string& text) {
    label_->set_Text(text);
}

std::u16string LoadingGump::get_Text() const {
    return label_->get_Text();
}

void LoadingGump::OnButtonClick(std::int32_t buttonId) {
    // A message window without a callback only closes.
    if (callback_)
        callback_(buttonId);
    else if (buttonId == OK)
        Dispose();
    Gump::OnButtonClick(buttonId);
}

void LoadingGump::OnKeyDown(std::int32_t key, std::uint16_t mod) {
    if (key == KeyCodes::Return || key == KeyCodes::KeypadEnter) {
        OnButtonClick(OK);
        return;
    }
    Gump::OnKeyDown(key, mod);
}

} // namespace Game::UI::Gumps
