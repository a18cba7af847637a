// ClientDataTable: the editable tables under Data/Client: written with their built-in text when
// missing, read back as UTF-8 and cut into numbered token lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class ClientDataTable {
public:
    struct Line {
        int32_t number = 0; // 1-based, as an editor shows it
        std::vector<std::u16string> tokens;
    };

    // The table's lines. A missing file is written first with the built-in text (a failed write is
    // logged and the built-in text is used); a file that cannot be read gives the built-in text.
    // Lines without tokens (empty or comment-only) are left out.
    static ClientDataTable Load(const std::string& fileName, std::string_view builtIn);
    // Cuts a text with the tables' tokenizer: separators space, tab and comma; "#" and ";" start a
    // comment; double quotes group.
    static ClientDataTable Parse(const std::string& fileName, std::string_view utf8);

    // Program folder / Data / Client.
    static std::filesystem::path Folder();

    const std::string& FileName() const { return fileName_; }
    const std::vector<Line>& Lines() const { return lines_; }
    // The Warning for a line that is skipped: "<file> line <n>: <reason>", counting the first line
    // as `first` (a table whose own format counts from 0 says so).
    void Skip(const Line& line, std::string_view reason, int32_t first = 1) const;

    // A whole token as a number; false for anything else (signs, spaces, overflow). Hexadecimal
    // takes an optional "0x" prefix.
    static bool ParseInt(std::u16string_view token, int64_t& value);
    static bool ParseHex(std::u16string_view token, uint64_t& value);

private:
    std::string fileName_;
    std::vector<Line> lines_;
};
