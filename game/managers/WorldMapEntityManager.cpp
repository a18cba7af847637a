// WorldMapEntityManager: the enable rules, the queries, the entries and their expiry.
#include "game/managers/WorldMapEntityManager.h"

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "game/Entity.h"
#include "game/GameActions.h"
#include "game/Mobile.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/PartyManager.h"
#include "network/NetClient.h"
#include "network/NetClientExtPositions.h"

namespace {

bool NewMovementSystem(const World& world) {
    return (std::uint32_t(world.ClientFeatures.get_Flags()) & WorldMapEntityManager::NewMovementSystemFlag) !=
           0;
}

// A connection without a cipher object counts as unencrypted, just like one of kind NONE.
bool GameCipher(const World& world) {
    EncryptionHelper* cipher = world.Net().Encryption();
    return cipher && cipher->Kind() != EncryptionType::NONE;
}

} // namespace

bool WorldMapEntityManager::get_Enabled() const {
    if (NewMovementSystem(world) && !Acknowledged)
        return false;
    if (GameCipher(world))
        return false;
    const Profile* profile = ProfileManager::Current.get();
    return profile && profile->WorldMapShowParty &&
           GameActions::Windows().IsOpen(IGameWindows::Kind::WorldMap);
}

void WorldMapEntityManager::SetEnable(bool enable) {
    if (NewMovementSystem(world) && !Acknowledged) {
        Log::Warn(
            "Server support new movement system. Can't use the 0xF0 packet to query guild/party position");
        return;
    }
    if (GameCipher(world) && !Acknowledged) {
        Log::Warn("Server has encryption. Can't use the 0xF0 packet to query guild/party position");
        return;
    }
    if (enable)
        RequestServerPartyGuildInfo(true);
}

// Force skips only the get_Enabled test; being in the game and the wait between requests still
// apply. The guild is asked about each time, the party only when a member is out of sight.
void WorldMapEntityManager::RequestServerPartyGuildInfo(bool force) {
    if (!force && !get_Enabled())
        return;
    const std::uint32_t now = world.Now();
    if (!world.get_InGame() || now < nextRequest_)
        return;
    nextRequest_ = now + RequestInterval;
    NetClient& net = world.Net();
    // Ties the answers to this connection: IsAnswerExpected refuses them once the connection
    // number has changed.
    queryConnection_ = net.ConnectionNumber();
    NetClientExt::Send_QueryGuildPosition(net);

    const PartyManager& party = *world.PartyManager;
    if (party.Leader == 0)
        return;
    for (const auto& member : party.Members) {
        if (!member || !SerialHelper::IsValid(member->Serial))
            continue;
        const auto it = world.Mobiles.find(member->Serial);
        // One member who is unknown here or beyond the view range is enough, as a single query
        // covers the party.
        if (it == world.Mobiles.end() || !it->second || it->second->get_Distance() > world.ViewRange) {
            NetClientExt::Send_QueryPartyPosition(net);
            return;
        }
    }
}

bool WorldMapEntityManager::IsAnswerExpected() const {
    return queryConnection_ && *queryConnection_ == world.Net().ConnectionNumber();
}

// Server answers count only after a query on this connection, and each one opens a window of
// LocalUpdateWindow. Updates from the client itself are taken only inside that window, so they
// stop when the server stops answering.
void WorldMapEntityManager::AddOrUpdate(std::uint32_t serial, std::uint16_t x, std::uint16_t y,
                                        std::int32_t hp, std::int32_t map, bool isGuild,
                                        const std::u16string& name, bool fromServer) {
    const std::uint32_t now = world.Now();
    if (fromServer) {
        if (!IsAnswerExpected())
            return;
        localUpdateDeadline_ = now + LocalUpdateWindow;
    } else if (now > localUpdateDeadline_) {
        return;
    }
    if (!get_Enabled())
        return;

    // An empty name is filled from the world's entity if there is one. An entry that already has a
    // name keeps it; only an empty one is filled later.
    std::u16string known = name;
    if (known.empty())
        if (const Entity* entity = world.Get(serial))
            known = entity->Name;

    const auto it = Entities.find(serial);
    if (it == Entities.end()) {
        Entities.emplace(serial, WMapEntity{serial, x, y, hp, map, isGuild, known, now + Lifetime});
        return;
    }
    WMapEntity& entity = it->second;
    entity.X = x;
    entity.Y = y;
    entity.HP = hp;
    entity.Map = map;
    entity.IsGuild = isGuild;
    entity.UpdateTime = now + Lifetime;
    if (entity.Name.empty())
        entity.Name = known;
}

void WorldMapEntityManager::RemoveUnupdatedWEntity() {
    const std::uint32_t now = world.Now();
    if (nextCleanUp_ > now)
        return;
    nextCleanUp_ = now + CleanUpInterval;
    removals_.clear();
    // UpdateTime already lies one Lifetime ahead, so an entry lasts two: with a Lifetime of 1000,
    // one updated at 10000 goes once the clock passes 12000. The sum is 64 bits wide so that it
    // cannot wrap.
    for (const auto& [serial, entity] : Entities)
        if (std::uint64_t(entity.UpdateTime) + Lifetime < now)
            removals_.push_back(serial);
    // Erased in a second pass, because erasing inside the loop above would invalidate its
    // iterator.
    for (std::uint32_t serial : removals_)
        Entities.erase(serial);
}

// Forgetting the connection means that server answers are refused until a new query is sent. With
// nextRequest_ at 0 that query need not wait.
void WorldMapEntityManager::Clear() {
    Entities.clear();
    Acknowledged = false;
    queryConnection_.reset();
    localUpdateDeadline_ = 0;
    nextRequest_ = 0;
    nextCleanUp_ = 0;
}
