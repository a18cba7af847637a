// VesmarTutorialPacket: reading and resolving the localized text.
#include "features/quests/VesmarTutorialPacket.h"

#include "base/clilocs/ClilocLoader.h"
#include "features/channel/VesmarRecordText.h"
#include "features/channel/VesmarUnreadable.h"
#include "ui/IVesmarToasts.h"

// Turns the body of a tutorial message into a step or a toast and passes it to the tutorial or the
// toasts. OnPacket drives the work: Parse picks the kind from the first byte, ParseStep or
// ParseToast reads the fields in wire order, and the resolver then turns each Text into the words
// on screen. Parsing ends before anything is shown, so an unreadable body leaves the tutorial as
// it was. In the other direction, Press builds the bytes that the step's Next and Previous
// callbacks send.
std::string VesmarTutorialPacket::Text::ToString() const {
    return VesmarRecordText("Text").Field("Cliloc", std::uint64_t(Cliloc)).Field("Value", Value).str();
}

bool VesmarTutorialPacket::Reader::ReadText(Text& text) {
    std::uint32_t cliloc = 0;
    std::uint16_t count = 0;
    std::span<const std::uint8_t> bytes;
    // The count is held to MaxTextUnits before twice as many bytes are asked for. The caller's
    // text is written only after all three reads succeed, so a failure leaves it unchanged.
    if (!ReadUInt32(cliloc) || !ReadUInt16(count) || count > MaxTextUnits || !Bytes(std::int32_t(count) * 2, bytes))
        return false;
    text.Cliloc = cliloc;
    text.Value.resize(count);
    // Each unit is put together high byte first: bytes 0x00 0x41 give u'A'. The count is in UTF-16
    // units, so a character outside the basic plane uses two.
    for (std::size_t i = 0; i < count; ++i)
        text.Value[i] = char16_t((bytes[2 * i] << 8) | bytes[2 * i + 1]);
    return true;
}

std::u16string VesmarTutorialPacket::Resolve(const std::u16string& value, std::uint32_t cliloc,
                                             const ClilocLoader* table) {
    if (cliloc != 0 && table) {
        std::u16string text = table->Translate(std::int32_t(cliloc), value, false);
        // An empty answer falls through to the raw value, so a value that holds message arguments
        // is then shown as those arguments.
        if (!text.empty())
            return text;
    }
    return value;
}

VesmarTutorialPacket::Resolver VesmarTutorialPacket::ResolverOf(std::function<const ClilocLoader*()> table) {
    return [table = std::move(table)](const std::u16string& value, std::uint32_t cliloc) {
        return Resolve(value, cliloc, table ? table() : nullptr);
    };
}

namespace {

using Reader = VesmarTutorialPacket::Reader;

// Widens an unsigned 16-bit number to the 32-bit fields, so a parsed value lies in 0..65535 and
// cannot be negative.
bool Short(Reader& reader, std::int32_t& value) {
    std::uint16_t raw = 0;
    if (!reader.ReadUInt16(raw))
        return false;
    value = raw;
    return true;
}

std::optional<VesmarTutorialPacket::Message> ParseStep(Reader& reader) {
    VesmarTutorialPacket::StepMessage step;
    std::uint8_t count = 0;
    if (!reader.ReadUInt32(step.Quest))
        return std::nullopt;
    // A closing message ends here: the other fields keep their defaults and the rest of the body
    // is not looked at.
    if (step.Quest == 0)
        return step;
    // A Text takes at least 6 bytes: a line 10, a mark 5.
    if (!reader.ReadByte(step.Highlight) || !reader.ReadText(step.Title) || !reader.ReadByte(count) ||
        !reader.CanHold(count, 10))
        return std::nullopt;
    // A highlight above the known range costs only the highlight, not the step: 5 is kept, 6
    // becomes 0.
    if (step.Highlight > VesmarTutorialPacket::LastHighlight)
        step.Highlight = 0;
    step.Lines.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        VesmarTutorialPacket::Line line;
        if (!Short(reader, line.Done) || !Short(reader, line.Needed) || !reader.ReadText(line.Name))
            return std::nullopt;
        step.Lines.push_back(std::move(line));
    }
    // The same count variable now holds the number of marks. Each is two 16-bit coordinates and a
    // map byte, which gives the 5.
    if (!reader.ReadByte(count) || !reader.CanHold(count, 5))
        return std::nullopt;
    step.Marks.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        VesmarTutorial::MapMark mark;
        std::uint8_t map = 0;
        if (!Short(reader, mark.X) || !Short(reader, mark.Y) || !reader.ReadByte(map))
            return std::nullopt;
        mark.Map = map;
        step.Marks.push_back(mark);
    }
    // The body may end after the marks, leaving Category empty and Count 0. Once one more byte
    // follows, a whole Text of at least 6 bytes must be there: 3 leftover bytes drop the entire
    // step. The quest count after it may be absent.
    if (reader.Remaining() > 0) {
        if (!reader.ReadText(step.Category))
            return std::nullopt;
        std::uint8_t quests = 0;
        if (reader.Remaining() > 0 && reader.ReadByte(quests))
            step.Count = quests;
    }
    return step;
}

std::optional<VesmarTutorialPacket::Message> ParseToast(Reader& reader) {
    VesmarTutorialPacket::ToastMessage toast;
    std::uint8_t length = 0;
    std::span<const std::uint8_t> key;
    std::int32_t seconds = 0;
    if (!reader.ReadByte(length) || !reader.Bytes(length, key) || !Short(reader, seconds) || !reader.ReadText(toast.Body))
        return std::nullopt;
    // Each key byte becomes one UTF-16 unit without decoding: byte 0xE9 turns into U+00E9. Length
    // 0 gives an empty key.
    toast.Key.assign(key.begin(), key.end());
    toast.Seconds = seconds;
    return toast;
}

} // namespace

std::optional<VesmarTutorialPacket::Message> VesmarTutorialPacket::Parse(std::span<const std::uint8_t> body) {
    Reader reader(body);
    std::uint8_t kind = 0;
    if (!reader.ReadByte(kind))
        return std::nullopt;
    if (kind == StepKind)
        return ParseStep(reader);
    if (kind == ToastKind)
        return ParseToast(reader);
    return std::nullopt;
}

std::vector<std::uint8_t> VesmarTutorialPacket::Press(std::uint8_t kind, std::uint32_t quest) {
    // The second and third bytes are the packet's whole length, high byte first: 1 + 2 + 2 + 1 + 4
    // = 10. They must change if a field is added.
    return {0xBF,
            0x00,
            0x0A,
            std::uint8_t(SubCommand >> 8),
            std::uint8_t(SubCommand),
            kind,
            std::uint8_t(quest >> 24),
            std::uint8_t(quest >> 16),
            std::uint8_t(quest >> 8),
            std::uint8_t(quest)};
}

void VesmarTutorialPacket::OnPacket(World& world, std::span<const std::uint8_t> body, VesmarTutorial& tutorial,
                                    IVesmarToasts& toasts, const Resolver& resolve,
                                    const std::function<void(std::vector<std::uint8_t>)>& send) {
    const std::optional<Message> message = Parse(body);
    if (!message) {
        VesmarUnreadable::Warn(SubCommand);
        return;
    }
    const auto text = [&resolve](const Text& t) { return resolve ? resolve(t.Value, t.Cliloc) : t.Value; };
    if (const auto* toast = std::get_if<ToastMessage>(&*message)) {
        toasts.Show(world, text(toast->Body), toast->Key, toast->Seconds, 0);
        return;
    }
    const StepMessage& step = std::get<StepMessage>(*message);
    if (step.Quest == 0) {
        // Both presses are cleared before Close, so no callback with the finished quest's number
        // stays on the tutorial.
        tutorial.Next = nullptr;
        tutorial.Previous = nullptr;
        tutorial.Close();
        return;
    }
    VesmarTutorial::Step shown;
    shown.Quest = step.Quest;
    shown.Title = text(step.Title);
    shown.Highlight = step.Highlight;
    for (const Line& line : step.Lines)
        shown.Objectives.emplace_back(text(line.Name), line.Done, line.Needed);
    shown.Marks = step.Marks;
    shown.Category = text(step.Category);
    shown.Count = step.Count;
    // Each press keeps the quest of the step it came with.
    tutorial.Next = [send, quest = step.Quest] {
        if (send)
            send(Press(NextPress, quest));
    };
    // The capture copies the function behind the reference parameter, so the callback can still
    // run after OnPacket has returned.
    tutorial.Previous = [send, quest = step.Quest] {
        if (send)
            send(Press(PreviousPress, quest));
    };
    // Show comes last, so whatever it sets off already finds the presses that belong to this step.
    tutorial.Show(world, std::move(shown));
}
