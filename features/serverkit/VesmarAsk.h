// VesmarAsk: recognising the shard's text prompt among the server windows, and the plain text of
// its question.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class VesmarAsk {
public:
    // The gump id of the shard's prompt: the ASCII bytes "RASK".
    static constexpr std::uint32_t PromptGumpId = 0x5241534B;

    struct Prompt {
        std::u16string Question;
        // The entry's initial text.
        std::u16string Text;
        // The localized question; 0 = none.
        std::int32_t Cliloc = 0;
        // The longest answer; 0 = none.
        std::int32_t Limit = 0;
        std::uint16_t EntryId = 0;
    };
    using Command = std::vector<std::u16string>;

    // True and the prompt for the prompt's gump id with a layout of exactly one text entry;
    // anything else is an ordinary server window.
    [[nodiscard]] static bool TryRead(std::uint32_t gumpId, std::u16string_view layout,
                                      const std::vector<std::u16string>& lines, Prompt& prompt);
    // The words of each command between "{" and "}"; commands without words are skipped.
    static std::vector<Command> Commands(std::u16string_view layout);
    // Tags dropped (each leaves one space), white space folded to single spaces, trimmed.
    static std::u16string PlainText(std::u16string_view html);
};
