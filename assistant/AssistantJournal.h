// AssistantJournal: the assistant's short memory of what the game said: the last 128 journal lines and
// the last 128 localized-message numbers, for the scripts' journal readings and waits.
//
// Independent of the game's journal window and its history. Each ring fills from slot 0 and then
// overwrites its oldest entry. Main thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class AssistantJournal {
public:
    static constexpr std::uint32_t Capacity = 128;

    // An empty text is ignored.
    void Add(std::u16string_view text);
    // Any number, 0 included.
    void AddCliloc(std::uint32_t number);

    // Whether a held line holds the text, accents folded and case ignored; an empty needle never.
    bool Contains(std::u16string_view needle) const;
    bool ContainsCliloc(std::uint32_t number) const;
    // The newest min(n, LineCount) lines, oldest first.
    std::vector<std::u16string> Last(std::int32_t n) const;
    // Empties both rings.
    void Clear();

    // The text with every accented letter of the fold table replaced by its plain letter.
    static std::u16string Fold(std::u16string_view text);

    std::uint32_t get_LineNext() const { return lineNext_; }
    std::uint32_t get_LineCount() const { return lineCount_; }
    std::uint32_t get_ClilocNext() const { return clilocNext_; }
    std::uint32_t get_ClilocCount() const { return clilocCount_; }

private:
    // The line as it was said, and folded and upper-cased once, as every search compares it.
    struct Line {
        std::u16string text;
        std::u16string key;
    };

    std::array<Line, Capacity> lines_;
    std::uint32_t lineNext_ = 0;
    std::uint32_t lineCount_ = 0;
    std::array<std::uint32_t, Capacity> clilocs_{};
    std::uint32_t clilocNext_ = 0;
    std::uint32_t clilocCount_ = 0;
};
