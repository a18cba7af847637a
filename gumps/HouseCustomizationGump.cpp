// HouseCustomizationGump: the designer palette's layout by family and page, its buttons and counters.
#include "gumps/HouseCustomizationGump.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/clilocs/ClilocLoader.h"
#include "base/text/Format.h"
#include "base/text/ResGumps.h"
#include "core/Utf.h"
#include "game/GameActions.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/Multi.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/HouseManager.h"
#include "game/managers/TargetManager.h"
#include "gumps/GumpClilocs.h"
#include "network/NetClientExtHouse.h"
#include "ui/InterfaceArt.h"
#include "ui/controls/Button.h"
#include "ui/controls/ColorBox.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/GumpPicTiled.h"
#include "ui/controls/Label.h"
#include "ui/controls/StaticPic.h"

namespace Game::UI::Gumps {

using namespace Controls;

namespace {

// A page of category icons is two rows of PerRow. UpdateMaxPage divides by this number and
// AddCategoryIcons slices the table by it, so both must keep using the same constant or icons
// would fall on pages that can't be reached.
constexpr std::int32_t PerPage = 16;
constexpr std::int32_t PerRow = 8;
// The counters' usual hue; CountComponents swaps in FullHue once a count reaches its limit.
constexpr std::uint16_t CounterHue = 1153;
constexpr std::uint16_t FullHue = 38;

// Empty while no player is in the world. The send calls take the optional as it is, so callers
// need no check of their own.
std::optional<std::uint32_t> PlayerSerial(const ::World& world) {
    if (world.Player)
        return world.Player->Serial;
    return std::nullopt;
}

std::u16string Number(std::int64_t value) {
    return Utf::ToUtf16(std::to_string(value));
}

// The art ids come in runs of normal, over, pressed, while this takes normal, pressed, over. That
// is why callers pass art + 2 before art + 1: the wall tab's 0x5654 is pressed as 0x5656 and
// hovered as 0x5655.
std::shared_ptr<Button> ArtButton(std::int32_t id, std::uint16_t normal, std::uint16_t pressed,
                                  std::uint16_t over, std::int32_t x, std::int32_t y,
                                  const std::u16string& tooltip) {
    auto button = std::make_shared<Button>(id, normal, pressed, over);
    button->ButtonAction = Button::Activate;
    button->X = x;
    button->Y = y;
    // An empty text leaves the button without a tooltip.
    if (!tooltip.empty())
        button->SetTooltip(tooltip);
    return button;
}

// The categories of a family's table as the panel reads them: entries and the icon of each.
struct CategoryView {
    // The category's own Index, which is what SelectedCategory stores; it is not the position in
    // the returned vector.
    std::int32_t index;
    std::size_t entries;
    // Zero for a category without entries, and AddPicture draws nothing for zero.
    std::uint16_t icon;
};

// A template because the wall, roof and miscellaneous tables hold different types that share
// Index, Items and Graphics. The result keeps the table's order, empty categories included, so a
// position here is also a position in the table.
template <typename Category>
std::vector<CategoryView> Categories(const std::vector<Category>& table) {
    std::vector<CategoryView> views;
    for (const Category& category : table)
        views.push_back({category.Index, category.Items.size(),
                         category.Items.empty() ? std::uint16_t(0) : category.Items.front().Graphics[4]});
    return views;
}

// Doors, floors and stairs have no category level, so they and the menu give an empty list.
std::vector<CategoryView> FamilyCategories(const HouseCustomizationManager& designer, std::int32_t family) {
    switch (family) {
    case TAB_WALL:
        return Categories(designer.Walls);
    case TAB_ROOF:
        return Categories(designer.Roofs);
    case TAB_MISC:
        return Categories(designer.Miscellaneous);
    default:
        return {};
    }
}

} // namespace

// Build runs only once the shared_ptr owns the window. It ends in Refresh, whose pictures capture
// weak_from_this(); from inside the constructor that pointer would still be empty and clicks on
// those pictures would do nothing.
std::shared_ptr<HouseCustomizationGump> HouseCustomizationGump::Create(::World& world, std::uint32_t serial,
                                                                       std::int32_t x, std::int32_t y) {
    std::shared_ptr<HouseCustomizationGump> window(new HouseCustomizationGump(world, serial));
    window->X = x;
    window->Y = y;
    window->Build();
    return window;
}

HouseCustomizationGump::HouseCustomizationGump(::World& world, std::uint32_t serial) : Gump(world, serial) {}

// Null once the window is closed, and also when the world's designer belongs to another house.
// Refresh, UpdateMaxPage and OnButtonClick test for this; the Add methods, CountComponents,
// FamilyReset and Select dereference the result at once, so they may be called only behind one of
// those tests.
HouseCustomizationManager* HouseCustomizationGump::get_Designer() const {
    HouseCustomizationManager* designer = World.HouseCustomizationManager.get();
    return !closed_ && designer && designer->Serial == LocalSerial ? designer : nullptr;
}

// Makes the designer first, since UpdateMaxPage and Refresh return early without one. Then come
// the fixed parts, which are added once, and the two containers that each Refresh empties and
// fills again. UpdateMaxPage has to precede Refresh, which reads PageCount to decide on the page
// buttons.
void HouseCustomizationGump::Build() {
    CanMove = true;
    AcceptsMouse = false;
    // The assignment destroys whatever designer the world held before, so the world has one at a
    // time.
    World.HouseCustomizationManager = std::make_unique<HouseCustomizationManager>(World, LocalSerial);
    // The designer keeps the address of a member of this window, so the link has to be cut before
    // the window goes; Dispose does that.
    World.HouseCustomizationManager->Window = &slot_;
    // Hides the pieces of the other houses while the designer is open; Dispose shows them again.
    SetOtherHousesState(false);

    auto background = std::make_shared<GumpPicTiled>(0x0E14);
    background->X = 121;
    background->Y = 36;
    background->Width = 397;
    background->Height = 120;
    Add(background);
    // Holds what belongs to the open family: pieces, door arrows, captions and menu buttons.
    // Buttons around the panel go into tools_ instead.
    components_ = std::make_shared<Control>();
    components_->WantsUpdateSize = false;
    Add(components_);
    Add(std::make_shared<GumpPic>(0, 17, 0x55F0, 0));
    // Kept as a member because Refresh changes its art with the number of stories.
    floorCount_ = std::make_shared<GumpPic>(486, 17, 0x55F9, 0);
    Add(floorCount_);
    auto strip = std::make_shared<GumpPicTiled>(0x55F1);
    strip->X = 153;
    strip->Y = 17;
    strip->Width = 333;
    strip->Height = 154;
    Add(strip);
    struct Tab {
        std::int32_t id;
        std::uint16_t art;
        std::int32_t x, y;
        std::u16string tooltip;
    };
    // The first six ids must stay consecutive and in the order of the family enum, because
    // OnButtonClick turns an id into a family by subtracting one. SystemMenu lies outside that
    // range and has its own case.
    const Tab tabs[] = {{Walls, 0x5654, 9, 41, ResGumps::get_Walls()},
                        {Doors, 0x5657, 39, 40, ResGumps::get_Doors()},
                        {Floors, 0x565A, 70, 40, ResGumps::get_Floors()},
                        {Stairs, 0x565D, 9, 72, ResGumps::get_Stairs()},
                        {Roofs, 0x5788, 39, 72, ResGumps::get_Roofs()},
                        {Miscellaneous, 0x5663, 69, 72, ResGumps::get_Miscellaneous()},
                        {SystemMenu, 0x566C, 69, 100, ResGumps::get_SystemMenu()}};
    for (const Tab& tab : tabs)
        Add(ArtButton(tab.id, tab.art, std::uint16_t(tab.art + 2), std::uint16_t(tab.art + 1), tab.x, tab.y,
                      tab.tooltip));
    // Each label starts at zero and gets its real text from CountComponents at the end of Refresh.
    // It accepts the mouse so that its tooltip can appear.
    const auto counter = [&](std::int32_t x) {
        auto label = std::make_shared<Label>(u"0", false, CounterHue, 0, 9);
        label->X = x;
        label->Y = 142;
        label->AcceptsMouse = true;
        Add(label);
        return label;
    };
    componentsLabel_ = counter(82);
    // The colon between the two counts never changes, so no pointer to it is kept.
    counter(84)->set_Text(u":");
    fixturesLabel_ = counter(94);
    costLabel_ = counter(524);
    costLabel_->SetTooltip(ResGumps::get_Cost());
    tools_ = std::make_shared<Control>();
    tools_->WantsUpdateSize = false;
    Add(tools_);
    UpdateMaxPage();
    Refresh();
}

// Sets how many pages the open family has; page_ is left alone, so callers that change the family
// or category reset it themselves. What a page is depends on the level: a screen of icons in a
// category list, otherwise a single style with its pieces.
void HouseCustomizationGump::UpdateMaxPage() {
    HouseCustomizationManager* designer = get_Designer();
    if (!designer)
        return;
    // One page is the answer for the menu and for a selected category that the table doesn't
    // contain.
    designer->PageCount = 1;
    switch (designer->ActiveTab) {
    case TAB_WALL:
    case TAB_ROOF:
    case TAB_MISC: {
        const std::vector<CategoryView> categories = FamilyCategories(*designer, designer->ActiveTab);
        if (designer->SelectedCategory == -1) {
            // Rounds up: 16 categories give (16 + 15) / 16 = 1 page and 17 give 32 / 16 = 2. Empty
            // categories are counted too, as AddCategoryIcons slices the table before it skips
            // them.
            designer->PageCount = std::int32_t((categories.size() + PerPage - 1) / PerPage);
        } else {
            for (const CategoryView& category : categories)
                if (category.index == designer->SelectedCategory) {
                    // Inside a category each entry is a page of its own, so 12 wall styles make 12
                    // pages.
                    designer->PageCount = std::int32_t(category.entries);
                    break;
                }
        }
        break;
    }
    case TAB_DOOR:
        designer->PageCount = std::int32_t(designer->Doors.size());
        break;
    case TAB_FLOOR:
        designer->PageCount = std::int32_t(designer->Floors.size());
        break;
    case TAB_STAIR:
        designer->PageCount = std::int32_t(designer->Stairs.size());
        break;
    default:
        break;
    }
    // The page buttons count on at least one page.
    designer->PageCount = std::max(designer->PageCount, 1);
}

// Rebuilds the changing part of the window from the designer's state, so a handler only changes
// the state and calls this. It doesn't work out PageCount; after a change of family or category
// UpdateMaxPage must run first.
void HouseCustomizationGump::Refresh() {
    HouseCustomizationManager* designer = get_Designer();
    if (!designer || get_IsDisposed())
        return;
    // Both containers are emptied before anything is added, otherwise each refresh would stack a
    // second set of controls on the first.
    components_->Clear();
    tools_->Clear();
    floorCount_->set_Graphic(designer->FloorCount == 4 ? 0x55F2 : 0x55F9);
    // While erase mode is on, the button's resting art is its hover art, which makes it look lit.
    // The eyedropper below does the same with pick mode.
    tools_->Add(ArtButton(Erase, designer->EraseMode ? 0x5667 : 0x5666, 0x5668, 0x5667, 9, 100,
                          ResGumps::get_Erase()));
    tools_->Add(ArtButton(Eyedropper, designer->PickMode ? 0x566A : 0x5669, 0x566B, 0x566A, 39, 100,
                          ResGumps::get_EyedropperTool()));
    AddStories();
    switch (designer->ActiveTab) {
    case TAB_WALL:
        AddWall();
        break;
    case TAB_DOOR:
        AddDoor();
        break;
    case TAB_FLOOR:
        AddFloor();
        break;
    case TAB_STAIR:
        AddStair();
        break;
    case TAB_ROOF:
        AddRoof();
        break;
    case TAB_MISC:
        AddMisc();
        break;
    case TAB_MENU:
        AddMenu();
        break;
    default:
        break;
    }
    // With a single page there is nothing to turn to, so the arrows are left out.
    if (designer->PageCount > 1) {
        tools_->Add(ArtButton(PreviousPage, 0x5625, 0x5627, 0x5626, 110, 63, ResGumps::get_PreviousPage()));
        tools_->Add(ArtButton(NextPage, 0x5628, 0x562A, 0x5629, 510, 63, ResGumps::get_NextPage()));
    }
    CountComponents();
}

// Adds three buttons for each story: one that steps through the visibility modes and two that go
// to the story. The last two share an id, so a click on either does the same.
void HouseCustomizationGump::AddStories() {
    HouseCustomizationManager& designer = *get_Designer();
    // Maps the seven visibility modes to three looks: mode 0 has its own, and the odd and the even
    // modes after it share one each.
    constexpr std::array<std::int32_t, 7> Look{0, 1, 2, 1, 2, 1, 2};
    // Positions and art of one story's row. firstArt + 4 equals firstPressed in each row, so the
    // first button of the current story rests in its pressed look.
    struct Story {
        std::int32_t visibilityY;
        std::uint16_t firstArt, firstPressed;
        std::int32_t firstX, firstY;
        std::uint16_t secondArt;
        std::int32_t secondY;
    };
    // The third story is the top one in a three-story house but a middle one in a four-story
    // house, so its art depends on this; the fourth row is used only with four stories.
    const bool fourStories = designer.FloorCount == 4;
    const Story stories[4] = {{108, 0x56CD, 0x56D1, 583, 96, 0x56F6, 103},
                              {86, 0x56CE, 0x56D2, 583, 73, 0x56F0, 86},
                              fourStories ? Story{64, 0x56CE, 0x56D2, 582, 56, 0x56F0, 69}
                                          : Story{64, 0x56D0, 0x56D4, 582, 56, 0x56EA, 69},
                              {42, 0x56D0, 0x56D4, 583, 42, 0x56EA, 50}};
    for (std::int32_t i = 0; i < (fourStories ? 4 : 3); ++i) {
        const Story& story = stories[i];
        // Clamped because the value indexes Look, which has seven entries.
        const std::int32_t view = std::clamp(designer.FloorViews[std::size_t(i)], 0, 6);
        const std::uint16_t set = i == 0 ? 0x572E : 0x5725;
        // Each look takes three consecutive ids: normal, over, pressed. Mode 4 on the second story
        // gives Look 2, so 0x5725 + 6 = 0x572B, with 0x572C for over and 0x572D for pressed.
        const std::uint16_t art = std::uint16_t(set + 3 * Look[std::size_t(view)]);
        tools_->Add(ArtButton(FirstStoryVisibility + i, art, std::uint16_t(art + 2), std::uint16_t(art + 1),
                              533, story.visibilityY,
                              Format::Composite(ResGumps::get_Store0Visibility(), i + 1)));
        const bool current = designer.CurrentFloor == i + 1;
        const std::u16string goTo = Format::Composite(ResGumps::get_GoToStory0(), i + 1);
        const std::uint16_t first = i == 3 ? std::uint16_t(current ? 0x56D4 : 0x56D0)
                                           : std::uint16_t(story.firstArt + (current ? 4 : 0));
        tools_->Add(ArtButton(FirstGoToStory + i, first, story.firstPressed, first, story.firstX,
                              story.firstY, goTo));
        // Here the art for the current story lies three ids further on, a full normal, over and
        // pressed set.
        const std::uint16_t second = std::uint16_t(story.secondArt + (current ? 3 : 0));
        tools_->Add(ArtButton(FirstGoToStory + i, second, std::uint16_t(second + 2),
                              std::uint16_t(second + 1), 623, story.secondY, goTo));
    }
}

// Adds one clickable piece to components_. A zero graphic or one without a texture adds nothing,
// so callers can pass empty table entries. A maxWidth of 0 means no limit on the width; with
// fixedHeight the picture gets exactly maxHeight, otherwise at most that.
void HouseCustomizationGump::AddPicture(std::uint16_t graphic, std::int32_t serial, std::int32_t x,
                                        std::int32_t y, std::int32_t maxWidth, std::int32_t maxHeight,
                                        bool fixedHeight) {
    if (graphic == 0)
        return;
    const InterfaceArt::Sprite art = InterfaceArt::Static(graphic);
    if (!art.Texture)
        return;
    const std::int32_t width = maxWidth > 0 ? std::min(art.Source.width, maxWidth) : art.Source.width;
    const std::int32_t height = fixedHeight ? maxHeight : std::min(art.Source.height, maxHeight);
    auto picture = std::make_shared<StaticPic>(graphic, 0);
    picture->CanMove = false;
    // This is the button id that the click passes on, not the serial of a world object.
    picture->LocalSerial = std::uint32_t(serial);
    // Centres the piece in a 48-pixel cell: a width of 30 moves it right by 9, and a width of 60
    // lets it stick out by 6 on the left.
    picture->X = x + (48 - width) / 2;
    picture->Y = y;
    picture->Width = width;
    picture->Height = height;
    // The window owns the picture through components_, so a strong pointer in the handler would
    // form a cycle and neither would be freed. Locking the weak one also keeps the window alive
    // while OnButtonClick runs.
    picture->add_MouseUp(
        [self = std::weak_ptr<Control>(weak_from_this()), serial](Control*, MouseEventArgs& args) {
            if (const auto open = self.lock(); open && args.Button == MouseButtonType::Left)
                open->OnButtonClick(serial);
        });
    components_->Add(picture);
}

// Shows the category list, one icon each, 16 table positions to a page. Two counters run side by
// side: i is the position in the table and slot the place on the screen.
void HouseCustomizationGump::AddCategoryIcons(std::int32_t family) {
    HouseCustomizationManager& designer = *get_Designer();
    const std::vector<CategoryView> categories = FamilyCategories(designer, family);
    std::int32_t slot = 0;
    const std::size_t end = std::min(categories.size(), std::size_t(page_ + 1) * PerPage);
    // Page 1 covers positions 16 to 31, cut short at the table's end.
    for (std::size_t i = std::size_t(std::max(page_, 0)) * PerPage; i < end; ++i) {
        const CategoryView& category = categories[i];
        // An empty category takes no slot, so the icons after it close the gap.
        if (category.entries == 0)
            continue;
        const std::int32_t column = slot % PerRow;
        const std::int32_t y = slot < PerRow ? 36 : 96;
        const InterfaceArt::Sprite art = InterfaceArt::Static(category.icon);
        const std::int32_t height = family == TAB_ROOF ? 60 : std::min(art.Source.height, 60);
        // The id is built from i and not from slot, because Select uses it to index the same
        // table. If position 2 is empty, position 3 appears in the third place but still reports
        // FirstComponent + 3.
        AddPicture(category.icon, FirstComponent + std::int32_t(i), 121 + 48 * column, y,
                   family == TAB_MISC ? 48 : 0, height, true);
        ++slot;
    }
}

// Adds the button back to the category list, plus the window toggle for walls or the level
// controls for roofs. The callers skip it while the category list itself is showing.
void HouseCustomizationGump::AddCategoryTools(std::int32_t family) {
    HouseCustomizationManager& designer = *get_Designer();
    tools_->Add(std::make_shared<GumpPic>(152, 0, 0x55F3, 0));
    tools_->Add(ArtButton(CategoryList, 0x5622, 0x5624, 0x5623, 167, 5,
                          ResGumps::get_ToCustomHouseManagerCategory()));
    if (family == TAB_WALL) {
        tools_->Add(std::make_shared<GumpPic>(218, 4, 0x55F4, 0));
        const std::uint16_t art = designer.WindowVariants ? 0x562E : 0x562B;
        tools_->Add(ArtButton(WindowToggle, art, std::uint16_t(art + 2), std::uint16_t(art + 1), 228, 9,
                              ResGumps::get_WindowToggle()));
    } else if (family == TAB_ROOF) {
        tools_->Add(std::make_shared<GumpPic>(583, 4, 0x55F4, 0));
        tools_->Add(
            ArtButton(LowerRoof, 0x578B, 0x578D, 0x578C, 305, 0, ResGumps::get_LowerRoofPlacementLevel()));
        tools_->Add(
            ArtButton(RaiseRoof, 0x578E, 0x5790, 0x578F, 349, 0, ResGumps::get_RaiseRoofPlacementLevel()));
        // OnButtonClick moves this level only between 1 and 6.
        auto level = std::make_shared<Label>(Number(designer.RoofLevel), false, 1257, 0, 3);
        level->X = 405;
        level->Y = 15;
        tools_->Add(level);
    }
}

// Shows the category list until a category is chosen, then the eight pieces of the style that
// page_ names. AddRoof and AddMisc follow the same pattern.
void HouseCustomizationGump::AddWall() {
    HouseCustomizationManager& designer = *get_Designer();
    if (designer.SelectedCategory == -1) {
        AddCategoryIcons(TAB_WALL);
        return;
    }
    // SelectedCategory comes from a category's Index but serves here as a position in Walls, so
    // the code depends on the two being equal.
    const auto category = std::size_t(designer.SelectedCategory);
    if (category < designer.Walls.size() && page_ >= 0 &&
        std::size_t(page_) < designer.Walls[category].Items.size()) {
        const CustomHouseWall& wall = designer.Walls[category].Items[std::size_t(page_)];
        // Select makes the same choice between the two sets; they have to agree, or a click would
        // pick another piece than the one shown.
        const auto& graphics = designer.WindowVariants ? wall.WindowGraphics : wall.Graphics;
        for (std::int32_t i = 0; i < 8; ++i) {
            const InterfaceArt::Sprite art = InterfaceArt::Static(graphics[std::size_t(i)]);
            // Centres the piece in the 120-pixel panel: one 80 high starts at 36 + 20 = 56.
            AddPicture(graphics[std::size_t(i)], FirstComponent + i, 130 + 48 * i,
                       36 + (120 - art.Source.height) / 2, 0, art.Source.height, true);
        }
    }
    AddCategoryTools(TAB_WALL);
}

void HouseCustomizationGump::AddRoof() {
    HouseCustomizationManager& designer = *get_Designer();
    if (designer.SelectedCategory == -1) {
        AddCategoryIcons(TAB_ROOF);
        return;
    }
    const auto category = std::size_t(designer.SelectedCategory);
    if (category < designer.Roofs.size() && page_ >= 0 &&
        std::size_t(page_) < designer.Roofs[category].Items.size()) {
        const CustomHouseRoof& roof = designer.Roofs[category].Items[std::size_t(page_)];
        for (std::int32_t i = 0; i < 16; ++i) {
            const InterfaceArt::Sprite art = InterfaceArt::Static(roof.Graphics[std::size_t(i)]);
            // Sixteen pieces in two rows of eight, each row 60 high. Piece 10 with a height of 40
            // lands in column 2 of the second row: x = 130 + 96 = 226, y = 44 + 60 + 10 = 114.
            AddPicture(roof.Graphics[std::size_t(i)], FirstComponent + i, 130 + 48 * (i % 8),
                       44 + 60 * (i / 8) + (60 - art.Source.height) / 2, 0, art.Source.height, true);
        }
    }
    AddCategoryTools(TAB_ROOF);
}

void HouseCustomizationGump::AddMisc() {
    HouseCustomizationManager& designer = *get_Designer();
    if (designer.SelectedCategory == -1) {
        AddCategoryIcons(TAB_MISC);
        return;
    }
    const auto category = std::size_t(designer.SelectedCategory);
    if (category < designer.Miscellaneous.size() && page_ >= 0 &&
        std::size_t(page_) < designer.Miscellaneous[category].Items.size()) {
        const CustomHouseMisc& misc = designer.Miscellaneous[category].Items[std::size_t(page_)];
        for (std::int32_t i = 0; i < 8; ++i) {
            const InterfaceArt::Sprite art = InterfaceArt::Static(misc.Graphics[std::size_t(i)]);
            AddPicture(misc.Graphics[std::size_t(i)], FirstComponent + i, 130 + 48 * i,
                       44 + (120 - art.Source.height) / 2, 0, art.Source.height, true);
        }
    }
    AddCategoryTools(TAB_MISC);
}

// Doors have no categories, so page_ indexes the table directly. The arrows drawn over the pieces
// depend on the door's Category.
void HouseCustomizationGump::AddDoor() {
    HouseCustomizationManager& designer = *get_Designer();
    if (page_ < 0 || std::size_t(page_) >= designer.Doors.size())
        return;
    const CustomHouseDoor& door = designer.Doors[std::size_t(page_)];
    for (std::int32_t i = 0; i < 8; ++i) {
        const InterfaceArt::Sprite art = InterfaceArt::Static(door.Graphics[std::size_t(i)]);
        AddPicture(door.Graphics[std::size_t(i)], FirstComponent + i, 138 + 48 * i,
                   36 + (120 - art.Source.height) / 2, 0, art.Source.height, true);
    }
    // One arrow picture, placed in window coordinates and without a click handler.
    struct Arrow {
        std::uint16_t art;
        std::int32_t x, y;
    };
    // Static, so the lists are built on the first call and then reused by later refreshes.
    static const std::vector<Arrow> Layouts[5] = {
        {{0x5780, 151, 39},
         {0x5781, 196, 39},
         {0x5782, 219, 133},
         {0x5783, 266, 136},
         {0x5784, 357, 136},
         {0x5785, 404, 133},
         {0x5786, 431, 39},
         {0x5787, 474, 39}},
        {{0x5785, 245, 39}, {0x5787, 290, 39}, {0x5780, 337, 39}, {0x5782, 380, 39}},
        {{0x5782, 219, 133}, {0x5785, 404, 133}},
        {{0x5780, 245, 39}, {0x5781, 290, 39}, {0x5786, 337, 39}, {0x5787, 380, 39}},
        {{0x5780, 151, 39},
         {0x5781, 196, 39},
         {0x5780, 245, 39},
         {0x5781, 290, 39},
         {0x5786, 337, 39},
         {0x5787, 380, 39},
         {0x5786, 431, 39},
         {0x5787, 474, 39}}};
    const std::int32_t set = door.Category;
    // Layout 0, with one arrow group for each of the eight pieces' places, serves the categories
    // that no test below picks, 24 and 25 among them.
    std::size_t layout = 0;
    if (set == 15)
        layout = 2;
    else if (set >= 16 && set <= 18)
        layout = 1;
    else if (set == 30 || set == 33)
        layout = 4;
    else if (set >= 19 && set <= 34 && set != 24 && set != 25)
        layout = 3;
    for (const Arrow& arrow : Layouts[layout])
        components_->Add(std::make_shared<GumpPic>(arrow.x, arrow.y, arrow.art, 0));
}

void HouseCustomizationGump::AddFloor() {
    HouseCustomizationManager& designer = *get_Designer();
    if (page_ < 0 || std::size_t(page_) >= designer.Floors.size())
        return;
    const CustomHouseFloor& floor = designer.Floors[std::size_t(page_)];
    for (std::int32_t i = 0; i < 16; ++i) {
        const InterfaceArt::Sprite art = InterfaceArt::Static(floor.Graphics[std::size_t(i)]);
        // The same two-row grid as for roofs, with another origin: piece 9 at full height 60 goes
        // to x = 123 + 48 = 171, y = 96.
        AddPicture(floor.Graphics[std::size_t(i)], FirstComponent + i, 123 + 48 * (i % 8),
                   36 + 60 * (i / 8) + (60 - art.Source.height) / 2, 0, art.Source.height, true);
    }
}

// Splits one stair record into two captioned rows: entries 5 to 8 above and entries 0 to 5 below.
// Entry 5 appears in both, and its id tells Select which row was clicked.
void HouseCustomizationGump::AddStair() {
    HouseCustomizationManager& designer = *get_Designer();
    if (page_ < 0 || std::size_t(page_) >= designer.Stairs.size())
        return;
    const CustomHouseStair& stair = designer.Stairs[std::size_t(page_)];
    const auto caption = [&](std::int32_t number, std::int32_t y) {
        auto label = std::make_shared<Label>(GumpClilocs::Get(World, number), true, 0xFFFF, 90, 0);
        label->X = 137;
        label->Y = y;
        components_->Add(label);
    };
    caption(1062113, 51);
    for (std::int32_t k = 0; k < 4; ++k) {
        const std::uint16_t graphic = stair.Graphics[std::size_t(5 + k)];
        const InterfaceArt::Sprite art = InterfaceArt::Static(graphic);
        // These ids must make Select see a number above 10, from which it takes 10 off again. That
        // leads back to the drawn entry only while 43 equals FirstComponent + 10, so the two have
        // to change together. The 192 skips four cells to leave room for the caption.
        AddPicture(graphic, 5 + k + 43, 123 + 192 + 48 * k, 36 + (60 - art.Source.height) / 2, 0, 60, true);
    }
    caption(1062114, 111);
    for (std::int32_t k = 0; k < 6; ++k) {
        const std::uint16_t graphic = stair.Graphics[std::size_t(k)];
        const InterfaceArt::Sprite art = InterfaceArt::Static(graphic);
        // The lower row uses plain ids, so Select gets k itself and leaves staircase mode off.
        AddPicture(graphic, FirstComponent + k, 123 + 96 + 48 * k, 96 + (60 - art.Source.height) / 2, 0, 60,
                   true);
    }
    // A line between the rows, 384 wide for eight cells of 48.
    auto separator = std::make_shared<ColorBox>(384, 2, 0);
    separator->X = 123;
    separator->Y = 96;
    components_->Add(separator);
}

// Six commands in three columns of two. One art id serves the normal, pressed and over states, so
// the captions tell the buttons apart.
void HouseCustomizationGump::AddMenu() {
    struct Command {
        std::int32_t id;
        std::int32_t x, y;
        std::u16string caption, tooltip;
    };
    const Command commands[] = {
        {Backup, 150, 50, ResGumps::get_Backup(), ResGumps::get_StoreDesignInProgress()},
        {Restore, 150, 90, ResGumps::get_Restore(), ResGumps::get_RestoreYourDesign()},
        {Sync, 270, 50, ResGumps::get_Sync(), ResGumps::get_SynchronizeDesignStateWithServer()},
        {Clear, 270, 90, ResGumps::get_Clear(), ResGumps::get_ClearAllChanges()},
        {Commit, 390, 50, ResGumps::get_Commit(), ResGumps::get_SaveExistingChanges()},
        {Revert, 390, 90, ResGumps::get_Revert(), ResGumps::get_RevertYourDesign()}};
    for (const Command& command : commands) {
        auto button =
            std::make_shared<Button>(command.id, 0x098D, 0x098D, 0x098D, command.caption, 0, true, 0, 54);
        button->ButtonAction = Button::Activate;
        button->FontCenter = true;
        button->X = command.x;
        button->Y = command.y;
        button->SetTooltip(command.tooltip);
        components_->Add(button);
    }
}

// Counts the placed pieces anew, writes the totals into the designer and then updates the three
// labels. Without the house or its object in the world both counts stay at zero.
void HouseCustomizationGump::CountComponents() {
    HouseCustomizationManager& designer = *get_Designer();
    designer.ComponentCount = 0;
    designer.FixtureCount = 0;
    House* house = World.HouseManager ? World.HouseManager->TryGetHouse(LocalSerial) : nullptr;
    if (World.Get(LocalSerial) && house) {
        for (const std::unique_ptr<Multi>& piece : house->Components) {
            if (!piece || !piece->IsCustom || (piece->State & CHMOF_GENERIC_INTERNAL) != 0)
                continue;
            // The value is only a start: kind goes into the lookup and is read again after it to
            // decide between fixture and component.
            CUSTOM_HOUSE_GUMP_STATE kind = TAB_WALL;
            const auto [record, slot] = designer.ExistsInList(kind, piece->BaseGraphic);
            // A piece that is in none of the designer's lists counts towards neither total and
            // adds nothing to the cost.
            if (record == -1 || slot == -1)
                continue;
            if (kind == TAB_DOOR || kind == TAB_TELEPORT)
                ++designer.FixtureCount;
            else
                ++designer.ComponentCount;
        }
    }
    // The two limits are arguments of one localized text, separated by a tab; both counters share
    // the resulting tooltip.
    const std::u16string arguments = Number(designer.ComponentLimit) + u"\t" + Number(designer.FixtureLimit);
    const ClilocLoader* clilocs = GumpClilocs::Of(World);
    const std::u16string limits =
        clilocs ? clilocs->Translate(1061039, arguments, true) : ClilocLoader::MissingText(1061039);
    componentsLabel_->set_Text(Number(designer.ComponentCount));
    componentsLabel_->set_Hue(designer.ComponentCount >= designer.ComponentLimit ? FullHue : CounterHue);
    // Must follow set_Text, as it uses the new width: the number ends at 82, just before the
    // colon, and grows to the left. A width of 20 puts it at 62.
    componentsLabel_->X = 82 - componentsLabel_->Width;
    componentsLabel_->SetTooltip(limits);
    fixturesLabel_->set_Text(Number(designer.FixtureCount));
    fixturesLabel_->set_Hue(designer.FixtureCount >= designer.FixtureLimit ? FullHue : CounterHue);
    fixturesLabel_->SetTooltip(limits);
    // Widened to 64 bits before the multiplication, so the product isn't computed in 32 bits.
    costLabel_->set_Text(
        Number(std::int64_t(designer.ComponentCount + designer.FixtureCount) * CostPerPiece));
}

// Common end of a switch of family and of the return to the category list. The caller sets
// ActiveTab and SelectedCategory first, because UpdateMaxPage derives the page count from them.
void HouseCustomizationGump::FamilyReset() {
    HouseCustomizationManager& designer = *get_Designer();
    page_ = 0;
    designer.SelectedGraphic = 0;
    designer.StaircaseMode = false;
    UpdateMaxPage();
    if (World.TargetManager)
        World.TargetManager->CancelTarget();
    Refresh();
}

// Handles a click on a picture, where n is the id less FirstComponent. In a category list it opens
// the category; otherwise it picks a piece of the current page for placing.
void HouseCustomizationGump::Select(std::int32_t n) {
    HouseCustomizationManager& designer = *get_Designer();
    const std::int32_t family = designer.ActiveTab;
    const bool grouped = family == TAB_WALL || family == TAB_ROOF || family == TAB_MISC;
    if (grouped && designer.SelectedCategory == -1) {
        const std::vector<CategoryView> categories = FamilyCategories(designer, family);
        // In the category list n is a table position, as AddCategoryIcons built the id from it.
        if (n < 0 || std::size_t(n) >= categories.size())
            return;
        designer.SelectedCategory = categories[std::size_t(n)].index;
        page_ = 0;
        designer.SelectedGraphic = 0;
        designer.StaircaseMode = false;
        UpdateMaxPage();
        Refresh();
        return;
    }
    if (page_ < 0)
        return;
    const auto page = std::size_t(page_);
    // Avoids turning -1 into a huge index. Doors, floors and stairs don't read the value.
    const auto category = std::size_t(std::max(designer.SelectedCategory, 0));
    std::uint16_t graphic = 0;
    bool combined = false;
    switch (family) {
    case TAB_WALL:
        if (category < designer.Walls.size() && page < designer.Walls[category].Items.size() && n >= 0 &&
            n <= 7) {
            const CustomHouseWall& wall = designer.Walls[category].Items[page];
            graphic = (designer.WindowVariants ? wall.WindowGraphics : wall.Graphics)[std::size_t(n)];
        }
        break;
    case TAB_ROOF:
        if (category < designer.Roofs.size() && page < designer.Roofs[category].Items.size() && n >= 0 &&
            n < 16)
            graphic = designer.Roofs[category].Items[page].Graphics[std::size_t(n)];
        break;
    case TAB_MISC:
        if (category < designer.Miscellaneous.size() &&
            page < designer.Miscellaneous[category].Items.size() && n >= 0 && n <= 7)
            graphic = designer.Miscellaneous[category].Items[page].Graphics[std::size_t(n)];
        break;
    case TAB_DOOR:
        if (page < designer.Doors.size() && n >= 0 && n < 8)
            graphic = designer.Doors[page].Graphics[std::size_t(n)];
        break;
    case TAB_FLOOR:
        if (page < designer.Floors.size() && n >= 0 && n < 16)
            graphic = designer.Floors[page].Graphics[std::size_t(n)];
        break;
    case TAB_STAIR: {
        // Numbers above 10 mean the combined row of AddStair: 15 gives entry 5 with staircase mode
        // on, while 5 gives the same entry with it off.
        combined = n > 10;
        const std::int32_t index = combined ? n - 10 : n;
        if (page < designer.Stairs.size() && index >= 0 && index <= 8)
            graphic = designer.Stairs[page].Graphics[std::size_t(index)];
        break;
    }
    default:
        break;
    }
    // Covers both an empty table entry and a number out of range; the click then leaves the
    // earlier selection as it was.
    if (graphic == 0)
        return;
    // Called before the two assignments, so the mode and graphic set below hold whatever the call
    // does to them.
    designer.SetTargetMulti();
    designer.StaircaseMode = combined;
    designer.SelectedGraphic = graphic;
    Refresh();
}

// Takes the clicks of both the buttons and the pictures. The id ranges are tested first and the
// single commands last, so an id in the switch is reachable only if it lies outside those ranges
// and below FirstComponent.
void HouseCustomizationGump::OnButtonClick(std::int32_t buttonId) {
    HouseCustomizationManager* found = get_Designer();
    if (!found || get_IsDisposed())
        return;
    HouseCustomizationManager& designer = *found;
    NetClient& net = World.Net();
    const std::optional<std::uint32_t> player = PlayerSerial(World);
    if (buttonId >= Walls && buttonId <= Miscellaneous) {
        designer.SelectedCategory = -1;
        // Relies on the family enum running in the order of the button ids, one lower.
        designer.ActiveTab = CUSTOM_HOUSE_GUMP_STATE(buttonId - 1);
        FamilyReset();
        return;
    }
    if (buttonId >= FirstStoryVisibility && buttonId < FirstGoToStory) {
        std::int32_t& view = designer.FloorViews[std::size_t(buttonId - FirstStoryVisibility)];
        // Steps through modes 0 to 6 and wraps: after 6 comes 0.
        view = (view + 1) % 7;
        designer.GenerateFloorPlace();
        Refresh();
        return;
    }
    if (buttonId >= FirstGoToStory && buttonId < PreviousPage) {
        // Stories count from 1 here, and AddStories marks the story i + 1 for the id
        // FirstGoToStory + i. The 13 therefore has to be one less than FirstGoToStory.
        designer.CurrentFloor = buttonId - 13;
        NetClientExt::Send_CustomHouseGoToFloor(net, player, std::uint8_t(designer.CurrentFloor));
        // Going to a story puts the visibility of all stories back to mode 0.
        designer.FloorViews.fill(0);
        Refresh();
        return;
    }
    if (buttonId >= FirstComponent) {
        Select(buttonId - FirstComponent);
        return;
    }
    switch (buttonId) {
    case Erase: {
        // Read before SetTargetMulti and written after it, so the toggle doesn't depend on what
        // that call does to the mode.
        const bool erasing = !designer.EraseMode;
        designer.SetTargetMulti();
        designer.EraseMode = erasing;
        designer.SelectedGraphic = 0;
        designer.StaircaseMode = false;
        Refresh();
        break;
    }
    case Eyedropper:
        designer.SetTargetMulti();
        // Set rather than toggled: a second click on the eyedropper leaves pick mode on.
        designer.PickMode = true;
        designer.SelectedGraphic = 0;
        designer.StaircaseMode = false;
        Refresh();
        break;
    case SystemMenu:
        designer.SelectedCategory = -1;
        designer.ActiveTab = TAB_MENU;
        page_ = 0;
        // The menu is a single page, so the count is set here without UpdateMaxPage.
        designer.PageCount = 1;
        designer.SelectedGraphic = 0;
        designer.StaircaseMode = false;
        if (World.TargetManager)
            World.TargetManager->CancelTarget();
        Refresh();
        break;
    case PreviousPage:
        // Wraps to the last page: with three pages, going back from page 0 gives page 2.
        --page_;
        if (page_ < 0)
            page_ = std::max(designer.PageCount - 1, 0);
        Refresh();
        break;
    case NextPage:
        // Wraps the other way: with three pages, 2 becomes 3 and then 0.
        ++page_;
        if (page_ >= designer.PageCount)
            page_ = 0;
        Refresh();
        break;
    case Backup:
        NetClientExt::Send_CustomHouseBackup(net, player);
        break;
    case Restore:
        NetClientExt::Send_CustomHouseRestore(net, player);
        break;
    case Sync:
        NetClientExt::Send_CustomHouseSync(net, player);
        break;
    case Clear:
        NetClientExt::Send_CustomHouseClear(net, player);
        break;
    case Commit:
        // The design is checked here first; if it fails, the player gets a message and nothing is
        // sent to the server.
        if (designer.ValidateHouseForCommit())
            NetClientExt::Send_CustomHouseCommit(net, player);
        else
            GameActions::Print(World, ResGumps::get_HouseNotLegal(), 33, 0, 3, true);
        break;
    case Revert:
        NetClientExt::Send_CustomHouseRevert(net, player);
        break;
    case CategoryList:
        designer.SelectedCategory = -1;
        // With SelectedCategory back at -1, this counts the pages of icons again and starts at the
        // first.
        FamilyReset();
        break;
    case WindowToggle:
        designer.WindowVariants = !designer.WindowVariants;
        Refresh();
        break;
    case RaiseRoof:
        // Keeps the level at 6 or below; LowerRoof keeps it from falling under 1. At either end
        // the click does nothing.
        if (designer.RoofLevel <= 5) {
            ++designer.RoofLevel;
            Refresh();
        }
        break;
    case LowerRoof:
        if (designer.RoofLevel >= 2) {
            --designer.RoofLevel;
            Refresh();
        }
        break;
    default:
        break;
    }
}

// Sets or clears the ignore-in-render bit on the pieces of each house but this one. Other bits of
// State are kept, since the flag is masked in and out.
void HouseCustomizationGump::SetOtherHousesState(bool show) {
    if (!World.HouseManager)
        return;
    for (const auto& [serial, house] : World.HouseManager->Houses) {
        if (!house || serial == LocalSerial)
            continue;
        for (const std::unique_ptr<Multi>& piece : house->Components) {
            if (!piece)
                continue;
            if (show)
                piece->State &= ~std::uint32_t(CHMOF_IGNORE_IN_RENDER);
            else
                piece->State |= CHMOF_IGNORE_IN_RENDER;
        }
    }
}

// Ends the design session: shows the other houses, drops the designer, tells the server and
// cancels the target. The check at the top makes a second call harmless, so the exit message isn't
// sent twice.
void HouseCustomizationGump::Dispose() {
    if (get_IsDisposed())
        return;
    SetOtherHousesState(true);
    // If the world's designer already belongs to another house, get_Designer gives null and that
    // designer is left in place.
    if (HouseCustomizationManager* designer = get_Designer()) {
        designer->Window = nullptr;
        World.HouseCustomizationManager.reset();
    }
    // Only set after the designer is released: get_Designer returns null once this is true, so
    // setting it earlier would leave the designer in the world with its pointer into this window.
    closed_ = true;
    NetClientExt::Send_CustomHouseBuildingExit(World.Net(), PlayerSerial(World));
    if (World.TargetManager)
        World.TargetManager->CancelTarget();
    Gump::Dispose();
}

} // namespace Game::UI::Gumps
