// TopBarGump: the top bar and its "More" menu.
#include "gumps/TopBarGump.h"

#include <algorithm>

#include "base/clilocs/ClilocLoader.h"
#include "base/text/ResGumps.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/ITopBarParts.h"
#include "network/NetClientExtRequests.h"
#include "network/NetClientExtStore.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/VesmarBar.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarBarToggle.h"
#include "ui/controls/VesmarPanel.h"

namespace Game::UI::Gumps {

using Controls::VesmarBarButton;

namespace {

// Runs the bar of buttons at the top of the screen and the menu holding those that don't fit.
// Create makes the bar, and Build sets up two strips, page 1 open and page 2 folded. Layout then
// fills them and is repeated by Update when the width, the house or the store setting changes.
// Entries that don't fit go to overflow_, which OpenMore hands to TopBarMoreMenu. A click in that
// menu returns to the bar's OnButtonClick, so both share one set of button numbers.
constexpr std::uint32_t EOStoreVersion = 0x07004000;

// Tries the client's string table first, then the fallback, then the loader's text for a missing
// number. An empty table entry counts as missing, so a button doesn't end up blank because of it.
std::u16string Cliloc(const ClilocLoader* clilocs, std::int32_t number, const std::u16string& fallback) {
    if (clilocs) {
        if (const std::optional<std::u16string> text = clilocs->GetString(number, std::nullopt);
            text && !text->empty())
            return *text;
    }
    if (!fallback.empty())
        return fallback;
    return ClilocLoader::MissingText(number);
}

// The kind becomes the button's id, by which OnButtonClick and TutorialTarget recognise it. The
// bar and the menu both build their buttons here.
std::shared_ptr<VesmarBarButton> MakeButton(std::int32_t kind, const std::u16string& label) {
    auto button = std::make_shared<VesmarBarButton>(kind, label);
    button->Height = 21;
    button->CanMove = false;
    button->AcceptsMouse = true;
    return button;
}

} // namespace

// ---- The bar ----

std::vector<std::int32_t> TopBarGump::Order(bool newerClient) {
    // Left to right order. Place matters beyond looks: Layout keeps the first four on the strip
    // whatever the width, and later ones are the first to move to the menu.
    std::vector<std::int32_t> order{5, 10, 11, 4, 12, 15, 13, 0, 6, 1, 2, 3};
    if (newerClient)
        order.push_back(14);
    return order;
}

std::u16string TopBarGump::Label(std::int32_t kind, const ClilocLoader* clilocs) {
    switch (kind) {
    case 0:
        return Cliloc(clilocs, 3000430, ResGumps::get_Map());
    case 1:
        return Cliloc(clilocs, 3000133, ResGumps::get_Paperdoll());
    case 2:
        return Cliloc(clilocs, 3000431, ResGumps::get_Inventory());
    case 3:
        return Cliloc(clilocs, 3000129, ResGumps::get_Journal());
    case 4:
        return Vesmar::Text(u"Communication", u"Comunicação");
    case 5:
        return Cliloc(clilocs, 2100000, Vesmar::Text(u"Vesmar Menu", u"Menu Vesmar"));
    case 6:
        return StringHelper::CapitalizeAllWords(Cliloc(clilocs, 1015233, ResGumps::get_WorldMap()));
    case 10:
        return Vesmar::Text(u"News", u"Novidades");
    case 11:
        return Vesmar::Text(u"Update", u"Atualizar");
    case 12:
        return Vesmar::Text(u"Hotbar", u"Atalhos");
    case 13:
        return Vesmar::Text(u"Assistant", u"Assistente");
    case 14:
        return Cliloc(clilocs, 1158008, ResGumps::get_EOStore());
    case 15:
        return u"Pets";
    case 16:
        return Vesmar::Text(u"Store", u"Loja");
    case MoreButton:
        return Vesmar::Text(u"More \u00BB", u"Mais \u00BB");
    case HouseButtonId:
        return Vesmar::Text(u"House", u"Casa");
    // An unknown kind gets an empty label rather than an error.
    default:
        return {};
    }
}

TopBarGump::TopBarGump(::World& world, std::shared_ptr<ITopBarParts> parts, const ClilocLoader* clilocs,
                       WindowSize size)
    : Gump(world, 0, 0), parts_(std::move(parts)), clilocs_(clilocs), size_(std::move(size)) {
    AcceptsMouse = true;
    CanMove = true;
    CanCloseWithRightClick = false;
    Layer = 0;
    HoldsTopEdge = true;
}

std::shared_ptr<TopBarGump> TopBarGump::Create(::World& world, UIManager& manager,
                                               std::shared_ptr<ITopBarParts> parts,
                                               const ClilocLoader* clilocs, WindowSize size) {
    // One bar at a time: a second call logs an error and returns null, which the caller has to
    // expect.
    if (const auto open = manager.GetGump<TopBarGump>(); open && !open->get_IsDisposed()) {
        Log::Error(Utf::ToUtf8(ResGumps::get_TopBarGumpAlreadyExists()));
        return nullptr;
    }
    Profile* profile = CurrentProfile();
    // One negative coordinate resets both, so (-5, 40) becomes (0, 0). This comes before the place
    // is applied to the bar below.
    if (profile && (profile->TopbarGumpPosition.X < 0 || profile->TopbarGumpPosition.Y < 0))
        profile->TopbarGumpPosition = {0, 0};
    auto bar = std::make_shared<TopBarGump>(world, std::move(parts), clilocs, std::move(size));
    bar->Build();
    if (profile)
        bar->set_OwnPlace({profile->TopbarGumpPosition.X, profile->TopbarGumpPosition.Y});
    manager.Add(bar, true);
    if (profile && profile->TopbarGumpIsMinimized) {
        // The page is set first because OnPageChanged reads it to work out the folded state.
        bar->ActivePage = 2;
        bar->OnPageChanged();
    }
    return bar;
}

void TopBarGump::Build() {
    folded_strip_ = std::make_shared<Controls::VesmarBar>(27, 27);
    // The toggle has to stay the first child, since TutorialTarget returns the front child while
    // the bar is folded.
    folded_strip_->Add(std::make_shared<Controls::VesmarBarToggle>(false, 1));
    folded_strip_->get_Children().back()->X = 3;
    folded_strip_->get_Children().back()->Y = 3;
    Add(folded_strip_, 2);
    // The labels are made once and reused by each layout. The store, kind 16, isn't among them
    // because it can be switched on and off while the bar is open.
    for (const std::int32_t kind : Order(World.Services().ClientVersion() > StoreVersion))
        items_.emplace_back(Label(kind, clilocs_), kind);
    strip_ = std::make_shared<Controls::VesmarBar>(27, 27);
    strip_->Add(std::make_shared<Controls::VesmarBarToggle>(true, 2));
    strip_->get_Children().back()->X = 3;
    strip_->get_Children().back()->Y = 3;
    Add(strip_, 1);
    ActivePage = 1;
    // Comes last, as Layout needs both strips and the list of items.
    Layout(get_WindowSize().x);
}

// Makes a new button per call, because Layout needs one for the open page and another for the
// folded page.
std::shared_ptr<VesmarBarButton> TopBarGump::HouseButton() {
    auto button = MakeButton(HouseButtonId, Label(HouseButtonId, clilocs_));
    if (parts_) {
        if (const std::u16string tooltip = parts_->HouseTooltip(); !tooltip.empty())
            button->SetTooltip(tooltip);
    }
    return button;
}

void TopBarGump::Layout(std::int32_t available) {
    // Width, house version and store setting are recorded as Update compares them, before the
    // house button is subtracted; otherwise each update would see a difference and lay out again.
    layoutWidth_ = available;
    houseVersion_ = parts_ ? parts_->HouseVersion() : 0;
    storeEnabled_ = parts_ && parts_->StoreEnabled();

    // Takes away what the previous layout placed, the More and house buttons included. The strips
    // aren't in placed_ and survive.
    for (const std::shared_ptr<Control>& control : placed_) {
        Remove(control);
        control->Dispose();
    }
    placed_.clear();
    buttons_.clear();
    overflow_.clear();
    news_.reset();
    comms_.reset();
    menu_.reset();
    more_.reset();

    // Made before it is known to be needed, since its width enters the test for what fits.
    auto more = MakeButton(MoreButton, Label(MoreButton, clilocs_));
    std::shared_ptr<VesmarBarButton> house;
    if (parts_ && parts_->InsideHouse()) {
        house = HouseButton();
        // Room for the house button is set aside first: 800 available and a house button 60 wide
        // leave 737.
        available -= house->Width + 3;
    }
    // A copy, so that the store entry doesn't pile up in items_ with repeated layouts.
    std::vector<Entry> entries = items_;
    if (storeEnabled_)
        entries.emplace_back(Label(16, clilocs_), 16);

    std::vector<std::shared_ptr<VesmarBarButton>> made;
    // Width needed if nothing overflows: 27 for the toggle, then each button plus a gap of 3. Two
    // buttons of 50 make 133.
    std::int64_t total = 27;
    for (const Entry& entry : entries) {
        made.push_back(MakeButton(entry.second, entry.first));
        total += made.back()->Width + 3;
    }
    std::int32_t x = 27;
    // Puts the control at the running x, registers it for removal by the next layout and moves x
    // past it and its gap.
    const auto place = [&](const std::shared_ptr<Control>& control, std::int32_t page) {
        control->X = x;
        control->Y = 3;
        Add(control, page);
        placed_.push_back(control);
        x += control->Width + 3;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::shared_ptr<VesmarBarButton>& button = made[i];
        // Once one entry overflows the rest follow, which keeps their order. Otherwise an entry
        // overflows if the whole row is too wide, it is past the first four, and it wouldn't leave
        // room for More; the 6 is two gaps. With 400 available and both buttons 50 wide, x 300
        // needs 406 and overflows, while x 290 needs 396 and stays.
        if (!overflow_.empty() ||
            (total > available && i > 3 && std::int64_t(x) + button->Width + more->Width + 6 > available)) {
            overflow_.push_back(entries[i]);
            button->Dispose();
            continue;
        }
        place(button, 1);
        buttons_.push_back(button);
        // Remembered for Badges; the pointers were cleared above, so they stay null for a button
        // that isn't placed.
        if (entries[i].second == 10)
            news_ = button;
        else if (entries[i].second == 4)
            comms_ = button;
        else if (entries[i].second == 5)
            menu_ = button;
    }
    if (!overflow_.empty()) {
        place(more, 1);
        more_ = more;
    } else {
        more->Dispose();
    }
    if (house) {
        place(house, 1);
        // Placed by hand because the place helper would advance x and widen the open strip. It
        // still has to be added to placed_, or the next layout would leave it behind.
        auto second = HouseButton();
        second->X = 27;
        second->Y = 3;
        Add(second, 2);
        placed_.push_back(second);
        // With a button 60 wide this gives 27 + 60 + 3 = 90.
        folded_strip_->Width = second->X + second->Width + 3;
    } else {
        folded_strip_->Width = 27;
    }
    strip_->Width = x;
    WantsUpdateSize = true;
}

void TopBarGump::Badges() {
    if (!parts_)
        return;
    const bool news = parts_->NewsUnread();
    const bool mail = parts_->MailUnread();
    const bool other = parts_->OtherBadges();
    if (news_)
        news_->Badge = news;
    if (comms_)
        comms_->Badge = mail;
    if (menu_)
        menu_->Badge = other;
    // A flag whose own button isn't on the strip is shown on More instead.
    if (more_)
        more_->Badge = (news && !news_) || (mail && !comms_) || (other && !menu_);
}

void TopBarGump::Update() {
    Gump::Update();
    if (get_IsDisposed())
        return;
    // Moving the bar right leaves less room: a window 1000 wide with the bar at 200 gives 800. A
    // negative X adds nothing.
    const std::int32_t available = get_WindowSize().x - std::max(0, X);
    // Laying out disposes and rebuilds the buttons, so it is done on a change and not on every
    // update.
    if (available != layoutWidth_ ||
        (parts_ && (parts_->HouseVersion() != houseVersion_ || parts_->StoreEnabled() != storeEnabled_)))
        Layout(available);
    // Refreshed ahead of Badges, which reads the unread state.
    if (parts_)
        parts_->RefreshNews();
    Badges();
}

void TopBarGump::OnPageChanged() {
    // Page 2 is the folded strip; the state is written to the profile so that Create can restore
    // it.
    folded_ = ActivePage == 2;
    if (Profile* profile = CurrentProfile())
        profile->TopbarGumpIsMinimized = folded_;
    WantsUpdateSize = true;
}

void TopBarGump::OnDragEnd(std::int32_t x, std::int32_t y) {
    // The base finishes the drag first, so the place saved is where the bar ended up.
    Gump::OnDragEnd(x, y);
    if (Profile* profile = CurrentProfile())
        profile->TopbarGumpPosition = {get_OwnPlace().x, get_OwnPlace().y};
}

void TopBarGump::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    // A right click sends the bar back to the top left corner and saves that; a bar already there
    // is left alone.
    if (button != MouseButtonType::Right || (X == 0 && Y == 0))
        return;
    set_OwnPlace({0, 0});
    if (Profile* profile = CurrentProfile())
        profile->TopbarGumpPosition = {0, 0};
}

// Takes clicks from the strip and, through TopBarMoreMenu, from the menu. Some kinds are carried
// out here, the others are passed to parts_ and do nothing without it.
void TopBarGump::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case 0:
        GameActions::OpenMiniMap(World);
        break;
    case 1:
        if (World.Player)
            GameActions::OpenPaperdoll(World, World.Player->Serial);
        break;
    case 2:
        GameActions::OpenBackpack(World);
        break;
    case 3:
        GameActions::OpenJournal(World);
        break;
    case 5:
        NetClientExt::Send_HelpRequest(World.Net());
        break;
    case 6:
        GameActions::OpenWorldMap(World);
        break;
    case 14:
        if (World.Services().ClientVersion() >= EOStoreVersion)
            NetClientExt::Send_OpenEOStore(World.Net());
        break;
    case 4:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
        if (parts_)
            parts_->Press(buttonId, World);
        break;
    case MoreButton:
        OpenMore();
        break;
    case HouseButtonId:
        if (parts_)
            parts_->PressHouse(World);
        break;
    default:
        break;
    }
}

void TopBarGump::OpenMore() {
    // Null when the last layout had no overflow, so there is nothing to open.
    if (!more_)
        return;
    // The menu is placed in screen coordinates, 2 below the More button's lower edge.
    TopBarMoreMenu::Show(
        *this, overflow_,
        {more_->get_ParentX() + more_->X, more_->get_ParentY() + more_->Y + more_->Height + 2});
}

// Finds the control a tutorial step should point at: ids 1, 3 and 4 mean kind 1, id 2 means kind 2
// and id 5 means kind 6.
std::shared_ptr<Controls::Control> TopBarGump::TutorialTarget(std::int32_t id) const {
    std::int32_t kind = -1;
    if (id == 1 || id == 3 || id == 4)
        kind = 1;
    else if (id == 2)
        kind = 2;
    else if (id == 5)
        kind = 6;
    // Tested before the kind, so a folded bar answers with its toggle even for an unknown id.
    if (ActivePage == 2)
        return folded_strip_ && !folded_strip_->get_Children().empty() ? folded_strip_->get_Children().front()
                                                                       : nullptr;
    if (kind < 0)
        return nullptr;
    for (const std::shared_ptr<VesmarBarButton>& button : buttons_)
        if (button->ButtonId == kind && !button->get_IsDisposed())
            return button;
    // The button isn't on the strip, so the step points at More, which may be null.
    return more_;
}

// ---- The "More" menu ----

TopBarMoreMenu::TopBarMoreMenu(TopBarGump& bar) : Gump(bar.World, 0, 0), bar_(bar.weak_from_this()) {
    AcceptsMouse = true;
    CanMove = false;
    CanCloseWithRightClick = true;
    // Build works out the size itself.
    WantsUpdateSize = false;
    Layer = 0;
}

// Works as a switch: if a menu is open it is closed and null is returned, so null doesn't
// necessarily mean failure.
std::shared_ptr<TopBarMoreMenu> TopBarMoreMenu::Show(TopBarGump& bar,
                                                     const std::vector<TopBarGump::Entry>& entries,
                                                     Platform::Point position) {
    const auto manager = std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
    if (!manager)
        return nullptr;
    if (const auto open = manager->GetGump<TopBarMoreMenu>(); open && !open->get_IsDisposed()) {
        open->Dispose();
        return nullptr;
    }
    auto menu = std::make_shared<TopBarMoreMenu>(bar);
    menu->Build(entries, position);
    manager->Add(menu, true);
    return menu;
}

void TopBarMoreMenu::Build(const std::vector<TopBarGump::Entry>& entries, Platform::Point position) {
    auto panel = std::make_shared<Controls::VesmarPanel>(0, 0, 0, 0);
    Add(panel);
    std::vector<std::shared_ptr<VesmarBarButton>> buttons;
    std::int32_t widest = 0;
    // The first pass finds the widest label, and the second gives that width to the whole column.
    for (const TopBarGump::Entry& entry : entries) {
        buttons.push_back(MakeButton(entry.second, entry.first));
        widest = std::max(widest, buttons.back()->Width);
    }
    std::int32_t y = 6;
    for (const std::shared_ptr<VesmarBarButton>& button : buttons) {
        button->X = 6;
        button->Y = y;
        button->Width = widest;
        Add(button);
        y += 21 + 3;
    }
    Width = widest + 12;
    // Three buttons start at 6, 30 and 54, leaving y at 78 and the height at 81; the last ends at
    // 75, so the margin of 6 is the same above and below.
    Height = y + 3;
    panel->Width = Width;
    panel->Height = Height;
    const auto bar = std::dynamic_pointer_cast<TopBarGump>(bar_.lock());
    const Platform::Point window = bar ? bar->get_WindowSize() : Platform::Point{};
    // Keeps the menu inside the window: at 700 in a window 800 wide, a menu 150 wide moves to 650.
    // If the window is narrower than the menu, it starts at 0.
    X = position.x < 0 ? 0 : std::min(position.x, std::max(0, window.x - Width));
    Y = position.y < 0 ? 0 : std::min(position.y, std::max(0, window.y - Height));
}

// True over any button of the bar, not just More. Without this exception, pressing More would
// close the menu in Update, and the click would then open it again through Show.
bool TopBarMoreMenu::OverMore() const {
    const auto manager = std::dynamic_pointer_cast<UIManager>(IUIManager::get_Current());
    const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
    const std::shared_ptr<Control> bar = bar_.lock();
    return over && bar && dynamic_cast<VesmarBarButton*>(over.get()) && over->get_RootParent() == bar;
}

void TopBarMoreMenu::Update() {
    // A press outside the menu closes it, and the base update is skipped for the disposed window.
    // The right and lower edges count as outside.
    if ((Mouse::Current().LButtonPressed || Mouse::Current().RButtonPressed) && !OverMore()) {
        const Platform::Point mouse = Mouse::Current().Position;
        const std::int64_t x = std::int64_t(mouse.x) - X;
        const std::int64_t y = std::int64_t(mouse.y) - Y;
        if (x < 0 || y < 0 || x >= Width || y >= Height) {
            Dispose();
            return;
        }
    }
    Gump::Update();
}

void TopBarMoreMenu::OnButtonClick(std::int32_t buttonId) {
    // The menu closes before the bar acts, and the click is dropped if the bar has gone meanwhile.
    Dispose();
    if (const auto bar = std::dynamic_pointer_cast<TopBarGump>(bar_.lock()); bar && !bar->get_IsDisposed())
        bar->OnButtonClick(buttonId);
}

} // namespace Game::UI::Gumps
