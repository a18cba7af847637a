// World: construction, the per-frame update, the tables by serial, the facet switch and logout.
#include "game/World.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "base/maps/MapLoader.h"
#include "core/Log.h"
#include "game/Chunk.h"
#include "game/EoAssist.h"
#include "game/Item.h"
#include "game/Map.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/WorldServices.h"
#include "game/managers/AuraManager.h"
#include "game/managers/BoatMovingManager.h"
#include "game/managers/ChatManager.h"
#include "game/managers/CommandManager.h"
#include "game/managers/ContainerManager.h"
#include "game/managers/CorpseManager.h"
#include "game/managers/DelayedObjectClickManager.h"
#include "game/managers/EffectManager.h"
#include "game/managers/HealthLinesManager.h"
#include "game/managers/HitPercentTexts.h"
#include "game/managers/HouseCustomizationManager.h"
#include "game/managers/HouseManager.h"
#include "game/managers/IgnoreManager.h"
#include "game/managers/InfoBarManager.h"
#include "game/managers/JournalManager.h"
#include "game/managers/MacroManager.h"
#include "game/managers/MessageManager.h"
#include "game/managers/NameOverHeadManager.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "game/managers/PartyManager.h"
#include "game/managers/SkillsGroupManager.h"
#include "game/managers/TargetManager.h"
#include "game/managers/WorldMapEntityManager.h"
#include "game/managers/WorldTextManager.h"

namespace {

// Update compares a lifted item's holder with this graphic to decide whether the grid loot view
// needs a refresh too.
constexpr std::uint32_t CorpseGraphic = 0x2006;
// Posted to the assistant's window after a facet switch, with the new map index as its first
// argument.
constexpr std::uint32_t MapChangeMessage = 1337;
constexpr std::uint32_t AlternativeMapFiles = 0x8000;

// Eight digits and the terminating zero fill the nine bytes exactly; 0x2006 becomes 00002006.
std::string Hex8(std::uint32_t serial) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", serial);
    return text;
}

} // namespace

// The managers receive a World that is still being built: those created further down are null
// while an earlier constructor runs. The leading :: on the types is needed because each member has
// the same name as its type and hides it here.
World::World(WorldServices& services, NetClient& net) : services_(services), net_(net) {
    ObjectPropertiesListManager = std::make_unique<::ObjectPropertiesListManager>(*this);
    JournalManager = std::make_unique<::JournalManager>();
    // The lambda keeps a reference to the services, so they must outlive the journal manager.
    JournalManager->AssistantJournal = [&services](const std::u16string& text) {
        services.JournalLine(text);
    };
    IsometricLight.Overall = 0;
    IsometricLight.RealOverall = 0;
    IsometricLight.RealPersonal = 0;
    // A default ease rests at level 9; this one starts and rests at 0, to agree with the levels
    // set above.
    IsometricLight.OverallEase = VesmarLightEase(0);
    WorldMapEntityManager = std::make_unique<::WorldMapEntityManager>(*this);
    CorpseManager = std::make_unique<::CorpseManager>(*this);
    PartyManager = std::make_unique<::PartyManager>(*this);
    HouseManager = std::make_unique<::HouseManager>(*this);
    WorldTextManager = std::make_unique<::WorldTextManager>(*this);
    EffectManager = std::make_unique<::EffectManager>(*this);
    MessageManager = std::make_unique<::MessageManager>(*this);
    ContainerManager = std::make_unique<::ContainerManager>(*this);
    IgnoreManager = std::make_unique<::IgnoreManager>(*this);
    // The callback reads the IgnoreManager member at each call, so it follows a replaced manager.
    // It holds this, which stays valid because a World cannot be copied or moved.
    MessageManager->IsIgnored = [this](std::u16string_view name) {
        return IgnoreManager->IsIgnored(std::u16string(name));
    };
    SkillsGroupManager = std::make_unique<::SkillsGroupManager>(*this);
    ChatManager = std::make_unique<::ChatManager>(*this);
    AuraManager = std::make_unique<::AuraManager>(*this);
    EoAssist = std::make_unique<::EoAssist>(*this);
    TargetManager = std::make_unique<::TargetManager>(*this);
    DelayedObjectClickManager = std::make_unique<::DelayedObjectClickManager>(*this);
    BoatMovingManager = std::make_unique<::BoatMovingManager>(*this);
    NameOverHeadManager = std::make_unique<::NameOverHeadManager>(*this);
    MacroManager = std::make_unique<::MacroManager>(*this);
    CommandManager = std::make_unique<::CommandManager>(*this);
    InfoBarManager = std::make_unique<::InfoBarManager>(*this);
    HitPercentTexts = std::make_unique<::HitPercentTexts>();
    HealthLinesManager = std::make_unique<::HealthLinesManager>(*this);
}

// Members die in reverse order of declaration, so without this body the managers, declared after
// the tables, would be gone before the entities. Mobiles and Player share ownership of the player,
// which is why both are released here.
World::~World() {
    // The map first, so that no tile list outlives its objects; then the
    // entities, whose texts leave the world text chain while it still exists.
    Map.reset();
    Items.clear();
    Mobiles.clear();
    Player.reset();
}

std::uint32_t World::Now() const {
    return services_.Now();
}

// Both halves are needed: the player can exist before the first map is set, and a negative map
// index drops the map while the player stays.
bool World::get_InGame() const {
    return Player && Map;
}

// Switches the facet in a fixed order: drop the entities, destroy the old map, load the files,
// build the new map, put the player back on it. With no map the current index counts as -1, so
// asking for -1 then does nothing, as does asking for the facet already shown.
void World::set_MapIndex(std::int32_t index) {
    const std::int32_t current = Map ? Map->Index : -1;
    if (index == current)
        return;
    // Runs while the old map still exists, so the removed entities can leave its tiles. The player
    // and what it carries stay.
    InternalMapChangeClear(true);
    if (index < 0 && Map) {
        Map->Destroy();
        Map.reset();
        return;
    }
    MapLoader* maps = services_.Maps();
    // Tests a single bit of the feature flags: 0x8004 selects the alternative files, 0x0004 does
    // not.
    const bool alternative = (std::uint32_t(ClientFeatures.get_Flags()) & AlternativeMapFiles) != 0;
    if (!Map) {
        if (maps)
            maps->LoadMap(index, alternative);
        Map = std::make_unique<::Map>(*this, index);
    } else {
        if (Map->Index >= 0)
            Map->Destroy();
        // The position is saved before the old map goes and written back once the new one stands.
        // Without a player the zeros are never used.
        const std::uint16_t x = Player ? Player->X : 0;
        const std::uint16_t y = Player ? Player->Y : 0;
        const std::int8_t z = Player ? Player->Z : 0;
        // Map is null from here until the new one is built, so nothing called in between may rely
        // on it.
        Map.reset();
        // An index past the loader's maps falls back to facet 0, and the message at the end then
        // carries 0 as well.
        if (index >= MapLoader::MapsCount)
            index = 0;
        if (maps)
            maps->LoadMap(index, alternative);
        Map = std::make_unique<::Map>(*this, index);
        if (Player) {
            Player->X = x;
            Player->Y = y;
            Player->Z = z;
            Player->IsPositionChanged = true;
            Player->OnPositionChanged();
            // The new map's tile lists do not know the player yet, so it is entered by hand. This
            // has to follow the restored coordinates, which choose the tile.
            Player->AddToTile(Player->X, Player->Y);
            // Steps still queued belong to the old facet and would walk the player away from the
            // restored position.
            Player->ClearSteps();
        }
    }
    services_.ResetCursorGraphic();
    // The window is absent when no assistant has registered one. It is told last, when the new map
    // is already in place.
    if (EoAssist::CustomWindow* window = EoAssist->get_CustomWindow())
        window->PostMessage(MapChangeMessage, index, 0);
}

// A player left from before means an old session is still loaded, so the whole world is cleared
// first. The new player is then held twice, by Player and by its entry in Mobiles, and both refer
// to the same object.
void World::CreatePlayer(std::uint32_t serial) {
    if (!services_.HasProfile())
        services_.LoadProfile(ServerName);
    if (Player)
        Clear();
    Player = std::make_shared<PlayerMobile>(*this, serial);
    Mobiles.emplace(serial, Player);
    Log::Trace("Player [0x" + Hex8(serial) + "] created");
}

// Without a map the season is only stored, but the music still changes.
void World::ChangeSeason(std::int32_t season, std::int32_t music) {
    Season = season;
    if (Map) {
        for (Chunk* chunk : Map->GetUsedChunks())
            for (std::int32_t x = 0; x < Chunk::Size; ++x)
                for (std::int32_t y = 0; y < Chunk::Size; ++y)
                    for (GameObject* o = chunk->GetHeadObject(x, y); o;) {
                        // The successor is read before the update, so the walk goes on even if the
                        // update takes the object off its tile list.
                        GameObject* next = o->TileNext;
                        o->UpdateGraphicBySeason();
                        o = next;
                    }
    }
    services_.PlaySeasonMusic(music);
}

void World::UpdatePoses() {
    for (const auto& [serial, mobile] : Mobiles)
        if (mobile && !mobile->IsDestroyed)
            mobile->UpdatePose();
}

// Runs once per frame in a fixed order: the lifted item, the mobiles, the items, then effects,
// texts and map entities. The order matters because equipment swept together with a mobile is
// already marked destroyed when the item pass reaches it, and leaves the table in the same frame.
void World::Update() {
    // Placed before the player check so that it also ticks while nobody is logged in.
    services_.VoiceTick(*this);
    if (!Player)
        return;

    if (LiftedItem != 0 && LiftedItem < SerialHelper::Invalid) {
        const auto it = Items.find(LiftedItem);
        // Reset before the lookup, so a serial missing from the table is dropped instead of being
        // tried again every frame.
        LiftedItem = 0;
        if (it != Items.end()) {
            // Holder and layer are read before the removal, which resets the item's Container. The
            // shared pointer keeps the item alive after its table entry is erased.
            const std::shared_ptr<Item> item = it->second;
            Entity* holder = Get(item->Container);
            const std::uint8_t layer = item->Layer;
            RemoveItem(item->Serial, true);
            // The abilities are recomputed only after the item has gone, so they reflect what is
            // still worn.
            if (layer == 1 || layer == 2)
                Player->UpdateAbilities();
            if (holder) {
                if (SerialHelper::IsMobile(holder->Serial)) {
                    services_.RefreshPaperDoll(holder->Serial);
                } else {
                    services_.RefreshContainer(holder->Serial);
                    if (holder->Graphic == CorpseGraphic)
                        services_.RefreshGridLoot(holder->Serial);
                }
            }
        }
    }

    const std::uint32_t now = Now();
    // Distances are checked at most about every 50 ms rather than in each frame; entity updates
    // and the removal of destroyed entries do not wait for it.
    const bool sweep = NextRangeCheckTime < now;
    if (sweep)
        NextRangeCheckTime = now + RangeCheckInterval;

    // A swept entity is destroyed now and leaves its table in the next frame's pass.
    const std::int32_t facet = Map ? Map->Index : -1;
    for (const auto& [serial, mobile] : Mobiles) {
        mobile->Update();
        if (sweep && !mobile->IsDestroyed && mobile->get_Distance() > ViewRange) {
            // The entry must stay in the table here, since erasing it would invalidate the
            // iterator of the running loop. That is why false is passed.
            RemoveMobile(serial, false);
        } else if (mobile->IsDestroyed) {
            ToRemove.push_back(serial);
        } else {
            const bool guild = mobile->Notoriety == 2;
            if (guild || (PartyManager->Leader != 0 && PartyManager->Contains(serial))) {
                // Whole percent, rounded down: 45 of 80 hits gives 4500 / 80 = 56. The guard also
                // prevents a division by zero when the maximum is unknown.
                const std::int32_t hp =
                    mobile->Hits > 0 && mobile->HitsMax > 0 ? mobile->Hits * 100 / mobile->HitsMax : 0;
                WorldMapEntityManager->AddOrUpdate(serial, mobile->X, mobile->Y, hp, facet, guild,
                                                   mobile->Name, false);
            }
        }
    }
    // Erasing waits until the walk is over. The list is shared with the item pass below and must
    // be empty before that starts.
    for (std::uint32_t serial : ToRemove)
        Mobiles.erase(serial);
    ToRemove.clear();

    for (const auto& [serial, item] : Items) {
        if (!item->IsDestroyed)
            item->Update();
        // With the default view range of 24 an ordinary item goes at distance 25, a multi only at
        // 32. A view range above 31 applies to multis too.
        std::int32_t range = ViewRange;
        if (item->IsMulti)
            range = std::max(range, MultiViewRange);
        if (sweep && !item->IsDestroyed && item->OnGround() && item->get_Distance() > range) {
            // A multi goes only if the house manager agrees; otherwise it stays and is asked about
            // again at the next sweep. Items in containers or worn are not swept by distance
            // themselves but go with their holder.
            if (!item->IsMulti || HouseManager->TryToRemove(serial, range))
                RemoveItem(serial, false);
        } else if (item->IsDestroyed) {
            ToRemove.push_back(serial);
        }
    }
    for (std::uint32_t serial : ToRemove)
        Items.erase(serial);
    ToRemove.clear();

    EffectManager->Update();
    WorldTextManager->Update();
    WorldMapEntityManager->RemoveUnupdatedWEntity();
}

bool World::Contains(std::uint32_t serial) const {
    if (SerialHelper::IsItem(serial))
        return Items.contains(serial);
    if (SerialHelper::IsMobile(serial))
        return Mobiles.contains(serial);
    return false;
}

// Looks in the item table only, whatever kind the serial has; Get tries both. The pointer is
// borrowed from the table and must not be kept past the entry's removal.
Item* World::FindItem(std::uint32_t serial) const {
    const auto found = Items.find(serial);
    return found != Items.end() && found->second && !found->second->IsDestroyed ? found->second.get()
                                                                                : nullptr;
}

Mobile* World::FindMobile(std::uint32_t serial) const {
    const auto found = Mobiles.find(serial);
    return found != Mobiles.end() && found->second && !found->second->IsDestroyed ? found->second.get()
                                                                                  : nullptr;
}

Entity* World::Get(std::uint32_t serial) const {
    // A falling body keeps its mobile under the serial with the top bit set, and what it wears names
    // that serial: every serial is looked up but the two that mean "none".
    if (serial == 0 || serial == 0xFFFFFFFF)
        return nullptr;
    Entity* found = nullptr;
    const auto findMobile = [&] {
        const auto it = Mobiles.find(serial);
        return it == Mobiles.end() ? nullptr : static_cast<Entity*>(it->second.get());
    };
    const auto findItem = [&] {
        const auto it = Items.find(serial);
        return it == Items.end() ? nullptr : static_cast<Entity*>(it->second.get());
    };
    // The kind of the serial only decides which table is tried first. A destroyed entry found
    // there ends the search with null: the second table is tried only when the first has no entry
    // at all.
    if (SerialHelper::IsMobile(serial)) {
        found = findMobile();
        if (!found)
            found = findItem();
    } else {
        found = findItem();
        if (!found)
            found = findMobile();
    }
    return found && !found->IsDestroyed ? found : nullptr;
}

// A destroyed entry still waiting for its removal is replaced, so the caller gets a fresh object
// and old holders keep seeing IsDestroyed on theirs. Because this may erase an entry, it must not
// be called for a serial whose entry a loop over Items is standing on.
Item& World::GetOrCreateItem(std::uint32_t serial) {
    auto it = Items.find(serial);
    if (it != Items.end() && it->second->IsDestroyed) {
        Items.erase(it);
        it = Items.end();
    }
    if (it == Items.end())
        it = Items.emplace(serial, std::make_shared<Item>(*this, serial)).first;
    return *it->second;
}

Mobile& World::GetOrCreateMobile(std::uint32_t serial) {
    auto it = Mobiles.find(serial);
    if (it != Mobiles.end() && it->second->IsDestroyed) {
        Mobiles.erase(it);
        it = Mobiles.end();
    }
    if (it == Mobiles.end()) {
        auto mobile = std::make_shared<Mobile>(*this);
        // The constructor takes no serial, so it is set here, before the mobile becomes reachable
        // through the table.
        mobile->Serial = serial;
        it = Mobiles.emplace(serial, std::move(mobile)).first;
    }
    return *it->second;
}

// Climbs from the holder through the Container serials. If C lies in B and B in A, then moving A
// into C climbs from C to B, finds A as B's container and returns true. Reaching a mobile, the
// ground or an unknown container ends the climb with false.
bool World::LiesInside(const Entity& holder, const Item& item) const {
    if (&holder == &item || holder.Serial == item.Serial)
        return true;
    const Entity* current = &holder;
    // A chain without a loop cannot be longer than the number of items, so running out of steps
    // proves a loop.
    for (std::size_t steps = Items.size() + 1;; --steps) {
        const auto* inner = dynamic_cast<const Item*>(current);
        if (!inner || !SerialHelper::IsItem(inner->Container))
            return false;
        if (inner->Container == item.Serial)
            return true;
        if (steps == 0)
            return true; // the holder's own chain loops: nothing may join it
        const auto it = Items.find(inner->Container);
        if (it == Items.end())
            return false;
        current = it->second.get();
    }
}

bool World::PutIntoContainer(Item& item, Entity& holder) {
    if (LiesInside(holder, item)) {
        Log::Warn("Item 0x" + Hex8(item.Serial) + " cannot go into 0x" + Hex8(holder.Serial) +
                  ", which is the item itself or lies inside it");
        return false;
    }
    // Serial and real parent are both compared because they can disagree, for instance when the
    // holder was recreated under the same serial. In either case the item first leaves where it
    // was.
    if (item.Container != holder.Serial || item.get_Parent() != &holder) {
        RemoveItemFromContainer(item);
        item.Container = holder.Serial;
    }
    holder.PushToBack(&item);
    return true;
}

// Clears every tie to the old place: the container serial, the parent's list, the sibling links
// and the tile. The item itself stays alive and in the table, so this serves moving as well as
// removal.
void World::RemoveItemFromContainer(Item& item) {
    if (item.Container != Item::NoContainer) {
        const std::uint32_t container = item.Container;
        if (SerialHelper::IsMobile(container))
            services_.RefreshPaperDoll(container);
        else if (SerialHelper::IsItem(container))
            services_.RefreshContainer(container);
        item.Container = Item::NoContainer;
    }
    // The list that really holds the item lets it go, even one whose serial
    // the tables no longer answer (a dead body under its moved serial).
    if (LinkedObject* holder = item.get_Parent())
        holder->Remove(&item);
    // Cleared after the parent has let go, so the item carries no pointers to its former siblings
    // into the next list.
    item.Previous = nullptr;
    item.Next = nullptr;
    item.RemoveFromTile();
}

// Contents are destroyed before their container: with B and C in A and D in B, the order is D, B,
// C, A. Returns false for an unknown or already destroyed serial. With removeFromDictionary false
// the destroyed entries stay in the table, which lets callers use it while walking Items.
bool World::RemoveItem(std::uint32_t serial, bool removeFromDictionary) {
    // Depth first with an explicit stack, each serial entered once: no
    // nesting depth can overflow the stack and no loop can hang it.
    struct Frame {
        std::shared_ptr<Item> item;
        std::vector<std::uint32_t> children;
        std::size_t next = 0;
    };
    std::vector<Frame> stack;
    std::unordered_set<std::uint32_t> entered;
    // Refuses unknown, destroyed and already entered serials; for the others it notes the
    // children, detaches the item and pushes its frame.
    const auto enter = [&](std::uint32_t s) {
        const auto it = Items.find(s);
        if (it == Items.end() || it->second->IsDestroyed || !entered.insert(s).second)
            return false;
        Frame frame{it->second, {}, 0};
        // The child serials are copied up front because each child unlinks itself from this list
        // when it is entered.
        for (const LinkedObject* child = frame.item->FirstChild; child; child = child->Next) {
            if (const auto* inner = dynamic_cast<const Item*>(child))
                frame.children.push_back(inner->Serial);
            // More children than there are items means the sibling chain loops, so the walk stops.
            if (frame.children.size() > Items.size())
                break;
        }
        RemoveItemFromContainer(*frame.item);
        stack.push_back(std::move(frame));
        return true;
    };
    if (!enter(serial))
        return false;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.children.size()) {
            // The serial is copied and the position advanced before enter, which may grow the
            // stack and leave top dangling. The loop then fetches the top frame anew.
            const std::uint32_t child = top.children[top.next++];
            enter(child);
            continue;
        }
        // Taken out of the frame before the pop, so the item lives on until the end of this pass.
        const std::shared_ptr<Item> item = std::move(top.item);
        stack.pop_back();
        ObjectPropertiesListManager->Remove(item->Serial);
        item->Destroy();
        if (removeFromDictionary) {
            const auto it = Items.find(item->Serial);
            // Compares the object, not just the serial, so an entry that has meanwhile been
            // replaced under the same serial is left alone.
            if (it != Items.end() && it->second == item)
                Items.erase(it);
        }
    }
    return true;
}

// The glow goes even when the mobile is unknown or already destroyed. Otherwise the equipment is
// destroyed first, with the same choice about table entries as the mobile itself.
bool World::RemoveMobile(std::uint32_t serial, bool removeFromDictionary) {
    services_.RemoveGlow(serial);
    const auto it = Mobiles.find(serial);
    if (it == Mobiles.end() || it->second->IsDestroyed)
        return false;
    const std::shared_ptr<Mobile> mobile = it->second;
    // Serials are collected first because RemoveItem unlinks each piece from the list being
    // walked. The size limit ends the walk on a looping chain.
    std::vector<std::uint32_t> equipment;
    for (const LinkedObject* child = mobile->FirstChild; child && equipment.size() <= Items.size();
         child = child->Next)
        if (const auto* item = dynamic_cast<const Item*>(child))
            equipment.push_back(item->Serial);
    for (std::uint32_t child : equipment)
        RemoveItem(child, removeFromDictionary);
    ObjectPropertiesListManager->Remove(serial);
    mobile->Destroy();
    if (removeFromDictionary) {
        const auto again = Mobiles.find(serial);
        if (again != Mobiles.end() && again->second == mobile)
            Mobiles.erase(again);
    }
    return true;
}

void World::SpawnEffect(std::uint8_t kind, std::uint32_t source, std::uint32_t target, std::uint16_t graphic,
                        std::uint16_t hue, std::uint16_t sourceX, std::uint16_t sourceY, std::int8_t sourceZ,
                        std::uint16_t targetX, std::uint16_t targetY, std::int8_t targetZ, std::uint8_t speed,
                        std::int32_t duration, bool explodes, bool hasParticles, std::uint32_t blendMode) {
    EffectManager->CreateEffect(kind, source, target, graphic, hue, sourceX, sourceY, sourceZ, targetX,
                                targetY, targetZ, speed, duration, explodes, hasParticles, blendMode);
}

// Returns serials in ascending order, since the tables are ordered maps; FindNearest and FindNext
// depend on this for ties and cycling. Destroyed entries and the player are left out.
std::vector<std::uint32_t> World::Candidates(std::int32_t type) const {
    std::vector<std::uint32_t> candidates;
    if (type == 3) {
        for (const auto& [serial, item] : Items)
            if (!item->IsMulti && !item->IsDestroyed && item->OnGround())
                candidates.push_back(serial);
        return candidates;
    }
    for (const auto& [serial, mobile] : Mobiles) {
        if (mobile->IsDestroyed || mobile == Player)
            continue;
        const std::uint8_t n = mobile->Notoriety;
        bool take;
        switch (type) {
        case 0:
            // Notoriety 1, 2 and 7 are the innocents, allies and invulnerable that type 0 leaves
            // out; in type 2 the 5 is an enemy.
            take = n != 1 && n != 2 && n != 7;
            break;
        case 1:
            take = PartyManager->Contains(serial);
            break;
        case 2:
            take = mobile->IsRenamable && n != 5 && n != 7;
            break;
        default:
            take = true;
            break;
        }
        if (take)
            candidates.push_back(serial);
    }
    return candidates;
}

std::uint32_t World::FindNearest(std::int32_t type) const {
    std::uint32_t best = 0;
    std::int32_t bestDistance = 0;
    for (std::uint32_t serial : Candidates(type)) {
        // The lookup with at cannot fail, because the serials were just taken from the same table.
        const Entity* entity = type == 3 ? static_cast<const Entity*>(Items.at(serial).get())
                                         : static_cast<const Entity*>(Mobiles.at(serial).get());
        const std::int32_t distance = entity->get_Distance();
        // A best of 0 means nothing has been chosen yet. The strict comparison keeps the lower
        // serial on equal distance: at distances 4, 2, 2 the second candidate wins.
        if (best == 0 || distance < bestDistance) {
            best = serial;
            bestDistance = distance;
        }
    }
    return best;
}

std::uint32_t World::FindNext(std::int32_t type, std::uint32_t current, bool reverse) const {
    std::vector<std::uint32_t> candidates = Candidates(type);
    if (candidates.empty())
        return 0;
    // Reversing the list lets one search serve both directions. With 10, 20, 30 and current 20 the
    // result is 30, or 10 in reverse; from 30 forward it starts over at 10.
    if (reverse)
        std::reverse(candidates.begin(), candidates.end());
    if (current != 0) {
        const auto it = std::find(candidates.begin(), candidates.end(), current);
        if (it != candidates.end() && it + 1 != candidates.end())
            return *(it + 1);
    }
    return candidates.front();
}

// The entities go first, while the managers and the map they refer to still exist; then the
// session's state is reset. The managers themselves are kept and emptied, since the same World
// serves the next login.
void World::Clear() {
    // Passing false keeps the entries in place, so both loops can walk the tables directly; the
    // tables are emptied afterwards. Equipment destroyed with its mobile is simply refused in the
    // second loop.
    for (const auto& [serial, mobile] : Mobiles)
        RemoveMobile(serial, false);
    for (const auto& [serial, item] : Items)
        RemoveItem(serial, false);
    // Needs the player's serial, so it comes before Player is released.
    services_.DisposeHealthBar(Player ? std::optional<std::uint32_t>(Player->Serial) : std::nullopt);
    LiftedItem = 0;
    LastObject = 0;
    Items.clear();
    Mobiles.clear();
    if (Player) {
        Player->Destroy();
        Player.reset();
    }
    if (Map) {
        Map->Destroy();
        Map.reset();
    }
    services_.ClearBossState();
    IsometricLight.Overall = 0;
    IsometricLight.RealOverall = 0;
    IsometricLight.Personal = 0;
    IsometricLight.RealPersonal = 0;
    // The ease is replaced along with the levels; otherwise it would keep the target of the last
    // session.
    IsometricLight.OverallEase = VesmarLightEase(0);
    LockedFeatures.Flags = 0;
    PartyManager->Clear();
    TargetManager->LastAttack = 0;
    MessageManager->PromptKind = 0;
    MessageManager->PromptData.fill(0);
    MessageManager->RaiseServerPromptChanged();
    EffectManager->Clear();
    ToRemove.clear();
    CorpseManager->Clear();
    ObjectPropertiesListManager->Clear();
    WorldMapEntityManager->Clear();
    WorldMapEntityManager->SetEnable(false);
    HouseManager->Clear();
    Season = 1;
    ServerSeason = 1;
    JournalManager->CloseWriter();
    WorldTextManager->Clear();
    ActiveSpells.clear();
    SkillsRequested = false;
}

void World::InternalMapChangeClear(bool keepPlayer) {
    if (!keepPlayer) {
        if (Map) {
            Map->Destroy();
            Map.reset();
        }
        if (Player) {
            Player->Destroy();
            Player.reset();
        }
    }
    // Keeping needs a live player. Without one everything goes, even when keepPlayer is true.
    const bool keep = keepPlayer && Player && !Player->IsDestroyed;
    for (const auto& [serial, item] : Items) {
        // The root container is compared, not the direct one, so things in a bag inside the
        // backpack stay as well.
        if (keep && item->get_RootContainer() == Player->Serial)
            continue;
        if (item->OnGround() && item->IsMulti) {
            // The house record is dropped here together with its components, because removing the
            // item by serial below does not touch the Houses table.
            if (House* house = HouseManager->TryGetHouse(serial)) {
                house->ClearComponents(false);
                HouseManager->Houses.erase(serial);
            }
        }
        ToRemove.push_back(serial);
    }
    // Contents are listed beside their containers, so a serial may already be gone when its turn
    // comes; RemoveItem then returns false and nothing happens.
    for (std::uint32_t serial : ToRemove)
        RemoveItem(serial, true);
    ToRemove.clear();
    // Runs after the items, using the emptied list again. The player is recognized by object, and
    // skipping it also spares its equipment, which RemoveMobile would destroy.
    for (const auto& [serial, mobile] : Mobiles)
        if (!keep || mobile != Player)
            ToRemove.push_back(serial);
    for (std::uint32_t serial : ToRemove)
        RemoveMobile(serial, true);
    ToRemove.clear();
}
