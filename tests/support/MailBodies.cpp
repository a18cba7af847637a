// MailBodies: writing the bodies.
#include "support/MailBodies.h"

namespace TestSupport {

namespace {

using Bytes = MailBodies::Bytes;

// Builds message bodies byte by byte, with numbers in big-endian order. Each body opens with its
// kind byte, followed by fields that go through the shared helpers for integers, texts and
// messages. Packet then wraps a finished body in the header with length and sub-command.
void Be16(Bytes& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v >> 8));
    out.push_back(std::uint8_t(v));
}

void Be32(Bytes& out, std::uint32_t v) {
    Be16(out, std::uint16_t(v >> 16));
    Be16(out, std::uint16_t(v));
}

// The length counts UTF-16 code units, not bytes, and no terminator follows: u"Ana" becomes 00 03
// 00 41 00 6E 00 61.
void Text(Bytes& out, const std::u16string& text) {
    Be16(out, std::uint16_t(text.size()));
    for (char16_t c : text)
        Be16(out, std::uint16_t(c));
}

// Leaves out the kind byte, which the caller must have written first.
void Write(Bytes& out, const MailBodies::Message& m) {
    Be32(out, m.id);
    Be32(out, m.from);
    Be32(out, m.time);
    out.push_back(m.read ? 1 : 0);
    Text(out, m.sender);
    Text(out, m.text);
}

} // namespace

Bytes MailBodies::Inbox(const std::vector<Message>& messages, int count) {
    Bytes out{1};
    // A count of 0 or more is written as given, even if it disagrees with the messages that
    // follow.
    Be16(out, std::uint16_t(count < 0 ? int(messages.size()) : count));
    for (const Message& m : messages)
        Write(out, m);
    return out;
}

Bytes MailBodies::One(const Message& message) {
    Bytes out{2};
    Write(out, message);
    return out;
}

Bytes MailBodies::Arrived(const Message& message) {
    Bytes out{3};
    Write(out, message);
    return out;
}

Bytes MailBodies::Deleted(std::uint32_t id, bool ok) {
    Bytes out{4};
    Be32(out, id);
    out.push_back(ok ? 1 : 0);
    return out;
}

Bytes MailBodies::Online(const std::vector<Player>& players, int count) {
    Bytes out{5};
    Be16(out, std::uint16_t(count < 0 ? int(players.size()) : count));
    for (const Player& p : players) {
        Be32(out, p.serial);
        out.push_back(p.notoriety);
        out.push_back(p.flags);
        Text(out, p.name);
        Text(out, p.guild);
        Text(out, p.faction);
    }
    return out;
}

Bytes MailBodies::OpenChat() {
    return {6};
}

Bytes MailBodies::OpenWindow(std::uint8_t window) {
    return {7, window};
}

Bytes MailBodies::Members(const std::vector<Member>& members, std::uint8_t kind) {
    // The count is a single byte here, so the list must stay below 256 members.
    Bytes out{kind, std::uint8_t(members.size())};
    for (const Member& m : members) {
        out.push_back(m.group);
        Be32(out, m.serial);
        Be16(out, m.x);
        Be16(out, m.y);
        out.push_back(m.facet);
        out.push_back(m.hits);
        Text(out, m.name);
    }
    return out;
}

Bytes MailBodies::Packet(std::uint16_t sub, const Bytes& body) {
    // The two zeros hold the place of the length, which is known only at the end and covers the
    // header too: a one-byte body gives 6.
    Bytes out{0xBF, 0, 0};
    Be16(out, sub);
    out.insert(out.end(), body.begin(), body.end());
    out[1] = std::uint8_t(out.size() >> 8);
    out[2] = std::uint8_t(out.size());
    return out;
}

} // namespace TestSupport
