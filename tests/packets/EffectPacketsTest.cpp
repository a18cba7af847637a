// The effect packets through ParsePackets: effect fields and forms, drag piles and their mobiles,
// server animations and the new-animation groups, sounds, music, the light levels with their cap
// and custom rules, the clock check and the weather's gating.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <unordered_map>

#include "base/io/StackDataReader.h"
#include "config/ProfileManager.h"
#include "game/ITextureCaches.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/effects/DragEffect.h"
#include "game/effects/FixedEffect.h"
#include "game/effects/LightningEffect.h"
#include "game/effects/MovingEffect.h"
#include "game/managers/EffectManager.h"
#include "packets/NullObjectPacketServices.h"
#include "packets/NullSessionPacketServices.h"
#include "scenes/Scene.h"
#include "scenes/Weather.h"
#include "scenes/effects/VesmarSky.h"
#include "support/PacketHandlerKit.h"
#include "support/WeatherOutlets.h"

namespace {

using TestSupport::PacketBuilder;
using TestSupport::PacketHandlerKit;
using Bytes = std::vector<std::uint8_t>;

// Other is the mobile that SetUp places in the world. Far is never created, so packets naming it
// test an unknown serial.
constexpr std::uint32_t Other = 0x00000500;
constexpr std::uint32_t Far = 0x00000600;

// Stands in for the object services and writes each audio call as a line of text. Sounds and music
// share one list, so a test can compare their order as well as their arguments.
class RecordingAudio : public NullObjectPacketServices {
public:
    void PlaySoundWithDistance(World&, std::int32_t index, std::int32_t x, std::int32_t y) override {
        calls.push_back("Sound " + std::to_string(index) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void PlayMusic(std::int32_t index) override { calls.push_back("Music " + std::to_string(index)); }
    void StopMusic() override { calls.push_back("StopMusic"); }
    std::vector<std::string> calls;
};

// Bodies by graphic with their record, and the groups each has frames for.
class BodyTextures : public ITextureCaches {
public:
    // What a test declares about one body graphic. A body with no entry in the map has no record
    // at all, which is a different case from a record whose flags are None.
    struct Body {
        AnimationGroupsType type = AnimationGroupsType::Monster;
        AnimationFlags flags = AnimationFlags::Found;
        // An action missing from this set yields no frames, which is how a test makes a group
        // unavailable to the handler.
        std::set<std::uint8_t> groups;
    };
    std::map<std::uint16_t, Body> bodies;

    // Leaves type and flags as the caller set them when the body is not listed.
    bool GetBodyRecord(std::uint16_t body, AnimationGroupsType& type, AnimationFlags& flags) override {
        const auto it = bodies.find(body);
        if (it == bodies.end())
            return false;
        type = it->second.type;
        flags = it->second.flags;
        return true;
    }
    // Answers with one frame if the body lists the action and with none otherwise; the direction
    // and the remaining arguments play no part.
    std::vector<AnimationFrame> GetAnimationFrames(std::uint16_t body, std::uint8_t action, std::uint8_t,
                                                   std::uint16_t&, bool&, bool, bool, bool) override {
        const auto it = bodies.find(body);
        if (it == bodies.end() || !it->second.groups.contains(action))
            return {};
        AnimationFrame frame;
        // Never drawn: only its presence is asked.
        frame.Sprite.Texture = reinterpret_cast<const Platform::Texture2D*>(&marker_);
        return {frame};
    }

    // The other lookups find nothing, and the conversions leave their arguments as they are, so a
    // body graphic set by a test is the one looked up in the map.
    Sprite GetArt(std::uint32_t) override { return {}; }
    Sprite GetTexmap(std::uint32_t) override { return {}; }
    Sprite GetGump(std::uint32_t) override { return {}; }
    bool PickArt(std::uint16_t, std::int32_t, std::int32_t) const override { return false; }
    bool PickGump(std::uint32_t, std::int32_t, std::int32_t) const override { return false; }
    void ConvertBodyIfNeeded(std::uint16_t&, bool) override {}
    bool ReplaceEopGroup(std::uint16_t, std::uint8_t&) const override { return false; }
    const EquipConvData* GetEquipConversion(std::uint16_t, std::uint16_t) const override { return nullptr; }
    bool PickAnimation(std::uint16_t, std::uint16_t, std::uint8_t, std::uint8_t, bool, std::int32_t,
                       std::int32_t) const override {
        return false;
    }

private:
    // Lends its address as a non-null texture pointer. It is not a texture, so that pointer must
    // not be dereferenced.
    int marker_ = 0;
};

// Feeds packets to a world with the player at (100, 100) and a second mobile at (110, 120, 7).
// That mobile's place differs from the coordinates written into the packets, so an expected X of
// 110 shows that a position came from the mobile and not from the packet.
class EffectPackets : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        // Bench is static and outlives the fixture, so it is reset before and after each test; a
        // switch such as off would otherwise carry over into the next one.
        VesmarSky::Bench = {};
        kit.handlers.set_ObjectServices(&audio);
        kit.world.Services().textures = &textures;
        player = &kit.world.EnterWorld(100, 100);
        Mobile& other = kit.world->GetOrCreateMobile(Other);
        other.X = 110;
        other.Y = 120;
        other.Z = 7;
    }
    void TearDown() override {
        VesmarSky::Bench = {};
        ProfileManager::Current.reset();
    }

    World& world() { return kit.world.Get(); }
    // The head of the effect list, or null when there is none. The tests clear the list between
    // packets so that this is the effect just made; pointers taken earlier must not be used after
    // a Clear.
    GameEffect* First() { return static_cast<GameEffect*>(world().EffectManager->FirstChild); }
    Mobile& OtherMobile() { return *world().Mobiles.at(Other); }

    // A graphic effect of the id: kind, serials, graphic 0x36D4, source (10, 20, 5), target (30, 40, -3),
    // speed 7, duration 9, the explode byte; then hue and blend for 0xC0 and 0xC7.
    static Bytes Effect(std::uint8_t id, std::uint8_t kind, std::uint32_t source, std::uint32_t target,
                        bool explodes, std::uint32_t hue = 0, std::uint32_t blend = 0) {
        // The id decides the length: 28 bytes for 0x70, 8 more for hue and blend (36), and another
        // 13 for the tail of 0xC7 (49). The target height 0xFD is -3 read as a signed byte.
        PacketBuilder packet = PacketBuilder::Fixed(id);
        packet.U8(kind).U32(source).U32(target).U16(0x36D4).U16(10).U16(20).U8(5).U16(30).U16(40).U8(0xFD);
        packet.U8(7).U8(9).U16(0).U8(1).U8(explodes ? 1 : 0);
        if (id != 0x70)
            packet.U32(hue).U32(blend);
        if (id == 0xC7)
            packet.U16(0).U16(0).U16(0).U32(0).U8(0).U16(0);
        return packet.Build();
    }

    PacketHandlerKit kit;
    RecordingAudio audio;
    BodyTextures textures;
    PlayerMobile* player = nullptr;
};

// Kind 0 gives a moving effect, 1 lightning, 2 an effect fixed at the packet's place and 3 one
// fixed on the source object. The packet's own source and target differ in each coordinate, so a
// swapped field shows up.
TEST_F(EffectPackets, GraphicEffectsCarryTheirFieldsByForm) {
    // 0x70: moving, no hue, normal blend; its target position stands without a target object.
    kit.Feed(Effect(0x70, 0, 0, 0, true, 0, 0));
    auto* moving = dynamic_cast<MovingEffect*>(First());
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->Graphic, 0x36D4);
    // A hue of 0 stays 0; the shift by one seen below for 0xC0 does not apply to it.
    EXPECT_EQ(moving->Hue, 0);
    EXPECT_EQ(moving->Blend, GraphicEffectBlendMode::Normal);
    EXPECT_TRUE(moving->CanCreateExplosionEffect);
    EXPECT_EQ(moving->GetTarget().X, 30);
    EXPECT_EQ(moving->GetTarget().Y, 40);
    EXPECT_EQ(moving->GetTarget().Z, -3);
    world().EffectManager->Clear();

    // 0xC0: the hue's low 16 bits (the manager stores hue + 1) and the blend mode modulo 7.
    kit.Feed(Effect(0xC0, 2, 0, 0, false, 0x00010035, 9));
    auto* fixed = dynamic_cast<FixedEffect*>(First());
    ASSERT_NE(fixed, nullptr);
    // 0x00010035 keeps its low half 0x0035 and is stored as 0x0036; blend 9 becomes 9 % 7 = 2.
    EXPECT_EQ(fixed->Hue, 0x0036);
    EXPECT_EQ(fixed->Blend, GraphicEffectBlendMode(2));
    EXPECT_EQ(fixed->X, 10);
    EXPECT_EQ(fixed->Y, 20);
    EXPECT_EQ(fixed->Z, 5);
    world().EffectManager->Clear();

    // 0xC7 with its trailing fields: fixed on the source object, which places it.
    kit.Feed(Effect(0xC7, 3, Other, 0, false, 0x21, 3));
    fixed = dynamic_cast<FixedEffect*>(First());
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->SourceObject(), &OtherMobile());
    // The packet says X = 10, but the source object stands at 110 and wins.
    EXPECT_EQ(fixed->X, 110);
    EXPECT_EQ(fixed->Blend, GraphicEffectBlendMode(3));
    world().EffectManager->Clear();

    kit.Feed(Effect(0xC0, 1, Other, 0, false));
    EXPECT_NE(dynamic_cast<LightningEffect*>(First()), nullptr);
}

// Kind 4 leaves a warning when it comes by 0x70 and is silent by 0xC0 and 0xC7; the higher kinds
// tried here are silent too.
TEST_F(EffectPackets, ScreenEffectsAndUnknownKindsShowNothing) {
    struct Case {
        std::uint8_t id;
        std::uint8_t kind;
        bool warns;
    };
    for (const Case c : {Case{0x70, 4, true}, Case{0xC0, 4, false}, Case{0xC7, 4, false},
                         Case{0x70, 5, false}, Case{0xC0, 9, false}}) {
        // The log keeps growing over the cases, so each one is judged by the warnings it adds.
        const std::size_t before = kit.log.Texts("Warning").size();
        kit.Feed(Effect(c.id, c.kind, 0, 0, false));
        EXPECT_EQ(world().EffectManager->get_Count(), 0u) << int(c.id) << " " << int(c.kind);
        const std::vector<std::string> warnings = kit.log.Texts("Warning");
        EXPECT_EQ(warnings.size() - before, c.warns ? 1u : 0u) << int(c.id) << " " << int(c.kind);
        if (c.warns) {
            EXPECT_EQ(warnings.back(), "Effect not implemented");
        }
    }
    // The same kind 0 effect that appears in the test above is dropped once there is no player.
    world().Player.reset();
    kit.Feed(Effect(0x70, 0, 0, 0, false));
    EXPECT_EQ(world().EffectManager->get_Count(), 0u);
}

TEST_F(EffectPackets, DraggedCoinsFlyAsPilesFromAndToMobiles) {
    const auto drag = [](std::uint16_t graphic, std::uint8_t increment, std::uint32_t source,
                         std::uint32_t target) {
        // The packet's own places are (1, 2, 3) for the source and (4, 5, 6) for the target, so
        // the values checked later tell whether a place came from the packet or from a mobile.
        return PacketBuilder::Fixed(0x23)
            .U16(graphic)
            .U8(increment)
            .U16(0x0021)
            .U16(50)
            .U32(source)
            .U16(1)
            .U16(2)
            .U8(3)
            .U32(target)
            .U16(4)
            .U16(5)
            .U8(6)
            .Build();
    };
    struct Case {
        std::uint16_t graphic;
        std::uint8_t increment;
        std::uint16_t shown;
    };
    // The increment is added to the graphic, and coins then move on to their pile: 0x0EED is shown
    // as 0x0EEF, and 0x0EEF with increment 1 is 0x0EF0, shown as 0x0EF2. 0x0EEE is no such coin
    // and stays, and 0x1F00 with increment 2 is simply 0x1F02.
    for (const Case c : {Case{0x0EED, 0, 0x0EEF}, Case{0x0EEA, 0, 0x0EEC}, Case{0x0EEF, 1, 0x0EF2},
                         Case{0x0EEE, 0, 0x0EEE}, Case{0x1F00, 2, 0x1F02}}) {
        world().EffectManager->Clear();
        kit.Feed(drag(c.graphic, c.increment, Other, TestSupport::TestWorld::PlayerSerial));
        ASSERT_NE(First(), nullptr);
        EXPECT_EQ(First()->Graphic, c.shown) << std::hex << c.graphic;
    }

    // Both mobiles known: a dragged item from the mobile's own place.
    auto* dragged = dynamic_cast<DragEffect*>(First());
    // This is the effect of the last case, 0x1F00, since the list is cleared at the start of a
    // pass and not at its end.
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->SourceObject(), &OtherMobile());
    EXPECT_EQ(dragged->GetSource().X, 110);
    EXPECT_EQ(dragged->GetSource().Z, 7);

    // An unknown target is no target: a moving effect to the packet's place.
    world().EffectManager->Clear();
    // Far has no mobile, so the target falls back to the packet's place, X 4 and Z 6, and the
    // effect is a moving one instead of a drag.
    kit.Feed(drag(0x0F00, 0, Other, Far));
    ASSERT_NE(First(), nullptr);
    EXPECT_EQ(dynamic_cast<DragEffect*>(First()), nullptr);
    EXPECT_NE(dynamic_cast<MovingEffect*>(First()), nullptr);
    EXPECT_EQ(First()->TargetObject(), nullptr);
    EXPECT_EQ(First()->GetTarget().X, 4);
    EXPECT_EQ(First()->GetTarget().Z, 6);
}

TEST_F(EffectPackets, AServerAnimationStartsOnAKnownMobile) {
    // action 12, frame count (byte 8) 6, repeat count (byte 10) 3, backwards, repeat, delay 2.
    kit.Feed(PacketBuilder::Fixed(0x6E).U32(Other).U16(12).U8(9).U8(6).U8(9).U8(3).U8(1).U8(1).U8(2).Build());
    const Mobile& mobile = OtherMobile();
    EXPECT_EQ(mobile.ActionGroup, 12);
    EXPECT_EQ(mobile.ActionDelay, 2);
    // Bytes 7 and 9 of the packet hold 9, so reading a neighbour of the frame count or the repeat
    // count would give 9 instead of 6 or 3.
    EXPECT_EQ(mobile.ActionFrameLimit, 6);
    EXPECT_EQ(mobile.ActionRepeatCount, 3);
    EXPECT_TRUE(mobile.ActionLoops);
    EXPECT_FALSE(mobile.ActionForward);
    EXPECT_TRUE(mobile.ActionFromServer);

    // A packet for an unknown serial must not create the mobile it names.
    kit.Feed(PacketBuilder::Fixed(0x6E).U32(Far).U16(12).PadTo(14).Build());
    EXPECT_FALSE(world().Mobiles.contains(Far));
}

// Each row sets up a body, its mount and its flying state, sends one 0xE2 packet and checks the
// group chosen. The outcome depends on the body's type and flags, on which groups have frames, and
// on the kind, action and mode sent.
TEST_F(EffectPackets, NewAnimationsPickTheGroupOfTheBodysType) {
    constexpr std::uint16_t Monster = 50, Sea = 51, Animal = 52, Person = 400, Gargoyle = 667, Unlisted = 60;
    constexpr std::uint16_t Untyped = 61, Spider = 21;
    using T = AnimationGroupsType;
    // Monster is the one body here with Unknown1, and its row of mode 3 expects group 12.
    textures.bodies[Monster] = {T::Monster, AnimationFlags::Found | AnimationFlags::Unknown1, {}};
    textures.bodies[Sea] = {T::SeaMonster, AnimationFlags::Found, {}};
    // The sets name the groups that have frames. Animal has 6, which its mode 1 row expects, while
    // its mode 0 row expects 5, which has none: a group can be chosen without frames of its own.
    textures.bodies[Animal] = {T::Animal, AnimationFlags::Found, {6}};
    textures.bodies[Person] = {T::Human, AnimationFlags::Found, {31}};
    textures.bodies[Gargoyle] = {T::Human, AnimationFlags::Found, {71, 77}};
    // A type without bit 31 counts as type 0.
    textures.bodies[Untyped] = {T::Human, AnimationFlags::None, {}};
    textures.bodies[Spider] = {T::Monster, AnimationFlags::Found, {}};

    // mounted and flying describe the mobile before the packet; kind, action and mode are sent in
    // it; group is the ActionGroup expected afterwards.
    struct Case {
        std::uint16_t body;
        bool mounted;
        bool flying;
        std::uint16_t kind;
        std::uint16_t action;
        std::uint8_t mode;
        std::uint8_t group;
    };
    // Several rows come in pairs that differ in one input: an unmounted person gets 30 for kind 1
    // and a mounted one 255; for kind 10 a person gets 255 and a gargoyle 61. Unlisted has no
    // record and ends at group 0.
    const Case cases[] = {
        {Person, true, false, 0, 3, 0, 26},    {Person, false, false, 0, 3, 0, 11},
        {Person, true, false, 0, 1, 0, 27},    {Person, false, false, 0, 0, 0, 31},
        {Person, false, false, 0, 11, 0, 0},   {Gargoyle, false, true, 0, 0, 0, 71},
        {Gargoyle, false, true, 0, 7, 0, 13},  {Monster, false, false, 0, 0, 3, 12},
        {Monster, false, false, 0, 0, 2, 6},   {Untyped, false, false, 0, 0, 1, 5},
        {Sea, false, false, 0, 0, 1, 6},       {Animal, false, false, 0, 0, 1, 6},
        {Animal, false, false, 0, 0, 0, 5},    {Person, false, false, 1, 0, 0, 30},
        {Person, true, false, 1, 0, 0, 255},   {Monster, false, false, 2, 0, 1, 15},
        {Animal, false, false, 3, 0, 1, 21},   {Person, false, false, 3, 0, 0, 12},
        {Gargoyle, false, true, 4, 0, 0, 77},  {Person, true, false, 4, 0, 0, 255},
        {Animal, false, false, 5, 0, 5, 3},    {Animal, false, false, 5, 0, 6, 9},
        {Person, false, false, 5, 0, 1, 6},    {Sea, false, false, 14, 0, 0, 5},
        {Person, false, false, 7, 1, 0, 33},   {Person, true, false, 7, 1, 0, 255},
        {Person, false, false, 8, 0, 0, 33},   {Gargoyle, false, false, 9, 0, 0, 60},
        {Person, false, false, 10, 0, 0, 255}, {Gargoyle, false, false, 10, 0, 0, 61},
        {Gargoyle, false, true, 11, 1, 0, 76}, {Person, false, false, 11, 0, 0, 16},
        {Person, true, false, 11, 2, 0, 255},  {Monster, false, false, 12, 0, 0, 0},
        {Unlisted, false, false, 3, 0, 0, 0},
    };
    Item& mount = world().GetOrCreateItem(0x40000100);
    mount.Graphic = 16028;
    // The layer is what makes the item count as a mount once the mobile holds it.
    mount.Layer = Item::MountLayer;
    for (const Case& c : cases) {
        Mobile& mobile = OtherMobile();
        mobile.Graphic = c.body;
        mobile.Flags = c.flying ? Mobile::PoisonedOrFlyingFlag : 0;
        // One mount item serves all rows. It is put on for a mounted row and taken off again only
        // if the mobile still holds it, so rows can stand in any order.
        if (c.mounted)
            world().PutIntoContainer(mount, mobile);
        else if (mount.Container == Other)
            world().RemoveItemFromContainer(mount);
        // A wrong mount state would make the group check below misleading, so the test stops here
        // instead.
        ASSERT_EQ(mobile.get_IsMounted(), c.mounted);
        kit.Feed(PacketBuilder::Fixed(0xE2).U32(Other).U16(c.kind).U16(c.action).U8(c.mode).Build());
        // The casts make a failure print the groups as numbers, not as characters.
        EXPECT_EQ(int(mobile.ActionGroup), int(c.group))
            << "body " << c.body << " kind " << c.kind << " action " << c.action << " mode " << int(c.mode);
        EXPECT_EQ(mobile.ActionRepeatCount, 1);
        EXPECT_TRUE(mobile.ActionForward);
        EXPECT_FALSE(mobile.ActionLoops);
    }

    // The spider's walk of kinds 1 and 2 repeats.
    OtherMobile().Graphic = Spider;
    // The same packet form with body 21 loops, whereas no row of the table does.
    kit.Feed(PacketBuilder::Fixed(0xE2).U32(Other).U16(2).U16(0).U8(0).Build());
    EXPECT_TRUE(OtherMobile().ActionLoops);
}

TEST_F(EffectPackets, SoundsAndMusicReachTheAudio) {
    kit.Feed(PacketBuilder::Fixed(0x54).U8(1).U16(0x2A).U16(0).U16(105).U16(98).U16(0).Build());
    // 0x1F followed by 0xFF stops the music. With any other low byte tried here the high byte is
    // ignored: 0x0005 and 0x1F05 both play track 5.
    kit.Feed(PacketBuilder::Fixed(0x6D).U8(0x1F).U8(0xFF).Build());
    kit.Feed(PacketBuilder::Fixed(0x6D).U8(0x00).U8(0x05).Build());
    kit.Feed(PacketBuilder::Fixed(0x6D).U8(0x1F).U8(0x05).Build());
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"Sound 42 105,98", "StopMusic", "Music 5", "Music 5"}));

    // A longer form carries the track as a u16.
    audio.calls.clear();
    const Bytes longer{0x6D, 0x01, 0x02, 0x00};
    // The handler is called directly because this form is longer than the fixed 0x6D packet.
    // Seek(1) steps over the id, and the bytes 01 02 then read as 0x0102 = 258.
    StackDataReader reader(longer);
    reader.Seek(1);
    kit.handlers.Effects().PlayMusic(world(), reader);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"Music 258"}));

    audio.calls.clear();
    // Without a player the sound packet must not reach the audio.
    world().Player.reset();
    kit.Feed(PacketBuilder::Fixed(0x54).U8(1).U16(0x2A).PadTo(12).Build());
    EXPECT_TRUE(audio.calls.empty());
}

// RealOverall keeps the received level capped at 30, whatever the profile says. Overall follows it
// unless the profile steps in: type 1 limits it to the profile's level (20 becomes 10, 5 stays 5),
// and a custom level of type 0 leaves it untouched.
TEST_F(EffectPackets, OverallLightIsCappedAndFollowsTheProfilesCustomLevel) {
    struct Case {
        bool custom;
        std::int32_t type;
        std::int32_t profileLevel;
        std::uint8_t received;
        std::int32_t real;
        std::int32_t applied;
    };
    for (const Case c :
         {Case{false, 0, 0, 40, 30, 30}, Case{false, 0, 0, 12, 12, 12}, Case{true, 0, 3, 20, 20, 2},
          Case{true, 1, 10, 20, 20, 10}, Case{true, 1, 10, 5, 5, 5}, Case{false, 1, 10, 20, 20, 10}}) {
        Profile& profile = *ProfileManager::Current;
        profile.UseCustomLightLevel = c.custom;
        profile.LightLevelType = c.type;
        profile.LightLevel = c.profileLevel;
        world().IsometricLight = IsometricLight{};
        // No packet in the table leads to a level of 2, so finding 2 afterwards means that Overall
        // was not applied.
        world().IsometricLight.Overall = 2;
        kit.world.Services().now = 1000;
        kit.Feed(PacketBuilder::Fixed(0x4F).U8(c.received).Build());
        EXPECT_EQ(world().IsometricLight.RealOverall, c.real) << int(c.received);
        EXPECT_EQ(world().IsometricLight.Overall, c.applied) << int(c.received);
        // The ease is checked only where a level was applied; in the untouched case it has no new
        // target.
        if (c.applied != 2) {
            EXPECT_EQ(world().IsometricLight.OverallEase.Target, float(c.applied));
        }
    }

    // Not in game: nothing.
    world().IsometricLight = IsometricLight{};
    world().Player.reset();
    kit.Feed(PacketBuilder::Fixed(0x4F).U8(20).Build());
    // 9 is the level of a fresh IsometricLight; a packet that took effect would have left 20.
    EXPECT_EQ(world().IsometricLight.RealOverall, 9);
}

TEST_F(EffectPackets, PersonalLightIsThePlayersLevelOrAnotherMobilesGlow) {
    const auto personal = [](std::uint32_t serial, std::uint8_t level) {
        return PacketBuilder::Fixed(0x4E).U32(serial).U8(level).Build();
    };
    kit.Feed(personal(TestSupport::TestWorld::PlayerSerial, 45));
    // 45 is capped to 30, as the overall level is.
    EXPECT_EQ(world().IsometricLight.RealPersonal, 30);
    EXPECT_EQ(world().IsometricLight.Personal, 30);
    ProfileManager::Current->UseCustomLightLevel = true;
    kit.Feed(personal(TestSupport::TestWorld::PlayerSerial, 4));
    EXPECT_EQ(world().IsometricLight.RealPersonal, 4);
    // With the custom level on, the real value follows the packet to 4 while the shown one stays
    // at 30.
    EXPECT_EQ(world().IsometricLight.Personal, 30);

    kit.Feed(personal(Other, 50));
    kit.Feed(personal(0x40000200, 12)); // an item
    const auto& glows = audio.Sky().get_State().glows;
    // Comparing the whole map also shows that neither the player nor the item got a glow; the
    // mobile's 50 is capped to 30.
    EXPECT_EQ(glows, (std::unordered_map<std::uint32_t, std::uint8_t>{{Other, 30}}));
    // A missing level byte reads as 0, which forgets the glow.
    const Bytes cut{0x4E, 0x00, 0x00, 0x05, 0x00};
    // The bytes 00 00 05 00 are the serial of Other, and the packet ends there. Calling the
    // handler directly lets this short packet reach it.
    StackDataReader reader(cut);
    reader.Seek(1);
    kit.handlers.Effects().PersonalLightLevel(world(), reader);
    EXPECT_TRUE(audio.Sky().get_State().glows.empty());

    // With the switch off a level of 8 is not remembered, although the mobile is known. TearDown
    // puts the switch back.
    VesmarSky::Bench.off = true;
    kit.Feed(personal(Other, 8));
    EXPECT_TRUE(audio.Sky().get_State().glows.empty());
}

TEST_F(EffectPackets, TheClockIsSetOnlyFromAValidTime) {
    struct Case {
        std::uint8_t hour, minute, second;
        bool set;
    };
    // The refused times are each one past the end of a single field, and the accepted ones are the
    // two ends of the day.
    for (const Case c : {Case{24, 0, 0, false}, Case{10, 60, 0, false}, Case{10, 0, 60, false},
                         Case{23, 59, 59, true}, Case{0, 0, 0, true}}) {
        // Forgets the clock of the previous case, so that clockSet tells about this packet alone.
        audio.Sky().Reset();
        kit.Feed(PacketBuilder::Fixed(0x5B).U8(c.hour).U8(c.minute).U8(c.second).Build());
        EXPECT_EQ(audio.Sky().get_State().clockSet, c.set) << int(c.hour) << ":" << int(c.minute);
    }
}

TEST_F(EffectPackets, WeatherIsGatedInTheStandardWeatherMode) {
    class FakeScene : public Scene {
    public:
        bool IsGameScene() const override { return true; }
    };
    // Has no current scene until a test gives it one, which separates the two halves of the gate
    // below.
    class Session : public NullSessionPacketServices {
    public:
        Scene* CurrentScene() override { return scene.get(); }
        std::unique_ptr<Scene> scene;
    };
    const auto weather = [](std::uint8_t kind, std::uint8_t count) {
        return PacketBuilder::Fixed(0x65).U8(kind).U8(count).U8(10).Build();
    };
    VesmarSky sky;
    TestSupport::RecordingWeatherAudio sounds;
    TestSupport::RecordingWeatherMessages messages;
    world().Weather = std::make_shared<Weather>(world(), sky, sounds, messages);
    Weather& w = *world().Weather;

    // Living weather: every packet counts, the count capped at 70.
    kit.Feed(weather(2, 90));
    // This packet counts although no session services are set yet, so living weather does not need
    // a game scene.
    EXPECT_EQ(w.LivingKind, 2);
    EXPECT_EQ(w.LivingCount, 70);

    Session session;
    w.Reset();
    kit.handlers.set_SessionServices(&session);
    // Switching the bench off selects the standard mode, where a game scene is required and
    // weather already running is not restarted by its own kind.
    VesmarSky::Bench.off = true;
    kit.Feed(weather(0, 20));
    EXPECT_FALSE(w.Announced); // no game scene
    session.scene = std::make_unique<FakeScene>();
    kit.Feed(weather(0, 20));
    EXPECT_TRUE(w.Announced);
    EXPECT_EQ(w.Count, 20);
    kit.Feed(weather(0, 40)); // the same kind still running
    EXPECT_EQ(w.Count, 20);
    // The end time itself already counts as over, so the next packet of the same kind is taken and
    // raises the count from 20 to 40.
    kit.world.Services().now = w.EndTime;
    kit.Feed(weather(0, 40)); // over: it starts again
    EXPECT_EQ(w.Count, 40);
    // A different kind replaces the running weather without waiting for its end.
    kit.Feed(weather(2, 30));
    EXPECT_EQ(w.Type, 2);

    // The session lives in this function, so the handlers have to let go of it before it is
    // destroyed.
    kit.handlers.set_SessionServices(nullptr);
    // It reads the sky and tells the outlets of this test.
    world().Weather.reset();
}

} // namespace
