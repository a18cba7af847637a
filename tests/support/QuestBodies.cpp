// Quest bodies: writing them.
#include "support/QuestBodies.h"

namespace TestSupport {

namespace {

// Quest windows and mark lists are turned into big-endian bytes by appending to one vector. The
// three local writers put down the numbers, AddText builds on them for strings, and WindowBody and
// MarksBody lay out the two kinds of body, told apart by their first byte. Packet then wraps
// either body with its header and length. Each list is preceded by its count, so the order of the
// writes is the format.
void U8(QuestBodies::Bytes& out, std::uint8_t v) {
    out.push_back(v);
}
void U16(QuestBodies::Bytes& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}
void U32(QuestBodies::Bytes& out, std::uint32_t v) {
    U16(out, std::uint16_t(v >> 16));
    U16(out, std::uint16_t(v));
}

} // namespace

QuestBodies::Window QuestBodies::SampleOffer() {
    Window window;
    window.serial = 0x00005000;
    window.id = 0x00000077;
    window.mode = 1;
    window.npc = {0, u"Brann"};
    window.says = {0, u"The wolves are back."};
    Quest quest;
    quest.number = 3;
    quest.category = {0, u"Hunt"};
    quest.name = {0, u"Wolves"};
    quest.story = {0, u"Wolves came down from the hills and took two sheep."};
    quest.turnIn = {0, u"Brann"};
    quest.seconds = 1800;
    quest.objectives = {{1, 0, 5, {0, u"Slay wolves"}, {0, u"the hills"}}};
    quest.rewards = {{0x0EED, 0, 150, {0, u"Gold"}}};
    quest.marks = {{1500, 1600, 0}};
    window.quests = {quest};
    return window;
}

// The count is in UTF-16 units, not bytes, and no zero follows: an empty text with cliloc 0 is six
// zero bytes.
void QuestBodies::AddText(Bytes& out, const Text& text) {
    U32(out, text.cliloc);
    U16(out, std::uint16_t(text.value.size()));
    for (const char16_t unit : text.value)
        U16(out, std::uint16_t(unit));
}

QuestBodies::Bytes QuestBodies::WindowBody(const Window& window) {
    Bytes out;
    U8(out, 1);
    U32(out, window.serial);
    U32(out, window.id);
    U8(out, window.mode);
    AddText(out, window.npc);
    AddText(out, window.says);
    U32(out, window.tracked);
    // Counts are one byte, here and for the inner lists, so a list must stay at 255 entries or
    // fewer: 256 would write 0 while the loop still wrote them all.
    U8(out, std::uint8_t(window.quests.size()));
    for (const Quest& q : window.quests) {
        U32(out, q.number);
        U8(out, q.flags);
        // The four texts have no tags, so only this order tells a reader which is which.
        for (const Text* text : {&q.category, &q.name, &q.story, &q.turnIn})
            AddText(out, *text);
        U32(out, q.seconds);
        U8(out, std::uint8_t(q.objectives.size()));
        for (const Objective& o : q.objectives) {
            U8(out, o.kind);
            U16(out, o.done);
            U16(out, o.needed);
            AddText(out, o.name);
            AddText(out, o.to);
        }
        U8(out, std::uint8_t(q.rewards.size()));
        for (const Reward& r : q.rewards) {
            U16(out, r.graphic);
            U16(out, r.hue);
            U32(out, r.amount);
            AddText(out, r.name);
        }
        U8(out, std::uint8_t(q.marks.size()));
        for (const Mark& m : q.marks) {
            U16(out, m.x);
            U16(out, m.y);
            U8(out, m.map);
        }
    }
    return out;
}

QuestBodies::Bytes QuestBodies::MarksBody(const std::vector<std::pair<std::uint32_t, std::uint8_t>>& marks) {
    Bytes out;
    // Kind 2, where a window body starts with 1. Each mark takes 5 bytes, so two marks make a body
    // of 12.
    U8(out, 2);
    U8(out, std::uint8_t(marks.size()));
    for (const auto& [serial, kind] : marks) {
        U32(out, serial);
        U8(out, kind);
    }
    return out;
}

QuestBodies::Bytes QuestBodies::Packet(const Bytes& body) {
    // Bytes 1 and 2 hold the place of the length, filled in once the body is added. It counts the
    // five header bytes too: a body of 12 gives 17, written 00 11.
    Bytes out{0xBF, 0, 0, 0x52, 0x51};
    out.insert(out.end(), body.begin(), body.end());
    out[1] = std::uint8_t(out.size() >> 8);
    out[2] = std::uint8_t(out.size());
    return out;
}

} // namespace TestSupport
