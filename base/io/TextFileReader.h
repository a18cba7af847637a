// Reads a whole text file as UTF-8 lines; a byte-order mark selects UTF-16 or UTF-32.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class TextFileReader {
public:
    // Lines end at "\n", "\r\n" or "\r", as a text reader splits them; the
    // line ends are not kept and a final line end adds no empty line. A
    // missing or unreadable file throws std::filesystem::filesystem_error.
    static std::vector<std::string> ReadAllLines(const std::filesystem::path& path);

    // The same for bytes already in memory.
    static std::vector<std::string> SplitLines(std::string_view bytes);
};
