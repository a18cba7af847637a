// CreateCharAppearanceGump: the first step of character creation: name, sex, hair and beard
// styles, the colour pickers and the dressed preview; and the check of the new character's name.
#include "login/CreateCharAppearanceGump.h"

#include <algorithm>

#include "base/clilocs/ClilocLoader.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "core/Log.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/World.h"
#include "gumps/VesmarCreation.h"
#include "gumps/controls/PaperDollInteractable.h"
#include "login/CharCreationGump.h"
#include "login/CharacterCreationValues.h"
#include "login/LoginScene.h"
#include "login/VesmarCreationRules.h"
#include "login/VesmarReservedNames.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/IUIRenderLists.h"
#include "ui/controls/ColorBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarCombobox.h"
#include "ui/controls/VesmarPanel.h"
#include "ui/controls/VesmarRadio.h"

namespace {

// Lengths count UTF-16 units. MaxLength equals MaxNameLength, the limit given to the name box, so
// the two must change together.
constexpr std::size_t MinLength = 2;
constexpr std::size_t MaxLength = 16;
constexpr int MaxSymbolsInRow = 1;

// The set serves two checks: these are the non-letters Validate lets through, and they are the
// word boundaries of HoldsWholeWord. Adding a character here widens both.
bool IsSymbol(char16_t c) {
    return c == u' ' || c == u'-' || c == u'.' || c == u'\'';
}

// Whether the word stands in the name as a whole word anywhere: at the start
// or after a symbol, and at the end or before one.
bool HoldsWholeWord(std::u16string_view name, std::u16string_view word) {
    // An empty word is found at every position, so without this test it would match a name that
    // ends in a symbol: in "a-", position 2 follows a symbol and is also the end.
    if (word.empty())
        return false;
    // The search resumes one character after each hit, because a hit inside a longer word must not
    // hide a later whole one. For "ann" in "joanna ann", the hit at 2 fails since 'o' stands
    // before it; the hit at 7 follows a space and ends at 10, the name's length, so it counts.
    for (std::size_t at = name.find(word); at != std::u16string_view::npos; at = name.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool startsWord = at == 0 || IsSymbol(name[at - 1]);
        const bool endsWord = end == name.size() || IsSymbol(name[end]);
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace

namespace Game::UI::Gumps {

// Runs from the cheap checks to the list lookups: length, outer white space, characters, then the
// reserved lists. The first failure decides the result, and the list checks can count on a name of
// a-z and single symbols.
std::uint32_t CreateCharAppearanceGump::Validate(std::u16string_view name, std::uint32_t clientVersion) {
    if (name.size() < MinLength)
        return NameTooShort;
    if (name.size() > MaxLength || StringHelper::TrimWhiteSpace(name).size() != name.size())
        return NameNotAllowed;

    // The character test below accepts a-z alone and the reserved entries are compared with this
    // lowered copy, so an entry has to be in lower case to match.
    const std::u16string lower = Unicode::ToLower(name);
    int symbolsInRow = 0;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const char16_t c = lower[i];
        if (c >= u'a' && c <= u'z') {
            symbolsInRow = 0;
        } else if (c >= u'0' && c <= u'9') {
            return NameNotAllowed;
        } else {
            // The test for i == 0 is needed because the run counter is still 0 there and would let
            // a leading symbol pass. Later symbols must each follow a letter: "o'neil" passes,
            // while "a--b" stops at the second hyphen with symbolsInRow already 1.
            if (!IsSymbol(c) || i == 0 || symbolsInRow >= MaxSymbolsInRow)
                return NameNotAllowed;
            ++symbolsInRow;
        }
    }

    const VesmarReservedNames& reserved = VesmarReservedNames::Current();
    // Versions are packed with the major number in the top byte, so a plain integer comparison
    // orders them. The beginnings below apply to all versions.
    if (clientVersion >= ReservedWordsVersion) {
        for (const std::u16string& word : reserved.Words)
            if (HoldsWholeWord(lower, word))
                return NameNotAllowed;
    }
    // Beginnings need no word boundary: an entry "abc" would also refuse "abcde". An empty entry
    // is skipped because each name starts with the empty string.
    for (const std::u16string& beginning : reserved.Beginnings)
        if (!beginning.empty() && lower.starts_with(beginning))
            return NameNotAllowed;
    return 0;
}

// Decides in two stages, and an empty message means that both passed. Validate's cliloc number is
// just tested against 0; the texts shown are the ones written here.
bool CreateCharAppearanceGump::ValidateCharacter(
    std::u16string_view name, std::uint32_t clientVersion,
    const std::function<void(const std::u16string& message)>& showMessage) {
    std::u16string message;
    if (!VesmarCreationRules::ValidName(name)) {
        message =
            Vesmar::Text(u"A name has 2 to 16 letters, with no accents, digits or symbols, and one space at "
                         u"most between words.",
                         u"O nome deve ter de 2 a 16 letras, sem acentos, números nem símbolos, e no máximo "
                         u"um espaço entre as palavras.");
    } else if (Validate(name, clientVersion) > 0) {
        message = Vesmar::Text(u"That name is not allowed. Choose another one.",
                               u"Esse nome não é permitido. Escolha outro.");
    }
    if (!message.empty()) {
        // The callback may be empty. The name is refused all the same, without a notice.
        if (showMessage)
            showMessage(message);
        return false;
    }
    Log::Trace("Creating character '" + Utf::ToUtf8(name) + "'");
    return true;
}

// ---- Colour picker ----

std::uint16_t CreateCharAppearanceGump::ColorSelectedEventArgs::SelectedHue() const {
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. Index -1, or one past the list, gives NoHue.
    return SelectedIndex >= 0 && std::size_t(SelectedIndex) < Hues.size() ? Hues[std::size_t(SelectedIndex)]
                                                                          : NoHue;
}

std::shared_ptr<CreateCharAppearanceGump::CustomColorPicker::FramedColorPickerBox>
CreateCharAppearanceGump::CustomColorPicker::FramedColorPickerBox::Create(
    std::int32_t x, std::int32_t y, std::int32_t rows, std::int32_t columns, std::int32_t cellWidth,
    std::int32_t cellHeight, std::optional<std::vector<std::uint16_t>> hues) {
    // The frame starts Border pixels up and left of the requested point and the box sits Border
    // pixels inside it, so the cells themselves begin exactly at (x, y). Ten rows of 28 px and
    // twenty columns of 6 px make a frame of 128 by 288.
    auto self = std::make_shared<FramedColorPickerBox>();
    self->X = x - Border;
    self->Y = y - Border;
    self->Width = columns * cellWidth + 2 * Border;
    self->Height = rows * cellHeight + 2 * Border;
    self->WantsUpdateSize = false;
    self->Box = std::make_shared<Controls::ColorPickerBox>(nullptr, Border, Border, rows, columns, cellWidth,
                                                           cellHeight, std::move(hues));
    self->Add(self->Box);
    return self;
}

bool CreateCharAppearanceGump::CustomColorPicker::FramedColorPickerBox::AddToRenderLists(
    IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    if (get_IsDisposed())
        return false;
    const std::int32_t width = Width, height = Height;
    const float at = depth;
    // The callback captures plain copies and not the control, so it draws the position, size and
    // depth of this call even if the control changes or goes away before it runs.
    lists.AddGumpNoAtlas([x, y, width, height, at](EldmoorBatcher2D& batcher) {
        Controls::VesmarPanel::Fill(batcher, Fill, x, y, width, height, 1.0f, at);
        Controls::VesmarPanel::Outline(batcher, Outline, x, y, width, height, 1.0f, at);
        return true;
    });
    // The frame keeps the depth it was given and the children get a slightly larger one, which
    // sets the colour cells apart from the fill behind them.
    depth += 0.01f;
    return Control::AddToRenderLists(lists, x, y, depth);
}

std::shared_ptr<CreateCharAppearanceGump::CustomColorPicker>
CreateCharAppearanceGump::CustomColorPicker::Create(Control& owner, std::int32_t x, std::int32_t y,
                                                    const std::u16string& caption, std::uint8_t layer,
                                                    std::optional<std::vector<std::uint16_t>> palette) {
    // The constructor is private, so std::make_shared cannot reach it and the object is created
    // with new.
    std::shared_ptr<CustomColorPicker> self(new CustomColorPicker(owner, layer, std::move(palette)));
    self->Build(x, y, caption);
    return self;
}

CreateCharAppearanceGump::CustomColorPicker::CustomColorPicker(
    Control& owner, std::uint8_t layer, std::optional<std::vector<std::uint16_t>> palette)
    : Layer(layer), Palette(std::move(palette)), owner_(owner) {}

void CreateCharAppearanceGump::CustomColorPicker::Build(std::int32_t x, std::int32_t y,
                                                        const std::u16string& caption) {
    X = x;
    Y = y;
    Width = 136;
    Height = 42;
    WantsUpdateSize = false;
    // An empty palette counts as none, which keeps the default 20 by 10 grid. InitialHue reads the
    // palette's first entry and relies on this having run.
    if (Palette && Palette->empty())
        Palette.reset();
    if (Palette) {
        Rows = 8;
        // Palettes are laid out in eight rows. 56 hues give 7 columns, with cells of 125 / 7 = 17
        // by 280 / 8 = 35 px. Fewer than eight hues would give 0 columns, and the minimum of 1
        // keeps CellWidth from dividing by zero.
        Columns = std::max<std::int32_t>(1, std::int32_t(Palette->size()) / 8);
    }
    Hue = InitialHue();
    Caption = VesmarCreation::Text(caption, 0, 0);
    Caption->AcceptsMouse = false;
    Add(Caption);
    auto frame = std::make_shared<Controls::VesmarPanel>(0, 20, 136, 22);
    frame->Inset = true;
    frame->AcceptsMouse = false;
    Add(frame);
    // The box is 2 px smaller than the inset frame on each side, so the frame stays visible as a
    // border. The frame and caption take no mouse input; the click that opens the grid comes from
    // this box.
    ColorBox = std::make_shared<Controls::ColorBox>(132, 18, Hue);
    ColorBox->X = 2;
    ColorBox->Y = 22;
    ColorBox->AcceptsMouse = true;
    ColorBox->add_MouseUp([this](Control*, MouseEventArgs& args) {
        if (args.Button == MouseButtonType::Left)
            OpenGrid();
    });
    Add(ColorBox);
}

std::uint16_t CreateCharAppearanceGump::CustomColorPicker::InitialHue() const {
    return Palette ? std::uint16_t(Palette->front() + 1) : 2;
}

// Sets the picker's own state without raising ColorSelected, so it can also restore an earlier
// choice on a newly built picker.
void CreateCharAppearanceGump::CustomColorPicker::SelectCell(std::int32_t index, std::uint16_t hue) {
    CellIndex = index;
    Hue = hue;
    ColorBox->Hue = hue;
}

void CreateCharAppearanceGump::CustomColorPicker::OpenGrid() {
    CloseGrid();
    // Centres the grid in the right-hand panel. With the standard 20 columns of 6 px, x is 428 +
    // (164 - 120) / 2 = 450.
    const std::int32_t x = PanelX + (PanelWidth - Columns * CellWidth()) / 2;
    Grid = FramedColorPickerBox::Create(x, GridY, Rows, Columns, CellWidth(), CellHeight(), Palette);
    // The last cell is restored before the handlers are attached; otherwise the restoring itself
    // could reach Pick and close the grid at once.
    Grid->Box->set_SelectedIndex(CellIndex);
    Grid->Box->add_ColorSelectedIndex(
        [this](Control*, std::monostate&) { Pick(Grid ? Grid->Box->get_SelectedIndex() : -1); });
    // This second route works from the click position, so it does not depend on the selection
    // changing: a click on the cell that is already selected can still pick it and close the grid.
    Grid->Box->add_MouseUp([this](Control*, MouseEventArgs& args) {
        if (args.Button == MouseButtonType::Left)
            PickAt(args.X, args.Y);
    });
    // The grid joins the owner and not this picker, whose area of 136 by 42 px is much smaller
    // than the grid. The picker therefore has to close it itself.
    owner_.Add(Grid);
}

void CreateCharAppearanceGump::CustomColorPicker::PickAt(std::int32_t x, std::int32_t y) {
    // Negative positions are refused first because integer division rounds toward zero: x = -1
    // would otherwise count as column 0.
    if (!Grid || x < 0 || y < 0)
        return;
    // Cells are numbered row by row. With 20 columns of 6 by 28 px, a click at (13, 60) is column
    // 2 in row 2, so the index is 2 + 2 * 20 = 42.
    const std::int32_t index = x / CellWidth() + (y / CellHeight()) * Columns;
    if (std::size_t(index) < Grid->Box->Hues.size())
        Pick(index);
}

void CreateCharAppearanceGump::CustomColorPicker::Pick(std::int32_t index) {
    // A click both moves the grid's selection and reaches the grid: the first one picks.
    if (!Grid || Grid->get_IsDisposed())
        return;
    // The arguments hold their own copy of the hues, so they stay valid whatever a listener does
    // to the grid. Listeners run before the picker updates its own box.
    ColorSelectedEventArgs args{Layer, Grid->Box->Hues, index};
    ColorSelected.Raise(this, args);
    SelectCell(index, args.SelectedHue());
    // Closing the grid empties Grid, and that is what makes the second handler of the same click
    // return early.
    CloseGrid();
}

void CreateCharAppearanceGump::CustomColorPicker::CloseGrid() {
    if (Grid)
        Grid->Dispose();
    Grid.reset();
}

// The open grid is a child of the owner, so disposing of the picker's own children would leave it
// on screen. This matters when a change of sex rebuilds the pickers while a grid is open.
void CreateCharAppearanceGump::CustomColorPicker::Dispose() {
    CloseGrid();
    Control::Dispose();
}

// ---- The step ----

std::shared_ptr<CreateCharAppearanceGump> CreateCharAppearanceGump::Create(::World& world,
                                                                           CharCreationGump& wizard) {
    std::shared_ptr<CreateCharAppearanceGump> self(new CreateCharAppearanceGump(world, wizard));
    self->Build();
    return self;
}

CreateCharAppearanceGump::CreateCharAppearanceGump(::World& world, CharCreationGump& wizard)
    : Gump(world), wizard_(wizard) {}

void CreateCharAppearanceGump::Build() {
    CharCreationGump::SetUpStep(*this);
    // Three columns spanning 48-212, 222-418 and 428-592, with 10 px between them: style choices,
    // preview and colour pickers. The fixed positions further down depend on these.
    for (const auto& [x, width] : {std::pair{48, 164}, std::pair{222, 196}, std::pair{428, 164}}) {
        auto panel = std::make_shared<Controls::VesmarPanel>(x, 92, width, 312);
        panel->AcceptsMouse = false;
        Add(panel);
    }
    Add(VesmarCreation::Title(Vesmar::Text(u"Create a character", u"Criar personagem")));

    // The label is created at 0, 0 first because its measured width is needed to centre the whole
    // row of label, 8 px gap and 220 px field. A label 40 px wide makes a row of 268.
    auto nameLabel = VesmarCreation::Text(Vesmar::Text(u"Name", u"Nome"), 0, 0);
    const std::int32_t left = (VesmarCreation::ScreenWidth - (nameLabel->Width + 8 + 220)) / 2;
    nameLabel->X = left;
    nameLabel->Y = 58 + (26 - nameLabel->Height) / 2;
    Add(nameLabel);
    auto nameFrame = std::make_shared<Controls::VesmarPanel>(left + nameLabel->Width + 8, 58, 220, 26);
    nameFrame->Inset = true;
    nameFrame->AcceptsMouse = false;
    Add(nameFrame);
    NameBox = std::make_shared<Controls::StbTextBox>(1, MaxNameLength, 206, true, FontStyle::None,
                                                     VesmarCreation::TextHue);
    // The text box lies inside the frame: 7 px in on the left and right (220 - 14 = 206) and 3 px
    // above and below.
    NameBox->X = nameFrame->X + 7;
    NameBox->Y = 61;
    NameBox->Width = 206;
    NameBox->Height = 20;
    Add(NameBox);

    // One race is offered, so its choice is not shown: the character is human.
    Race = CharacterCreationValues::Human;
    Add(VesmarCreation::Heading(Vesmar::Text(u"Sex", u"Sexo"), 62, 220));
    MaleRadio = std::make_shared<Controls::VesmarRadio>(Vesmar::Text(u"Male", u"Masculino"));
    MaleRadio->X = 62;
    MaleRadio->Y = 240;
    // Selected before the handler is attached, so that this cannot lead to SetFemale, which uses
    // both radios while FemaleRadio is still null.
    MaleRadio->IsSelected = true;
    MaleRadio->add_Selected([this](Control*, std::monostate&) { OnButtonClick(Male); });
    Add(MaleRadio);
    FemaleRadio = std::make_shared<Controls::VesmarRadio>(Vesmar::Text(u"Female", u"Feminino"));
    FemaleRadio->X = 62;
    FemaleRadio->Y = 261;
    FemaleRadio->add_Selected([this](Control*, std::monostate&) { OnButtonClick(Female); });
    Add(FemaleRadio);

    const VesmarCreation::ButtonPair buttons = VesmarCreation::Buttons(Back, Next, 48, 592);
    Add(buttons.Back);
    Add(buttons.Next);

    // Builds everything that depends on the sex. It comes last because it reads Race and IsFemale
    // and adds its controls to the window set up above.
    HandleGenreChange();
}

// Looks up without inserting, so asking about a layer that has no colour yet leaves Colors
// unchanged and gives 0.
std::uint16_t CreateCharAppearanceGump::HueOf(std::uint8_t layer) const {
    const auto found = Colors.find(layer);
    return found == Colors.end() ? 0 : found->second.second;
}

// Styles go back to their defaults, but Colors is kept, so colours already chosen survive a change
// of sex. The radios and the name box are left alone, and a typed name stays.
void CreateCharAppearanceGump::HandleGenreChange() {
    Styles[HairLayer] = 1;
    Styles[BeardLayer] = 0;
    // On the first call these are all null, hence the test in the loop. The pointers are cleared
    // afterwards so that BeardCombo and BeardLabel stay null for a female character.
    for (std::shared_ptr<Control> old :
         {std::static_pointer_cast<Control>(PaperDoll), std::static_pointer_cast<Control>(HairCombo),
          std::static_pointer_cast<Control>(BeardCombo), std::static_pointer_cast<Control>(HairLabel),
          std::static_pointer_cast<Control>(BeardLabel)})
        if (old)
            old->Dispose();
    PaperDoll.reset();
    HairCombo.reset();
    BeardCombo.reset();
    HairLabel.reset();
    BeardLabel.reset();
    for (const auto& picker : Pickers)
        picker->Dispose();
    Pickers.clear();

    const ClilocLoader* clilocs = wizard_.get_Scene().Clilocs();
    const CharacterCreationValues::ComboContent hair =
        CharacterCreationValues::GetHairComboContent(IsFemale, Race, clilocs);
    HairLabel = VesmarCreation::Text(wizard_.Text(3000121, u"Hair", u"Cabelo"), 62, 106);
    Add(HairLabel);
    HairCombo = std::make_shared<Controls::VesmarCombobox>(136, hair.Labels, Styles[HairLayer], u"", 220);
    HairCombo->X = 62;
    HairCombo->Y = 124;
    HairCombo->add_OnOptionSelected([this](Control*, std::int32_t& index) { SelectStyle(HairLayer, index); });
    Add(HairCombo);
    if (!IsFemale) {
        const CharacterCreationValues::ComboContent beard =
            CharacterCreationValues::GetFacialHairComboContent(Race, clilocs);
        BeardLabel = VesmarCreation::Text(wizard_.Text(3000122, u"Facial Hair", u"Barba"), 62, 158);
        Add(BeardLabel);
        BeardCombo =
            std::make_shared<Controls::VesmarCombobox>(136, beard.Labels, Styles[BeardLayer], u"", 220);
        BeardCombo->X = 62;
        BeardCombo->Y = 176;
        BeardCombo->add_OnOptionSelected(
            [this](Control*, std::int32_t& index) { SelectStyle(BeardLayer, index); });
        Add(BeardCombo);
    }

    const std::vector<std::uint16_t> skin = CharacterCreationValues::GetSkinPallet(Race);
    const std::vector<std::uint16_t> hairHues = CharacterCreationValues::GetHairPallet(Race);
    // Pickers stand 54 px apart: 106, 160, 214, 268 and, for the beard, 322. The last one ends at
    // 364, inside the panel that ends at 404.
    std::int32_t y = 106;
    AddCustomColorPicker(y, wizard_.Text(3000183, u"Skin Tone", u"Pele"), SkinLayer, skin);
    AddCustomColorPicker(y += 54, wizard_.Text(3000440, u"Shirt Color", u"Camisa"), ShirtLayer, std::nullopt);
    AddCustomColorPicker(y += 54, wizard_.Text(3000441, u"Pants Color", u"Calça"), PantsLayer, std::nullopt);
    AddCustomColorPicker(y += 54, wizard_.Text(3000184, u"Hair Color", u"Cor do cabelo"), HairLayer,
                         hairHues);
    if (!IsFemale)
        AddCustomColorPicker(y += 54, wizard_.Text(3000446, u"Facial Hair Color", u"Cor da barba"),
                             BeardLayer, hairHues);

    // Must follow the pickers: adding them fills Colors with starting hues, which the clothes,
    // skin and hair read through HueOf. On the first build they would otherwise all get hue 0.
    CreateCharacter();
    UpdateEquipments();
    // Only a figure: the preview takes no mouse input.
    PaperDoll = std::make_shared<Controls::PaperDollInteractable>(230, 122, PreviewSerial, *this);
    PaperDoll->AcceptsMouse = false;
    Add(PaperDoll);
}

void CreateCharAppearanceGump::AddCustomColorPicker(std::int32_t y, const std::u16string& caption,
                                                    std::uint8_t layer,
                                                    std::optional<std::vector<std::uint16_t>> palette) {
    // x = 442 centres the 136 px picker in the panel: 428 + (164 - 136) / 2. A colour remembered
    // from before the rebuild is put back; otherwise cell 0 and the starting hue are recorded, so
    // the layer has an entry from here on.
    auto picker = CustomColorPicker::Create(*this, 442, y, caption, layer, std::move(palette));
    if (const auto found = Colors.find(layer); found != Colors.end())
        picker->SelectCell(found->second.first, found->second.second);
    else
        Colors[layer] = {0, picker->InitialHue()};
    picker->ColorSelected.Add(
        [this](Control*, ColorSelectedEventArgs& args) { ColorPicker_ColorSelected(args); });
    Add(picker);
    Pickers.push_back(picker);
}

void CreateCharAppearanceGump::RemoveItemOn(std::uint8_t layer) {
    if (!Preview)
        return;
    // Repeats until the layer is empty, so several pieces on one layer would all be taken off.
    while (Item* worn = Preview->FindItemByLayer(layer))
        World.RemoveItem(worn->Serial, true);
}

void CreateCharAppearanceGump::CreateCharacter() {
    if (!Preview)
        Preview = std::make_shared<PlayerMobile>(World, PreviewSerial);
    World.Mobiles[PreviewSerial] = Preview;
    // The beard layer is cleared here for a reason: UpdateEquipments leaves it alone for a female
    // character, so a beard from before the change would stay on.
    for (const std::uint8_t layer : {ShoesLayer, PantsLayer, ShirtLayer, HairLayer, BeardLayer})
        RemoveItemOn(layer);
    Preview->Race = Race;
    Preview->IsFemale = IsFemale;
    if (IsFemale)
        Preview->Flags |= NetClientExt::NewCharacter::FemaleFlag;
    else
        Preview->Flags &= std::uint8_t(~NetClientExt::NewCharacter::FemaleFlag);
    Preview->Graphic = IsFemale ? 401 : 400;
    CreateItem(Shoes, ShoesHue, ShoesLayer);
    CreateItem(IsFemale ? Skirt : Pants, HueOf(PantsLayer), PantsLayer);
    CreateItem(Shirt, HueOf(ShirtLayer), ShirtLayer);
}

// Replaces whatever is on the layer. Graphic 0 means nothing is worn, so the call then just strips
// the layer, as for a style without hair.
void CreateCharAppearanceGump::CreateItem(std::uint16_t graphic, std::uint16_t hue, std::uint8_t layer) {
    RemoveItemOn(layer);
    if (graphic == 0 || !Preview)
        return;
    // The serial follows from the layer, for example 0x40000005 for the shirt, so dressing again
    // uses the same serial and pieces do not pile up in the world.
    Item& item = World.GetOrCreateItem(ItemSerialBase + layer);
    item.Graphic = graphic;
    item.Hue = hue;
    item.Layer = layer;
    World.PutIntoContainer(item, *Preview);
}

void CreateCharAppearanceGump::UpdateEquipments() {
    if (!Preview)
        return;
    Preview->Hue = HueOf(SkinLayer);
    // A style index outside the list gives graphic 0, which CreateItem treats as a bare layer. The
    // lists are fetched with no cliloc loader because their labels are not used here; their order
    // must match that of the combo boxes, whose index is stored in Styles.
    const auto styleGraphic = [this](const CharacterCreationValues::ComboContent& content,
                                     std::uint8_t layer) {
        const std::int32_t index = Styles[layer];
        return index >= 0 && std::size_t(index) < content.Graphics.size()
                   ? content.Graphics[std::size_t(index)]
                   : std::uint16_t(0);
    };
    if (!IsFemale)
        CreateItem(
            styleGraphic(CharacterCreationValues::GetFacialHairComboContent(Race, nullptr), BeardLayer),
            HueOf(BeardLayer), BeardLayer);
    CreateItem(styleGraphic(CharacterCreationValues::GetHairComboContent(IsFemale, Race, nullptr), HairLayer),
               HueOf(HairLayer), HairLayer);
}

void CreateCharAppearanceGump::SelectStyle(std::uint8_t layer, std::int32_t index) {
    Styles[layer] = index;
    UpdateEquipments();
    // PaperDoll can still be null, since HandleGenreChange attaches the combo handlers before it
    // creates the preview control.
    if (PaperDoll)
        PaperDoll->NeedsRebuild = true;
}

void CreateCharAppearanceGump::ColorPicker_ColorSelected(const ColorSelectedEventArgs& args) {
    const std::uint16_t hue = args.SelectedHue();
    // A pick outside the palette is ignored, so the stored colour and the preview keep their last
    // valid hue.
    if (hue == NoHue || !Preview)
        return;
    Colors[args.Layer] = {args.SelectedIndex, hue};
    if (args.Layer == SkinLayer) {
        // Skin has no item of its own: the hue goes on the body. For other layers with nothing
        // worn, such as a bald head, the hue is just stored in Colors, and CreateItem receives it
        // through HueOf once a style is chosen.
        Preview->Hue = hue;
    } else if (Item* worn = Preview->FindItemByLayer(args.Layer)) {
        worn->Hue = hue;
    }
    if (PaperDoll)
        PaperDoll->NeedsRebuild = true;
}

void CreateCharAppearanceGump::SetFemale(bool female) {
    MaleRadio->IsSelected = !female;
    FemaleRadio->IsSelected = female;
    // Has to be set before the rebuild, which reads it for the style lists, the beard controls and
    // the body graphic.
    IsFemale = female;
    HandleGenreChange();
}

void CreateCharAppearanceGump::GoNext() {
    if (!Preview)
        return;
    // The name is written to the preview before the check, so a refused name stays there until the
    // next attempt overwrites it. The wizard receives the player only after the name has passed.
    Preview->Name = NameBox->get_Text();
    if (!ValidateCharacter(Preview->Name, wizard_.ClientVersion(),
                           [this](const std::u16string& message) { wizard_.ShowMessage(message); }))
        return;
    wizard_.Player = Preview;
    wizard_.SetStep(CharCreationGump::ProfessionStepIndex);
}

// Takes the ids of the Back and Next buttons as well as those the two radios pass in from their
// handlers. Human has no case and does nothing.
void CreateCharAppearanceGump::OnButtonClick(std::int32_t buttonId) {
    switch (buttonId) {
    case Male:
        SetFemale(false);
        break;
    case Female:
        SetFemale(true);
        break;
    case Back:
        wizard_.StepBack();
        break;
    case Next:
        GoNext();
        break;
    default:
        break;
    }
}

} // namespace Game::UI::Gumps
