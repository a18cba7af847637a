// PaperDollInteractable: the figure of a mobile in its paperdoll window: the body, the worn pieces in
// the game's layer order, the preview of a dragged piece and the backpack.
#include "gumps/controls/PaperDollInteractable.h"

#include <string>

#include "config/ProfileManager.h"
#include "base/art/TileArtInfo.h"
#include "core/Log.h"
#include "base/maps/StaticTiles.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/PaperdollOrder.h"
#include "game/PlayerMobile.h"
#include "game/SelectedObject.h"
#include "game/World.h"
#include "gumps/controls/ControlHelpers.h"
#include "ui/InterfaceArt.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"

namespace Game::UI::Controls {

namespace {

// Builds a mobile's figure as child pictures and lets the mouse act on each worn piece. Update
// rebuilds the children when NeedsRebuild is set; UpdateUI then clears them and adds the body, the
// worn pieces or the dragged preview, and last the backpack. PaperdollOrder supplies the sequence
// of layers, and GetAnimID turns a piece's animation into a gump number. Each equipment picture
// handles its own lifting, selection and double click through its serial, without going back to
// the figure.
constexpr std::uint32_t ClientVersion7 = 0x07000000;
constexpr std::uint8_t HairLayer = 11;
constexpr std::uint8_t BeardLayer = 16;

bool IsPressedWithLeft(const Control* control) {
    const std::shared_ptr<UIManager> manager = Manager();
    return Mouse::Current().LButtonPressed && manager &&
           manager->get_PressedControl(std::size_t(MouseButtonType::Left)).get() == control;
}

bool IsMouseOver(const Control* control) {
    const std::shared_ptr<UIManager> manager = Manager();
    return manager && manager->MouseOverControl.Get().get() == control;
}

// Accepts 1 to 0x7FFFFFFF; zero and serials with the top bit set get no tooltip.
bool ValidTooltipSerial(std::uint32_t serial) {
    return serial > 0 && serial < 0x80000000;
}

} // namespace

// ---- Equipment picture ----

PaperDollInteractable::GumpPicEquipment::GumpPicEquipment(Gumps::Gump& window, std::uint32_t serial,
                                                          std::int32_t x, std::int32_t y,
                                                          std::uint16_t graphic, std::uint16_t hue,
                                                          std::uint8_t layer)
    : GumpPic(x, y, graphic, hue), World(window.World), Layer(layer) {
    LocalSerial = serial;
    // The figure itself takes no mouse input, so each piece has to accept it to be found under the
    // pointer.
    AcceptsMouse = true;
    CanMove = false;
}

void PaperDollInteractable::GumpPicEquipment::SelectObject() {
    SelectedObject::Of(World).MouseOverObject = World.Get(LocalSerial);
}

void PaperDollInteractable::GumpPicEquipment::Update() {
    GumpPic::Update();
    if (!World.get_InGame())
        return;
    // CanLift is false unless the figure sets it, which keeps the preview and the backpack from
    // being dragged off.
    if (CanLift && !GameActions::Windows().get_ItemHold().IsHeld && IsPressedWithLeft(this)) {
        const std::uint32_t pressed = Mouse::Current().LastLeftButtonClickTime;
        // The sum is widened to 64 bits so it cannot wrap. A press at 1000 counts as long from
        // 1351 on.
        const bool heldLong =
            pressed != 0 && pressed != 0xFFFFFFFF && std::uint64_t(pressed) + 350 < World.Now();
        const Platform::Point drag = Mouse::Current().get_LDragOffset();
        // Unlike an item in a container, a worn piece has no least drag distance: one pixel on
        // either axis lifts it.
        if (heldLong || drag.x != 0 || drag.y != 0) {
            GameActions::PickUp(World, LocalSerial, 0, 0, -1, std::nullopt, false);
            // The weapon layers.
            if ((Layer == 1 || Layer == 2) && World.Player)
                World.Player->UpdateAbilities();
            return;
        }
    }
    if (IsMouseOver(this))
        SelectObject();
}

void PaperDollInteractable::GumpPicEquipment::OnMouseUp(std::int32_t x, std::int32_t y,
                                                        MouseButtonType button) {
    SelectObject();
    GumpPic::OnMouseUp(x, y, button);
}

void PaperDollInteractable::GumpPicEquipment::OnMouseOver(std::int32_t x, std::int32_t y) {
    SelectObject();
    GumpPic::OnMouseOver(x, y);
}

bool PaperDollInteractable::GumpPicEquipment::OnMouseDoubleClick(std::int32_t, std::int32_t,
                                                                 MouseButtonType button) {
    if (button != MouseButtonType::Left)
        return false;
    if (World.get_InGame())
        GameActions::DoubleClick(World, LocalSerial);
    // A left double click counts as handled even outside the game, where nothing is sent.
    return true;
}

// ---- Figure ----

PaperDollInteractable::PaperDollInteractable(std::int32_t x, std::int32_t y, std::uint32_t serial,
                                             Gumps::Gump& window)
    : World(window.World), window_(window) {
    X = x;
    Y = y;
    LocalSerial = serial;
    AcceptsMouse = false;
}

bool PaperDollInteractable::IsGargoyleBody(std::uint16_t body) {
    return body == 666 || body == 667 || body == 694 || body == 695;
}

// Numbers listed here decide the art by themselves: 401 gives 13 whatever isFemale says. Other
// bodies follow the flag, so 400 gives 12 for a male. The hue is an in-out value that only body
// 987 overwrites; for the rest the caller's hue stays.
std::uint16_t PaperDollInteractable::BodyArt(std::uint16_t body, bool isFemale, std::uint16_t& hue) {
    switch (body) {
    case 401:
    case 403:
        return 13;
    case 605:
        return 14;
    case 606:
        return 15;
    case 666:
    case 694:
        return 666;
    case 667:
    case 695:
        return 665;
    case 1253:
        return 51253;
    case 987:
        hue = 1002;
        return 12;
    default:
        return isFemale ? 13 : 12;
    }
}

// Style 0 and unknown styles share the default art. The result is not checked for existence here;
// UpdateUI does that before using it.
std::uint16_t PaperDollInteractable::BackpackStyleArt(std::int32_t style) {
    switch (style) {
    case 1:
        return 0x777B;
    case 2:
        return 0x777C;
    case 3:
        return 0x777D;
    default:
        return 0xC4F6;
    }
}

// The offset goes in as the preferred range and comes out as the one to use. For a female piece
// 547, 60547 is tried first; if it is missing, the offset becomes 50000 and 50547 is tried. A
// large number can leave the 16-bit range: 6000 + 60000 is too high, so it moves to 56000. The
// offset stays switched even when the second try fails.
bool PaperDollInteractable::IsAnimExistsInGump(std::uint16_t animId, std::uint16_t& offset, bool isFemale) {
    if (std::uint32_t(animId) + offset > 0x10000 || !InterfaceArt::Exists(std::uint32_t(animId) + offset))
        offset = isFemale ? MaleOffset : FemaleOffset;
    const std::uint32_t art = std::uint32_t(animId) + offset;
    if (art <= 0xFFFF && InterfaceArt::Exists(art))
        return true;
    Log::Error("Texture not found in paperdoll: gump_graphic: " + std::to_string(art));
    return false;
}

// The steps run from special case to general rule: a fixed replacement, the equipment conversion,
// the tile art's appearance, and last the gender ranges. Only the tile art step returns early, so
// it wins over the conversion before it.
std::uint16_t PaperDollInteractable::GetAnimID(::World& world, std::uint16_t body, std::uint16_t itemGraphic,
                                               std::uint16_t animId, bool isFemale) {
    std::uint16_t offset = isFemale ? FemaleOffset : MaleOffset;
    if (world.Services().ClientVersion() >= ClientVersion7 && animId == 970 && (body == 694 || body == 695))
        animId = 547;

    // Body is a by-value parameter, so whatever happens to it here stays inside this method. The
    // test for 694 and 695 above has to see the body as it was passed in.
    InterfaceArt::Get().ConvertBodyIfNeeded(body, false);
    if (const EquipConvData* conversion = InterfaceArt::Get().GetEquipConversion(body, animId)) {
        const std::uint16_t g = conversion->PaperdollGump;
        // Strips the gender range from the converted number, because the offset is added again
        // below: 50547 and 60547 both become 547, and 547 stays as it is.
        if (g <= 50000)
            animId = g;
        else if (g < 60000)
            animId = static_cast<std::uint16_t>(g - 50000);
        else
            animId = static_cast<std::uint16_t>(g - 60000);
    }

    if (const TileArtInfo* info = world.Services().TileArt(itemGraphic)) {
        std::uint32_t appearance = 0;
        // The limit keeps the sum within 16 bits: the highest appearance allowed is 15535, which
        // gives 65535. This path uses the male range for either gender.
        if (info->TryGetAppearance(body, appearance) && appearance <= 0xFFFFu - MaleOffset &&
            InterfaceArt::Exists(appearance + MaleOffset)) {
            Log::Info("Equip conversion through tileart.eop done: old " + std::to_string(animId) +
                      " -> new " + std::to_string(appearance));
            return static_cast<std::uint16_t>(appearance + MaleOffset);
        }
    }

    // The result is not needed: what matters is the offset it may have switched. If neither range
    // has the art, the number is still returned and the failure is only logged.
    IsAnimExistsInGump(animId, offset, isFemale);
    return static_cast<std::uint16_t>(animId + offset);
}

void PaperDollInteractable::Update() {
    Control::Update();
    // The flag starts out true, so the first update builds the figure. Setting it several times
    // between updates costs one rebuild.
    if (NeedsRebuild) {
        UpdateUI();
        NeedsRebuild = false;
        // The figure takes the new pictures' extent at its next update; a figure of no size
        // would keep every picture from the mouse.
        WantsUpdateSize = true;
    }
}

void PaperDollInteractable::UpdateUI() {
    if (get_IsDisposed())
        return;
    const auto found = World.Mobiles.find(LocalSerial);
    const Mobile* mobile = found == World.Mobiles.end() ? nullptr : found->second.get();
    // A figure whose mobile has gone closes itself rather than keep showing old equipment.
    if (!mobile || mobile->IsDestroyed) {
        Dispose();
        return;
    }
    // All children are made anew, so a pointer to an earlier picture must not be expected to name
    // a current one.
    Clear();

    const std::uint16_t body = mobile->Graphic;
    const bool female = mobile->IsFemale;
    // A copy that BodyArt may overwrite. make_shared takes it by reference, so the picture
    // receives the hue left by BodyArt whichever argument is evaluated first; passing it by value
    // in the same call would lose that guarantee.
    std::uint16_t bodyHue = mobile->Hue;
    // The skin hue colours only the grey of the body art.
    auto figure = std::make_shared<GumpPic>(0, 0, BodyArt(body, female, bodyHue), bodyHue);
    figure->PartialHue = true;
    figure->FromServerLayout = true;
    Add(figure);
    // The base picture of this body has the forced hue 1002, so the mobile's own hue goes on a
    // second picture laid over it.
    if (body == 987) {
        auto overlay = std::make_shared<GumpPic>(0, 0, 50987, mobile->Hue);
        overlay->PartialHue = true;
        overlay->AcceptsMouse = true;
        Add(overlay);
    }

    PaperdollOrder::Graphics graphics{};
    PaperdollOrder::GraphicsFromEntity(*mobile, graphics);
    const ItemHold& hold = GameActions::Windows().get_ItemHold();
    const bool preview = ShowsHeldItem && hold.IsHeld;
    if (preview) {
        // The held piece fills its layer only when nothing is worn there, and it does so before
        // the order is built so that it gets its proper place. The range test guards the index.
        const std::uint8_t layer = hold.get_ItemData().Layer;
        if (layer >= 1 && layer <= 24 && graphics[layer] == 0)
            graphics[layer] = hold.get_ItemData().AnimID;
    }

    PaperdollOrder::Order order{};
    // Gargoyle bodies are ordered with the same flag as female ones, whatever their gender.
    PaperdollOrder::Build(graphics, female || IsGargoyleBody(body), order);
    PaperdollOrder::Order layers{};
    // Only the first count entries of layers are filled in for use.
    const std::int32_t count = PaperdollOrder::Filter(order, false, layers);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t layer = layers[std::size_t(i)];
        // A worn piece takes precedence over the preview on the same layer. This check also
        // guarantees the item that AddEquipment dereferences.
        if (mobile->FindItemByLayer(layer)) {
            AddEquipment(*mobile, layer);
            continue;
        }
        if (!preview || hold.get_ItemData().Layer != layer || hold.get_ItemData().AnimID == 0)
            continue;
        // The preview has serial 0, since it stands for no worn item, and is drawn half
        // transparent. The mask keeps the low 14 bits of the hue: 0x8021 becomes 0x0021.
        auto held = std::make_shared<GumpPicEquipment>(
            window_, 0, 0, 0, GetAnimID(World, body, hold.Graphic, hold.get_ItemData().AnimID, female),
            static_cast<std::uint16_t>(hold.Hue & 0x3FFF), hold.get_ItemData().Layer);
        held->PartialHue = hold.IsPartialHue;
        held->Alpha = 0.5f;
        Add(held);
    }

    const Item* backpack = mobile->FindItemByLayer(BackpackLayer);
    if (!backpack || backpack->get_ItemData().AnimID == 0)
        return;
    std::uint16_t art = static_cast<std::uint16_t>(backpack->get_ItemData().AnimID + MaleOffset);
    // The chosen style applies only to the player's own figure. If its art is missing, the picture
    // made from the backpack's animation remains.
    if (World.Player && mobile == World.Player.get()) {
        const Profile* profile = ProfileManager::Current.get();
        const std::uint16_t style = BackpackStyleArt(profile ? profile->BackpackStyle : 0);
        if (InterfaceArt::Exists(style))
            art = style;
    }
    const std::int32_t x = World.ClientFeatures.get_AllowsPaperdollBooks() ? -6 : 0;
    auto pack =
        std::make_shared<GumpPicEquipment>(window_, backpack->Serial, x, 0, art,
                                           static_cast<std::uint16_t>(backpack->Hue & 0x3FFF), BackpackLayer);
    if (ValidTooltipSerial(backpack->Serial) && World.get_InGame())
        pack->SetTooltip(backpack->Serial);
    // Dragging does not lift the backpack, but a double click still uses it.
    pack->CanLift = false;
    Add(pack);
}

// Must be called only for a layer that holds an item, because the lookup below is not tested for
// null. A covered layer adds no picture.
void PaperDollInteractable::AddEquipment(const Mobile& mobile, std::uint8_t layer) {
    if (mobile.IsCovered(layer))
        return;
    const Item* item = mobile.FindItemByLayer(layer);
    auto piece = std::make_shared<GumpPicEquipment>(
        window_, item->Serial, 0, 0,
        GetAnimID(World, mobile.Graphic, item->Graphic, item->get_ItemData().AnimID, mobile.IsFemale),
        static_cast<std::uint16_t>(item->Hue & 0x3FFF), layer);
    piece->PartialHue = item->get_ItemData().get_IsPartialHue();
    const bool inGame = World.get_InGame();
    if (ValidTooltipSerial(item->Serial) && inGame)
        piece->SetTooltip(item->Serial);
    const bool isPlayer = World.Player && LocalSerial == World.Player->Serial;
    // Hair and beard can never be lifted, and a dead player can lift nothing. Otherwise the figure
    // must be the player's own, unless its window allows lifting from anyone.
    piece->CanLift = inGame && World.Player && !World.Player->get_IsDead() && layer != HairLayer &&
                     layer != BeardLayer && (WindowCanLift || isPlayer);
    Add(piece);
}

} // namespace Game::UI::Controls
