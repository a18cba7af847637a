// VesmarMembersPacket: reading the members body.
#include "features/mail/VesmarMembersPacket.h"

#include "features/channel/VesmarMessagesPacket.h"
#include "features/channel/VesmarRecordText.h"

namespace {

// Group, serial, x, y, facet, hits and an empty name.
constexpr std::size_t SmallestMember = 1 + 4 + 2 + 2 + 1 + 1 + 2;

} // namespace

std::string VesmarMembersPacket::Member::ToString() const {
    return VesmarRecordText("Member")
        .Field("Group", std::uint64_t(Group))
        .Field("Serial", std::uint64_t(Serial))
        .Field("X", std::uint64_t(X))
        .Field("Y", std::uint64_t(Y))
        .Field("Facet", std::uint64_t(Facet))
        .Field("Hits", std::uint64_t(Hits))
        .Field("Name", Name)
        .str();
}

// A count of 0 gives an empty list, which differs from no result: the first is a valid update that
// empties the members, the second a body that could not be read.
std::optional<std::vector<VesmarMembersPacket::Member>> VesmarMembersPacket::Parse(std::span<const std::uint8_t> body) {
    VesmarMessagesPacket::Reader reader(body);
    std::uint8_t kind = 0, count = 0;
    if (!reader.ReadByte(kind) || kind != 1 || !reader.ReadByte(count) || !reader.CanHold(count, SmallestMember))
        return std::nullopt;
    std::vector<Member> members;
    members.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        Member member;
        // The reads follow the order of the fields in the body and stop at the first that fails,
        // which also drops the members already read.
        if (!reader.ReadByte(member.Group) || !reader.ReadUInt32(member.Serial) || !reader.ReadUInt16(member.X) ||
            !reader.ReadUInt16(member.Y) || !reader.ReadByte(member.Facet) || !reader.ReadByte(member.Hits) ||
            !reader.String(member.Name))
            return std::nullopt;
        // Values 101 to 254 join 255 as NoHits, so users of the packet have one value to test for.
        if (member.Hits > 100)
            member.Hits = NoHits;
        // The filter comes after all fields are read, so the reader already stands at the next
        // member when one is skipped.
        if ((member.Group == PartyGroup || member.Group == GuildGroup) && member.Serial != 0)
            members.push_back(std::move(member));
    }
    return members;
}
