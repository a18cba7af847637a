// VesmarBossPacket: reading and applying the boss bodies.
#include "features/boss/VesmarBossPacket.h"

#include <algorithm>

#include "features/boss/VesmarBossState.h"
#include "features/channel/VesmarRecordText.h"
#include "features/channel/VesmarUnreadable.h"

namespace {

// Turns a boss body into one of four records and applies it to the boss state. OnPacket hands the
// body to Parse, which walks it with a Reader and gives back a complete record or nothing. The
// record then goes to the matching VesmarBossState call, and the window callback runs last, so it
// finds the state already updated. The ToString methods only print records as text.
std::string MarksText(const std::vector<std::uint8_t>& marks) {
    std::string text = "[";
    // The separator goes before each element but the first, so {25, 50} gives "[25, 50]" and an
    // empty list gives "[]".
    for (std::size_t i = 0; i < marks.size(); ++i)
        text += (i ? ", " : "") + std::to_string(marks[i]);
    return text + "]";
}

} // namespace

std::string VesmarBossPacket::Bar::ToString() const {
    return VesmarRecordText("Bar")
        .Field("Serial", std::uint64_t(Serial))
        .Field("Percent", std::uint64_t(Percent))
        .Field("Phase", std::uint64_t(Phase))
        .Text("Marks", MarksText(Marks))
        .Field("Name", Name)
        .str();
}

std::string VesmarBossPacket::BarGone::ToString() const {
    return VesmarRecordText("BarGone").Field("Serial", std::uint64_t(Serial)).str();
}

std::string VesmarBossPacket::Channel::ToString() const {
    return VesmarRecordText("Channel")
        .Field("Caster", std::uint64_t(Caster))
        .Field("Total", std::uint64_t(Total))
        .Field("Elapsed", std::uint64_t(Elapsed))
        .Field("Name", Name)
        .str();
}

std::string VesmarBossPacket::ChannelEnd::ToString() const {
    return VesmarRecordText("ChannelEnd")
        .Field("Caster", std::uint64_t(Caster))
        .Field("Outcome", std::uint64_t(Outcome))
        .str();
}

bool VesmarBossPacket::Reader::Bytes(std::int32_t n, std::span<const std::uint8_t>& out) {
    // The sign test comes first because a negative n cast to size_t would become huge. The
    // subtraction cannot wrap, since position_ moves only after this check and so never passes the
    // body's end. With 3 bytes left, n = 3 succeeds and n = 4 fails.
    if (n < 0 || std::size_t(n) > body_.size() - position_)
        return false;
    // A view into the body, not a copy: it is valid only as long as the caller's bytes are.
    out = body_.subspan(position_, std::size_t(n));
    position_ += std::size_t(n);
    return true;
}

bool VesmarBossPacket::Reader::Byte(std::uint8_t& value) {
    std::span<const std::uint8_t> bytes;
    if (!Bytes(1, bytes))
        return false;
    value = bytes[0];
    return true;
}

bool VesmarBossPacket::Reader::UInt16(std::uint16_t& value) {
    std::span<const std::uint8_t> bytes;
    if (!Bytes(2, bytes))
        return false;
    // High byte first: 01 2C reads as 300.
    value = std::uint16_t(bytes[0] << 8 | bytes[1]);
    return true;
}

bool VesmarBossPacket::Reader::UInt32(std::uint32_t& value) {
    std::span<const std::uint8_t> bytes;
    if (!Bytes(4, bytes))
        return false;
    // Each byte that is shifted is widened first, so the shifts work on unsigned 32-bit values: 80
    // 00 00 00 reads as 2147483648, not as a negative int.
    value = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
    return true;
}

bool VesmarBossPacket::Reader::String(std::u16string& text) {
    // Kept because the count is consumed before the units are known to fit; a failure at either
    // step puts the cursor back in front of the count.
    const std::size_t start = position_;
    std::uint16_t count = 0;
    std::span<const std::uint8_t> units;
    if (!UInt16(count) || count > MaxStringUnits || !Bytes(std::int32_t(count) * 2, units)) {
        position_ = start;
        return false;
    }
    // Reached only once all units are in hand, so a failed read leaves the caller's text as it
    // was.
    text.clear();
    for (std::size_t i = 0; i < units.size(); i += 2)
        text.push_back(char16_t(units[i] << 8 | units[i + 1]));
    return true;
}

// Each case fills a local record in wire order and returns it only when its last field was read,
// so a body that ends early never yields a half-filled record.
std::optional<VesmarBossPacket::Record> VesmarBossPacket::Parse(std::span<const std::uint8_t> body) {
    Reader reader(body);
    std::uint8_t kind = 0;
    if (!reader.Byte(kind))
        return std::nullopt;
    switch (kind) {
    case 1: {
        Bar bar;
        std::uint8_t count = 0;
        std::span<const std::uint8_t> marks;
        // The || chain stops at the first failure, so its order is the wire order and must not be
        // rearranged. The count is held to MaxMarks before the marks are taken.
        if (!reader.UInt32(bar.Serial) || !reader.Byte(bar.Percent) || !reader.Byte(bar.Phase) ||
            !reader.Byte(count) || count > MaxMarks || !reader.Bytes(count, marks) || !reader.String(bar.Name))
            return std::nullopt;
        // Percentages above 100 are lowered, not rejected: 250 becomes 100. The marks below get
        // the same treatment.
        bar.Percent = std::min<std::uint8_t>(bar.Percent, 100);
        for (const std::uint8_t mark : marks)
            bar.Marks.push_back(std::min<std::uint8_t>(mark, 100));
        return bar;
    }
    case 2: {
        BarGone gone;
        if (!reader.UInt32(gone.Serial))
            return std::nullopt;
        return gone;
    }
    case 3: {
        Channel channel;
        if (!reader.UInt32(channel.Caster) || !reader.UInt16(channel.Total) || !reader.UInt16(channel.Elapsed) ||
            !reader.String(channel.Name))
            return std::nullopt;
        return channel;
    }
    case 4: {
        ChannelEnd end;
        if (!reader.UInt32(end.Caster) || !reader.Byte(end.Outcome))
            return std::nullopt;
        return end;
    }
    default:
        return std::nullopt;
    }
}

void VesmarBossPacket::OnPacket(World& world, VesmarBossState& state, std::span<const std::uint8_t> body,
                                std::uint32_t now, const std::function<void(World&)>& ensureWindow) {
    const std::optional<Record> record = Parse(body);
    if (!record) {
        VesmarUnreadable::Warn(SubCommand);
        return;
    }
    // One branch per alternative of Record; a new alternative needs its own branch here, or it
    // would be parsed and then dropped silently.
    if (const auto* bar = std::get_if<Bar>(&*record))
        state.SetBar(*bar, now);
    else if (const auto* gone = std::get_if<BarGone>(&*record))
        state.RemoveBar(gone->Serial);
    else if (const auto* channel = std::get_if<Channel>(&*record))
        state.SetChannel(*channel, now);
    else if (const auto* end = std::get_if<ChannelEnd>(&*record))
        state.EndChannel(end->Caster, end->Outcome, now);
    // Runs for every readable record, including a removal or an unchanged repeat. An empty
    // function is skipped, because calling one throws.
    if (ensureWindow)
        ensureWindow(world);
}
