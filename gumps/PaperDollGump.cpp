// PaperDollGump: the paperdoll window and its equipment slots.
#include "gumps/PaperDollGump.h"

#include <algorithm>
#include <array>

#include "base/enums/Layer.h"
#include "base/maps/StaticTiles.h"
#include "base/text/Vesmar.h"
#include "base/text/VesmarNames.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/ProfileListFile.h"
#include "game/SelectedObject.h"
#include "game/UseItemQueue.h"
#include "game/World.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "game/managers/TargetManager.h"
#include "gumps/IWindowParts.h"
#include "gumps/InspectorGump.h"
#include "network/NetClient.h"
#include "network/NetClientExtMenus.h"
#include "network/NetClientExtPrompts.h"
#include "network/NetClientExtReplies.h"
#include "network/NetClientExtRequests.h"
#include "core/IClipboard.h"
#include "config/CRVEnviroment.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "core/SaturatingConvert.h"
#include "ui/IUIRenderLists.h"
#include "ui/InterfaceArt.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/ScissorControl.h"
#include "ui/controls/VesmarBarButton.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarVitals.h"
#include "gumps/controls/PaperDollInteractable.h"

namespace Game::UI::Gumps {

using Controls::Label;
using Controls::PaperDollInteractable;
using Controls::VesmarBarButton;
using Controls::VesmarPanel;

namespace {

constexpr std::uint8_t BackpackLayer = 21;
constexpr std::uint8_t UnicodeFont = 1;
// Counts the indexes that MenuText knows, 0 to 8. MeasureMenu loops up to it, so a new label needs
// a higher count here or its width is left out.
constexpr std::int32_t MenuButtons = 9;

// Left column, then right column, top down.
constexpr std::array<std::uint8_t, 9> LeftLayers{6, 18, 10, 8, 14, 17, 1, 2, 9};
// Six slots in steps of 21 take up 126 pixels, and the extra buttons start at just that offset
// below them.
constexpr std::array<std::uint8_t, 6> RightLayers{22, 7, 4, 19, 20, 3};

const std::vector<std::string> ProfileIcon{"..#######..", ".#.......#.", "##.#####.##", "##.......##",
                                           ".#.#####.#.", ".#.......#.", ".#.####..#.", "##.......##",
                                           "##.#####.##", ".#.......#.", "..#######.."};
const std::vector<std::string> PartyIcon{"..#.....#..", ".###...###.", "..#.....#..", "...........",
                                         ".###...###.", "#####.#####", "#####.#####", "#####.#####"};
const std::vector<std::string> VirtuesIcon{"...#####...", "..#.....#..", "..#.....#..", "..#.....#..",
                                           "...#####...", ".....#.....", ".#########.", ".....#.....",
                                           ".....#.....", ".....#....."};

// The backpack, or an item whose tile data makes it a container.
bool IsContainer(const Item* item) {
    // The layer is tested first, so the backpack counts whatever its tile data says. A null item
    // is no container.
    return item && (item->Layer == BackpackLayer || item->get_ItemData().get_IsContainer());
}

// The object under the pointer need not be an item; the cast gives null for anything else and for
// nothing at all.
Item* SelectedItem(::World& world) {
    return dynamic_cast<Item*>(SelectedObject::Of(world).MouseOverObject);
}

} // namespace

// ---- Equipment slots ----

PaperDollGump::EquipmentSlot::ItemGumpFixed::ItemGumpFixed(PaperDollGump& paperdoll, const Item& item,
                                                           std::int32_t width, std::int32_t height)
    : ItemGump(paperdoll, item.Serial, item.get_DisplayedGraphic(), item.Hue, item.X, item.Y), owner_(paperdoll) {
    // The base constructor may already have disposed the control, and then there is nothing to set
    // up.
    if (get_IsDisposed())
        return;
    Width = width;
    Height = height;
    WantsUpdateSize = false;
    // The opaque part of the picture is what gets drawn, so empty margins in the art neither
    // shrink the item nor push it off centre.
    const Platform::Rectangle bounds = World.Services().ArtOpaqueBounds(Graphic);
    BoundsX = bounds.x;
    BoundsY = bounds.y;
    BoundsWidth = bounds.width;
    BoundsHeight = bounds.height;
    DrawnWidth = width;
    DrawnHeight = height;
    // Narrower art keeps its own width and is centred: 10 pixels in a width of 18 give an offset
    // of 9 - 5 = 4. Wider art is squeezed to the full width.
    if (BoundsWidth < width) {
        DrawnWidth = BoundsWidth;
        OffsetX = width / 2 - BoundsWidth / 2;
    }
    // Height is handled apart from width, so art that is too large in one direction is scaled in
    // that direction alone.
    if (BoundsHeight < height) {
        DrawnHeight = BoundsHeight;
        OffsetY = height / 2 - BoundsHeight / 2;
    }
}

// Draws the worn item's opaque part into the slot. A control whose item has left the world
// disposes itself here and returns false, so that no later line works with a missing item.
bool PaperDollGump::EquipmentSlot::ItemGumpFixed::AddToRenderLists(IUIRenderLists& lists, std::int32_t x,
                                                                   std::int32_t y, float& depth) {
    if (!get_IsDisposed() && !World.FindItem(LocalSerial))
        Dispose();
    if (get_IsDisposed())
        return false;
    // Relies on the check above: a failed lookup has already disposed the control and left the
    // method.
    const Item* item = World.FindItem(LocalSerial);
    const std::shared_ptr<UIManager> manager = Manager();
    const bool hovered = HighlightOnMouseOver && manager && manager->MouseOverControl.Get().get() == this;
    std::uint16_t hue = hovered ? HighlightHue : item->Hue;
    bool partial = false;
    // The top bit marks a partial hue and must be stripped before the rest is used as a number.
    // For example, 0x8021 becomes 0x21, which is 33, and ends up as the vector 32, 22, 1.
    if (hue & 0x8000) {
        hue &= 0x7FFF;
        partial = true;
    }
    // Hue 0 keeps this vector. Hues with bit 0x4000 set are passed on as they are, while the
    // others are made to count from 0 by taking off 1.
    Platform::Vector3 vector{0, 0, 1};
    if (hue != 0 && (hue & 0x4000))
        vector = Platform::Vector3{float(hue), 7.0f, 1.0f};
    else if (hue != 0)
        vector = Platform::Vector3{float(hue - 1),
                                   partial || item->get_ItemData().get_IsPartialHue() ? 22.0f : 21.0f, 1.0f};
    const InterfaceArt::Sprite art = InterfaceArt::Static(Graphic);
    if (!art.Texture)
        return false;
    // The opaque bounds are relative to the art, which may start anywhere in its texture, so the
    // art's own origin is added.
    const Platform::Rectangle source{art.Source.x + BoundsX, art.Source.y + BoundsY, BoundsWidth, BoundsHeight};
    // Added in 64 bits and then clamped, because the sum of two 32-bit values could overflow.
    const Platform::Rectangle target{SaturatingConvert::ClampToInt32(std::int64_t(x) + OffsetX),
                                     SaturatingConvert::ClampToInt32(std::int64_t(y) + OffsetY), DrawnWidth,
                                     DrawnHeight};
    // The slot's panel is drawn in the second list; so is the picture, to lie over it.
    lists.AddGumpNoAtlas([texture = art.Texture, source, target, vector, at = depth](EldmoorBatcher2D& batcher) {
        batcher.Draw(*texture, target, vector, at, source);
        return true;
    });
    return true;
}

// Accepts every point without looking at the picture, so transparent pixels count as part of the
// item too.
bool PaperDollGump::EquipmentSlot::ItemGumpFixed::Contains(std::int32_t, std::int32_t) {
    return true;
}

// layer_ is fixed and says which worn item to look for. LocalSerial is that item's serial, 0 while
// the slot is empty, and changes as items come and go.
PaperDollGump::EquipmentSlot::EquipmentSlot(std::uint32_t localSerial, std::int32_t x, std::int32_t y,
                                            std::uint8_t layer, PaperDollGump& paperdoll)
    : owner_(paperdoll), layer_(layer) {
    X = x;
    Y = y;
    Width = 20;
    Height = 20;
    LocalSerial = localSerial;
    AcceptsMouse = true;
    WantsUpdateSize = false;
}

// The inset frame is added here and not in the constructor, so a slot has its frame only when made
// through this method.
std::shared_ptr<PaperDollGump::EquipmentSlot> PaperDollGump::EquipmentSlot::Create(std::uint32_t localSerial,
                                                                                 std::int32_t x, std::int32_t y,
                                                                                 std::uint8_t layer,
                                                                                 PaperDollGump& paperdoll) {
    auto slot = std::make_shared<EquipmentSlot>(localSerial, x, y, layer, paperdoll);
    auto panel = std::make_shared<VesmarPanel>(0, 0, 20, 20);
    panel->Inset = true;
    slot->Add(panel);
    return slot;
}

// Keeps the picture in step with what the mobile wears. It first drops a picture whose serial no
// longer leads to an item, then looks up the layer and makes a new picture if a different item is
// worn.
void PaperDollGump::EquipmentSlot::Update() {
    ::World& world = owner_.World;
    const Item* shown = world.FindItem(LocalSerial);
    // An item that was taken off can still exist in the world. UpdateContents then sets
    // LocalSerial to 0, and that is how the slot comes to drop its picture.
    if (!shown || shown->IsDestroyed) {
        if (view_) {
            view_->Dispose();
            view_.reset();
        }
        SetTooltip(VesmarNames::LayerSlot(static_cast<::Layer>(layer_)), 0);
    }
    // Without the mobile there is no layer to look up, but the children still get their update.
    const auto found = world.Mobiles.find(owner_.LocalSerial);
    if (found == world.Mobiles.end() || !found->second) {
        Control::Update();
        return;
    }
    // Comparing serials keeps the present picture while the same item is worn, instead of building
    // a new one on each update.
    if (const Item* item = found->second->FindItemByLayer(layer_);
        item && (!view_ || view_->LocalSerial != item->Serial)) {
        if (view_)
            view_->Dispose();
        LocalSerial = item->Serial;
        // 18 by 18 at 1, 1 leaves one pixel of the 20 by 20 frame visible on every side.
        view_ = std::make_shared<ItemGumpFixed>(owner_, *item, 18, 18);
        view_->X = 1;
        view_->Y = 1;
        view_->Width = 18;
        view_->Height = 18;
        view_->HighlightOnMouseOver = false;
        // Items can be lifted from the player's own paperdoll, or from another one when CanLift is
        // set.
        view_->CanPickUp = world.get_InGame() && (owner_.get_IsOwn() || owner_.CanLift);
        Add(view_);
    }
    Control::Update();
}

// ---- Window ----

PaperDollGump::PaperDollGump(::World& world, std::shared_ptr<IWindowParts> parts)
    : TextContainerGump(world, 0, 0), parts_(std::move(parts)) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
}

// The test for 0 keeps a window without a serial from passing as the player's own.
bool PaperDollGump::get_IsOwn() const {
    return World.Player && LocalSerial != 0 && LocalSerial == World.Player->Serial;
}

// The index is also the button's id, and RunMenu switches on the same numbers, so the two must be
// changed together. Only index 7 depends on the war mode; an unknown index gives an empty text.
std::u16string PaperDollGump::MenuText(std::int32_t index, bool warMode) {
    switch (index) {
    case 0:
        return Vesmar::Text(u"Help", u"Ajuda");
    case 1:
        return Vesmar::Text(u"Options", u"Opções");
    case 2:
        return Vesmar::Text(u"Log Out", u"Sair");
    case 3:
        return Vesmar::Text(u"Journal", u"Diário");
    case 4:
        return Vesmar::Text(u"Quests", u"Missões");
    case 5:
        return u"Skills";
    case 6:
        return Vesmar::Text(u"Guild", u"Guilda");
    case 7:
        return warMode ? Vesmar::Text(u"War", u"Guerra") : Vesmar::Text(u"Peace", u"Paz");
    case 8:
        return u"Status";
    default:
        return {};
    }
}

// Uses the font that Line draws with, so wrapping and centring match the text on screen.
std::int32_t PaperDollGump::Measure(const std::u16string& text) {
    return RenderedText::UnicodeWidth(UnicodeFont, text);
}

std::shared_ptr<Label> PaperDollGump::Line(const std::u16string& text, std::uint16_t hue, std::int32_t x,
                                           std::int32_t y) {
    auto label = std::make_shared<Label>(text, true, hue, 0, UnicodeFont, FontStyle::Outline);
    label->X = x;
    label->Y = y;
    return label;
}

// Forces the button to 20 by 20, the size of an equipment slot, so that it fits the right column's
// grid. An empty tooltip text leaves the button without one.
void PaperDollGump::ExtraButton(std::int32_t id, const std::vector<std::string>& icon,
                                const std::u16string& tooltip, std::int32_t x, std::int32_t y) {
    auto button = std::make_shared<VesmarBarButton>(id, u"?");
    button->Icon = icon;
    button->X = x;
    button->Y = y;
    button->Width = 20;
    button->Height = 20;
    if (!tooltip.empty())
        button->SetTooltip(tooltip, 200);
    Add(button);
}

// Finds one width that fits every label in both modes, so switching between war and peace doesn't
// shift the layout. A width other than 0 means the work is done. The probes are never added to the
// window and are disposed at once.
void PaperDollGump::MeasureMenu() {
    if (menuWidth_ != 0)
        return;
    for (std::int32_t index = 0; index < MenuButtons; ++index)
        for (const bool war : {false, true}) {
            const auto probe = std::make_shared<VesmarBarButton>(index, MenuText(index, war));
            menuWidth_ = std::max(menuWidth_, probe->Width - 8);
            probe->Dispose();
        }
}

// Measures first, because BuildGump needs menuWidth_ for the window's width right after the menu
// is made. The button has no place yet; BuildGump sets it once the rows are known.
std::shared_ptr<VesmarBarButton> PaperDollGump::MenuButton(std::int32_t index) {
    MeasureMenu();
    auto button = std::make_shared<VesmarBarButton>(index, MenuText(index, warMode_));
    Add(button);
    return button;
}

// Throws all children away and builds the window anew, for the first display, a fold or unfold, or
// a new title. The kept pointers are reset along with the children, so no other method goes on
// working with controls of the previous build. Controls are added from back to front, which makes
// the order of the Add calls matter.
void PaperDollGump::BuildGump() {
    Clear();
    slots_.clear();
    view_.reset();
    warButton_.reset();
    skillsButton_.reset();

    const auto found = World.Mobiles.find(LocalSerial);
    Mobile* mobile = found == World.Mobiles.end() ? nullptr : found->second.get();
    const bool own = get_IsOwn();

    // A title that was already set wins over the mobile's, and it survives rebuilds because it is
    // not cleared above.
    if (title_.empty() && mobile)
        title_ = mobile->Title;
    std::u16string name;
    std::u16string titlePart;
    VesmarVitals::SplitTitle(title_, name, titlePart);
    if (name.empty() && mobile)
        name = mobile->Name;

    std::int32_t lineHeight = 0;
    {
        // The sample has an accented capital and letters with descenders, so its height suits
        // lines with either.
        const std::shared_ptr<Label> probe = Line(u"Ágjp", NameHue, 0, 0);
        lineHeight = probe->Height;
        probe->Dispose();
    }

    // Added first to lie behind the rest, with size 0 because the height is known only at the end.
    auto background = std::make_shared<VesmarPanel>(0, 0, 0, 0);
    Add(background);

    // The folded window is just the tab. Leaving here keeps slots_ empty and view_ null, which the
    // update methods must expect.
    if (own && minimized_) {
        background->Dispose();
        Remove(background);
        if (parts_) {
            const std::shared_ptr<Control> tab = parts_->MakeFoldedTab(
                FoldButton, name, Vesmar::Text(u"Open the paperdoll", u"Abrir o paperdoll"));
            Add(tab);
            Width = tab->Width;
            Height = tab->Height;
        }
        WantsUpdateSize = false;
        ContentsStale = true;
        return;
    }

    std::vector<std::shared_ptr<VesmarBarButton>> menu;
    if (own) {
        warMode_ = mobile && mobile->get_InWarMode();
        menu.push_back(MenuButton(0));
        menu.push_back(MenuButton(1));
        menu.push_back(MenuButton(2));
        // Clients older than QuestsVersion get the journal in place of the quests, so the number
        // of rows stays the same.
        menu.push_back(MenuButton(World.Services().ClientVersion() < QuestsVersion ? 3 : 4));
        skillsButton_ = MenuButton(5);
        menu.push_back(skillsButton_);
        menu.push_back(MenuButton(6));
        warButton_ = MenuButton(7);
        warButton_->Active = warMode_;
        menu.push_back(warButton_);
    }
    // Status is the one entry that other mobiles' paperdolls have as well. For them it is the
    // whole menu, and menu.back() below is this button.
    menu.push_back(MenuButton(8));

    // The slot columns run from 8 to 180, which is 172 wide. The player's own window adds a gap of
    // 4 and the menu, which therefore starts at 8 + 172 + 4 = 184.
    const std::int32_t inner = own ? 172 + menuWidth_ + 4 : 172;
    std::int32_t y = 8;
    const VesmarVitals::Measure measure = [](std::u16string_view text) {
        return Measure(std::u16string(text));
    };
    // Centres each wrapped line and moves y on: in an inner width of 172 a line of 100 starts at
    // 36 + 8 = 44.
    const auto addLines = [&](const std::u16string& text, std::int32_t width, std::uint16_t hue) {
        for (const std::u16string& line : VesmarVitals::Wrap(text, width, measure)) {
            Add(Line(line, hue, (inner - Measure(line)) / 2 + 8, y));
            y += lineHeight;
        }
    };
    // Taking off 42 leaves 21 free pixels on either side of the centred name, enough for the
    // 17-pixel fold button at the right.
    addLines(name, own ? inner - 42 : inner, NameHue);
    addLines(titlePart, inner, TitleHue);

    if (own) {
        auto fold = std::make_shared<VesmarBarButton>(FoldButton, u"\u2013");
        // The button's right edge is inner - 9 + 17 = inner + 8, level with the end of the
        // separator.
        fold->X = inner - 9;
        fold->Y = 8;
        fold->Width = 17;
        fold->Height = 17;
        fold->SetTooltip(Vesmar::Text(u"Fold the paperdoll", u"Recolher o paperdoll"), 200);
        Add(fold);
    }

    // The separator has to clear the fold button even when the text is short. With no text at all
    // y is 8, and the player's own window still puts the line at 25 + 3 = 28.
    const std::int32_t separator = std::max(y, own ? 8 + 17 : 8) + 3;
    auto line = std::make_shared<VesmarPanel>(8, separator, inner, 1);
    line->Inset = true;
    Add(line);
    const std::int32_t top = separator + 5;

    // Slots start with serial 0 and find their items in their own Update. A step of 21 is a slot
    // and one pixel of gap, so nine rows take 9 * 21 - 1 = 188 pixels, the height of the inset
    // panel.
    for (std::size_t i = 0; i < LeftLayers.size(); ++i)
        slots_.push_back(EquipmentSlot::Create(0, 8, top + 21 * std::int32_t(i), LeftLayers[i], *this));
    for (std::size_t i = 0; i < RightLayers.size(); ++i)
        slots_.push_back(EquipmentSlot::Create(0, 160, top + 21 * std::int32_t(i), RightLayers[i], *this));
    auto inset = std::make_shared<VesmarPanel>(32, top, 124, 188);
    inset->Inset = true;
    Add(inset);
    for (const std::shared_ptr<EquipmentSlot>& slot : slots_)
        Add(slot);
    // The figure is clipped to the inset panel; its place is relative to the clipped region.
    auto clip = std::make_shared<Controls::ScissorControl>(33, top + 1, 122, 186);
    // The figure belongs at 4, top - 44 in the window. Taking off the clip's origin of 33, top + 1
    // gives -29, -45.
    view_ = std::make_shared<PaperDollInteractable>(4 - 33, top - 44 - (top + 1), LocalSerial, *this);
    view_->WindowCanLift = CanLift;
    clip->Add(view_);
    Add(clip);

    ExtraButton(ProfileButton, ProfileIcon, Vesmar::Text(u"Profile", u"Perfil"), 160, top + 126);
    if (own)
        ExtraButton(PartyButton, PartyIcon, Vesmar::Text(u"Party", u"Grupo"), 160, top + 147);
    // Without the party button the virtues button moves up into its row.
    ExtraButton(VirtuesButton, VirtuesIcon, Vesmar::Text(u"Virtues", u"Virtudes"), 160, own ? top + 168 : top + 147);

    if (own) {
        const std::int32_t rows = std::int32_t(menu.size());
        for (std::int32_t i = 0; i < rows; ++i) {
            menu[std::size_t(i)]->Width = menuWidth_;
            menu[std::size_t(i)]->X = 184;
            // Multiplying before dividing keeps rounding from adding up. With eight rows the
            // second button is at 167 / 7 = 23 and the last at exactly 167. The player's own menu
            // has eight entries, so the divisor is not 0.
            menu[std::size_t(i)]->Y = top + (i * 167) / (rows - 1);
        }
        warButtonX_ = 184;
        Height = top + 200;
    } else {
        // Only the status button exists here; it goes below the columns and takes their full
        // width.
        menu.back()->X = 8;
        menu.back()->Y = top + 192;
        menu.back()->Width = inner;
        Height = top + 221;
    }
    Width = inner + 16;
    background->Width = Width;
    background->Height = Height;
    WantsUpdateSize = false;
    ContentsStale = true;
}

// An unchanged title causes no rebuild. Without a serial the text is only kept, ready for the
// first build.
void PaperDollGump::UpdateTitle(const std::u16string& text) {
    if (text == title_)
        return;
    title_ = text;
    if (LocalSerial != 0)
        BuildGump();
}

// Brings the title, the figure and the slots in line with the mobile. The title comes first
// because a new one rebuilds the window, replacing view_ and slots_; marking the figure or filling
// the slots earlier would be lost on the old controls.
void PaperDollGump::UpdateContents() {
    const auto found = World.Mobiles.find(LocalSerial);
    Mobile* mobile = found == World.Mobiles.end() ? nullptr : found->second.get();
    if (mobile && mobile->Title != title_)
        UpdateTitle(mobile->Title);
    // There is no figure while the window is folded.
    if (view_)
        view_->NeedsRebuild = true;
    if (!mobile)
        return;
    for (const std::shared_ptr<EquipmentSlot>& slot : slots_) {
        const Item* item = mobile->FindItemByLayer(slot->get_Layer());
        // Only the serial changes here; the slot's next Update drops or makes the picture.
        slot->LocalSerial = item ? item->Serial : 0;
    }
}

// Gives null for the other kinds, and also while the button doesn't exist: in a folded window or
// in another mobile's paperdoll.
std::shared_ptr<Controls::Control> PaperDollGump::TutorialTarget(std::int32_t kind) const {
    if (kind == 3)
        return skillsButton_;
    if (kind == 4)
        return warButton_;
    return nullptr;
}

void PaperDollGump::Save(pugi::xml_node& element) const {
    Gump::Save(element);
    WriteBool(element, "isminimized", minimized_);
}

// Only the player's own paperdoll comes back from a saved layout; one of another mobile is
// disposed. The window is built in its present state first and built again only if the saved fold
// state differs.
void PaperDollGump::Restore(const pugi::xml_node& element) {
    if (!get_IsOwn()) {
        Dispose();
        return;
    }
    bool minimized = false;
    try {
        minimized = ProfileListFile::ReadBool(element, "isminimized");
    } catch (...) {
        // Not restored, and the server is not asked for it either.
        Dispose();
        throw;
    }
    BuildGump();
    // The paperdoll is asked for by queuing a use of the player, provided there is a queue and the
    // game is running.
    if (UseItemQueue* queue = World.Services().UseQueue(); queue && World.get_InGame())
        queue->Add(LocalSerial);
    if (minimized != minimized_) {
        minimized_ = minimized;
        BuildGump();
    }
}

bool PaperDollGump::TakesHeldItems() const {
    return get_IsOwn() || CanLift;
}

// Marks the figure for a rebuild only if it was showing the held item, so calling this repeatedly
// costs nothing.
void PaperDollGump::DropPreview() {
    if (view_ && view_->ShowsHeldItem) {
        view_->ShowsHeldItem = false;
        view_->NeedsRebuild = true;
    }
}

// Follows the mobile's war mode and decides whether the figure previews the held item. Several
// calls on the way can dispose the window, so its state is tested again after them.
void PaperDollGump::Update() {
    if (get_IsDisposed())
        return;
    if (Follow)
        Follow(*this);
    // The Follow callback gets the window itself and may have disposed it.
    if (get_IsDisposed())
        return;
    const auto found = World.Mobiles.find(LocalSerial);
    Mobile* mobile = found == World.Mobiles.end() ? nullptr : found->second.get();
    if (mobile && mobile->IsDestroyed) {
        Dispose();
        return;
    }
    // A change of mode alters just the one button, without rebuilding the window.
    if (mobile && get_IsOwn() && warButton_ && mobile->get_InWarMode() != warMode_) {
        warMode_ = mobile->get_InWarMode();
        warButton_->set_Text(MenuText(7, warMode_));
        warButton_->Active = warMode_;
        // A new text may change the button's size, so the common menu width and the column's place
        // are set again.
        warButton_->Width = menuWidth_;
        warButton_->X = warButtonX_;
    }
    TextContainerGump::Update();
    if (get_IsDisposed() || !view_ || !TakesHeldItems())
        return;
    const ItemHold& hold = GameActions::Windows().get_ItemHold();
    // Over a container a release would put the item inside rather than wear it, as DropOrEquip
    // does, so the preview goes. It also goes once nothing is held.
    if (IsContainer(SelectedItem(World)) || (view_->ShowsHeldItem && !hold.IsHeld)) {
        DropPreview();
        return;
    }
    if (view_->ShowsHeldItem || !hold.IsHeld || hold.DropSent || !mobile)
        return;
    const std::shared_ptr<UIManager> manager = Manager();
    const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
    // The preview needs the pointer on this window or one of its children, an item with an
    // animation to draw, and a free layer on the mobile.
    if (!over || (over.get() != this && over->get_RootParent().get() != this) || hold.get_ItemData().AnimID == 0 ||
        mobile->FindItemByLayer(hold.get_ItemData().Layer))
        return;
    view_->ShowsHeldItem = true;
    view_->NeedsRebuild = true;
}

void PaperDollGump::OnMouseExit(std::int32_t x, std::int32_t y) {
    DropPreview();
    TextContainerGump::OnMouseExit(x, y);
}

// A container under the pointer takes the held item before wearing is considered. Otherwise the
// item is worn only if it is wearable and its layer is free; if not, it stays held.
void PaperDollGump::DropOrEquip() {
    ItemHold& hold = GameActions::Windows().get_ItemHold();
    if (!TakesHeldItems())
        return;
    const Item* selected = SelectedItem(World);
    if (IsContainer(selected)) {
        GameActions::DropItem(World, hold.Serial, -1, -1, 0, selected->Serial);
        GameActions::Windows().CancelPendingDoubleClick();
        return;
    }
    const auto found = World.Mobiles.find(LocalSerial);
    const Mobile* mobile = found == World.Mobiles.end() ? nullptr : found->second.get();
    if (mobile && hold.IsWearable && !mobile->FindItemByLayer(hold.get_ItemData().Layer)) {
        GameActions::Equip(World, mobile->Serial);
        GameActions::Windows().CancelPendingDoubleClick();
    }
}

// An active target cursor takes the click for itself. Otherwise the click is handed to the delayed
// click manager with its place in the window.
void PaperDollGump::ClickItem() {
    const Item* item = SelectedItem(World);
    if (!item)
        return;
    TargetManager* targeting = World.TargetManager.get();
    if (targeting && targeting->IsTargeting) {
        // Read before Target runs, since that call may change the targeting state.
        const bool inspect = targeting->TargetingState == TargetingKind::ClientSide;
        targeting->Target(item->Serial);
        GameActions::Windows().CancelPendingDoubleClick();
        // Clearing the time keeps the next click from pairing with this one as a double click.
        Mouse::Current().LastLeftButtonClickTime = 0;
        if (inspect) {
            // Looked up by serial again because Target has run in between; if the item is no
            // longer found, no inspector opens.
            if (const std::shared_ptr<UIManager> manager = Manager(); manager && World.FindItem(item->Serial))
                manager->Add(InspectorGump::Create(World, *World.FindItem(item->Serial), IClipboard::Current(),
                                                   CRVEnviroment::ProgramFolder()),
                             true);
        }
        return;
    }
    DelayedObjectClickManager* delayed = World.DelayedObjectClickManager.get();
    if (!delayed || delayed->Enabled)
        return;
    const Platform::Point drag = Mouse::Current().get_LDragOffset();
    // Taking off the drag offset gives the point where the button went down, and the rest makes it
    // relative to the window: 300 - 5 - 0 - 200 = 95. The 64-bit sums can't overflow before they
    // are clamped.
    const std::int64_t clickX = std::int64_t(Mouse::Current().Position.x) - drag.x - get_ParentX() - X;
    const std::int64_t clickY = std::int64_t(Mouse::Current().Position.y) - drag.y - get_ParentY() - Y;
    delayed->Set(item->Serial, SaturatingConvert::ClampToInt32(clickX), SaturatingConvert::ClampToInt32(clickY),
                 World.Now() + DelayedClickTime);
}

// A left release in the game drops or wears the held item, or clicks the item under the pointer
// when nothing is held. Everything else goes to the base class.
void PaperDollGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    if (button != MouseButtonType::Left || !World.get_InGame()) {
        TextContainerGump::OnMouseUp(x, y, button);
        return;
    }
    if (GameActions::Windows().get_ItemHold().IsHeld)
        DropOrEquip();
    else
        ClickItem();
}

// For the player the health bar gives way to the status window, and one that is already open is
// brought into view instead of opened twice. Any other mobile gets a health bar unless it has one.
void PaperDollGump::StatusButton() {
    IGameWindows& windows = GameActions::Windows();
    const Platform::Point mouse = Mouse::Current().Position;
    if (get_IsOwn()) {
        windows.Dispose(IGameWindows::Kind::HealthBar, LocalSerial);
        if (windows.IsOpen(IGameWindows::Kind::Status)) {
            windows.SetInScreen(IGameWindows::Kind::Status);
            windows.BringOnTop(IGameWindows::Kind::Status);
        } else {
            windows.AddStatus(mouse.x - 100, mouse.y - 25);
        }
        return;
    }
    if (!windows.IsOpen(IGameWindows::Kind::HealthBar, LocalSerial))
        windows.OpenHealthBar(LocalSerial, mouse.x - 70, mouse.y - 5);
}

// Runs the entry that MenuText names for the same index. The requests that carry the player's
// serial get an empty value when there is no player, and unknown ids do nothing.
void PaperDollGump::RunMenu(std::int32_t index) {
    const std::optional<std::uint32_t> player =
        World.Player ? std::optional<std::uint32_t>(World.Player->Serial) : std::nullopt;
    switch (index) {
    case 0:
        NetClientExt::Send_HelpRequest(World.Net());
        break;
    case 1:
        GameActions::OpenSettings(World, 0);
        break;
    case 2:
        GameActions::Windows().RequestQuitGame();
        break;
    case 3:
        GameActions::OpenJournal(World);
        break;
    case 4:
        NetClientExt::Send_QuestMenuRequest(World.Net(), player);
        break;
    case 5:
        GameActions::OpenSkills(World);
        break;
    case 6:
        NetClientExt::Send_GuildMenuRequest(World.Net(), player);
        break;
    case 7:
        // Asks for the opposite of the present mode. The button isn't touched here; Update changes
        // it once the mobile's mode has really changed.
        if (World.Player)
            GameActions::RequestWarMode(World, !World.Player->get_InWarMode());
        break;
    case 8:
        StatusButton();
        break;
    default:
        break;
    }
}

void PaperDollGump::OnButtonClick(std::int32_t buttonId) {
    const ItemHold& hold = GameActions::Windows().get_ItemHold();
    // With an item in hand a press on a button counts as a release over the window, so the buttons
    // don't swallow a drop. The zero coordinates don't matter to DropOrEquip, which goes by the
    // object under the pointer.
    if (hold.IsHeld && !hold.DropSent) {
        OnMouseUp(0, 0, MouseButtonType::Left);
        return;
    }
    switch (buttonId) {
    case FoldButton:
        minimized_ = !minimized_;
        BuildGump();
        break;
    case ProfileButton:
        NetClientExt::Send_ProfileRequest(World.Net(), LocalSerial);
        break;
    case PartyButton:
        GameActions::Windows().OpenParty(World);
        break;
    case VirtuesButton:
        if (World.Player) {
            // The request is sent as a gump reply whose single switch is the serial of the mobile
            // shown, not the player's.
            const std::array<std::uint32_t, 1> switches{LocalSerial};
            NetClientExt::Send_GumpResponse(World.Net(), World.Player->Serial, VirtuesGump, 1, switches, {});
        }
        break;
    default:
        // Any other id is taken as a menu index, so the ids of the extra buttons must stay clear
        // of 0 to 8.
        RunMenu(buttonId);
        break;
    }
}

// Saves the window's place under its serial before the base class takes it down. The early return
// keeps a second call from saving again, and a window without a serial is not remembered.
void PaperDollGump::Dispose() {
    if (get_IsDisposed())
        return;
    if (const std::shared_ptr<UIManager> manager = Manager(); manager && LocalSerial != 0)
        manager->SavedPositions.insert_or_assign(LocalSerial, get_OwnPlace());
    TextContainerGump::Dispose();
}

} // namespace Game::UI::Gumps
