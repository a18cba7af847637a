/*
 * Checks the packets that take a client from the seed through login to choosing, creating or
 * deleting a character. Small helpers build the expected bytes from hex and zero-filled text
 * fields, and a Capture hands back what a builder sent, either as packets or as the enciphered
 * stream. The creation tests share one sample character and one 70-byte head, then vary the client
 * version, which decides the packet id, the number of skill pairs and the coding of sex and race.
 */
#include "network/NetClientExtLogin.h"

#include "MadeUpCipherTables.h"
#include "NetClientExtTestCapture.h"
#include "network/NetClient.h"
#include "support/ShardCipher.h"

#include <gtest/gtest.h>

using namespace NetClientExtTest;
using namespace NetClientExt;

namespace {

// A big-endian write of this value gives 0A 01 A8 C0, so the octets stand in reverse order in the
// expected packets.
constexpr std::uint32_t LocalIp = 0x0A01A8C0; // 192.168.1.10, first octet lowest

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Gives a field of exactly the asked size: resize fills a short text with zeros and cuts a long
// one. A text that fills the field therefore has no terminator. Bytes are copied as they are, so
// any conversion from UTF-16 must already be written into the argument, as with the 0x80 used for
// the euro sign.
Bytes Text(std::string_view text, std::size_t field) {
    Bytes out(text.begin(), text.end());
    out.resize(field, 0);
    return out;
}

// The values are chosen so that a wrong choice shows in the bytes. The skills are out of order and
// mixed with zeros, and are expected sorted by value: 2 with 50, 4 with 30, 1 with 20, then 7, the
// first zero in the list.
NewCharacter FemaleElf() {
    NewCharacter c;
    c.name = u"Lyra";
    c.flags = NewCharacter::FemaleFlag;
    c.race = 2;
    c.strength = 60;
    c.dexterity = 10;
    c.intelligence = 0x0128; // low 8 bits go out
    // List order 20, 50, 30 plus skills of value 0.
    c.skills = {{7, 0}, {1, 20}, {2, 50}, {3, 0}, {4, 30}, {5, 0}};
    c.hue = 0x83EA;
    // The destroyed hair comes before the live one, so a search that stopped at the first item on
    // the hair layer would send 203B 044E instead of 203C 044F.
    c.items = {
        {NewCharacter::HairLayer, 0x203B, 0x044E, true}, // destroyed: skipped
        {NewCharacter::HairLayer, 0x203C, 0x044F, false},  {NewCharacter::BeardLayer, 0x204B, 0x0450, false},
        {NewCharacter::ShirtLayer, 0x1517, 0x0003, false}, {NewCharacter::PantsLayer, 0x152E, 0x0004, false},
    };
    return c;
}

// Bytes 0 to 69 of a creation packet: everything before sex and race.
Bytes CreationHead(std::uint8_t id, std::string_view name, std::uint32_t flags, std::uint8_t profession) {
    // The parts add up to 70 bytes: 1 + 9 + 30 + 2 + 4 + 8 + 1 + 15. The byte for sex and race
    // follows directly, which is why the later tests read it at index 70.
    return Concat({{id},
                   Hex("ED ED ED ED FF FF FF FF 00"),
                   Text(name, 30),
                   Hex("00 00"),
                   {static_cast<std::uint8_t>(flags >> 24), static_cast<std::uint8_t>(flags >> 16),
                    static_cast<std::uint8_t>(flags >> 8), static_cast<std::uint8_t>(flags)},
                   Hex("00 00 00 01 00 00 00 00"),
                   {profession},
                   Hex("00*15")});
}

} // namespace

TEST(NetClientExtLogin, SeedAndLoginPacketsSendTheirExactBytes) {
    // Exactly 30 characters, so the account fills its field to the last byte and the password must
    // begin right after it with no terminator between.
    const auto account30 = u"abcdefghijklmnopqrstuvwxyz0123";
    ExpectBytes({
        {"seed 6.0.4.0", [](NetClient& c) { Send_Seed(c, 0x0100007F, 6, 0, 4, 0); },
         "EF 01 00 00 7F 00 00 00 06 00 00 00 00 00 00 00 04 00 00 00 00"},
        {"old seed", [](NetClient& c) { Send_Seed_Old(c, 0x0100007F); }, "01 00 00 7F"},
        {"select server 3", [](NetClient& c) { Send_SelectServer(c, 3); }, "A0 00 03"},
        {"delete never carries a password", [](NetClient& c) { Send_DeleteCharacter(c, 2, LocalIp); },
         "83 00*30 00 00 00 02 0A 01 A8 C0"},
    });

    Capture capture;
    // The euro sign must become the single byte 80, its Windows-1252 code, not two UTF-16 bytes or
    // a question mark.
    Send_FirstLogin(capture.Client(), account30, u"pw\u20AC");
    EXPECT_EQ(capture.TakeOne(),
              Concat({Hex("80"), Text("abcdefghijklmnopqrstuvwxyz0123", 30), Text("pw\x80", 30), Hex("FF")}));

    Send_SecondLogin(capture.Client(), u"user", u"an overly long password, cut at 30 units", 0xDEADBEEF);
    EXPECT_EQ(capture.TakeOne(),
              Concat({Hex("91 DE AD BE EF"), Text("user", 30), Text("an overly long password, cut a", 30)}));

    // After the name come two zero bytes and the four bytes of the flags, then 24 zeros, the slot
    // and the address: 73 bytes in all.
    Send_SelectCharacter(capture.Client(), 1, u"Lyra", LocalIp, 0x0000003F);
    EXPECT_EQ(capture.TakeOne(), Concat({Hex("5D ED ED ED ED"), Text("Lyra", 30), Hex("00 00 00 00 00 3F"),
                                         Hex("00*24 00 00 00 01 0A 01 A8 C0")}));
}

// Looks at the same three packets twice: as handed to the sending path, with their filter flag,
// and as they stand on the wire after the cipher. The seeds must be equal in both views; the login
// must differ on the wire and come back after deciphering.
TEST(NetClientExtLogin, SeedsSkipThePluginFilterAndTheCipherButLoginsDoNot) {
    const CipherTables tables = MadeUpCipherTables();
    constexpr std::int32_t version = Version(7, 0, 45, 65);
    Capture capture(version, &tables, 5);
    NetClient& client = capture.Client();
    // The cipher has to be set up before the first send. Its seed must equal the one given to
    // StartLogin below, or the login would not decipher to the original bytes.
    client.Encryption()->Initialize(true, 0x0100007F);
    Send_Seed(client, 0x0100007F, 7, 0, 45, 65);
    Send_Seed_Old(client, 0x0100007F);
    Send_FirstLogin(client, u"a", u"b");
    const Bytes wire = capture.TakeWire();
    const auto sent = capture.Take();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[0].ignorePluginFilter);
    EXPECT_TRUE(sent[1].ignorePluginFilter);
    EXPECT_FALSE(sent[2].ignorePluginFilter);

    // 21 bytes of new seed, 4 of old seed and 62 of login, which is the id, two 30-byte fields and
    // a closing byte. The slices below cut the stream at 25, so the size is settled first.
    ASSERT_EQ(wire.size(), 21u + 4u + 62u);
    EXPECT_EQ(Bytes(wire.begin(), wire.begin() + 25), Concat({sent[0].bytes, sent[1].bytes}))
        << "both seeds go out unenciphered";
    Bytes login(wire.begin() + 25, wire.end());
    EXPECT_NE(login, sent[2].bytes);
    TestSupport::ShardCipher shard(TestSupport::ShardCipher::Constants::MadeUp(), version);
    shard.StartLogin(0x0100007F);
    shard.DecryptLogin(login);
    EXPECT_EQ(login, sent[2].bytes) << "the first login goes through the login cipher";
}

// The login to the game server must reach the plug-in filter, unlike the seeds, which are marked
// to pass it by.
TEST(NetClientExtLogin, SecondLoginIsFilteredLikeAnyPacket) {
    Capture capture;
    Send_SecondLogin(capture.Client(), u"a", u"b", 2);
    const auto sent = capture.Take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].ignorePluginFilter);
}

TEST(NetClientExtLogin, CharacterCreationFormFollowsTheVersion) {
    const NewCharacter elf = FemaleElf();
    const std::uint32_t flags = 0x1F;
    // In order: skin hue, graphic and hue of hair and beard, the argument 7, two zero bytes, the
    // slot 2, the address, then the hues of shirt and trousers. Of those two garments just the hue
    // is sent, not the graphic.
    const Bytes tail = Hex("83 EA 20 3C 04 4F 20 4B 04 50 00 07 00 00 00 02 0A 01 A8 C0 00 03 00 04");

    Capture old(Version(7, 0, 15, 0));
    Send_CreateCharacter(old.Client(), elf, 7, LocalIp, 9, 2, 4, Version(7, 0, 15, 0), flags);
    // 7.0.0.0 on: race 2 * 2 + female = 5; three skills 50, 30, 20.
    const Bytes oldForm =
        Concat({CreationHead(0x00, "Lyra", flags, 4), Hex("05 3C 0A 28 02 32 04 1E 01 14"), tail});
    EXPECT_EQ(old.TakeOne(), oldForm);
    EXPECT_EQ(oldForm.size(), 104u);

    Capture current(Version(7, 0, 16, 0));
    Send_CreateCharacter(current.Client(), elf, 7, LocalIp, 9, 2, 4, Version(7, 0, 16, 0), flags);
    // Fourth pair: the first skill of value 0 in list order (index 7).
    const Bytes newForm =
        Concat({CreationHead(0xF8, "Lyra", flags, 4), Hex("05 3C 0A 28 02 32 04 1E 01 14 07 00"), tail});
    EXPECT_EQ(current.TakeOne(), newForm);
    EXPECT_EQ(newForm.size(), 106u);
}

TEST(NetClientExtLogin, SexAndRaceByteFollowsTheVersion) {
    const struct {
        std::int32_t version;
        std::uint8_t race;
        bool female;
        std::uint8_t expected;
    } cases[] = {
        {Version(6, 0, 0, 0), 2, true, 3},     {Version(7, 0, 0, 0), 2, true, 5},
        {Version(4, 0, 11, 99), 1, false, 0},  {Version(4, 0, 11, 99), 2, true, 1},
        {Version(4, 0, 11, 100), 1, false, 0}, {Version(7, 0, 0, 0), 1, false, 2},
        {Version(6, 0, 15, 0), 3, false, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.version << " race " << int(c.race));
        NewCharacter character;
        character.race = c.race;
        character.flags = c.female ? NewCharacter::FemaleFlag : 0;
        Capture capture(c.version);
        Send_CreateCharacter(capture.Client(), character, 0, 0, 0, 0, 0, c.version, 0);
        const Bytes sent = capture.TakeOne();
        // Stops the test on a short packet, since index 70 would otherwise be read past its end.
        ASSERT_GT(sent.size(), 70u);
        EXPECT_EQ(sent[70], c.expected);
    }
}

// Missing skills, hair, beard and garments must leave zeros in place, not shorten the packet. The
// one skill gives 0C 28 at offset 74 and three zero pairs follow. From 84 come eight zeros for
// hair and beard, then 01 02, the slot, the address and four zeros for the garment hues; the hue
// 0021 appears nowhere because its layer is not the shirt's.
TEST(NetClientExtLogin, BaldCharacterWithFewSkillsKeepsEveryOffset) {
    NewCharacter character;
    character.name = u"Bo";
    character.skills = {{12, 40}};                                             // fewer than the form carries
    character.items = {{NewCharacter::ShirtLayer + 1, 0x1517, 0x0021, false}}; // a garment on another layer
    Capture capture(Version(7, 0, 18, 0));
    Send_CreateCharacter(capture.Client(), character, 0x0102, 0x0100007F, 0, 3, 0, Version(7, 0, 18, 0), 0);
    const Bytes sent = capture.TakeOne();
    ASSERT_EQ(sent.size(), 106u);
    EXPECT_EQ(Bytes(sent.begin() + 74, sent.begin() + 82), Hex("0C 28 00 00 00 00 00 00"));
    EXPECT_EQ(Bytes(sent.begin() + 84, sent.end()),
              Hex("00 00 00 00 00 00 00 00 01 02 00 00 00 03 01 00 00 7F 00 00 00 00"));
}
