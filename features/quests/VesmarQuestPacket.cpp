// VesmarQuestPacket: the quest bodies.
#include "features/quests/VesmarQuestPacket.h"

#include "features/channel/VesmarRecordText.h"
#include "features/channel/VesmarUnreadable.h"
#include "features/quests/VesmarQuestMarks.h"

namespace {

using Reader = VesmarTutorialPacket::Reader;

// The smallest wire sizes, checked before a list is sized from a count the server sent.
constexpr std::size_t TextBytes = 6;
// Kind takes 1 byte, done and needed 2 each, then two texts: 17 bytes at least. These sums must
// follow the reads in ReadQuest; one that is too large would refuse valid bodies.
constexpr std::size_t ObjectiveBytes = 5 + 2 * TextBytes;
constexpr std::size_t RewardBytes = 8 + TextBytes;
constexpr std::size_t MarkBytes = 5;
// Number and flags, four texts, the seconds, and one count byte for each of the three lists: 5 +
// 24 + 4 + 3 = 36.
constexpr std::size_t QuestBytes = 5 + 4 * TextBytes + 4 + 3;

// Reads one text and turns it into its final string. Without a resolver the text's own value is
// used and its cliloc is ignored. When the read fails, `out` is left as it was.
bool Resolved(Reader& reader, const VesmarTutorialPacket::Resolver& resolve, std::u16string& out) {
    VesmarTutorialPacket::Text text;
    if (!reader.ReadText(text))
        return false;
    out = resolve ? resolve(text.Value, text.Cliloc) : text.Value;
    return true;
}

// Reads a list's count byte and fails if the reader cannot hold that many elements of the smallest
// size. Three objectives, for example, ask for 3 * 17 = 51 bytes. It guards each reserve below,
// which a byte count also limits to 255 elements.
bool Count(Reader& reader, std::size_t elementBytes, std::uint8_t& count) {
    return reader.ReadByte(count) && reader.CanHold(count, elementBytes);
}

// Works for any element type with a ToString; an empty list gives "[]".
template <typename T>
std::string ListText(const std::vector<T>& list) {
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i)
        text += (i ? ", " : "") + list[i].ToString();
    return text + "]";
}

} // namespace

std::string VesmarQuestPacket::Objective::ToString() const {
    return VesmarRecordText("Objective")
        .Field("Kind", std::uint64_t(Kind))
        .Field("Done", std::int64_t(Done))
        .Field("Needed", std::int64_t(Needed))
        .Field("Name", Name)
        .Field("To", To)
        .Field("Counted", Counted())
        .Field("Complete", Complete())
        .str();
}

std::string VesmarQuestPacket::Reward::ToString() const {
    return VesmarRecordText("Reward")
        .Field("Graphic", std::int64_t(Graphic))
        .Field("Hue", std::int64_t(Hue))
        .Field("Amount", std::uint64_t(Amount))
        .Field("Name", Name)
        .str();
}

// Shows the raw Flags and Seconds next to what is derived from them: Flags 3 prints both Met and
// Auto as true. The lists are joined on after the record's own text, each through its elements'
// ToString.
std::string VesmarQuestPacket::Quest::ToString() const {
    std::string text = VesmarRecordText("Quest")
                           .Field("Number", std::uint64_t(Number))
                           .Field("Flags", std::uint64_t(Flags))
                           .Field("Category", Category)
                           .Field("Name", Name)
                           .Field("Story", Story)
                           .Field("TurnIn", TurnIn)
                           .Field("Seconds", std::uint64_t(Seconds))
                           .Field("Met", Met())
                           .Field("Auto", Auto())
                           .Field("Timed", Timed())
                           .str();
    return text + " Objectives = " + ListText(Objectives) + " Rewards = " + ListText(Rewards) +
           " Marks = " + ListText(Marks);
}

std::string VesmarQuestPacket::Window::ToString() const {
    return VesmarRecordText("Window")
               .Field("Serial", std::uint64_t(Serial))
               .Field("Id", std::uint64_t(Id))
               .Field("Mode", std::uint64_t(Mode))
               .Field("Npc", Npc)
               .Field("Says", Says)
               .Field("Tracked", std::uint64_t(Tracked))
               .str() +
           " Quests = " + ListText(Quests);
}

// Reads one quest from the reader's current position and leaves the reader just behind it, so
// Parse can call it in a loop. A failure at any point gives nothing, and the reader then stands
// somewhere inside the quest, unfit for further reading.
std::optional<VesmarQuestPacket::Quest> VesmarQuestPacket::ReadQuest(Reader& reader,
                                                                     const VesmarTutorialPacket::Resolver& resolve) {
    Quest quest;
    std::uint8_t count = 0;
    // The reads run left to right and stop at the first failure, so the order of these conditions
    // is the wire layout. Swapping two of them would misread everything after.
    if (!reader.ReadUInt32(quest.Number) || !reader.ReadByte(quest.Flags) ||
        !Resolved(reader, resolve, quest.Category) || !Resolved(reader, resolve, quest.Name) ||
        !Resolved(reader, resolve, quest.Story) || !Resolved(reader, resolve, quest.TurnIn) ||
        !reader.ReadUInt32(quest.Seconds) || !Count(reader, ObjectiveBytes, count))
        return std::nullopt;
    quest.Objectives.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        Objective objective;
        // Done and needed are 16 bits on the wire but 32 in the struct. Reading them unsigned
        // keeps 65535 as 65535, the value of NoCounter, and not -1; such an objective is neither
        // Counted nor Complete, whatever it needs.
        std::uint16_t done = 0, needed = 0;
        if (!reader.ReadByte(objective.Kind) || !reader.ReadUInt16(done) || !reader.ReadUInt16(needed) ||
            !Resolved(reader, resolve, objective.Name) || !Resolved(reader, resolve, objective.To))
            return std::nullopt;
        // An unknown kind, such as 12, becomes 0 and the objective stays in the list with its
        // texts and counter.
        if (objective.Kind > LastKind)
            objective.Kind = 0;
        objective.Done = done;
        objective.Needed = needed;
        quest.Objectives.push_back(std::move(objective));
    }
    // `count` is used again for each list; the previous loop is done with it by now.
    if (!Count(reader, RewardBytes, count))
        return std::nullopt;
    quest.Rewards.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        Reward reward;
        std::uint16_t graphic = 0, hue = 0;
        if (!reader.ReadUInt16(graphic) || !reader.ReadUInt16(hue) || !reader.ReadUInt32(reward.Amount) ||
            !Resolved(reader, resolve, reward.Name))
            return std::nullopt;
        reward.Graphic = graphic;
        reward.Hue = hue;
        quest.Rewards.push_back(std::move(reward));
    }
    if (!Count(reader, MarkBytes, count))
        return std::nullopt;
    quest.Marks.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        std::uint16_t x = 0, y = 0;
        std::uint8_t map = 0;
        if (!reader.ReadUInt16(x) || !reader.ReadUInt16(y) || !reader.ReadByte(map))
            return std::nullopt;
        quest.Marks.push_back({x, y, map});
    }
    return quest;
}

// Reads the window's head and then its quests, all or nothing: one quest that fails discards the
// window, including the quests already read. The mode is checked before any text is resolved.
std::optional<VesmarQuestPacket::Window> VesmarQuestPacket::Parse(std::span<const std::uint8_t> body,
                                                                  const VesmarTutorialPacket::Resolver& resolve) {
    Reader reader(body);
    Window window;
    std::uint8_t kind = 0, count = 0;
    if (!reader.ReadByte(kind) || kind != WindowKind || !reader.ReadUInt32(window.Serial) ||
        !reader.ReadUInt32(window.Id) || !reader.ReadByte(window.Mode) || window.Mode < Offer ||
        window.Mode > Journal || !Resolved(reader, resolve, window.Npc) || !Resolved(reader, resolve, window.Says) ||
        !reader.ReadUInt32(window.Tracked) || !Count(reader, QuestBytes, count))
        return std::nullopt;
    window.Quests.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        std::optional<Quest> quest = ReadQuest(reader, resolve);
        if (!quest)
            return std::nullopt;
        window.Quests.push_back(std::move(*quest));
    }
    return window;
}

// An empty result and no result differ: a count of 0 gives an empty list, with which OnPacket
// clears all marks, while a short body gives nothing and leaves them in place.
std::optional<std::vector<VesmarQuestPacket::Mark>> VesmarQuestPacket::ParseMarks(
    std::span<const std::uint8_t> body) {
    Reader reader(body);
    std::uint8_t kind = 0, count = 0;
    // Each entry is a serial of 4 bytes and a kind of 1.
    if (!reader.ReadByte(kind) || kind != MarksKind || !Count(reader, 5, count))
        return std::nullopt;
    std::vector<Mark> marks;
    marks.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        std::uint32_t serial = 0;
        std::uint8_t mark = 0;
        if (!reader.ReadUInt32(serial) || !reader.ReadByte(mark))
            return std::nullopt;
        // The check comes after both reads, so a skipped entry is still consumed and the next one
        // starts at the right byte.
        if (mark >= 1 && mark <= 3)
            marks.emplace_back(serial, mark);
    }
    return marks;
}

// Looks at the first byte without consuming it, because both parsers read the kind again
// themselves. An empty body or an unknown kind goes to Parse, which refuses it, so it is reported
// under WindowKind.
void VesmarQuestPacket::OnPacket(World& world, std::span<const std::uint8_t> body, VesmarQuestMarks& marks,
                                 const VesmarTutorialPacket::Resolver& resolve,
                                 const std::function<void(World&, const Window&)>& show) {
    if (!body.empty() && body[0] == MarksKind) {
        const std::optional<std::vector<Mark>> list = ParseMarks(body);
        if (!list) {
            VesmarUnreadable::Warn(SubCommand, MarksKind);
            return;
        }
        marks.Replace(*list);
        return;
    }
    const std::optional<Window> window = Parse(body, resolve);
    if (!window) {
        VesmarUnreadable::Warn(SubCommand, WindowKind);
        return;
    }
    // The window is a local passed by reference, so `show` must copy whatever it keeps after
    // returning. Without a `show` the parsed window is dropped.
    if (show)
        show(world, *window);
}
