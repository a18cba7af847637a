// The assistant's extension message 0x5241: the shard's rules and notices read all or nothing, the
// state, rules and notice messages built with their clamps, and a framed message through the
// packet handlers to the receiver the program registers.
#include "assistant/VesmarAssistantPacket.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/ClientProductPacketServices.h"
#include "scenes/effects/VesmarSky.h"
#include "assistant/AssistantFeatures.h"
#include "assistant/AssistantGate.h"
#include "features/VesmarFeatures.h"
#include "login/LoginUpdateReceiver.h"
#include "support/LogCapture.h"
#include "support/PacketBuilder.h"
#include "support/PacketHandlerKit.h"
#include "support/RecordingAssistantReceiver.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using TestSupport::PacketBuilder;
using Notice = VesmarAssistantPacket::Notice;
using A = AssistantAction;
// Compared as a whole string with the captured log, so a change to the warning's wording has to be
// made here too.
constexpr const char* Unreadable = "Vesmar: an assistant packet (0xBF 0x5241) the client can't read";

// A body from a fixed-packet builder: the id byte stands for the kind.
Bytes Body(const PacketBuilder& builder) {
    return builder.Build();
}

// The fixed part of a rules body, 16 bytes with the kind byte. The count goes in as given and
// isn't checked against the limits appended afterwards, so a test can claim 255 limits and supply
// one.
PacketBuilder RulesHead(std::uint8_t version, std::uint8_t percent, std::uint8_t flags, std::uint8_t count) {
    PacketBuilder body = PacketBuilder::Fixed(1);
    body.U8(version).U32(0x0000001D).U16(600).U8(3).U8(percent).U16(1200).U16(30).U8(flags).U8(count);
    return body;
}

// One limit of a rules body: its kind, Max, window and gap.
Bytes Limit(std::uint8_t action, std::uint32_t max, std::uint16_t window, std::uint16_t gap) {
    // Nine bytes in all. The action takes the place of the builder's id byte, so the same
    // fixed-packet builder serves for a limit.
    return PacketBuilder::Fixed(action).U32(max).U16(window).U16(gap).Build();
}

// Drops the 0xBF id, the two length bytes and the two of the subcommand, leaving the body from its
// kind byte on, which is the form Parse and OnPacket take. The message must hold at least those
// five bytes.
Bytes After(const Bytes& message) {
    return {message.begin() + 5, message.end()};
}

using RecordingReceiver = TestSupport::RecordingAssistantReceiver;

TEST(VesmarAssistantPacket, RulesReadEveryFieldDropLimitsOfUnknownKindsAndIgnoreWhatFollows) {
    // The count of 3 includes the limit that will be dropped: its nine bytes still have to be
    // stepped over, or the PickUp limit after it would be read from the wrong place.
    const Bytes body = Body(RulesHead(1, 250, 0xFF, 3)
                                .Raw(Limit(14, 9, 100, 0)) // no such kind: dropped
                                .Raw(Limit(A::PickUp, 0, 0, 333))
                                .Raw(Limit(A::Speech, 70000, 65535, 7))
                                .Raw({0xEE, 0xEE})); // after the last limit
    const auto record = VesmarAssistantPacket::Parse(body);
    ASSERT_TRUE(record && std::holds_alternative<AssistantPolicy>(*record));
    // Two of the three limits remain, in their order on the wire. The closing true is FromServer,
    // which no byte of the body carries.
    const AssistantPolicy expected(0x1D, 600, 3, 100, 1200, 30, true,
                                   {{A::PickUp, 0, 0, 333}, {A::Speech, 70000, 65535, 7}}, true);
    EXPECT_EQ(std::get<AssistantPolicy>(*record), expected);
    EXPECT_EQ(std::get<AssistantPolicy>(*record).RepeatPercent, 100) << "250 % is clamped";

    // 0xFE sets every flag bit except bit 0, so CheckWalking would come out true if the whole byte
    // were tested against zero.
    const auto walkingOff = VesmarAssistantPacket::Parse(Body(RulesHead(1, 50, 0xFE, 0)));
    ASSERT_TRUE(walkingOff);
    const auto& rules = std::get<AssistantPolicy>(*walkingOff);
    EXPECT_FALSE(rules.CheckWalking) << "only bit 0 of the flags counts";
    EXPECT_TRUE(rules.Limits.empty());
    EXPECT_TRUE(rules.FromServer);
    // An empty list from the server means no limits: the gate must not fall back on default ones
    // for the kinds left out.
    AssistantGate gate(rules);
    for (std::uint8_t kind = 0; kind < A::Count; ++kind) {
        EXPECT_FALSE(gate.BudgetOf(kind).get_Limit().HasRate());
        EXPECT_FALSE(gate.BudgetOf(kind).get_Limit().HasGap());
    }
}

TEST(VesmarAssistantPacket, ANoticeReadsItsFourFields) {
    const auto record =
        VesmarAssistantPacket::Parse(Body(PacketBuilder::Fixed(2).U8(2).U8(1).U16(30).U32(500123)));
    ASSERT_TRUE(record && std::holds_alternative<Notice>(*record));
    EXPECT_EQ(std::get<Notice>(*record), (Notice{2, 1, 30, 500123}));
    EXPECT_EQ(std::get<Notice>(*record).ToString(),
              "Notice { Rule = 2, Action = 1, Seconds = 30, Cliloc = 500123 }");
    // The two Has values are derived: Max 0 and WindowMs 0 give no rate, while a gap of 333 counts
    // by itself.
    EXPECT_EQ((AssistantLimit{5, 0, 0, 333}).ToString(),
              "AssistantLimit { Action = 5, Max = 0, WindowMs = 0, MinGapMs = 333, HasRate = False, HasGap = "
              "True }");
}

TEST(VesmarAssistantPacket, ABodyThatDoesNotReadWholeIsNothing) {
    const Bytes rules =
        Body(RulesHead(1, 50, 1, 2).Raw(Limit(A::Use, 5, 100, 0)).Raw(Limit(A::Drop, 1, 1, 1)));
    const Bytes notice = Body(PacketBuilder::Fixed(2).U8(1).U8(3).U16(0).U32(0));
    // Both bodies must read whole first; otherwise the failures below could come from a bad sample
    // and not from the cut.
    ASSERT_TRUE(VesmarAssistantPacket::Parse(rules));
    ASSERT_TRUE(VesmarAssistantPacket::Parse(notice));
    for (const Bytes* whole : {&rules, &notice}) {
        // Every length from empty to one byte short. The rules are 16 + 2 * 9 = 34 bytes, so the
        // cut at 25 ends neatly after the first limit and must still fail, because the head
        // promises two.
        for (std::size_t length = 0; length < whole->size(); ++length) {
            SCOPED_TRACE(length);
            // Each cut on the heap at its exact size: a read past it would show.
            const auto cut = std::make_unique<std::uint8_t[]>(length + 1);
            std::copy_n(whole->begin(), length, cut.get());
            EXPECT_FALSE(VesmarAssistantPacket::Parse({cut.get(), length}));
        }
    }
    struct Case {
        const char* name;
        Bytes body;
    };
    // Each body has one thing wrong. The version cases are complete 16-byte heads without limits,
    // and kinds 0 and 3 have the nine bytes of a notice, so length can't be what refuses them. The
    // last claims 255 limits, 2295 bytes, and brings nine.
    const Case cases[] = {
        {"version 2", Body(RulesHead(2, 50, 1, 0))},
        {"version 0", Body(RulesHead(0, 50, 1, 0))},
        {"kind 0", Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"kind 3", Bytes{3, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"a limit count beyond the bytes", Body(RulesHead(1, 50, 1, 255).Raw(Limit(A::Use, 5, 100, 0)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(VesmarAssistantPacket::Parse(c.body));
    }
}

TEST(VesmarAssistantPacket, TheStateMessageCarriesTheRunningRoutinesIdCutTo32Units) {
    // After the five bytes of header come the kind, the on flag, what is running, and the id's
    // length in two bytes, zero here. The kind is 1, as in a rules body, but the layout after it
    // differs.
    EXPECT_EQ(VesmarAssistantPacket::State(true, VesmarAssistantPacket::Running::Nothing, u""),
              (Bytes{0xBF, 0x00, 0x0A, 0x52, 0x41, 0x01, 0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(VesmarAssistantPacket::State(false, VesmarAssistantPacket::Running::Script, u"mining"),
              (Bytes{0xBF, 0x00, 0x0A, 0x52, 0x41, 0x01, 0x00, 0x02, 0x00, 0x00}))
        << "only a routine has an id to report";

    std::u16string id;
    for (int i = 0; i < 40; ++i)
        id += char16_t(u'a' + i % 26);
    // A letter outside ASCII shows that the id travels as full 16-bit units and isn't narrowed to
    // bytes.
    id[1] = u'\u00E9';
    const Bytes state = VesmarAssistantPacket::State(true, VesmarAssistantPacket::Running::Routine, id);
    ASSERT_EQ(state.size(), 10u + 2 * 32);
    // The length field counts the whole message, header included: 10 + 2 * 32 = 74, high byte
    // first.
    EXPECT_EQ(state[1] << 8 | state[2], 74);
    EXPECT_EQ(state[7], 3);
    EXPECT_EQ(state[8] << 8 | state[9], 32);
    // Offset 8 is where the id's two-byte length begins, which the string reader needs ahead of
    // the units.
    VesmarMessagesPacket::Reader reader(std::span<const std::uint8_t>(state).subspan(8));
    std::u16string read;
    ASSERT_TRUE(reader.String(read)) << "the channel's string form";
    EXPECT_EQ(read, id.substr(0, 32));
}

TEST(VesmarAssistantPacket, TheRulesAndNoticeMessagesClampTheirFieldsAndReadBackAsBuilt) {
    const Bytes notice = VesmarAssistantPacket::NoticePacket({6, 2, 0x1234, 0xCAFEF00D});
    EXPECT_EQ(notice,
              (Bytes{0xBF, 0x00, 0x0E, 0x52, 0x41, 0x02, 0x06, 0x02, 0x12, 0x34, 0xCA, 0xFE, 0xF0, 0x0D}));
    EXPECT_EQ(VesmarAssistantPacket::Parse(After(notice)),
              VesmarAssistantPacket::Record(Notice{6, 2, 0x1234, 0xCAFEF00D}));

    const Bytes standard = VesmarAssistantPacket::Policy(AssistantPolicy::Default());
    // 21 is the five header bytes plus the 16-byte head; the default policy adds ten limits of
    // nine bytes, 111 in all.
    ASSERT_EQ(standard.size(), 21u + 9 * 10);
    EXPECT_EQ(standard[1] << 8 | standard[2], 111);
    // The message has no field for FromServer; parsing sets it. The expected policy therefore
    // differs from the one sent in this flag alone.
    AssistantPolicy fromServer = AssistantPolicy::Default();
    fromServer.FromServer = true;
    EXPECT_EQ(VesmarAssistantPacket::Parse(After(standard)), VesmarAssistantPacket::Record(fromServer));

    // One value below the range and one above it: the window of -5 becomes 0 and the gap of 70000
    // becomes 65535, where plain narrowing would wrap them to 65531 and 4464.
    std::vector<AssistantLimit> many(300, AssistantLimit{A::Use, 0xFFFFFFFF, -5, 70000});
    const AssistantPolicy wide(0xFFFFFFFF, 70000, 300, 100, 70000, 90000, false, many, false);
    const Bytes clamped = VesmarAssistantPacket::Policy(wide);
    ASSERT_EQ(clamped.size(), 21u + 9 * 255) << "at most 255 limits";
    // The head after clamping: 70000 and 90000 stop at 65535 in the two-byte fields, 300 at 255 in
    // its single byte, and 100 is already in range. The last byte is the count, which must match
    // the 255 limits written, not the 300 given.
    EXPECT_EQ(Bytes(clamped.begin() + 5, clamped.begin() + 21),
              (Bytes{1, 1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 100, 0xFF, 0xFF, 0xFF, 0xFF, 0, 255}));
    const auto back = VesmarAssistantPacket::Parse(After(clamped));
    ASSERT_TRUE(back);
    const auto& rules = std::get<AssistantPolicy>(*back);
    EXPECT_EQ(rules.Limits.size(), 255u);
    EXPECT_EQ(rules.Limits.front(), (AssistantLimit{A::Use, 0xFFFFFFFF, 0, 65535})) << "Max unchanged";
    EXPECT_EQ(rules.AwaySeconds, 65535);
    EXPECT_EQ(rules.RepeatCount, 255);
}

TEST(VesmarAssistantPacket, OnPacketHandsRulesAndNoticesOnAndWarnsOnceOfAnUnreadableBody) {
    TestSupport::LogCapture log;
    RecordingReceiver receiver;
    VesmarAssistantPacket::OnPacket(receiver, nullptr,
                                    After(VesmarAssistantPacket::Policy(AssistantPolicy::Default())));
    VesmarAssistantPacket::OnPacket(receiver, nullptr,
                                    After(VesmarAssistantPacket::NoticePacket({1, 1, 30, 0})));
    ASSERT_EQ(receiver.policies.size(), 1u);
    EXPECT_TRUE(receiver.policies[0].FromServer);
    EXPECT_EQ(receiver.notices, std::vector<Notice>{(Notice{1, 1, 30, 0})});
    // Two messages leave a single entry, so the receiver notes the world for only one of the two
    // kinds.
    EXPECT_EQ(receiver.worlds, std::vector<World*>{nullptr}) << "sample messages come without a world";
    EXPECT_TRUE(log.Texts("Warning").empty());

    // A full-length head refused for its version alone. The lists keep the one entry each from
    // before, so nothing of it was handed on.
    VesmarAssistantPacket::OnPacket(receiver, nullptr, Body(RulesHead(2, 0, 0, 0)));
    EXPECT_EQ(log.Texts("Warning"), std::vector<std::string>{Unreadable});
    EXPECT_EQ(receiver.policies.size(), 1u);
    EXPECT_EQ(receiver.notices.size(), 1u);
}

// The program's registration of the product receivers, over the handler kit's dispatcher.
class AssistantPacketRoute : public ::testing::Test {
protected:
    // The receiver is set on the product before the registration, and the handlers get the same
    // product that the registration does.
    void SetUp() override {
        kit.world.EnterWorld();
        product->set_AssistantReceiver(receiver);
        kit.handlers.set_ProductServices(product.get());
        ClientProductPacketServices::RegisterReceivers(kit.handlers.Extended(), product, updates, sky);
    }
    // The handlers hold a plain pointer to the product, and members are destroyed in reverse
    // order, so the product member goes before the kit. Clearing the pointer here keeps the
    // handlers from outliving what it points to.
    void TearDown() override { kit.handlers.set_ProductServices(nullptr); }

    // The body already starts with its kind byte. An empty body gives a packet of only the five
    // header bytes.
    static Bytes Framed(const Bytes& body) {
        return PacketBuilder::Variable(0xBF).U16(VesmarAssistantPacket::SubCommand).Raw(body).Build();
    }

    TestSupport::PacketHandlerKit kit;
    std::shared_ptr<RecordingReceiver> receiver = std::make_shared<RecordingReceiver>();
    std::shared_ptr<ClientProductPacketServices> product =
        std::make_shared<ClientProductPacketServices>(std::make_shared<VesmarFeatures>());
    LoginUpdateReceiver updates{[] { return nullptr; }};
    VesmarSky sky;
};

TEST_F(AssistantPacketRoute, AFramedRulesRecordOrNoticeReachesTheReceiverWithTheWorld) {
    const Bytes rules = Body(RulesHead(1, 40, 1, 1).Raw(Limit(A::Speech, 6, 3000, 0)));
    const Bytes notice = Body(PacketBuilder::Fixed(2).U8(3).U8(2).U16(10).U32(0));
    // Both packets arrive in one stream, so the second is found only if the first is consumed at
    // exactly its framed length, 5 + 25 bytes.
    EXPECT_EQ(kit.Feed(PacketBuilder::Stream({Framed(rules), Framed(notice)})), 2);
    ASSERT_EQ(receiver->policies.size(), 1u);
    EXPECT_EQ(receiver->policies[0],
              AssistantPolicy(0x1D, 600, 3, 40, 1200, 30, true, {{A::Speech, 6, 3000, 0}}, true));
    EXPECT_EQ(receiver->notices, std::vector<Notice>{(Notice{3, 2, 10, 0})});
    EXPECT_EQ(receiver->worlds, std::vector<World*>{&kit.world.Get()});
    EXPECT_TRUE(kit.log.Texts("Warning").empty()) << kit.log.Text();
}

TEST_F(AssistantPacketRoute, AShortBodyIsDroppedWithTheWarningAndNeverReadsIntoTheNextPacket) {
    // The notice stops two bytes short of its cliloc; the next packet's bytes would complete it.
    const Bytes cut = Body(PacketBuilder::Fixed(2).U8(1).U8(1).U16(30).U16(0));
    const Bytes whole = Body(PacketBuilder::Fixed(2).U8(1).U8(1).U16(30).U32(0));
    // All three count as handled: an unreadable body costs its own packet and the stream goes on.
    // The cut one has seven body bytes of nine, and the last has none, not even a kind.
    EXPECT_EQ(kit.Feed(PacketBuilder::Stream({Framed(cut), Framed(whole), Framed({})})), 3);
    EXPECT_EQ(receiver->notices, std::vector<Notice>{(Notice{1, 1, 30, 0})});
    // One warning for each unreadable packet; the same text isn't held back the second time.
    EXPECT_EQ(kit.log.Texts("Warning"), (std::vector<std::string>{Unreadable, Unreadable}));
    EXPECT_TRUE(receiver->policies.empty());
}

} // namespace
