// OptionsGump: the settings window frame, its builders, Apply and Defaults.
#include "gumps/OptionsGump.h"

#include <algorithm>
#include <cfenv>
#include <climits>
#include <cmath>

#include "base/text/ResGumps.h"
#include "base/text/Vesmar.h"
#include "config/ProfileManager.h"
#include "config/Settings.h"
#include "gumps/OptionsGumpControls.h"
#include "gumps/OptionsPages.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScrollArea.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCheckbox.h"
#include "ui/controls/VesmarColorBox.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarNiceButton.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarScrollBar.h"
#include "ui/controls/VesmarSlider.h"

namespace Game::UI::Gumps {

using namespace Game::UI::Controls;

namespace {

// Holds the caption as a getter, not as a string, so the text is looked up when Build makes the
// button and not when the table is initialized.
struct PageButton {
    std::int32_t Page;
    std::u16string (*Text)();
};

// The order here is the order on screen: Build puts entry i at y = 10 + 30 * i, so the twelfth
// sits at 340 and the ignore list button follows at 370. A further entry pushes that button down
// by itself.
const PageButton PageButtons[] = {
    {OptionsGump::General, &ResGumps::get_General},
    {OptionsGump::Sound, &ResGumps::get_Sound},
    {OptionsGump::Video, &ResGumps::get_Video},
    {OptionsGump::Macros, &ResGumps::get_Macros},
    {OptionsGump::Tooltip, &ResGumps::get_Tooltip},
    {OptionsGump::Fonts, &ResGumps::get_Fonts},
    {OptionsGump::Speech, &ResGumps::get_Speech},
    {OptionsGump::CombatSpells, &ResGumps::get_CombatSpells},
    {OptionsGump::Counters, &ResGumps::get_Counters},
    {OptionsGump::InfoBar, &ResGumps::get_InfoBar},
    {OptionsGump::Containers, &ResGumps::get_Containers},
    {OptionsGump::Experimental, &ResGumps::get_Experimental},
};

// Sets the position before the parent receives the control and hands the same pointer back with
// its own type. With a null parent the control is only positioned, and the caller has to add it.
template <typename T>
std::shared_ptr<T> Placed(Control* parent, std::shared_ptr<T> control, std::int32_t x, std::int32_t y) {
    control->X = x;
    control->Y = y;
    if (parent)
        parent->Add(control);
    return control;
}

constexpr std::int32_t SliderValueWidth = 40;
// A wrapped text's lines may come out a few pixels wider than asked.
constexpr std::int32_t WrapSlack = 6;

// Measures with a throwaway label built with the same arguments as AddLabel's unwrapped one, so
// the result is the width such a label would take.
std::int32_t TextWidth(const std::u16string& text) {
    const Label probe(text, true, OptionsGump::TextHue, 0, 1);
    return probe.Width;
}

} // namespace

// Takes hold of the data objects but makes no controls; Create calls Build for that. The window
// keeps these pointers, so a later change of ProfileManager::Current does not redirect an open
// window. The body must read services_, since the parameter has already been moved from.
OptionsGump::OptionsGump(::World& world, Services services) : Gump(world), services_(std::move(services)) {
    profile_ = ProfileManager::Current;
    // Remembered before the fallback below, because afterwards profile_ is set in either case.
    // Step 22 uses the flag to keep a fallback profile from being saved.
    hasProfile_ = profile_ != nullptr;
    if (!profile_)
        profile_ = std::make_shared<::Profile>();
    global_ = ProfileManager::Global ? ProfileManager::Global : std::make_shared<::GlobalProfile>();
    settings_ = services_.Settings ? services_.Settings : std::make_shared<::Settings>();
    LocalSerial = 0;
    ServerSerial = 0;
    // The low address bits hardly vary because of alignment, so they are shifted out. The final "|
    // 1u" keeps the seed from being zero, a state xorshift can never leave.
    randomState_ = std::uint32_t(reinterpret_cast<std::uintptr_t>(this) >> 4) | 1u;
}

std::shared_ptr<OptionsGump> OptionsGump::Create(::World& world, Services services) {
    auto window = std::make_shared<OptionsGump>(world, std::move(services));
    window->Build();
    return window;
}

// Lays out the frame and its buttons, lets every page add its controls and register its actions,
// then adds the window's own save steps and turns to the first page. It is meant to run once per
// window: a second run would add the controls and actions again.
void OptionsGump::Build() {
    // Sized from the start: the opener pulls the window into the screen before its first update.
    Width = 700;
    Height = 500;
    Add(std::make_shared<VesmarPanel>(0, 0, 700, 500));
    std::int32_t i = 0;
    for (const PageButton& entry : PageButtons) {
        auto button = std::make_shared<VesmarNiceButton>(10, 10 + 30 * i++, 140, 25, 0, entry.Text(), 0,
                                                         TEXT_ALIGN_TYPE::Center, TextHue, true, 1);
        button->Parameter = entry.Page;
        button->set_IsSelected(false);
        Add(button);
        if (entry.Page == General)
            button->set_IsSelected(true);
    }
    const std::u16string ignore = ResGumps::get_IgnoreListManager();
    // After the loop i is the number of page buttons, so this lands on the next free row. The
    // width grows with the translation: a text 130 pixels wide gives 150, a shorter one than 120
    // stays at 140.
    auto ignoreButton =
        std::make_shared<VesmarNiceButton>(10, 10 + 30 * i, std::max(140, TextWidth(ignore) + 20), 25, 1,
                                           ignore, 0, TEXT_ALIGN_TYPE::Center, TextHue, true, 1);
    // This value is the case OnButtonClick handles; it must stay clear of the button ids 1 to 4
    // used there.
    ignoreButton->Parameter = IgnoreListButton;
    ignoreButton->Selectable = false;
    Add(ignoreButton);

    // The dividers frame the page area: the vertical one ends the button column, and the
    // horizontal one at y 441 lies just below the areas of AddPageArea, which end at 20 + 420 =
    // 440.
    Add(std::make_shared<VesmarPanel>(160, 12, 1, 476));
    Add(std::make_shared<VesmarPanel>(161, 441, 527, 1));

    // The first argument is the id that OnButtonClick switches on, so the numbers here and the
    // cases there must change together.
    auto ok = std::make_shared<VesmarButton>(4, u"OK", true, false);
    auto apply = std::make_shared<VesmarButton>(2, Vesmar::Text(u"Apply", u"Aplicar"), false, false);
    auto cancel = std::make_shared<VesmarButton>(1, Vesmar::Text(u"Cancel", u"Cancelar"), false, false);
    auto defaults = std::make_shared<VesmarButton>(3, Vesmar::Text(u"Defaults", u"Padrões"), false, false);
    // Placed from right to left, because each width depends on its caption and language. With
    // buttons 60 wide, OK starts at 618, Apply at 618 - 8 - 60 = 550 and Cancel at 482.
    ok->X = 678 - ok->Width;
    apply->X = ok->X - 8 - apply->Width;
    cancel->X = apply->X - 8 - cancel->Width;
    defaults->X = 190;
    for (const auto& button : {ok, apply, cancel, defaults}) {
        button->Y = 459;
        Add(button);
    }

    AcceptsMouse = true;
    CanMove = true;
    CanCloseWithRightClick = true;

    // Actions of the same Apply step run in the order they were registered, so this build order
    // also decides which page goes first within a step.
    for (const OptionsPages::Entry& page : OptionsPages::BuildOrder)
        if (page.Build)
            page.Build(*this);
    // Macros are written by Apply so that edits of the macro page are kept; the profile last.
    AddApplyStep(17, [this] {
        if (services_.SaveMacros)
            services_.SaveMacros();
    });
    // The step number, not the place of this call, makes it run after the others: 22 is
    // ApplyStepCount, so the profile is saved with what all lower steps stored. Capturing this is
    // sound because the action lives in the window's own steps_.
    AddApplyStep(22, [this] {
        if (hasProfile_ && services_.SaveProfile)
            services_.SaveProfile(*profile_);
    });
    // Comes after the pages are built, so that their controls exist when the page is turned.
    ChangePage(General);
}

void OptionsGump::OnPageChanged() {
    Gump::OnPageChanged();
    // The Action test leaves out buttons whose Parameter is not a page number. A button that is
    // already selected is not set again.
    for (const auto& button : FindControls<Controls::NiceButton>())
        if (button->Action == 0 && button->Parameter == ActivePage && !button->get_IsSelected())
            button->set_IsSelected(true);
}

// Cancel closes without running any Apply step, Apply keeps the window open, and OK does both.
// Unknown ids are ignored.
void OptionsGump::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case 1:
        Gump::Dispose();
        break;
    case 2:
        Apply();
        break;
    case 3:
        SetDefault();
        break;
    case 4:
        // Applied before disposal, so the registered actions still run against a window that is
        // open.
        Apply();
        Gump::Dispose();
        break;
    case IgnoreListButton:
        if (services_.OpenIgnoreList)
            services_.OpenIgnoreList();
        break;
    case DebugButton:
        if (services_.ToggleDebug)
            services_.ToggleDebug();
        break;
    case ConnectionButton:
        if (services_.ToggleNetStats)
            services_.ToggleNetStats();
        break;
    default:
        break;
    }
}

// Passes the drag on to the control under the mouse, if it belongs to this window and is not the
// window itself. The window-relative point becomes a screen point: with the window at (100, 50),
// (10, 20) is sent as (110, 70).
void OptionsGump::OnDragBegin(std::int32_t x, std::int32_t y) {
    const std::shared_ptr<UIManager> manager = Manager();
    const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
    if (over && over.get() != this && over->get_RootParent().get() == this)
        over->InvokeDragBegin({X + x, Y + y});
}

void OptionsGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    const std::shared_ptr<UIManager> manager = Manager();
    const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
    if (over && over.get() != this && over->get_RootParent().get() == this)
        over->InvokeDragEnd({X + x, Y + y});
    // The base class gets the end of the drag whether or not a child was told of it.
    Gump::OnDragEnd(x, y);
}

// Runs every registered action, changed or not; the Apply... effects compare with the stored value
// themselves where that matters. Slot 0 of steps_ exists only so that step numbers can serve as
// indexes.
void OptionsGump::Apply() {
    for (std::int32_t step = 1; step <= ApplyStepCount; ++step)
        for (const std::function<void()>& action : steps_[std::size_t(step)])
            action();
}

// Resets the page on view only. A page that registered nothing has no entry and the click does
// nothing.
void OptionsGump::SetDefault() {
    const auto found = defaults_.find(ActivePage);
    if (found == defaults_.end())
        return;
    for (const std::function<void()>& action : found->second)
        action();
}

void OptionsGump::UpdateVideo() {
    for (const std::function<void()>& action : videoRefresh_)
        action();
}

void OptionsGump::RecenterGump() {
    const std::shared_ptr<UIManager> manager = Manager();
    if (!manager)
        return;
    const Platform::Rectangle client = manager->get_ClientBounds();
    // 350 and 250 are half of the 700 x 500 set in Build and must follow it. A 1920 x 1080 client
    // gives (610, 290); a client narrower than 700 gives a negative X.
    X = client.width / 2 - 350;
    Y = client.height / 2 - 250;
}

// Steps above zero add 5 percent each, steps below take off 2.5 percent each: 10 gives 1.5, 0
// gives 1.0 and -10 gives 0.75. GetScreenZoom is the inverse, so the two factors must change in
// both.
float OptionsGump::GetScreenScale(std::int32_t step) {
    if (step > 0)
        return 1.0f + float(step) / 20.0f;
    return 1.0f + float(step) * 0.025f;
}

std::int32_t OptionsGump::GetScreenZoom(float scale) {
    // Undoes GetScreenScale: 1.5 gives 0.5 * 20 = 10, and 0.75 gives 0.25 * -40 = -10.
    const double value = scale > 1.0f ? (double(scale) - 1.0) * 20.0 : (1.0 - double(scale)) * -40.0;
    // NaN fails every comparison, so it would pass the range checks below and reach a cast that is
    // undefined for it.
    if (std::isnan(value))
        return 0;
    // Halves go to the even neighbour, as the slider's steps were stored.
    const int mode = std::fegetround();
    // nearbyint follows the thread's current rounding mode, so the mode is set for this one call
    // and then put back. A scale of 1.125 gives 2.5 and rounds to 2.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(mode);
    // 2147483648.0 is the first value too large for the result type, while -2147483648.0 still
    // fits; hence >= here and < below. Casting a value outside the range would be undefined.
    if (rounded >= 2147483648.0)
        return INT_MAX;
    if (rounded < -2147483648.0)
        return INT_MIN;
    return std::int32_t(rounded);
}

void OptionsGump::AddApplyStep(std::int32_t step, std::function<void()> action) {
    // A step outside 1 to 22 is dropped silently, which also keeps the index inside steps_.
    if (step >= 1 && step <= ApplyStepCount)
        steps_[std::size_t(step)].push_back(std::move(action));
}

void OptionsGump::AddDefaults(std::int32_t page, std::function<void()> action) {
    // The macro and info-bar pages have nothing to reset.
    if (page == Macros || page == InfoBar)
        return;
    defaults_[page].push_back(std::move(action));
}

void OptionsGump::AddVideoRefresh(std::function<void()> action) {
    videoRefresh_.push_back(std::move(action));
}

void OptionsGump::Keep(const std::string& name, std::shared_ptr<Control> control) {
    // Keeping a second control under the same name replaces the first, and Option then finds only
    // the later one.
    options_[name] = std::move(control);
}

std::shared_ptr<ScrollArea> OptionsGump::AddPageArea(std::int32_t page) {
    auto area = ScrollArea::Create(190, 20, 490, 420, std::make_shared<VesmarScrollBar>(0, 0, 420), -1);
    Add(area, page);
    return area;
}

// ---- Apply's effects ----

void OptionsGump::ApplyRefreshRate(std::int32_t fps) {
    if (settings_->FPS == fps)
        return;
    // With a hook, storing the rate is left to it. Without one the rate is stored here within 12
    // to 250, so 300 becomes 250.
    if (services_.SetRefreshRate)
        services_.SetRefreshRate(fps);
    else
        settings_->FPS = std::clamp(fps, 12, 250);
}

void OptionsGump::ApplyFastRotation(bool fast) {
    if (profile_->FastRotation == fast)
        return;
    profile_->FastRotation = fast;
    if (services_.SetFastRotation)
        services_.SetFastRotation(fast);
}

void OptionsGump::ApplyHideRoofs(bool hide) {
    // The option and the profile field have opposite senses: hide matches the stored state when
    // DrawRoofs is its negation.
    if (profile_->DrawRoofs == !hide)
        return;
    // Stored before the hook runs, since the hook gets no argument to tell it the new state.
    profile_->DrawRoofs = !hide;
    if (services_.UpdateMaxDrawZ)
        services_.UpdateMaxDrawZ();
}

void OptionsGump::ApplyTopBarDisabled(bool disabled) {
    if (profile_->TopbarGumpIsDisabled == disabled)
        return;
    // The hook runs while the profile still holds the old value; it is passed the open state, the
    // opposite of disabled.
    if (services_.SetTopBarOpen)
        services_.SetTopBarOpen(!disabled);
    profile_->TopbarGumpIsDisabled = disabled;
}

void OptionsGump::ApplyShowHouseContent(bool show) {
    if (profile_->ShowHouseContent == show)
        return;
    profile_->ShowHouseContent = show;
    if (services_.SendShowHouseContent)
        services_.SendShowHouseContent(show);
}

// Has no change check, so the volumes are pushed on every Apply. It reads the switches from the
// profile, not from the controls.
void OptionsGump::ApplySound() {
    if (services_.UpdateMusicVolume)
        services_.UpdateMusicVolume();
    if (services_.UpdateSoundsVolume)
        services_.UpdateSoundsVolume();
    if (!profile_->EnableMusic && services_.StopMusic)
        services_.StopMusic();
    if (!profile_->EnableSound && services_.StopSounds)
        services_.StopSounds();
}

void OptionsGump::ApplyChatAfterEnter(bool afterEnter) {
    if (profile_->ActivateChatAfterEnter == afterEnter)
        return;
    // Chat that waits for Enter starts inactive, hence the negation.
    if (services_.SetChatActive)
        services_.SetChatActive(!afterEnter);
    profile_->ActivateChatAfterEnter = afterEnter;
}

void OptionsGump::ApplyScreenZoom(std::int32_t step) {
    const float scale = GetScreenScale(step);
    // The setting is stored even when the screen already has this scale. Only a real difference
    // sets the scale and recenters the window, so an Apply that leaves the scale alone does not
    // move it.
    settings_->ScreenScale = scale;
    if (services_.ScreenScale && services_.ScreenScale() != scale) {
        if (services_.SetScreenScale)
            services_.SetScreenScale(scale);
        RecenterGump();
    }
}

void OptionsGump::ApplyDefaultZoom(std::int32_t slider) {
    const float step = services_.ZoomStep ? services_.ZoomStep() : 0.0f;
    const float min = services_.ZoomMin ? services_.ZoomMin() : 0.0f;
    // The slider counts zoom steps above the lowest zoom: with a step of 0.1 and a minimum of 0.5,
    // position 5 means 1.0.
    const float zoom = float(slider) * step + min;
    // The camera already there is no change.
    const bool same = services_.Zoom && services_.Zoom() == zoom;
    if (services_.SetZoom && !same)
        services_.SetZoom(zoom);
    profile_->DefaultScale = zoom;
}

void OptionsGump::ApplyOldStatusGump(bool old) {
    if (profile_->UseOldStatusGump == old)
        return;
    // The place is read before anything changes, because replacing closes the window it belongs
    // to.
    const std::optional<Platform::Point> open =
        services_.StatusWindow ? services_.StatusWindow() : std::nullopt;
    // Must be stored before the replacement, which opens a window in the profile's style.
    profile_->UseOldStatusGump = old;
    // The window of the other style always replaces the open one: two status windows of the
    // player would show the same thing twice.
    if (open && services_.ReplaceStatusWindow)
        services_.ReplaceStatusWindow(*open);
}

void OptionsGump::ApplyStatusBarExclusive(bool exclusive) {
    if (profile_->StatusGumpBarMutuallyExclusive == exclusive)
        return;
    profile_->StatusGumpBarMutuallyExclusive = exclusive;
    // Turning the option on closes the health bar only while a status window is open; turning it
    // off closes nothing.
    if (exclusive && services_.StatusWindow && services_.StatusWindow() && services_.ClosePlayerHealthBar)
        services_.ClosePlayerHealthBar();
}

void OptionsGump::ApplyMouseThread(bool separate) {
    settings_->RunMouseInASeparateThread = separate;
    // Compares with the cursor's real state, not the old setting, so a cursor that got out of step
    // is put right on the next Apply.
    if (services_.SystemCursorVisible && services_.SystemCursorVisible() != separate &&
        services_.SetSystemCursorVisible)
        services_.SetSystemCursorVisible(separate);
}

void OptionsGump::ApplySpeechFont(std::uint8_t font) {
    if (profile_->ChatFont == font)
        return;
    profile_->ChatFont = font;
    if (services_.SetChatFont)
        services_.SetChatFont(font);
}

// The profile already holds the new state here, so the caller has to pass the one from before the
// counter values were stored. An unchanged state only passes on the cell size; a changed one shows
// or hides the open bar.
void OptionsGump::ApplyCounterBar(bool wasEnabled) {
    const bool enabled = profile_->CounterBarEnabled;
    if (enabled == wasEnabled) {
        if (services_.SetCounterBarCellSize)
            services_.SetCounterBarCellSize(profile_->CounterBarCellSize);
        return;
    }
    const bool open = services_.ShowCounterBar && services_.ShowCounterBar(enabled);
    // ShowCounterBar returning false means there was no bar to switch, so one is opened, but only
    // when the bar was just enabled.
    if (!open && enabled && services_.OpenCounterBar)
        services_.OpenCounterBar();
}

std::uint16_t OptionsGump::RandomHue() {
    if (services_.RandomHue)
        return services_.RandomHue();
    // xorshift: the hues need no more than looking different each time.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // The remainder runs from 0 to 944, which gives hues 2 to 946. The state stays in the window,
    // so successive calls continue one sequence.
    return std::uint16_t(2 + randomState_ % 945);
}

// ---- Builders ----

std::int32_t OptionsGump::RowEnd(const Control& parent) {
    // In a page area 490 pixels wide rows end at 476; any other parent lends its full width.
    return dynamic_cast<const ScrollArea*>(&parent) ? parent.Width - 14 : parent.Width;
}

std::shared_ptr<Label> OptionsGump::AddLabel(Control* parent, const std::u16string& text, std::int32_t x,
                                             std::int32_t y, std::int32_t end) {
    auto label = std::make_shared<Label>(text, true, TextHue, 0, 1);
    if (parent && end <= 0)
        end = RowEnd(*parent);
    // The one-line label is tried first and rebuilt only if it passes the end. With end 476 and x
    // 20, a text 480 wide is wrapped at 476 - 20 - 6 = 450. Without a parent and without an end it
    // stays on one line.
    if (end > 0 && x + label->Width > end)
        label = std::make_shared<Label>(text, true, TextHue, end - x - WrapSlack, 1);
    return Placed(parent, label, x, y);
}

std::shared_ptr<VesmarCheckbox> OptionsGump::AddCheckBox(Control* parent, const std::u16string& text,
                                                         bool checked, std::int32_t x, std::int32_t y,
                                                         std::int32_t end) {
    auto box = std::make_shared<VesmarCheckbox>(text, TextHue);
    box->set_IsChecked(checked);
    if (parent && end <= 0)
        end = RowEnd(*parent);
    if (end > 0)
        box->WrapCaption(end - x - WrapSlack);
    return Placed(parent, box, x, y);
}

std::shared_ptr<VesmarCombobox> OptionsGump::AddCombobox(Control* parent, std::vector<std::u16string> items,
                                                         std::int32_t selected, std::int32_t x,
                                                         std::int32_t y, std::int32_t width) {
    // Wide enough for its longest choice, as far as the row allows: the caption is clipped 25 pixels
    // short of the box.
    for (const std::u16string& item : items)
        width = std::max(width, TextWidth(item) + 25);
    // The row's end wins over the longest choice, but the box never gets narrower than 40. At x
    // 100 in a page area, a wanted width of 425 is cut to 476 - 100 = 376.
    if (parent)
        width = std::max(40, std::min(width, RowEnd(*parent) - x));
    // The items are moved away here, so they have to be measured before this point.
    return Placed(parent,
                  std::make_shared<VesmarCombobox>(width, std::move(items), selected, u"", ListHeight), x, y);
}

// In a page area at x 100 the bar gets at most 476 - 100 - 40 = 336 pixels, and never less than
// 40. Without a parent the width is taken as given.
std::shared_ptr<VesmarSlider> OptionsGump::AddHSlider(Control* parent, std::int32_t min, std::int32_t max,
                                                      std::int32_t value, std::int32_t x, std::int32_t y,
                                                      std::int32_t width) {
    // The bar narrows so that its value, up to four digits after it, stays on the row.
    if (parent)
        width = std::max(40, std::min(width, RowEnd(*parent) - x - SliderValueWidth));
    return Placed(parent, std::make_shared<VesmarSlider>(width, min, max, value, TextHue), x, y);
}

std::shared_ptr<VesmarColorBox> OptionsGump::AddColorBox(Control* parent, std::int32_t x, std::int32_t y,
                                                         std::uint16_t hue, const std::u16string& text,
                                                         std::int32_t end) {
    auto box = VesmarColorBox::Create(&World, x, y, hue);
    // Without a parent the caption is not made at all; the caller gets the bare box, already at
    // its position.
    if (parent) {
        parent->Add(box);
        AddLabel(parent, text, x + box->Width + 6, y, end);
    }
    return box;
}

std::shared_ptr<OptionsGump::InputField>
OptionsGump::AddInputField(Control* parent, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, const std::u16string& label, std::int32_t maxWidth,
                           bool labelAbove, bool numbersOnly, std::int32_t maxChars) {
    auto field = InputField::Create(0, 1, TextHue, true, width, height, maxWidth, maxChars);
    field->get_TextBox()->NumericOnly = numbersOnly;
    field->X = x;
    field->Y = y;
    if (parent) {
        // The caption takes the requested place and the field moves: below it, or to its right.
        // Using the caption's measured size keeps the field clear of a caption that wrapped.
        // Without a parent there is no caption and the field stays at (x, y).
        const auto caption = AddLabel(parent, label, x, y);
        if (labelAbove) {
            field->Y = caption->Y + caption->Height + 2;
        } else {
            field->X = caption->X + caption->Width + 2;
        }
        parent->Add(field);
    }
    return field;
}

std::shared_ptr<OptionsGump::FontSelector>
OptionsGump::AddFontSelector(Control& parent, const std::u16string& label, std::int32_t labelX,
                             std::int32_t y, std::int32_t x, std::int32_t fontCount, std::uint8_t selected,
                             const std::u16string& sample) {
    const auto caption = AddLabel(&parent, label, labelX, y);
    // Hangs below the caption's real height plus the default gap of 5: a caption at y 40 and 18
    // high puts the column at 63.
    return Placed(&parent, FontSelector::Create(fontCount, selected, sample), x, Below(*caption));
}

std::shared_ptr<OptionsGump::SettingsSection> OptionsGump::AddSettingsSection(Control& parent,
                                                                              const std::u16string& title) {
    // The section gets the parent's whole width; RowEnd's allowance for the scroll bar is not
    // taken off here.
    auto section = SettingsSection::Create(title, parent.Width);
    parent.Add(section);
    parent.WantsUpdateSize = true;
    return section;
}

} // namespace Game::UI::Gumps
