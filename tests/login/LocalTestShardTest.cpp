// The local test shard played through the real NetClient on loopback: login, relay, character
// list, entering the world, walking, creation, deletion and pings.
#include "network/CipherTables.h"
#include "network/NetClient.h"
#include "network/NetClientExtLogin.h"
#include "network/NetClientExtPing.h"
#include "network/NetClientExtWalking.h"
#include "network/PacketsTable.h"

#include "support/LogCapture.h"
#include "support/SampleGameFolder.h"
#include "support/SampleWardrobe.h"
#include "support/ShardCipher.h"
#include "support/TestLoginShard.h"
#include "support/TestPaths.h"
#include "support/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;
using TestSupport::TestLoginShard;
using Server = TestLoginShard::Server;
using W = TestSupport::SampleWardrobe;

// One byte per part with the highest first (0x32 is 50), so versions can be compared as plain
// integers.
constexpr std::int32_t PlayerVersion = 0x07003200; // 7.0.50.0

// Numbers travel with the high byte first: 7F 00 00 01 gives 0x7F000001. Reading through at()
// makes a packet that is too short throw instead of yielding stray memory.
std::uint32_t U32(const Bytes& b, std::size_t at) {
    return std::uint32_t(b.at(at)) << 24 | std::uint32_t(b.at(at + 1)) << 16 |
           std::uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
}
// High byte first as well: 01 90 gives 400.
std::uint16_t U16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b.at(at) << 8 | b.at(at + 1));
}
// Reads a fixed-width field that ends at its first zero byte or, when filled completely, at its
// full length.
std::string Text(const Bytes& b, std::size_t at, std::size_t length) {
    std::string text;
    for (std::size_t i = at; i < at + length && b.at(i) != 0; ++i)
        text.push_back(static_cast<char>(b[i]));
    return text;
}

// The order counts, since tests look accounts up by index: 0 is "tester" with one character, 1 is
// "empty" with none.
TestLoginShard::Options TwoAccounts() {
    TestLoginShard::Options options;
    options.accounts = {{"tester", "s3cret", {TestLoginShard::Dressed("Ardan", false)}},
                        {"empty", "n0thing", {}}};
    return options;
}

// The client side: the real connection, its frames pumped by the test, incoming bytes cut into
// packets by the length table.
class Player {
public:
    // The version picks the packet lengths used for cutting and must match what the client is
    // loaded with. The Connected handler captures this object, so a Player has to stay where it
    // was built.
    explicit Player(std::int32_t version = PlayerVersion, std::uint8_t encryption = 0,
                    const CipherTables& tables = {})
        : version_(version), table_(version) {
        client.Load(version, encryption, tables);
        client.add_Connected([this](NetClient&) { ++connects_; });
    }

    bool Connect(std::uint16_t port) {
        // A Player connects twice, to the login port and then to the game port, so success is a
        // rise of the counter and not a flag. It is read before Connect in case the event fires
        // inside that call, and old bytes are dropped so that they are not cut as packets of the
        // new server.
        const int before = connects_;
        received_.clear();
        client.Connect("127.0.0.1", port);
        return Pump([&] { return connects_ > before; });
    }

    // Seed and first login, as the login scene sends them on Connected.
    void Login(std::u16string_view account, std::u16string_view password) {
        // The same address keys the login cipher and goes out as the seed, from which the shard
        // learns it. The cipher is set up before anything is sent.
        const std::uint32_t ip = client.get_LocalIP();
        if (client.Encryption())
            client.Encryption()->Initialize(true, ip);
        // The version is split into its four parts: 0x07003200 becomes 7, 0, 50, 0.
        NetClientExt::Send_Seed(
            client, ip, static_cast<std::uint8_t>(version_ >> 24), static_cast<std::uint8_t>(version_ >> 16),
            static_cast<std::uint8_t>(version_ >> 8), static_cast<std::uint8_t>(version_));
        NetClientExt::Send_FirstLogin(client, account, password);
    }

    // The relay in its order: connect, game cipher, compression, then the raw key and 0x91.
    bool Relay(const Bytes& relay, std::u16string_view account, std::u16string_view password) {
        const std::uint16_t port = U16(relay, 5);
        const std::uint32_t key = U32(relay, 7);
        client.Disconnect();
        if (!Connect(port))
            return false;
        if (client.Encryption())
            client.Encryption()->Initialize(false, key);
        // Has to come before the key is sent, because it empties the queue of outgoing bytes.
        client.EnableCompression();
        const Bytes raw{static_cast<std::uint8_t>(key >> 24), static_cast<std::uint8_t>(key >> 16),
                        static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key)};
        // Four bare bytes without a packet id; the second login then repeats the same key, and the
        // shard matches it to the relay.
        client.Send(raw, true, true);
        NetClientExt::Send_SecondLogin(client, account, password, key);
        return true;
    }

    // Logs in and relays; the character list.
    Bytes ToCharacterList(const TestLoginShard& shard, std::u16string_view account = u"tester",
                          std::u16string_view password = u"s3cret") {
        // The ASSERT macros need a void function, so failures are only recorded here and callers
        // check the id of what they get. After a time-out the relay is a single byte, and reading
        // its port throws.
        EXPECT_TRUE(Connect(shard.LoginPort()));
        Login(account, password);
        EXPECT_EQ(Next()[0], 0xA8);
        NetClientExt::Send_SelectServer(client, 0);
        const Bytes relay = Next();
        EXPECT_EQ(relay[0], 0x8C);
        EXPECT_TRUE(Relay(relay, account, password));
        return Next();
    }

    // The next whole packet from the server (empty after a time-out).
    Bytes Next() {
        // A time-out yields the single byte 0xFF, so a caller can look at [0] without checking for
        // an empty packet.
        std::optional<Bytes> packet;
        Pump([&] { return (packet = Cut()).has_value(); });
        return packet.value_or(Bytes{0xFF});
    }

    // Packets until one with this id arrives; all of them, that one last.
    std::vector<Bytes> Until(std::uint8_t id) {
        // Also stops at the 0xFF of a time-out, or a silent shard would keep this looping. That
        // byte then stands last and spoils the comparison of ids. Each packet gets a full deadline
        // of its own.
        std::vector<Bytes> packets;
        do
            packets.push_back(Next());
        while (packets.back()[0] != id && packets.back()[0] != 0xFF);
        return packets;
    }

    // One round collects, flushes and then asks done, so the question sees the newest bytes. What
    // a test has sent leaves the queue in Flush, hence a packet goes out when the test next waits
    // for something. The predicate may have effects, as Cut removes a packet: it runs once a round
    // and not again after giving true.
    bool Pump(const std::function<bool()>& done) {
        const TestSupport::Deadline deadline;
        while (!deadline.Passed()) {
            const auto view = client.CollectAvailableData();
            received_.insert(received_.end(), view.begin(), view.end());
            client.Flush();
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    NetClient client;

private:
    // Takes one whole packet off the front, or nothing while it is incomplete, leaving the bytes
    // for the next round.
    std::optional<Bytes> Cut() {
        if (received_.empty())
            return std::nullopt;
        int length = table_.GetPacketLength(received_[0]);
        // A packet of variable length carries its total size, id included, in bytes 1 and 2, so
        // three bytes must be there first. BF 00 06 00 08 00 is six bytes long.
        if (length == PacketsTable::Variable) {
            if (received_.size() < 3)
                return std::nullopt;
            length = U16(received_, 1);
        }
        // A length of zero or less never counts as a packet; cutting nothing would return the same
        // empty result for ever. The test for it comes before the cast to an unsigned type, which
        // would turn a negative length into a huge one.
        if (length <= 0 || received_.size() < static_cast<std::size_t>(length))
            return std::nullopt;
        Bytes packet(received_.begin(), received_.begin() + length);
        received_.erase(received_.begin(), received_.begin() + length);
        return packet;
    }

    std::int32_t version_;
    PacketsTable table_;
    int connects_ = 0;
    Bytes received_;
};

// The equipment records of a 0x78 packet: every record has a hue from 7.0.33.1 on, before that
// only those whose graphic has the top bit set.
std::vector<TestLoginShard::Equipment> EquipmentOf(const Bytes& mobile,
                                                   std::int32_t version = PlayerVersion) {
    std::vector<TestLoginShard::Equipment> items;
    // Records start at 19 and hold serial (4 bytes), graphic (2), layer (1) and perhaps hue (2),
    // so the step is 9 or 7. A serial of zero ends the list, as does having fewer than four bytes
    // left.
    std::size_t at = 19;
    while (at + 4 <= mobile.size() && U32(mobile, at) != 0) {
        const std::uint16_t graphic = U16(mobile, at + 4);
        const bool hued = version >= 0x07002101 || (graphic & 0x8000) != 0;
        items.push_back({U32(mobile, at),
                         static_cast<std::uint16_t>(version >= 0x07002101 ? graphic : graphic & 0x7FFF),
                         mobile.at(at + 6), hued ? U16(mobile, at + 7) : std::uint16_t(0)});
        at += hued ? 9 : 7;
    }
    return items;
}

std::vector<std::uint8_t> IdsOf(const std::vector<Bytes>& packets) {
    std::vector<std::uint8_t> ids;
    for (const Bytes& packet : packets)
        ids.push_back(packet[0]);
    return ids;
}

TEST(LocalTestShard, TheLoginPortGivesItsShardOnLoopbackAndARelayToTheGamePort) {
    TestSupport::LogCapture log;
    TestLoginShard shard(TwoAccounts());
    Player player;
    ASSERT_TRUE(player.Connect(shard.LoginPort()));
    player.Login(u"tester", u"s3cret");
    const Bytes list = player.Next();
    // Six bytes of header with the count at 4, then 40 for the one shard: its name starts at 8 and
    // its address fills the last four.
    ASSERT_EQ(list.size(), 46u);
    EXPECT_EQ(list[0], 0xA8);
    EXPECT_EQ(U16(list, 4), 1u) << "one shard";
    EXPECT_EQ(Text(list, 8, 32), "Vesmar Test Shard");
    // The list holds the address backwards, while the relay below has it in reading order.
    EXPECT_EQ(Bytes(list.begin() + 42, list.end()), (Bytes{1, 0, 0, 127})) << "pinged as 127.0.0.1";

    NetClientExt::Send_SelectServer(player.client, 0);
    const Bytes relay = player.Next();
    ASSERT_EQ(relay.size(), 11u);
    EXPECT_EQ(Bytes(relay.begin(), relay.begin() + 5), (Bytes{0x8C, 127, 0, 0, 1}));
    EXPECT_EQ(U16(relay, 5), shard.GamePort());
    EXPECT_NE(U32(relay, 7), 0u);

    // The login connection is still open after the relay. The answer also shows that the shard has
    // taken in everything sent before it, so the recorded packets can be counted.
    NetClientExt::Send_Ping(player.client, 3);
    EXPECT_EQ(player.Next(), (Bytes{0x73, 3}));
    const auto packets = shard.Packets();
    ASSERT_EQ(packets.size(), 4u);
    EXPECT_EQ(packets[0].bytes.size(), 21u) << "the seed with the version";
    EXPECT_EQ(IdsOf({packets[1].bytes, packets[2].bytes, packets[3].bytes}), (Bytes{0x80, 0xA0, 0x73}));
    EXPECT_TRUE(shard.Faults().empty());
}

TEST(LocalTestShard, AWrongPasswordOrAnUnknownAccountGetsTheLoginError) {
    TestSupport::LogCapture log;
    // A wrong password, an unknown account with a password that is valid elsewhere, and an empty
    // password. All three get the same answer, which does not tell which part was wrong.
    const struct {
        std::u16string account, password;
    } cases[] = {{u"tester", u"wrong"}, {u"nobody", u"s3cret"}, {u"tester", u""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.account.begin(), c.account.end()));
        TestLoginShard shard(TwoAccounts());
        std::vector<std::string> lines;
        shard.SetLog([&](const std::string& line) { lines.push_back(line); });
        Player player;
        ASSERT_TRUE(player.Connect(shard.LoginPort()));
        player.Login(c.account, c.password);
        EXPECT_EQ(player.Next(), (Bytes{0x82, 0x00}));
        EXPECT_TRUE(shard.LoginServer().WaitForPeerClosed(0)) << "the shard closes after the error";
        // The second case really sends "s3cret", so this covers the password a client typed as
        // well as the stored one.
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("s3cret"), std::string::npos) << "no password in its log: " << line;
    }
}

TEST(LocalTestShard, TheKeyAndTheSecondLoginArriveWholeAndInOrderAndGiveTheCompressedList) {
    TestSupport::LogCapture log;
    TestLoginShard shard(TwoAccounts());
    Player player;
    const Bytes list = player.ToCharacterList(shard);
    ASSERT_EQ(list[0], 0xA9);
    ASSERT_EQ(list[3], 5) << "five slots";
    EXPECT_EQ(Text(list, 4, 30), "Ardan");
    EXPECT_EQ(Text(list, 64, 30), "");
    // Five slots of 60 bytes follow the four of the header, so the city count sits at 304, the
    // name at 306 and the position at 370 and 374. The whole list is 304 + 1 + 89 + 4 = 398 bytes.
    const std::size_t city = 4 + 5 * 60;
    EXPECT_EQ(list[city], 1) << "one city";
    EXPECT_EQ(Text(list, city + 2, 32), "Halvenor");
    EXPECT_EQ(U32(list, city + 66), TestSupport::SampleGameFolder::StartX);
    EXPECT_EQ(U32(list, city + 70), TestSupport::SampleGameFolder::StartY);
    EXPECT_EQ(list.size(), city + 1 + 89 + 4) << "new city layout, then the flags";

    const auto packets = shard.Packets();
    // The shard records both ports in one list, so the login packets are sorted out first.
    std::vector<Bytes> game;
    for (const auto& packet : packets)
        if (packet.server == Server::Game)
            game.push_back(packet.bytes);
    ASSERT_EQ(game.size(), 2u);
    EXPECT_EQ(game[0].size(), 4u) << "the raw key first";
    EXPECT_EQ(game[1].size(), 65u);
    EXPECT_EQ(game[1][0], 0x91);
    EXPECT_EQ(U32(game[1], 1), U32(game[0], 0)) << "the second login carries the same key";
    EXPECT_TRUE(shard.Faults().empty());
}

TEST(LocalTestShard, AKeyQueuedBeforeCompressionIsLostAndTheShardSaysSo) {
    TestSupport::LogCapture log;
    TestLoginShard shard(TwoAccounts());
    Player player;
    ASSERT_TRUE(player.Connect(shard.LoginPort()));
    player.Login(u"tester", u"s3cret");
    player.Next();
    NetClientExt::Send_SelectServer(player.client, 0);
    const Bytes relay = player.Next();
    // Done by hand instead of through Relay, because the order of key and compression is what this
    // test turns round.
    player.client.Disconnect();
    ASSERT_TRUE(player.Connect(U16(relay, 5)));
    const std::uint32_t key = U32(relay, 7);
    const Bytes raw{static_cast<std::uint8_t>(key >> 24), static_cast<std::uint8_t>(key >> 16),
                    static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key)};
    player.client.Send(raw, true, true);
    player.client.EnableCompression(); // empties the queue: the key never leaves
    NetClientExt::Send_SecondLogin(player.client, u"tester", u"s3cret", key);
    // No Next follows to pump the client, so the second login has to be pushed out here. It is
    // then the first thing the game port sees, with no key ahead of it.
    player.client.Flush();
    ASSERT_TRUE(shard.GameServer().WaitForPeerClosed(0));
    const auto faults = shard.Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("no key of a relay"), std::string::npos) << faults[0];
}

TEST(LocalTestShard, PlayingACharacterSendsTheEnteringWorldPacketsWithItsEquipment) {
    TestSupport::LogCapture log;
    TestLoginShard shard(TwoAccounts());
    Player player;
    player.ToCharacterList(shard);
    NetClientExt::Send_SelectCharacter(player.client, 0, u"Ardan", player.client.get_LocalIP(), 0);
    // Everything up to 0x55 is collected, so the comparison below fixes the order of the packets
    // and rules out extra ones.
    const std::vector<Bytes> world = player.Until(0x55);
    ASSERT_EQ(IdsOf(world), (Bytes{0x1B, 0xBF, 0x78, 0x4F, 0x4E, 0x55}));
    const Bytes& confirm = world[0];
    ASSERT_EQ(confirm.size(), 37u);
    const std::uint32_t serial = U32(confirm, 1);
    EXPECT_EQ(U16(confirm, 9), 400u);
    EXPECT_EQ(U16(confirm, 11), TestSupport::SampleGameFolder::StartX);
    EXPECT_EQ(U16(confirm, 13), TestSupport::SampleGameFolder::StartY);
    EXPECT_EQ(world[1], (Bytes{0xBF, 0x00, 0x06, 0x00, 0x08, 0x00})) << "map 0";
    // The serial sits at 3 here and at 1 in the first packet, because 0x78 has its length in
    // between.
    EXPECT_EQ(U32(world[2], 3), serial);
    std::vector<std::pair<std::uint16_t, std::uint8_t>> worn;
    for (const auto& item : EquipmentOf(world[2]))
        worn.emplace_back(item.graphic, item.layer);
    // The comparison depends on order: the shard lists what is worn by rising layer.
    EXPECT_EQ(worn, (std::vector<std::pair<std::uint16_t, std::uint8_t>>{
                        {W::Shoes, 3}, {W::Pants, 4}, {W::Shirt, 5}, {8251, 11}}));
    EXPECT_TRUE(shard.Faults().empty());
}

TEST(LocalTestShard, StepsAreConfirmedInSequenceAndMoveThePlayer) {
    TestSupport::LogCapture log;
    TestLoginShard shard(TwoAccounts());
    Player player;
    player.ToCharacterList(shard);
    NetClientExt::Send_SelectCharacter(player.client, 0, u"Ardan", player.client.get_LocalIP(), 0);
    player.Until(0x55);
    // Facing south: a turn east, then three steps east.
    for (std::uint8_t sequence = 0; sequence < 4; ++sequence) {
        // Direction 2 is east. Sequence 0 only turns the character, and 1 to 3 move it, so four
        // confirmed requests add 3 to x.
        NetClientExt::Send_WalkRequest(player.client, 2, sequence, false, 0);
        EXPECT_EQ(player.Next(), (Bytes{0x22, sequence, 0x01}));
    }
    const auto character = shard.Accounts()[0].characters[0];
    EXPECT_EQ(character.x, TestSupport::SampleGameFolder::StartX + 3);
    EXPECT_EQ(character.y, TestSupport::SampleGameFolder::StartY);

    // The shard expects 4 next, so 9 is refused. The answer repeats the 9 and gives the unchanged
    // position, from which a client can put itself right.
    NetClientExt::Send_WalkRequest(player.client, 2, 9, false, 0);
    const Bytes denied = player.Next();
    ASSERT_EQ(denied[0], 0x21) << "a step out of sequence is denied";
    EXPECT_EQ(denied[1], 9);
    EXPECT_EQ(U16(denied, 2), TestSupport::SampleGameFolder::StartX + 3);
    NetClientExt::Send_WalkRequest(player.client, 2, 0, false, 0);
    EXPECT_EQ(player.Next(), (Bytes{0x22, 0x00, 0x01})) << "the sequence starts again at 0";
    // The refused step is the one fault; starting again at 0 afterwards is not another.
    EXPECT_EQ(shard.Faults().size(), 1u);
}

TEST(LocalTestShard, DeletingACharacterAnswersTheUpdatedListAndPingsAreAnswered) {
    TestSupport::LogCapture log;
    TestLoginShard shard(TwoAccounts());
    Player player;
    player.ToCharacterList(shard);
    NetClientExt::Send_Ping(player.client, 4);
    EXPECT_EQ(player.Next(), (Bytes{0x73, 4}));
    NetClientExt::Send_DeleteCharacter(player.client, 0, player.client.get_LocalIP());
    const Bytes update = player.Next();
    ASSERT_EQ(update[0], 0x86);
    // All five slots are still sent, with the name of the deleted one blank. Unlike the first
    // list, this one ends after the slots and has no cities.
    ASSERT_EQ(update.size(), 4u + 5 * 60);
    EXPECT_EQ(Text(update, 4, 30), "");
    EXPECT_TRUE(shard.Accounts()[0].characters.empty());
}

NetClientExt::NewCharacter Ilsa() {
    NetClientExt::NewCharacter ilsa;
    ilsa.name = u"Ilsa";
    ilsa.flags = NetClientExt::NewCharacter::FemaleFlag;
    ilsa.strength = 45;
    ilsa.dexterity = 35;
    ilsa.intelligence = 10;
    ilsa.skills = {{1, 50}, {2, 30}, {3, 20}};
    ilsa.hue = 1010;
    // Layer, graphic and hue come first in each entry. The layers are given as 11, 5, 4 to show
    // that the shard sorts them, and no shoes are asked for, yet the test expects a pair from the
    // shard.
    ilsa.items = {{11, 8262, 1120, false}, {5, W::Shirt, 7, false}, {4, W::Skirt, 9, false}};
    return ilsa;
}

TEST(LocalTestShard, CreationDressesTheCharacterAsThePacketAsksAndEntersTheWorld) {
    TestSupport::LogCapture log;
    const struct {
        std::int32_t version;
        std::uint8_t id;
    } cases[] = {{PlayerVersion, 0xF8}, {0x07000F00, 0x00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TestLoginShard shard(TwoAccounts());
        Player player(c.version);
        const Bytes list = player.ToCharacterList(shard, u"empty", u"n0thing");
        ASSERT_EQ(list[0], 0xA9);
        EXPECT_EQ(Text(list, 4, 30), "") << "no characters yet";
        NetClientExt::Send_CreateCharacter(player.client, Ilsa(), 0, player.client.get_LocalIP(), 0, 0, 0,
                                           c.version, 0);
        const std::vector<Bytes> world = player.Until(0x55);
        ASSERT_EQ(IdsOf(world), (Bytes{0x1B, 0xBF, 0x78, 0x4F, 0x4E, 0x55}));
        // Nothing is sent after the creation request, so it is the last packet the shard has
        // recorded.
        EXPECT_EQ(shard.Packets().back().bytes[0], c.id);
        EXPECT_EQ(U16(world[0], 9), 401u) << "a female body";
        const Bytes& mobile = world[2];
        EXPECT_EQ(U16(mobile, 15), 1010u) << "skin";
        EXPECT_EQ(mobile[17], 0x02) << "the female flag";
        std::vector<std::tuple<std::uint16_t, std::uint8_t, std::uint16_t>> worn;
        // The version must be passed on, or the older records would be read with the wrong width.
        for (const auto& item : EquipmentOf(mobile, c.version))
            worn.emplace_back(item.graphic, item.layer, item.hue);
        EXPECT_EQ(worn, (std::vector<std::tuple<std::uint16_t, std::uint8_t, std::uint16_t>>{
                            {W::Shoes, 3, 900}, {W::Skirt, 4, 9}, {W::Shirt, 5, 7}, {8262, 11, 1120}}));
        ASSERT_EQ(shard.Accounts()[1].characters.size(), 1u);
        EXPECT_EQ(shard.Accounts()[1].characters[0].name, "Ilsa");
        EXPECT_TRUE(shard.Faults().empty());
    }
}

TEST(LocalTestShard, WithItsCipherOnItReadsAndAnswersEncipheredTraffic) {
    TestSupport::LogCapture log;
    TestLoginShard::Options options = TwoAccounts();
    options.cipher = true;
    // Must equal the number given to MadeUp below, since both ends need the same cipher constants.
    options.cipherVariant = 3;
    TestLoginShard shard(options);
    const auto path = TestSupport::ScratchDir("shard-ciphers") / "ciphers.txt";
    TestSupport::ShardCipher::Constants::MadeUp(3).WriteTablesFile(path);
    const CipherTables tables = CipherTables::Load(path);
    ASSERT_TRUE(tables.problem.empty()) << tables.problem;
    Player player(0x07002D41, 1, tables); // a version whose game cipher pads what the shard sends
    // Without a cipher Login and Relay would skip their set-up and talk in the clear, so this
    // makes sure that encipherment is really in play.
    ASSERT_NE(player.client.Encryption(), nullptr);
    const Bytes list = player.ToCharacterList(shard);
    ASSERT_EQ(list[0], 0xA9);
    EXPECT_EQ(Text(list, 4, 30), "Ardan");
    NetClientExt::Send_SelectCharacter(player.client, 0, u"Ardan", player.client.get_LocalIP(), 0);
    EXPECT_EQ(IdsOf(player.Until(0x55)), (Bytes{0x1B, 0xBF, 0x78, 0x4F, 0x4E, 0x55}));
    EXPECT_TRUE(shard.Faults().empty());
}

TEST(LocalTestShard, AccountsComeFromATextFileThatNamesItsBadLine) {
    const auto folder = TestSupport::ScratchDir("shard-accounts");
    // The temporary stream closes at the end of the statement, so the file is complete when it is
    // read. A character belongs to the account line above it, and comments and blank lines are
    // skipped.
    std::ofstream(folder / "good.txt") << "# the test accounts\naccount tester s3cret\ncharacter Ardan\n"
                                          "character Ilsa female # a comment\n\naccount second pw\n";
    const auto accounts = TestLoginShard::ReadAccounts(folder / "good.txt");
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].password, "s3cret");
    ASSERT_EQ(accounts[0].characters.size(), 2u);
    EXPECT_EQ(accounts[0].characters[1].body, 401);
    EXPECT_TRUE(accounts[1].characters.empty());

    // In turn: a character before any account, a missing password, an unknown word, a sex other
    // than the accepted one, a word too many and a name of 31 characters. Lines count from 1.
    const struct {
        const char* text;
        const char* line;
    } bad[] = {{"character Ardan\n", "line 1"},
               {"account tester\n", "line 1"},
               {"account tester pw\nlogin x y\n", "line 2"},
               {"account tester pw\ncharacter Ardan male\n", "line 2"},
               {"account a b c\n", "line 1"},
               {"account 0123456789012345678901234567890 pw\n", "line 1"}};
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        // Opening the file again empties it, so nothing of the case before remains.
        std::ofstream(folder / "bad.txt") << c.text;
        try {
            (void)TestLoginShard::ReadAccounts(folder / "bad.txt");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.line), std::string::npos) << error.what();
        }
    }
    // A file that is not there is an error too, not an empty list of accounts.
    EXPECT_THROW((void)TestLoginShard::ReadAccounts(folder / "missing.txt"), std::runtime_error);
}

} // namespace
