// CompanionBodies: writing the pet, boss and party packets.
#include "support/CompanionBodies.h"

namespace TestSupport {

namespace {

// Composes packets by appending big-endian fields to a body and then putting the header in front.
// Each CompanionBodies method fills a Writer in wire order and finishes with Extended, which can
// fill in the length only once the body is complete. Methods that share a sub-command differ in
// the first body byte.
struct Writer {
    CompanionBodies::Bytes out;
    // Keeps the low 8 bits only, which is why U16 and U32 can pass shifted values on unmasked:
    // U16(0x1234) appends 0x12, then 0x34.
    Writer& U8(std::uint32_t v) {
        out.push_back(std::uint8_t(v));
        return *this;
    }
    Writer& U16(std::uint32_t v) { return U8(v >> 8).U8(v); }
    Writer& U32(std::uint32_t v) { return U16(v >> 16).U16(v); }
    // The count is in UTF-16 units, not characters, so a surrogate pair counts as two. No
    // terminator follows.
    Writer& String(const std::u16string& text) {
        U16(std::uint32_t(text.size()));
        for (const char16_t unit : text)
            U16(unit);
        return *this;
    }
    // 0xBF with its length and sub-command in front.
    CompanionBodies::Bytes Extended(std::uint16_t sub) const {
        CompanionBodies::Bytes packet{0xBF, 0, 0, std::uint8_t(sub >> 8), std::uint8_t(sub)};
        packet.insert(packet.end(), out.begin(), out.end());
        // The length covers the whole packet with its 5 header bytes: a party invitation has a
        // 5-byte body, so it reads 0x00 0x0A. The total has to fit in 16 bits.
        packet[1] = std::uint8_t(packet.size() >> 8);
        packet[2] = std::uint8_t(packet.size());
        return packet;
    }
};

} // namespace

CompanionBodies::Bytes CompanionBodies::Pets(const std::vector<Pet>& pets) {
    Writer body;
    // The count is a single byte, so a list can hold at most 255 pets. Each pet takes 12 bytes
    // plus its name, which has its own count.
    body.U8(1).U8(std::uint32_t(pets.size()));
    for (const Pet& pet : pets)
        body.U32(pet.serial)
            .U8(pet.level)
            .U8(pet.experience)
            .U16(pet.picks)
            .U8(pet.stage)
            .U8(0)
            .U8(pet.flags)
            .U8(pet.hits)
            .String(pet.name);
    return body.Extended(0x524F);
}

CompanionBodies::Bytes CompanionBodies::BossBar(std::uint32_t serial, std::uint8_t percent, std::uint8_t phase,
                                                const std::vector<std::uint8_t>& marks, const std::u16string& name) {
    Writer body;
    // The leading 1 separates a boss bar from the 3 of Channel under the same sub-command.
    body.U8(1).U32(serial).U8(percent).U8(phase).U8(std::uint32_t(marks.size()));
    for (const std::uint8_t mark : marks)
        body.U8(mark);
    return body.String(name).Extended(0x5242);
}

CompanionBodies::Bytes CompanionBodies::Channel(std::uint32_t caster, std::uint16_t total, std::uint16_t elapsed,
                                                const std::u16string& name) {
    Writer body;
    return body.U8(3).U32(caster).U16(total).U16(elapsed).String(name).Extended(0x5242);
}

CompanionBodies::Bytes CompanionBodies::PartyInvitation(std::uint32_t inviter) {
    Writer body;
    return body.U8(7).U32(inviter).Extended(0x0006);
}

CompanionBodies::Bytes CompanionBodies::PartyList(const std::vector<std::uint32_t>& members) {
    Writer body;
    // An empty party is still a valid list: the count is 0 and the packet is 7 bytes long.
    body.U8(1).U8(std::uint32_t(members.size()));
    for (const std::uint32_t member : members)
        body.U32(member);
    return body.Extended(0x0006);
}

} // namespace TestSupport
