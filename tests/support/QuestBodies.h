// Quest bodies (0xBF 0x5251) as the shard writes them: a window with its quests, or the marks.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

struct QuestBodies {
    using Bytes = std::vector<std::uint8_t>;
    struct Text {
        std::uint32_t cliloc = 0;
        std::u16string value;
    };
    struct Objective {
        std::uint8_t kind = 1;
        std::uint16_t done = 0, needed = 1;
        Text name, to;
    };
    struct Reward {
        std::uint16_t graphic = 0, hue = 0;
        std::uint32_t amount = 1;
        Text name;
    };
    struct Mark {
        std::uint16_t x = 0, y = 0;
        std::uint8_t map = 0;
    };
    struct Quest {
        std::uint32_t number = 1;
        std::uint8_t flags = 0;
        Text category, name, story, turnIn;
        std::uint32_t seconds = 0xFFFFFFFF;
        std::vector<Objective> objectives;
        std::vector<Reward> rewards;
        std::vector<Mark> marks;
    };
    struct Window {
        std::uint32_t serial = 0x1234, id = 0x5251;
        std::uint8_t mode = 1;
        Text npc, says;
        std::uint32_t tracked = 0;
        std::vector<Quest> quests;
    };

    // Brann's offer of a wolf hunt (serial 0x5000, id 0x77), with a goal, a reward and a map mark.
    static Window SampleOffer();

    static void AddText(Bytes& out, const Text& text);
    // From the kind byte on.
    static Bytes WindowBody(const Window& window);
    static Bytes MarksBody(const std::vector<std::pair<std::uint32_t, std::uint8_t>>& marks);
    // The whole 0xBF packet of a body.
    static Bytes Packet(const Bytes& body);
};

} // namespace TestSupport
