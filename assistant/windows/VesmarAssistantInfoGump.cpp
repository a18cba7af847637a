// VesmarAssistantInfoGump: picking a thing, describing it, and the inspector's rows and buttons.
#include "assistant/windows/VesmarAssistantInfoGump.h"

#include <algorithm>

#include "assistant/VesmarAssistant.h"
#include "assistant/commands/AssistantHost.h"
#include "assistant/script/ScriptValue.h"
#include "assistant/windows/VesmarAssistantWindowContext.h"
#include "assistant/windows/VesmarAssistantWords.h"
#include "base/maps/LandTiles.h"
#include "base/maps/StaticTiles.h"
#include "core/IClipboard.h"
#include "core/Utf.h"
#include "features/widgets/VesmarClose.h"
#include "features/widgets/VesmarKit.h"
#include "features/widgets/VesmarShopBar.h"
#include "features/widgets/VesmarShopField.h"
#include "features/widgets/VesmarShopStyle.h"
#include "game/Item.h"
#include "game/Land.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/Static.h"
#include "game/World.h"
#include "game/managers/TargetManager.h"
#include "ui/UIManager.h"
#include "ui/controls/Label.h"
#include "ui/controls/StbTextBox.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::Label;
using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPanel;

namespace {

using VesmarAssistantWords::Bright;
using VesmarAssistantWords::ErrorHue;
using VesmarAssistantWords::NoticeHue;
using VesmarAssistantWords::Plain;
using VesmarAssistantWords::TitleHue;

using VesmarAssistantWords::Quoted;
using VesmarAssistantWords::Say;

using VesmarAssistantWords::Margin;
// Values start here and are cut to ValueWidth, so they end by 126 + 300 = 426. A Copy button as
// wide as its measured caption starts at 434, which leaves a gap of 8.
constexpr std::int32_t ValueX = 126;
constexpr std::int32_t RowsTop = 48;
// A step of 28 for rows 24 high leaves 4 pixels between neighbouring rows.
constexpr std::int32_t RowStep = 28;
constexpr std::int32_t RowHeight = 24;
constexpr std::int32_t ValueWidth = 300;
constexpr std::uint8_t BackpackLayer = 21;
constexpr std::uint8_t BankLayer = 29;

// Gives 0 when there is no player, nothing on that layer, or the item there is destroyed. Describe
// compares the result with a container serial only after it has ruled out 0, so a missing backpack
// or bank never matches.
std::uint32_t WornSerial(const World& world, std::uint8_t layer) {
    const Item* item = world.Player ? world.Player->FindItemByLayer(layer) : nullptr;
    return item && !item->IsDestroyed ? item->Serial : 0;
}

std::shared_ptr<Label> Text(const std::u16string& text, std::uint16_t hue, std::int32_t x, std::int32_t y) {
    auto label = VesmarShopStyle::Text(text, hue);
    label->X = x;
    label->AcceptsMouse = false;
    return VesmarKit::Middle(std::move(label), y, RowHeight);
}

} // namespace

// The rows are worked out once, from the thing as it was when picked. Later builds redraw the same
// rows_, so a row's button number keeps pointing at the same entry.
VesmarAssistantInfoGump::VesmarAssistantInfoGump(::World& world,
                                                 std::shared_ptr<VesmarAssistantWindowContext> context,
                                                 InspectedThing thing)
    : Gump(world), context_(std::move(context)), thing_(std::move(thing)) {
    CanMove = true;
    CanCloseWithRightClick = true;
    AcceptsMouse = true;
    rows_ = AssistantInfo::Rows(context_->Portuguese(), thing_);
}

// Needs the final Width, so it has to run after Build.
void VesmarAssistantInfoGump::Place() {
    if (context_->lastInfoPosition) {
        X = context_->lastInfoPosition->x;
        Y = context_->lastInfoPosition->y;
    } else {
        const std::shared_ptr<UIManager> windows = context_->Windows();
        const std::int32_t screen = windows ? windows->get_ClientBounds().width : 0;
        // With a screen 1000 wide and a window 552 wide this gives 224 + 120 = 344. Without a UI
        // manager the screen counts as 0, the sum turns negative and the window opens at the left
        // edge.
        X = std::max(0, (screen - Width) / 2 + 120);
        Y = 120;
    }
}

// Returns the reason when picking can't start, and nothing once the target cursor is up. The
// window itself opens later, from the target's callback.
std::optional<std::u16string>
VesmarAssistantInfoGump::Pick(::World& world, const std::shared_ptr<VesmarAssistantWindowContext>& context) {
    const bool pt = context->Portuguese();
    if (!world.Player || !world.get_InGame())
        return Say(pt, u"Enter the game with a character first.",
                   u"Entre no jogo com um personagem primeiro.");
    // A target request already pending is left as it is; this check must stay ahead of
    // SetTargeting.
    if (!world.TargetManager || world.TargetManager->IsTargeting)
        return Say(pt, u"A target is already being asked for: answer it or press Esc first.",
                   u"Já há um alvo sendo pedido: responda ou aperte Esc primeiro.");
    if (context->print)
        context->print(
            world,
            Say(pt, u"Assistant: click what you want to see.", u"Assistente: clique no que você quer ver."),
            NoticeHue);
    ::World* picked = &world;
    // Runs when the target is answered, after Pick has returned. It shares ownership of the
    // context but holds the world by plain pointer, so the world must outlive the request. When
    // Describe has no answer, no window opens.
    world.TargetManager->SetTargeting([picked, context](GameObject* target) {
        if (const std::optional<InspectedThing> thing = Describe(*picked, target))
            Show(*picked, context, *thing);
    });
    return std::nullopt;
}

// Copies what the window needs into a plain value, so the window keeps no pointer to an object
// that may leave the world while it is open.
std::optional<InspectedThing> VesmarAssistantInfoGump::Describe(const ::World& world,
                                                                const GameObject* target) {
    if (!target)
        return std::nullopt;
    InspectedThing thing;
    thing.X = target->X;
    thing.Y = target->Y;
    thing.Z = target->Z;
    // Items replace this with their stack size; creatures and map tiles keep 1.
    thing.Amount = 1;
    if (const auto* mobile = dynamic_cast<const Mobile*>(target)) {
        thing.Kind = world.Player && mobile->Serial == world.Player->Serial ? InspectedThing::Player
                                                                            : InspectedThing::Creature;
        thing.Name = mobile->Name;
        thing.Serial = mobile->Serial;
        thing.Graphic = mobile->Graphic;
        thing.Hue = mobile->Hue;
        return thing;
    }
    if (const auto* item = dynamic_cast<const Item*>(target)) {
        const std::uint32_t holder = item->Container;
        // A container of 0 or one with the top bit set, such as 0xFFFFFFFF, means the item lies in
        // no container. This test comes first so that 0 can't equal the 0 WornSerial gives for an
        // empty layer.
        if (holder == 0 || (holder & 0x80000000u) != 0)
            thing.Kind = InspectedThing::OnGround;
        else if (holder == WornSerial(world, BackpackLayer))
            thing.Kind = InspectedThing::InBackpack;
        else if (holder == WornSerial(world, BankLayer))
            thing.Kind = InspectedThing::InBank;
        else if (world.Player && holder == world.Player->Serial)
            thing.Kind = InspectedThing::Worn;
        else {
            // Only the direct holder is looked at: an item in a bag inside the backpack ends up
            // here with the bag's serial, and so does something another character wears.
            thing.Kind = InspectedThing::InContainer;
            thing.Container = holder;
        }
        thing.Name = item->Name.empty() ? item->get_ItemData().Name : item->Name;
        thing.Serial = item->Serial;
        thing.Graphic = item->Graphic;
        thing.Hue = item->Hue;
        // An amount of 0 is shown as 1.
        thing.Amount = std::max<std::uint32_t>(1, item->Amount);
        return thing;
    }
    if (const auto* tile = dynamic_cast<const Static*>(target)) {
        thing.Kind = InspectedThing::MapPlace;
        thing.Name = tile->get_ItemData().Name;
        thing.Graphic = tile->Graphic;
        thing.Hue = tile->Hue;
        return thing;
    }
    if (const auto* land = dynamic_cast<const Land*>(target)) {
        thing.Kind = InspectedThing::MapPlace;
        thing.Name = land->get_TileData().Name;
        thing.Graphic = land->Graphic;
        thing.Hue = 0;
        // Statics and land share the MapPlace kind; this flag tells them apart.
        thing.IsLand = true;
        return thing;
    }
    return std::nullopt;
}

std::shared_ptr<VesmarAssistantInfoGump>
VesmarAssistantInfoGump::Show(::World& world, const std::shared_ptr<VesmarAssistantWindowContext>& context,
                              const InspectedThing& thing) {
    const std::shared_ptr<UIManager> windows = context->Windows();
    if (!windows)
        return nullptr;
    // Closing the open one first stores its place, where the new one opens.
    for (const auto& open : windows->get_Gumps())
        if (auto* old = dynamic_cast<VesmarAssistantInfoGump*>(open.get()); old && !old->get_IsDisposed())
            old->Dispose();
    auto gump = std::make_shared<VesmarAssistantInfoGump>(world, context, thing);
    // Build sets Width, which Place uses to centre the window, so the order of these two calls
    // matters.
    gump->Build();
    gump->Place();
    windows->Add(gump, true);
    return gump;
}

// Throws away every control and makes them again from rows_, thing_ and the notice. It runs once
// on opening and again after each button that doesn't close the window.
void VesmarAssistantInfoGump::Build() {
    // The typed name lives in the field, so it must be read before the field is dropped, or each
    // click would erase it.
    if (nameField_)
        typed_ = nameField_->get_Text();
    nameField_.reset();
    Clear();
    const bool pt = context_->Portuguese();
    const std::u16string copyCaption = Say(pt, u"Copy", u"Copiar");
    const std::int32_t copy = VesmarAssistantWords::ButtonWidth(copyCaption);
    // The width follows the translated Copy caption: with a caption button of 60 the window is 512
    // wide and the buttons end at 494, 18 short of its edge.
    const std::int32_t width = copy + 452;
    const std::int32_t right = copy + 434;
    Width = width;

    // Added first so that it lies behind the rest. Its height stays 0 until the last line of the
    // build, when the number of rows and the name line have settled it.
    auto panel = std::make_shared<VesmarPanel>(0, 0, width, 0);
    Add(panel);
    Add(VesmarKit::Title(u"Info", width, Margin, copy + 360, TitleHue));
    Add(VesmarKit::Close(width, Margin, CloseId));

    std::int32_t y = RowsTop;
    for (std::size_t i = 0; i < rows_.size(); ++i, y += RowStep) {
        Add(Text(rows_[i].Label, Plain, Margin, y));
        Add(Text(VesmarShopStyle::Fit(rows_[i].Shown, ValueWidth), Bright, ValueX, y));
        // Button ids are the row index plus 1, and OnButtonClick takes the 1 off again.
        // ScriptCopyId and KeepId must stay above the number of rows, because the row range is
        // tested before them.
        auto button = std::make_shared<VesmarButton>(std::int32_t(i) + 1, copyCaption, false, false);
        button->X = right - button->Width;
        button->Y = y;
        Add(button);
    }
    // With 5 rows this is 48 + 5 * 28 = 188: the line goes to 194, the script row to 204 and the
    // name row to 236. The notice follows at 266 and the window is 304 high; for a map place the
    // notice moves up to 236 and the height is 274.
    const std::int32_t end = y;
    Add(std::make_shared<VesmarShopBar>(Margin, end + 6, copy + 416, 1,
                                        Game::UI::Controls::VesmarPalette::DimGold));

    const std::int32_t scriptY = end + 16;
    Add(Text(u"Script", Plain, Margin, scriptY));
    Add(Text(VesmarShopStyle::Fit(AssistantInfo::ScriptLine(thing_), ValueWidth), Bright, ValueX, scriptY));
    auto scriptCopy = std::make_shared<VesmarButton>(ScriptCopyId, copyCaption, true, false);
    scriptCopy->X = right - scriptCopy->Width;
    scriptCopy->Y = scriptY;
    Add(scriptCopy);

    std::int32_t noticeY = end + 48;
    // Map places get no name row, as Describe gives them no serial for a name to stand for.
    if (thing_.Kind != InspectedThing::MapPlace) {
        const std::int32_t nameY = end + 48;
        Add(Text(u"setalias", Plain, Margin, nameY));
        auto keep = std::make_shared<VesmarButton>(KeepId, Say(pt, u"Keep as name", u"Guardar como nome"),
                                                   false, false);
        keep->X = right - keep->Width;
        keep->Y = nameY;
        // Taking off 134, which is ValueX plus 8, ends the field 8 pixels before the Keep button.
        nameField_ = VesmarShopField::Create(
            right - keep->Width - 134, RowHeight,
            Say(pt, u"a name for scripts, e.g. pick", u"um nome para scripts, ex.: picareta"), MaxName,
            false);
        nameField_->X = ValueX;
        nameField_->Y = nameY;
        if (!typed_.empty())
            nameField_->Box().SetText(typed_);
        nameField_->UpdateHint();
        Add(nameField_);
        Add(keep);
        noticeY += 30;
    }
    auto notice = std::make_shared<Label>(notice_, true, noticeError_ ? ErrorHue : Bright, copy + 416,
                                          VesmarShopStyle::Font, FontStyle::Outline);
    notice->X = Margin;
    notice->Y = noticeY;
    notice->AcceptsMouse = false;
    Add(notice);
    Height = panel->Height = noticeY + 38;
}

// Does nothing when the context has no clipboard function or that function returns null.
void VesmarAssistantInfoGump::Copy(const std::u16string& text) {
    if (const std::shared_ptr<IClipboard> clipboard = context_->clipboard ? context_->clipboard() : nullptr)
        clipboard->SetText(Utf::ToUtf8(text));
}

void VesmarAssistantInfoGump::OnButtonClick(std::int32_t id) {
    if (id == CloseId) {
        // Returns at once, so a closed window isn't built again below.
        Dispose();
        return;
    }
    const bool pt = context_->Portuguese();
    if (id >= 1 && std::size_t(id) <= rows_.size()) {
        // The copied text is the row's own Copy value, not the shown one, which Build may have
        // shortened to fit. Id 3 takes rows_[2].
        const std::u16string& text = rows_[std::size_t(id) - 1].Copy;
        Copy(text);
        notice_ = Say(pt, u"Copied: ", u"Copiado: ") + text;
        noticeError_ = false;
    } else if (id == ScriptCopyId) {
        Copy(AssistantInfo::ScriptLine(thing_));
        notice_ = Say(pt, u"Copied: paste it in a script.", u"Copiado: cole num script.");
        noticeError_ = false;
    } else if (id == KeepId) {
        // A name of blanks alone trims to empty and is refused like a missing one.
        const std::u16string name = ScriptText::Trim(nameField_ ? nameField_->get_Text() : typed_);
        VesmarAssistant* controller = context_->Assistant();
        if (name.empty()) {
            notice_ = Say(pt, u"Write a name first.", u"Escreva um nome primeiro.");
            noticeError_ = true;
        } else if (!controller) {
            notice_ = Say(pt, u"Enter the game with a character first.",
                          u"Entre no jogo com um personagem primeiro.");
            noticeError_ = true;
        } else if (const std::optional<std::u16string> error =
                       controller->Host(World).KeepAlias(name, thing_.Serial, pt)) {
            notice_ = *error;
            noticeError_ = true;
        } else {
            notice_ = Say(pt, u"Kept: scripts can now use ", u"Guardado: os scripts já podem usar ") +
                      Quoted(name) + u" (findalias " + Quoted(name) + u").";
            noticeError_ = false;
        }
    }
    // Shows the new notice; the name being typed survives, since Build reads it back from the
    // field first.
    Build();
}

void VesmarAssistantInfoGump::Dispose() {
    // The place is stored on the first call alone, before the base class closes the window. Place
    // reads it for the next one, so a new pick opens where the last window stood.
    if (!get_IsDisposed())
        context_->lastInfoPosition = get_OwnPlace();
    Gump::Dispose();
}
