// StatusPackets: the status packets: full and short status, hits, mana and stamina, health-bar
// flags, names, skills with their definitions, damage, the death screen, the swing turn, war mode
// and the attack target.
#include "packets/StatusPackets.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/clilocs/SkillsLoader.h"
#include "base/io/StackDataReader.h"
#include "base/text/Format.h"
#include "base/text/ResGeneral.h"
#include "config/ProfileManager.h"
#include "game/DirectionHelper.h"
#include "game/EoAssist.h"
#include "game/GameActions.h"
#include "game/Pathfinder.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "game/managers/TargetManager.h"
#include "game/managers/WalkerManager.h"
#include "game/managers/WorldMapEntityManager.h"
#include "game/managers/WorldTextManager.h"
#include "packets/PacketHandlers.h"
#include "packets/PacketWindow.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarSky.h"

namespace {

// Turns the server's status messages into changes of the world's entities, the player, the last
// attack target and the skills window. Register binds the packet ids to the methods, which read
// big-endian fields in wire order; those that change an entity look it up by serial first and
// leave it alone when the world does not know it. Arriving hits go through HitsArrived, and
// changes of the player's own bars are signalled to the assistant window if there is one.
// AttackCharacter and Warmode set the state that Swing checks later, before it turns the player.
// The order of the reads is the packet layout, so moving one shifts the fields after it.
constexpr std::uint32_t LargeWeightVersionAbove = 0x05000060; // 5.0.0.96
constexpr std::uint32_t HealthBarVersion = 0x05000061;        // 5.0.0.97
constexpr std::uint32_t PoisonedFlagVersion = 0x07000000;     // 7.0.0.0
constexpr std::uint16_t StatChangeHue = 0x170;
constexpr std::uint16_t SkillChangeHue = 0x58;
constexpr std::uint8_t SystemMessage = 1;
constexpr std::uint8_t MessageFont = 3;
// In the unit of world.Now(), which DeathScreen adds it to.
constexpr std::uint32_t DeathScreenTime = 1500;
// Swing leaves the player's direction alone until more than this time has passed since the last
// step request.
constexpr std::int64_t SwingTurnPause = 2000;
constexpr WindowKind SkillsWindowKind = WindowKind::Skills;

// The serial's range is checked before the lookup, and the cast then yields null both for an
// unknown serial and for an entity of another type. Callers need one null check for the three
// cases.
Mobile* FindMobile(World& world, std::uint32_t serial) {
    return SerialHelper::IsMobile(serial) ? dynamic_cast<Mobile*>(world.Get(serial)) : nullptr;
}

// Stores both values and moves a pending request on from 1 to 2. Other states of HitsRequest stay
// as they are, so hits that arrive without a request do not look like an answer to one.
void HitsArrived(Entity& entity, std::uint16_t hitsMax, std::uint16_t hits) {
    entity.HitsMax = hitsMax;
    entity.Hits = hits;
    if (entity.HitsRequest == 1)
        entity.HitsRequest = 2;
}

// Null unless the assistant exists and the entity is the player's own object; the comparison is by
// address, not by serial. Callers test the result, so updates for other mobiles signal nothing.
EoAssist::CustomWindow* AssistantWindow(World& world, const Entity& entity) {
    return world.EoAssist && &entity == world.Player.get() ? world.EoAssist->get_CustomWindow() : nullptr;
}

void Print(World& world, const std::u16string& text, std::uint16_t hue) {
    GameActions::Print(world, text, hue, SystemMessage, MessageFont, false);
}

// Both values are widened to signed before the subtraction, so a loss prints as a negative number:
// 100 before and 95 now gives -5. An unchanged stat prints nothing.
void PrintStatChange(World& world, const std::u16string& stat, std::uint16_t before, std::uint16_t now) {
    if (before == now)
        return;
    Print(world,
          Format::Composite(ResGeneral::get_Your0HasChangedBy1ItIsNow2(), stat,
                            static_cast<std::int32_t>(now) - static_cast<std::int32_t>(before), now),
          StatChangeHue);
}

// The skills form's records: 1-based ids for the kinds 0x00 and 0x02, a cap for 0x01 to 0x03 and
// 0xDF, one record for the single changes 0xFF and 0xDF.
bool OneBasedIds(std::uint8_t kind) {
    return kind == 0x00 || kind == 0x02;
}
bool HasCap(std::uint8_t kind) {
    return (kind >= 0x01 && kind <= 0x03) || kind == 0xDF;
}
// 0xDF is in this set and in HasCap, so its one record carries a cap, while the record of 0xFF has
// none. Neither kind is 1-based, so their ids are used as sent.
bool SingleChange(std::uint8_t kind) {
    return kind == 0xFF || kind == 0xDF;
}

} // namespace

// Keeps references, so the registry and both slots must outlive this object. The slots are
// dereferenced at each use, not here.
StatusPackets::StatusPackets(IWindowRegistry& windows,
                             const PacketServiceSlot<ISessionPacketServices>& session,
                             const PacketServiceSlot<IProductPacketServices>& product)
    : windows_(windows), session_(session), product_(product) {}

// The table gets this object together with the member pointers, so the object has to live as long
// as the table may dispatch to it.
void StatusPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0x0B, *this, &StatusPackets::Damage);
    handlers.Add(0x11, *this, &StatusPackets::CharacterStatus);
    // 0x16 and 0x17 share one handler, which reads the id back from the packet to tell them apart.
    handlers.Add(0x16, *this, &StatusPackets::NewHealthbarUpdate);
    handlers.Add(0x17, *this, &StatusPackets::NewHealthbarUpdate);
    handlers.Add(0x2C, *this, &StatusPackets::DeathScreen);
    handlers.Add(0x2D, *this, &StatusPackets::MobileAttributes);
    handlers.Add(0x2F, *this, &StatusPackets::Swing);
    handlers.Add(0x3A, *this, &StatusPackets::UpdateSkills);
    handlers.Add(0x72, *this, &StatusPackets::Warmode);
    handlers.Add(0x98, *this, &StatusPackets::UpdateName);
    handlers.Add(0xA1, *this, &StatusPackets::UpdateHitpoints);
    handlers.Add(0xA2, *this, &StatusPackets::UpdateMana);
    handlers.Add(0xA3, *this, &StatusPackets::UpdateStamina);
    handlers.Add(0xAA, *this, &StatusPackets::AttackCharacter);
}

// The packet is layered: name and hits suit a plain entity, the next bytes need a mobile, and the
// stats after them are read for the player alone. The kind byte says how many more blocks follow;
// 0 ends the packet there.
void StatusPackets::CharacterStatus(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    Entity* entity = world.Get(serial);
    if (!entity)
        return;
    // Kept because the name is overwritten on the next line, and the window title is set further
    // down only if the name really changed.
    const std::u16string oldName = entity->Name;
    entity->Name = reader.ReadRawString(30);
    // Here the current hits come before the maximum, the reverse of MobileAttributes and
    // UpdateHitpoints. The first read has its own statement because C++ does not fix the order in
    // which two arguments of one call are evaluated.
    const std::uint16_t hits = reader.ReadUInt16BE();
    HitsArrived(*entity, reader.ReadUInt16BE(), hits);

    Mobile* mobile = FindMobile(world, serial);
    if (!mobile)
        return;
    mobile->IsRenamable = reader.ReadUInt8() != 0;
    const std::uint8_t kind = reader.ReadUInt8();
    if (kind == 0)
        return;
    mobile->IsFemale = reader.ReadUInt8() != 0;
    if (mobile != world.Player.get())
        return;

    // This is the same object as mobile and entity, so player.Name already holds the new name and
    // is compared with the saved one.
    PlayerMobile& player = *world.Player;
    if (!player.Name.empty() && player.Name != oldName)
        SessionServices().SetWindowTitle(player.Name);
    // The three stats wait in locals so that the player still holds the old values when the change
    // messages are printed.
    const std::uint16_t strength = reader.ReadUInt16BE();
    const std::uint16_t dexterity = reader.ReadUInt16BE();
    const std::uint16_t intelligence = reader.ReadUInt16BE();
    player.Stamina = reader.ReadUInt16BE();
    player.StaminaMax = reader.ReadUInt16BE();
    player.Mana = reader.ReadUInt16BE();
    player.ManaMax = reader.ReadUInt16BE();
    player.Gold = reader.ReadUInt32BE();
    player.PhysicalResistance = reader.ReadUInt16BE();
    player.Weight = reader.ReadUInt16BE();

    const Profile* profile = ProfileManager::Current.get();
    // An old strength of 0 is taken as no status so far. Without this test the first status would
    // report the whole stats as gains, such as +100 strength.
    if (player.Strength != 0 && profile && profile->ShowStatsChangedMessage) {
        PrintStatChange(world, ResGeneral::get_Strength(), player.Strength, strength);
        PrintStatChange(world, ResGeneral::get_Dexterity(), player.Dexterity, dexterity);
        PrintStatChange(world, ResGeneral::get_Intelligence(), player.Intelligence, intelligence);
    }
    player.Strength = strength;
    player.Dexterity = dexterity;
    player.Intelligence = intelligence;

    // From kind 5 on, the server sends the weight limit and the race, and a race of 0 is stored as
    // 1. Lower kinds carry no limit, so it is worked out from strength by a formula that depends
    // on the client version.
    if (kind >= 5) {
        player.WeightMax = reader.ReadUInt16BE();
        const std::uint8_t race = reader.ReadUInt8();
        player.Race = race == 0 ? 1 : race;
    } else if (world.Services().ClientVersion() > LargeWeightVersionAbove) {
        // Integer division comes first, so an odd point of strength adds nothing: 100 and 101 both
        // give 50 * 7 + 40 = 390. The older formula below gives 425 for 100.
        player.WeightMax = static_cast<std::uint16_t>(strength / 2 * 7 + 40);
    } else {
        player.WeightMax = static_cast<std::uint16_t>(strength * 4 + 25);
    }
    // The blocks are not in the order of their kinds: the one for kind 5 precedes those for 3 and
    // 4 on the wire. Sorting these tests by number would misread the packet.
    if (kind >= 3) {
        player.StatsCap = reader.ReadUInt16BE();
        player.Followers = reader.ReadUInt8();
        player.FollowersMax = reader.ReadUInt8();
    }
    if (kind >= 4) {
        // The order of the pointers is the wire order, since one 16-bit field is read into each in
        // turn. A new field has to go in at its place in the packet, and the same holds for the
        // longer list below.
        for (std::uint16_t* value :
             {&player.FireResistance, &player.ColdResistance, &player.PoisonResistance,
              &player.EnergyResistance, &player.Luck, &player.DamageMin, &player.DamageMax})
            *value = reader.ReadUInt16BE();
        player.TithingPoints = reader.ReadUInt32BE();
    }
    if (kind >= 6)
        for (std::uint16_t* value :
             {&player.MaxPhysicalResistance, &player.MaxFireResistance, &player.MaxColdResistance,
              &player.MaxPoisonResistance, &player.MaxEnergyResistance, &player.DefenseChanceIncrease,
              &player.MaxDefenseChanceIncrease, &player.HitChanceIncrease, &player.SwingSpeedIncrease,
              &player.DamageIncrease, &player.LowerReagentCost, &player.SpellDamageIncrease,
              &player.FasterCastRecovery, &player.FasterCasting, &player.LowerManaCost})
            *value = reader.ReadUInt16BE();

    if (EoAssist::CustomWindow* assistant = AssistantWindow(world, player)) {
        assistant->SignalHitsUpdate();
        assistant->SignalStaminaUpdate();
        assistant->SignalManaUpdate();
    }
}

void StatusPackets::NewHealthbarUpdate(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    // The position is saved and restored around the look at the id in byte 0, so the reads below
    // go on where the dispatcher left the reader.
    const std::int32_t at = reader.Position();
    reader.Seek(0);
    const std::uint8_t id = reader.ReadUInt8();
    reader.Seek(at);
    const std::uint32_t version = world.Services().ClientVersion();
    if (id == 0x16 && version < HealthBarVersion)
        return;
    Mobile* mobile = FindMobile(world, reader.ReadUInt32BE());
    if (!mobile)
        return;
    const std::uint16_t count = reader.ReadUInt16BE();
    // The count is the server's, so a failed read ends the loop too and a large count in a short
    // packet does not keep it running.
    for (std::uint16_t i = 0; i < count && !reader.IsFailed(); ++i) {
        const std::uint16_t kind = reader.ReadUInt16BE();
        const bool enabled = reader.ReadUInt8() != 0;
        // Sets or clears one bit and keeps the others: flags 0x05 with flag 0x04 disabled become
        // 0x01. The cast is needed because the bit operators work on int.
        const auto setFlag = [&](std::uint8_t flag) {
            mobile->Flags = static_cast<std::uint8_t>(enabled ? mobile->Flags | flag : mobile->Flags & ~flag);
        };
        if (kind == 1) {
            if (version >= PoisonedFlagVersion)
                mobile->PoisonedFlag = enabled;
            else
                setFlag(Mobile::PoisonedOrFlyingFlag);
        } else if (kind == 2) {
            setFlag(Mobile::YellowBarFlag);
        }
    }
}

void StatusPackets::MobileAttributes(World& world, StackDataReader& reader) {
    const std::uint32_t serial = reader.ReadUInt32BE();
    Entity* entity = world.Get(serial);
    if (!entity)
        return;
    // The maximum comes first on the wire. Reading it in its own statement fixes the order, which
    // two reads inside one argument list would leave open.
    const std::uint16_t hitsMax = reader.ReadUInt16BE();
    HitsArrived(*entity, hitsMax, reader.ReadUInt16BE());
    Mobile* mobile = FindMobile(world, serial);
    if (!mobile)
        return;
    mobile->ManaMax = reader.ReadUInt16BE();
    mobile->Mana = reader.ReadUInt16BE();
    mobile->StaminaMax = reader.ReadUInt16BE();
    mobile->Stamina = reader.ReadUInt16BE();
    if (EoAssist::CustomWindow* assistant = AssistantWindow(world, *mobile)) {
        assistant->SignalHitsUpdate();
        assistant->SignalStaminaUpdate();
        assistant->SignalManaUpdate();
    }
}

void StatusPackets::UpdateHitpoints(World& world, StackDataReader& reader) {
    Entity* entity = world.Get(reader.ReadUInt32BE());
    if (!entity)
        return;
    const std::uint16_t hitsMax = reader.ReadUInt16BE();
    HitsArrived(*entity, hitsMax, reader.ReadUInt16BE());
    if (EoAssist::CustomWindow* assistant = AssistantWindow(world, *entity))
        assistant->SignalHitsUpdate();
}

void StatusPackets::UpdateMana(World& world, StackDataReader& reader) {
    Mobile* mobile = FindMobile(world, reader.ReadUInt32BE());
    if (!mobile)
        return;
    mobile->ManaMax = reader.ReadUInt16BE();
    mobile->Mana = reader.ReadUInt16BE();
    if (EoAssist::CustomWindow* assistant = AssistantWindow(world, *mobile))
        assistant->SignalManaUpdate();
}

void StatusPackets::UpdateStamina(World& world, StackDataReader& reader) {
    Mobile* mobile = FindMobile(world, reader.ReadUInt32BE());
    if (!mobile)
        return;
    mobile->StaminaMax = reader.ReadUInt16BE();
    mobile->Stamina = reader.ReadUInt16BE();
    if (EoAssist::CustomWindow* assistant = AssistantWindow(world, *mobile))
        assistant->SignalStaminaUpdate();
}

void StatusPackets::UpdateName(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    std::u16string name = reader.ReadRawString();
    // The map's entry is renamed before the entity lookup, since the map may hold a serial the
    // world does not know. An empty name leaves the map's entry as it was.
    if (world.WorldMapEntityManager && !name.empty()) {
        const auto found = world.WorldMapEntityManager->Entities.find(serial);
        if (found != world.WorldMapEntityManager->Entities.end())
            found->second.Name = name;
    }
    Entity* entity = world.Get(serial);
    if (!entity)
        return;
    // The name is moved away here, so the map's copy has to be made before. The exchange hands
    // back the old name for the title check below.
    const std::u16string oldName = std::exchange(entity->Name, std::move(name));
    if (entity == world.Player.get() && !entity->Name.empty() && entity->Name != oldName)
        SessionServices().SetWindowTitle(entity->Name);
    Windows().Refresh(WindowKind::NameOverhead, serial);
}

void StatusPackets::UpdateSkills(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    const std::uint8_t kind = reader.ReadUInt8();
    // This kind carries definitions instead of values. An entry's position in the packet becomes
    // its id, and an entry cut short is dropped together with the rest while the complete ones
    // before it are still used. The player's own skill values are not touched.
    if (kind == 0xFE) {
        const std::uint16_t count = reader.ReadUInt16BE();
        std::vector<std::shared_ptr<SkillEntry>> definitions;
        for (std::int32_t i = 0; i < count; ++i) {
            const bool clickable = reader.ReadUInt8() != 0;
            const std::uint8_t length = reader.ReadUInt8();
            std::u16string name = reader.ReadRawString(length);
            if (reader.IsFailed())
                break;
            definitions.push_back(std::make_shared<SkillEntry>(i, std::move(name), clickable));
        }
        if (SkillsLoader* skills = SessionServices().SkillDefinitions())
            skills->ReplaceDefinitions(std::move(definitions));
        return;
    }

    const bool single = SingleChange(kind);
    // Kinds 0x01 and 0x03 open the window unasked, the other full lists only after a request. The
    // request is cleared here, so the next such list just updates values, and the lookup prevents
    // a second window.
    if (!single && (kind == 0x01 || kind == 0x03 || world.SkillsRequested)) {
        world.SkillsRequested = false;
        if (!Windows().Find(SkillsWindowKind, 0))
            Windows().Add(std::make_shared<PacketWindow>(SkillsWindowKind, 0));
    }

    PlayerMobile& player = *world.Player;
    const Profile* profile = ProfileManager::Current.get();
    // A short last record reads its missing fields as 0; the reader stops moving at the end.
    while (!reader.IsFailed() && reader.Position() < reader.Length()) {
        std::int32_t id = reader.ReadUInt16BE();
        // Shards end the full lists of both 1-based kinds with an id of 0; no record has it there.
        if (OneBasedIds(kind) && id == 0)
            break;
        // The player's skills are indexed from 0: a sent id of 1 becomes index 0.
        if (OneBasedIds(kind))
            --id;
        const std::uint16_t value = reader.ReadUInt16BE();
        const std::uint16_t base = reader.ReadUInt16BE();
        const std::uint8_t lock = reader.ReadUInt8();
        // Values are in tenths, so a record without a cap gets 100.0.
        const std::uint16_t cap = HasCap(kind) ? reader.ReadUInt16BE() : 1000;

        // The id comes from the packet, so it is checked against the table before use. An unknown
        // skill is skipped only after its record is fully read, which keeps the next record
        // aligned.
        Skill* skill = id >= 0 && static_cast<std::size_t>(id) < player.Skills.size()
                           ? player.Skills[static_cast<std::size_t>(id)].get()
                           : nullptr;
        if (skill) {
            if (single) {
                // Has to run before the skill is overwritten below, because the old value is read
                // from it. With 750 stored and 755 sent, the change is 0.5 and compares as 5, so
                // the threshold setting counts tenths.
                const float before = skill->Value / 10.0f;
                const float change = value / 10.0f - before;
                if (change != 0.0f && profile && profile->ShowSkillsChangedMessage &&
                    std::abs(change) * 10 >= static_cast<float>(profile->ShowSkillsChangedDeltaValue))
                    Print(world,
                          Format::Composite(ResGeneral::get_YourSkillIn0Has1By2ItIsNow3(), skill->Name,
                                            change > 0 ? ResGeneral::get_Increased()
                                                       : ResGeneral::get_Decreased(),
                                            std::abs(change), before + change),
                          SkillChangeHue);
            }
            skill->Base = base;
            skill->Value = value;
            skill->Cap = cap;
            skill->Lock = lock;
            // Full lists report the value in points under the 0-based id; single changes are not
            // reported.
            if (!single)
                ProductServices().NoteSkillStart(player.Serial, id, value / 10.0f);
        }
        if (single)
            break;
    }
    Windows().Refresh(SkillsWindowKind, 0);
}

void StatusPackets::Damage(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    Entity* entity = world.Get(serial);
    // Read before the entity check, so the packet is consumed alike for known and unknown serials.
    // Zero damage shows no number and is not noted.
    const std::uint16_t damage = reader.ReadUInt16BE();
    if (!entity || damage == 0)
        return;
    ProductServices().NoteDamage(world, *entity);
    world.WorldTextManager->AddDamage(serial, damage);
}

void StatusPackets::DeathScreen(World& world, StackDataReader& reader) {
    if (reader.ReadUInt8() == 1)
        return;
    if (VesmarSky::Bench.off && world.Weather)
        world.Weather->Reset();
    SessionServices().PlayDeathMusic();
    const Profile* profile = ProfileManager::Current.get();
    // Stores an end time, not a duration: at 10000 the timer becomes 11500. The music before it
    // and the end of war mode after it do not depend on this setting.
    if (world.Player && profile && profile->EnableDeathScreen)
        world.Player->DeathScreenTimer = world.Now() + DeathScreenTime;
    GameActions::RequestWarMode(world, false);
}

void StatusPackets::Swing(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    (void)reader.ReadUInt8();
    const std::uint32_t attacker = reader.ReadUInt32BE();
    const std::uint32_t defender = reader.ReadUInt32BE();
    PlayerMobile& player = *world.Player;
    // The turn happens only for the player's own swing at the last attack target, in war mode,
    // with no step pending and the last step request long enough ago. A pause of exactly 2000
    // still returns, 2001 goes on. TargetManager is tested before it is used, so the order of the
    // conditions matters.
    if (attacker != player.Serial || !world.TargetManager || defender != world.TargetManager->LastAttack ||
        !player.IsWarMode ||
        static_cast<std::int64_t>(world.Now()) - player.Walker->LastStepRequestTime <= SwingTurnPause ||
        !player.PendingSteps.IsEmpty())
        return;
    const Mobile* target = FindMobile(world, defender);
    if (!target)
        return;
    std::uint8_t direction =
        static_cast<std::uint8_t>(DirectionHelper::GetDirectionAB(player.X, player.Y, target->X, target->Y));
    // CanWalk works on copies, so the player's position stays as it is whatever happens to them.
    std::int32_t x = player.X;
    std::int32_t y = player.Y;
    std::int32_t z = player.Z;
    // The direction is compared after the call, as CanWalk leaves it. The mask keeps the low three
    // bits, the eight directions: a stored 0x82 counts as 2. When the player already faces the
    // target, no step is requested.
    if (player.Pathfinder->CanWalk(direction, x, y, z) && direction != (player.Direction & 7))
        player.Walk(direction, false);
}

void StatusPackets::Warmode(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    // The server's answer is final here, whatever the client asked for. Swing reads this flag.
    world.Player->IsWarMode = reader.ReadUInt8() != 0;
}

void StatusPackets::AttackCharacter(World& world, StackDataReader& reader) {
    const std::uint32_t serial = reader.ReadUInt32BE();
    if (!world.TargetManager)
        return;
    // Must come before the assignment: it closes the status of the previous target, and after it
    // the serial would already be the new one. Swing later compares the defender with the value
    // stored here.
    GameActions::SendCloseStatus(world, world.TargetManager->LastAttack);
    world.TargetManager->LastAttack = serial;
    GameActions::RequestMobileStatus(world, serial);
}
