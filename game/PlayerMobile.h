// PlayerMobile: the player's own mobile: walk requests with their walker and path finder, weapon
// abilities, doors and corpses on the way, the bank and windows left behind, backpack searches.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "game/Ability.h"
#include "game/BuffIcon.h"
#include "game/Mobile.h"
#include "game/Skill.h"

class Item;
class Pathfinder;
class WalkerManager;

class PlayerMobile : public Mobile {
public:
    static constexpr std::uint8_t BackpackLayer = 21;
    static constexpr std::uint8_t BankLayer = 29;

    PlayerMobile(World& world, std::uint32_t serial);
    ~PlayerMobile() override;

    // Primary and secondary; 0xFF an empty slot.
    std::array<Ability, 2> Abilities{static_cast<Ability>(0xFF), static_cast<Ability>(0xFF)};
    std::unique_ptr<WalkerManager> Walker;
    std::unique_ptr<::Pathfinder> Pathfinder;
    std::set<std::uint32_t> AutoOpenedCorpses;
    std::set<std::uint32_t> ManualOpenedCorpses;
    bool IsWarMode = false;
    bool get_InWarMode() const override { return IsWarMode; }
    // Direction of the last request sent; none before the first.
    std::optional<std::uint8_t> LastRequestedDirection;
    // Frame-clock time until which the death screen shows.
    std::uint32_t DeathScreenTimer = 0;
    // The active buffs and debuffs by kind, as the server lists them.
    std::map<BuffIconType, BuffIcon> BuffIcons;

    // The full status the server sends for the player alone.
    std::uint16_t Strength = 0;
    std::uint16_t Dexterity = 0;
    std::uint16_t Intelligence = 0;
    std::uint32_t Gold = 0;
    std::uint16_t PhysicalResistance = 0;
    std::uint16_t Weight = 0;
    std::uint16_t WeightMax = 0;
    std::uint16_t StatsCap = 0;
    std::uint8_t Followers = 0;
    std::uint8_t FollowersMax = 0;
    std::uint16_t FireResistance = 0;
    std::uint16_t ColdResistance = 0;
    std::uint16_t PoisonResistance = 0;
    std::uint16_t EnergyResistance = 0;
    std::uint16_t Luck = 0;
    std::uint16_t DamageMin = 0;
    std::uint16_t DamageMax = 0;
    std::uint32_t TithingPoints = 0;
    std::uint16_t MaxPhysicalResistance = 0;
    std::uint16_t MaxFireResistance = 0;
    std::uint16_t MaxColdResistance = 0;
    std::uint16_t MaxPoisonResistance = 0;
    std::uint16_t MaxEnergyResistance = 0;
    std::uint16_t DefenseChanceIncrease = 0;
    std::uint16_t MaxDefenseChanceIncrease = 0;
    std::uint16_t HitChanceIncrease = 0;
    std::uint16_t SwingSpeedIncrease = 0;
    std::uint16_t DamageIncrease = 0;
    std::uint16_t LowerReagentCost = 0;
    std::uint16_t SpellDamageIncrease = 0;
    std::uint16_t FasterCastRecovery = 0;
    std::uint16_t FasterCasting = 0;
    std::uint16_t LowerManaCost = 0;
    // The stat locks (0 up, 1 down, 2 locked).
    std::uint8_t StrLock = 0;
    std::uint8_t DexLock = 0;
    std::uint8_t IntLock = 0;
    // One per skill of the game's skill list, by index; made with the player.
    std::vector<std::unique_ptr<Skill>> Skills;

    // Turns take 45 ms instead of 80; the game scene copies the profile's FastRotation here
    // when it loads and when the options are applied.
    static inline bool FastRotation = false;

    // Requests one step or turn; false when refused, with nothing changed.
    bool Walk(std::uint8_t direction, bool run);
    void OnPositionChanged() override;
    // An open-door request for a door one step ahead.
    void TryOpenDoors();
    // Queues the corpses in range for opening.
    void TryOpenCorpses();
    // Forgets an open bank box's contents and closes its window.
    void CloseBank();
    // Closes the windows of objects gone or out of reach.
    void CloseRangedGumps();
    // Fills the two weapon abilities from the equipped weapons.
    void UpdateAbilities();
    void Destroy() override;

    // The first live child on a layer; none when nothing is there.
    Item* FindItemByLayer(std::uint8_t layer) const;
    Item* FindBandage() const;
    // Depth-first in the backpack.
    Item* FindItemByGraphic(std::uint16_t graphic) const;
    // Depth-first in the backpack, by the name number of the item's property list (0 without one).
    Item* FindItemByCliloc(std::int32_t number) const;
    // The first of the first `count` numbers found in the world player's backpack wins.
    Item* FindPreferredItemByCliloc(std::span<const std::int32_t> numbers, std::size_t count) const;
    // Worn items of layers 1-24 of the graphic (and hue, when given); worn containers count
    // their contents.
    std::uint32_t GetTotalAmountOfItem(std::uint16_t graphic, std::optional<std::uint16_t> hue) const;
};
