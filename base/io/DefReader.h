// Reader of the game's ".def" tables: lines of number tokens with at most one {group}.
//
// The file is parsed whole when the reader is made. Number and group reads
// never throw on bad input: they log one Error line and give a neutral value
// (-1, "0" or nothing); only ReadGroupInt throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class DefReader {
public:
    struct FormatError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // A missing file throws std::filesystem::filesystem_error.
    DefReader(std::filesystem::path path, std::int32_t minimumTokens = 2);

    bool get_IsEOF() const;
    [[nodiscard]] bool Next();

    std::int32_t ReadInt();
    std::optional<std::vector<std::int32_t>> ReadGroup();
    // Throws: "It's not a group" (std::runtime_error), std::range_error for an
    // index beyond the group, FormatError or std::overflow_error for a bad element.
    std::int32_t ReadGroupInt(std::int32_t index = 0);

    void Dispose();

    // Cut before the first character that is neither a number character nor "-" or "+".
    static std::u16string SanitizeStringNumber(std::u16string_view token);

    std::int32_t LineCount() const { return static_cast<std::int32_t>(lines_.size()); }
    // The number of tokens on the current line (0 before the first Next).
    std::int32_t get_PartsCount() const {
        return line_ >= 0 && line_ < LineCount()
                   ? static_cast<std::int32_t>(lines_[static_cast<std::size_t>(line_)].size())
                   : 0;
    }

private:
    void Parse(const std::vector<std::string>& fileLines);
    std::vector<std::u16string> GetTokensAtLine(std::int32_t line) const;
    std::u16string TokenAt(std::int32_t line, std::int32_t index) const;
    static bool TryReadGroup(std::u16string_view token, std::vector<std::u16string>& parts);

    std::filesystem::path filePath_;
    std::vector<std::vector<std::u16string>> lines_;
    std::int32_t line_ = -1;
    std::int32_t tokenIndex_ = 0;
    std::int32_t minimumTokens_ = 2;
};
