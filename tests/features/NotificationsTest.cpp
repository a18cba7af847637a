// The notify sub-command (toasts and badges, with their cuts) and the badge counters.
#include "features/notify/VesmarBadges.h"
#include "features/notify/VesmarNotifyPacket.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/TestWorld.h"
#include "ui/IVesmarToasts.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using TestSupport::PacketBuilder;

// Takes the place of the toast display and keeps what each call was given, so a test can compare
// whole toasts, including the key, the seconds and the style.
struct RecordingToasts : IVesmarToasts {
    struct Shown {
        std::u16string text;
        std::optional<std::u16string> key;
        std::int32_t seconds;
        std::int32_t style;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::vector<Shown> shown;
    void Show(World&, std::u16string_view text, const std::optional<std::u16string>& key,
              std::int32_t seconds, std::int32_t style) override {
        // The text is copied because a view need not outlive the call that passed it.
        shown.push_back({std::u16string(text), key, seconds, style});
    }
};

// Writes the length in UTF-16 units as 16 bits and then the text itself. The builder is taken by
// value, so what the caller has already put in it comes first; a text longer than 65535 units
// would not fit the length.
Bytes WithText(PacketBuilder body, std::u16string_view text) {
    return body.U16(std::uint16_t(text.size())).Utf16(text, int(text.size())).Build();
}

TEST(VesmarNotifyPacket, AToastReachesTheToastsInTheStyleOfItsKindCutTo255) {
    TestSupport::TestWorld world;
    RecordingToasts toasts;
    VesmarBadges badges;
    // 300 units are sent with their true length, so the cut to 255 has to come from the reader.
    const std::u16string longText(300, u'x');
    // The first byte, 1, selects a toast and the second is its kind. Kind 1 arrives as style 2,
    // kind 0 as style 1, and the unknown kind 9 falls back to style 1.
    VesmarNotifyPacket::OnPacket(world.Get(), toasts, badges,
                                 WithText(PacketBuilder::Fixed(1).U8(1), longText));
    VesmarNotifyPacket::OnPacket(world.Get(), toasts, badges,
                                 WithText(PacketBuilder::Fixed(1).U8(0), u"olá"));
    VesmarNotifyPacket::OnPacket(world.Get(), toasts, badges, WithText(PacketBuilder::Fixed(1).U8(9), u"x"));
    ASSERT_EQ(toasts.shown.size(), 3u);
    EXPECT_EQ(toasts.shown[0], (RecordingToasts::Shown{std::u16string(255, u'x'), std::nullopt, 0, 2}));
    EXPECT_EQ(toasts.shown[1].style, 1) << "kind 0 is a notice";
    EXPECT_EQ(toasts.shown[2].style, 1);
    // Kinds 0 to 5 give the kind plus one. Kind 6 is the first one past the end and gets the
    // notice's style 1.
    const std::int32_t styles[] = {1, 2, 3, 4, 5, 6, 1};
    for (std::uint8_t kind = 0; kind < 7; ++kind)
        EXPECT_EQ(VesmarNotifyPacket::StyleOf(kind), styles[kind]) << int(kind);
}

TEST(VesmarNotifyPacket, ABadgeSetsItsCounterAndAnUnreadableBodyWarnsOnce) {
    TestSupport::TestWorld world;
    TestSupport::LogCapture log;
    RecordingToasts toasts;
    VesmarBadges badges;
    // 5 + 60 = 65 units, one more than a name may have, so the counter has to be found under the
    // first 64.
    const std::u16string longName = u"quest" + std::u16string(60, u'x');
    VesmarNotifyPacket::OnPacket(world.Get(), toasts, badges,
                                 PacketBuilder::Fixed(2).U16(6).Utf16(u" Mail ", 6).U16(3).Build());
    Bytes named = WithText(PacketBuilder::Fixed(2), longName);
    // The count follows the name as two bytes, high byte first: 0x00 0x02 is 2.
    named.insert(named.end(), {0x00, 0x02});
    VesmarNotifyPacket::OnPacket(world.Get(), toasts, badges, named);
    EXPECT_EQ(badges.Get(u"mail"), 3);
    EXPECT_EQ(badges.Get(longName.substr(0, 64)), 2) << "a name is cut to 64";

    // An empty body, an unknown first byte, a badge whose count has one byte instead of two, and a
    // toast that ends after its kind. Each must give one warning, and the two good badges above
    // must give none, since the log is captured from the start of the test.
    const Bytes unreadable[] = {
        {}, {3}, PacketBuilder::Fixed(2).U16(4).Utf16(u"mail", 4).U8(1).Build(), {1, 2}};
    for (const Bytes& body : unreadable)
        VesmarNotifyPacket::OnPacket(world.Get(), toasts, badges, body);
    EXPECT_EQ(log.Texts("Warning"),
              std::vector<std::string>(std::size(unreadable),
                                       "Vesmar: a notify packet (0xBF 0x524E) the client can't read"));
    EXPECT_EQ(badges.Get(u"mail"), 3) << "nothing applied";
    EXPECT_TRUE(toasts.shown.empty());
}

TEST(VesmarBadges, KeysAreNormalisedCountsRemoveAndAtMost64KeysAreHeld) {
    VesmarBadges badges;
    badges.Set(u"  Mail ", 2);
    EXPECT_EQ(badges.Get(u"MAIL"), 2);
    EXPECT_FALSE(badges.get_Other()) << "only mail";
    badges.Set(u"ÉVÉNEMENT", 1);
    EXPECT_EQ(badges.Get(u"événement"), 1) << "lower-cased beyond ASCII";
    EXPECT_TRUE(badges.get_Other());
    // A count of zero removes the key, which also frees its place for the filling below.
    badges.Set(u"événement", 0);
    EXPECT_FALSE(badges.get_Other());
    badges.Set(u"   ", 5);
    EXPECT_EQ(badges.Get(u""), 0) << "an empty key is ignored";

    // Together with mail these 63 keys make 64. Each differs by its length, from 2 units (kx) to
    // 64, so none is long enough to be cut and fall together with another.
    for (int i = 1; i < 64; ++i) {
        std::u16string key(std::size_t(i) + 1, u'x');
        key[0] = u'k';
        badges.Set(key, i);
    }
    badges.Set(u"one too many", 1);
    EXPECT_EQ(badges.Get(u"one too many"), 0);
    badges.Set(u"kx", 9);
    EXPECT_EQ(badges.Get(u"kx"), 9) << "an existing key still changes";
    // A negative count removes the key as zero does, so the name refused above now fits.
    badges.Set(u"mail", -1);
    badges.Set(u"one too many", 1);
    EXPECT_EQ(badges.Get(u"one too many"), 1) << "a removed key makes room";
}

} // namespace
