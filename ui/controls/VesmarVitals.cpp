// VesmarVitals: the text helpers of the health bars and the status window.
#include "ui/controls/VesmarVitals.h"

#include "base/text/InvariantNumber.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "ui/controls/VesmarPalette.h"

using Game::UI::Controls::VesmarPalette;

// Cuts at the first ", " only, so "Orrin, Smith, Elder" gives "Orrin" and "Smith, Elder". The
// comma must have text on both sides.
void VesmarVitals::SplitTitle(std::u16string_view text, std::u16string& name, std::u16string& title) {
    const std::u16string_view trimmed = StringHelper::TrimWhiteSpace(text);
    const std::size_t at = trimmed.find(u", ");
    if (at != std::u16string_view::npos && at > 0 && at + 2 < trimmed.size()) {
        name = StringHelper::TrimWhiteSpace(trimmed.substr(0, at));
        title = StringHelper::TrimWhiteSpace(trimmed.substr(at + 2));
        return;
    }
    std::u16string_view kept = trimmed;
    while (!kept.empty() && (kept.back() == u',' || kept.back() == u' '))
        kept.remove_suffix(1);
    name = kept;
    title.clear();
}

// Fills lines greedily: each word joins the current line if the measured result still fits. Empty
// or blank text gives no lines.
std::vector<std::u16string> VesmarVitals::Wrap(std::u16string_view text, std::int32_t width,
                                               const Measure& measure) {
    std::vector<std::u16string> lines;
    const std::u16string_view trimmed = StringHelper::TrimWhiteSpace(text);
    std::u16string line;
    std::size_t start = 0;
    // The last word sets start to size + 1, which ends the loop. Runs of spaces yield empty words
    // that add nothing, so they collapse into one space.
    while (start <= trimmed.size()) {
        std::size_t end = trimmed.find(u' ', start);
        if (end == std::u16string_view::npos)
            end = trimmed.size();
        std::u16string_view word = trimmed.substr(start, end - start);
        start = end + 1;
        while (!word.empty()) {
            const std::u16string candidate =
                line.empty() ? std::u16string(word) : line + u" " + std::u16string(word);
            if (measure(candidate) <= width) {
                line = candidate;
                break;
            }
            // The word does not fit behind the current line: close that line and try the same word
            // again on an empty one.
            if (!line.empty()) {
                lines.push_back(std::move(line));
                line.clear();
                continue;
            }
            // Starting at one character guarantees progress even when a single character is wider
            // than the line. The remainder goes round again, and its last piece can share a line
            // with the next word.
            std::size_t count = 1;
            while (count < word.size() && measure(word.substr(0, count + 1)) <= width)
                ++count;
            lines.emplace_back(word.substr(0, count));
            word.remove_prefix(count);
        }
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

std::u16string VesmarVitals::Number(std::int64_t n) {
    // The language is asked on each call, so a switch shows in the next number formatted.
    return InvariantNumber::FormatSigned(
        n, 64, u"N0", Vesmar::IsPortuguese() ? NumberCulture::PtBr : NumberCulture::Invariant);
}

std::uint32_t VesmarVitals::NotorietyColour(std::uint8_t notoriety) {
    switch (notoriety) {
    case 1:
        return VesmarPalette::FromRgb(0x3C78E6);
    case 2:
        return VesmarPalette::FromRgb(0x3FBF55);
    case 5:
        return VesmarPalette::FromRgb(0xE08A2E);
    case 6:
        return VesmarPalette::FromRgb(0xD04538);
    case 7:
        return VesmarPalette::FromRgb(0xE0C040);
    // Values without a case of their own, such as 0, 3 and 4, share this grey.
    default:
        return VesmarPalette::FromRgb(0x9AA0A6);
    }
}
