// AssistantRecorder: reading the sent packets into steps and timing the waits between them.
#include "assistant/macros/AssistantRecorder.h"

#include <algorithm>
#include <utility>

#include "assistant/macros/AssistantMacro.h"
#include "assistant/script/ScriptValue.h"
#include "base/text/InvariantNumber.h"
#include "core/Utf.h"

namespace {

std::u16string Decimal(std::int64_t value) {
    return InvariantNumber::ToString(value);
}

// Speech kinds that a macro can repeat: say, emote, whisper, yell.
std::u16string_view SpeechVerb(std::uint8_t kind) {
    // The top two bits are dropped because they mark the encoded form of speech, not its kind:
    // 0xC9 becomes 9, a yell. Other kinds give an empty verb, which makes Speech record nothing.
    switch (kind & 0x3F) {
    case 0: return u"say";
    case 2: return u"emote";
    case 8: return u"whisper";
    case 9: return u"yell";
    default: return {};
    }
}

} // namespace

std::u16string AssistantRecorder::PendingLift::ToString() const {
    return u"PendingLift { Serial = " + Decimal(Serial) + u", Amount = " + Decimal(Amount) + u", At = " +
           Decimal(At) + u" }";
}

// Throws away steps not yet taken by Stop. With LastAt unset, the first step gets no wait before
// it.
void AssistantRecorder::Start() {
    Steps.clear();
    LastAt = Unset;
    Pending.reset();
    Recording = true;
    ++Version;
}

std::vector<MacroStep> AssistantRecorder::Stop() {
    Recording = false;
    Pending.reset();
    std::vector<MacroStep> steps = std::move(Steps);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    Steps.clear();
    ++Version;
    return steps;
}

std::uint16_t AssistantRecorder::U16(const std::uint8_t* data, std::size_t length, std::size_t offset) {
    // The offset is compared first so that length - offset cannot wrap below zero. A short packet
    // reads as 0, so callers that must tell it from a real zero check the length themselves.
    if (!data || offset > length || length - offset < 2)
        return 0;
    // Packet numbers are big-endian: the bytes 0x01 0x02 give 0x0102.
    return std::uint16_t((data[offset] << 8) | data[offset + 1]);
}

std::uint32_t AssistantRecorder::U32(const std::uint8_t* data, std::size_t length, std::size_t offset) {
    if (!data || offset > length || length - offset < 4)
        return 0;
    return (std::uint32_t(data[offset]) << 24) | (std::uint32_t(data[offset + 1]) << 16) |
           (std::uint32_t(data[offset + 2]) << 8) | data[offset + 3];
}

bool AssistantRecorder::TryNumber(const std::uint8_t* data, std::size_t length, std::size_t offset,
                                  std::int32_t& value) {
    value = 0;
    bool any = false;
    // Stops at the first byte that is not a digit, and once the value passes 99999, so it cannot
    // overflow: "123456789" reads as 123456. With no digit at all the result is false.
    for (std::size_t i = offset; data && i < length && data[i] >= '0' && data[i] <= '9' && value <= 99999; ++i) {
        value = value * 10 + (data[i] - '0');
        any = true;
    }
    return any;
}

std::u16string AssistantRecorder::Reference(std::uint32_t serial) const {
    if (serial == game_.PlayerSerial())
        return u"self";
    const std::uint32_t backpack = game_.BackpackSerial();
    // A backpack serial of 0 means none is known, and must not match a serial of 0.
    if (backpack != 0 && serial == backpack)
        return u"backpack";
    return MacroStep::Hex(serial);
}

std::int64_t AssistantRecorder::Round(std::int64_t gap) {
    // The longer the gap, the coarser the step: 130 becomes 150, 1234 becomes 1200 and 3300
    // becomes 3250.
    const std::int64_t grain = gap < 1000 ? 50 : gap < 3000 ? 100 : 250;
    return (gap + grain / 2) / grain * grain;
}

std::int64_t AssistantRecorder::WaitFor(std::int64_t gap) {
    // Allows twice the recorded time, at least 3 s and at most 15 s, rounded up to half a second:
    // 2300 gives 4600, then 5000. The gap is capped before doubling so a huge one cannot overflow.
    const std::int64_t wait = std::max<std::int64_t>(2 * std::min<std::int64_t>(gap, 15000), 3000);
    return std::min<std::int64_t>((wait + 499) / 500 * 500, 15000);
}

// Each recorded step goes through here, preceded by the wait that suits it. A target or window
// step waits for the thing itself, with a time limit, while others get a fixed pause of at most 10
// s, or none when the gap is under 100 ms.
void AssistantRecorder::Add(std::int64_t time, WaitKind wait, std::u16string_view verb, std::u16string_view args,
                            std::uint32_t serial, std::uint32_t gump, std::u16string_view comment) {
    std::optional<std::int64_t> gap;
    if (LastAt != Unset)
        gap = time > LastAt ? time - LastAt : 0;
    std::optional<MacroStep> before;
    if (gap) {
        if (wait == WaitKind::Target)
            before = MacroStep(u"waitfortarget", Decimal(WaitFor(*gap)));
        else if (wait == WaitKind::Window)
            before = MacroStep(u"waitforgump", MacroStep::Hex(gump) + u" " + Decimal(WaitFor(*gap)));
        else if (*gap >= 100)
            before = MacroStep(u"pause", Decimal(Round(std::min<std::int64_t>(*gap, 10000))));
    }
    // A full recording keeps what it has rather than half a step.
    if (Steps.size() + (before ? 2 : 1) > AssistantMacro::MaxSteps)
        return;
    // Moved only once the step is sure to fit; a dropped step leaves the timing as it was.
    LastAt = time;
    if (before)
        Steps.push_back(std::move(*before));
    std::u16string note(comment);
    // The player and the backpack are written as words that hold in later sessions, so they need
    // no note. For another known thing, its note replaces the given comment.
    if (serial != 0 && serial != game_.PlayerSerial() && serial != game_.BackpackSerial())
        if (const std::optional<RecordedThing> thing = game_.Thing(serial))
            note = MacroStep::ThingNote(std::uint32_t(thing->Graphic), std::uint32_t(thing->Hue), serial, thing->Name);
    Steps.emplace_back(verb, args, note);
    ++Version;
}

// The first byte selects the packet kind, and each case checks the length its fields need before a
// step is made. Kinds not listed are ignored and leave the timing alone.
void AssistantRecorder::Packet(std::int64_t time, const std::uint8_t* data, std::size_t length) {
    if (!Recording || length == 0 || !data)
        return;
    switch (data[0]) {
    case 0x03:
    case 0xAD:
        if (length >= 9)
            Speech(time, data, length);
        break;
    case 0x05:
        // An attack on the player's own serial is not recorded.
        if (const std::uint32_t serial = U32(data, length, 1); length >= 5 && serial != game_.PlayerSerial())
            Add(time, WaitKind::Pause, u"attack", Reference(serial), serial);
        break;
    case 0x06:
        if (length >= 5) {
            const std::uint32_t serial = U32(data, length, 1);
            Add(time, WaitKind::Pause, u"useobject", Reference(serial), serial);
        }
        break;
    // Lifting makes no step yet: it is held until the matching drop or equip, and a newer lift
    // replaces it.
    case 0x07:
        if (length >= 7)
            Pending = PendingLift{U32(data, length, 1), U16(data, length, 5), time};
        break;
    case 0x08:
        if (length >= 14)
            Drop(time, data, length, false);
        break;
    case 0x13:
        if (length >= 10)
            Drop(time, data, length, true);
        break;
    case 0x12:
        if (std::int32_t number = 0; length >= 4 && TryNumber(data, length, 4, number)) {
            // Byte 3 selects the action and its number follows as text digits. Without a known
            // skill name, the number itself is written.
            if (data[3] == 0x24) {
                const std::optional<std::u16string> name = game_.SkillName(number);
                Add(time, WaitKind::Pause, u"useskill", name ? MacroStep::Quote(*name) : Decimal(number), 0);
            } else if (data[3] == 0x27 || data[3] == 0x56) {
                Spell(time, number);
            }
        }
        break;
    case 0x6C:
        if (length >= 19)
            Target(time, data, length);
        break;
    case 0x72:
        if (length >= 2)
            Add(time, WaitKind::Pause, u"warmode", data[1] != 0 ? u"on" : u"off", 0);
        break;
    case 0xB1:
        if (length >= 19)
            Reply(time, data, length);
        break;
    case 0xBF:
        if (length >= 5) {
            const std::uint16_t sub = U16(data, length, 3);
            // The sub-command sits at offset 3. Each branch asks for the last byte it reads: 9
            // bytes for the spell number at 7, 11 for the menu entry at 9.
            if (sub == 0x1C && length > 8) {
                Spell(time, U16(data, length, 7));
            } else if (sub == 0x15 && length > 10) {
                const std::uint32_t serial = U32(data, length, 5);
                Add(time, WaitKind::Pause, u"contextmenu",
                    Reference(serial) + u" " + Decimal(U16(data, length, 9)), serial);
            }
        }
        break;
    default:
        break;
    }
}

// Handles three layouts: single bytes from offset 8, two-byte characters from offset 12, and the
// encoded form with keywords ahead of UTF-8 text. Text ends at a zero byte or character, or at the
// packet's end.
void AssistantRecorder::Speech(std::int64_t time, const std::uint8_t* data, std::size_t length) {
    const std::u16string_view verb = SpeechVerb(data[3]);
    if (verb.empty())
        return;
    std::u16string text;
    if (data[0] == 0x03) {
        for (std::size_t i = 8; i < length && data[i] != 0; ++i)
            text += char16_t(data[i]);
    } else if (data[3] < 0x40) {
        for (std::size_t i = 12; i + 1 < length; i += 2) {
            const char16_t c = char16_t((data[i] << 8) | data[i + 1]);
            if (c == 0)
                break;
            text += c;
        }
    } else {
        if (length < 14)
            return;
        // A 12-bit count is followed by that many 12-bit keywords, and the text starts on the next
        // whole byte. One keyword takes 24 bits, so the text starts at 15; two take 36 bits,
        // rounded up to 5 bytes, so it starts at 17.
        const std::size_t count = (std::size_t(data[12]) << 4) | (data[13] >> 4);
        const std::size_t start = 12 + (12 * count + 19) / 8;
        if (start >= length)
            return;
        std::size_t end = start;
        while (end < length && data[end] != 0)
            ++end;
        text = Utf::ToUtf16(std::string_view(reinterpret_cast<const char*>(data + start), end - start));
    }
    // Blank speech is skipped, but other text keeps its outer spaces because the trimmed copy
    // serves only this test.
    if (ScriptText::Trim(text).empty())
        return;
    Add(time, WaitKind::Pause, verb, MacroStep::Quote(text), 0);
}

void AssistantRecorder::Spell(std::int64_t time, std::int32_t id) {
    const std::optional<std::u16string> name = game_.SpellName(id);
    Add(time, WaitKind::Pause, u"cast", name ? MacroStep::Quote(*name) : Decimal(id), 0);
}

void AssistantRecorder::Drop(std::int64_t time, const std::uint8_t* data, std::size_t length, bool equip) {
    // The lift is used up whatever follows, so an old one cannot pair with a later drop.
    const std::optional<PendingLift> lift = std::exchange(Pending, std::nullopt);
    const std::uint32_t serial = U32(data, length, 1);
    if (!lift || lift->Serial != serial)
        return;
    // Add does not report whether it recorded anything; the change in size tells.
    const std::size_t before = Steps.size();
    const std::int64_t last = LastAt;
    if (equip) {
        // Dressing someone else is not recorded, as the equip step names no wearer.
        if (U32(data, length, 6) != game_.PlayerSerial())
            return;
        // Timed at the lift, so the pause before it leaves out the drag. With the last step at
        // 1000, the lift at 3000 and the drop at 4500, the pause is 2000 and the next gap counts
        // from 4500.
        Add(lift->At, WaitKind::Pause, u"equip", Reference(serial), serial);
    } else {
        // Read from the packet's end, since the container is the last field even when the packet
        // is longer than 14 bytes.
        const std::uint32_t container = U32(data, length, length - 4);
        std::u16string args = Reference(serial) + u" " + (container == 0xFFFFFFFFu ? u"ground" : Reference(container));
        // The amount is written only for part of a stack: 20 out of 100 adds "20", while the whole
        // stack adds nothing.
        if (const std::optional<RecordedThing> thing = game_.Thing(serial);
            thing && thing->IsItem && lift->Amount > 0 && lift->Amount < thing->Amount)
            args += u" " + Decimal(lift->Amount);
        Add(lift->At, WaitKind::Pause, u"moveitem", args, serial);
    }
    // The drag itself is no pause: the next wait counts from its end.
    if (Steps.size() != before)
        LastAt = std::max(lift->At, time);
    else
        LastAt = last;
}

void AssistantRecorder::Target(std::int64_t time, const std::uint8_t* data, std::size_t length) {
    const std::uint32_t serial = U32(data, length, 7);
    const std::uint16_t x = U16(data, length, 11);
    const std::uint16_t y = U16(data, length, 13);
    // A serial means an object was picked. Without one, coordinates that are both 0xFFFF mean the
    // cursor was cancelled; otherwise it is a spot on the map.
    if (serial != 0) {
        Add(time, WaitKind::Target, u"target", Reference(serial), serial);
    } else if (x != 0xFFFF || y != 0xFFFF) {
        // The height is a signed byte: 0xFB is -5, not 251.
        const auto z = std::int8_t(data[16]);
        Add(time, WaitKind::Target, u"targettile",
            Decimal(x) + u" " + Decimal(y) + u" " + Decimal(z) + u" " + Decimal(U16(data, length, 17)), 0);
    } else {
        // Recorded with a plain pause, so playback does not wait for a cursor just to cancel it.
        Add(time, WaitKind::Pause, u"canceltarget", {}, 0);
    }
}

void AssistantRecorder::Reply(std::int64_t time, const std::uint8_t* data, std::size_t length) {
    const std::uint32_t gump = U32(data, length, 7);
    const std::uint32_t button = U32(data, length, 11);
    const std::uint64_t switches = U32(data, length, 15);
    // The text entry count follows the 4-byte switches, so with 2 of them it sits at 27. The
    // 64-bit sum cannot wrap even for a huge count in a broken packet, and is compared with the
    // length before it is used as an offset.
    const std::uint64_t entriesAt = 19 + 4 * switches;
    const bool entries = entriesAt + 4 <= length && U32(data, length, std::size_t(entriesAt)) != 0;
    // Only the button and the window's id go into the step; the comment tells the player when
    // ticks or text were left out.
    Add(time, WaitKind::Window, u"replygump", Decimal(button) + u" " + MacroStep::Hex(gump), 0, gump,
        switches != 0 || entries ? u"ticks and text of the window are not kept" : u"");
}
