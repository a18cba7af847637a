// Outgoing packets of the login sequence: seeds, logins, server and character choice.
#include "network/NetClientExtLogin.h"

#include "network/NetClientExt.h"

#include <cstddef>

namespace NetClientExt {

namespace {

// Builds the login packets, from the seed to creating, deleting or choosing a character. Most go
// through SendPacket, while the old seed has no id and is handed over directly. Names and
// passwords sit in fixed fields of NameField bytes, so whatever follows them keeps its offset.
// Character creation also depends on the client version, which decides the packet id, the number
// of skills and how sex and race are packed.
constexpr std::int32_t NameField = 30;
// Opens the body of both character creation and character selection.
constexpr std::uint32_t Pattern = 0xEDEDEDED;

// Used for both seed forms, which bypass the plugin filter and encryption.
constexpr SendOptions Unfiltered{.ignorePluginFilter = true, .skipEncryption = true};
// Used for both logins: they carry the password, so the pooled buffer is to be cleared after use.
constexpr SendOptions Secret{.clearBuffer = ArrayPool<std::uint8_t>::Clear::Yes};

// Sex and race in one byte, by the version's rule.
std::uint8_t SexAndRace(const NewCharacter& character, std::int32_t clientVersion) {
    const int female = (character.flags & NewCharacter::FemaleFlag) != 0 ? 1 : 0;
    if (clientVersion < 0x04000B64) // 4.0.11.100
        return static_cast<std::uint8_t>(female);
    if (clientVersion < 0x07000000) // 7.0.0.0
        return static_cast<std::uint8_t>((character.race - 1) * 2 + female);
    return static_cast<std::uint8_t>(character.race * 2 + female);
}

// The first worn item on the layer that is not destroyed.
const NewCharacter::WornItem* ItemOn(const NewCharacter& character, std::uint8_t layer) {
    for (const auto& item : character.items)
        if (!item.destroyed && item.layer == layer)
            return &item;
    return nullptr;
}

// The `count` highest skills by value, equal values in list order; missing
// ones as zero pairs so that every later field keeps its offset. Each pick
// is the first skill that comes after the previous pick in that order.
void WriteTopSkills(StackDataWriter& writer, const NewCharacter& character, std::size_t count) {
    // The list is neither sorted nor copied; each round scans it again. Values 30, 50, 50 with a
    // count of 4 yield list positions 1, 2, 0 and then a zero pair.
    const auto& skills = character.skills;
    // A strict order in which ties fall to the lower position. Without the tie rule, the second of
    // two equal skills would be skipped once the first was picked.
    const auto before = [&](std::size_t a, std::size_t b) {
        return skills[a].value > skills[b].value || (skills[a].value == skills[b].value && a < b);
    };
    // The list size is never a valid position, so it stands for "none" in both previous and best.
    std::size_t previous = skills.size();
    for (std::size_t n = 0; n < count; ++n) {
        std::size_t best = skills.size();
        for (std::size_t i = 0; i < skills.size(); ++i) {
            if (previous != skills.size() && !before(previous, i))
                continue;
            if (best == skills.size() || before(i, best))
                best = i;
        }
        // No skill is left. Since previous stays unchanged, the remaining rounds end here too.
        if (best == skills.size()) {
            writer.WriteZero(2);
            continue;
        }
        // Sends the skill's own index, not its position in the list.
        writer.WriteUInt8(static_cast<std::uint8_t>(skills[best].index));
        writer.WriteUInt8(static_cast<std::uint8_t>(skills[best].value));
        previous = best;
    }
}

} // namespace

void Send_Seed(NetClient& client, std::uint32_t seed, std::uint8_t major, std::uint8_t minor,
               std::uint8_t build, std::uint8_t revision) {
    SendPacket(
        client, 0xEF,
        [&](StackDataWriter& w) {
            w.WriteUInt32BE(seed);
            // Each one-byte version part is widened to four bytes, making 21 bytes with the id.
            w.WriteUInt32BE(major);
            w.WriteUInt32BE(minor);
            w.WriteUInt32BE(build);
            w.WriteUInt32BE(revision);
        },
        Unfiltered);
}

void Send_Seed_Old(NetClient& client, std::uint32_t seed) {
    // No id and no length table: the seed is the whole packet.
    StackDataWriter writer(4);
    writer.WriteUInt32BE(seed);
    // Bypasses SendPacket, so the options have to be passed here.
    Hand(client, writer.get_BufferWritten(), Unfiltered);
}

void Send_FirstLogin(NetClient& client, std::u16string_view account, std::u16string_view password) {
    SendPacket(
        client, 0x80,
        [&](StackDataWriter& w) {
            w.WriteASCII(account, NameField);
            w.WriteASCII(password, NameField);
            w.WriteUInt8(0xFF);
        },
        Secret);
}

void Send_SelectServer(NetClient& client, std::uint8_t serverIndex) {
    SendPacket(client, 0xA0, [&](StackDataWriter& w) {
        w.WriteUInt8(0x00);
        w.WriteUInt8(serverIndex);
    });
}

void Send_SecondLogin(NetClient& client, std::u16string_view account, std::u16string_view password,
                      std::uint32_t key) {
    SendPacket(
        client, 0x91,
        [&](StackDataWriter& w) {
            w.WriteUInt32BE(key);
            w.WriteASCII(account, NameField);
            w.WriteASCII(password, NameField);
        },
        Secret);
}

void Send_CreateCharacter(NetClient& client, const NewCharacter& character, std::uint16_t cityIndex,
                          std::uint32_t localIp, std::uint8_t /*serverIndex*/, std::uint16_t slot,
                          std::uint8_t profession, std::int32_t clientVersion, std::uint32_t protocolFlags) {
    // Decides only the id and the skill count; sex and race follow their own version limits.
    const bool newForm = clientVersion >= CreateCharacterF8Version;
    const std::uint8_t id = newForm ? 0xF8 : 0x00;
    // Both forms take the length of 0x00; their bytes always reach it.
    const auto length = GetPacketLength(client, 0x00);
    // Stops before anything is written, and the warning names the id that would have gone out.
    if (!length) {
        WarnNoLengthTable(id);
        return;
    }
    // The length is passed in because it was looked up under 0x00 even when the id is 0xF8. The
    // fields come to 104 bytes with three skills and 106 with four.
    SendPacket(client, id, *length, [&](StackDataWriter& w) {
        w.WriteUInt32BE(Pattern);
        w.WriteUInt32BE(0xFFFFFFFF);
        w.WriteUInt8(0);
        w.WriteASCII(character.name, NameField);
        w.WriteZero(2);
        w.WriteUInt32BE(protocolFlags);
        w.WriteUInt32BE(1);
        w.WriteUInt32BE(0);
        w.WriteUInt8(profession);
        w.WriteZero(15);
        w.WriteUInt8(SexAndRace(character, clientVersion));
        // Only the low 8 bits of each attribute are kept, so 300 would go out as 44.
        w.WriteUInt8(static_cast<std::uint8_t>(character.strength));
        w.WriteUInt8(static_cast<std::uint8_t>(character.dexterity));
        w.WriteUInt8(static_cast<std::uint8_t>(character.intelligence));
        WriteTopSkills(w, character, newForm ? 4 : 3);
        w.WriteUInt16BE(character.hue);
        // A missing item still writes zeros for graphic and hue, so the later fields do not move.
        const auto* hair = ItemOn(character, NewCharacter::HairLayer);
        w.WriteUInt16BE(hair ? hair->graphic : 0);
        w.WriteUInt16BE(hair ? hair->hue : 0);
        const auto* beard = ItemOn(character, NewCharacter::BeardLayer);
        w.WriteUInt16BE(beard ? beard->graphic : 0);
        w.WriteUInt16BE(beard ? beard->hue : 0);
        w.WriteUInt16BE(cityIndex);
        w.WriteZero(2);
        w.WriteUInt16BE(slot);
        w.WriteUInt32BE(localIp);
        // Shirt and pants send their hue only, unlike hair and beard.
        const auto* shirt = ItemOn(character, NewCharacter::ShirtLayer);
        w.WriteUInt16BE(shirt ? shirt->hue : 0);
        const auto* pants = ItemOn(character, NewCharacter::PantsLayer);
        w.WriteUInt16BE(pants ? pants->hue : 0);
    });
}

void Send_DeleteCharacter(NetClient& client, std::uint8_t characterIndex, std::uint32_t localIp) {
    SendPacket(client, 0x83, [&](StackDataWriter& w) {
        w.WriteZero(NameField); // the password field stays empty
        // The one-byte index is widened to a four-byte field.
        w.WriteUInt32BE(characterIndex);
        w.WriteUInt32BE(localIp);
    });
}

void Send_SelectCharacter(NetClient& client, std::uint32_t characterIndex, std::u16string_view name,
                          std::uint32_t localIp, std::uint32_t protocolFlags) {
    SendPacket(client, 0x5D, [&](StackDataWriter& w) {
        w.WriteUInt32BE(Pattern);
        w.WriteASCII(name, NameField);
        w.WriteZero(2);
        w.WriteUInt32BE(protocolFlags);
        // Fixed filler that puts the character index at byte 65, whatever the name's length.
        w.WriteZero(24);
        w.WriteUInt32BE(characterIndex);
        w.WriteUInt32BE(localIp);
    });
}

} // namespace NetClientExt
