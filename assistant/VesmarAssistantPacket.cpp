// VesmarAssistantPacket: the rules and notice bodies and the three outgoing messages.
#include "assistant/VesmarAssistantPacket.h"

#include <algorithm>
#include <limits>

#include "assistant/AssistantAction.h"
#include "base/io/StackDataWriter.h"
#include "features/channel/VesmarMessagesPacket.h"
#include "features/channel/VesmarRecordText.h"
#include "features/channel/VesmarUnreadable.h"

namespace {

using Reader = VesmarMessagesPacket::Reader;

// Bytes of one limit in a rules body.
constexpr std::size_t LimitBytes = 9;

// The fields are read in wire order by one short-circuited condition, so the first short read or a
// version other than RulesVersion ends it with nothing built. CanHold checks the sender's count
// against the bytes left before anything is reserved: a count of 3 needs 27 more bytes.
std::optional<AssistantPolicy> ReadRules(Reader& reader) {
    std::uint8_t version = 0, repeatCount = 0, repeatPercent = 0, flags = 0, count = 0;
    std::uint32_t features = 0;
    std::uint16_t away = 0, stepCredit = 0, stepRegain = 0;
    if (!reader.ReadByte(version) || version != VesmarAssistantPacket::RulesVersion ||
        !reader.ReadUInt32(features) || !reader.ReadUInt16(away) || !reader.ReadByte(repeatCount) ||
        !reader.ReadByte(repeatPercent) || !reader.ReadUInt16(stepCredit) || !reader.ReadUInt16(stepRegain) ||
        !reader.ReadByte(flags) || !reader.ReadByte(count) || !reader.CanHold(count, LimitBytes))
        return std::nullopt;
    std::vector<AssistantLimit> limits;
    limits.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        std::uint8_t action = 0;
        std::uint32_t max = 0;
        std::uint16_t window = 0, gap = 0;
        if (!reader.ReadByte(action) || !reader.ReadUInt32(max) || !reader.ReadUInt16(window) ||
            !reader.ReadUInt16(gap))
            return std::nullopt;
        // An entry of an unknown kind is dropped only after all nine of its bytes were read, so
        // the entries behind it still start at the right place.
        if (action < AssistantAction::Count)
            limits.push_back({action, max, window, gap});
    }
    // Only the lowest bit of the flags is looked at; the other bits are ignored.
    return AssistantPolicy(features, away, repeatCount, repeatPercent, stepCredit, stepRegain,
                           (flags & 1) != 0, std::move(limits), true);
}

// Takes the eight bytes after the kind: rule, action, two of seconds and four of message number.
// Unknown rule and action numbers pass through unchanged.
std::optional<VesmarAssistantPacket::Notice> ReadNotice(Reader& reader) {
    VesmarAssistantPacket::Notice notice;
    if (!reader.ReadByte(notice.Rule) || !reader.ReadByte(notice.Action) ||
        !reader.ReadUInt16(notice.Seconds) || !reader.ReadUInt32(notice.Cliloc))
        return std::nullopt;
    return notice;
}

// Brings a value into the range of an unsigned field instead of letting the cast wrap: for 16
// bits, 70000 becomes 65535 and -5 becomes 0.
template <typename T>
T Clamped(std::int64_t value) {
    return static_cast<T>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<T>::max()));
}

// The channel's header with the length left for Finish.
StackDataWriter Begin(std::int32_t capacity) {
    StackDataWriter writer(capacity);
    writer.WriteUInt8(0xBF);
    writer.WriteUInt16BE(0);
    writer.WriteUInt16BE(VesmarAssistantPacket::SubCommand);
    return writer;
}

// The length covers the whole message, header included, and is taken before the writer goes back
// to offset 1 to fill in the two bytes Begin left at zero. The result is a copy, so it outlives
// the writer.
std::vector<std::uint8_t> Finish(StackDataWriter& writer) {
    const std::int32_t length = writer.get_BytesWritten();
    writer.Seek(1, 0);
    writer.WriteUInt16BE(static_cast<std::uint16_t>(length));
    const std::span<const std::uint8_t> bytes = writer.get_BufferWritten();
    return {bytes.begin(), bytes.end()};
}

} // namespace

std::string VesmarAssistantPacket::Notice::ToString() const {
    return VesmarRecordText("Notice")
        .Field("Rule", std::uint64_t(Rule))
        .Field("Action", std::uint64_t(Action))
        .Field("Seconds", std::uint64_t(Seconds))
        .Field("Cliloc", std::uint64_t(Cliloc))
        .str();
}

std::optional<VesmarAssistantPacket::Record>
VesmarAssistantPacket::Parse(std::span<const std::uint8_t> body) {
    // Bytes left over after the last known field are not looked at, so a longer body still parses.
    Reader reader(body);
    std::uint8_t kind = 0;
    if (!reader.ReadByte(kind))
        return std::nullopt;
    // Kind 1 means rules here, although the outgoing state report uses 1 as well; the direction of
    // the message tells them apart.
    if (kind == RulesKind) {
        if (auto rules = ReadRules(reader))
            return Record(std::move(*rules));
    } else if (kind == NoticeKind) {
        if (const auto notice = ReadNotice(reader))
            return Record(*notice);
    }
    return std::nullopt;
}

// An unknown kind ends in the same warning as a cut-off body, since Parse gives nothing for both.
// The receiver is called at most once for a message.
void VesmarAssistantPacket::OnPacket(Receiver& receiver, World* world, std::span<const std::uint8_t> body) {
    const std::optional<Record> record = Parse(body);
    if (!record) {
        VesmarUnreadable::Warn(SubCommand);
        return;
    }
    // A record holds either rules or a notice, so once the rules are ruled out the get below
    // cannot throw.
    if (const auto* rules = std::get_if<AssistantPolicy>(&*record))
        receiver.SetPolicy(*rules);
    else
        receiver.OnNotice(world, std::get<Notice>(*record));
}

std::vector<std::uint8_t> VesmarAssistantPacket::State(bool switchedOn, Running running,
                                                       std::u16string_view routineId) {
    // Only a running routine has an id to report.
    const std::u16string_view id = running == Running::Routine ? routineId.substr(0, MaxRoutineId) : u"";
    // Ten bytes are fixed: five of header, then kind, switch, running state and a two-byte length.
    // An id of 5 units makes 20 bytes. The length written is in UTF-16 units, not bytes.
    StackDataWriter writer = Begin(static_cast<std::int32_t>(10 + 2 * id.size()));
    writer.WriteUInt8(StateKind);
    writer.WriteBool(switchedOn);
    writer.WriteUInt8(static_cast<std::uint8_t>(running));
    writer.WriteUInt16BE(static_cast<std::uint16_t>(id.size()));
    writer.WriteString(TextEncoding::Utf16BE, id);
    return Finish(writer);
}

std::vector<std::uint8_t> VesmarAssistantPacket::Policy(const AssistantPolicy& rules) {
    // The count travels in one byte, so entries past the 255th are left out, and the loop below
    // uses the same capped number.
    const std::size_t count = std::min<std::size_t>(rules.Limits.size(), 255);
    // The 21 fixed bytes are five of header and sixteen of rules, then nine for each limit; two
    // limits make 39. The order of the writes must match ReadRules.
    StackDataWriter writer = Begin(static_cast<std::int32_t>(21 + LimitBytes * count));
    writer.WriteUInt8(RulesKind);
    writer.WriteUInt8(RulesVersion);
    writer.WriteUInt32BE(rules.Features);
    writer.WriteUInt16BE(Clamped<std::uint16_t>(rules.AwaySeconds));
    writer.WriteUInt8(Clamped<std::uint8_t>(rules.RepeatCount));
    writer.WriteUInt8(static_cast<std::uint8_t>(rules.RepeatPercent));
    writer.WriteUInt16BE(Clamped<std::uint16_t>(rules.StepCreditMs));
    writer.WriteUInt16BE(Clamped<std::uint16_t>(rules.StepRegain));
    writer.WriteBool(rules.CheckWalking);
    writer.WriteUInt8(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const AssistantLimit& limit = rules.Limits[i];
        writer.WriteUInt8(limit.Action);
        writer.WriteUInt32BE(limit.Max);
        writer.WriteUInt16BE(Clamped<std::uint16_t>(limit.WindowMs));
        writer.WriteUInt16BE(Clamped<std::uint16_t>(limit.MinGapMs));
    }
    return Finish(writer);
}

std::vector<std::uint8_t> VesmarAssistantPacket::NoticePacket(const Notice& notice) {
    // Five bytes of header and nine of notice give the 14.
    StackDataWriter writer = Begin(14);
    writer.WriteUInt8(NoticeKind);
    writer.WriteUInt8(notice.Rule);
    writer.WriteUInt8(notice.Action);
    writer.WriteUInt16BE(notice.Seconds);
    writer.WriteUInt32BE(notice.Cliloc);
    return Finish(writer);
}
