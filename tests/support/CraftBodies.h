// Craft bodies (0xBF 0x5257) as the shard writes them: a book, a maker's mark question and progress.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/QuestBodies.h"

namespace TestSupport {

struct CraftBodies {
    using Bytes = std::vector<std::uint8_t>;
    using Text = QuestBodies::Text;
    struct Material {
        Text name;
        std::uint16_t graphic = 0x1BF2, hue = 0;
        std::uint32_t carried = 0;
        std::uint16_t min = 0;
    };
    struct SkillNeed {
        std::uint8_t skill = 0;
        std::uint16_t need = 0, have = 0;
    };
    struct Need {
        std::uint16_t graphic = 0;
        Text name;
        std::uint32_t needed = 1, have = 1;
    };
    struct Busy {
        std::uint16_t row = 0xFFFF, more = 0;
        std::uint32_t totalMs = 0, leftMs = 0;
    };
    struct Row {
        std::uint8_t category = 0, flags = 0;
        Text name;
        std::uint16_t graphic = 0x13B9, hue = 0, min = 0, max = 0, success = 1000, exceptional = 0xFFFF;
        std::uint8_t lock = 0;
        Text why;
        std::vector<SkillNeed> skills;
        std::vector<Need> tools, resources;
    };
    struct Book {
        std::uint32_t serial = 0x00006000, id = 0x00000C4A;
        Text name;
        std::uint8_t skill = 255;
        std::uint16_t skillValue = 0;
        std::uint8_t flags = 0, mark = 1, material = 0;
        std::uint16_t number = 1;
        Text notice;
        Busy busy;
        std::uint16_t last = 0xFFFF;
        std::vector<std::uint16_t> recent;
        std::vector<Text> categories;
        std::vector<Material> materials;
        std::vector<Row> rows;
    };
    struct Mark {
        std::uint32_t serial = 0x00006001, id = 0x00000C4B;
        std::uint16_t graphic = 0x13B9, hue = 0;
        Text name;
    };

    // A smith's book (serial 0x6000, id 0xC4A): two categories, iron and a locked copper, and three
    // recipes: a dagger (row 0) and a longsword (row 1) among the blades, a locked shield (row 2).
    static Book SampleBook();
    static Mark SampleMark();

    // From the kind byte on.
    static Bytes BookBody(const Book& book);
    static Bytes MarkBody(const Mark& mark);
    static Bytes ProgressBody(std::uint32_t serial, const Busy& busy);
    // The whole 0xBF packet of a body.
    static Bytes Packet(const Bytes& body);
};

} // namespace TestSupport
