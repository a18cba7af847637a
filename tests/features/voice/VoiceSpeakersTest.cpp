// Who is heard how: gain, pan and muffling by distance, party, death and houses; the speaker pass
// over the room's identities; push-to-talk keys, capture and the focus rule; the speaking icons.
#include <gtest/gtest.h>

#include "features/voice/VesmarPttKey.h"
#include "features/voice/VesmarSpeakerIcon.h"
#include "features/voice/VesmarVoiceRules.h"
#include "features/voice/VoiceFixture.h"
#include "game/House.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/Skill.h"
#include "game/World.h"
#include "game/managers/HouseManager.h"
#include "game/managers/PartyManager.h"
#include "platform/Point.h"
#include "render/Camera.h"

namespace {

using R = VesmarVoiceRules;
using VoiceTest::VoiceFixture;

TEST(VoiceRules, GainFallsWithDistanceAndPanFollowsTheScreen) {
    // The table follows one curve: full gain up to 3 tiles, then ((18 - d) / 15) squared, and 0
    // from 18 tiles on. At 6 tiles that is (12 / 15) squared = 0.64, and at 17 it is (1 / 15)
    // squared = 0.00444.
    const struct {
        std::int32_t d;
        float gain;
    } gains[] = {{0, 1}, {3, 1}, {4, 0.8711f}, {5, 0.7511f}, {6, 0.64f}, {17, 0.00444f}, {18, 0}, {40, 0}};
    for (const auto& g : gains)
        EXPECT_NEAR(R::DistanceGain(g.d), g.gain, 1e-4) << g.d;
    // The larger offset counts, without its sign, so a diagonal step is as long as a straight one.
    EXPECT_EQ(R::Distance(-7, 3), 7);
    EXPECT_FLOAT_EQ(R::Pan(10, 0), 1);
    // Pan is (dx - dy) / 10 held between -1 and 1, here (5 - 10) / 10 = -0.5. The next two inputs
    // come to 6 and -6 before the limit and so check both ends.
    EXPECT_FLOAT_EQ(R::Pan(5, 10), -0.5f);
    EXPECT_FLOAT_EQ(R::Pan(30, -30), 1);
    EXPECT_FLOAT_EQ(R::Pan(-30, 30), -1);
}

TEST(VoiceRules, PartyDeathHousesAndThePersonsOwnSettings) {
    // The two flags are the listener's death and the ability to hear ghosts; the last number is
    // the house, 0 for none. A speaker's flags are death and party membership instead.
    const R::Listener alive{100, 100, false, false, 0};
    const R::Person normal{};
    const struct {
        const char* name;
        R::Listener listener;
        R::Speaker speaker;
        R::Person person;
        R::Result result;
    } cases[] = {
        {"near, at the person's volume",
         alive,
         {102, 101, false, false, 0},
         {false, 50},
         {true, 0.5f, 0.1f, false}},
        {"18 tiles away", alive, {100, 118, false, false, 0}, normal, {}},
        {"a party member anywhere", alive, {900, 900, true, true, 7}, {false, 80}, {true, 0.8f, 0, false}},
        {"muted", alive, {100, 100, false, true, 0}, {true, 100}, {}},
        {"volume 0", alive, {100, 100, false, false, 0}, {false, 0}, {}},
        {"a ghost to the living", alive, {101, 100, true, false, 0}, normal, {}},
        {"a ghost to a ghost",
         {100, 100, true, false, 0},
         {101, 100, true, false, 0},
         normal,
         {true, 1, 0.1f, false}},
        {"a ghost to Spirit Speak",
         {100, 100, false, true, 0},
         {101, 100, true, false, 0},
         normal,
         {true, 1, 0.1f, false}},
        {"one inside a house", alive, {101, 100, false, false, 5}, normal, {true, 1, 0.1f, true}},
        {"both in one house",
         {100, 100, false, false, 5},
         {101, 100, false, false, 5},
         normal,
         {true, 1, 0.1f, false}},
        {"different houses",
         {100, 100, false, false, 5},
         {101, 100, false, false, 6},
         normal,
         {true, 1, 0.1f, true}},
    };
    // Party membership overrides distance, death and houses, but not the person's own settings.
    // The member at 900, 900 is dead and in house 7, yet comes through centred, unmuffled and at
    // 80 / 100 = 0.8, while the muted member next to the listener stays silent.
    for (const auto& c : cases) {
        const R::Result r = R::Compute(c.listener, c.speaker, c.person);
        EXPECT_EQ(r.Audible, c.result.Audible) << c.name;
        EXPECT_NEAR(r.Gain, c.result.Gain, 1e-5) << c.name;
        EXPECT_NEAR(r.Pan, c.result.Pan, 1e-5) << c.name;
        EXPECT_EQ(r.Muffled, c.result.Muffled) << c.name;
    }
}

TEST(VoicePttKey, OnlyTheExtraButtonsCapsLockFunctionKeysAndTheRightModifiers) {
    // Mouse buttons are stored as negative numbers. The function keys form two separate ranges,
    // and both ends of each are tried: 0x4000003A to 0x40000045 and 0x40000068 to 0x40000073.
    for (const std::int32_t key :
         {-4, -5, 0x40000039, 0x4000003A, 0x40000045, 0x40000068, 0x40000073, 0x400000E4, 0x400000E6})
        EXPECT_TRUE(VesmarPttKey::IsAllowed(key)) << std::hex << key;
    // Most of these lie right beside an accepted value: -3 and -6, 0x40000046, 0x40000067 and
    // 0x40000074, and 0x400000E5 between two accepted modifiers. Merging the ranges would let some
    // of them through.
    for (const std::int32_t key :
         {0, -1, -3, -6, 0x41, 0x40000046, 0x40000067, 0x40000074, 0x400000E0, 0x400000E5})
        EXPECT_FALSE(VesmarPttKey::IsAllowed(key)) << std::hex << key;
}

// The distances and pans expected below hold only while the fixture's player stands at 100, 100.
class VoiceSpeakers : public VoiceFixture {
protected:
    // Body 400 counts as living here, which is why the ghost below overrides it through the
    // returned reference.
    Mobile& Near(std::uint32_t serial, std::uint16_t x, std::uint16_t y, std::u16string name = u"Someone") {
        Mobile& mobile = world->GetOrCreateMobile(serial);
        mobile.X = x;
        mobile.Y = y;
        mobile.Graphic = 400;
        mobile.Name = std::move(name);
        return mobile;
    }
    // The bounds are offsets from the foundation item, so a house at 110, 110 reaches two tiles to
    // each side. The serial keys both the item and the house, and it is the value HouseOf returns.
    void House(std::uint32_t serial, std::uint16_t x, std::uint16_t y) {
        Item& foundation = world->GetOrCreateItem(serial);
        foundation.X = x;
        foundation.Y = y;
        foundation.MultiInfo = Item::MultiBounds{-2, -2, 2, 2};
        // The leading :: is needed because plain House names this method inside the fixture.
        world->HouseManager->Houses[serial] = std::make_unique<::House>(world.Get(), serial);
    }
};

TEST_F(VoiceSpeakers, ThePassTellsTheLibraryAboutEveryOtherCharacterAndListsThoseHeard) {
    Near(0x00000201, 102, 100, u"Ana");
    Near(0x00000202, 100, 118);
    Near(0x00000203, 101, 101).Graphic = 402; // a ghost
    // This member gets no mobile, so there is no position to measure and only the party can make
    // it heard.
    world->PartyManager->Members[0].emplace(world.Get(), 0x00000204);
    // The list holds the player's own identity, 00000100, and one without a mobile or party,
    // 00000205. The last three are malformed: too short, a letter that is no hex digit, and nine
    // digits.
    stub.SetParticipants(std::string("00000201\n00000100\n00000202\n00000203\n00000204\n00000205\n") +
                         "ABC\n0000020G\n000002011\n");
    Connect();
    voice->Speaking.insert("00000201");
    voice->Speaking.insert("00000203");
    Tick();

    std::vector<std::string> sent;
    // Gain is written in hundredths and pan in tenths: Ana, 2 tiles east, has full gain and a pan
    // of 2 / 10, hence "100 2".
    for (const LvSpeaker& s : stub.Speakers())
        sent.push_back(std::string(s.identity) + " " + std::to_string(int(s.gain * 100 + 0.5f)) + " " +
                       std::to_string(int(s.pan * 10)) + (s.muffled ? " muffled" : ""));
    // Not the player's own identity nor anything but 8 hex digits; far, dead and unseen at 0.
    EXPECT_EQ(sent, (std::vector<std::string>{"00000201 100 2", "00000202 0 0", "00000203 0 0",
                                              "00000204 100 0", "00000205 0 0"}));
    ASSERT_EQ(voice->NearbyPeople.size(), 2u);
    EXPECT_EQ(voice->NearbyPeople[0], (VesmarVoice::Nearby{"00000201", u"Ana", true}));
    EXPECT_EQ(voice->NearbyPeople[1], (VesmarVoice::Nearby{"00000204", u"00000204", false}))
        << "a party member without a mobile is named by the identity";
    // The ghost is in Speaking too, but nobody gets an icon without being audible to the player.
    EXPECT_EQ(voice->SpeakingSerials, (std::vector<std::uint32_t>{0x201}));

    // Spirit Speak lets the player hear the ghost; muting keeps a person listed without an icon.
    PlayerMobile& player = *world->Player;
    // The skill is read by its index, 32, so the list must be filled that far before it can be
    // given a value.
    for (int i = 0; i <= 32; ++i)
        player.Skills.push_back(std::make_unique<Skill>(u"skill", i, false));
    player.Skills[32]->Value = 1;
    voice->SetMuted("00000201", true);
    Tick();
    EXPECT_EQ(voice->SpeakingSerials, (std::vector<std::uint32_t>{0x203}));
    ASSERT_EQ(voice->NearbyPeople.size(), 3u);
    EXPECT_EQ(voice->NearbyPeople[0].Identity, "00000201");
    EXPECT_EQ(voice->Person("00000201"), (VesmarVoiceRules::Person{true, 100}));
    // Nothing was set for this identity, so it reads as unmuted at full volume.
    EXPECT_EQ(voice->Person("0000020b"), (VesmarVoiceRules::Person{false, 100}));
}

TEST_F(VoiceSpeakers, HousesMuffleBetweenInsideAndOutside) {
    House(0x40000001, 110, 110);
    Near(0x00000201, 101, 100);
    Mobile& inside = Near(0x00000202, 110, 111);
    EXPECT_EQ(VesmarVoice::HouseOf(world.Get(), inside), 0x40000001u);
    EXPECT_EQ(VesmarVoice::HouseOf(world.Get(), *world->Player), 0u);
    // The last identity has no line break after it and must still be read.
    stub.SetParticipants("00000201\n00000202");
    Connect();
    Tick();
    std::vector<LvSpeaker> sent = stub.Speakers();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].muffled, 0) << "both outside";
    EXPECT_EQ(sent[1].muffled, 1) << "one inside";
    // Moving the player inside swaps the two results. The speakers are 11 tiles away or less
    // before and after the move, so both stay in range and only the houses decide.
    world->Player->X = 111;
    world->Player->Y = 110;
    Tick();
    sent = stub.Speakers();
    EXPECT_EQ(sent[0].muffled, 1);
    EXPECT_EQ(sent[1].muffled, 0) << "the same house";
}

TEST_F(VoiceSpeakers, PushToTalkHoldsOnlyWithTheWorldsFocusAndTheBoundKey) {
    profile->VesmarVoicePttKey = 0x4000003E; // F5
    Connect();
    voice->OnKey(0x4000003E, true);
    EXPECT_TRUE(voice->PttHeld);
    EXPECT_TRUE(voice->SwallowsKey(0x4000003E));
    EXPECT_FALSE(voice->SwallowsKey(0x4000003F));
    // OnKey only notes that the key is held; the library hears of it on the next tick.
    Tick();
    EXPECT_EQ(stub.Calls("ptt").back(), "ptt 1");
    EXPECT_TRUE(voice->get_Transmitting());
    voice->OnKey(0x4000003E, false);
    EXPECT_FALSE(voice->PttHeld);

    // Typing in a window's text field does not talk.
    focusAllowsTalk = false;
    // The focus rule is asked at the press, so a refused press leaves nothing held.
    voice->OnKey(0x4000003E, true);
    EXPECT_FALSE(voice->PttHeld);
    focusAllowsTalk = true;

    // Losing the window's focus lets go at once; the next tick stops sending.
    voice->OnKey(0x4000003E, true);
    voice->ReleasePushToTalk();
    Tick();
    EXPECT_EQ(stub.Calls("ptt").back(), "ptt 0");

    // Open microphone: the key is the scene's again.
    profile->VesmarVoiceOpenMic = true;
    EXPECT_FALSE(voice->SwallowsKey(0x4000003E));
}

TEST_F(VoiceSpeakers, TheExtraMouseButtonsTalkAndAreConsumed) {
    profile->VesmarVoicePttKey = 0x41; // not allowed: read as mouse button 4 and written back
    // Reading the key also repairs the profile, as the next line shows.
    EXPECT_EQ(voice->get_PttKey(), -4);
    EXPECT_EQ(profile->VesmarVoicePttKey, -4);
    Connect();
    EXPECT_FALSE(voice->OnMouseButton(1, true)) << "the ordinary buttons are not looked at";
    EXPECT_FALSE(voice->OnMouseButton(5, true)) << "not the bound button";
    // The result tells the caller whether the click was used up; button 4 matches the stored key
    // -4.
    EXPECT_TRUE(voice->OnMouseButton(4, true));
    EXPECT_TRUE(voice->PttHeld);
    voice->ReleasePushToTalk();
    // The press was consumed, so its release must be as well, or the scene would get half a click.
    EXPECT_TRUE(voice->OnMouseButton(4, false)) << "a release after the focus went is still consumed";
    EXPECT_TRUE(voice->OnMouseButton(4, true));
    EXPECT_TRUE(voice->OnMouseButton(4, false));
    EXPECT_FALSE(voice->PttHeld);

    profile->VesmarVoiceMic = false;
    EXPECT_FALSE(voice->OnMouseButton(4, true)) << "push-to-talk is not active without the microphone";
    EXPECT_FALSE(voice->OnMouseButton(4, false));
}

TEST_F(VoiceSpeakers, AKeyCaptureTakesTheNextPressAndTheSceneIgnoresItUntilReleased) {
    std::vector<std::int32_t> captured;
    voice->KeyCapture = [&](std::int32_t key) { captured.push_back(key); };
    voice->OnKey(0, true);
    // Key 0 neither reaches the capture nor ends it: the next press is still captured.
    EXPECT_TRUE(captured.empty()) << "no key";
    voice->OnKey(0x1B, true); // Escape goes to the capture; the window decides
    EXPECT_EQ(captured, (std::vector<std::int32_t>{0x1B}));
    // A capture serves one press and is then cleared, so the second half of the test has to set it
    // again.
    EXPECT_FALSE(voice->KeyCapture);
    EXPECT_TRUE(voice->SwallowsKey(0x1B));
    voice->OnKey(0x1B, false);
    EXPECT_FALSE(voice->SwallowsKey(0x1B));
    // CapturedKey is 0 when nothing is captured, so 0 must not count as a match for it.
    EXPECT_FALSE(voice->SwallowsKey(0));

    voice->KeyCapture = [&](std::int32_t key) { captured.push_back(key); };
    EXPECT_TRUE(voice->OnMouseButton(5, true));
    EXPECT_EQ(captured.back(), -5);
    EXPECT_TRUE(voice->OnMouseButton(5, false)) << "the captured button's release is consumed";
    EXPECT_EQ(voice->CapturedKey, 0);
}

TEST_F(VoiceSpeakers, IconsScaleWithZoomAndStandAboveTheHead) {
    // The size steps up at 0.75 and at 1.5, and a zoom exactly on a step takes the larger size.
    EXPECT_EQ(VesmarSpeakerIcon::ScaleFor(0.5f), 1);
    EXPECT_EQ(VesmarSpeakerIcon::ScaleFor(0.75f), 2);
    EXPECT_EQ(VesmarSpeakerIcon::ScaleFor(1.49f), 2);
    EXPECT_EQ(VesmarSpeakerIcon::ScaleFor(1.5f), 3);

    Camera camera(0.5f, 2.0f, 0.1f);
    camera.Bounds = {0, 0, 800, 600};
    Mobile& mobile = Near(0x201, 101, 100);
    mobile.ScreenPosition = {400, 300};
    mobile.UpdatePose();
    Platform::Point point;
    // Starting at -1 shows that HeadSpot writes the lift even when it returns false.
    std::int32_t lift = -1;
    VesmarSpeakerIcon::View view{&camera, nullptr};
    EXPECT_FALSE(VesmarSpeakerIcon::HeadSpot(mobile, view, point, lift)) << "no profile";
    EXPECT_EQ(lift, 0);
    view.Profile = profile.get();
    ASSERT_TRUE(VesmarSpeakerIcon::HeadSpot(mobile, view, point, lift));
    const Platform::Matrix& m = camera.ViewMatrix();
    // Without an animation cache a standing body measures 60 high; on foot the head is 22 lower.
    const float x = 427, y = 327 - 60 - 30 + 22;
    // The 5 comes off after the camera's matrix and the cut to whole pixels, so it doesn't scale
    // with the zoom.
    EXPECT_EQ(point.x, std::int32_t(x * m.m11 + y * m.m21 + m.m41) - 5);
    EXPECT_EQ(point.y, std::int32_t(x * m.m12 + y * m.m22 + m.m42));
    EXPECT_EQ(lift, 0);
}

} // namespace
