// VesmarMapMarkersPacket: the marker bodies.
#include "features/maps/VesmarMapMarkersPacket.h"

#include "features/channel/VesmarMessagesPacket.h"
#include "features/channel/VesmarRecordText.h"
#include "features/channel/VesmarUnreadable.h"

namespace {

using Reader = VesmarMessagesPacket::Reader;

// Id, facet, x, y, icon, an empty label's count, layer.
constexpr std::size_t SmallestMarker = 4 + 1 + 2 + 2 + 2 + 2 + 1;

// Reads the fields in the order of the body and stops at the first that fails, leaving the marker
// half filled, so the caller must discard it. Layer and icon are taken as sent: Upsert corrects
// the layer, VesmarMapIcons an unknown icon.
bool ReadMarker(Reader& reader, VesmarMapMarkers::Marker& marker) {
    return reader.ReadUInt32(marker.Id) && reader.ReadByte(marker.Facet) && reader.ReadUInt16(marker.X) &&
           reader.ReadUInt16(marker.Y) && reader.ReadUInt16(marker.Icon) && reader.String(marker.Label) &&
           reader.ReadByte(marker.Layer);
}

} // namespace

std::string VesmarMapMarkersPacket::Markers::ToString() const {
    // Gives the number of markers, not the markers themselves.
    return VesmarRecordText("Markers").Field("List", std::uint64_t(List.size())).str();
}

std::string VesmarMapMarkersPacket::Remove::ToString() const {
    return VesmarRecordText("Remove").Field("Ids", std::uint64_t(Ids.size())).str();
}

std::string VesmarMapMarkersPacket::Clear::ToString() const {
    return VesmarRecordText("Clear").str();
}

std::optional<VesmarMapMarkersPacket::Record>
VesmarMapMarkersPacket::Parse(std::span<const std::uint8_t> body) {
    Reader reader(body);
    std::uint8_t kind = 0;
    if (!reader.ReadByte(kind))
        return std::nullopt;
    switch (kind) {
    case 1: {
        std::uint16_t count = 0;
        // The count is checked against the body before the resize, so a short body with a count of
        // 65535 does not allocate that many markers. The smallest marker, with an empty label,
        // takes 14 bytes.
        if (!reader.ReadUInt16(count) || !reader.CanHold(count, SmallestMarker))
            return std::nullopt;
        Markers markers;
        markers.List.resize(count);
        // The list is local until it is complete, so a failure at the last marker discards the
        // earlier ones too and nothing reaches the map.
        for (VesmarMapMarkers::Marker& marker : markers.List)
            if (!ReadMarker(reader, marker))
                return std::nullopt;
        return markers;
    }
    case 2: {
        std::uint16_t count = 0;
        // Each id is a u32, hence 4 bytes.
        if (!reader.ReadUInt16(count) || !reader.CanHold(count, 4))
            return std::nullopt;
        Remove remove;
        remove.Ids.resize(count);
        for (std::uint32_t& id : remove.Ids)
            if (!reader.ReadUInt32(id))
                return std::nullopt;
        return remove;
    }
    // The kind byte is the whole message; bytes after it are not looked at.
    case 3:
        return Clear{};
    default:
        return std::nullopt;
    }
}

void VesmarMapMarkersPacket::OnPacket(VesmarMapMarkers& markers, std::span<const std::uint8_t> body) {
    const std::optional<Record> record = Parse(body);
    // Returning here keeps the current markers, where falling through would have no record to
    // read.
    if (!record) {
        VesmarUnreadable::Warn(SubCommand);
        return;
    }
    // get_if gives null when the record holds another alternative. The last branch takes whatever
    // is left, at present only Clear, so a new alternative in Record needs its own test before it
    // or it would empty the markers.
    if (const auto* set = std::get_if<Markers>(&*record))
        markers.Upsert(set->List);
    else if (const auto* remove = std::get_if<Remove>(&*record))
        markers.Remove(remove->Ids);
    else
        markers.Clear();
}
