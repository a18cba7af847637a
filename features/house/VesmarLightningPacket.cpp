// VesmarLightningPacket: the lightning body and its way to the sky.
#include "features/house/VesmarLightningPacket.h"

#include "features/channel/VesmarMessagesPacket.h"
#include "features/channel/VesmarRecordText.h"
#include "scenes/effects/VesmarSky.h"

// Reads a strike body and hands it to the sky. Parse returns a strike only when every field was
// present, so OnPacket never passes on a partial one.
std::string VesmarLightningPacket::Strike::ToString() const {
    return VesmarRecordText("Strike")
        .Field("Facet", std::uint64_t(Facet))
        .Field("X", std::uint64_t(X))
        .Field("Y", std::uint64_t(Y))
        .Field("Z", std::int64_t(Z))
        .Field("Seed", std::uint64_t(Seed))
        .str();
}

std::optional<VesmarLightningPacket::Strike>
VesmarLightningPacket::Parse(std::span<const std::uint8_t> body) {
    VesmarMessagesPacket::Reader reader(body);
    std::uint8_t kind = 0;
    Strike strike;
    std::uint8_t z = 0;
    // The order of the tests is the order of the bytes: kind, facet, x, y, z, seed. Moving one
    // would shift all fields after it.
    if (!reader.ReadByte(kind) || kind != 1 || !reader.ReadByte(strike.Facet) ||
        !reader.ReadUInt16(strike.X) || !reader.ReadUInt16(strike.Y) || !reader.ReadByte(z) ||
        !reader.ReadUInt32(strike.Seed))
        return std::nullopt;
    // The byte is read unsigned and then reinterpreted, so 0xFB becomes -5.
    strike.Z = std::int8_t(z);
    return strike;
}

void VesmarLightningPacket::OnPacket(VesmarSky& sky, World& world, std::span<const std::uint8_t> body) {
    if (const std::optional<Strike> strike = Parse(body))
        sky.Strike(world, strike->Facet, strike->X, strike->Y, strike->Z, strike->Seed);
}
