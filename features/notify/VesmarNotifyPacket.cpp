// VesmarNotifyPacket: the notify bodies.
#include "features/notify/VesmarNotifyPacket.h"

#include "features/channel/VesmarMessagesPacket.h"
#include "features/channel/VesmarRecordText.h"
#include "features/channel/VesmarUnreadable.h"
#include "features/notify/VesmarBadges.h"
#include "features/notify/VesmarToastGump.h"
#include "ui/IVesmarToasts.h"

// Turns one packet body into a toast or a badge and hands it on. Parse reads the kind byte and
// then the fields in their order, and gives nothing for an unknown kind or a failed read. OnPacket
// logs that case, and otherwise passes a toast to the toast display or a count to the badges.
std::string VesmarNotifyPacket::Toast::ToString() const {
    return VesmarRecordText("Toast").Field("Style", std::uint64_t(Style)).Field("Text", Text).str();
}

std::string VesmarNotifyPacket::Badge::ToString() const {
    return VesmarRecordText("Badge").Field("Name", Name).Field("Count", std::uint64_t(Count)).str();
}

std::optional<VesmarNotifyPacket::Record> VesmarNotifyPacket::Parse(std::span<const std::uint8_t> body) {
    VesmarMessagesPacket::Reader reader(body);
    std::uint8_t kind = 0;
    // An empty body ends here.
    if (!reader.ReadByte(kind))
        return std::nullopt;
    if (kind == 1) {
        Toast toast;
        // The reads run from left to right and stop at the first failure, so their order must stay
        // that of the fields in the body.
        if (!reader.ReadByte(toast.Style) || !reader.String(toast.Text))
            return std::nullopt;
        // Too long a text is cut, not refused: 300 units become 255.
        if (toast.Text.size() > MaxToastText)
            toast.Text.resize(MaxToastText);
        return toast;
    }
    if (kind == 2) {
        Badge badge;
        if (!reader.String(badge.Name) || !reader.ReadUInt16(badge.Count))
            return std::nullopt;
        if (badge.Name.size() > MaxBadgeName)
            badge.Name.resize(MaxBadgeName);
        return badge;
    }
    return std::nullopt;
}

void VesmarNotifyPacket::OnPacket(World& world, IVesmarToasts& toasts, VesmarBadges& badges,
                                  std::span<const std::uint8_t> body) {
    const std::optional<Record> record = Parse(body);
    if (!record) {
        VesmarUnreadable::Warn(SubCommand);
        return;
    }
    // The body carries neither a key nor a duration, so none and 0 are passed.
    if (const auto* toast = std::get_if<Toast>(&*record))
        toasts.Show(world, toast->Text, std::nullopt, 0, StyleOf(toast->Style));
    else if (const auto* badge = std::get_if<Badge>(&*record))
        badges.Set(badge->Name, badge->Count);
}

std::int32_t VesmarNotifyPacket::StyleOf(std::uint8_t kind) {
    // Forwarding keeps the mapping from kind to style in one place, next to the headings and
    // colours that use it.
    return VesmarToastGump::StyleOf(kind);
}
