// World: the game state of one login: the player, every item and mobile by serial, the map, the
// season, the view range and one instance of each game-state manager.
//
// One World exists for the run; Clear empties it at logout. The tables by
// serial own the entities; every other holder (the object tree, tile lists,
// windows, texts, managers) refers to them and checks IsDestroyed. Removals
// never happen while a table is walked: they are collected in ToRemove and
// applied after the pass. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/ClientFeatures.h"
#include "game/IsometricLight.h"
#include "game/LockedFeatures.h"
#include "game/WorldServices.h"

class AuraManager;
class BoatMovingManager;
class ChatManager;
class CommandManager;
class ContainerManager;
class CorpseManager;
class DelayedObjectClickManager;
class EffectManager;
class Entity;
class EoAssist;
class HealthLinesManager;
class HitPercentTexts;
class HouseCustomizationManager;
class HouseManager;
class IgnoreManager;
class InfoBarManager;
class Item;
class JournalManager;
class MacroManager;
class Map;
class MessageManager;
class Mobile;
class NameOverHeadManager;
class NetClient;
class ObjectPropertiesListManager;
class PartyManager;
class PlayerMobile;
class SkillsGroupManager;
class TargetManager;
class Weather;
class WorldMapEntityManager;
class WorldTextManager;

class World {
public:
    struct Point {
        std::int32_t X = 0;
        std::int32_t Y = 0;
    };

    static constexpr std::uint8_t DefaultViewRange = 24;
    // Houses and boats stay at least this far.
    static constexpr std::int32_t MultiViewRange = 31;
    static constexpr std::uint32_t RangeCheckInterval = 50;

    World(WorldServices& services, NetClient& net);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    WorldServices& Services() const { return services_; }
    NetClient& Net() const { return net_; }
    // The frame clock.
    std::uint32_t Now() const;

    // The player's mobile, also registered in Mobiles.
    std::shared_ptr<PlayerMobile> Player;
    std::map<std::uint32_t, std::shared_ptr<Item>> Items;
    std::map<std::uint32_t, std::shared_ptr<Mobile>> Mobiles;
    std::unique_ptr<::Map> Map;
    std::vector<std::uint32_t> ToRemove;
    std::uint8_t ViewRange = DefaultViewRange;
    // 0 spring, 1 summer, 2 fall, 3 winter, 4 desolation.
    std::int32_t Season = 1;
    std::int32_t ServerSeason = 1;
    std::int32_t ServerSeasonMusic = 0;
    std::string ServerName = "_";
    ::ClientFeatures ClientFeatures;
    ::LockedFeatures LockedFeatures;
    ::IsometricLight IsometricLight;
    // The player's position as the server last confirmed it; distances are measured from here.
    Point RangeCenter;
    std::uint32_t LastObject = 0;
    std::uint32_t LastObjectTime = 0;
    // The item just lifted, removed from the world by the next Update.
    std::uint32_t LiftedItem = 0;
    std::uint32_t NextRangeCheckTime = 0;
    bool SkillsRequested = false;
    // Set when the player walks; a multi load that finds the player inside asks for a resync
    // with it, at most once every 2 s (the time of the last such request).
    bool PlayerWalked = false;
    std::optional<std::uint32_t> LastMultiResync;
    std::set<std::uint16_t> ActiveSpells;
    // Present only while the house designer is open.
    std::unique_ptr<::HouseCustomizationManager> HouseCustomizationManager;

    std::unique_ptr<::ObjectPropertiesListManager> ObjectPropertiesListManager;
    std::unique_ptr<::JournalManager> JournalManager;
    std::unique_ptr<::WorldMapEntityManager> WorldMapEntityManager;
    std::unique_ptr<::CorpseManager> CorpseManager;
    std::unique_ptr<::PartyManager> PartyManager;
    std::unique_ptr<::HouseManager> HouseManager;
    std::unique_ptr<::WorldTextManager> WorldTextManager;
    std::unique_ptr<::EffectManager> EffectManager;
    std::unique_ptr<::MessageManager> MessageManager;
    std::unique_ptr<::ContainerManager> ContainerManager;
    std::unique_ptr<::IgnoreManager> IgnoreManager;
    std::unique_ptr<::SkillsGroupManager> SkillsGroupManager;
    std::unique_ptr<::ChatManager> ChatManager;
    std::unique_ptr<::AuraManager> AuraManager;
    std::unique_ptr<::EoAssist> EoAssist;
    std::unique_ptr<::TargetManager> TargetManager;
    std::unique_ptr<::DelayedObjectClickManager> DelayedObjectClickManager;
    std::unique_ptr<::BoatMovingManager> BoatMovingManager;
    std::unique_ptr<::NameOverHeadManager> NameOverHeadManager;
    std::unique_ptr<::MacroManager> MacroManager;
    std::unique_ptr<::CommandManager> CommandManager;
    // The scene layer's weather (its type lies above this folder), attached by whoever builds the world.
    std::shared_ptr<::Weather> Weather;
    std::unique_ptr<::InfoBarManager> InfoBarManager;
    std::unique_ptr<::HitPercentTexts> HitPercentTexts;
    std::unique_ptr<::HealthLinesManager> HealthLinesManager;

    bool get_InGame() const;
    void set_MapIndex(std::int32_t index);
    void CreatePlayer(std::uint32_t serial);
    void ChangeSeason(std::int32_t season, std::int32_t music);
    void Update();
    // Each live mobile's pose for the frame (Mobile::UpdatePose); the render list's first pass.
    void UpdatePoses();

    // Whether the table of the serial's kind holds it (a destroyed entry counts).
    bool Contains(std::uint32_t serial) const;
    // The live entity of a serial; none for 0, serials from 0x80000000 up,
    // unknown serials and destroyed entries.
    Entity* Get(std::uint32_t serial) const;
    // The live entry of the item or mobile table; none for unknown serials and destroyed entries.
    Item* FindItem(std::uint32_t serial) const;
    Mobile* FindMobile(std::uint32_t serial) const;
    Item& GetOrCreateItem(std::uint32_t serial);
    Mobile& GetOrCreateMobile(std::uint32_t serial);

    // Puts an item into a container item or onto a mobile, as its last
    // child. Refused, with a warning, when the holder is the item itself or
    // lies inside it.
    bool PutIntoContainer(Item& item, Entity& holder);
    // Takes an item out of its holder and off its tile.
    void RemoveItemFromContainer(Item& item);
    // Destroys an item and everything inside it.
    bool RemoveItem(std::uint32_t serial, bool removeFromDictionary);
    // Destroys a mobile and its equipment.
    bool RemoveMobile(std::uint32_t serial, bool removeFromDictionary);

    void SpawnEffect(std::uint8_t kind, std::uint32_t source, std::uint32_t target, std::uint16_t graphic,
                     std::uint16_t hue, std::uint16_t sourceX, std::uint16_t sourceY, std::int8_t sourceZ,
                     std::uint16_t targetX, std::uint16_t targetY, std::int8_t targetZ, std::uint8_t speed,
                     std::int32_t duration, bool explodes, bool hasParticles, std::uint32_t blendMode);

    // Type 3: items on the ground; 0: mobiles but innocents, allies and the
    // invulnerable; 1: party members; 2: pets but enemies and the invulnerable;
    // other types: any mobile. The nearest, first in table order on ties; 0 for none.
    std::uint32_t FindNearest(std::int32_t type) const;
    // The candidate after `current` in table order (reversed with reverse),
    // starting over at the end or when current is 0 or not a candidate.
    std::uint32_t FindNext(std::int32_t type, std::uint32_t current, bool reverse) const;

    // Logout: empties the world and resets what the session set.
    void Clear();
    // Before a facet switch: drops everything but, with keepPlayer, the player and what it carries.
    void InternalMapChangeClear(bool keepPlayer);

private:
    std::vector<std::uint32_t> Candidates(std::int32_t type) const;
    bool LiesInside(const Entity& holder, const Item& item) const;

    WorldServices& services_;
    NetClient& net_;
};
