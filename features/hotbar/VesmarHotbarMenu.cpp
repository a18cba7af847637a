// VesmarHotbarMenu: the hotbar menu's pages and what their buttons do.
#include "features/hotbar/VesmarHotbarMenu.h"

#include <algorithm>

#include "base/text/Vesmar.h"
#include "core/Utf.h"
#include "features/hotbar/VesmarHotbar.h"
#include "features/hotbar/VesmarHotbarGump.h"
#include "features/hotbar/VesmarHotbarKeyCatcher.h"
#include "features/hotbar/VesmarHotbarNames.h"
#include "features/widgets/VesmarShopButton.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/Macro.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "gumps/SystemChatControl.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

namespace {

// Ordinary captions take CaptionHue; the slot count, the hotkey line and the key prompt take
// ValueHue.
constexpr std::uint16_t CaptionHue = VesmarPalette::Text, ValueHue = VesmarPalette::Heading;

// The button is returned without being added to the menu, so a caller can first read its natural
// Width, then set the final width and place, and only then Add it.
std::shared_ptr<VesmarShopButton> Button(const std::u16string& caption, std::int32_t x, std::int32_t y,
                                         bool enabled, std::function<void()> click) {
    auto button = std::make_shared<VesmarShopButton>(VesmarShopButton::Text, caption);
    button->X = x;
    button->Y = y;
    button->IsEnabled = enabled;
    button->Click = std::move(click);
    return button;
}

// The first row below the control, so it is right only once the control's Y and Height are final:
// Y 10 with Height 20 gives 30.
std::int32_t Bottom(const Game::UI::Controls::Control& control) {
    return control.Y + control.Height;
}

// Codes the key page passes over. The range includes both of its ends, so it covers eight codes.
// An ignored press leaves the page open and waiting instead of being bound to the slot.
bool Ignored(std::int32_t code) {
    return code == 0 || code == 13 || code == 1073741881 || code == 1073741912 ||
           (code >= 1073742048 && code <= 1073742055);
}

} // namespace

// The window must not be null: its World initialises the base class. The base comes before the
// members, so window->World is read before window is moved into Window. No child is added here;
// Build does that once a shared pointer owns the menu.
VesmarHotbarMenu::VesmarHotbarMenu(std::shared_ptr<VesmarHotbar> model,
                                   std::shared_ptr<VesmarHotbarGump> window, std::shared_ptr<HotbarBar> bar,
                                   std::int32_t index, std::int32_t page, std::int32_t macroPage,
                                   Platform::Point position)
    : Gump(window->World), Window(std::move(window)), Bar(std::move(bar)), Index(index), Page(page),
      MacroPageShown(macroPage), model_(std::move(model)) {
    // The menu itself takes the mouse but not the keyboard; on the key page the focus goes to
    // KeyCatcher. Closing is left to Update, which looks for a press outside the menu, and the
    // size is set by hand in Build.
    AcceptsMouse = true;
    AcceptsKeyboard = false;
    CanMove = false;
    CanCloseWithRightClick = false;
    WantsUpdateSize = false;
    // A first place only. Build sets it again when the page's size is known.
    set_OwnPlace(position);
}

std::shared_ptr<VesmarHotbarMenu> VesmarHotbarMenu::Create(std::shared_ptr<VesmarHotbar> model,
                                                           std::shared_ptr<VesmarHotbarGump> window,
                                                           std::shared_ptr<HotbarBar> bar, std::int32_t index,
                                                           std::int32_t page, std::int32_t macroPage,
                                                           Platform::Point position) {
    auto menu = std::make_shared<VesmarHotbarMenu>(std::move(model), std::move(window), std::move(bar), index,
                                                   page, macroPage, position);
    menu->Build(position);
    return menu;
}

// The panel is added before the page's controls but with no size, because the page builders report
// width and height only after laying out their content.
void VesmarHotbarMenu::Build(Platform::Point position) {
    auto panel = std::make_shared<Game::UI::Controls::VesmarPanel>(0, 0, 0, 0);
    Add(panel);
    std::int32_t width = 0, height = 0;
    switch (Page) {
    case BarPage:
        BuildBar(width, height);
        break;
    case SlotPage:
        BuildSlot(width, height);
        break;
    case KeyPage:
        BuildKey(width, height);
        break;
    // The macro page lands here, and so does a page number that matches none of the cases.
    default:
        BuildMacros(width, height);
        break;
    }
    Width = panel->Width = width;
    Height = panel->Height = height;
    // It opens at the pointer, kept whole in the area.
    const UIManager* windows = model_->Windows();
    // Without a UI manager there is no area to keep the menu in, so the position is used as given.
    set_OwnPlace(windows ? windows->KeepInView({position.x, position.y, width, height}, {width, height}, true)
                         : position);
}

std::shared_ptr<VesmarHotbarMenu> VesmarHotbarMenu::ShowBar(std::shared_ptr<VesmarHotbar> model,
                                                            std::shared_ptr<VesmarHotbarGump> window,
                                                            Platform::Point position) {
    // The bar is taken out in its own statement because window is moved in the call below, and the
    // order in which arguments are evaluated must not decide whether window->Bar is still
    // readable.
    std::shared_ptr<HotbarBar> bar = window->Bar;
    // The bar page edits no slot, hence the index -1.
    auto menu = Create(std::move(model), std::move(window), std::move(bar), -1, BarPage, 0, position);
    menu->Show();
    return menu;
}

// Without a UI manager the menu is neither added nor given the focus.
void VesmarHotbarMenu::Show() {
    UIManager* manager = model_->Windows();
    if (!manager)
        return;
    // The old menu is disposed before this one takes the keyboard: if it was a key page, its
    // Dispose hands the focus to the chat line, and the focus set below must have the last word.
    if (const auto other = manager->GetGump<VesmarHotbarMenu>(); other && other.get() != this)
        other->Dispose();
    manager->Add(shared_from_this(), true);
    // Only the key page creates a KeyCatcher, so on the other pages Show itself leaves the focus
    // alone.
    if (KeyCatcher)
        manager->set_KeyboardFocusControl(KeyCatcher);
}

// Pages are never changed in place: a new menu is built and replaces this one, so its buttons and
// captions reflect the model as it is now. Callers change the model first and call this last,
// since it disposes the menu they run in.
void VesmarHotbarMenu::Go(std::int32_t page, std::int32_t macroPage) {
    const Platform::Point at{X, Y};
    const auto model = model_;
    // The next menu is built while this one still holds Window and Bar. After Dispose only the
    // local next is used. Build may shift the place again if the new page would not fit there.
    auto next = Create(model, Window, Bar, Index, page, macroPage, at);
    Dispose();
    next->Show();
}

// The lock is tested at the moment of the click, while the buttons' enabled state dates from when
// the page was built. The order matters: the action edits the bar, Changed tells the model, and Go
// rebuilds the page from the new values, so pressing plus at 5 slots leads to a page built for the
// new count.
void VesmarHotbarMenu::SetLayout(const std::function<void(HotbarBar&)>& action) {
    if (Bar->Locked)
        return;
    action(*Bar);
    model_->Changed(*Bar);
    Go(BarPage, 0);
}

// Adds the label at once, unlike Button, and returns it so that callers can use its measured Width
// and Height to place what follows.
std::shared_ptr<Game::UI::Controls::Control> VesmarHotbarMenu::Caption(const std::u16string& text,
                                                                       std::uint16_t hue, std::int32_t x,
                                                                       std::int32_t y, bool dim) {
    std::shared_ptr<Control> label = VesmarShopStyle::Text(text, hue, dim);
    label->X = x;
    label->Y = y;
    Add(label);
    return label;
}

// Centres the caption on the height of a button and returns the y of the next row, 28 further
// down. Starting from 10, the bar page gets rows at 10, 38 and 66, and its rows end at 94.
std::int32_t VesmarHotbarMenu::Row(const std::u16string& label, std::int32_t y) {
    const std::shared_ptr<Control> caption = Caption(label, CaptionHue, 10, y);
    caption->Y = y + (VesmarShopButton::ButtonHeight - caption->Height) / 2;
    return y + 28;
}

void VesmarHotbarMenu::BuildBar(std::int32_t& width, std::int32_t& height) {
    const bool locked = Bar->Locked;
    const std::u16string lines = Vesmar::Text(u"Lines", u"Linhas");
    const std::u16string slots = Vesmar::Text(u"Slots", u"Espaços");
    const std::u16string direction = Vesmar::Text(u"Direction", u"Direção");
    const std::int32_t linesY = 10;
    const std::int32_t slotsY = Row(lines, linesY);
    const std::int32_t directionY = Row(slots, slotsY);
    const std::int32_t rowsEnd = Row(direction, directionY);
    // The controls share one column, set by the widest caption. Captions start at 10, so the 22
    // leaves a gap of 12: a widest caption of 50 ends at 60 and the column starts at 72.
    const std::int32_t cx = std::max({VesmarShopStyle::Width(lines), VesmarShopStyle::Width(slots),
                                      VesmarShopStyle::Width(direction)}) +
                            22;
    // The right edge of the widest row so far; the page width and the width of the lower buttons
    // follow from it.
    std::int32_t right = cx;
    // Lines: 1..4, the shown count selected.
    std::int32_t x = cx;
    for (std::int32_t n = 1; n <= HotbarBar::MaxLines; ++n) {
        // n is captured by value because the click comes long after the loop has ended.
        auto button = Button(Utf::ToUtf16(std::to_string(n)), x, linesY - 3, !locked, [this, n] {
            SetLayout([n](HotbarBar& bar) { bar.Lines = std::clamp(n, 1, 4); });
        });
        button->Active = n == Bar->ShownLines();
        Add(button);
        x += button->Width + 3;
        // x already includes the gap of 3 to a next button, which must not count as content. From
        // 72, a button 20 wide moves x to 95 and right to 92.
        right = std::max(right, x - 3);
    }
    // Slots: minus, the count, plus (placed after the wider of the count and "12" so it stays put).
    auto minus = std::make_shared<VesmarShopButton>(VesmarShopButton::Minus);
    minus->X = cx;
    minus->Y = slotsY - 3;
    // Minus stops at one slot and plus at MaxSlots, so these two buttons cannot ask for a count
    // outside that range.
    minus->IsEnabled = !locked && Bar->Count > 1;
    minus->Click = [this] { SetLayout([](HotbarBar& bar) { bar.SetCount(bar.Count - 1); }); };
    Add(minus);
    const std::u16string count = Utf::ToUtf16(std::to_string(Bar->Count));
    const std::shared_ptr<Control> value = Caption(count, ValueHue, minus->X + minus->Width + 8, slotsY);
    value->Y = slotsY - 3 + (VesmarShopButton::ButtonHeight - value->Height) / 2;
    auto plus = std::make_shared<VesmarShopButton>(VesmarShopButton::Plus);
    plus->X = value->X + std::max(VesmarShopStyle::Width(count), VesmarShopStyle::Width(u"12")) + 8;
    plus->Y = slotsY - 3;
    plus->IsEnabled = !locked && Bar->Count < HotbarBar::MaxSlots;
    plus->Click = [this] { SetLayout([](HotbarBar& bar) { bar.SetCount(bar.Count + 1); }); };
    Add(plus);
    right = std::max(right, plus->X + plus->Width);
    // Direction: one button as wide as the wider caption needs.
    const std::u16string horizontal = u"Horizontal", vertical = u"Vertical";
    auto flip = Button(Bar->Vertical ? vertical : horizontal, cx, directionY - 3, !locked,
                       [this] { SetLayout([](HotbarBar& bar) { bar.Vertical = !bar.Vertical; }); });
    flip->Width = std::max(
        flip->Width, std::max(VesmarShopStyle::Width(horizontal), VesmarShopStyle::Width(vertical)) + 16);
    Add(flip);
    right = std::max(right, flip->X + flip->Width);
    // The separator, then the lock, new-bar and delete buttons of one width.
    auto separator = std::make_shared<Game::UI::Controls::VesmarPanel>(10, rowsEnd + 2, 0, 1);
    Add(separator);
    std::int32_t y = rowsEnd + 10;
    std::vector<std::shared_ptr<VesmarShopButton>> stack;
    // These three buttons stay enabled on a locked bar: the first is how this menu unlocks it, and
    // a locked bar can still be deleted.
    stack.push_back(Button(locked ? Vesmar::Text(u"Unlock bar", u"Destravar barra")
                                  : Vesmar::Text(u"Lock bar", u"Travar barra"),
                           10, 0, true, [this] {
                               // The lock is flipped before Go, since the rebuilt page reads
                               // Bar->Locked for its caption and for the buttons it disables.
                               Window->ToggleLock();
                               Go(BarPage, 0);
                           }));
    stack.push_back(Button(Vesmar::Text(u"New bar", u"Nova barra"), 10, 0, true, [this] {
        // What is needed later is copied into locals first: Dispose can drop the last owner of the
        // menu, and with it this lambda's captured pointer, so no member may be touched
        // afterwards. The other buttons that dispose the menu and then call the model follow the
        // same order.
        const auto model = model_;
        ::World& world = World;
        Dispose();
        model->AddBar(world);
    }));
    stack.push_back(Button(Vesmar::Text(u"Delete bar", u"Excluir barra"), 10, 0, true, [this] {
        const auto model = model_;
        // This copy also keeps the bar alive until DeleteBar has returned.
        const auto bar = Bar;
        Dispose();
        model->DeleteBar(bar);
    }));
    // The buttons start at 10, so right - 10 makes them reach the edge of the rows above, and a
    // longer caption widens them all. With right at 180 and a widest button of 120, common is 170,
    // the page is 190 wide and the separator 170.
    std::int32_t common = right - 10;
    for (const auto& button : stack)
        common = std::max(common, button->Width);
    for (const auto& button : stack) {
        button->Width = common;
        button->Y = y;
        y += button->Height + 4;
        Add(button);
    }
    width = std::max(right, 10 + common) + 10;
    separator->Width = width - 20;
    height = Bottom(*stack.back()) + 6;
}

void VesmarHotbarMenu::BuildSlot(std::int32_t& width, std::int32_t& height) {
    // The clamp turns the bar page's -1 into slot 0 instead of reading outside the array. The
    // reference serves only while the page is built; the click handlers go through Bar and Index
    // instead of capturing it.
    const HotbarSlot& slot = Bar->Slots[std::size_t(std::clamp(Index, 0, HotbarBar::MaxSlots - 1))];
    const bool locked = Bar->Locked;
    const std::shared_ptr<Control> heading = Caption(
        Vesmar::Text(u"Hotkey: ", u"Atalho: ") + VesmarHotbarNames::KeyFull(slot.Key), ValueHue, 10, 10);
    std::vector<std::shared_ptr<VesmarShopButton>> stack;
    stack.push_back(
        Button(Vesmar::Text(u"Set hotkey", u"Definir atalho"), 10, 0, true, [this] { Go(KeyPage, 0); }));
    // Hotkeys can be set and removed on a locked bar; only choosing a macro and emptying the slot
    // respect the lock here. This button needs a key to remove, and code 0 means there is none.
    stack.push_back(
        Button(Vesmar::Text(u"Remove hotkey", u"Remover atalho"), 10, 0, slot.Key.Code != 0, [this] {
            const auto model = model_;
            const auto bar = Bar;
            const std::int32_t index = Index;
            Dispose();
            model->BindKey(*bar, index, {});
        }));
    stack.push_back(Button(Vesmar::Text(u"Choose a macro...", u"Escolher macro..."), 10, 0, !locked,
                           [this] { Go(MacroPage, 0); }));
    stack.push_back(Button(Vesmar::Text(u"Empty slot", u"Esvaziar espaço"), 10, 0,
                           !locked && !slot.get_IsEmpty(), [this] {
                               const auto model = model_;
                               const auto bar = Bar;
                               const std::int32_t index = Index;
                               Dispose();
                               model->Clear(*bar, index);
                           }));
    // Macros and empty slots have no target choice, so for them the target row is left out and the
    // page is shorter.
    const bool targeted =
        slot.Kind == HotbarKind::Spell || slot.Kind == HotbarKind::Skill || slot.Kind == HotbarKind::Item;
    std::vector<std::shared_ptr<VesmarShopButton>> targets;
    std::int32_t targetRow = 0;
    if (targeted)
        for (const HotbarTarget mode : {HotbarTarget::Cursor, HotbarTarget::Self, HotbarTarget::Last}) {
            auto button = Button(VesmarHotbarNames::Target(mode), 0, 0, true, [this, mode] {
                // The mode is stored before the page is rebuilt, so that the new page marks the
                // chosen button as active.
                model_->SetTarget(*Bar, Index, mode);
                Go(SlotPage, 0);
            });
            button->Active = slot.Target == mode;
            // Each button after the first brings a gap of 3, so this must run before push_back.
            // Widths of 50, 40 and 70 give 50 + 43 + 73 = 166.
            targetRow += button->Width + (targets.empty() ? 0 : 3);
            targets.push_back(button);
        }
    // The heading and the target row can also set the common width, so the stacked buttons are
    // never narrower than either. The target buttons keep their own widths.
    std::int32_t common = std::max(heading->Width, targetRow);
    for (const auto& button : stack)
        common = std::max(common, button->Width);
    std::int32_t y = Bottom(*heading) + 8;
    for (const auto& button : stack) {
        button->Width = common;
        button->Y = y;
        y += button->Height + 4;
        Add(button);
    }
    // The height for a page without targets; the block below replaces it.
    height = Bottom(*stack.back()) + 10;
    if (targeted) {
        // Must come after the loop above, which gives the last stacked button its final Y.
        const std::shared_ptr<Control> caption =
            Caption(Vesmar::Text(u"Target", u"Alvo"), CaptionHue, 10, Bottom(*stack.back()) + 8);
        const std::int32_t top = Bottom(*caption) + 4;
        std::int32_t x = 10;
        for (const auto& button : targets) {
            button->X = x;
            button->Y = top;
            x += button->Width + 3;
            Add(button);
        }
        height = top + 32;
    }
    width = common + 20;
}

void VesmarHotbarMenu::BuildKey(std::int32_t& width, std::int32_t& height) {
    const std::shared_ptr<Control> first = Caption(
        Vesmar::Text(u"Press the key for this slot", u"Pressione a tecla deste espaço"), ValueHue, 10, 10);
    const std::shared_ptr<Control> second =
        Caption(Vesmar::Text(u"Esc cancels, Backspace removes", u"Esc cancela, Backspace remove"), CaptionHue,
                10, Bottom(*first) + 4, true);
    width = std::max(first->Width, second->Width) + 20;
    height = Bottom(*second) + 10;
    // The catcher is what receives the key presses, but it gets them only after Show has given it
    // the focus. It is kept in a member so that Show and Dispose can both find it.
    KeyCatcher = std::make_shared<VesmarHotbarKeyCatcher>([this](std::int32_t code) { OnKey(code); });
    Add(KeyCatcher);
}

// Handles one key press and, unless the code is ignored, always closes the page. Codes 27, 8 and
// 127 are tested before the modifiers are read, so they cannot be bound from here, whatever else
// is held.
void VesmarHotbarMenu::OnKey(std::int32_t code) {
    if (Ignored(code))
        return;
    const auto model = model_;
    const auto bar = Bar;
    const std::int32_t index = Index;
    if (code == 27) {
        Dispose();
        return;
    }
    if (code == 8 || code == 127) {
        Dispose();
        model->BindKey(*bar, index, {});
        return;
    }
    // The catcher passes on only the key code, so the modifiers are read from the keyboard's
    // current state and joined as bits: with Shift and Ctrl held, mods is HotbarKey::Shift |
    // HotbarKey::Ctrl.
    const std::int32_t mods = (Input::Keyboard::Current().Shift ? HotbarKey::Shift : 0) |
                              (Input::Keyboard::Current().Ctrl ? HotbarKey::Ctrl : 0) |
                              (Input::Keyboard::Current().Alt ? HotbarKey::Alt : 0);
    Dispose();
    model->BindKey(*bar, index, {code, mods});
}

void VesmarHotbarMenu::BuildMacros(std::int32_t& width, std::int32_t& height) {
    // No macro manager counts as an empty list, which shows the hint instead of buttons.
    const std::vector<Macro*> macros =
        World.MacroManager ? World.MacroManager->GetAllMacros() : std::vector<Macro*>{};
    const std::int32_t count = std::int32_t(macros.size());
    // Rounds up: 17 macros give (17 + 7) / 8 = 3 pages, and none give 0.
    const std::int32_t pages = (count + MacrosPerPage - 1) / MacrosPerPage;
    // A page past the end falls back to the last one, so 3 becomes 2 with 17 macros. The inner max
    // keeps the upper bound at 0 when there are no pages, since std::clamp needs a range that is
    // not reversed.
    const std::int32_t page = std::clamp(MacroPageShown, 0, std::max(pages - 1, 0));
    // The width shared by the macro buttons; the hint for an empty list may widen it.
    std::int32_t e = 200;
    std::int32_t y = 10;
    if (count == 0) {
        const std::shared_ptr<Control> text =
            Caption(Vesmar::Text(u"No macros yet. Create one in the options.",
                                 u"Nenhum macro ainda. Crie um nas opções."),
                    CaptionHue, 10, 10);
        e = std::max(e, text->Width);
        y = Bottom(*text) + 4;
    }
    // Stops at the end of the page or of the list, whichever comes first: with 17 macros, page 2
    // runs from 16 up to 17 and shows one button.
    for (std::int32_t i = page * MacrosPerPage; i < std::min(count, (page + 1) * MacrosPerPage); ++i) {
        const std::u16string name = macros[std::size_t(i)]->Name;
        // The caption is shortened to fit, but the handler keeps its own copy of the full name, so
        // the slot gets the whole name and the Macro pointer is not needed after the build.
        auto button = Button(VesmarShopStyle::Fit(name, e - 16), 10, y, true, [this, name] {
            const auto model = model_;
            const auto bar = Bar;
            const std::int32_t index = Index;
            Dispose();
            model->Assign(*bar, index, HotbarSlot::MacroSlot(name));
        });
        button->Width = e;
        Add(button);
        y += button->Height + 4;
    }
    auto back = Button(Vesmar::Text(u"Back", u"Voltar"), 10, y, true, [this] { Go(SlotPage, 0); });
    Add(back);
    std::int32_t rowRight = back->X + back->Width;
    // The arrows appear only with more than one page, and the one that would leave the range is
    // disabled, so page - 1 and page + 1 stay valid.
    if (pages > 1) {
        auto previous = Button(u"<", rowRight + 4, y, page > 0, [this, page] { Go(MacroPage, page - 1); });
        Add(previous);
        auto next = Button(u">", previous->X + previous->Width + 4, y, page < pages - 1,
                           [this, page] { Go(MacroPage, page + 1); });
        Add(next);
        rowRight = next->X + next->Width;
    }
    // rowRight is a position that includes the left margin of 10, while e is a plain width, so the
    // margin is taken off before comparing. With e at 200 and rowRight at 130, the page is
    // max(200, 120) + 20 = 220 wide.
    width = std::max(e, rowRight - 10) + 20;
    height = Bottom(*back) + 10;
}

void VesmarHotbarMenu::Update() {
    if (get_IsDisposed())
        return;
    // The bar it edits is gone (closed, or its bars were read again).
    if (!Window || Window->get_IsDisposed()) {
        Dispose();
        return;
    }
    // A press of either button outside closes the menu. The test uses where the pointer is now,
    // not where the press began. The right and bottom edges count as outside: at X 100 and Width
    // 220, x = 320 closes it.
    if (Mouse::Current().LButtonPressed || Mouse::Current().RButtonPressed) {
        const Platform::Point mouse = Mouse::Current().Position;
        if (mouse.x < X || mouse.x >= X + Width || mouse.y < Y || mouse.y >= Y + Height) {
            Dispose();
            return;
        }
    }
    Gump::Update();
}

// The guard lets this be called again without touching the focus a second time.
void VesmarHotbarMenu::Dispose() {
    if (get_IsDisposed())
        return;
    UIManager* manager = model_->Windows();
    // The focus is given up only if the catcher still holds it, so a control that has taken the
    // keyboard since then keeps it. The chat line gets it next; if there is none, or it is another
    // type, the cast gives null and nothing is focused.
    if (KeyCatcher && manager && manager->get_KeyboardFocusControl() == KeyCatcher) {
        manager->set_KeyboardFocusControl(nullptr);
        if (auto chat = std::dynamic_pointer_cast<SystemChatControl>(manager->ChatLine.Get()))
            chat->SetFocus();
    }
    Gump::Dispose();
}
