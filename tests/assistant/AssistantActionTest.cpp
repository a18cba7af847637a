// The action kind of every outgoing packet the pacing gate charges, over the bytes the real builders
// send, with the lengths the classifier needs and the pile pick-up rule.
#include "assistant/AssistantAction.h"

#include <gtest/gtest.h>

#include <functional>

#include "network/NetClient.h"
#include "network/NetClientExtExtended.h"
#include "network/NetClientExtItems.h"
#include "network/NetClientExtMenus.h"
#include "network/NetClientExtPing.h"
#include "network/NetClientExtReplies.h"
#include "network/NetClientExtRequests.h"
#include "network/NetClientExtSpeech.h"
#include "network/NetClientExtTargets.h"
#include "network/NetClientExtVendors.h"
#include "network/NetClientExtWalking.h"
#include "support/SendCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using A = AssistantAction;
using namespace NetClientExt;

// The one packet a builder call sends.
Bytes Built(const std::function<void(NetClient&)>& send) {
    // A count other than one fails the test here but does not stop it. With nothing sent, an empty
    // packet comes back, which the table loop then reports under the row's name; with several, the
    // first is returned.
    TestSupport::SendCapture capture;
    send(capture.Client());
    std::vector<Bytes> sent = capture.Take();
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? Bytes{} : sent.front();
}

Bytes Cut(Bytes bytes, std::size_t length) {
    // The smaller of the two lengths is taken, so a length past the end leaves the packet whole
    // instead of padding it with zeros that no builder wrote.
    bytes.resize(std::min(length, bytes.size()));
    return bytes;
}

// One row of the table: a packet, the kind it must be charged as, and whether it must count as
// taken from a pile. Rows that leave out the last field expect false.
struct Case {
    const char* name;
    Bytes packet;
    std::uint8_t kind;
    bool fromPile = false;
};

// Rows with a cut packet come in pairs around the byte that decides. Use skill cut to 3 bytes has
// lost its action byte and falls back to All, while 4 bytes still give Skill. The extended cast
// needs its sub-command at bytes 3 and 4, so 4 bytes give All and 5 give Spell.
TEST(AssistantAction, EveryPacketOfTheTableHasItsKindAndShortCopiesFallBackAsTheRulesSay) {
    // Two client versions one step apart, on either side of the point where Send_CastSpell changes
    // from the text command to the extended packet. Both forms must be charged as Spell.
    constexpr std::int32_t OldCast = 0x06000E01, NewCast = 0x06000E02;
    const VendorLine lines[] = {{0x40000001, 2}};
    const std::uint16_t keywords[] = {0x10};
    std::vector<std::uint32_t> looks = {0x40000001, 0x40000002};
    const Bytes pickOne = Built([](NetClient& c) { Send_PickUpRequest(c, 0x40000001, 1); });
    const Bytes pickPile = Built([](NetClient& c) { Send_PickUpRequest(c, 0x40000001, 5); });
    const Bytes skill = Built([](NetClient& c) { Send_UseSkill(c, 21); });
    const Bytes oldCast = Built([=](NetClient& c) { Send_CastSpell(c, 5, OldCast); });
    const Bytes newCast = Built([=](NetClient& c) { Send_CastSpell(c, 5, NewCast); });
    const Bytes popup = Built([](NetClient& c) { Send_RequestPopupMenu(c, 0x40000001); });
    // No builder sends the book's cast form: the action byte 0x27 over a cast by number.
    Bytes bookCast = oldCast;
    // Byte 3 is the action byte, after the packet id and two length bytes. The rest of the packet
    // stays as the builder wrote it.
    bookCast[3] = 0x27;
    // The longer pick-up form carries its amount at bytes 7 and 8.
    Bytes longPile = pickOne;
    // The normal form is 7 bytes: id, four of serial, two of amount. Appending 00 03 leaves a 1 at
    // bytes 5 and 6 and puts 3 at bytes 7 and 8, so reading the amount at the short form's place
    // would wrongly answer "not from a pile".
    longPile.insert(longPile.end(), {0x00, 0x03});
    // The reverse trap: bytes 5 and 6 still say 5 while the real amount at bytes 7 and 8 is 1, so
    // the wrong place would answer "from a pile".
    Bytes longOne = pickPile;
    longOne.insert(longOne.end(), {0x00, 0x01});

    const Case cases[] = {
        {"ascii speech", Built([](NetClient& c) { Send_ASCIISpeechRequest(c, u"hail", 0, 3, 0x3B2); }),
         A::Speech},
        {"unicode speech",
         Built([&](NetClient& c) { Send_UnicodeSpeechRequest(c, u"bank", 0, 3, 0x3B2, u"ENU", keywords); }),
         A::Speech},
        {"attack", Built([](NetClient& c) { Send_AttackRequest(c, 0x1234); }), A::Attack},
        {"double click", Built([](NetClient& c) { Send_DoubleClick(c, 0x40000001); }), A::Use},
        {"pick up one", pickOne, A::PickUp, false},
        {"pick up five from a pile", pickPile, A::PickUp, true},
        {"pick up cut before its amount", Cut(pickPile, 6), A::PickUp, false},
        {"longer pick-up: the amount two bytes later", longPile, A::PickUp, true},
        {"longer pick-up of one", longOne, A::PickUp, false},
        {"drop, newer form",
         Built([](NetClient& c) { Send_DropRequest(c, 0x40000001, 0xFFFF, 0xFFFF, 0, 0, 0x40000002); }),
         A::Drop},
        {"drop, old form",
         Built([](NetClient& c) { Send_DropRequest_Old(c, 0x40000001, 10, 20, 0, 0xFFFFFFFF); }), A::Drop},
        {"equip", Built([](NetClient& c) { Send_EquipRequest(c, 0x40000001, 1, 0x1234); }), A::Drop},
        {"use skill", skill, A::Skill},
        {"use skill cut to three bytes", Cut(skill, 3), A::All},
        {"use skill cut to its action byte", Cut(skill, 4), A::Skill},
        {"cast by number", oldCast, A::Spell},
        {"cast from the book", bookCast, A::Spell},
        {"open door: another text command", Built([](NetClient& c) { Send_OpenDoor(c); }), A::All},
        {"cast, extended form", newCast, A::Spell},
        {"extended cut before its sub-command", Cut(newCast, 4), A::All},
        {"extended cut after its sub-command", Cut(newCast, 5), A::Spell},
        {"buy", Built([&](NetClient& c) { Send_BuyRequest(c, 0x1234, lines); }), A::Vendor},
        {"sell", Built([&](NetClient& c) { Send_SellRequest(c, 0x1234, lines); }), A::Vendor},
        {"target an object",
         Built([](NetClient& c) { Send_TargetObject(c, 0x40000001, 0x0EED, 1, 2, 0, 7, 0); }), A::Target},
        {"target a place", Built([](NetClient& c) { Send_TargetXYZ(c, 0, 1, 2, 0, 7, 0); }), A::Target},
        {"cancel a target", Built([](NetClient& c) { Send_TargetCancel(c, 0, 7, 0); }), A::Target},
        {"menu answer", Built([](NetClient& c) { Send_MenuResponse(c, 0x1234, 3, 1, 0x0EED, 0); }),
         A::AnswerWindow},
        {"window answer", Built([](NetClient& c) { Send_GumpResponse(c, 0x1234, 0x99, 1, {}, {}); }),
         A::AnswerWindow},
        {"click", Built([](NetClient& c) { Send_ClickRequest(c, 0x40000001); }), A::Look},
        {"names of objects", Built([&](NetClient& c) { Send_ReraVedodaRequest(c, looks); }), A::Look},
        {"context menu request", popup, A::Look},
        {"context menu choice", Built([](NetClient& c) { Send_PopupMenuSelection(c, 0x40000001, 2); }),
         A::All},
        {"war mode", Built([](NetClient& c) { Send_ChangeWarMode(c, true); }), A::All},
        {"walk: charged by the walking hook",
         Built([](NetClient& c) { Send_WalkRequest(c, 2, 0, false, 0); }), A::All},
        {"empty", Bytes{}, A::All},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty packet is classified as All, so a builder that sent nothing could pass
        // unnoticed in the rows that expect All. Only the row named "empty" may have no bytes.
        ASSERT_FALSE(c.packet.empty() && std::string_view(c.name) != "empty") << "the builder sent nothing";
        // Starts as the opposite of the expected answer, so the check below passes only if Of
        // writes the flag itself, for kinds other than pick-up too.
        bool fromPile = !c.fromPile;
        EXPECT_EQ(A::Of(c.packet, fromPile), c.kind);
        EXPECT_EQ(fromPile, c.fromPile);
    }
}

TEST(AssistantAction, EveryCutOfEveryPacketReadsOnlyItsOwnBytes) {
    // A copy of exactly each length on the heap: the sanitizer sees any read past it.
    const Bytes pile = Built([](NetClient& c) { Send_PickUpRequest(c, 0x40000001, 5); });
    const Bytes cast = Built([](NetClient& c) { Send_CastSpell(c, 5, 0x06000E02); });
    const Bytes skill = Built([](NetClient& c) { Send_UseSkill(c, 21); });
    // The pile packet decides by its amount, the cast by its sub-command and the skill by its
    // action byte, so the three cover the different places the classifier looks at.
    for (const Bytes& packet : {pile, cast, skill}) {
        for (std::size_t length = 0; length <= packet.size(); ++length) {
            const auto copy = std::make_unique<std::uint8_t[]>(length == 0 ? 1 : length);
            std::copy_n(packet.begin(), length, copy.get());
            bool fromPile = false;
            const std::uint8_t kind = A::Of({copy.get(), length}, fromPile);
            // Even an empty or half packet must give a kind below Count.
            EXPECT_LT(kind, A::Count);
            // The amount ends at byte 6, so a pile can be known only from 7 bytes on. This permits
            // true at that length without demanding it; the table above checks the full packet.
            EXPECT_TRUE(!fromPile || length >= 7);
        }
    }
}

} // namespace
