// UseSpellButtonGump: the floating spell button: its icon and tooltip, casting, the fast macro and
// gumps.xml.
#include "gumps/UseSpellButtonGump.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "base/text/Vesmar.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "game/GameActions.h"
#include "game/HueVector.h"
#include "game/Macro.h"
#include "game/ProfileListFile.h"
#include "game/SpellBookDefinition.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "render/EldmoorBatcher2D.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/GumpPic.h"

namespace {

// Puts one spell on a small anchorable button that casts it on a click or a double click,
// depending on ActsOnOneClick. Spell must be set before BuildGump, which takes the icon and
// tooltip from it; Restore does both in that order. While get_ShowEdit holds, the button also
// draws an edit mark, and a left release makes a macro for the spell if needed and opens the macro
// window. The table below maps spell numbers to tooltip texts: both ends of a range belong to it,
// and the offset is added to the spell number itself.
struct TooltipRange {
    std::int32_t first;
    std::int32_t last;
    std::int32_t offset;
};

// The ranges do not overlap, so their order does not matter. Spell 101 gives 101 + 1060408 =
// 1060509; spell 65 falls in a gap and has no tooltip.
constexpr TooltipRange TooltipRanges[] = {
    {1, 64, 3002010},     {101, 117, 1060408}, {201, 210, 1060384}, {401, 406, 1060194}, {501, 508, 1060109},
    {601, 616, 1070425},  {678, 693, 1031000}, {701, 706, 1114911}, {707, 745, 1155189},
};

} // namespace

UseSpellButtonGump::UseSpellButtonGump(::World& world) : AnchorableGump(world, 0, 0) {
    AcceptsKeyboard = false;
    AcceptsMouse = true;
    CanMove = true;
    CanCloseWithRightClick = true;
    CellsWide = 1;
    CellsHigh = 1;
}

void UseSpellButtonGump::BuildGump() {
    // Removes the earlier controls, so building again does not stack a second icon on the first.
    Clear();
    icon_ = std::make_shared<Game::UI::Controls::GumpPic>(0, 0, std::uint16_t(Spell.SmallIconGraphic), 0);
    // Leaves the mouse to the button itself, whose handlers do the casting.
    icon_->AcceptsMouse = false;
    Add(icon_);
    // 0 means that the spell has no tooltip number. With a number but no text source the tooltip
    // is set to an empty text.
    if (const std::int32_t cliloc = GetSpellTooltip(Spell.Id); cliloc > 0) {
        const auto source = Vesmar::ClilocSource();
        SetTooltip(source ? source->GetString(cliloc) : u"", 80);
    }
    WantsUpdateSize = true;
    AcceptsMouse = true;
    AnchorKind = 1;
    set_GroupMatrixWidth(CellSize);
    set_GroupMatrixHeight(CellSize);
}

// Read afresh on each call, so the mark and the macro click follow the keys at once. Without a
// profile it is false.
bool UseSpellButtonGump::get_ShowEdit() const {
    const Profile* profile = ProfileManager::Current.get();
    return Input::Keyboard::Current().Ctrl && Input::Keyboard::Current().Alt && profile &&
           profile->FastSpellsAssign;
}

std::int32_t UseSpellButtonGump::GetSpellsId() const {
    // The macro model's own numbering, so that a fast macro casts this spell back.
    return SpellBookDefinition::GetSpellIndex(Spell.Id);
}

std::int32_t UseSpellButtonGump::GetSpellTooltip(std::int32_t number) {
    for (const TooltipRange& range : TooltipRanges)
        if (number >= range.first && number <= range.last)
            return number + range.offset;
    return 0;
}

bool UseSpellButtonGump::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y, float& depth) {
    AnchorableGump::AddToRenderLists(lists, x, y, depth);
    if (!get_ShowEdit())
        return true;
    ITextureCaches& textures = World.Services().Textures();
    const ITextureCaches::Sprite mark = textures.GetGump(EditMarkArt);
    if (!mark.Texture)
        return true;
    const std::shared_ptr<UIManager> manager = Manager();
    const std::shared_ptr<Control> over = manager ? manager->MouseOverControl.Get() : nullptr;
    // The mouse may be over a child control, so the root of the control under it counts as well.
    const bool hovered = over && (over.get() == this || over->get_RootParent().get() == this);
    const Platform::Vector3 hue =
        hovered ? HueVector::Get(EditMarkHoverHue, false, 1.0f) : Platform::Vector3{0, 0, 1};
    // The mark sits in the top right corner: at x 100, a button 44 wide with a mark 20 wide puts
    // it at 124. The 64-bit sum keeps a far-off position from overflowing.
    QueueEditMark(lists, textures, EditMarkArt, float(std::int64_t(x) + Width - mark.Source.width), float(y), hue,
                  depth);
    return true;
}

void UseSpellButtonGump::QueueEditMark(IUIRenderLists& lists, ITextureCaches& textures, std::uint16_t art,
                                       float left, float top, Platform::Vector3 hue, float depth) {
    // The sprite is looked up again when the entry is drawn, not kept from the time of queueing.
    // The caches are captured by reference and must outlive the queued entry; the rest is copied.
    lists.AddGumpNoAtlas([&textures, art, left, top, hue, depth](EldmoorBatcher2D& batcher) {
        const ITextureCaches::Sprite sprite = textures.GetGump(art);
        if (!sprite.Texture)
            return false;
        batcher.Draw(*sprite.Texture, Platform::Vector2{left, top}, hue, depth, sprite.Source);
        return true;
    });
}

void UseSpellButtonGump::Update() {
    // The hue is written on each update, so the tint goes away by itself once the spell leaves
    // ActiveSpells.
    AnchorableGump::Update();
    // The server's highlight of the spell (its active flag) tints the icon.
    if (icon_ && Spell.Id > 0)
        icon_->Hue = World.ActiveSpells.contains(std::uint16_t(Spell.Id)) ? ActiveHue : 0;
}

void UseSpellButtonGump::OnMouseUp(std::int32_t x, std::int32_t y, MouseButtonType button) {
    AnchorableGump::OnMouseUp(x, y, button);
    if (button == MouseButtonType::Left && get_ShowEdit() && World.MacroManager) {
        // A macro is made only for a spell with a group and only if none has its name yet, so
        // repeated clicks add no duplicates. The macro window opens in either case.
        const std::int32_t group = SpellBookDefinition::GetSpellsGroup(Spell.Id);
        if (group >= 0 && !World.MacroManager->FindMacro(std::u16string_view(Spell.Name)))
            World.MacroManager->PushToBack(
                Macro::CreateFastMacro(Spell.Name, MacroType::CastSpell,
                                        static_cast<MacroSubType>(group + GetSpellsId())));
        GameActions::OpenMacroGump(World, Spell.Name);
    }
    // The release that ends a drag must not cast, so the mouse has to stay below the threshold on
    // both axes. The values are widened first because the absolute value of the lowest 32-bit
    // number does not fit in 32 bits.
    const Platform::Point moved = Mouse::Current().get_LDragOffset();
    if (ActsOnOneClick() && button == MouseButtonType::Left && std::abs(std::int64_t(moved.x)) < DragThreshold &&
        std::abs(std::int64_t(moved.y)) < DragThreshold)
        GameActions::CastSpell(World, Spell.Id);
}

bool UseSpellButtonGump::OnMouseDoubleClick(std::int32_t, std::int32_t, MouseButtonType button) {
    // In one-click mode OnMouseUp does the casting; casting here too would repeat the spell.
    if (ActsOnOneClick() || button != MouseButtonType::Left)
        return false;
    GameActions::CastSpell(World, Spell.Id);
    return true;
}

void UseSpellButtonGump::Save(pugi::xml_node& element) const {
    AnchorableGump::Save(element);
    // Only the number is stored; Restore looks up the rest of the spell from it.
    element.append_attribute("id") = Spell.Id;
}

void UseSpellButtonGump::Restore(const pugi::xml_node& element) {
    AnchorableGump::Restore(element);
    // The whole 32-bit range is let through, since the lookup below decides whether the number is
    // a spell.
    const auto id = std::int32_t(ProfileListFile::ReadInteger(element, "id", std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
    const SpellDefinition& spell = SpellDefinition::FullIndexGetSpell(id);
    // Compares addresses: a failed lookup returns the one shared EmptySpell object.
    if (&spell == &SpellDefinition::EmptySpell) {
        // A button without a spell would show nothing and cast nothing.
        Log::Warn("gumps.xml: no spell " + std::to_string(id) + " for a spell button; it is not restored");
        Dispose();
        return;
    }
    // Must come before BuildGump, which reads the icon and the number from Spell.
    Spell = spell;
    BuildGump();
}
