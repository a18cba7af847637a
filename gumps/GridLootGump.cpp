// GridLootGump: the loot grid of a corpse and its cells.
#include "gumps/GridLootGump.h"

#include <algorithm>

#include "base/maps/StaticTiles.h"
#include "base/text/ResGumps.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/TargetManager.h"
#include "gumps/ItemCellArt.h"
#include "ui/IUIRenderLists.h"
#include "ui/InterfaceArt.h"
#include "ui/UIManager.h"
#include "ui/controls/AlphaBlendControl.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/HSliderBar.h"
#include "ui/controls/HitBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/NiceButton.h"

namespace Game::UI::Gumps {

namespace {

// Lays out a corpse's lootable items in pages of cells and sends a grab for the amount chosen on a
// cell's slider. Create builds only the fixed controls; the cells come from UpdateContents, which
// Gump::Update runs when ContentsStale is set and which ends by letting ShowPage settle the page.
// Update closes the window once the corpse is gone or out of reach, and otherwise fits the bottom
// controls to the background. Corpse and items are looked up by serial at each use, so a vanished
// one turns up as null. Grids share their opening place through remembered_.
constexpr std::int32_t FirstColumn = 20;
// A cell of 50 and a gap of 20 put columns at 20, 90, 160 and 230; the next x, 300, reaches this
// limit, so a row holds four cells.
constexpr std::int32_t RowLimit = 280;
// Rows step by 85 (cell height 65 plus the gap): 20, 105, 190, 275. The next, 360, starts a new
// page, so a page holds four rows or 16 cells.
constexpr std::int32_t PageLimit = 360;
constexpr std::int32_t Gap = 20;
constexpr std::int32_t GridWidth = 300;
constexpr std::int32_t NextPage = 1;
constexpr std::int32_t PreviousPage = 0;
constexpr std::int32_t SetLootBag = 2;

} // namespace

// ---- The cell ----

GridLootGump::GridLootItem::GridLootItem(GridLootGump& window, std::uint32_t serial) : window_(window) {
    // The serial is the cell's only link to its item; drawing and grabbing both go back to it.
    LocalSerial = serial;
}

std::shared_ptr<GridLootGump::GridLootItem>
GridLootGump::GridLootItem::Create(GridLootGump& window, std::uint32_t serial, std::int32_t size) {
    // The children are added in Build, after make_shared has returned, when the cell is already in
    // shared ownership.
    auto cell = std::make_shared<GridLootItem>(window, serial);
    cell->Build(size);
    return cell;
}

void GridLootGump::GridLootItem::Build(std::int32_t size) {
    GridLootGump& window = window_;
    const std::uint32_t serial = LocalSerial;
    const Item* item = window.World.FindItem(serial);
    // Leaves slider_ and hit_ null, so code using them must first rule out a disposed cell.
    if (!item) {
        Dispose();
        return;
    }
    // An item that does not stack counts as one, whatever its Amount holds.
    const std::int32_t stack = item->get_ItemData().get_IsStackable() ? item->Amount : 1;
    // The range runs from 1 to the stack and starts at the full stack, so a click without touching
    // the slider takes everything.
    slider_ = std::make_shared<Controls::HSliderBar>(
        0, 0, size, 1, stack, stack, Controls::HSliderBar::HSliderBarStyle::MetalWidgetRecessedBar, true, 0,
        0xFFFF, true);
    // A single item hides the slider but keeps it, because the click handler reads the amount from
    // it in either case.
    slider_->IsVisible = slider_->IsEnabled = stack > 1;
    Add(slider_);
    auto background = std::make_shared<Controls::AlphaBlendControl>(0.5f);
    background->Y = SliderHeight;
    background->Width = background->Height = size;
    Add(background);
    hit_ = std::make_shared<Controls::HitBox>(0, SliderHeight, size, size, u"", 0.0f);
    if (window.World.ClientFeatures.get_AllowsTooltips())
        hit_->SetTooltip(serial);
    // The handler holds a plain this: the hit box is the cell's own child, and a shared pointer
    // here would make the two keep each other alive.
    hit_->MouseUp.Add([this](Control*, MouseEventArgs& args) {
        if (args.Button == MouseButtonType::Left)
            GameActions::GrabItem(window_.World, LocalSerial, std::uint16_t(slider_->get_Value()));
    });
    Add(hit_);
    Width = size;
    // With a size of 50 the cell is 50 wide and 65 high; UpdateContents steps its columns and rows
    // by these values.
    Height = size + SliderHeight;
    CanMove = false;
    WantsUpdateSize = false;
}

bool GridLootGump::GridLootItem::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                                  float& depth) {
    // Must come before any use of hit_, which is null in a cell whose item was missing at build
    // time.
    if (get_IsDisposed())
        return false;
    Control::AddToRenderLists(lists, x, y, depth);
    // Read after the base call, which takes depth by reference, so the picture, outline and
    // highlight use the depth left by the children.
    const float at = depth;
    // An item already gone until the window rebuilds: no picture, and a frame without its hue.
    Platform::Vector3 hue{0, 0, 1};
    if (const Item* item = window_.World.FindItem(LocalSerial)) {
        const std::uint16_t graphic = item->get_DisplayedGraphic();
        hue = ControlHue::Item(item->Hue, InterfaceArt::IsPartialHue(graphic), 1.0f);
        ItemCellArt::QueueItem(lists, window_.World, graphic, {x, y + hit_->Y, hit_->Width, hit_->Height},
                               hue, at);
    }
    // Leaves out the slider strip: a cell of 50 by 65 gets a 50 by 50 frame that starts 15 below
    // its top.
    ItemCellArt::QueueOutline(lists, ItemCellArt::Grey, {x, y + SliderHeight, Width, Height - SliderHeight},
                              hue, at);
    const std::shared_ptr<UIManager> manager = Manager();
    // Only the hit box lights the cell up; the mouse over the slider does not, since a click there
    // takes nothing.
    if (manager && manager->MouseOverControl.Get() == hit_)
        ItemCellArt::QueueFill(lists, ItemCellArt::Yellow,
                               {x + 1, y + SliderHeight, Width - 1, Height - SliderHeight}, 0.2f, at);
    return true;
}

// ---- The window ----

GridLootGump::GridLootGump(::World& world, std::uint32_t corpseSerial,
                           std::shared_ptr<RememberedPosition> remembered)
    : Gump(world, corpseSerial, 0), remembered_(std::move(remembered)) {
    // A caller without a shared record gets a private one, so Build can use it without a test.
    if (!remembered_)
        remembered_ = std::make_shared<RememberedPosition>();
}

std::shared_ptr<GridLootGump> GridLootGump::Create(::World& world, std::uint32_t corpseSerial,
                                                   std::shared_ptr<RememberedPosition> remembered) {
    auto window = std::make_shared<GridLootGump>(world, corpseSerial, std::move(remembered));
    window->Build();
    return window;
}

void GridLootGump::Build() {
    const std::uint32_t corpseSerial = LocalSerial;
    const Item* corpse = Corpse();
    // Returns before background_ is made, which is how Dispose tells a grid that never opened.
    if (!corpse) {
        Dispose();
        return;
    }
    const Profile* profile = ProfileManager::Current.get();
    if (World.Player) {
        // The erase runs first and uses up the manual mark. Only a corpse without that mark,
        // opened automatically and with the profile skipping empty ones, starts hidden;
        // UpdateContents shows it once it finds loot.
        if (World.Player->ManualOpenedCorpses.erase(corpseSerial) == 0 &&
            World.Player->AutoOpenedCorpses.contains(corpseSerial) && profile && profile->SkipEmptyCorpse) {
            IsVisible = false;
            HideIfEmpty = true;
        }
    }
    // Only the first grid to use the record picks the default place, x 200 for loot type 2 and 100
    // otherwise; later ones open where the record points.
    if (!remembered_->Set) {
        remembered_->Set = true;
        remembered_->Position = {profile && profile->GridLootType == 2 ? 200 : 100, 100};
    }
    X = remembered_->Position.x;
    Y = remembered_->Position.y;
    CanMove = true;
    AcceptsMouse = true;
    CanCloseWithRightClick = true;
    WantsUpdateSize = false;

    background_ = std::make_shared<Controls::AlphaBlendControl>(0.5f);
    background_->Width = GridWidth;
    background_->Height = 120;
    Add(background_);
    using Controls::NiceButton;
    const auto button = [this](std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t id,
                               const std::u16string& text) {
        auto made = std::make_shared<NiceButton>(x, y, width, 20, 1, text);
        // The ids are the ones OnButtonClick switches on, so both sides must use the same
        // constants.
        made->Parameter = id;
        made->Selectable = false;
        Add(made);
        return made;
    };
    setLootBag_ = button(3, 0, 100, SetLootBag, ResGumps::get_SetLootBag());
    // The zero coordinates are placeholders: Update places the buttons and the page label from the
    // window's current size.
    previous_ = button(0, 0, 30, PreviousPage, ResGumps::get_Prev());
    next_ = button(0, 0, 30, NextPage, ResGumps::get_Next());
    previous_->IsVisible = false;
    next_->IsVisible = false;
    pageLabel_ =
        std::make_shared<Controls::Label>(u"1", true, 999, 0, 0xFF, FontStyle::None, TEXT_ALIGN_TYPE::Center);
    Add(pageLabel_);
    corpseName_ = std::make_shared<Controls::Label>(GetCorpseName(), true, 1153, 300, 0xFF, FontStyle::None,
                                                    TEXT_ALIGN_TYPE::Center);
    corpseName_->X = 0;
    corpseName_->Y = 0;
    Add(corpseName_);
}

Item* GridLootGump::Corpse() const {
    // Not kept as a pointer, because the item can leave the world while the window is open.
    return World.FindItem(LocalSerial);
}

std::u16string GridLootGump::GetCorpseName() const {
    const Item* corpse = Corpse();
    return corpse && !corpse->Name.empty() ? corpse->Name : ResGumps::get_ACorpse();
}

std::vector<std::shared_ptr<GridLootGump::GridLootItem>> GridLootGump::get_Cells() const {
    return FindControls<GridLootItem>();
}

void GridLootGump::UpdateContents() {
    // The returned list shares ownership of the cells, so disposing one does not destroy it while
    // the loop still holds it.
    for (const std::shared_ptr<GridLootItem>& cell : get_Cells())
        cell->Dispose();
    PageCount = 1;
    std::int32_t rows = 1;
    std::int32_t count = 0;
    std::int32_t x = FirstColumn;
    std::int32_t y = FirstColumn;
    const Item* corpse = Corpse();
    std::vector<std::uint32_t> loot;
    // Two passes over the corpse put items that do not stack first and stacks after them, each
    // group in the corpse's own order. Serials are collected before any cell is made.
    for (const bool stackable : {false, true})
        for (LinkedObject* node = corpse ? corpse->FirstChild : nullptr; node; node = node->Next)
            if (const auto* item = dynamic_cast<const Item*>(node);
                item && item->get_IsLootable() && item->get_ItemData().get_IsStackable() == stackable)
                loot.push_back(item->Serial);
    for (const std::uint32_t serial : loot) {
        auto cell = GridLootItem::Create(*this, serial, CellSize);
        // Wrapping is decided just before a cell is placed, so a full row or page adds no empty
        // one: 16 items stay on one page and the 17th opens page 2.
        if (x >= RowLimit) {
            y += cell->Height + Gap;
            ++rows;
            if (y >= PageLimit) {
                ++PageCount;
                y = FirstColumn;
            }
            x = FirstColumn;
        }
        cell->X = x;
        cell->Y = y + 20;
        Add(cell, PageCount);
        ++count;
        x += cell->Width + Gap;
    }
    background_->Width = GridWidth;
    // rows counts across all pages. One to three rows give 170, 240 and 310; from four on the sum
    // reaches 380 and the height stays at 420.
    background_->Height = rows * 70 + 100 >= 380 ? 420 : rows * 70 + 100;
    // CurrentPage survives the rebuild, so it has to be fitted to the new PageCount here.
    ShowPage();
    // A corpse that is gone also ends here, since its loot list stays empty.
    if (count == 0) {
        GameActions::Print(World, ResGumps::get_CorpseIsEmpty(), MessageHue, 0, 3, true);
        Dispose();
        return;
    }
    if (HideIfEmpty && !IsVisible)
        IsVisible = true;
}

void GridLootGump::ShowPage() {
    // Pulls a page below 1 back to 1; the last branch does the same at the upper end. If looting
    // shrinks three pages to two while page 3 is open, page 2 is shown.
    if (CurrentPage < 2) {
        CurrentPage = 1;
        next_->IsVisible = PageCount > 1;
        previous_->IsVisible = false;
    } else if (CurrentPage < PageCount) {
        next_->IsVisible = true;
        previous_->IsVisible = true;
    } else {
        CurrentPage = PageCount;
        next_->IsVisible = false;
        previous_->IsVisible = PageCount > 1;
    }
    pageLabel_->set_Text(Utf::ToUtf16(std::to_string(CurrentPage)));
    // Cells were added under their page number, so this is what switches the visible set.
    ActivePage = CurrentPage;
}

void GridLootGump::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case PreviousPage:
        // May step out of range; ShowPage corrects it. Id 0 is free for this button because the
        // window has server serial 0, so CloseWithRightClick does not call this method.
        --CurrentPage;
        ShowPage();
        break;
    case NextPage:
        ++CurrentPage;
        ShowPage();
        break;
    case SetLootBag:
        GameActions::Print(World, ResGumps::get_TargetContainerToGrabItemsInto(), MessageHue, 0, 3, true);
        if (World.TargetManager)
            World.TargetManager->SetTargeting(TargetingKind::SetGrabBag, 0, TargetFlags::Neutral);
        break;
    default:
        Gump::OnButtonClick(buttonId);
        break;
    }
}

void GridLootGump::Update() {
    const Item* corpse = Corpse();
    // Distance counts only for a corpse whose container is 0 or has the top bit set; one inside
    // another container is not measured. Distance 3 still keeps the window open, 4 closes it.
    if (!corpse || corpse->IsDestroyed ||
        ((corpse->Container == 0 || (corpse->Container & 0x80000000) != 0) &&
         corpse->get_Distance() > ReachDistance)) {
        Dispose();
        return;
    }
    Gump::Update();
    // Gump::Update may have run UpdateContents, which disposes the window when there is no loot.
    if (get_IsDisposed())
        return;
    background_->Width = std::max(background_->Width, 100);
    background_->Height = std::max(background_->Height, 120);
    Width = background_->Width;
    Height = background_->Height;
    // The bottom controls are placed again on each update because a rebuild can change the height;
    // at 170 this button sits at y 147.
    setLootBag_->set_OwnPlace({3, Height - 23});
    previous_->set_OwnPlace({Width - 80, Height - 23});
    next_->set_OwnPlace({Width - 40, Height - 20});
    pageLabel_->set_OwnPlace({Width / 2 - 5, Height - 20});
    // Read again each time, so a name that arrives after opening replaces the general text.
    const std::u16string name = GetCorpseName();
    if (corpseName_->get_Text() != name)
        corpseName_->set_Text(name);
    const std::shared_ptr<UIManager> manager = Manager();
    const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
    if (over && over->get_RootParent().get() == this) {
        Item* self = Corpse();
        SelectedObject::Of(World).MouseOverObject = self;
        SelectedObject::Of(World).MouseOverCorpse = self;
    }
}

void GridLootGump::OnMouseExit(std::int32_t, std::int32_t) {
    SelectedObject::Of(World).MouseOverCorpse = nullptr;
}

bool GridLootGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    // Visibility is tested here because the next call goes straight to Control and passes over
    // Gump's own test.
    if (!IsVisible || get_IsDisposed())
        return false;
    Control::AddToRenderLists(lists, x, y, depth);
    ItemCellArt::QueueOutline(lists, ItemCellArt::Grey, {x, y, Width, Height}, {0, 0, 1}, depth);
    return true;
}

void GridLootGump::Dispose() {
    // A repeated call must not write this window's place over one that another grid has stored
    // since.
    if (get_IsDisposed())
        return;
    const Item* corpse = Corpse();
    // Cleared only when it points at this corpse, so a selection made through another window
    // stays.
    if (corpse && SelectedObject::Of(World).MouseOverCorpse == corpse)
        SelectedObject::Of(World).MouseOverCorpse = nullptr;
    // A grid that never opened leaves the place as it was.
    if (remembered_ && background_)
        remembered_->Position = get_OwnPlace();
    Gump::Dispose();
}

} // namespace Game::UI::Gumps
