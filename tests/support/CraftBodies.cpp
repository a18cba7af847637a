// Craft bodies: writing them.
#include "support/CraftBodies.h"

namespace TestSupport {

namespace {

using Bytes = CraftBodies::Bytes;

void U8(Bytes& out, std::uint8_t v) {
    out.push_back(v);
}
void U16(Bytes& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}
void U32(Bytes& out, std::uint32_t v) {
    U16(out, std::uint16_t(v >> 16));
    U16(out, std::uint16_t(v));
}
void AddBusy(Bytes& out, const CraftBodies::Busy& busy) {
    U16(out, busy.row);
    U16(out, busy.more);
    U32(out, busy.totalMs);
    U32(out, busy.leftMs);
}
void AddNeeds(Bytes& out, const std::vector<CraftBodies::Need>& needs) {
    U8(out, std::uint8_t(needs.size()));
    for (const CraftBodies::Need& need : needs) {
        U16(out, need.graphic);
        QuestBodies::AddText(out, need.name);
        U32(out, need.needed);
        U32(out, need.have);
    }
}

} // namespace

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

Bytes CraftBodies::BookBody(const Book& book) {
    Bytes out;
    U8(out, 1);
    U32(out, book.serial);
    U32(out, book.id);
    QuestBodies::AddText(out, book.name);
    U8(out, book.skill);
    U16(out, book.skillValue);
    U8(out, book.flags);
    U8(out, book.mark);
    U8(out, book.material);
    U16(out, book.number);
    QuestBodies::AddText(out, book.notice);
    AddBusy(out, book.busy);
    U16(out, book.last);
    U8(out, std::uint8_t(book.recent.size()));
    for (const std::uint16_t recent : book.recent)
        U16(out, recent);
    U8(out, std::uint8_t(book.categories.size()));
    for (const Text& category : book.categories)
        QuestBodies::AddText(out, category);
    U8(out, std::uint8_t(book.materials.size()));
    for (const Material& material : book.materials) {
        QuestBodies::AddText(out, material.name);
        U16(out, material.graphic);
        U16(out, material.hue);
        U32(out, material.carried);
        U16(out, material.min);
    }
    U16(out, std::uint16_t(book.rows.size()));
    for (const Row& row : book.rows) {
        U8(out, row.category);
        U8(out, row.flags);
        QuestBodies::AddText(out, row.name);
        U16(out, row.graphic);
        U16(out, row.hue);
        U16(out, row.min);
        U16(out, row.max);
        U16(out, row.success);
        U16(out, row.exceptional);
        U8(out, row.lock);
        QuestBodies::AddText(out, row.why);
        U8(out, std::uint8_t(row.skills.size()));
        for (const SkillNeed& need : row.skills) {
            U8(out, need.skill);
            U16(out, need.need);
            U16(out, need.have);
        }
        AddNeeds(out, row.tools);
        AddNeeds(out, row.resources);
    }
    return out;
}

Bytes CraftBodies::MarkBody(const Mark& mark) {
    Bytes out;
    U8(out, 2);
    U32(out, mark.serial);
    U32(out, mark.id);
    U16(out, mark.graphic);
    U16(out, mark.hue);
    QuestBodies::AddText(out, mark.name);
    return out;
}

Bytes CraftBodies::ProgressBody(std::uint32_t serial, const Busy& busy) {
    Bytes out;
    U8(out, 3);
    U32(out, serial);
    AddBusy(out, busy);
    return out;
}

Bytes CraftBodies::Packet(const Bytes& body) {
    Bytes out{0xBF, 0, 0, 0x52, 0x57};
    out.insert(out.end(), body.begin(), body.end());
    out[1] = std::uint8_t(out.size() >> 8);
    out[2] = std::uint8_t(out.size());
    return out;
}

} // namespace TestSupport
