// Craft bodies: writing them.
#include "support/CraftBodies.h"

#include "support/PacketBuilder.h"

namespace TestSupport {

namespace {

using Bytes = CraftBodies::Bytes;

// The length counts UTF-16 units, not bytes, and comes between the cliloc and the units: u"Blades"
// is written as cliloc 0, count 6, then its six units. An empty text still writes its cliloc and a
// zero count.
PacketBuilder& AddText(PacketBuilder& out, const CraftBodies::Text& text) {
    return out.U32(text.cliloc).U16(std::uint16_t(text.value.size())).Utf16(text.value, int(text.value.size()));
}
// BookBody and ProgressBody both write their busy part here, so a change of field order reaches
// both bodies.
PacketBuilder& AddBusy(PacketBuilder& out, const CraftBodies::Busy& busy) {
    return out.U16(busy.row).U16(busy.more).U32(busy.totalMs).U32(busy.leftMs);
}
// The count is one byte, so a list may hold at most 255 needs. Inside the loop the graphic goes
// out first, since it is written while the argument for AddText is evaluated.
void AddNeeds(PacketBuilder& out, const std::vector<CraftBodies::Need>& needs) {
    out.U8(std::uint8_t(needs.size()));
    for (const CraftBodies::Need& need : needs)
        AddText(out.U16(need.graphic), need.name).U32(need.needed).U32(need.have);
}

} // namespace

// The order of the rows matters: the header promises the dagger as row 0, the longsword as row 1
// and the shield as row 2.
CraftBodies::Book CraftBodies::SampleBook() {
    Book book;
    book.name = {0, u"Blacksmithing"};
    book.skill = 7;
    book.skillValue = 855;
    book.flags = 1 | 2 | 4;
    book.mark = 2;
    book.number = 5;
    book.notice = {0, u"You create the item."};
    book.last = 0;
    book.recent = {1, 0};
    book.categories = {{0, u"Blades"}, {0, u"Shields"}};
    // The copper's min of 900 is above the book's skillValue of 855, while the iron's 0 is below
    // it.
    book.materials = {{{0, u"Iron ingots"}, 0x1BF2, 0, 1234, 0}, {{0, u"Copper ingots"}, 0x1BF2, 0x96D, 12, 900}};
    Row dagger;
    dagger.category = 0;
    dagger.flags = 2;
    dagger.name = {0, u"Dagger"};
    dagger.graphic = 0x0F52;
    dagger.min = 0;
    dagger.max = 490;
    dagger.success = 1000;
    dagger.skills = {{7, 0, 855}};
    dagger.tools = {{0x13E3, {0, u"Smith's hammer"}, 1, 1}};
    dagger.resources = {{0x1BF2, {0, u"Iron ingots"}, 3, 1234}};
    // The copy is taken once the dagger is filled in, so the sword keeps its category, tools and
    // any other field not set again below. A change to the dagger's tools changes the sword too.
    Row sword = dagger;
    sword.flags = 1 | 2;
    sword.name = {0, u"Longsword"};
    sword.graphic = 0x0F61;
    sword.min = 280;
    sword.max = 780;
    sword.success = 455;
    sword.exceptional = 120;
    sword.skills = {{7, 280, 855}};
    sword.resources = {{0x1BF2, {0, u"Iron ingots"}, 12, 1234}};
    // Built from a fresh Row, so it has no tools, its flags are 0 and exceptional keeps the
    // default 0xFFFF. Its min of 900 is also above the skill of 855.
    Row shield;
    shield.category = 1;
    shield.name = {0, u"Heater shield"};
    shield.graphic = 0x1B76;
    shield.min = 900;
    shield.max = 1200;
    shield.success = 0;
    shield.lock = 2;
    shield.why = {0, u"You need more practice."};
    shield.skills = {{7, 900, 855}};
    shield.resources = {{0x1BF2, {0, u"Iron ingots"}, 18, 1234}};
    book.rows = {dagger, sword, shield};
    return book;
}

CraftBodies::Mark CraftBodies::SampleMark() {
    Mark mark;
    mark.name = {0, u"Longsword"};
    return mark;
}

// Starts with kind 1. Each nested AddText or AddBusy first evaluates the chain in its argument, so
// the bytes leave in reading order. Every list is preceded by its own count.
Bytes CraftBodies::BookBody(const Book& book) {
    PacketBuilder out = PacketBuilder::Fixed(1);
    AddText(out.U32(book.serial).U32(book.id), book.name).U8(book.skill).U16(book.skillValue).U8(book.flags);
    AddText(out.U8(book.mark).U8(book.material).U16(book.number), book.notice);
    AddBusy(out, book.busy).U16(book.last).U8(std::uint8_t(book.recent.size()));
    for (const std::uint16_t recent : book.recent)
        out.U16(recent);
    out.U8(std::uint8_t(book.categories.size()));
    for (const Text& category : book.categories)
        AddText(out, category);
    out.U8(std::uint8_t(book.materials.size()));
    for (const Material& material : book.materials)
        AddText(out, material.name).U16(material.graphic).U16(material.hue).U32(material.carried).U16(material.min);
    // The row count takes 16 bits, where the other lists of the book have a single byte.
    out.U16(std::uint16_t(book.rows.size()));
    for (const Row& row : book.rows) {
        AddText(out.U8(row.category).U8(row.flags), row.name).U16(row.graphic).U16(row.hue).U16(row.min);
        AddText(out.U16(row.max).U16(row.success).U16(row.exceptional).U8(row.lock), row.why);
        out.U8(std::uint8_t(row.skills.size()));
        for (const SkillNeed& need : row.skills)
            out.U8(need.skill).U16(need.need).U16(need.have);
        AddNeeds(out, row.tools);
        AddNeeds(out, row.resources);
    }
    return out.Build();
}

// Kind 2, then the fixed fields, with the name last.
Bytes CraftBodies::MarkBody(const Mark& mark) {
    PacketBuilder out = PacketBuilder::Fixed(2);
    return AddText(out.U32(mark.serial).U32(mark.id).U16(mark.graphic).U16(mark.hue), mark.name).Build();
}

Bytes CraftBodies::ProgressBody(std::uint32_t serial, const Busy& busy) {
    PacketBuilder out = PacketBuilder::Fixed(3);
    return AddBusy(out.U32(serial), busy).Build();
}

// The body must begin with its kind byte, as the three writers above make it, because it follows
// directly on the 0x5257.
Bytes CraftBodies::Packet(const Bytes& body) {
    return PacketBuilder::Variable(0xBF).U16(0x5257).Raw(body).Build();
}

} // namespace TestSupport
