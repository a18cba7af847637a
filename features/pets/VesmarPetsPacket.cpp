// VesmarPetsPacket: reading the pet list and writing the pet buttons.
#include "features/pets/VesmarPetsPacket.h"

#include <algorithm>

#include "features/channel/VesmarMessagesPacket.h"
#include "features/channel/VesmarUnreadable.h"
#include "features/pets/VesmarPets.h"
#include "network/NetClient.h"

namespace {

// The fixed bytes of a row before its name, and the name's count.
constexpr std::size_t RowBytes = 12 + 2;
// Parse refuses the whole listing when a row's stage is above this, so 4 passes and 5 fails.
constexpr std::uint8_t MaxStage = 4;

} // namespace

// All or nothing: a wrong kind, a short body or one bad row gives no listing, so callers don't see
// half a list. A count of 0 is valid and gives an empty one.
std::optional<VesmarPetsPacket::Listing> VesmarPetsPacket::Parse(std::span<const std::uint8_t> body) {
    VesmarMessagesPacket::Reader reader(body);
    std::uint8_t kind = 0, count = 0;
    // The count is checked against the body before the reserve; 3 rows need at least 3 * 14 = 42
    // bytes.
    if (!reader.ReadByte(kind) || kind != ListingKind || !reader.ReadByte(count) || !reader.CanHold(count, RowBytes))
        return std::nullopt;
    Listing listing;
    listing.Rows.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        Row row;
        std::uint8_t reserved = 0;
        // The reads follow the wire order. The reserved byte is read and dropped so that Flags and
        // Hits come from the right places.
        if (!reader.ReadUInt32(row.Serial) || !reader.ReadByte(row.Level) || !reader.ReadByte(row.Experience) ||
            !reader.ReadUInt16(row.Picks) || !reader.ReadByte(row.Stage) || row.Stage > MaxStage ||
            !reader.ReadByte(reserved) || !reader.ReadByte(row.Flags) || !reader.ReadByte(row.Hits) ||
            !reader.String(row.Name))
            return std::nullopt;
        // Out-of-range values are capped here, not refused as the stage is: 180 becomes 100.
        row.Experience = std::min<std::uint8_t>(row.Experience, 100);
        row.Hits = std::min<std::uint8_t>(row.Hits, 100);
        listing.Rows.push_back(std::move(row));
    }
    return listing;
}

void VesmarPetsPacket::OnPacket(VesmarPets& pets, std::span<const std::uint8_t> body) {
    std::optional<Listing> listing = Parse(body);
    if (!listing) {
        VesmarUnreadable::Warn(SubCommand);
        return;
    }
    pets.Set(std::move(listing->Rows));
}

// The length bytes 00 0B are the 11 bytes of the array, and the serial goes high byte first:
// 0x40001234 becomes 40 00 12 34.
std::array<std::uint8_t, 11> VesmarPetsPacket::Button(std::uint32_t serial, std::uint8_t button) {
    return {0xBF,
            0x00,
            0x0B,
            std::uint8_t(SubCommand >> 8),
            std::uint8_t(SubCommand),
            ButtonKind,
            std::uint8_t(serial >> 24),
            std::uint8_t(serial >> 16),
            std::uint8_t(serial >> 8),
            std::uint8_t(serial),
            button};
}

bool VesmarPetsPacket::SendButton(NetClient& client, VesmarPets& pets, std::uint32_t serial, std::uint8_t button,
                                  std::uint32_t now) {
    // Press decides first; a refused press builds and sends nothing.
    if (!pets.Press(serial, button, now))
        return false;
    const std::array<std::uint8_t, 11> packet = Button(serial, button);
    client.Send(packet);
    return true;
}
