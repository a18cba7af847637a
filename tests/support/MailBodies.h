// Mail (0xBF 0x524D) and members (0xBF 0x5247) bodies as the shard writes them, and whole packets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct MailBodies {
    using Bytes = std::vector<std::uint8_t>;
    struct Message {
        std::uint32_t id = 1, from = 0x100, time = 1700000000;
        bool read = false;
        std::u16string sender = u"Ana", text = u"Hello";
    };
    struct Player {
        std::uint32_t serial = 0x200;
        std::uint8_t notoriety = 1, flags = 3;
        std::u16string name = u"Bera", guild, faction;
    };
    struct Member {
        std::uint8_t group = 2;
        std::uint32_t serial = 0x777;
        std::uint16_t x = 0, y = 0;
        std::uint8_t facet = 0, hits = 90;
        std::u16string name;
    };

    // Kind 1 with the count given (-1: the list's size) and the messages.
    static Bytes Inbox(const std::vector<Message>& messages, int count = -1);
    static Bytes One(const Message& message);
    static Bytes Arrived(const Message& message);
    static Bytes Deleted(std::uint32_t id, bool ok);
    static Bytes Online(const std::vector<Player>& players, int count = -1);
    static Bytes OpenChat();
    static Bytes OpenWindow(std::uint8_t window);
    static Bytes Members(const std::vector<Member>& members, std::uint8_t kind = 1);
    // 0xBF, its length, the sub-command, then the body.
    static Bytes Packet(std::uint16_t sub, const Bytes& body);
    static Bytes Mail(const Bytes& body) { return Packet(0x524D, body); }
};

} // namespace TestSupport
