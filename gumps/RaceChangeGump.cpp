// RaceChangeGump: the race change window, its colour rows and its preview figure.
#include "gumps/RaceChangeGump.h"

#include <algorithm>

#include "base/clilocs/ClilocLoader.h"
#include "base/maps/StaticTiles.h"
#include "base/text/StringHelper.h"
#include "config/Settings.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/PaperDollGump.h"
#include "gumps/controls/Combobox.h"
#include "network/NetClientExtVendors.h"
#include "ui/UIManager.h"
#include "ui/controls/Button.h"
#include "ui/controls/ColorBox.h"
#include "ui/controls/ColorPickerBox.h"
#include "ui/controls/GumpPic.h"
#include "ui/controls/Label.h"
#include "ui/controls/ResizePic.h"

namespace Game::UI::Gumps {

namespace {

// Lets the player choose hair, beard and colours, previews them on a figure and sends the choice
// on confirm. Two maps keyed by layer hold the state: Styles has the chosen list index, hues_ the
// palette cell and its hue. The comboboxes and colour rows write to these maps, pass the change on
// to the window's own mobile and items, and raise the preview's Refresh flag so that its next
// Update redraws. Confirm reads the maps, not the preview. The colour rows must be built before
// the figure is dressed, as they fill hues_.
constexpr std::uint8_t Skin = 0;
// These two are also the Layer of the preview items, while Skin only marks the body colour among
// the colour rows.
constexpr std::uint8_t HairLayer = 11;
constexpr std::uint8_t BeardLayer = 16;

// A negative index, one past the end or an empty list gives graphic 0, so callers need no range
// check.
std::uint16_t At(const std::vector<std::uint16_t>& list, std::int32_t index) {
    return index >= 0 && std::size_t(index) < list.size() ? list[std::size_t(index)] : 0;
}

std::shared_ptr<Controls::ResizePic> Frame(std::int32_t x, std::int32_t y, std::int32_t width,
                                           std::int32_t height) {
    auto frame = std::make_shared<Controls::ResizePic>(3600);
    frame->X = x;
    frame->Y = y;
    frame->Width = width;
    frame->Height = height;
    return frame;
}

} // namespace

// ---- Colour rows ----

std::uint16_t RaceChangeGump::ColorSelectedEventArgs::get_SelectedHue() const {
    // An index outside the list gives 0xFFFF, which differs from the 0 that HueOf returns for a
    // layer without a row.
    return SelectedIndex >= 0 && std::size_t(SelectedIndex) < Hues.size() ? Hues[std::size_t(SelectedIndex)]
                                                                          : 0xFFFF;
}

// Rows and columns are raised to at least 1 before dividing, since a palette of fewer than 8 hues
// arrives with 0 columns. With 8 rows and 8 columns a cell is 125 / 8 = 15 wide and 280 / 8 = 35
// high.
RaceChangeGump::CustomColorPicker::CustomColorPicker(RaceChangeGump& owner, std::uint8_t layer,
                                                     std::vector<std::uint16_t> palette, std::int32_t rows,
                                                     std::int32_t columns)
    : owner_(owner), layer_(layer), palette_(std::move(palette)), rows_(rows), columns_(std::max(columns, 1)),
      cellWidth_(125 / std::max(columns, 1)), cellHeight_(280 / std::max(rows, 1)) {
    Width = 121;
    Height = 25;
}

std::shared_ptr<RaceChangeGump::CustomColorPicker>
RaceChangeGump::CustomColorPicker::Create(RaceChangeGump& owner, std::uint8_t layer, std::int32_t cliloc,
                                          std::vector<std::uint16_t> palette, std::int32_t rows,
                                          std::int32_t columns) {
    auto picker = std::make_shared<CustomColorPicker>(owner, layer, std::move(palette), rows, columns);
    picker->Add(owner.TextLabel(cliloc, 0, 0));
    // The box starts on the first palette hue plus one, matching the offset used in the opened
    // palette: a first entry of 1001 shows as 1002. An empty palette gives 0.
    picker->box_ = std::make_shared<Controls::ColorBox>(
        121, 23, std::uint16_t(picker->palette_.empty() ? 0 : picker->palette_[0] + 1));
    picker->box_->X = 1;
    picker->box_->Y = 15;
    // The handler holds a plain pointer because the row owns the box; a shared pointer here would
    // make the two keep each other alive.
    CustomColorPicker* raw = picker.get();
    picker->box_->add_MouseUp([raw](Control*, MouseEventArgs& args) {
        if (args.Button == MouseButtonType::Left)
            raw->ColorPicker_MouseClick();
    });
    picker->Add(picker->box_);
    return picker;
}

std::uint16_t RaceChangeGump::CustomColorPicker::get_Hue() const {
    return box_ ? box_->Hue : 0;
}

// Opens the palette for this row. One left open from an earlier click is closed first, so a row
// has at most one.
void RaceChangeGump::CustomColorPicker::ColorPicker_MouseClick() {
    if (picker_)
        picker_->Dispose();
    // The box shows each palette hue + 1 in its cells.
    picker_ = std::make_shared<Controls::ColorPickerBox>(&owner_.World, 485, 109, rows_, columns_, cellWidth_,
                                                         cellHeight_, palette_);
    picker_->IsModal = true;
    picker_->Layer = 0;
    picker_->ClosesOnOutsideClick = true;
    // The remembered cell is selected before the handlers are attached, so restoring it does not
    // count as a new choice.
    picker_->set_SelectedIndex(cell_);
    CustomColorPicker* self = this;
    picker_->add_ColorSelectedIndex(
        [self](Control*, std::monostate&) { self->ColorPickerBoxOnColorSelectedIndex(); });
    picker_->add_MouseUp(
        [self](Control*, MouseEventArgs& args) { self->ColorPickerBoxOnMouseUp(args.X, args.Y); });
    // The palette goes to the UI manager as a window of its own, not as a child of this row.
    if (const std::shared_ptr<UIManager> manager = Manager())
        manager->Add(picker_, true);
}

// Tells the listeners which cell was picked. The hues come from the open palette, not palette_,
// because its values carry the plus one; without an open palette the list is empty and the
// selected hue reads as 0xFFFF.
void RaceChangeGump::CustomColorPicker::Raise(std::int32_t index) {
    ColorSelectedEventArgs args;
    args.Hues = picker_ ? picker_->Hues : std::vector<std::uint16_t>{};
    args.SelectedIndex = index;
    args.Layer = layer_;
    // The loop runs over a copy, so a handler may add another one without disturbing the
    // iteration.
    for (const Handler& handler : std::vector<Handler>(selected_))
        handler(*this, args);
}

// A change of selection is reported at once, but the palette stays open; a mouse release on a cell
// is what closes it.
void RaceChangeGump::CustomColorPicker::ColorPickerBoxOnColorSelectedIndex() {
    if (picker_)
        Raise(picker_->get_SelectedIndex());
}

void RaceChangeGump::CustomColorPicker::ColorPickerBoxOnMouseUp(std::int32_t x, std::int32_t y) {
    if (!picker_ || cellWidth_ <= 0 || cellHeight_ <= 0)
        return;
    // Cells are counted row by row. With cells of 15 by 35 and 8 columns, a release at (50, 80) is
    // column 3, row 2, so index 3 + 2 * 8 = 19.
    const std::int32_t index = x / cellWidth_ + (y / cellHeight_) * columns_;
    // A release beyond the last hue is ignored and leaves the palette open.
    if (index < 0 || std::size_t(index) >= picker_->Hues.size())
        return;
    // Raise has to come first, because SetCurrentHue drops the palette from which Raise takes its
    // hues.
    Raise(index);
    SetCurrentHue();
}

// Takes the palette's selection over into the row and closes the palette. Hue and cell must be
// read before the pointer is reset; the cell is kept so that the next opening starts on it.
void RaceChangeGump::CustomColorPicker::SetCurrentHue() {
    if (!picker_)
        return;
    if (box_)
        box_->Hue = picker_->get_SelectedHue();
    cell_ = picker_->get_SelectedIndex();
    picker_->Dispose();
    picker_.reset();
}

// The palette is not a child of the row, and its handlers point back to the row, so it has to be
// closed here together with it.
void RaceChangeGump::CustomColorPicker::Dispose() {
    if (picker_)
        picker_->Dispose();
    Control::Dispose();
}

// ---- Preview ----

RaceChangeGump::CustomPaperDollGump::CustomPaperDollGump(RaceChangeGump& owner, std::int32_t x,
                                                         std::int32_t y, PlayerMobile& mobile)
    : PaperDollInteractable(x, y, mobile.Serial, owner), owner_(owner), mobile_(&mobile) {}

// Rebuilds the figure only after Refresh was raised, so several changes between two updates cost
// one rebuild.
void RaceChangeGump::CustomPaperDollGump::Update() {
    if (Refresh) {
        UpdateUI();
        Refresh = false;
    }
}

void RaceChangeGump::CustomPaperDollGump::UpdateUI() {
    if (get_IsDisposed())
        return;
    if (!mobile_) {
        Dispose();
        return;
    }
    // The figure is rebuilt from nothing; without this, old pieces would pile up under the new
    // ones.
    Clear();
    // BodyArt works with a local copy, so the mobile's own hue stays as it is and the overlay
    // below can still use it.
    std::uint16_t hue = mobile_->Hue;
    const std::uint16_t art = BodyArt(mobile_->Graphic, mobile_->IsFemale, hue);
    auto body = std::make_shared<Controls::GumpPic>(0, 0, art, hue);
    body->PartialHue = true;
    Add(body);
    if (mobile_->Graphic == 987) {
        auto overlay = std::make_shared<Controls::GumpPic>(0, 0, 50987, mobile_->Hue);
        overlay->AcceptsMouse = true;
        Add(overlay);
    }
    // Beard() is null when the figure has no facial hair, and the loop then skips it.
    for (const auto& [item, layer] :
         {std::pair{owner_.Hair(), HairLayer}, std::pair{owner_.Beard(), BeardLayer}}) {
        if (!item)
            continue;
        const std::uint16_t gump = GetAnimID(owner_.World, mobile_->Graphic, item->Graphic,
                                             item->get_ItemData().AnimID, mobile_->IsFemale);
        // The mask drops the top two bits of the hue: 0x8455 becomes 0x0455.
        auto piece = std::make_shared<GumpPicEquipment>(owner_, item->Serial, 0, 0, gump,
                                                        std::uint16_t(item->Hue & 0x3FFF), layer);
        piece->CanMove = false;
        piece->AcceptsMouse = true;
        piece->PartialHue = item->get_ItemData().get_IsPartialHue();
        if (item->Serial > 0 && owner_.World.get_InGame())
            piece->SetTooltip(item->Serial);
        Add(piece);
    }
}

// ---- Window ----

RaceChangeGump::RaceChangeGump(::World& world, bool female, std::uint8_t race, Tables tables,
                               const ClilocLoader* clilocs)
    : Gump(world, 0, 0), female_(female), race_(race), tables_(std::move(tables)), clilocs_(clilocs) {
    X = 50;
    Y = 50;
    CanMove = false;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
    AcceptsKeyboard = false;
}

// Defined here because the header only forward-declares Item and PlayerMobile, and the unique_ptr
// members need the complete types to destroy them.
RaceChangeGump::~RaceChangeGump() = default;

// For a race outside 1 to 3 the result is a disposed window, not null. Nothing has been built in
// it, so its preview, mobile and items are null.
std::shared_ptr<RaceChangeGump> RaceChangeGump::Create(::World& world, bool female, std::uint8_t race,
                                                       Tables tables, const ClilocLoader* clilocs) {
    auto window = std::make_shared<RaceChangeGump>(world, female, race, std::move(tables), clilocs);
    if (race < 1 || race > 3)
        window->Dispose();
    else
        window->BuildGump();
    return window;
}

std::uint16_t RaceChangeGump::get_raceTextGraphic() const {
    switch (race_) {
    case 1:
        return 1794;
    case 2:
        return 1797;
    case 3:
        return 2004;
    default:
        return 0;
    }
}

// These widths belong to the pictures of get_raceTextGraphic and must change with them. BuildGump
// subtracts the width from 176 to line up the right edge, so race 1 starts at 176 - 79 = 97.
std::int32_t RaceChangeGump::get_raceTextWidth() const {
    return race_ == 1 || race_ == 2 ? 79 : race_ == 3 ? 99 : 0;
}

std::uint16_t RaceChangeGump::get_genderTextGraphic() const {
    return female_ ? 1805 : 1808;
}

// Decides on the beard list, the beard colour row, the beard item and the beard values sent on
// confirm. All of them ask here, so they cannot disagree.
bool RaceChangeGump::get_HasFacialHair() const {
    return !female_ && race_ != 2;
}

// Gives 0 for a layer without a colour row, such as the beard of a figure that has none.
std::uint16_t RaceChangeGump::HueOf(std::uint8_t layer) const {
    const auto it = hues_.find(layer);
    return it == hues_.end() ? 0 : it->second.second;
}

// CHT, KOR and JPN, compared without regard to case, get a Unicode label with its own font and
// hue. If there is no loader, or it has no such entry, the label shows the loader's text for a
// missing number.
std::shared_ptr<Controls::Control> RaceChangeGump::TextLabel(std::int32_t cliloc, std::int32_t x,
                                                             std::int32_t y) const {
    const std::string language = Settings::Current ? Settings::Current->Language : std::string();
    const bool unicode = StringHelper::EqualsIgnoreAsciiCase(language, "CHT") ||
                         StringHelper::EqualsIgnoreAsciiCase(language, "KOR") ||
                         StringHelper::EqualsIgnoreAsciiCase(language, "JPN");
    std::u16string text;
    if (const std::optional<std::u16string> found =
            clilocs_ ? clilocs_->GetString(cliloc, std::nullopt) : std::nullopt)
        text = *found;
    else
        text = ClilocLoader::MissingText(cliloc);
    auto label = std::make_shared<Controls::Label>(text, unicode, unicode ? 0xFFFF : 0, 0, unicode ? 3 : 9);
    label->X = x;
    label->Y = y;
    return label;
}

// The order matters. The style lists and colour rows fill Styles and hues_, CreateCharacter makes
// the mobile and its items, and UpdateEquipments then copies the choices onto them.
void RaceChangeGump::BuildGump() {
    Add(Frame(0, 0, 595, 400), 1);
    Add(Frame(25, 45, 151, 310), 1);
    Add(Frame(419, 45, 151, 310), 1);
    Add(std::make_shared<Controls::GumpPic>(176 - get_raceTextWidth(), 360, get_raceTextGraphic(), 0));
    Add(std::make_shared<Controls::GumpPic>(419, 360, get_genderTextGraphic(), 0));
    auto confirm = std::make_shared<Controls::Button>(0, 5540, 5542, 5541);
    confirm->X = 560;
    confirm->Y = 360;
    confirm->add_MouseUp([this](Control*, MouseEventArgs& args) {
        if (args.Button == MouseButtonType::Left)
            ConfirmButton_MouseUp();
    });
    Add(confirm);
    BuildHairStyles(40, 60);
    BuildColorOptions(434, 60);
    CreateCharacter();
    UpdateEquipments();
    Add(std::make_shared<Controls::GumpPic>(185, 400, 1800, 0));
    // The preview keeps a plain pointer to the mobile, so the mobile must exist by now and must
    // not be replaced while the preview is in use.
    preview_ = std::make_shared<CustomPaperDollGump>(*this, 210, 75, *mobile_);
    preview_->AcceptsMouse = false;
    // Without this first request the preview would stay empty until the player changed something.
    preview_->Refresh = true;
    Add(preview_);
    Add(std::make_shared<Controls::GumpPic>(211, 15, 1897, 0));
    ActivePage = 1;
}

void RaceChangeGump::BuildHairStyles(std::int32_t x, std::int32_t y) {
    // Both entries start at the first style, even if no beard list follows, so later reads find a
    // valid entry.
    Styles[HairLayer] = 0;
    Styles[BeardLayer] = 0;
    Add(TextLabel(race_ == 3 ? 1112309 : 3000121, x + 1, y));
    auto hair =
        Controls::Combobox::Create(x, y + 15, 120, tables_.Hair.Labels, Styles[HairLayer], 200, true, {}, 9);
    // The index must be stored before UpdateEquipments, which reads it back from Styles to find
    // the graphic.
    hair->add_OnOptionSelected([this](Control*, std::int32_t& index) {
        Styles[HairLayer] = index;
        UpdateEquipments();
        // The preview is made after the lists, so it may still be null when a handler runs.
        if (preview_)
            preview_->Refresh = true;
    });
    Add(hair);
    if (!get_HasFacialHair())
        return;
    Add(TextLabel(race_ == 3 ? 1112511 : 3000122, x + 1, y + 45));
    auto beard = Controls::Combobox::Create(x, y + 60, 120, tables_.FacialHair.Labels, Styles[BeardLayer],
                                            200, true, {}, 9);
    beard->add_OnOptionSelected([this](Control*, std::int32_t& index) {
        Styles[BeardLayer] = index;
        UpdateEquipments();
        if (preview_)
            preview_->Refresh = true;
    });
    Add(beard);
}

void RaceChangeGump::BuildColorOptions(std::int32_t x, std::int32_t y) {
    const auto columns = [](const std::vector<std::uint16_t>& palette) {
        // With 8 rows, a palette of 64 hues gives 8 columns. Fewer than 8 hues give 0, which the
        // row's constructor raises to 1.
        return std::int32_t(palette.size() / 8);
    };
    AddCustomColorPicker(x, y, tables_.SkinPalette, Skin, 3000183, 8, columns(tables_.SkinPalette));
    AddCustomColorPicker(x, y + 42, tables_.HairPalette, HairLayer, race_ == 3 ? 1112322 : 3000184, 8,
                         columns(tables_.HairPalette));
    // The beard row uses the hair palette but has its own layer, so the two colours are chosen
    // independently.
    if (get_HasFacialHair())
        AddCustomColorPicker(x, y + 84, tables_.HairPalette, BeardLayer, race_ == 3 ? 1112512 : 3000446, 8,
                             columns(tables_.HairPalette));
}

void RaceChangeGump::AddCustomColorPicker(std::int32_t x, std::int32_t y, std::vector<std::uint16_t> palette,
                                          std::uint8_t layer, std::int32_t cliloc, std::int32_t rows,
                                          std::int32_t columns) {
    auto picker = CustomColorPicker::Create(*this, layer, cliloc, std::move(palette), rows, columns);
    picker->X = x;
    picker->Y = y;
    Add(picker, 1);
    // The colour the box shows at the start counts as chosen, so a player who never opens the
    // palette still sends that hue.
    hues_[layer] = {0, picker->get_Hue()};
    picker->add_ColorSelected([this](CustomColorPicker& sender, const ColorSelectedEventArgs& args) {
        ColorPicker_ColorSelected(sender, args);
    });
}

// Sets up the figure and its items. A mobile that already exists and is not destroyed is reused,
// while the items are made anew.
void RaceChangeGump::CreateCharacter() {
    if (!mobile_ || mobile_->IsDestroyed)
        mobile_ = std::make_unique<PlayerMobile>(World, 0);
    // The mobile holds nothing of the world: its pieces are the window's own.
    mobile_->Clear();
    mobile_->Race = race_;
    mobile_->IsFemale = female_;
    // The flag bit is kept in step with IsFemale; the other flags are left untouched.
    if (female_)
        mobile_->Flags |= 0x02;
    else
        mobile_->Flags &= std::uint8_t(~0x02);
    // Race 2 has bodies 605 and 606; races 1 and 3 share 400 and 401. The higher number is the
    // female one.
    mobile_->Graphic = race_ == 2 ? (female_ ? 606 : 605) : (female_ ? 401 : 400);
    hair_ = std::make_unique<Item>(World, HairSerial);
    // This graphic and hue are only starting values, as is the beard's below: UpdateEquipments
    // overwrites them with the chosen style and colour.
    hair_->Graphic = 11;
    hair_->Hue = 0;
    hair_->Layer = HairLayer;
    // Cleared first, so that Beard() stays null for a figure without facial hair.
    beard_.reset();
    if (get_HasFacialHair()) {
        beard_ = std::make_unique<Item>(World, BeardSerial);
        beard_->Graphic = 16;
        beard_->Hue = 0;
        beard_->Layer = BeardLayer;
    }
}

// Copies the choices in Styles and hues_ to the mobile and its items. It does not redraw; callers
// raise Refresh themselves.
void RaceChangeGump::UpdateEquipments() {
    if (!mobile_)
        return;
    mobile_->Hue = HueOf(Skin);
    if (Item* beard = Beard()) {
        beard->Graphic = At(tables_.FacialHair.Graphics, Styles[BeardLayer]);
        beard->Hue = HueOf(BeardLayer);
    }
    if (Item* hair = Hair()) {
        hair->Graphic = At(tables_.Hair.Graphics, Styles[HairLayer]);
        hair->Hue = HueOf(HairLayer);
    }
}

void RaceChangeGump::ColorPicker_ColorSelected(CustomColorPicker&, const ColorSelectedEventArgs& args) {
    const std::uint16_t hue = args.get_SelectedHue();
    // Stored first, because confirm reads the hue from this map. The code below only keeps the
    // figure in step.
    hues_[args.Layer] = {args.SelectedIndex, hue};
    if (args.Layer == Skin && mobile_)
        mobile_->Hue = hue;
    else if (Item* hair = Hair(); args.Layer == HairLayer && hair)
        hair->Hue = hue;
    else if (Item* beard = Beard(); args.Layer == BeardLayer && beard)
        beard->Hue = hue;
    if (preview_)
        preview_->Refresh = true;
}

// Sends the choices taken from the maps and closes the window. For a figure without facial hair,
// both beard values go out as 0.
void RaceChangeGump::ConfirmButton_MouseUp() {
    const std::uint16_t hair = At(tables_.Hair.Graphics, Styles[HairLayer]);
    if (!get_HasFacialHair())
        NetClientExt::Send_ChangeRaceRequest(World.Net(), HueOf(Skin), hair, HueOf(HairLayer), 0, 0);
    else
        NetClientExt::Send_ChangeRaceRequest(World.Net(), HueOf(Skin), hair, HueOf(HairLayer),
                                             At(tables_.FacialHair.Graphics, Styles[BeardLayer]),
                                             HueOf(BeardLayer));
    Dispose();
}

Item* RaceChangeGump::Hair() const {
    return hair_.get();
}

Item* RaceChangeGump::Beard() const {
    return beard_.get();
}

} // namespace Game::UI::Gumps
