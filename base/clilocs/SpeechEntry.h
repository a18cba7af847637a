// One keyword record of speech.mul: id, the keywords between "*" and whether the ends are free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SpeechEntry {
public:
    SpeechEntry(std::int16_t id, std::u16string_view text);

    std::int16_t KeywordID;
    std::vector<std::u16string> Keywords;
    // The text began / ended with "*": other words may stand before / after a keyword.
    bool CheckStart;
    bool CheckEnd;
};
