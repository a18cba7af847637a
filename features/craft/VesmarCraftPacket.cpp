// VesmarCraftPacket: the craft bodies.
#include "features/craft/VesmarCraftPacket.h"

#include "base/clilocs/ItemNames.h"
#include "features/channel/VesmarUnreadable.h"

namespace {

using Reader = VesmarCraftPacket::Reader;
using Resolver = VesmarCraftPacket::Resolver;

// The smallest wire sizes, checked before a list is sized from a count the server sent.
constexpr std::size_t TextBytes = 6;
// One byte for the skill and two each for the needed and the present value.
constexpr std::size_t SkillNeedBytes = 5;
// Two bytes for the picture and four each for the needed and the carried amount, plus the name: 16
// in all.
constexpr std::size_t NeedBytes = 10 + TextBytes;
// The name, then picture 2, hue 2, carried amount 4 and minimum 2.
constexpr std::size_t MaterialBytes = TextBytes + 10;

// Reads one text, which is a string with a message number, and lets the resolver choose the
// wording. On failure out keeps its old value.
bool Resolved(Reader& reader, const Resolver& resolve, std::u16string& out) {
    VesmarTutorialPacket::Text text;
    if (!reader.ReadText(text))
        return false;
    out = resolve(text.Value, text.Cliloc);
    return true;
}

// Reads a one-byte count and accepts it only if the rest of the body could hold that many elements
// of the smallest size. Ten needs, for instance, call for at least 160 more bytes. Elements with
// longer texts can still run short, so each read in the loops is checked too.
bool Count(Reader& reader, std::size_t elementBytes, std::uint8_t& count) {
    return reader.ReadByte(count) && reader.CanHold(count, elementBytes);
}

// Widens without a sign, so 0xFFFF becomes 65535 and not -1; the comparisons with None16 rely on
// this.
bool U16(Reader& reader, std::int32_t& value) {
    std::uint16_t raw = 0;
    if (!reader.ReadUInt16(raw))
        return false;
    value = raw;
    return true;
}

Resolver PlainResolver(const VesmarCraftPacket::Texts& texts) {
    return [clilocs = texts.Clilocs](const std::u16string& value, std::uint32_t cliloc) {
        return VesmarTutorialPacket::Resolve(value, cliloc, clilocs);
    };
}

Resolver ItemResolver(const VesmarCraftPacket::Texts& texts) {
    // Copies the two table pointers, so the resolver does not depend on the caller's Texts object,
    // but the tables themselves must live until reading ends.
    return [texts](const std::u16string& value, std::uint32_t cliloc) {
        return VesmarCraftPacket::ItemName(value, cliloc, texts);
    };
}

// Consumes the kind byte. OnPacket only looks at it, so each parser gets the whole body and can
// also be called directly.
bool Kind(Reader& reader, std::uint8_t want) {
    std::uint8_t kind = 0;
    return reader.ReadByte(kind) && kind == want;
}

} // namespace

std::u16string VesmarCraftPacket::ItemName(const std::u16string& text, std::uint32_t number, const Texts& texts) {
    if (number != 0)
        return VesmarTutorialPacket::Resolve(text, number, texts.Clilocs);
    // The table is asked only when there is no message number; a name it doesn't know falls
    // through to the plain text.
    if (texts.Items)
        if (std::optional<std::u16string> name = texts.Items->Translate(text))
            return *name;
    return text;
}

std::u16string VesmarCraftPacket::MaterialName(const std::u16string& text, std::uint32_t number,
                                               const Texts& texts) {
    if (number != 0)
        return VesmarTutorialPacket::Resolve(text, number, texts.Clilocs);
    return texts.Items ? texts.Items->Material(text) : text;
}

bool VesmarCraftPacket::ReadBusy(Reader& reader, std::optional<Busy>& busy) {
    Busy read;
    std::uint32_t total = 0, left = 0;
    // All twelve bytes are read even when the row says not busy. In a book more fields follow this
    // block, and stopping early would shift them all.
    if (!U16(reader, read.Row) || !U16(reader, read.More) || !reader.ReadUInt32(total) || !reader.ReadUInt32(left))
        return false;
    read.TotalMs = total;
    read.LeftMs = left;
    // Clears an earlier value first, so row 0xFFFF leaves none behind.
    busy.reset();
    if (read.Row != None16)
        busy = read;
    return true;
}

// Replaces the list. A failure inside the loop leaves it partly filled, so the caller must drop
// the row, as ReadRow does.
bool VesmarCraftPacket::ReadNeeds(Reader& reader, const Resolver& item, std::vector<Need>& needs) {
    std::uint8_t count = 0;
    if (!Count(reader, NeedBytes, count))
        return false;
    needs.clear();
    needs.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        Need need;
        if (!U16(reader, need.Graphic) || !Resolved(reader, item, need.Name) || !reader.ReadUInt32(need.Needed) ||
            !reader.ReadUInt32(need.Have))
            return false;
        needs.push_back(std::move(need));
    }
    return true;
}

std::optional<VesmarCraftPacket::Row> VesmarCraftPacket::ReadRow(Reader& reader, const Resolver& plain,
                                                                 const Resolver& item) {
    Row row;
    std::uint8_t category = 0, count = 0;
    // The fields are read in wire order, which the left-to-right evaluation of || guarantees;
    // swapping two operands would misread the body.
    if (!reader.ReadByte(category) || !reader.ReadByte(row.Flags) || !Resolved(reader, item, row.Name) ||
        !U16(reader, row.Graphic) || !U16(reader, row.Hue) || !U16(reader, row.Min) || !U16(reader, row.Max) ||
        !U16(reader, row.Success) || !U16(reader, row.Exceptional) || !reader.ReadByte(row.Lock) ||
        !Resolved(reader, plain, row.Why) || !Count(reader, SkillNeedBytes, count))
        return std::nullopt;
    row.Category = category;
    // Keeps Lock within 0 to 7 for its users. A value such as 9 becomes 6, so an unknown lock
    // stays locked and never turns into 0, which means open.
    if (row.Lock > 7)
        row.Lock = 6;
    row.Skills.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        SkillNeed need;
        std::uint8_t skill = 0;
        if (!reader.ReadByte(skill) || !U16(reader, need.Need) || !U16(reader, need.Have))
            return std::nullopt;
        need.Skill = skill;
        row.Skills.push_back(need);
    }
    if (!ReadNeeds(reader, item, row.Tools) || !ReadNeeds(reader, item, row.Resources))
        return std::nullopt;
    return row;
}

// Reads the head, the recent rows, the categories, the materials and the recipes, in that order.
// One failed read rejects the whole book, so a caller never gets a partial one.
std::optional<VesmarCraftPacket::Book> VesmarCraftPacket::ParseBook(std::span<const std::uint8_t> body,
                                                                    const Texts& texts) {
    Reader reader(body);
    const Resolver plain = PlainResolver(texts);
    const Resolver item = ItemResolver(texts);
    Book book;
    std::uint8_t skill = 0, count = 0, material = 0;
    std::int32_t last = 0;
    if (!Kind(reader, BookKind) || !reader.ReadUInt32(book.Serial) || !reader.ReadUInt32(book.Id) ||
        !Resolved(reader, plain, book.Name) || !reader.ReadByte(skill) || !U16(reader, book.SkillValue) ||
        !reader.ReadByte(book.Flags) || !reader.ReadByte(book.Mark) || !reader.ReadByte(material) ||
        !U16(reader, book.Number) || !Resolved(reader, plain, book.Notice) || !ReadBusy(reader, book.Busy) ||
        !U16(reader, last) || !Count(reader, 2, count))
        return std::nullopt;
    book.Skill = skill == 255 ? -1 : skill;
    book.Material = material;
    // Last and the recent rows come before the row count is known, so they are passed on as sent,
    // without a range check.
    book.Last = last == None16 ? -1 : last;
    book.Recent.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        std::int32_t recent = 0;
        if (!U16(reader, recent))
            return std::nullopt;
        book.Recent.push_back(recent);
    }
    if (!Count(reader, TextBytes, count))
        return std::nullopt;
    book.Categories.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        std::u16string name;
        if (!Resolved(reader, plain, name))
            return std::nullopt;
        book.Categories.push_back(std::move(name));
    }
    if (!Count(reader, MaterialBytes, count))
        return std::nullopt;
    book.Materials.reserve(count);
    for (std::uint8_t i = 0; i < count; ++i) {
        Material entry;
        // Read raw and not through Resolved, because a material's name goes through the table's
        // material words and not its item names.
        VesmarTutorialPacket::Text name;
        if (!reader.ReadText(name) || !U16(reader, entry.Graphic) || !U16(reader, entry.Hue) ||
            !reader.ReadUInt32(entry.Carried) || !U16(reader, entry.Min))
            return std::nullopt;
        entry.Name = MaterialName(name.Value, name.Cliloc, texts);
        book.Materials.push_back(std::move(entry));
    }
    std::uint16_t rows = 0;
    // The check comes before the reserve, so a large count in a short body is refused without
    // allocating for it.
    if (!reader.ReadUInt16(rows) || !reader.CanHold(rows, RowBytes))
        return std::nullopt;
    book.Rows.reserve(rows);
    for (std::uint16_t i = 0; i < rows; ++i) {
        std::optional<Row> row = ReadRow(reader, plain, item);
        if (!row)
            return std::nullopt;
        book.Rows.push_back(std::move(*row));
    }
    return book;
}

std::optional<VesmarCraftPacket::MarkQuestion> VesmarCraftPacket::ParseMark(std::span<const std::uint8_t> body,
                                                                            const Texts& texts) {
    Reader reader(body);
    MarkQuestion question;
    if (!Kind(reader, MarkKind) || !reader.ReadUInt32(question.Serial) || !reader.ReadUInt32(question.Id) ||
        !U16(reader, question.Graphic) || !U16(reader, question.Hue) ||
        !Resolved(reader, ItemResolver(texts), question.Name))
        return std::nullopt;
    return question;
}

std::optional<VesmarCraftPacket::Progress> VesmarCraftPacket::ParseProgress(std::span<const std::uint8_t> body) {
    Reader reader(body);
    Progress progress;
    if (!Kind(reader, ProgressKind) || !reader.ReadUInt32(progress.Serial) || !ReadBusy(reader, progress.Busy))
        return std::nullopt;
    return progress;
}

void VesmarCraftPacket::OnPacket(World& world, std::span<const std::uint8_t> body, const Receiver& receiver) {
    // The switch below reads body[0], so an empty body must leave here.
    if (body.empty())
        return;
    // Asked anew for each packet, so tables that are loaded or changed later take effect with the
    // next one. Without a Tables function both pointers are null and plain texts stay as sent.
    const Texts texts = receiver.Tables ? receiver.Tables() : Texts{};
    switch (body[0]) {
    case BookKind:
        // Parsed even when no receiver is set, so an unreadable body still warns. The book lives
        // only for the duration of the call, so a receiver that needs it longer must copy it.
        if (const std::optional<Book> book = ParseBook(body, texts)) {
            if (receiver.ShowBook)
                receiver.ShowBook(world, *book);
        } else {
            VesmarUnreadable::Warn(SubCommand, BookKind);
        }
        return;
    case MarkKind:
        if (const std::optional<MarkQuestion> question = ParseMark(body, texts)) {
            if (receiver.ShowMark)
                receiver.ShowMark(world, *question);
        } else {
            VesmarUnreadable::Warn(SubCommand, MarkKind);
        }
        return;
    case ProgressKind:
        if (const std::optional<Progress> progress = ParseProgress(body)) {
            // Calling an empty std::function would throw, hence the test. The answer is not used,
            // so progress that no window takes is dropped without a warning.
            if (receiver.Start)
                receiver.Start(*progress);
        } else {
            VesmarUnreadable::Warn(SubCommand, ProgressKind);
        }
        return;
    default:
        return;
    }
}
