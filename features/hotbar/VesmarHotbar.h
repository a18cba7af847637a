// VesmarHotbar: the hotbars of the current character: the bars read from and saved into the
// profile, their windows, the key bindings, using a slot, the automatic answer to the target
// cursor, the item counts and spell requirements the slots show, and the drops onto slots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "features/hotbar/HotbarBar.h"
#include "platform/Point.h"
#include "platform/Rectangle.h"

class Profile;
class UIManager;
class World;
class VesmarHotbarGump;
namespace Game::UI::Controls {
class Control;
}

// Main thread. One for the run, owned by the production wiring; the windows hold it.
class VesmarHotbar : public std::enable_shared_from_this<VesmarHotbar> {
public:
    using Bars = std::vector<std::shared_ptr<HotbarBar>>;

    struct SlotState {
        // 0 usable, 1 not enough mana, 2 missing reagents (spells only).
        std::int32_t Block = 0;
        // The item's amount in the backpack (items only).
        std::int32_t Count = 0;
        bool Missing = false;
        bool operator==(const SlotState&) const = default;
    };

    // What the model reaches of the running client; an empty hook answers none.
    struct Host {
        // The current character's profile; none outside the game.
        std::function<std::shared_ptr<Profile>()> CurrentProfile;
        // The folder its profile.json is written into; empty: not written.
        std::function<std::filesystem::path()> ProfileFolder;
        // Writes the profile file (through a temporary file and a rename); throws on failure.
        std::function<void(const Profile& profile, const std::filesystem::path& folder)> WriteProfile;
        std::function<UIManager*()> Windows;
        // The game window's client area; 0 sides while unknown.
        std::function<Platform::Rectangle()> ClientBounds;
        // Frame clock milliseconds.
        std::function<std::uint32_t()> Now;
        // The action of a floating macro button; none until that button exists.
        std::function<std::optional<HotbarSlot>(Game::UI::Controls::Control& dropped)> MacroButtonAction;
    };

    static constexpr std::uint32_t RefreshPeriod = 250;
    static constexpr std::int64_t SpellTargetWindow = 6000;
    static constexpr std::int64_t OtherTargetWindow = 2000;
    static constexpr std::int32_t MaxCountDepth = 6;
    static constexpr std::uint32_t FlashMilliseconds = 160;

    explicit VesmarHotbar(Host host);

    // ---- Lifetime and windows ----
    void EnsureLoaded();
    void Open(World& world);
    // The top bar's hotbar button.
    void Toggle(World& world);
    void Close();
    // When the game scene loads: the bars shown at the last logout come back.
    void Restore(World& world);
    std::shared_ptr<HotbarBar> AddBar(World& world);
    void DeleteBar(const std::shared_ptr<HotbarBar>& bar);
    std::shared_ptr<HotbarBar> NewBar(std::int32_t index) const;
    std::shared_ptr<VesmarHotbarGump> Show(World& world, const std::shared_ptr<HotbarBar>& bar);
    std::shared_ptr<VesmarHotbarGump> GumpOf(const HotbarBar& bar);
    void Prune();
    void DisposeWindows();
    // For staged screens: the one bar shown, nothing saved.
    void ShowOnly(World& world, const std::shared_ptr<HotbarBar>& bar);

    // ---- Editing; each ends with Changed ----
    void Assign(HotbarBar& bar, std::int32_t index, const HotbarSlot& action);
    void Clear(HotbarBar& bar, std::int32_t index);
    void Swap(HotbarBar& barA, std::int32_t indexA, HotbarBar& barB, std::int32_t indexB);
    void SetTarget(HotbarBar& bar, std::int32_t index, HotbarTarget target);
    // A combination bound here is taken from every other slot first; code 0 removes the binding.
    void BindKey(HotbarBar& bar, std::int32_t index, HotbarKey key);
    // Rebuilds the bar's window when its layout changed, then saves.
    void Changed(HotbarBar& bar);

    // ---- Use ----
    void Activate(World& world, const HotbarSlot* slot);
    // True when a shown bar has the key bound (also for a repeat or an empty slot).
    bool HandleKey(World& world, std::int32_t code, bool ctrl, bool alt, bool shift, bool repeat);
    // Right after the server opened a target cursor.
    void OnServerTarget(World& world);
    void Refresh(World& world);
    SlotState StateOf(const HotbarSlot& slot) const;
    // The remaining fraction of a cooldown; none without one.
    std::optional<float> CooldownLeft(const HotbarSlot& slot);

    // ---- Drops ----
    bool SlotAt(Platform::Point screen, bool allowLocked, HotbarBar*& bar, std::int32_t& index);
    // The window manager's end of any drag: a floating spell, skill or macro button over a slot.
    void OnDragEnd(Game::UI::Controls::Control& control, Platform::Point screen);
    bool TryDropSkill(std::int32_t skillIndex, Platform::Point screen);

    // Writes the profile only when the text changed; a failed write is logged and the bars stay.
    void Save();

    // ---- State read by the windows and tests ----
    const Bars& get_Bars() const { return bars_; }
    bool get_Open() const { return open_; }
    bool get_Loaded() const { return loaded_; }
    std::int32_t get_RefreshCount() const { return refreshCount_; }
    std::int32_t get_Mana() const { return mana_; }
    // The open bar windows; the window manager owns them.
    std::vector<std::shared_ptr<VesmarHotbarGump>> get_Windows();
    std::uint32_t Now() const;
    Platform::Rectangle ClientBounds() const;
    UIManager* Windows() const;
    // Any open bar window.
    bool AnyWindowOpen();

    // A slot of some bar is being dragged.
    bool SlotDragActive = false;
    // Set by staged screens: StateOf answers it.
    std::function<SlotState(const HotbarSlot&)> StateOverride;
    // Action key ("s5", "k3", "i3962:0", "mHeal") to (start, duration) in milliseconds. Nothing
    // fills it yet, so no slot shows a cooldown.
    std::map<std::string, std::pair<std::uint32_t, std::uint32_t>> Cooldowns;

private:
    std::shared_ptr<Profile> CurrentProfile() const;
    bool IsCurrent() const;
    void Print(World& world, const std::u16string& text);

    Host host_;
    Bars bars_;
    // Weak: the windows hold the model.
    std::vector<std::weak_ptr<VesmarHotbarGump>> windows_;
    bool loaded_ = false;
    std::weak_ptr<const Profile> loadedProfile_;
    bool open_ = false;
    std::unordered_map<std::uint32_t, std::int32_t> itemCounts_;
    std::unordered_map<std::uint16_t, std::int32_t> graphicCounts_;
    std::int32_t mana_ = -1;
    std::uint32_t refreshStamp_ = 0;
    std::int32_t refreshCount_ = 0;
    HotbarTarget pendingTarget_ = HotbarTarget::Cursor;
    std::int64_t pendingDeadline_ = 0;
};
