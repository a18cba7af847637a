// EffectPackets: the effect packets: graphic and drag effects, server animations of mobiles,
// sounds, music, the overall and personal light, the server's clock and the weather.
#include "packets/EffectPackets.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/animations/AnimationFlags.h"
#include "base/animations/AnimationGroupsType.h"
#include "base/io/StackDataReader.h"
#include "core/Log.h"
#include "game/ITextureCaches.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/SerialHelper.h"
#include "game/World.h"
#include "packets/PacketHandlers.h"
#include "scenes/Scene.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarSky.h"

namespace {

constexpr std::uint8_t MaxLightLevel = 30;
// GraphicEffect turns away kinds of 4 and above, so a packet cannot ask for this kind directly;
// DragAnimation is what produces it here.
constexpr std::uint8_t DragEffectKind = 5;
constexpr std::uint8_t MovingEffectKind = 0;
constexpr std::uint8_t ScreenEffectKind = 4;
constexpr std::uint8_t DragSpeed = 5;
constexpr std::int32_t DragDuration = 5000;
// Divisor for the blend mode of a packet: the remainder keeps it within 0 to 6, so 9 becomes 2.
constexpr std::uint32_t BlendModes = 7;
// Answer of NewAnimationGroup when the body has no group for the request, for instance a mounted
// body asked for kind 4. It is handed to SetAnimation like any other group, so it must stay clear
// of the real group numbers used below.
constexpr std::uint8_t NoGroup = 255;

// Levels above the cap are lowered rather than refused: 31 becomes 30, while 12 stays 12. Both
// light handlers pass their byte through here.
std::uint8_t CapLight(std::uint8_t level) {
    return std::min(level, MaxLightLevel);
}

// Gives null for a serial outside the mobile range, for one the world does not hold, and for an
// entity of another type. Callers therefore need just one null test.
Mobile* FindMobile(World& world, std::uint32_t serial) {
    return SerialHelper::IsMobile(serial) ? dynamic_cast<Mobile*>(world.Get(serial)) : nullptr;
}

// A single coin shows as its pile while it flies.
std::uint16_t PileGraphic(std::uint16_t graphic) {
    switch (graphic) {
    case 0x0EED:
        return 0x0EEF;
    case 0x0EEA:
        return 0x0EEC;
    case 0x0EF0:
        return 0x0EF2;
    default:
        return graphic;
    }
}

// What the group choice of a new animation reads of the mobile and its body.
struct BodyTraits {
    // Group type of the body as a number. It stays 0 unless the body record carries the Found
    // flag, so a body without that flag is animated by the rules of type 0.
    std::int32_t type = 0;
    std::uint32_t flags = 0;
    bool mounted = false;
    bool gargoyle = false;
    bool flying = false;
    // Must be set before Exists is called, since it is dereferenced there without a test;
    // NewCharacterAnimation fills it right after creating the struct.
    ITextureCaches* textures = nullptr;
    std::uint16_t body = 0;

    // Asks for the frames of direction 0 and looks at the first one: a group counts as present
    // when that frame has a texture. The hue and packed variables are there because the call needs
    // somewhere to write; their values are dropped. Each call is a fresh lookup, so callers test
    // the cheap conditions first.
    bool Exists(std::uint8_t group) const {
        std::uint16_t hue = 0;
        bool packed = false;
        const std::vector<ITextureCaches::AnimationFrame> frames =
            textures->GetAnimationFrames(body, group, 0, hue, packed, false, false, false);
        return !frames.empty() && frames.front().Sprite.Texture != nullptr;
    }
    bool FlyingGargoyle() const { return flying && gargoyle; }
    // Attack groups of an animal: the hit while running, else the second attack when it has one.
    std::uint8_t RuleA(bool h) const {
        // This flag wins over the choice by h: a body that has it gets group 2 whatever the mode
        // and whichever groups exist.
        if (flags & 0x2)
            return 2;
        // The second attack is used when the mode is odd and the body has frames for it. With an
        // odd mode but no group 6 the answer is still 5, so a missing animation is not picked.
        return h && Exists(6) ? 6 : 5;
    }
};

// Chooses the group for kind 0. Here g is the type already limited to 0 to 3, and each of the
// first three types returns before the mounted test, so the mounted and weapon-like tables below
// serve type 3 alone.
std::uint8_t AttackGroup(const BodyTraits& b, std::int32_t g, std::uint16_t action, std::uint8_t mode) {
    const bool h = (mode & 1) != 0;
    // Actions 0 to 10 are accepted; anything larger falls back to group 0 for every body type.
    if (action > 10)
        return 0;
    if (g == 0) {
        // Type 0 ignores the action and uses the two low bits of the mode. Mode 7 gives 7 & 3 = 3,
        // which means group 12 if flag 0x1 is set and group 4 otherwise.
        switch (mode & 3) {
        case 1:
            return 5;
        case 2:
            return 6;
        case 3:
            return (b.flags & 0x1) ? 12 : 4;
        default:
            return 4;
        }
    }
    if (g == 1)
        return h ? 6 : 5;
    if (g == 2)
        return b.RuleA(h);
    if (b.mounted) {
        switch (action) {
        case 0:
            return 29;
        case 1:
            return 27;
        case 2:
            return 28;
        default:
            return 26;
        }
    }
    switch (action) {
    case 1:
        return 18;
    case 2:
        return 19;
    case 3:
        return 11;
    case 4:
        return 9;
    case 5:
        return 10;
    case 6:
        return 12;
    case 7:
        // The flying group is taken when its frames exist, so a gargoyle body without them still
        // gets the ordinary group 13.
        return b.FlyingGargoyle() && b.Exists(72) ? 72 : 13;
    case 8:
        return 14;
    default:
        // Reached by actions 0, 9 and 10. The candidates are tried in order: 71 for a flying
        // gargoyle, then 31, then the animal rule, which needs no further frames to give an
        // answer.
        if (b.FlyingGargoyle() && b.Exists(71))
            return 71;
        return b.Exists(31) ? 31 : b.RuleA(h);
    }
}

// The group of a new animation by its kind and the body's group type (3 and above alike).
std::uint8_t NewAnimationGroup(const BodyTraits& b, std::uint16_t kind, std::uint16_t action,
                               std::uint8_t mode) {
    // Limiting the type to 3 keeps the index into the four-row table of kind 3 in range and lets
    // the later tests use g == 3 for all higher types.
    const std::int32_t g = std::min(b.type, 3);
    const bool h = (mode & 1) != 0;
    switch (kind) {
    case 0:
        return AttackGroup(b, g, action, mode);
    case 1:
    case 2:
        if (g == 0)
            return h ? 15 : 16;
        return g == 3 && !b.mounted ? 30 : NoGroup;
    case 3: {
        constexpr std::uint8_t table[4][2] = {{3, 2}, {8, 8}, {22, 21}, {12, 8}};
        // The bool serves as the column, false as 0 and true as 1. For type 2 and mode 5, h is
        // true and the result is table[2][1] = 21.
        return table[g][h];
    }
    case 4:
        if (g < 3)
            return g == 0 ? 10 : 7;
        if (b.mounted)
            return NoGroup;
        return b.FlyingGargoyle() && b.Exists(77) ? 77 : 20;
    case 5:
        if (g < 2)
            return h ? 18 : 17;
        if (g == 2) {
            constexpr std::uint8_t byThird[3] = {9, 10, 3};
            // The mode picks one of three groups by its remainder: mode 7 gives 7 % 3 = 1 and so
            // group 10.
            return byThird[mode % 3];
        }
        return b.mounted ? NoGroup : h ? 6 : 5;
    case 6:
    case 14: {
        constexpr std::uint8_t table[3] = {11, 5, 3};
        // The table has three entries, so g < 3 has to be tested before it is indexed; type 3
        // takes the other branch.
        return g < 3 ? table[g] : b.mounted ? NoGroup : 34;
    }
    case 7:
        if (b.mounted)
            return NoGroup;
        return action == 0 ? 32 : action == 1 ? 33 : 0;
    case 8: {
        constexpr std::uint8_t table[3] = {11, 3, 9};
        return g < 3 ? table[g] : b.mounted ? NoGroup : 33;
    }
    case 9:
    case 10:
        if (g == 0)
            return 20;
        // The two kinds share a case and differ in the result alone: 60 for kind 9 and 61 for kind
        // 10, both for a gargoyle with action 0.
        return b.gargoyle && action == 0 ? (kind == 9 ? 60 : 61) : NoGroup;
    case 11: {
        if (g < 2)
            return g == 0 ? 12 : 5;
        if (b.mounted)
            return NoGroup;
        const std::uint8_t group = b.gargoyle && b.flying ? 75 : 16;
        // Actions 1 and 2 use the group after the base one. A flying gargoyle with action 2 gets
        // 75 + 1 = 76, and with action 0 it gets 75.
        return action == 1 || action == 2 ? group + 1 : group;
    }
    default:
        return 0;
    }
}

} // namespace

// The slots are kept by reference, so they must outlive this object. Each is dereferenced when a
// handler asks for its service, not here.
EffectPackets::EffectPackets(const PacketServiceSlot<IObjectPacketServices>& objects,
                             const PacketServiceSlot<ISessionPacketServices>& session)
    : objects_(objects), session_(session) {}

void EffectPackets::Register(PacketHandlers& handlers) {
    handlers.Add(0x23, *this, &EffectPackets::DragAnimation);
    handlers.Add(0x4E, *this, &EffectPackets::PersonalLightLevel);
    handlers.Add(0x4F, *this, &EffectPackets::LightLevel);
    handlers.Add(0x54, *this, &EffectPackets::PlaySoundEffect);
    handlers.Add(0x5B, *this, &EffectPackets::SetTime);
    handlers.Add(0x65, *this, &EffectPackets::SetWeather);
    handlers.Add(0x6D, *this, &EffectPackets::PlayMusic);
    handlers.Add(0x6E, *this, &EffectPackets::CharacterAnimation);
    // The three effect ids share one handler, which rereads the id to tell their layouts apart.
    handlers.Add(0x70, *this, &EffectPackets::GraphicEffect);
    handlers.Add(0xC0, *this, &EffectPackets::GraphicEffect);
    handlers.Add(0xC7, *this, &EffectPackets::GraphicEffect);
    handlers.Add(0xE2, *this, &EffectPackets::NewCharacterAnimation);
}

void EffectPackets::GraphicEffect(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    // The reader arrives past the id byte. Going back to position 0 lets the handler see which of
    // its ids was sent.
    reader.Seek(0);
    const bool plain = reader.ReadUInt8() == 0x70;
    const std::uint8_t kind = reader.ReadUInt8();
    if (kind == ScreenEffectKind && plain) {
        reader.Skip(8);
        (void)reader.ReadUInt16BE();
        Log::Warn("Effect not implemented");
        return;
    }
    // Kind 4 in the longer packets and every kind above it end here without a log line. What goes
    // on to SpawnEffect is therefore 0 to 3.
    if (kind >= ScreenEffectKind)
        return;
    const std::uint32_t source = reader.ReadUInt32BE();
    const std::uint32_t target = reader.ReadUInt32BE();
    const std::uint16_t graphic = reader.ReadUInt16BE();
    const std::uint16_t sourceX = reader.ReadUInt16BE();
    const std::uint16_t sourceY = reader.ReadUInt16BE();
    const std::int8_t sourceZ = reader.ReadInt8();
    const std::uint16_t targetX = reader.ReadUInt16BE();
    const std::uint16_t targetY = reader.ReadUInt16BE();
    const std::int8_t targetZ = reader.ReadInt8();
    const std::uint8_t speed = reader.ReadUInt8();
    const std::uint8_t duration = reader.ReadUInt8();
    reader.Skip(2);
    // The effects keep their own facing; the fixed-direction byte has no use here.
    (void)reader.ReadUInt8();
    const bool explodes = reader.ReadUInt8() != 0;
    std::uint16_t hue = 0;
    std::uint32_t blendMode = 0;
    // Packet 0x70 ends before these two fields, so they are read for the other ids alone; a plain
    // effect keeps hue 0 and blend mode 0. The hue is sent as 32 bits and its low 16 are kept.
    if (!plain) {
        hue = static_cast<std::uint16_t>(reader.ReadUInt32BE());
        blendMode = reader.ReadUInt32BE() % BlendModes;
    }
    world.SpawnEffect(kind, source, target, graphic, hue, sourceX, sourceY, sourceZ, targetX, targetY,
                      targetZ, speed, duration, explodes, false, blendMode);
}

void EffectPackets::DragAnimation(World& world, StackDataReader& reader) {
    std::uint16_t graphic = reader.ReadUInt16BE();
    // The offset byte is added before the pile lookup, so it is the final graphic that decides:
    // 0x0EEC with offset 1 is 0x0EED and flies as 0x0EEF.
    graphic = PileGraphic(static_cast<std::uint16_t>(graphic + reader.ReadUInt8()));
    const std::uint16_t hue = reader.ReadUInt16BE();
    (void)reader.ReadUInt16BE(); // amount
    std::uint32_t source = reader.ReadUInt32BE();
    std::uint16_t sourceX = reader.ReadUInt16BE();
    std::uint16_t sourceY = reader.ReadUInt16BE();
    std::int8_t sourceZ = reader.ReadInt8();
    std::uint32_t target = reader.ReadUInt32BE();
    std::uint16_t targetX = reader.ReadUInt16BE();
    std::uint16_t targetY = reader.ReadUInt16BE();
    std::int8_t targetZ = reader.ReadInt8();

    // Settles one end of the flight. A mobile found in the world replaces the packet's coordinates
    // with its present position; otherwise the serial is cleared and the packet's coordinates
    // stand. The parameters are references because both results go back to the caller.
    const auto place = [&world](std::uint32_t& serial, std::uint16_t& x, std::uint16_t& y, std::int8_t& z) {
        if (const Mobile* mobile = FindMobile(world, serial)) {
            x = mobile->X;
            y = mobile->Y;
            z = mobile->Z;
        } else {
            serial = 0;
        }
    };
    place(source, sourceX, sourceY, sourceZ);
    place(target, targetX, targetY, targetZ);
    // Must follow both place calls, as it depends on which serials survived. Two known mobiles
    // give the drag kind; if either end is cleared to 0, the effect flies between plain positions
    // as a moving one.
    const std::uint8_t kind =
        SerialHelper::IsValid(source) && SerialHelper::IsValid(target) ? DragEffectKind : MovingEffectKind;
    world.SpawnEffect(kind, source, target, graphic, hue, sourceX, sourceY, sourceZ, targetX, targetY,
                      targetZ, DragSpeed, DragDuration, false, false, 0);
}

void EffectPackets::CharacterAnimation(World& world, StackDataReader& reader) {
    Mobile* mobile = FindMobile(world, reader.ReadUInt32BE());
    if (!mobile)
        return;
    const std::uint16_t action = reader.ReadUInt16BE();
    reader.Skip(1);
    const std::uint8_t frameCount = reader.ReadUInt8();
    reader.Skip(1);
    const std::uint8_t repeatCount = reader.ReadUInt8();
    const bool forward = reader.ReadUInt8() == 0;
    const bool repeat = reader.ReadUInt8() != 0;
    const std::uint8_t delay = reader.ReadUInt8();
    // The action is not used as the group directly: it is first translated for the mobile's
    // graphic.
    const std::uint8_t group =
        Mobile::GetReplacedObjectAnimation(world.Services().Textures(), mobile->Graphic, action);
    mobile->SetAnimation(group, delay, frameCount, repeatCount, repeat, forward, true);
}

void EffectPackets::NewCharacterAnimation(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    Mobile* mobile = FindMobile(world, reader.ReadUInt32BE());
    if (!mobile)
        return;
    const std::uint16_t kind = reader.ReadUInt16BE();
    const std::uint16_t action = reader.ReadUInt16BE();
    const std::uint8_t mode = reader.ReadUInt8();

    BodyTraits body;
    body.textures = &world.Services().Textures();
    body.body = mobile->Graphic;
    AnimationGroupsType type = AnimationGroupsType::Monster;
    AnimationFlags flags = AnimationFlags::None;
    std::uint8_t group = 0;
    // Without a record for the body the group stays 0 and the animation is still started, so an
    // unknown body is not left out.
    if (body.textures->GetBodyRecord(body.body, type, flags)) {
        body.flags = static_cast<std::uint32_t>(flags);
        body.type = (body.flags & static_cast<std::uint32_t>(AnimationFlags::Found))
                        ? static_cast<std::int32_t>(type)
                        : 0;
        body.mounted = mobile->get_IsMounted();
        body.gargoyle = mobile->get_IsGargoyle();
        body.flying = mobile->get_IsFlying();
        group = NewAnimationGroup(body, kind, action, mode);
    }
    const bool repeat = (kind == 1 || kind == 2) && mobile->Graphic == 21;
    mobile->SetAnimation(group, 0, 0, 1, repeat, true, true);
}

void EffectPackets::PlaySoundEffect(World& world, StackDataReader& reader) {
    if (!world.Player)
        return;
    (void)reader.ReadUInt8(); // mode
    const std::uint16_t index = reader.ReadUInt16BE();
    (void)reader.ReadUInt16BE();
    const std::uint16_t x = reader.ReadUInt16BE();
    const std::uint16_t y = reader.ReadUInt16BE();
    // The handler leaves loudness to the service, which receives the tile coordinates along with
    // the index.
    ObjectServices().PlaySoundWithDistance(world, index, x, y);
}

void EffectPackets::PlayMusic(World&, StackDataReader& reader) {
    std::uint16_t index = 0;
    // The length counts the id byte, so 3 means two single bytes follow. The second is the index
    // and the first matters just for the stop signal: bytes 0x1F 0xFF stop the music, while 0x00
    // 0x05 play index 5. Any other length is read as one 16-bit index.
    if (reader.Length() == 3) {
        const std::uint8_t first = reader.ReadUInt8();
        index = reader.ReadUInt8();
        if (first == 0x1F && index == 0xFF) {
            ObjectServices().StopMusic();
            return;
        }
    } else {
        index = reader.ReadUInt16BE();
    }
    ObjectServices().PlayMusic(index);
}

void EffectPackets::LightLevel(World& world, StackDataReader& reader) {
    if (!world.get_InGame())
        return;
    world.IsometricLight.SetOverallFromServer(CapLight(reader.ReadUInt8()), world.Now());
}

void EffectPackets::PersonalLightLevel(World& world, StackDataReader& reader) {
    // The player's serial is read below without a null test, on the strength of this check.
    if (!world.get_InGame())
        return;
    const std::uint32_t serial = reader.ReadUInt32BE();
    const std::uint8_t level = CapLight(reader.ReadUInt8());
    // The player's own light goes to the isometric light; the light of another mobile goes to the
    // sky as a glow kept under its serial.
    if (serial == world.Player->Serial) {
        world.IsometricLight.SetPersonalFromServer(level);
        return;
    }
    if (VesmarSky::Bench.off || !SerialHelper::IsMobile(serial))
        return;
    ObjectServices().Sky().SetGlow(serial, level);
}

void EffectPackets::SetTime(World&, StackDataReader& reader) {
    const std::uint8_t hour = reader.ReadUInt8();
    const std::uint8_t minute = reader.ReadUInt8();
    const std::uint8_t second = reader.ReadUInt8();
    // A time with any part out of range is dropped whole, so 23:59:60 leaves the clock as it was.
    if (hour < 24 && minute < 60 && second < 60)
        ObjectServices().Sky().SetClock(hour, minute, second);
}

void EffectPackets::SetWeather(World& world, StackDataReader& reader) {
    const std::uint8_t kind = reader.ReadUInt8();
    const std::uint8_t count = reader.ReadUInt8();
    const std::uint8_t temperature = reader.ReadUInt8();
    if (!world.Weather)
        return;
    Weather& weather = *world.Weather;
    if (VesmarSky::Bench.off) {
        const Scene* scene = SessionServices().CurrentScene();
        if (!scene || !scene->IsGameScene())
            return;
        // While the flag above is set, a repeat of the announced weather kind does not restart it
        // until its end time is reached. The signed difference makes an end time equal to now
        // count as over; a different kind goes straight through.
        const bool running = weather.Announced && weather.AnnouncedType == kind &&
                             static_cast<std::int32_t>(weather.EndTime - world.Now()) > 0;
        if (running)
            return;
    }
    weather.Generate(kind, count, temperature);
}
