// Property lists through the handlers: the request queue flushed over frames with its gates, the
// revision answer, and the list with its name rule, colour wrappers, side numbers and duplicates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClilocServices.h"
#include "config/ProfileManager.h"
#include "core/Utf.h"
#include "game/Item.h"
#include "game/Mobile.h"
#include "game/PlayerMobile.h"
#include "game/managers/ObjectPropertiesListManager.h"
#include "packets/PacketWindow.h"
#include "support/PacketHandlerKit.h"

namespace {

using TestSupport::PacketBuilder;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t Sword = 0x40000100;
constexpr std::uint32_t Orc = 0x00000200;

// Low byte first, so 'A' becomes 41 00. The list's arguments use this order, unlike its numbers,
// which are written high byte first.
Bytes Utf16LE(std::u16string_view text) {
    Bytes bytes;
    for (const char16_t c : text) {
        bytes.push_back(std::uint8_t(c & 0xFF));
        bytes.push_back(std::uint8_t(c >> 8));
    }
    return bytes;
}

struct Record {
    std::uint32_t number;
    std::u16string argument;
};

// Builds a 0xD6 list. A lead other than 1 makes the handler drop it, which one test relies on. The
// records have no count; a number of 0 ends them.
Bytes PropertyList(std::uint32_t serial, std::uint32_t revision, const std::vector<Record>& records,
                   std::uint16_t lead = 1) {
    PacketBuilder packet = PacketBuilder::Variable(0xD6);
    packet.U16(lead).U32(serial).U16(0).U32(revision);
    for (const Record& record : records) {
        // The length field counts bytes, not characters: the argument "60" is sent with length 4.
        const Bytes argument = Utf16LE(record.argument);
        packet.U32(record.number).U16(std::uint16_t(argument.size())).Raw(argument);
    }
    return packet.U32(0).Build();
}

// What one frame sent: "D6 x15" for a batched request, "BF x1" for each old-form one, "BF.1E" for a
// house design.
std::vector<std::string> Frame(TestSupport::PacketHandlerKit& kit) {
    // One call stands for one frame. Reading kit.Sent() also empties it, so the next Frame reports
    // only what was sent after this one.
    kit.handlers.SendReraVedodaRequests(kit.world.Get());
    std::vector<std::string> sent;
    for (const Bytes& p : kit.Sent()) {
        // Three bytes of id and length come before the serials of four bytes each: a request of 63
        // bytes is (63 - 3) / 4 = 15 serials.
        if (p[0] == 0xD6)
            sent.push_back("D6 x" + std::to_string((p.size() - 3) / 4));
        else if (p[0] == 0xBF && p[4] == 0x10)
            sent.push_back("BF x1");
        else if (p[0] == 0xBF && p[4] == 0x1E)
            sent.push_back("BF.1E");
        else
            sent.push_back("other");
    }
    return sent;
}

// Gives each test a player in the world and a small text table. The current profile is global, so
// TearDown clears it and nothing leaks into the next test.
class PropertyPackets : public ::testing::Test {
protected:
    void SetUp() override {
        ProfileManager::Current = std::make_shared<Profile>();
        // Strength 50 is below the 60 that the coloured strength line asks for.
        kit.world.EnterWorld().Strength = 50;
        kit.handlers.set_ObjectServices(&clilocs);
    }
    void TearDown() override { ProfileManager::Current.reset(); }

    const ItemProperty* Cached(std::uint32_t serial) {
        return kit.world->ObjectPropertiesListManager->Find(serial);
    }

    TestSupport::PacketHandlerKit kit;
    // The texts begin in lower case so that the capital put on a name can be seen. Number 999,
    // used below, is left out on purpose to act as an unknown text.
    PacketTest::ClilocServices clilocs{"property-clilocs",
                                       {{1000001, "a ~1_name~ blade"},
                                        {1000002, "weight: ~1_val~"},
                                        {1061170, "strength requirement ~1_val~"},
                                        {1062613, "gilded"},
                                        {1080418, "blessed"},
                                        {1159561, "rare"},
                                        {1000003, "plain name"}}};
};

TEST_F(PropertyPackets, QueuedRequestsGoOutOverFramesByClientVersion) {
    struct Case {
        std::uint32_t version;
        int queued;
        std::vector<std::vector<std::string>> frames;
    };
    // A frame carries at most 15 batched serials, so 40 leave as 15, 15 and 10. Version 0x05000900
    // still batches, while 0x05000800 sends one old-form packet per serial. The empty last frame
    // shows that nothing is sent twice.
    const std::vector<Case> cases{
        {0x07003200, 40, {{"D6 x15"}, {"D6 x15"}, {"D6 x10"}, {}}},
        {0x05000900, 15, {{"D6 x15"}, {}}},
        {0x05000800, 3, {{"BF x1", "BF x1", "BF x1"}, {}}},
    };
    for (const Case& c : cases) {
        kit.world.Services().version = c.version;
        for (int i = 0; i < c.queued; ++i) {
            // Queued twice, yet the expected counts hold each serial once; without that rule 40
            // serials would fill more than three frames.
            kit.handlers.AddReraVedodaRequest(Sword + std::uint32_t(i));
            kit.handlers.AddReraVedodaRequest(Sword + std::uint32_t(i));
        }
        for (const auto& expected : c.frames)
            EXPECT_EQ(Frame(kit), expected) << std::hex << c.version;
        EXPECT_TRUE(kit.handlers.get_ReraVedodaRequests().empty());
    }
}

TEST_F(PropertyPackets, BatchedRequestsKeepTheirOrderAndSendEachSerialOnce) {
    for (const std::uint32_t serial : {Sword + 2, Sword, Sword + 2, Sword + 1})
        kit.handlers.AddReraVedodaRequest(serial);
    kit.handlers.SendReraVedodaRequests(kit.world.Get());
    const auto sent = kit.Sent();
    ASSERT_EQ(sent.size(), 1u);
    // Length 15 is 3 bytes of header plus three serials of 4. The repeated Sword + 2 keeps its
    // first place.
    EXPECT_EQ(sent[0], (Bytes{0xD6, 0, 15, 0x40, 0, 1, 2, 0x40, 0, 1, 0, 0x40, 0, 1, 1}));
}

TEST_F(PropertyPackets, RequestsWaitWhileTooltipsAreOffOrTheAssistantHoldsButHouseRequestsDoNot) {
    bool held = true;
    // The callback reads the local by reference, so changing held below opens the gate without
    // setting it again.
    kit.handlers.Properties().AssistantBackgroundHeld = [&] { return held; };
    kit.handlers.AddReraVedodaRequest(Sword);
    kit.handlers.Properties().CustomHouseRequests = {0x40000500, 0x40000501};
    EXPECT_EQ(Frame(kit), (std::vector<std::string>{"BF.1E", "BF.1E"}));
    // The house requests went out once and are gone, while the property request is still held.
    EXPECT_EQ(Frame(kit), std::vector<std::string>{});

    held = false;
    // With the assistant gate open, the missing tooltip feature alone now stops the request. It
    // has to stay queued, not be thrown away, so that it can leave when the feature comes on.
    kit.world->ClientFeatures.SetFlags(CharacterListFlags::None, 0x07003200);
    EXPECT_EQ(Frame(kit), std::vector<std::string>{});
    EXPECT_EQ(kit.handlers.get_ReraVedodaRequests().size(), 1u);

    kit.world->ClientFeatures.SetFlags(CharacterListFlags::CLF_PALADIN_NECROMANCER_TOOLTIPS, 0x07003200);
    EXPECT_EQ(Frame(kit), std::vector<std::string>{"D6 x1"});
}

TEST_F(PropertyPackets, ARevisionAnswerQueuesOnlyWhatChanged) {
    // Revision 7 is the cached state the cases are measured against. The flag bit on a revision is
    // ignored, so 7 with the flag still counts as unchanged. Revision 8 or a serial with no list
    // is queued, but not while tooltips are off.
    kit.world->ObjectPropertiesListManager->Add(Sword, 7, u"Sword", u"", 0, {});
    struct Case {
        std::uint32_t serial;
        std::uint32_t revision;
        bool tooltips;
        bool queued;
    };
    for (const Case& c :
         std::vector<Case>{{Sword, 7, true, false},
                           {Sword, 7 | ObjectPropertiesListManager::RevisionFlag, true, false},
                           {Sword, 8, false, false},
                           {Sword, 8, true, true},
                           {Sword + 1, 1, true, true}}) {
        kit.world->ClientFeatures.SetFlags(c.tooltips ? CharacterListFlags::CLF_PALADIN_NECROMANCER_TOOLTIPS
                                                      : CharacterListFlags::None,
                                           0x07003200);
        kit.Feed(PacketBuilder::Fixed(0xDC).U32(c.serial).U32(c.revision).Build());
        const auto& queue = kit.handlers.get_ReraVedodaRequests();
        EXPECT_EQ(queue.size(), c.queued ? 1u : 0u) << c.serial << " " << c.revision;
        // Empties the queue and the sent packets so that the next case starts from zero. The cache
        // is not touched: Sword stays at revision 7 throughout.
        kit.handlers.SendReraVedodaRequests(kit.world.Get());
        kit.Sent();
    }
}

TEST_F(PropertyPackets, AnItemsListNamesItWithACapitalAndKeepsTheLastOfEqualLines) {
    Item& sword = kit.world->GetOrCreateItem(Sword);
    // The first line becomes the name. The unknown 999 adds nothing, and the first "weight: 5"
    // gives way to the equal last line, which leaves 6 before 5 both in the text and in the
    // numbers.
    kit.Feed(PropertyList(
        Sword, 3, {{1000001, u"sharp"}, {1000002, u"5"}, {999, u"x"}, {1000002, u"6"}, {1000002, u"5"}}));
    const ItemProperty* list = Cached(Sword);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Revision, 3u);
    EXPECT_EQ(list->Name, u"A sharp blade");
    EXPECT_EQ(list->Data, u"weight: 6\nweight: 5");
    EXPECT_EQ(list->Clilocs, (std::vector<std::int32_t>{1000001, 1000002, 1000002}));
    EXPECT_EQ(list->NameCliloc, 1000001);
    EXPECT_EQ(sword.Name, u"A sharp blade");
}

TEST_F(PropertyPackets, TheNameNumberIsTheSideNumberOfTheNameLineWhenItHasOne) {
    kit.world->GetOrCreateItem(Sword);
    // A side number counts when the argument has exactly two non-empty parts between the # signs
    // and the second is a positive number. So "x##77#" gives 77, while "#77", "x#-3", "x#y" and
    // "a#7#8" fall back to the line's own number.
    const std::vector<std::pair<std::u16string, std::int32_t>> cases{{u"x#77", 77},     {u"#77", 1000003},
                                                                     {u"x##77#", 77},   {u"x#-3", 1000003},
                                                                     {u"x#y", 1000003}, {u"a#7#8", 1000003}};
    for (const auto& [argument, number] : cases) {
        // The revision stays 1 in every round, so a list that arrives replaces the cached one even
        // when its revision is the same.
        kit.Feed(PropertyList(Sword, 1, {{1000003, argument}}));
        EXPECT_EQ(Cached(Sword)->NameCliloc, number) << Utf::ToUtf8(argument);
        EXPECT_EQ(Cached(Sword)->Name, u"Plain name");
    }
}

TEST_F(PropertyPackets, AMobileKeepsItsNameAndCaseAndAnUnknownObjectIsStillCached) {
    Mobile& orc = kit.world->GetOrCreateMobile(Orc);
    orc.Name = u"Grok";
    kit.Feed(PropertyList(Orc, 1, {{1000001, u"orc"}}));
    // For a known mobile the line is cached as it came, without a capital and with name number 0,
    // and the mobile's own name is left alone.
    EXPECT_EQ(Cached(Orc)->Name, u"a orc blade");
    EXPECT_EQ(Cached(Orc)->NameCliloc, 0);
    EXPECT_EQ(orc.Name, u"Grok");

    // No object has this serial. The handler logs that and caches the list all the same, this time
    // with the capital an item's name gets.
    kit.Feed(PropertyList(Orc + 1, 2, {{1000001, u"ghost"}}));
    EXPECT_TRUE(kit.log.Contains("Searching a mobile into World.Items from ReraVedoda packet"));
    EXPECT_EQ(Cached(Orc + 1)->Name, u"A ghost blade");

    // A list of nothing but an unknown number is still cached, with an empty name and no numbers.
    kit.Feed(PropertyList(Sword, 2, {{999, u""}}));
    EXPECT_EQ(Cached(Sword)->Name, u"");
    EXPECT_TRUE(Cached(Sword)->Clilocs.empty());
}

TEST_F(PropertyPackets, ColouredLinesFollowTheirRule) {
    struct Case {
        std::uint32_t number;
        std::u16string argument;
        std::uint16_t strength;
        std::uint32_t version;
        std::u16string line;
    };
    // The strength line turns red when the player has less than it asks: 50 against 60 does, 60
    // against 60 does not, and a word that is no number stays plain. The blessed colour begins at
    // version 0x06000E03; one step lower the line is bare.
    const std::vector<Case> cases{
        {1061170, u"60", 50, 0x07003200, u"<basefont color=#FF0000>strength requirement 60</basefont>"},
        {1061170, u"60", 60, 0x07003200, u"strength requirement 60"},
        {1061170, u"much", 10, 0x07003200, u"strength requirement much"},
        {1062613, u"", 50, 0x07003200, u"<basefont color=#FFCC33>gilded</basefont>"},
        {1080418, u"", 50, 0x06000E03, u"<basefont color=#40a4fe>blessed</basefont>"},
        {1080418, u"", 50, 0x06000E02, u"blessed"},
        {1159561, u"", 50, 0x07003200, u"<basefont color=#b66dff>rare</basefont>"},
    };
    kit.world->GetOrCreateItem(Sword);
    for (const Case& c : cases) {
        kit.world->Player->Strength = c.strength;
        kit.world.Services().version = c.version;
        // The weight line goes first to take the place of the name, which leaves the tested line
        // alone in Data.
        kit.Feed(PropertyList(Sword, 1, {{1000002, u"1"}, {c.number, c.argument}}));
        EXPECT_EQ(Cached(Sword)->Data, c.line) << c.number;
    }
}

TEST_F(PropertyPackets, AListWithABadLeadIsDroppedAndAVendorsLineTakesTheName) {
    kit.Feed(PropertyList(Sword, 1, {{1000002, u"1"}}, 2));
    EXPECT_EQ(Cached(Sword), nullptr);

    Mobile& vendor = kit.world->GetOrCreateMobile(Orc);
    // The ware lies in a container on layer 26 which the vendor holds. The handler has to climb
    // from the ware to the vendor to find the shop window, which is open under the vendor's
    // serial.
    Item& stock = kit.world->GetOrCreateItem(0x40000300);
    stock.Layer = 26;
    kit.world->PutIntoContainer(stock, vendor);
    Item& ware = kit.world->GetOrCreateItem(Sword);
    kit.world->PutIntoContainer(ware, stock);
    auto shop = std::make_shared<PacketWindow>(WindowKind::Shop, Orc);
    shop->Stock.push_back({Sword, 0, 0, 1, 10, u"old"});
    std::vector<std::u16string> named;
    shop->LineNamed = [&named](const PacketWindow::ShopLine& line) { named.push_back(line.Name); };
    kit.windows.Add(shop);
    // A second window, open on the ware itself, has to be refreshed once by the same list.
    const auto book = kit.windows.Open(WindowKind::Spellbook, Sword);

    kit.Feed(PropertyList(Sword, 1, {{1000002, u"9"}}));
    EXPECT_EQ(shop->Stock[0].Name, u"Weight: 9");
    EXPECT_EQ(named, (std::vector<std::u16string>{u"Weight: 9"})) << "the open window takes the name";
    EXPECT_EQ(book->refreshes, 1);
}

} // namespace
