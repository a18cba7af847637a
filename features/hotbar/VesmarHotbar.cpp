// VesmarHotbar: the hotbar model: loading and saving, editing, keys, use and targeting, counts.
#include "features/hotbar/VesmarHotbar.h"

#include <algorithm>

#include "base/text/Vesmar.h"
#include "config/Profile.h"
#include "core/Log.h"
#include "features/hotbar/HotbarAutoTarget.h"
#include "features/hotbar/HotbarCodec.h"
#include "features/hotbar/HotbarRequirement.h"
#include "features/hotbar/VesmarHotbarGump.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "game/Macro.h"
#include "game/PlayerMobile.h"
#include "game/SpellDefinition.h"
#include "game/World.h"
#include "game/managers/MacroManager.h"
#include "game/managers/TargetManager.h"
#include "gumps/SkillButtonGump.h"
#include "gumps/UseSpellButtonGump.h"
#include "ui/UIManager.h"

namespace {

// Keeps the bars of the current profile, their windows and the pending target of the last used
// slot. EnsureLoaded reads the bars when the profile changes; edits end in Changed, which
// invalidates the bar's window and saves, and Save writes only while the loaded profile is still
// the current one. Activate runs a slot and notes its target mode, which OnServerTarget spends on
// the next target cursor. Refresh gathers the mana and item counts that StateOf reads, so StateOf
// is only as fresh as the last Refresh.
constexpr std::uint16_t MessageHue = 33;
constexpr std::uint8_t SystemMessage = 1;

// Layers never used as an item slot's source: hair, beard, backpack, mount and bank.
bool ExcludedLayer(std::uint8_t layer) {
    return layer == 11 || layer == 16 || layer == 21 || layer == 25 || layer == 29;
}

std::uint32_t CountKey(std::uint16_t graphic, std::uint16_t hue) {
    // Graphic in the high 16 bits and hue in the low 16, so no two pairs collide: graphic 1 with
    // hue 2 gives 0x00010002.
    return std::uint32_t(graphic) << 16 | hue;
}

// The key into Cooldowns. The leading letter keeps spell 5 ("s5") apart from skill 5 ("k5"). The
// target mode is left out, so slots that differ in that alone share a cooldown.
std::string ActionKey(const HotbarSlot& slot) {
    switch (slot.Kind) {
    case HotbarKind::Spell:
        return "s" + std::to_string(slot.Id);
    case HotbarKind::Skill:
        return "k" + std::to_string(slot.Id);
    case HotbarKind::Item:
        return "i" + std::to_string(slot.Graphic) + ":" + std::to_string(slot.Hue);
    case HotbarKind::Macro:
        return "m" + HotbarCodec::Encode(slot.Macro.value_or(u""));
    case HotbarKind::None:
        break;
    }
    return {};
}

} // namespace

VesmarHotbar::VesmarHotbar(Host host) : host_(std::move(host)) {}

// Host functions may be unset; this wrapper and the ones below then give null, 0 or an empty
// rectangle.
std::shared_ptr<Profile> VesmarHotbar::CurrentProfile() const {
    return host_.CurrentProfile ? host_.CurrentProfile() : nullptr;
}

bool VesmarHotbar::IsCurrent() const {
    const std::shared_ptr<Profile> current = CurrentProfile();
    // Current is tested for null first, because an expired or reset loadedProfile_ also locks to
    // null and would compare equal to it.
    return loaded_ && current && loadedProfile_.lock() == current;
}

std::uint32_t VesmarHotbar::Now() const {
    return host_.Now ? host_.Now() : 0;
}

Platform::Rectangle VesmarHotbar::ClientBounds() const {
    return host_.ClientBounds ? host_.ClientBounds() : Platform::Rectangle{};
}

UIManager* VesmarHotbar::Windows() const {
    return host_.Windows ? host_.Windows() : nullptr;
}

// ---- Lifetime and windows ----

void VesmarHotbar::EnsureLoaded() {
    const std::shared_ptr<Profile> current = CurrentProfile();
    // The expired test keeps an empty weak pointer from matching a null current profile. So
    // without a profile, and on the first call after ShowOnly, windows and bars are dropped and
    // loading starts over.
    if (loaded_ && loadedProfile_.lock() == current && !loadedProfile_.expired())
        return;
    DisposeWindows();
    bars_.clear();
    loaded_ = true;
    loadedProfile_ = current;
    open_ = false;
    // Read sets open_ too. A profile with no saved text yields no bars but open_ true, which is
    // why Restore also asks for bars.
    if (current)
        bars_ = HotbarCodec::Read(current->VesmarHotbarBars, open_);
}

void VesmarHotbar::Open(World& world) {
    EnsureLoaded();
    if (bars_.empty())
        bars_.push_back(NewBar(0));
    open_ = true;
    // Bars that already have a window are passed over, so opening twice does not double them.
    for (const std::shared_ptr<HotbarBar>& bar : bars_)
        if (!GumpOf(*bar))
            Show(world, bar);
    Save();
}

void VesmarHotbar::Toggle(World& world) {
    EnsureLoaded();
    Prune();
    if (AnyWindowOpen())
        Close();
    else
        Open(world);
}

void VesmarHotbar::Close() {
    // Only the windows go; the bars stay, and the saved closed state keeps Restore from showing
    // them.
    DisposeWindows();
    open_ = false;
    Save();
}

void VesmarHotbar::Restore(World& world) {
    EnsureLoaded();
    if (open_ && !bars_.empty())
        Open(world);
}

std::shared_ptr<HotbarBar> VesmarHotbar::AddBar(World& world) {
    EnsureLoaded();
    std::shared_ptr<HotbarBar> bar = NewBar(std::int32_t(bars_.size()));
    bars_.push_back(bar);
    Show(world, bar);
    Save();
    return bar;
}

void VesmarHotbar::DeleteBar(const std::shared_ptr<HotbarBar>& bar) {
    if (!bar)
        return;
    if (const std::shared_ptr<VesmarHotbarGump> window = GumpOf(*bar))
        window->Dispose();
    std::erase(bars_, bar);
    Prune();
    // With no bar left the hotbar counts as closed, and the next Open starts with a new bar.
    if (bars_.empty())
        open_ = false;
    Save();
}

std::shared_ptr<HotbarBar> VesmarHotbar::NewBar(std::int32_t index) const {
    auto bar = std::make_shared<HotbarBar>();
    bar->X = 20;
    // Each further bar starts 54 pixels higher: at a client height of 768 the first gets 628 and
    // the second 574. The floor of 90 covers a small or unknown client height, before the step is
    // taken off.
    bar->Y = std::max(ClientBounds().height - 140, 90) - 54 * index;
    return bar;
}

std::shared_ptr<VesmarHotbarGump> VesmarHotbar::Show(World& world, const std::shared_ptr<HotbarBar>& bar) {
    // shared_from_this requires that this object is already owned by a shared_ptr. The list keeps
    // weak pointers only, so it does not hold a window alive.
    auto window = VesmarHotbarGump::Create(world, shared_from_this(), bar);
    windows_.push_back(window);
    if (UIManager* manager = Windows())
        manager->Add(window, true);
    return window;
}

void VesmarHotbar::Prune() {
    std::erase_if(windows_, [](const std::weak_ptr<VesmarHotbarGump>& weak) {
        const std::shared_ptr<VesmarHotbarGump> window = weak.lock();
        return !window || window->get_IsDisposed();
    });
}

void VesmarHotbar::DisposeWindows() {
    for (const std::shared_ptr<VesmarHotbarGump>& window : get_Windows())
        window->Dispose();
    windows_.clear();
}

// Hands out strong pointers in a separate vector, so callers can loop over it while windows are
// disposed or added. Disposed windows are pruned first.
std::vector<std::shared_ptr<VesmarHotbarGump>> VesmarHotbar::get_Windows() {
    Prune();
    std::vector<std::shared_ptr<VesmarHotbarGump>> open;
    for (const std::weak_ptr<VesmarHotbarGump>& weak : windows_)
        if (std::shared_ptr<VesmarHotbarGump> window = weak.lock())
            open.push_back(std::move(window));
    return open;
}

bool VesmarHotbar::AnyWindowOpen() {
    return !get_Windows().empty();
}

std::shared_ptr<VesmarHotbarGump> VesmarHotbar::GumpOf(const HotbarBar& bar) {
    // Compared by address, since two bars may have equal contents.
    for (const std::shared_ptr<VesmarHotbarGump>& window : get_Windows())
        if (window->Bar.get() == &bar)
            return window;
    return nullptr;
}

void VesmarHotbar::ShowOnly(World& world, const std::shared_ptr<HotbarBar>& bar) {
    DisposeWindows();
    bars_ = {bar};
    loaded_ = true;
    // Tied to no profile, so no later edit or close writes the staged bar over the character's
    // bars, and the next open reads those again.
    loadedProfile_.reset();
    open_ = true;
    Show(world, bar);
}

// ---- Editing ----

void VesmarHotbar::Changed(HotbarBar& bar) {
    if (const std::shared_ptr<VesmarHotbarGump> window = GumpOf(bar))
        window->Invalidate();
    Save();
}

void VesmarHotbar::Assign(HotbarBar& bar, std::int32_t index, const HotbarSlot& action) {
    // The bound is the array size, not Count: a slot at or past Count is changed in memory, but
    // Write does not save it.
    if (index < 0 || index >= HotbarBar::MaxSlots)
        return;
    bar.Slots[std::size_t(index)].TakeAction(action);
    Changed(bar);
}

void VesmarHotbar::Clear(HotbarBar& bar, std::int32_t index) {
    if (index < 0 || index >= HotbarBar::MaxSlots)
        return;
    bar.Slots[std::size_t(index)].ClearAction();
    Changed(bar);
}

void VesmarHotbar::Swap(HotbarBar& barA, std::int32_t indexA, HotbarBar& barB, std::int32_t indexB) {
    if (indexA < 0 || indexA >= HotbarBar::MaxSlots || indexB < 0 || indexB >= HotbarBar::MaxSlots)
        return;
    HotbarSlot& a = barA.Slots[std::size_t(indexA)];
    HotbarSlot& b = barB.Slots[std::size_t(indexB)];
    // A full copy is needed because a is overwritten first. TakeAction leaves the keys, so each
    // binding stays at its place while the actions trade.
    const HotbarSlot saved = a;
    a.TakeAction(b);
    b.TakeAction(saved);
    Changed(barA);
    if (&barA != &barB)
        Changed(barB);
}

void VesmarHotbar::SetTarget(HotbarBar& bar, std::int32_t index, HotbarTarget target) {
    if (index < 0 || index >= bar.Count)
        return;
    bar.Slots[std::size_t(index)].Target = target;
    Changed(bar);
}

void VesmarHotbar::BindKey(HotbarBar& bar, std::int32_t index, HotbarKey key) {
    if (index < 0 || index >= HotbarBar::MaxSlots)
        return;
    // Masked before the comparison below, since stored keys are compared by exact value and a
    // stray bit would hide a duplicate.
    key.Mods &= HotbarKey::AllMods;
    HotbarSlot& target = bar.Slots[std::size_t(index)];
    if (key.Code != 0) {
        // A key is taken away from other slots in every bar before it is given to this one:
        // binding Ctrl+X in one bar unbinds it in another. The address test spares the target slot
        // itself.
        for (const std::shared_ptr<HotbarBar>& other : bars_) {
            bool taken = false;
            for (std::int32_t i = 0; i < other->Count; ++i) {
                HotbarSlot& slot = other->Slots[std::size_t(i)];
                if (&slot != &target && slot.Key == key) {
                    slot.Key = {};
                    taken = true;
                }
            }
            if (taken)
                Changed(*other);
        }
    }
    // Code 0 unbinds, and the modifiers are dropped with it, so an unbound slot holds a default
    // key.
    target.Key = key.Code != 0 ? key : HotbarKey{};
    Changed(bar);
}

// ---- Use ----

void VesmarHotbar::Print(World& world, const std::u16string& text) {
    GameActions::Print(world, nullptr, text, MessageHue, SystemMessage, 3, true);
}

void VesmarHotbar::Activate(World& world, const HotbarSlot* slot) {
    if (!world.Player || !slot)
        return;
    const bool targeted =
        slot->Kind == HotbarKind::Spell || slot->Kind == HotbarKind::Skill || slot->Kind == HotbarKind::Item;
    // Set before the action runs, so a cursor arriving meanwhile already finds the mode. A macro
    // or an empty slot resets it to Cursor, which keeps an earlier slot's answer from going to a
    // cursor the macro raises.
    pendingTarget_ = targeted ? slot->Target : HotbarTarget::Cursor;
    // Widened to 64 bits so that adding the window near the top of the 32-bit clock does not wrap
    // to a deadline in the past.
    pendingDeadline_ =
        std::int64_t(Now()) + (slot->Kind == HotbarKind::Spell ? SpellTargetWindow : OtherTargetWindow);
    switch (slot->Kind) {
    case HotbarKind::Spell:
        GameActions::CastSpell(world, slot->Id);
        break;
    case HotbarKind::Skill:
        GameActions::UseSkill(world, slot->Id);
        break;
    case HotbarKind::Item: {
        Item* item = nullptr;
        if (Item* backpack = GameActions::FindBackpack(world); backpack && !backpack->IsDestroyed)
            item = backpack->FindItem(slot->Graphic, slot->Hue);
        // The worn items are searched only when the backpack gave nothing, and the walk ends at
        // the first match. A hue of 0xFFFF accepts any colour here.
        for (LinkedObject* node = world.Player->FirstChild; !item && node; node = node->Next) {
            auto* worn = dynamic_cast<::Item*>(node);
            if (worn && !worn->IsDestroyed && !ExcludedLayer(worn->Layer) && worn->Graphic == slot->Graphic &&
                (slot->Hue == 0xFFFF || worn->Hue == slot->Hue))
                item = worn;
        }
        if (item)
            GameActions::DoubleClick(world, item->Serial);
        else
            Print(world, Vesmar::Text(u"You have none of that in your backpack or in your hands.",
                                      u"Você não tem isso na mochila nem equipado."));
        break;
    }
    case HotbarKind::Macro: {
        const std::u16string name = slot->Macro.value_or(u"");
        Macro* macro =
            world.MacroManager ? world.MacroManager->FindMacro(std::u16string_view(name)) : nullptr;
        if (macro) {
            // Overwrites whatever step the manager was on, so this macro replaces one still
            // running, and Update is called at once to get it going.
            world.MacroManager->CurrentStep = macro->FirstStep();
            world.MacroManager->TargetWaitDeadline = 0;
            world.MacroManager->Update();
        } else {
            Print(world, Vesmar::Text(u"Macro \"" + name + u"\" not found.",
                                      u"Macro \"" + name + u"\" não encontrado."));
        }
        break;
    }
    case HotbarKind::None:
        break;
    }
}

bool VesmarHotbar::HandleKey(World& world, std::int32_t code, bool ctrl, bool alt, bool shift, bool repeat) {
    // IsCurrent also fails after ShowOnly, whose bar is tied to no profile, so a staged bar takes
    // no keys.
    if (!IsCurrent() || !AnyWindowOpen())
        return false;
    // A copy: activating a slot may open or close windows.
    const std::vector<std::shared_ptr<VesmarHotbarGump>> open = get_Windows();
    for (const std::shared_ptr<VesmarHotbarGump>& window : open) {
        if (window->get_IsDisposed() || !window->IsVisible)
            continue;
        HotbarBar& bar = *window->Bar;
        for (std::int32_t i = 0; i < bar.Count; ++i) {
            const HotbarSlot& slot = bar.Slots[std::size_t(i)];
            if (!HotbarKey::Matches(slot.Key, code, ctrl, alt, shift))
                continue;
            // Key repeats and empty slots do nothing but still return true below, so a held key
            // fires once and the press counts as handled. The first match ends the search.
            if (!repeat && !slot.get_IsEmpty()) {
                // Copied so that a change to the bar during Activate cannot alter the action being
                // run.
                const HotbarSlot used = slot;
                Activate(world, &used);
                window->Flash(i);
            }
            return true;
        }
    }
    return false;
}

void VesmarHotbar::OnServerTarget(World& world) {
    const HotbarTarget mode = pendingTarget_;
    // Cleared before any test, so one use answers at most one cursor; a cursor that comes too late
    // spends the mode as well.
    pendingTarget_ = HotbarTarget::Cursor;
    if (mode == HotbarTarget::Cursor)
        return;
    if (std::int64_t(Now()) > pendingDeadline_ || !world.Player || !world.TargetManager ||
        !world.TargetManager->IsTargeting)
        return;
    const std::uint32_t last = world.TargetManager->LastTargetInfo.Serial;
    const bool lastExists = last != 0 && last < 0x80000000u && world.Get(last) != nullptr;
    const std::uint32_t serial = HotbarAutoTarget::Pick(mode, world.Player->Serial, last, lastExists);
    if (serial != 0)
        world.TargetManager->Target(serial);
}

void VesmarHotbar::Refresh(World& world) {
    const std::uint32_t now = Now();
    // The count test lets the first call through whatever the clock says. The unsigned difference
    // stays right when the clock wraps: stamp 0xFFFFFFF0 and now 0x10 give 32.
    if (refreshCount_ != 0 && std::uint32_t(now - refreshStamp_) < RefreshPeriod)
        return;
    refreshStamp_ = now;
    ++refreshCount_;
    itemCounts_.clear();
    graphicCounts_.clear();
    // -1 stands for no player and makes StateOf skip the spell check; a mana of 0 is a real value.
    mana_ = world.Player ? std::int32_t(world.Player->Mana) : -1;
    Item* backpack = GameActions::FindBackpack(world);
    if (!backpack || backpack->IsDestroyed)
        return;
    // Depth first with an explicit stack; containers deeper than the limit are not opened.
    std::vector<std::pair<const LinkedObject*, std::int32_t>> pending{{backpack, 0}};
    while (!pending.empty()) {
        // Copied out, because pop_back destroys the entry and the push below may move the others.
        const auto [container, depth] = pending.back();
        pending.pop_back();
        for (const LinkedObject* node = container->FirstChild; node; node = node->Next) {
            const auto* item = dynamic_cast<const ::Item*>(node);
            if (!item)
                continue;
            // An amount of 0 counts as one item.
            const std::int32_t amount = std::max<std::int32_t>(item->Amount, 1);
            itemCounts_[CountKey(item->Graphic, item->Hue)] += amount;
            graphicCounts_[item->Graphic] += amount;
            // The backpack is depth 0 and is not counted itself. A container inside it is counted
            // like any item, and its contents join the stack only within the limit.
            if (item->FirstChild && depth + 1 <= MaxCountDepth)
                pending.push_back({item, depth + 1});
        }
    }
}

VesmarHotbar::SlotState VesmarHotbar::StateOf(const HotbarSlot& slot) const {
    // When set, the override replaces the whole calculation, so the figures from Refresh are not
    // read.
    if (StateOverride)
        return StateOverride(slot);
    SlotState state;
    if (slot.Kind == HotbarKind::Spell && mana_ >= 0) {
        const SpellDefinition& spell = SpellDefinition::FullIndexGetSpell(slot.Id);
        // Compared by address: if the lookup gives EmptySpell itself, the state keeps its
        // defaults.
        if (&spell != &SpellDefinition::EmptySpell)
            state.Block =
                HotbarRequirement::Check(mana_, HotbarRequirement::ManaCost(slot.Id, spell.ManaCost),
                                         &spell.ReagentList, [this](Reagents reagent) {
                                             // Reagents are looked up by graphic in any hue, while
                                             // the item branch below needs graphic and hue to
                                             // match.
                                             const auto found = graphicCounts_.find(
                                                 HotbarRequirement::ReagentGraphic(std::int32_t(reagent)));
                                             return found == graphicCounts_.end() ? 0 : found->second;
                                         });
    } else if (slot.Kind == HotbarKind::Item) {
        const auto found = itemCounts_.find(CountKey(slot.Graphic, slot.Hue));
        state.Count = found == itemCounts_.end() ? 0 : found->second;
        state.Missing = state.Count == 0;
    }
    return state;
}

std::optional<float> VesmarHotbar::CooldownLeft(const HotbarSlot& slot) {
    if (Cooldowns.empty())
        return std::nullopt;
    const auto found = Cooldowns.find(ActionKey(slot));
    if (found == Cooldowns.end())
        return std::nullopt;
    const auto [start, duration] = found->second;
    const std::uint32_t elapsed = Now() - start;
    // Also guards the division below, since a duration of 0 returns here. A finished entry is
    // erased on the way, so Cooldowns shrinks as slots are asked about.
    if (elapsed >= duration) {
        Cooldowns.erase(found);
        return std::nullopt;
    }
    // The share still to go: 500 elapsed out of 2000 gives 1 - 0.25 = 0.75.
    return 1.0f - float(elapsed) / float(duration);
}

// ---- Drops ----

bool VesmarHotbar::SlotAt(Platform::Point screen, bool allowLocked, HotbarBar*& bar, std::int32_t& index) {
    bar = nullptr;
    index = -1;
    // Windows are tried in the order they were shown, and the first with a slot under the point
    // wins. On false, bar stays null and index -1.
    for (const std::shared_ptr<VesmarHotbarGump>& window : get_Windows()) {
        if (!window->IsVisible || (window->Bar->Locked && !allowLocked))
            continue;
        std::int32_t found = -1;
        if (window->SlotAt(screen, found)) {
            bar = window->Bar.get();
            index = found;
            return true;
        }
    }
    return false;
}

void VesmarHotbar::OnDragEnd(Game::UI::Controls::Control& control, Platform::Point screen) {
    if (!AnyWindowOpen() || control.get_IsDisposed())
        return;
    std::optional<HotbarSlot> action;
    if (const auto* spell = dynamic_cast<const UseSpellButtonGump*>(&control))
        action = HotbarSlot::Spell(spell->Spell.Id);
    else if (const auto* skill = dynamic_cast<const SkillButtonGump*>(&control))
        action = HotbarSlot::Skill(skill->SkillIndex);
    else if (host_.MacroButtonAction)
        action = host_.MacroButtonAction(control);
    if (!action)
        return;
    HotbarBar* bar = nullptr;
    std::int32_t index = -1;
    // Locked bars are passed over for drops, so a button released over one stays as it is.
    if (!SlotAt(screen, false, bar, index))
        return;
    Assign(*bar, index, *action);
    // The dragged button goes away only after a slot has taken its action.
    control.Dispose();
}

bool VesmarHotbar::TryDropSkill(std::int32_t skillIndex, Platform::Point screen) {
    HotbarBar* bar = nullptr;
    std::int32_t index = -1;
    // False tells the caller that no unlocked slot took the skill, and nothing was changed.
    if (!AnyWindowOpen() || !SlotAt(screen, false, bar, index))
        return false;
    Assign(*bar, index, HotbarSlot::Skill(skillIndex));
    return true;
}

void VesmarHotbar::Save() {
    const std::shared_ptr<Profile> profile = CurrentProfile();
    if (!profile || !IsCurrent())
        return;
    std::string text = HotbarCodec::Write(bars_, open_);
    // An unchanged text ends here, so calls that alter nothing cost no file write.
    if (text == profile->VesmarHotbarBars)
        return;
    // Stored in the profile before the file is tried, so a missing folder or a failed write still
    // leaves the new bars in the profile object.
    profile->VesmarHotbarBars = std::move(text);
    const std::filesystem::path folder =
        host_.ProfileFolder ? host_.ProfileFolder() : std::filesystem::path();
    if (folder.empty() || !host_.WriteProfile)
        return;
    try {
        host_.WriteProfile(*profile, folder);
    } catch (const std::exception& e) {
        // The bars stay in memory; the next change tries again.
        Log::Error(std::string("Could not save the profile after a hotbar change: ") + e.what());
    }
}
