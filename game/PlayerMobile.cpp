// PlayerMobile: walk requests, doors, corpses, the bank, ranged windows, abilities and searches.
#include "game/PlayerMobile.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/clilocs/SkillsLoader.h"
#include "base/maps/TileDataLoader.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "core/Utf.h"
#include "game/AbilityData.h"
#include "game/DirectionHelper.h"
#include "game/Item.h"
#include "game/MovementSpeed.h"
#include "game/Pathfinder.h"
#include "game/UseItemQueue.h"
#include "game/World.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "game/managers/TargetManager.h"
#include "game/managers/WalkerManager.h"
#include "network/NetClientExtRequests.h"
#include "network/NetClientExtWalking.h"

namespace {

constexpr std::uint32_t FirstVersionFrozenRefusal = 0x06000E02; // 6.0.14.2
constexpr std::uint16_t Bandage = 3617;

// A graphic past the end of the table yields one shared blank entry, so callers need no range
// check.
const StaticTiles& TileDataOf(std::uint16_t graphic) {
    static const StaticTiles none;
    const auto& tiles = TileDataLoader::StaticData;
    return graphic < tiles.size() ? tiles[graphic] : none;
}

// Depth first: a matching child at once, else its own contents before the next sibling.
template <typename Match>
Item* FindInContainerRecursive(const Item& container, const Match& matches) {
    // One entry per open level, each holding the next node to visit there; null means that level
    // is finished. An empty container starts with null and ends at once.
    std::vector<const LinkedObject*> pending{container.FirstChild};
    std::size_t steps = container.world.Items.size() + 1;
    while (!pending.empty()) {
        const LinkedObject* node = pending.back();
        if (!node) {
            pending.pop_back();
            continue;
        }
        // Moved on before descending, so that the search resumes at the next sibling once the
        // contents are done. A bag A holding A1, followed by B, is visited as A, A1, B.
        pending.back() = node->Next;
        // A damaged tree cannot loop the search.
        if (steps-- == 0)
            return nullptr;
        auto* item = dynamic_cast<Item*>(const_cast<LinkedObject*>(node));
        if (!item)
            continue;
        if (matches(*item))
            return item;
        if (item->FirstChild)
            pending.push_back(item->FirstChild);
    }
    return nullptr;
}

} // namespace

PlayerMobile::PlayerMobile(World& world, std::uint32_t serial)
    : Mobile(world, serial), Walker(std::make_unique<WalkerManager>(*this)),
      Pathfinder(std::make_unique<::Pathfinder>(world)) {
    // Skills are placed by their Index, not by load order, and gaps stay null: entries 0 and 3
    // give four slots with 1 and 2 empty. Without skill data the list stays empty.
    if (const SkillsLoader* skills = world.Services().SkillsData())
        for (const std::shared_ptr<SkillEntry>& entry : skills->get_Skills())
            if (entry && entry->Index >= 0) {
                const auto index = static_cast<std::size_t>(entry->Index);
                if (Skills.size() <= index)
                    Skills.resize(index + 1);
                Skills[index] = std::make_unique<Skill>(entry->Name, entry->Index, entry->HasAction);
            }
}

PlayerMobile::~PlayerMobile() = default;

// Makes one request, either a turn or a move. True means it was accepted, even if a turn stayed
// local; false means no request was made.
bool PlayerMobile::Walk(std::uint8_t direction, bool run) {
    WalkerManager& walker = *Walker;
    WorldServices& services = world.Services();
    const std::int64_t now = world.Now();
    direction &= 7;

    if (walker.WalkingFailed || walker.NextStepTime > now || walker.IsFull())
        return false;
    if (services.ClientVersion() >= FirstVersionFrozenRefusal && (Flags & FrozenFlag) != 0)
        return false;
    if (services.WalkHeld())
        return false;

    const Profile* profile = ProfileManager::Current.get();
    run = run || (profile && profile->AlwaysRun);
    // Applied after AlwaysRun, so these conditions override it. A dead player may run with no
    // stamina.
    if (SpeedMode >= 2 || (Stamina <= 1 && !get_IsDead()) ||
        ((Flags & HiddenFlag) != 0 && profile && profile->AlwaysRunUnlessHidden))
        run = false;

    // Until a first request has been made, the current facing stands in for the last requested
    // one.
    if (!LastRequestedDirection)
        LastRequestedDirection = Direction;
    std::int32_t x = X, y = Y;
    std::int8_t z = Z;
    std::uint8_t oldDirection = *LastRequestedDirection;
    // With steps still pending, the new one has to start where they end, not at the position shown
    // now.
    if (!PendingSteps.IsEmpty())
        GetEndPosition(x, y, z, oldDirection);
    oldDirection &= 7;

    const std::int32_t turnDelay = FastRotation ? 45 : 80;
    const bool mountedTiming = get_IsMounted() || SpeedMode == 1 || SpeedMode == 3 || get_IsFlying();

    std::int32_t newX = x, newY = y, newZ = z;
    std::uint8_t newDirection = direction;
    // newDirection may come back as a neighbour when a blocked diagonal slides, and the choice
    // between turn and move depends on that.
    const bool passed = Pathfinder->CanWalk(newDirection, newX, newY, newZ);
    bool isMove = false;
    // Already facing the wanted way, a slide becomes a turn first. Facing 1 with 1 blocked and 2
    // free, this call turns to 2. The next call for 1 slides to 2 again, now matches the facing in
    // the other branch and moves.
    if (oldDirection == direction) {
        if (!passed)
            return false;
        isMove = newDirection == direction;
    } else {
        if (!passed && newDirection == oldDirection)
            return false;
        // A different facing normally means a turn, even towards a blocked tile. It is a move only
        // when the slide leads the way the player already faces.
        isMove = passed && newDirection == oldDirection;
    }
    direction = newDirection;
    // CanWalk wrote the next tile, but a turn must be requested at the current position.
    if (!isMove) {
        newX = x;
        newY = y;
        newZ = z;
    }
    const std::int32_t stepTime =
        isMove ? MovementSpeed::TimeToCompleteMovement(run, mountedTiming) : turnDelay;

    // Turns beyond what the server can take unanswered stay on this side.
    if (!isMove && walker.UnconfirmedCount >= 3) {
        // Nothing is queued or sent from here; the facing is set directly. The new facing may
        // point at a door, so doors are tried as well.
        if (Direction != direction) {
            Direction = direction;
            TryOpenDoors();
        }
        walker.NextStepTime = now + turnDelay;
        return true;
    }

    // Any request that goes out closes the bank, a turn included.
    CloseBank();
    // A step already under way keeps its start time; resetting it would restart its progress.
    if (PendingSteps.IsEmpty())
        StepStartTime = static_cast<std::uint32_t>(now);

    StepInfo& request = walker.Requests[walker.RequestCount];
    request = {};
    request.Sequence = walker.NextSequence;
    request.Running = run;
    request.OldDirection = oldDirection;
    request.Direction = direction;
    request.Time = now;
    request.X = static_cast<std::uint16_t>(newX);
    request.Y = static_cast<std::uint16_t>(newY);
    request.Z = static_cast<std::int8_t>(newZ);
    // Set for a drop of 11 or more without a change of direction: from 20 down to 9 qualifies,
    // down to 10 does not. A turn keeps its height and so leaves it false.
    request.NoRotation = direction == oldDirection && z - newZ >= 11;
    ++walker.RequestCount;

    EnqueueStep(newX, newY, static_cast<std::int8_t>(newZ), direction, run);
    NetClientExt::Send_WalkRequest(world.Net(), direction, request.Sequence, run,
                                   walker.FastWalkStack.GetValue());
    world.PlayerWalked = true;
    walker.LastStepRequestTime = now;

    LastRequestedDirection = direction;
    // 255 is followed by 1, so 0 does not come back after the wrap.
    walker.NextSequence = walker.NextSequence == 255 ? 1 : static_cast<std::uint8_t>(walker.NextSequence + 1);
    ++walker.UnconfirmedCount;
    AddToTile(X, Y);

    const std::int64_t assistantTime = services.WalkRequestSent(direction, run, isMove, mountedTiming);
    // The later time wins, so the service can lengthen the wait but not shorten it: with now 1000
    // and a step of 80, an answer of 1200 gives 1200 and an answer of 0 gives 1080.
    walker.NextStepTime = std::max(now + stepTime, assistantTime);
    return true;
}

void PlayerMobile::OnPositionChanged() {
    world.Services().UpdatePlayerPosition(X, Y, Z);
    TryOpenDoors();
    TryOpenCorpses();
}

void PlayerMobile::TryOpenDoors() {
    const Profile* profile = ProfileManager::Current.get();
    if (!world.Player || world.Player->get_IsDead() || !profile || !profile->AutoOpenDoors)
        return;
    std::int32_t x = X, y = Y;
    ::Pathfinder::GetNewXY(Direction, x, y);
    for (const auto& [serial, item] : world.Items) {
        if (item->IsDestroyed || !item->OnGround() || item->X != x || item->Y != y)
            continue;
        // A height difference of 15 still counts, 16 does not, so doors on another storey are left
        // alone.
        if (item->get_ItemData().get_IsDoor() && std::abs(item->Z - Z) <= 15) {
            // The request carries no serial, so a second door on the tile would add nothing and
            // the loop ends.
            NetClientExt::Send_OpenDoor(world.Net());
            return;
        }
    }
}

void PlayerMobile::TryOpenCorpses() {
    const Profile* profile = ProfileManager::Current.get();
    if (!profile || !profile->AutoOpenCorpses)
        return;
    const std::int32_t options = profile->CorpseOpenOptions;
    // Option 1 holds back while a target is being chosen, 2 while hidden, 3 in both cases; other
    // values set no such limit.
    if ((options == 1 || options == 3) && world.TargetManager && world.TargetManager->IsTargeting)
        return;
    if ((options == 2 || options == 3) && (Flags & HiddenFlag) != 0)
        return;
    UseItemQueue* queue = world.Services().UseQueue();
    for (const auto& [serial, item] : world.Items) {
        if (item->IsDestroyed || !item->get_IsCorpse() || item->get_Distance() > profile->AutoOpenCorpseRange)
            continue;
        // The serial is remembered on the first sighting in range, so a corpse is not queued again
        // at every step while it stays in the set.
        if (!AutoOpenedCorpses.insert(serial).second)
            continue;
        if (queue)
            queue->Add(serial);
    }
}

// Removes the bank's contents, closes its windows and clears Opened. That last step makes further
// calls return early, which matters because Walk calls this for each request it sends.
void PlayerMobile::CloseBank() {
    Item* bank = FindItemByLayer(BankLayer);
    if (!bank || !bank->Opened)
        return;
    // Serials are collected first, since removing items while following Next could break the chain
    // being walked.
    std::vector<std::uint32_t> contents;
    for (LinkedObject* node = bank->FirstChild; node; node = node->Next) {
        if (auto* item = dynamic_cast<Item*>(node))
            contents.push_back(item->Serial);
        // A list longer than the world's item count must be looping, so the walk stops.
        if (contents.size() > world.Items.size())
            break;
    }
    for (std::uint32_t serial : contents)
        world.RemoveItem(serial, true);
    bank->Clear();
    world.Services().DisposeItemWindows(bank->Serial, false);
    bank->Opened = false;
}

void PlayerMobile::CloseRangedGumps() {
    using Kind = WorldServices::ObjectWindow::Kind;
    WorldServices& services = world.Services();
    for (const WorldServices::ObjectWindow& window : services.ListObjectWindows()) {
        bool close = false;
        switch (window.kind) {
        case Kind::PaperDoll:
        case Kind::Map:
        case Kind::Spellbook:
            // These windows have no range; they close once their object is gone.
            close = world.Get(window.serial) == nullptr;
            break;
        case Kind::Trading:
        case Kind::Shop:
        case Kind::Container: {
            const Entity* entity = world.Get(window.serial);
            // An item inside others is measured from its outermost container. If that one cannot
            // be found, the window closes.
            if (const auto* item = dynamic_cast<const Item*>(entity))
                entity = world.Get(item->get_RootContainer());
            // A container window stays open at distance 3 and closes at 4; trading and shop
            // windows last up to 5.
            const std::uint16_t reach = window.kind == Kind::Container ? 3 : 5;
            close = !entity || entity->get_Distance() > reach;
            break;
        }
        }
        if (close)
            services.CloseObjectWindow(window.id);
    }
}

void PlayerMobile::UpdateAbilities() {
    // Set first, so that each early return below leaves the defaults in place.
    Abilities = {AbilityData::DefaultItemAbilities.First, AbilityData::DefaultItemAbilities.Second};
    // Layer 1 has precedence; layer 2 is looked at when 1 is empty.
    const Item* weapon = FindItemByLayer(1);
    if (!weapon)
        weapon = FindItemByLayer(2);
    if (!weapon || weapon->Graphic == 0)
        return;

    const std::uint16_t graphic = weapon->Graphic;
    const std::uint16_t animation = TileDataOf(graphic).AnimID;
    std::uint16_t alternate = 0;
    // A neighbouring graphic with the same animation is taken as another form of the weapon, the
    // lower one first. The sums are ints, so 0xFFFF + 1 fails the range check instead of wrapping
    // to 0.
    for (const std::int32_t other : {graphic - 1, graphic + 1}) {
        if (other >= 0 && other <= 0xFFFF &&
            TileDataOf(static_cast<std::uint16_t>(other)).AnimID == animation) {
            alternate = static_cast<std::uint16_t>(other);
            break;
        }
    }

    const auto& map = AbilityData::GraphicToAbilitiesMap();
    auto found = map.find(graphic);
    // The alternate counts only when the weapon's own graphic has no entry.
    if (found == map.end() && alternate != 0)
        found = map.find(alternate);
    if (found == map.end()) {
        Log::Warn("Could not update abilities $" + std::to_string(graphic) + " \"$" +
                  Utf::ToUtf8(weapon->Name) + "\" has no GraphicToAbilitiesMap[graphic] data");
        return;
    }
    Abilities = {found->second.First, found->second.Second};
}

void PlayerMobile::Destroy() {
    // A repeated call neither logs nor destroys twice.
    if (IsDestroyed)
        return;
    Log::Warn("PlayerMobile disposed!");
    Mobile::Destroy();
}

// Searches the player's direct children, not the contents of containers, and skips destroyed
// items. The step count ends the walk if the list loops.
Item* PlayerMobile::FindItemByLayer(std::uint8_t layer) const {
    std::size_t steps = world.Items.size() + 1;
    for (LinkedObject* node = FirstChild; node && steps-- > 0; node = node->Next) {
        auto* item = dynamic_cast<Item*>(node);
        if (item && !item->IsDestroyed && item->Layer == layer)
            return item;
    }
    return nullptr;
}

Item* PlayerMobile::FindBandage() const {
    const Item* backpack = FindItemByLayer(BackpackLayer);
    return backpack ? backpack->FindItem(Bandage, 0xFFFF) : nullptr;
}

// Looks through the backpack at any depth; worn items are not searched. Without a backpack the
// result is null.
Item* PlayerMobile::FindItemByGraphic(std::uint16_t graphic) const {
    const Item* backpack = FindItemByLayer(BackpackLayer);
    return backpack ? FindInContainerRecursive(
                          *backpack, [graphic](const Item& item) { return item.Graphic == graphic; })
                    : nullptr;
}

Item* PlayerMobile::FindItemByCliloc(std::int32_t number) const {
    const Item* backpack = FindItemByLayer(BackpackLayer);
    if (!backpack)
        return nullptr;
    const ::ObjectPropertiesListManager* lists = world.ObjectPropertiesListManager.get();
    return FindInContainerRecursive(*backpack, [lists, number](const Item& item) {
        const ItemProperty* list = lists ? lists->Find(item.Serial) : nullptr;
        // An item without a property list counts as number 0, so searching for 0 finds the first
        // such item.
        return (list ? list->NameCliloc : 0) == number;
    });
}

Item* PlayerMobile::FindPreferredItemByCliloc(std::span<const std::int32_t> numbers,
                                              std::size_t count) const {
    const PlayerMobile* player = world.Player.get();
    if (!player)
        return nullptr;
    // The order of numbers is the preference: the whole backpack is searched for the first before
    // the second is tried. A count beyond the span is cut to its size.
    for (std::size_t i = 0; i < std::min(count, numbers.size()); ++i)
        if (Item* found = player->FindItemByCliloc(numbers[i]))
            return found;
    return nullptr;
}

// Starts from the player's direct items on layers 1 to 24 and lets those with contents add their
// own totals. Without a hue, every hue counts.
std::uint32_t PlayerMobile::GetTotalAmountOfItem(std::uint16_t graphic,
                                                 std::optional<std::uint16_t> hue) const {
    std::int32_t total = 0;
    std::size_t steps = world.Items.size() + 1;
    for (LinkedObject* node = FirstChild; node && steps-- > 0; node = node->Next) {
        const auto* item = dynamic_cast<const Item*>(node);
        if (!item || item->Layer < 1 || item->Layer > 24)
            continue;
        if (item->FirstChild)
            item->GetTotalAmount(graphic, hue, total);
        else if (item->Graphic == graphic && (!hue || item->Hue == *hue))
            total += item->Amount;
    }
    return static_cast<std::uint32_t>(total);
}
