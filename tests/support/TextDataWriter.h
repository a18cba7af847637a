// Writers of the text families: Cliloc files, speech.mul, skills.mul with Skills.idx and the string
// dictionary.
#pragma once

#include "support/GameDataWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

class TextDataWriter {
public:
    using Bytes = GameDataWriter::Bytes;

    struct Cliloc {
        std::int32_t number;
        std::string text; // UTF-8
        std::uint8_t flag = 0;
    };
    // The 6 header bytes, then number, flag, length and text per record.
    static Bytes ClilocFile(const std::vector<Cliloc>& entries);
    // The same records packed the way a BWT-compressed Cliloc file is (byte 3 is 0x8E).
    static Bytes PackedClilocFile(const std::vector<Cliloc>& entries);

    struct Speech {
        std::uint16_t id;
        std::string text;
    };
    static Bytes SpeechFile(const std::vector<Speech>& entries);

    struct Skill {
        std::string name;
        bool hasAction = false;
        bool missing = false;    // an invalid index record
        std::size_t padding = 0; // zero bytes after the name
    };
    static void WriteSkills(const std::filesystem::path& folder, const std::vector<Skill>& skills);
    // The first `count` of a table of 58 skill names.
    static std::vector<Skill> StandardSkills(std::size_t count);

    // string_dictionary.eop with its one zlib entry; `count` overrides the stored count.
    static void WriteStringDictionary(const std::filesystem::path& path,
                                      const std::vector<std::string>& texts, std::int64_t count = -1);

    // The skill files the manager needs to start.
    static void WriteMinimal(const std::filesystem::path& folder);
};

} // namespace TestSupport
