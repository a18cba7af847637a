// WorldObjectPackets: the world-object packets: items, mobiles and their equipment, the player's
// position, removal, death and corpses, boats and the object list; with the shared object,
// container and clearing operations.
#include "packets/WorldObjectPackets.h"

#include <fmt/format.h>
#include <memory>
#include <vector>

#include "base/io/StackDataReader.h"
#include "config/ProfileManager.h"
#include "core/Log.h"
#include "game/Item.h"
#include "game/ItemHold.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/BoatMovingManager.h"
#include "game/managers/CorpseManager.h"
#include "game/managers/HouseManager.h"
#include "game/managers/WalkerManager.h"
#include "network/NetClientExtBoards.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketWindow.h"
#include "packets/WindowRecords.h"

namespace {

constexpr std::uint16_t CorpseGraphic = 0x2006;
// An item on this layer is spared when equipment is taken off: EquipItem does not unlink it,
// UpdateObject does not count it as stale and CorpseEquipment skips its record.
constexpr std::uint8_t BackpackLayer = 0x15;
constexpr std::uint16_t BoardMessageGraphic = 0x0EB0;
constexpr std::uint32_t EquipmentHueVersion = 0x07002101; // 7.0.33.1
constexpr std::uint32_t GridIndexVersion = 0x06000108;    // 6.0.1.8
constexpr std::uint32_t LongItemE8Version = 0x07000900;   // 7.0.9.0
// The 0xF3 body after its id: 23 bytes, 25 in the long form.
constexpr std::int32_t ItemE8Body = 23;

std::string Hex8(std::uint32_t value) {
    return fmt::format("{:08X}", value);
}

// Whether the holder is the item or lies inside it: putting the item there would make a loop. The
// walk is bounded, so a broken chain cannot hang it.
bool WouldHoldItself(const World& world, std::uint32_t holder, std::uint32_t item) {
    // A sound chain passes through an item at most once, so it ends before the count runs out.
    // With 3 items it needs at most 4 checks, and the loop allows 5.
    for (std::size_t steps = 0; steps <= world.Items.size() + 1; ++steps) {
        if (holder == item)
            return true;
        const auto found = world.Items.find(holder);
        // A serial without a live item behind it, such as that of a mobile wearing the outermost
        // bag, ends the chain without having met the item.
        if (found == world.Items.end() || !found->second || found->second->IsDestroyed)
            return false;
        holder = found->second->Container;
    }
    // Running out of steps means the chain repeats itself, so it is treated as a loop and the move
    // is refused.
    return true;
}

// True tells the caller to leave the item out. The callers ask before they fetch or create the
// item, so a refused one is neither created nor changed.
bool RefuseLoop(const World& world, std::uint32_t holder, std::uint32_t item) {
    if (!WouldHoldItself(world, holder, item))
        return false;
    Log::Warn("Item 0x" + Hex8(item) + " cannot go into 0x" + Hex8(holder) +
              ", which is the item itself or lies inside it");
    return true;
}

// Acts on the change alone, so the caller must read the old state before it overwrites the
// player's fields. On revival the season the server last set comes back from ServerSeason and
// ServerSeasonMusic.
void SeasonOnDeathChange(World& world, bool wasDead, bool isDead) {
    if (wasDead == isDead)
        return;
    if (isDead)
        world.ChangeSeason(4, 42);
    else
        world.ChangeSeason(world.ServerSeason, world.ServerSeasonMusic);
}

// The 0x25 record body, shared by 0x3C.
struct ContainedItem {
    std::uint32_t serial = 0;
    std::uint16_t graphic = 0;
    std::uint16_t amount = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint32_t container = 0;
    std::uint16_t hue = 0;
};

// The fields add up to 4+2+1+2+2+2+4+2 = 19 bytes, and newer clients get one byte more before the
// container serial. UpdateContainedItems divides by this size, so it must change together with
// ReadContainedItem.
std::int32_t ContainedItemSize(const World& world) {
    return world.Services().ClientVersion() >= GridIndexVersion ? 20 : 19;
}

// Reads the fields in wire order and does not check for the packet's end: UpdateContainedItem
// tests the reader afterwards, while UpdateContainedItems counts the whole records beforehand.
ContainedItem ReadContainedItem(const World& world, StackDataReader& reader) {
    ContainedItem record;
    record.serial = reader.ReadUInt32BE();
    record.graphic = reader.ReadUInt16BE();
    // The byte after the graphic is an increment and is folded in here, with the sum cut to 16
    // bits.
    record.graphic = std::uint16_t(record.graphic + reader.ReadUInt8());
    // An amount of 0 is raised to 1, so a contained item counts as at least one.
    record.amount = std::max<std::uint16_t>(1, reader.ReadUInt16BE());
    record.x = reader.ReadUInt16BE();
    record.y = reader.ReadUInt16BE();
    // The extra byte is not used but must be consumed, or the container serial and the hue would
    // be read one byte too early.
    if (world.Services().ClientVersion() >= GridIndexVersion)
        (void)reader.ReadUInt8();
    record.container = reader.ReadUInt32BE();
    record.hue = reader.ReadUInt16BE();
    return record;
}

// The reader's position can pass its length after a short read, so the difference is held at 0 and
// callers can compare or divide it without meeting a negative number.
std::int64_t Remaining(const StackDataReader& reader) {
    return std::max<std::int64_t>(0, reader.Length() - reader.Position());
}

} // namespace

WorldObjectPackets::WorldObjectPackets(IWindowRegistry& windows,
                                       const PacketServiceSlot<IObjectPacketServices>& objects)
    : windows_(windows), objects_(objects) {}

void WorldObjectPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0x1A, *this, &WorldObjectPackets::UpdateItem);
    handlers.Add(0x1D, *this, &WorldObjectPackets::DeleteObject);
    // UpdatePlayer is overloaded, so its bare address would be ambiguous; the cast picks the
    // handler that takes a reader.
    handlers.Add(0x20, *this,
                 static_cast<void (WorldObjectPackets::*)(World&, StackDataReader&)>(
                     &WorldObjectPackets::UpdatePlayer));
    handlers.Add(0x25, *this, &WorldObjectPackets::UpdateContainedItem);
    handlers.Add(0x2E, *this, &WorldObjectPackets::EquipItem);
    handlers.Add(0x3C, *this, &WorldObjectPackets::UpdateContainedItems);
    handlers.Add(0x77, *this, &WorldObjectPackets::UpdateCharacter);
    handlers.Add(0xD2, *this, &WorldObjectPackets::UpdateCharacter);
    // 0x78 and 0xD3 share one handler, which reads the id again from the packet to tell the two
    // layouts apart.
    handlers.Add(0x78, *this, &WorldObjectPackets::UpdateObject);
    handlers.Add(0xD3, *this, &WorldObjectPackets::UpdateObject);
    handlers.Add(0x89, *this, &WorldObjectPackets::CorpseEquipment);
    handlers.Add(0xAF, *this, &WorldObjectPackets::DisplayDeath);
    handlers.Add(0xF3, *this, &WorldObjectPackets::UpdateItemE8);
    handlers.Add(0xF6, *this, &WorldObjectPackets::BoatMoving);
    handlers.Add(0xF7, *this, &WorldObjectPackets::PacketList);
}

// ---------------------------------------------------------------------------
// Shared operations.

void WorldObjectPackets::UpdateGameObject(World& world, std::uint32_t serial, std::uint16_t graphic,
                                          std::uint8_t graphicIncrement, std::uint16_t amount,
                                          std::uint16_t x, std::uint16_t y, std::int8_t z,
                                          std::uint8_t direction, std::uint16_t hue, std::uint8_t flags,
                                          std::uint16_t /*secondAmount*/, std::uint8_t kind) {
    // The result of this lookup steers the rest: nothing found means the object is created, an
    // Item is taken out of its container, and a Mobile is moved.
    Entity* found = world.Get(serial);
    ItemHold& hold = ObjectServices().Hold();
    // The held item has turned up in a world update, so the window it was taken from is refreshed:
    // the paperdoll if it had a layer, otherwise the container.
    if (hold.IsHeld && hold.Serial == serial) {
        if (SerialHelper::IsValid(hold.Container))
            Windows().Refresh(hold.Layer != 0 ? WindowKind::PaperDoll : WindowKind::Container,
                              hold.Container);
        hold.SeenInWorld = true;
    }

    const auto graphicWithIncrement = std::uint16_t(graphic + graphicIncrement);
    // The low three bits are the facing and 0x80 marks running, so a direction of 0x83 means
    // facing 3 at a run. Items use the whole byte instead.
    const auto facing = std::uint8_t(direction & 7);
    Mobile* mobile = nullptr;
    Item* item = nullptr;
    bool created = false;

    if (!found) {
        created = true;
        // Kind 3 makes an item even if the serial lies in the mobile range.
        if (SerialHelper::IsMobile(serial) && kind != 3) {
            mobile = &world.GetOrCreateMobile(serial);
            mobile->Graphic = graphicWithIncrement;
            mobile->CheckGraphicChange();
            const bool turned = mobile->Direction != facing;
            mobile->Direction = facing;
            if (turned && mobile == world.Player.get())
                world.Player->TryOpenDoors();
            mobile->FixHue(hue);
            mobile->X = x;
            mobile->Y = y;
            mobile->Z = z;
            mobile->Flags = flags;
        } else {
            item = &world.GetOrCreateItem(serial);
        }
    } else if ((item = dynamic_cast<Item*>(found))) {
        // Also an item still held by a falling body, whose serial is no valid one.
        if (SerialHelper::IsValid(item->Container) || item->get_Parent())
            world.RemoveItemFromContainer(*item);
    } else {
        mobile = dynamic_cast<Mobile*>(found);
    }
    // Past this point exactly one of the two pointers is set, which the branches below rely on.
    if (!mobile && !item)
        return;

    if (mobile) {
        // For the player just graphic, hue and flags are taken over here; the server's word on the
        // player's position goes through UpdatePlayer.
        if (mobile != world.Player.get()) {
            const bool running = (direction & 0x80) != 0;
            // Jumps straight to the target and drops the queued steps, which would otherwise lead
            // the mobile away from it again.
            const auto placeNow = [&] {
                mobile->X = x;
                mobile->Y = y;
                mobile->Z = z;
                mobile->Direction = facing;
                mobile->IsRunning = running;
                mobile->ClearSteps();
            };
            // X and Y both at 0xFFFF count as no position yet: there is nowhere to walk from, so
            // the mobile is placed at once.
            if (world.Get(serial) != mobile || (mobile->X == 0xFFFF && mobile->Y == 0xFFFF))
                placeNow();
            // A step that the queue does not accept, whatever the reason, becomes a jump to its
            // target, so the mobile still ends up where the server put it.
            if (!mobile->EnqueueStep(x, y, z, facing, running))
                placeNow();
        }
        // Keeps 14 bits: 0x4190 would be stored as 0x0190.
        mobile->Graphic = std::uint16_t(graphicWithIncrement & 0x3FFF);
        mobile->FixHue(hue);
        mobile->Flags = flags;
    } else {
        // A corpse ignores the increment. With an increment of 1 it would become 0x2007 and fail
        // the corpse comparison below.
        const std::uint16_t itemGraphic = graphic == CorpseGraphic ? CorpseGraphic : graphicWithIncrement;
        if (kind == 2) {
            const auto multiGraphic = std::uint16_t(itemGraphic & 0x3FFF);
            item->IsMulti = true;
            // The comparison must come before the new values are stored, or it would find no
            // difference. An unchanged repeat of the same multi does not ask for an update.
            if (multiGraphic != item->Graphic || x != item->X || y != item->Y || z != item->Z ||
                hue != item->Hue)
                item->WantUpdateMulti = true;
            item->Graphic = multiGraphic;
        } else {
            // Serials can change their kind: an item that was a multi before drops its multi data
            // here.
            item->IsDamageable = kind == 3;
            item->IsMulti = false;
            item->MultiInfo.reset();
            item->Graphic = itemGraphic;
        }
        item->X = x;
        item->Y = y;
        item->Z = z;
        // The direction byte serves several fields: it is the light id, the direction and, for a
        // corpse, also the layer.
        item->LightID = direction;
        if (item->Graphic == CorpseGraphic)
            item->Layer = direction;
        item->FixHue(hue);
        // An amount of 0 stands for a single item.
        item->Amount = amount == 0 ? 1 : amount;
        item->Flags = flags;
        if (item->Direction != direction)
            item->Direction = direction;
        item->CheckGraphicChange();
    }

    if (created) {
        // Names are requested just for objects created by this packet, so later updates of the
        // same object do not click it again.
        const Profile* profile = CurrentProfile();
        if (profile && mobile && profile->ShowNewMobileNameIncoming)
            ObjectServices().SingleClick(world, serial);
        else if (profile && item && item->get_IsCorpse() && profile->ShowNewCorpseNameIncoming)
            ObjectServices().SingleClick(world, serial);
    }

    if (item) {
        // The server has placed the dropped item, so the drop is finished. This stands before the
        // ground test below, so it also takes effect for an item that is not on the ground.
        if (hold.Serial == serial && hold.DropSent) {
            hold.IsHeld = false;
            hold.DropSent = false;
        }
        // An item that is still not on the ground has no tile of its own to be linked to.
        if (!item->OnGround())
            return;
        item->IsPositionChanged = true;
        item->AddToTile(item->X, item->Y);
        const Profile* profile = CurrentProfile();
        if (item->get_IsCorpse() && profile && profile->AutoOpenCorpses && world.Player)
            world.Player->TryOpenCorpses();
        return;
    }

    // The item branch has returned, so mobile is set here.
    mobile->IsPositionChanged = true;
    if (mobile == world.Player.get())
        world.Player->OnPositionChanged();
    mobile->AddToTile(mobile->X, mobile->Y);
    // Status is requested once, on creation, and not again with each later step.
    if (created)
        ObjectServices().RequestMobileStatus(world, serial);
}

// Puts the player where the server says, without walking there: pending walking is denied first
// and the position is written afterwards. Both the 0x20 handler and player records inside a 0xF7
// list end here, and a serial other than the player's is ignored.
void WorldObjectPackets::UpdatePlayer(World& world, std::uint32_t serial, std::uint16_t graphic,
                                      std::uint8_t graphicIncrement, std::uint16_t hue, std::uint8_t flags,
                                      std::uint16_t x, std::uint16_t y, std::int8_t z,
                                      std::uint16_t /*reserved*/, std::uint8_t direction) {
    if (!world.Player || serial != world.Player->Serial)
        return;
    PlayerMobile& player = *world.Player;
    world.RangeCenter = {x, y};
    world.PlayerWalked = false;

    // Read before graphic and flags change, because SeasonOnDeathChange below needs the state from
    // before the packet.
    const bool wasDead = player.get_IsDead();
    player.CloseBank();
    if (player.Walker)
        player.Walker->WalkingFailed = false;

    player.Graphic = std::uint16_t(graphic + graphicIncrement);
    const auto facing = std::uint8_t(direction & 7);
    if (player.Direction != facing) {
        player.Direction = facing;
        player.TryOpenDoors();
    }
    player.FixHue(hue);
    player.Flags = flags;

    // Denying the walk comes before the coordinates are written, so the packet's X, Y and Z have
    // the last word whatever the walker does to the player.
    if (player.Walker)
        player.Walker->DenyWalk(0xFF, -1, -1, -1);
    ObjectServices().OnPlayerPlaced(world);
    SeasonOnDeathChange(world, wasDead, player.get_IsDead());

    if (player.Walker)
        player.Walker->ResyncSent = false;
    player.CloseRangedGumps();

    player.X = x;
    player.Y = y;
    player.Z = z;
    player.IsPositionChanged = true;
    player.OnPositionChanged();
    player.AddToTile(player.X, player.Y);
    player.UpdateAbilities();
}

// Puts one item into a container that must already exist, then tells the windows that show it.
// Hold, loop and old location are dealt with first, because each may end the call or remove
// objects; the item itself is fetched after that.
void WorldObjectPackets::AddItemToContainer(World& world, std::uint32_t serial, std::uint16_t graphic,
                                            std::uint16_t amount, std::uint16_t x, std::uint16_t y,
                                            std::uint16_t hue, std::uint32_t containerSerial) {
    ItemHold& hold = ObjectServices().Hold();
    // DropSent separates a drop the server has answered from an item still on the cursor, whose
    // hold stays.
    if (hold.Serial == serial && hold.DropSent) {
        Log::Trace("The dropped item arrived in its container: the hold is cleared");
        hold.Clear();
    }

    Entity* container = world.Get(containerSerial);
    if (!container) {
        Log::Warn("No container (" + std::to_string(containerSerial) + ") found");
        return;
    }
    if (RefuseLoop(world, containerSerial, serial))
        return;

    // A serial cannot be mobile and item at once, so the mobile gives way to the item. The player
    // is the exception, and then the item is refused.
    if (SerialHelper::IsMobile(serial) && world.Mobiles.count(serial)) {
        if (world.Player && world.Player->Serial == serial) {
            Log::Warn("AddItemToContainer refuses the player's serial as an item");
            return;
        }
        world.RemoveMobile(serial, true);
        Log::Warn("AddItemToContainer function adds mobile as Item");
    }
    // An item that moves from one container to another is removed and built anew; within the same
    // container it is reused. One that goes into a corpse and has a layer is also reused, since a
    // new object would lose the layer that CorpseEquipment gave it.
    if (const auto existing = world.Items.find(serial); existing != world.Items.end() && existing->second) {
        const Item& old = *existing->second;
        const auto* corpse = dynamic_cast<const Item*>(container);
        const bool intoCorpse = corpse && corpse->get_IsCorpse();
        if (!old.IsDestroyed && SerialHelper::IsValid(old.Container) && old.Container != containerSerial &&
            (!intoCorpse || old.Layer == 0))
            world.RemoveItem(serial, true);
    }
    // The removals above may have taken the container with them.
    container = world.Get(containerSerial);
    if (!container)
        return;

    // Layer is not written below, so a reused item keeps the one it had.
    Item& item = world.GetOrCreateItem(serial);
    item.Graphic = graphic;
    item.CheckGraphicChange();
    item.Amount = amount;
    item.FixHue(hue);
    item.X = x;
    item.Y = y;
    item.Z = 0;
    if (!world.PutIntoContainer(item, *container))
        return;

    // A wearer with an open trade gets the trade window refreshed in place of the paperdoll.
    if (SerialHelper::IsMobile(containerSerial)) {
        auto* wearer = dynamic_cast<Mobile*>(container);
        if (Item* box = wearer ? wearer->GetSecureTradeBox() : nullptr)
            Windows().Refresh(WindowKind::Trading, box->Serial);
        else
            Windows().Refresh(WindowKind::PaperDoll, containerSerial);
    } else if (auto* holder = dynamic_cast<Item*>(container)) {
        // Items in an open bulletin board are its messages, so the message summary is requested
        // from the server and no container window is refreshed.
        if (Windows().Find(WindowKind::BulletinBoard, containerSerial)) {
            NetClientExt::Send_BulletinBoardRequestMessageSummary(world.Net(), containerSerial, serial);
        } else {
            // A spellbook window for this serial takes precedence over a plain container window.
            std::shared_ptr<IWindowRegistry::Window> window =
                Windows().Find(WindowKind::Spellbook, containerSerial);
            if (!window)
                window = Windows().Find(WindowKind::Container, containerSerial);
            const Profile* profile = CurrentProfile();
            if (profile && profile->GridLootType > 0) {
                // The first item to arrive for the requested corpse or container opens the grid
                // window. Clearing the request keeps the following items from opening another;
                // they just refresh it.
                if (!Windows().Find(WindowKind::GridLoot, containerSerial) &&
                    RequestedGridLoot == containerSerial) {
                    Windows().Add(std::make_shared<PacketWindow>(WindowKind::GridLoot, containerSerial));
                    RequestedGridLoot = 0;
                }
                Windows().Refresh(WindowKind::GridLoot, containerSerial);
            }
            if (window) {
                // UpdateObject spares worn items marked as opened, so a container whose window is
                // showing is not removed when its wearer's equipment is sent again.
                holder->Opened = true;
                window->RequestUpdateContents();
            }
        }
    }
    // The container may itself be a trade box, whose window goes by the box's serial, so this
    // refresh is asked for in addition to those above.
    Windows().Refresh(WindowKind::Trading, containerSerial);
}

// With keepLayered, children that have a layer stay, which UpdateContainedItems uses to keep the
// equipment of a corpse. A null container is accepted and does nothing, so a failed lookup can be
// passed straight in.
void WorldObjectPackets::ClearContainerAndRemoveItems(World& world, Entity* container, bool keepLayered) {
    if (!container)
        return;
    // Serials first: each removal unlinks its item, so the first kept child ends up first.
    std::vector<std::uint32_t> doomed;
    for (LinkedObject* node = container->FirstChild; node; node = node->Next) {
        const auto* child = dynamic_cast<const Item*>(node);
        if (child && !(keepLayered && child->Layer != 0))
            doomed.push_back(child->Serial);
    }
    for (const std::uint32_t serial : doomed)
        world.RemoveItem(serial, true);
}

// Picks the action number that DisplayDeath hands to SetAnimation. Flags can override the type,
// and 0x20 is tested before 0x40: type 3 with flag 0x20 counts as type 0 and gives 2, or 3 when
// running. A type without a case gives 0.
std::uint8_t WorldObjectPackets::DeathAction(std::int32_t type, std::uint32_t flags, bool running) {
    if (flags & 0x20)
        type = 0;
    else if (flags & 0x40)
        type = 2;
    switch (type) {
    case 0:
    case 1:
        return running ? 3 : 2;
    case 2:
        // Either of these flags gives 2 whether running or not. Without them, 0x10000 decides:
        // type 2 with no flags gives 8, or 12 when running, and with 0x10000 it gives 2 or 3.
        if (flags & (0x2 | 0x8))
            return 2;
        if (!(flags & 0x10000))
            return running ? 12 : 8;
        return running ? 3 : 2;
    case 3:
    case 4:
        return running ? 22 : 21;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------
// Handlers.

void WorldObjectPackets::UpdateItem(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    // High bits of the serial, graphic, x and y announce optional fields. They must be tested and
    // masked off in reading order, since each one decides where the next field begins.
    std::uint32_t serial = reader.ReadUInt32BE();
    std::uint16_t amount = 1;
    std::uint16_t graphic = reader.ReadUInt16BE();
    std::uint8_t increment = 0;
    // A graphic of 0x8EED becomes 0x0EED, and an increment byte follows it.
    if (graphic & 0x8000) {
        graphic &= 0x7FFF;
        increment = reader.ReadUInt8();
    }
    // The amount is present just with this bit; otherwise it stays 1.
    if (serial & 0x80000000) {
        serial &= 0x7FFFFFFF;
        amount = reader.ReadUInt16BE();
    }
    std::uint16_t x = reader.ReadUInt16BE();
    std::uint8_t direction = 0;
    const bool hasDirection = (x & 0x8000) != 0;
    x &= 0x7FFF;
    std::uint16_t y = reader.ReadUInt16BE();
    // Both bits are saved before the mask removes them, because hue and flags come later, after z.
    // A y of 0xC064 means that both follow and that y is 0x0064, or 100.
    const bool hasHue = (y & 0x8000) != 0;
    const bool hasFlags = (y & 0x4000) != 0;
    y &= 0x3FFF;
    if (hasDirection)
        direction = reader.ReadUInt8();
    const std::int8_t z = reader.ReadInt8();
    const std::uint16_t hue = hasHue ? reader.ReadUInt16BE() : 0;
    const std::uint8_t flags = hasFlags ? reader.ReadUInt8() : 0;
    // Graphics from 0x4000 up are multis here. UpdateGameObject strips that bit again, so 0x4064
    // is stored as 0x0064.
    const std::uint8_t kind = graphic >= 0x4000 ? 2 : 0;
    UpdateGameObject(world, serial, graphic, increment, amount, x, y, z, direction, hue, flags, 0, kind);
}

void WorldObjectPackets::DeleteObject(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    if (serial == world.Player->Serial)
        return;
    Entity* entity = world.Get(serial);
    if (!entity)
        return;

    // Decided while the item's container and layer are still known, but acted on at the end, once
    // the item is gone.
    bool updateAbilities = false;
    auto* item = dynamic_cast<Item*>(entity);
    if (item && SerialHelper::IsValid(item->Container)) {
        // The root is the outermost holder, so an item inside a bag the player carries is found to
        // be the player's too.
        const std::uint32_t root = item->get_RootContainer();
        if (root == world.Player->Serial) {
            updateAbilities = item->Layer == 1 || item->Layer == 2;
            if (Item* box = world.Player->GetSecureTradeBox())
                Windows().Refresh(WindowKind::Trading, box->Serial);
        }
        ItemHold& hold = ObjectServices().Hold();
        // The mask drops the top bit, which DisplayDeath sets in the serials of dead bodies. The
        // hold ends just for an item directly on the player without a layer, not for one deeper in
        // a bag.
        if ((item->Container & 0x7FFFFFFF) == world.Player->Serial && item->Layer == 0) {
            hold.IsHeld = false;
            hold.DropSent = false;
        }
        if (item->Layer != 0)
            Windows().Refresh(WindowKind::PaperDoll, item->Container);
        Windows().Refresh(WindowKind::Container, item->Container);
        const auto* rootItem = dynamic_cast<const Item*>(world.Get(root));
        const Profile* profile = CurrentProfile();
        if (rootItem && rootItem->get_IsCorpse() && profile &&
            (profile->GridLootType == 1 || profile->GridLootType == 2))
            Windows().Refresh(WindowKind::GridLoot, root);
        // A deleted board message closes its own window and leaves the board's list. This needs
        // item->Container, so it comes before the item is unlinked.
        if (item->Graphic == BoardMessageGraphic) {
            Windows().Close(WindowKind::BulletinBoardItem, serial);
            if (const auto board = std::dynamic_pointer_cast<BulletinBoardWindow>(
                    Windows().Find(WindowKind::BulletinBoard, item->Container));
                board && !board->get_IsDisposed())
                board->RemoveEntry(serial);
        }
    }

    // A body with a corpse record, made by DisplayDeath, is not removed here; the window updates
    // above have already been requested.
    if (world.CorpseManager && world.CorpseManager->Exists(0, serial))
        return;

    if (SerialHelper::IsMobile(serial)) {
        world.RemoveMobile(serial, true);
        return;
    }
    if (!item)
        return;
    // The house goes by the same serial as its multi, so its record is removed along with the
    // item.
    if (item->IsMulti && world.HouseManager)
        world.HouseManager->Remove(serial);
    // The item is unlinked from its holder before it is removed. A multi without a holder
    // refreshes the mini map instead.
    if (Entity* container = world.Get(item->Container)) {
        container->Remove(item);
        if (item->Layer != 0)
            Windows().Refresh(WindowKind::PaperDoll, container->Serial);
    } else if (item->IsMulti) {
        world.Services().RefreshMiniMap();
    }
    world.RemoveItem(serial, true);
    // Runs after the removal, so the abilities are worked out without the deleted item.
    if (updateAbilities)
        world.Player->UpdateAbilities();
}

// Reads the 0x20 fields and passes them to the shared overload. The byte after the graphic and the
// word after y are consumed just to keep the later fields in place, and 0 is passed for both.
void WorldObjectPackets::UpdatePlayer(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint16_t graphic = reader.ReadUInt16BE();
    (void)reader.ReadUInt8();
    const std::uint16_t hue = reader.ReadUInt16BE();
    const std::uint8_t flags = reader.ReadUInt8();
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    (void)reader.ReadUInt16BE();
    const std::uint8_t direction = reader.ReadUInt8();
    const std::int8_t z = reader.ReadInt8();
    UpdatePlayer(world, serial, graphic, 0, hue, flags, x, y, z, 0, direction);
}

// Adds a single record and leaves the container's other contents alone, unlike
// UpdateContainedItems, which clears them first.
void WorldObjectPackets::UpdateContainedItem(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const ContainedItem r = ReadContainedItem(world, reader);
    // Cut short: the dispatcher reports it; nothing is done on default fields.
    if (reader.IsFailed())
        return;
    AddItemToContainer(world, r.serial, r.graphic, r.amount, r.x, r.y, r.hue, r.container);
}

void WorldObjectPackets::EquipItem(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint16_t graphic = reader.ReadUInt16BE();
    // The increment is signed here: graphic 0x0F00 with a byte of 0xFF gives 0x0EFF.
    const std::int8_t increment = reader.ReadInt8();
    const std::uint8_t layer = reader.ReadUInt8();
    const std::uint32_t wearerSerial = reader.ReadUInt32BE();
    const std::uint16_t hue = reader.ReadUInt16BE();
    // Cut short: the dispatcher reports it; nothing is done on default fields.
    if (reader.IsFailed())
        return;
    if (RefuseLoop(world, wearerSerial, serial))
        return;

    Item& item = world.GetOrCreateItem(serial);
    // A graphic of 0 marks an item that has just been created and has nothing to be taken off
    // from.
    if (item.Graphic != 0 && item.Layer != BackpackLayer)
        world.RemoveItemFromContainer(item);
    if (SerialHelper::IsValid(item.Container)) {
        Windows().Refresh(WindowKind::Container, item.Container);
        Windows().Refresh(WindowKind::PaperDoll, item.Container);
    }
    item.Graphic = std::uint16_t(graphic + increment);
    item.Layer = layer;
    item.FixHue(hue);
    item.Amount = 1;
    // If the wearer is not known yet, the item is taken from its old holder and just keeps the
    // wearer's serial in Container, without being linked to an object.
    if (Entity* wearer = world.Get(wearerSerial))
        world.PutIntoContainer(item, *wearer);
    else if (item.Container != wearerSerial) {
        world.RemoveItemFromContainer(item);
        item.Container = wearerSerial;
    }
    item.CheckGraphicChange();
    if (layer < 25 && SerialHelper::IsValid(wearerSerial))
        Windows().Refresh(WindowKind::PaperDoll, wearerSerial);
    if (wearerSerial == world.Player->Serial && (layer == 1 || layer == 2))
        world.Player->UpdateAbilities();
}

// Replaces the contents of a container with the listed items. The container is taken from the
// first record, so a packet without records clears nothing.
void WorldObjectPackets::UpdateContainedItems(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint16_t count = reader.ReadUInt16BE();
    // Whole records alone are read: with 100 bytes left at 20 each and 7 announced, 5 are applied
    // and the shortage is logged.
    const std::int64_t whole = Remaining(reader) / ContainedItemSize(world);
    if (whole < count)
        Log::Warn(fmt::format("Items in containers: {} records announced, {} present", count, whole));
    const std::int64_t records = std::min<std::int64_t>(count, whole);
    for (std::int64_t i = 0; i < records; ++i) {
        const ContainedItem r = ReadContainedItem(world, reader);
        // Clearing happens once, before the first item is added; doing it later would remove items
        // from this same packet. A corpse keeps its layered children.
        if (i == 0) {
            Entity* container = world.Get(r.container);
            const auto* corpse = dynamic_cast<const Item*>(container);
            ClearContainerAndRemoveItems(world, container, corpse && corpse->get_IsCorpse());
        }
        AddItemToContainer(world, r.serial, r.graphic, r.amount, r.x, r.y, r.hue, r.container);
    }
}

// Updates a mobile that is already known and does not create one; an unknown serial is dropped.
void WorldObjectPackets::UpdateCharacter(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    auto* mobile = dynamic_cast<Mobile*>(world.Get(serial));
    if (!mobile)
        return;
    const std::uint16_t graphic = reader.ReadUInt16BE();
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    const std::int8_t z = reader.ReadInt8();
    const std::uint8_t direction = reader.ReadUInt8();
    const std::uint16_t hue = reader.ReadUInt16BE();
    const std::uint8_t flags = reader.ReadUInt8();
    // Set before the branch, so it reaches the player as well as other mobiles.
    mobile->Notoriety = reader.ReadUInt8();
    // For the player the packet's position and direction are ignored, and just the looks are taken
    // over.
    if (mobile == world.Player.get()) {
        mobile->Flags = flags;
        mobile->Graphic = graphic;
        mobile->CheckGraphicChange();
        mobile->FixHue(hue);
        return;
    }
    UpdateGameObject(world, serial, graphic, 0, 0, x, y, z, direction, hue, flags, 0, 1);
}

void WorldObjectPackets::UpdateObject(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    // The id is the packet's first byte, so the reader goes back for it and then returns to where
    // it stood. The two ids differ in length before the equipment list.
    const std::int32_t start = reader.Position();
    reader.Seek(0);
    const std::uint8_t id = reader.ReadUInt8();
    reader.Seek(start);
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint16_t graphic = reader.ReadUInt16BE();
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    const std::int8_t z = reader.ReadInt8();
    const std::uint8_t direction = reader.ReadUInt8();
    const std::uint16_t hue = reader.ReadUInt16BE();
    const std::uint8_t flags = reader.ReadUInt8();
    const std::uint8_t notoriety = reader.ReadUInt8();
    // The longer packet has six more bytes here, which must be passed over before the first
    // equipment serial.
    if (id == 0xD3)
        reader.Skip(6);

    PlayerMobile& player = *world.Player;
    const bool isPlayer = serial == player.Serial;
    const bool wasDead = player.get_IsDead();
    // The player's looks are updated, but not the position. The old death state was read just
    // above for the season check at the end.
    if (isPlayer) {
        player.Graphic = graphic;
        player.CheckGraphicChange();
        player.FixHue(hue);
        player.Flags = flags;
    } else {
        UpdateGameObject(world, serial, graphic, 0, 0, x, y, z, direction, hue, flags, 0, 0);
    }

    // Looked up again because UpdateGameObject may have created the object just now.
    Entity* object = world.Get(serial);
    if (!object)
        return;
    // The equipment list below replaces the old one, so what was worn before goes first, apart
    // from opened items and the backpack. Serials are collected beforehand because a removal
    // unlinks the node the walk stands on.
    std::vector<std::uint32_t> stale;
    for (LinkedObject* node = object->FirstChild; node; node = node->Next)
        if (const auto* child = dynamic_cast<const Item*>(node);
            child && !child->Opened && child->Layer != BackpackLayer)
            stale.push_back(child->Serial);
    for (const std::uint32_t child : stale)
        world.RemoveItem(child, true);
    if (auto* mobile = dynamic_cast<Mobile*>(object)) {
        mobile->Notoriety = notoriety;
        Windows().Refresh(WindowKind::PaperDoll, serial);
    }

    // Newer clients get a hue with each record, and the graphic keeps its 16 bits. Older ones mark
    // a hue with the top bit: 0x9515 becomes graphic 0x1515 followed by a hue.
    const bool hueAlways = world.Services().ClientVersion() >= EquipmentHueVersion;
    // Four bytes are the least that can hold a serial, and a serial of 0 ends the list early.
    while (Remaining(reader) >= 4) {
        const std::uint32_t itemSerial = reader.ReadUInt32BE();
        if (itemSerial == 0)
            break;
        std::uint16_t itemGraphic = reader.ReadUInt16BE();
        const std::uint8_t layer = reader.ReadUInt8();
        std::uint16_t itemHue = 0;
        bool hasHue = hueAlways;
        if (!hueAlways && (itemGraphic & 0x8000)) {
            itemGraphic &= 0x7FFF;
            hasHue = true;
        }
        if (hasHue)
            itemHue = reader.ReadUInt16BE();
        // A record cut by the packet's end is not applied.
        if (reader.Position() > reader.Length()) {
            Log::Warn("Mobile incoming: equipment record cut short");
            break;
        }
        // The record has been read in full by now, so skipping it leaves the reader at the next
        // one.
        if (RefuseLoop(world, serial, itemSerial))
            continue;
        Item& item = world.GetOrCreateItem(itemSerial);
        item.Graphic = itemGraphic;
        item.FixHue(itemHue);
        item.Amount = 1;
        item.Layer = layer;
        world.PutIntoContainer(item, *object);
        item.CheckGraphicChange();
    }

    // Left until the equipment is in place, since the abilities are also updated elsewhere when
    // layers 1 and 2 change.
    if (isPlayer) {
        SeasonOnDeathChange(world, wasDead, player.get_IsDead());
        Windows().Refresh(WindowKind::PaperDoll, serial);
        player.UpdateAbilities();
    }
}

// Gives a corpse's items their layers and links them to it. Graphic, hue and amount are not in
// this packet; AddItemToContainer sets them and leaves the layer as it is.
void WorldObjectPackets::CorpseEquipment(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint32_t corpseSerial = reader.ReadUInt32BE();
    auto* corpse = dynamic_cast<Item*>(world.Get(corpseSerial));
    if (!corpse || !corpse->get_IsCorpse())
        return;
    // A record is five bytes, layer and serial. A closing zero byte alone at the end is too short
    // for one and ends the loop just as well.
    while (Remaining(reader) >= 5) {
        const std::uint8_t layer = reader.ReadUInt8();
        if (layer == 0)
            break;
        const std::uint32_t serial = reader.ReadUInt32BE();
        // Layers arrive one too high so that 0 can end the list: 0x16 is the backpack layer 0x15.
        // The serial is already read, so skipping keeps the reader in step.
        if (layer - 1 == BackpackLayer)
            continue;
        if (RefuseLoop(world, corpseSerial, serial))
            continue;
        Item& item = world.GetOrCreateItem(serial);
        item.Layer = std::uint8_t(layer - 1);
        world.PutIntoContainer(item, *corpse);
    }
}

// Moves a living mobile to its serial with the top bit set, so 0x00001234 becomes 0x80001234. The
// old serial is then free while the body plays its death animation. The player's own serial is
// turned away.
void WorldObjectPackets::DisplayDeath(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint32_t corpseSerial = reader.ReadUInt32BE();
    const bool running = reader.ReadUInt32BE() != 0;
    // A body already under its dead serial is no living mobile to die again.
    const auto found = SerialHelper::IsMobile(serial) ? world.Mobiles.find(serial) : world.Mobiles.end();
    if (found == world.Mobiles.end() || !found->second || found->second->IsDestroyed ||
        (world.Player && serial == world.Player->Serial))
        return;

    // Done while the mobile still has its living serial, by which the bar is named.
    world.Services().CloseHealthBarOnDeath(serial);
    const std::uint32_t deadSerial = serial | 0x80000000;
    // This copy of the pointer keeps the mobile alive while it is in the table under neither
    // serial.
    std::shared_ptr<Mobile> mobile = found->second;
    // The body of an earlier death of this serial may still be falling: it ends now, with its
    // equipment and its corpse record, instead of being dropped from the table while its items
    // still name it.
    if (world.Mobiles.contains(deadSerial)) {
        if (world.CorpseManager)
            world.CorpseManager->Remove(0, deadSerial);
        world.RemoveMobile(deadSerial, true);
    }
    world.Mobiles.erase(found);
    // Items name their holder by serial, so they must follow the change, or they would still point
    // to the living mobile.
    for (LinkedObject* node = mobile->FirstChild; node; node = node->Next)
        if (auto* item = dynamic_cast<Item*>(node))
            item->Container = deadSerial;
    // The mobile's own serial and its key in the table must agree, so both change together.
    mobile->Serial = deadSerial;
    world.Mobiles[deadSerial] = mobile;

    // Ties the corpse to the body. DeleteObject looks for this record and leaves the body alone
    // while it exists.
    if (SerialHelper::IsValid(corpseSerial) && world.CorpseManager)
        world.CorpseManager->Add(corpseSerial, deadSerial, mobile->Direction, running);

    ITextureCaches& textures = world.Services().Textures();
    // A copy is converted, so finding the animation type does not alter the mobile's own graphic.
    std::uint16_t body = mobile->Graphic;
    textures.ConvertBodyIfNeeded(body, false);
    AnimationGroupsType type = AnimationGroupsType::Unknown;
    AnimationFlags flags = AnimationFlags::None;
    textures.GetBodyRecord(body, type, flags);
    mobile->SetAnimation(DeathAction(std::int32_t(type), std::uint32_t(flags), running), 0, 5, 1);
    mobile->FrameIndex = 0;

    const Profile* profile = CurrentProfile();
    if (profile && profile->AutoOpenCorpses && world.Player)
        world.Player->TryOpenCorpses();
}

void WorldObjectPackets::UpdateItemE8(World& world, StackDataReader& reader) {
    ReadItemE8(world, reader, false);
}

// Reads one record for both 0xF3 and the 0xF7 list. The inList flag settles how the long form is
// recognised and whether a record about the player is applied.
void WorldObjectPackets::ReadItemE8(World& world, StackDataReader& reader, bool inList) {
    if (!world.Player)
        return;
    (void)reader.ReadUInt16BE();
    const std::uint8_t kind = reader.ReadUInt8();
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint16_t graphic = reader.ReadUInt16BE();
    const std::uint8_t increment = reader.ReadUInt8();
    const std::uint16_t amount = reader.ReadUInt16BE();
    const std::uint16_t secondAmount = reader.ReadUInt16BE();
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    const std::int8_t z = reader.ReadInt8();
    const std::uint8_t direction = reader.ReadUInt8();
    const std::uint16_t hue = reader.ReadUInt16BE();
    const std::uint8_t flags = reader.ReadUInt8();
    // In a list the long form goes by the version: the next record's bytes are not this one's.
    const bool longForm =
        inList ? world.Services().ClientVersion() >= LongItemE8Version : Remaining(reader) >= 2;
    // The two extra bytes are not used, but in a list the next record starts after them.
    if (longForm)
        (void)reader.ReadUInt16BE();

    // A record about the player is applied just inside a list, where it places the player at once;
    // on its own it is ignored.
    if (serial == world.Player->Serial) {
        if (inList)
            UpdatePlayer(world, serial, graphic, 0, hue, flags, x, y, z, 0, direction);
        return;
    }
    // Kind goes on as read: 2 makes the item a multi and 3 makes it damageable.
    UpdateGameObject(world, serial, graphic, increment, amount, x, y, z, direction, hue, flags, secondAmount,
                     kind);
    const auto* item = dynamic_cast<const Item*>(world.Get(serial));
    const Profile* profile = CurrentProfile();
    if (item && item->get_IsCorpse() && profile && profile->AutoOpenCorpses)
        world.Player->TryOpenCorpses();
}

void WorldObjectPackets::BoatMoving(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    const auto* boat = dynamic_cast<const Item*>(world.Get(serial));
    if (!boat || !world.BoatMovingManager)
        return;
    const std::uint8_t speed = reader.ReadUInt8();
    const std::uint8_t movingDirection = reader.ReadUInt8() & 7;
    const std::uint8_t facingDirection = reader.ReadUInt8() & 7;
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    // The height is sent as a word of which the low byte counts, taken as signed: 0xFFFB gives
    // 0xFB, or -5.
    const auto z = std::int8_t(reader.ReadUInt16BE() & 0xFF);
    const std::uint16_t count = reader.ReadUInt16BE();
    // The boat's own step is added before the objects aboard, which are then pushed under the
    // boat's serial.
    world.BoatMovingManager->AddStep(serial, speed, movingDirection, facingDirection, x, y, z);

    // Serial, x, y and height take 4+2+2+2 bytes. With 34 bytes left, 3 whole records are read and
    // the remaining 4 bytes are not touched.
    constexpr std::int32_t RecordSize = 10;
    const std::int64_t whole = Remaining(reader) / RecordSize;
    if (whole < count)
        Log::Warn(fmt::format("Boat moving: {} records announced, {} present", count, whole));
    const std::int64_t records = std::min<std::int64_t>(count, whole);
    for (std::int64_t i = 0; i < records; ++i) {
        const std::uint32_t aboard = reader.ReadUInt32BE();
        const std::uint16_t ax = reader.ReadUInt16BE();
        const std::uint16_t ay = reader.ReadUInt16BE();
        const auto az = std::int8_t(reader.ReadUInt16BE() & 0xFF);
        // The range centre follows the player aboard to the new position, before the lookup that
        // may skip the record.
        if (world.Player && aboard == world.Player->Serial)
            world.RangeCenter = {ax, ay};
        if (!world.Get(aboard))
            continue;
        // The offset is boat minus object: a boat at x 1000 and an object at 998 give 2. An
        // object's place is therefore the boat's position minus the offset.
        world.BoatMovingManager->PushItemToList(serial, aboard, std::int32_t(x) - ax, std::int32_t(y) - ay,
                                                std::int8_t(z - az));
    }
}

void WorldObjectPackets::PacketList(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    const std::uint16_t count = reader.ReadUInt16BE();
    const std::int32_t body = ItemE8Body + (world.Services().ClientVersion() >= LongItemE8Version ? 2 : 0);
    for (std::uint16_t i = 0; i < count; ++i) {
        // Checked before the id is read, so a record cut short is not applied in part. Those
        // before it have already taken effect.
        if (Remaining(reader) < 1 + body) {
            Log::Warn(fmt::format("Packet list: {} records announced, {} present", count, i));
            return;
        }
        const std::uint8_t id = reader.ReadUInt8();
        // The length of another packet is not known here, so the start of the next record cannot
        // be found and the rest of the list is dropped.
        if (id != 0xF3) {
            Log::Warn(fmt::format("Unknown packet ID: [0x{:02X}] in 0xF7", id));
            return;
        }
        ReadItemE8(world, reader, true);
    }
}
