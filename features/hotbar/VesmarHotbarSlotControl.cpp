// VesmarHotbarSlotControl: a hotbar slot's drawing, its texts and its mouse handling.
#include "features/hotbar/VesmarHotbarSlotControl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Utf.h"
#include "features/hotbar/HotbarColours.h"
#include "features/hotbar/VesmarHotbarGhost.h"
#include "features/hotbar/VesmarHotbarGump.h"
#include "features/hotbar/VesmarHotbarMenu.h"
#include "features/hotbar/VesmarHotbarNames.h"
#include "game/GameActions.h"
#include "game/IGameWindows.h"
#include "game/ItemHold.h"
#include "game/SpellDefinition.h"
#include "gumps/SkillButtonGump.h"
#include "gumps/UseSpellButtonGump.h"
#include "render/EldmoorBatcher2D.h"
#include "render/RenderedText.h"
#include "ui/IUIRenderLists.h"
#include "ui/InterfaceArt.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/ControlHue.h"
#include "ui/controls/VesmarLook.h"
#include "ui/controls/VesmarPalette.h"
#include "ui/controls/VesmarPanel.h"

using Game::UI::Controls::VesmarPalette;

using Game::UI::Controls::VesmarLook;
using Game::UI::Controls::VesmarPanel;

namespace {

// Runs one hotbar slot from the live bar entry to the screen and back. Each Update calls Sync,
// which rebuilds the cached texts when the action, key or state has changed, and AddToRenderLists
// queues a drawing from those texts and the current state. The mouse methods share pressed_ and
// dragging_: a press arms the slot, Update turns enough movement into a drag with a ghost, and the
// release ends the drag or uses the action. A control built with a preview has no bar, so code
// must test preview_ before touching bar_.
constexpr std::uint32_t Navy = HotbarColours::Navy, Blue = HotbarColours::Blue,
                        DarkFill = HotbarColours::Dark;
constexpr std::uint32_t Gold = HotbarColours::Gold, LightGold = HotbarColours::LightGold,
                        Black = HotbarColours::Black;
constexpr std::uint16_t SkillHue = 51, MacroHue = VesmarPalette::Text, KeyHue = VesmarPalette::Heading,
                        CountHue = VesmarPalette::Text;

// Fetched anew on each call, so no reference to the hold is kept between frames.
ItemHold& Held() {
    return GameActions::Windows().get_ItemHold();
}

// A mobile's serial: not 0 and below 2^30.
bool IsMobileSerial(std::uint32_t serial) {
    // The upper bound is exclusive: 0x3FFFFFFF counts as a mobile and 0x40000000 does not.
    return serial != 0 && serial < 0x40000000u;
}

} // namespace

VesmarHotbarSlotControl::VesmarHotbarSlotControl(World& world, std::shared_ptr<VesmarHotbar> model,
                                                 std::shared_ptr<HotbarBar> bar, std::int32_t index,
                                                 std::int32_t size)
    : world_(world), model_(std::move(model)), bar_(std::move(bar)), index_(index), size_(size) {
    Width = Height = size;
    CanMove = false;
    AcceptsMouse = true;
    // Forced, so the state and the texts exist before the first Update.
    Sync(true);
}

// Leaves bar_ null and index_ at -1. With AcceptsMouse off and the preview_ tests in the handlers,
// neither is used.
VesmarHotbarSlotControl::VesmarHotbarSlotControl(World& world, std::shared_ptr<VesmarHotbar> model,
                                                 const HotbarSlot& preview, std::int32_t size)
    : world_(world), model_(std::move(model)), preview_(preview), size_(size) {
    Width = Height = size;
    CanMove = false;
    AcceptsMouse = false;
    Sync(true);
}

// Returns a reference into the live bar, not a copy, so an assign, swap or clear in the model
// shows at the next Sync. For a bar slot, index_ must lie within Slots.
const HotbarSlot& VesmarHotbarSlotControl::get_Slot() const {
    return preview_ ? *preview_ : bar_->Slots[std::size_t(index_)];
}

void VesmarHotbarSlotControl::DestroyTexts() {
    VesmarLook::Destroy(nameLine1_);
    VesmarLook::Destroy(nameLine2_);
    VesmarLook::Destroy(keyText_);
    VesmarLook::Destroy(countText_);
}

// Works in two stages: first it decides whether anything visible differs from what was last built,
// then it remakes all the texts together. The early return keeps an idle frame cheap.
void VesmarHotbarSlotControl::Sync(bool force) {
    const HotbarSlot& slot = get_Slot();
    bool changed = force || !shownAny_ || !slot.SameAction(shown_) || !(slot.Key == shown_.Key);
    // The state is asked for again only when the model's refresh count has moved, not on every
    // frame.
    if (force || shownRefresh_ != model_->get_RefreshCount()) {
        shownRefresh_ = model_->get_RefreshCount();
        const VesmarHotbar::SlotState next = model_->StateOf(slot);
        // Must run before state_ is overwritten below, as it compares against the old values.
        if (next.Count != shownCount_ || next.Block != state_.Block || next.Missing != state_.Missing)
            changed = true;
        state_ = next;
    }
    if (!changed)
        return;
    shown_ = slot;
    shownAny_ = true;
    shownCount_ = state_.Count;
    // The old texts go first, because the assignments below overwrite the pointers and a kind
    // without names or a count would otherwise keep the previous ones.
    DestroyTexts();
    ++textBuilds_;
    // Leaves three pixels free on each side: a 40-pixel slot gives its texts 34.
    const std::int32_t inner = size_ - 6;
    if (slot.Kind == HotbarKind::Skill || slot.Kind == HotbarKind::Macro) {
        const auto lines = VesmarHotbarNames::TwoLines(VesmarHotbarNames::Of(slot, &world_), inner);
        const std::uint16_t hue = slot.Kind == HotbarKind::Skill ? SkillHue : MacroHue;
        nameLine1_ = VesmarLook::Caption(lines[0], hue);
        if (!lines[1].empty())
            nameLine2_ = VesmarLook::Caption(lines[1], hue);
    }
    // Key code 0 means no key is bound, so no label is made.
    if (slot.Key.Code != 0)
        keyText_ = VesmarLook::Caption(VesmarHotbarNames::KeyLabel(slot.Key, inner), KeyHue);
    // The count is capped to keep the label short: 9999 is shown as it is, 10000 and above become
    // "9999+". A count of zero or less shows no number.
    if (slot.Kind == HotbarKind::Item && state_.Count > 0)
        countText_ = VesmarLook::Caption(state_.Count >= 10000 ? std::u16string(u"9999+")
                                                               : Utf::ToUtf16(std::to_string(state_.Count)),
                                         CountHue);
    if (!preview_) {
        const std::u16string tooltip = VesmarHotbarNames::Tooltip(slot, state_, &world_);
        if (!tooltip.empty())
            SetTooltip(tooltip, 260);
    }
}

void VesmarHotbarSlotControl::Flash() {
    // Only the end time is stored; the drawing works out the strength from it on each frame.
    flashUntil_ = model_->Now() + VesmarHotbar::FlashMilliseconds;
}

// Tells whether the slot should light up as a drop target: the bar is unlocked, the pointer is
// over the slot, and a slot action, a held item, or a spell or skill button is being dragged.
bool VesmarHotbarSlotControl::DropHighlight(std::int32_t x, std::int32_t y) const {
    if (preview_ || bar_->Locked)
        return false;
    const Platform::Point mouse = Mouse::Current().Position;
    // Left and top edges are inside, right and bottom are outside, so the pointer can't be over
    // two adjoining slots. At x = 100 and size 40, the columns 100 to 139 count.
    if (!(x <= mouse.x && mouse.x < x + size_ && y <= mouse.y && mouse.y < y + size_))
        return false;
    if (model_->SlotDragActive || Held().IsHeld)
        return true;
    UIManager* manager = model_->Windows();
    const std::shared_ptr<Control> dragged =
        manager && manager->get_IsDragging() ? manager->DraggingControl.Get() : nullptr;
    return dragged && (dynamic_cast<const UseSpellButtonGump*>(dragged.get()) ||
                       dynamic_cast<const SkillButtonGump*>(dragged.get()));
}

bool VesmarHotbarSlotControl::AddToRenderLists(IUIRenderLists& lists, std::int32_t x, std::int32_t y,
                                               float& depth) {
    if (get_IsDisposed())
        return false;
    const HotbarSlot& slot = get_Slot();
    const std::int32_t s = size_;
    // The source slot stays in place but faded while its ghost is dragged.
    const float a = dragging_ ? 0.4f : 1.0f;
    const bool highlight = DropHighlight(x, y);
    const bool hovered = !preview_ && !dragging_ && VesmarLook::Hovered(*this, false);
    InterfaceArt::Sprite icon;
    Platform::Vector3 iconHue = ControlHue::Gump(0, false, a);
    if (slot.Kind == HotbarKind::Spell) {
        const SpellDefinition& spell = SpellDefinition::FullIndexGetSpell(slot.Id);
        // The empty spell is recognised by its address, so the lookup result must be held by
        // reference; a copy would never match.
        if (&spell != &SpellDefinition::EmptySpell && spell.IconGraphic > 0)
            icon = InterfaceArt::Gump(std::uint32_t(spell.IconGraphic));
    } else if (slot.Kind == HotbarKind::Item && slot.Graphic != 0) {
        icon = InterfaceArt::Static(slot.Graphic);
        iconHue = ControlHue::Item(slot.Hue, InterfaceArt::IsPartialHue(slot.Graphic), a);
    }
    Platform::Rectangle place;
    const bool drawIcon = icon.Texture && icon.Source.width > 0 && icon.Source.height > 0;
    if (drawIcon) {
        // Fits the icon inside a two-pixel margin with its proportions kept. In a 40-pixel slot,
        // 44 by 44 spell art shrinks to 36 by 36.
        float scale =
            std::min(float(s - 4) / float(icon.Source.width), float(s - 4) / float(icon.Source.height));
        // Items are shrunk but never enlarged: 20 by 30 art would scale by 1.2, is held at 1, and
        // sits at x + 10, y + 5.
        if (slot.Kind == HotbarKind::Item)
            scale = std::min(scale, 1.0f);
        // At least one pixel, so very thin art doesn't vanish: 100 by 1 scales by 0.36, and the
        // height would round to 0.
        const std::int32_t w = std::max(1, std::int32_t(std::lround(icon.Source.width * scale)));
        const std::int32_t h = std::max(1, std::int32_t(std::lround(icon.Source.height * scale)));
        place = {x + (s - w) / 2, y + (s - h) / 2, w, h};
    }
    const bool dim = !slot.get_IsEmpty() && (state_.Block != 0 || state_.Missing);
    const std::optional<float> cooldown = preview_ ? std::nullopt : model_->CooldownLeft(slot);
    const std::uint32_t now = model_->Now();
    // The subtraction is read as signed, so the test still works when the clock wraps: an end of 5
    // and a time of 0xFFFFFFFB leave 10 ms. The strength falls from 0.4 to 0; halfway through it
    // is 0.2.
    const float flash = !preview_ && std::int32_t(flashUntil_ - now) > 0
                            ? 0.4f * float(flashUntil_ - now) / float(VesmarHotbar::FlashMilliseconds)
                            : 0.0f;
    RenderedText *line1 = nameLine1_, *line2 = nameLine2_, *key = keyText_, *count = countText_;
    const float d = depth;
    // Captures the computed values by copy, but the texts as raw pointers that this control still
    // owns. The layers share one depth, so the order of the calls matters: the dimming and
    // cooldown come after icon and name, the key and count after both so they stay readable.
    lists.AddGumpNoAtlas([=](EldmoorBatcher2D& batcher) {
        VesmarPanel::Fill(batcher, highlight ? Blue : Navy, x, y, s, s, a, d);
        if (drawIcon)
            batcher.Draw(*icon.Texture, place, iconHue, d, icon.Source);
        if (line1) {
            const std::int32_t h1 = VesmarLook::Height(line1), h2 = VesmarLook::Height(line2);
            const std::int32_t top = y + (s - h1 - h2) / 2;
            VesmarLook::Draw(line1, batcher, x + (s - VesmarLook::Width(line1)) / 2, top, d, a);
            if (line2)
                VesmarLook::Draw(line2, batcher, x + (s - VesmarLook::Width(line2)) / 2, top + h1, d, a);
        }
        // Inset by one pixel, as are the cooldown and the flash, which keeps the border clear.
        if (dim)
            VesmarPanel::Fill(batcher, DarkFill, x + 1, y + 1, s - 2, s - 2, 0.68f, d);
        if (cooldown && *cooldown > 0) {
            // The shade hangs from the top and its lower edge rises as the time runs out. In a
            // 40-pixel slot with 0.5 left it covers 19 of 38 rows, with the bright line just
            // below; rounding up keeps at least one row until the end.
            const std::int32_t h = std::int32_t(std::ceil(float(s - 2) * *cooldown));
            VesmarPanel::Fill(batcher, Black, x + 1, y + 1, s - 2, h, 0.6f, d);
            VesmarPanel::Fill(batcher, LightGold, x + 1, y + 1 + h, s - 2, 1, 0.9f, d);
        }
        if (flash > 0)
            VesmarPanel::Fill(batcher, LightGold, x + 1, y + 1, s - 2, s - 2, flash, d);
        if (hovered || highlight)
            VesmarPanel::Outline(batcher, LightGold, x, y, s, s, a, d);
        else
            VesmarPanel::Outline(batcher, Gold, x, y, s, s, 0.55f * a, d);
        if (key) {
            VesmarPanel::Fill(batcher, Navy, x + 2, y + 2, VesmarLook::Width(key) + 2,
                              VesmarLook::Height(key), a * 192 / 255.0f, d);
            VesmarLook::Draw(key, batcher, x + 3, y + 2, d, a);
        }
        if (count) {
            const std::int32_t w = VesmarLook::Width(count), h = VesmarLook::Height(count);
            // The plate is two pixels wider than the text, so it ends three pixels from the slot's
            // right edge: a 12-pixel count starts at x + 23 and its plate stops at x + 37.
            const std::int32_t left = x + s - w - 5, top = y + s - h - 2;
            VesmarPanel::Fill(batcher, Navy, left, top, w + 2, h, a * 192 / 255.0f, d);
            VesmarLook::Draw(count, batcher, left + 1, top, d, a);
        }
        return true;
    });
    return Control::AddToRenderLists(lists, x, y, depth);
}

// Called once per drag, from Update. SlotDragActive lives on the shared model so that other slots
// can light up as targets; EndDrag must clear it again.
void VesmarHotbarSlotControl::StartDrag() {
    dragging_ = true;
    HotbarSlot action;
    action.TakeAction(get_Slot());
    ghost_ = VesmarHotbarGhost::Create(world_, model_, action);
    if (UIManager* manager = model_->Windows())
        manager->Add(ghost_, true);
    model_->SlotDragActive = true;
}

void VesmarHotbarSlotControl::Update() {
    Sync(false);
    // Tests that the button is still down, so a press whose release never reached this slot
    // doesn't start a drag later.
    if (pressed_ && !dragging_ && Mouse::Current().LButtonPressed) {
        const Platform::Point mouse = Mouse::Current().Position;
        // Each axis is measured alone: from a press at (100, 100), (105, 105) is still a click and
        // (106, 100) starts a drag.
        if (std::abs(mouse.x - pressPoint_.x) >= DragDistance ||
            std::abs(mouse.y - pressPoint_.y) >= DragDistance)
            StartDrag();
    }
    Control::Update();
}

void VesmarHotbarSlotControl::OnMouseDown(std::int32_t, std::int32_t, MouseButtonType button) {
    if (preview_)
        return;
    // This arms dragging only. OnMouseUp doesn't ask for pressed_ when it uses a slot, so a locked
    // bar's actions can still be clicked.
    if (button == MouseButtonType::Left && !bar_->Locked && !get_Slot().get_IsEmpty() && !Held().IsHeld) {
        pressed_ = true;
        dragging_ = false;
        pressPoint_ = Mouse::Current().Position;
    }
}

// Reads the origin stored in the hold: an item that came from a layer on a mobile is equipped
// there again, any other is dropped at its old position in its container. Z matters only for items
// taken from the ground and is sent as 0 otherwise.
void VesmarHotbarSlotControl::GiveBackHeldItem() {
    ItemHold& hold = Held();
    if (hold.Layer != 0 && IsMobileSerial(hold.Container))
        GameActions::Equip(world_, hold.Container);
    else
        GameActions::DropItem(world_, hold.Serial, hold.X, hold.Y, hold.FromGround ? hold.Z : 0,
                              hold.Container);
}

// The cases are tried in a fixed order: right-click menu, held item, end of a drag, then plain
// click. A held item must come before the click, or dropping it on a filled slot would also use
// that slot's action.
void VesmarHotbarSlotControl::OnMouseUp(std::int32_t, std::int32_t, MouseButtonType button) {
    if (preview_)
        return;
    if (button == MouseButtonType::Right) {
        if (get_IsDisposed())
            return;
        auto window = std::dynamic_pointer_cast<VesmarHotbarGump>(get_RootParent());
        if (window)
            VesmarHotbarMenu::Create(model_, window, bar_, index_, VesmarHotbarMenu::SlotPage, 0,
                                     Mouse::Current().Position)
                ->Show();
        return;
    }
    if (button != MouseButtonType::Left)
        return;
    ItemHold& hold = Held();
    if (hold.IsHeld && hold.Graphic != 0) {
        if (!bar_->Locked)
            model_->Assign(*bar_, index_, HotbarSlot::Item(hold.Graphic, hold.Hue));
        // The item goes back where it came from whatever the bar did with it.
        GiveBackHeldItem();
        return;
    }
    // Remembered first because both flags are cleared before either path runs, leaving the slot
    // ready for the next press.
    const bool wasDragging = dragging_;
    pressed_ = false;
    dragging_ = false;
    if (wasDragging) {
        EndDrag(Mouse::Current().Position);
        return;
    }
    // A release after the pointer has left the slot uses nothing.
    const bool under = VesmarLook::Hovered(*this, false);
    if (under && !get_Slot().get_IsEmpty()) {
        // A copy, since get_Slot refers to the live bar and the entry could change while the
        // action runs.
        const HotbarSlot used = get_Slot();
        model_->Activate(world_, &used);
        Flash();
    }
}

// The ghost and the shared flag are cleared before the lock test, so a bar locked in mid-drag
// still ends the drag, with its slots unchanged.
void VesmarHotbarSlotControl::EndDrag(Platform::Point screen) {
    if (ghost_) {
        ghost_->Dispose();
        ghost_.reset();
    }
    model_->SlotDragActive = false;
    if (bar_->Locked)
        return;
    HotbarBar* target = nullptr;
    std::int32_t index = -1;
    if (!model_->SlotAt(screen, false, target, index))
        model_->Clear(*bar_, index_);
    else if (target != bar_.get() || index != index_)
        model_->Swap(*bar_, index_, *target, index);
}

// Frees what the control owns, texts and any ghost, before the base class disposes of itself.
void VesmarHotbarSlotControl::Dispose() {
    DestroyTexts();
    if (ghost_) {
        ghost_->Dispose();
        ghost_.reset();
    }
    Control::Dispose();
}
