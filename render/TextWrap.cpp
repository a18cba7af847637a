// Word wrapping over any measure of a line.
#include "render/TextWrap.h"

#include <algorithm>

namespace TextWrap {

// Breaks text greedily: each piece between line feeds is cut at single spaces, and words join the
// current line while its measure stays within the maximum. Empty text gives one empty line, and a
// final line feed adds an empty last line.
std::vector<std::u16string> Words(std::u16string_view text, float maximumWidth,
                                  const std::function<float(std::u16string_view)>& measure) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find(u'\n', start), text.size());
        const std::u16string_view piece = text.substr(start, end - start);
        std::u16string current;
        std::size_t wordStart = 0;
        while (true) {
            const std::size_t wordEnd = std::min(piece.find(u' ', wordStart), piece.size());
            const std::u16string_view word = piece.substr(wordStart, wordEnd - wordStart);
            if (current.empty()) {
                // The first word is taken unmeasured, which keeps an overwide one whole. Leading
                // spaces vanish here, since they yield empty words.
                current = word;
            } else {
                std::u16string candidate = current + u" " + std::u16string(word);
                // The whole candidate is measured, so spacing between characters counts too.
                if (measure(candidate) > maximumWidth) {
                    lines.push_back(std::move(current));
                    current = word;
                } else {
                    current = std::move(candidate);
                }
            }
            if (wordEnd >= piece.size())
                break;
            wordStart = wordEnd + 1;
        }
        lines.push_back(std::move(current));
        if (end >= text.size())
            break;
        start = end + 1;
    }
    return lines;
}

} // namespace TextWrap
