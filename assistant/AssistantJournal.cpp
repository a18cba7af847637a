// AssistantJournal: the two rings, the accent fold and the search that ignores case.
#include "assistant/AssistantJournal.h"

#include <algorithm>

#include "core/Unicode.h"

namespace {

// Position by position: each accented letter and the plain one it folds to.
constexpr std::u16string_view FoldFrom =
    u"\u00C1\u00C0\u00C2\u00C3\u00C4\u00C5\u00E1\u00E0\u00E2\u00E3\u00E4\u00E5"
    u"\u00C9\u00C8\u00CA\u00CB\u00E9\u00E8\u00EA\u00EB"
    u"\u00CD\u00CC\u00CE\u00CF\u00ED\u00EC\u00EE\u00EF"
    u"\u00D3\u00D2\u00D4\u00D5\u00D6\u00F3\u00F2\u00F4\u00F5\u00F6"
    u"\u00DA\u00D9\u00DB\u00DC\u00FA\u00F9\u00FB\u00FC"
    u"\u00C7\u00E7\u00D1\u00F1\u00DD\u00FD\u00FF";
// Must keep the order of FoldFrom, as a letter's position there is the index here. The assertion
// below catches a letter added to only one of the two.
constexpr std::u16string_view FoldTo = u"AAAAAAaaaaaaEEEEeeeeIIIIiiiiOOOOOoooooUUUUuuuuCcNnYyy";
static_assert(FoldFrom.size() == 53 && FoldTo.size() == 53);

// Replaces one unit by one unit, so folding never changes a text's length. Units outside the table
// come back as they are.
char16_t FoldUnit(char16_t c) {
    const std::size_t at = FoldFrom.find(c);
    return at == std::u16string_view::npos ? c : FoldTo[at];
}

// The form two texts are compared in: folded, then each code point upper-cased by the simple mapping.
std::u16string Key(std::u16string_view text) {
    // Folding first lets one table serve both cases: "não" becomes "nao" and then "NAO".
    return Unicode::ToUpper(AssistantJournal::Fold(text));
}

} // namespace

std::u16string AssistantJournal::Fold(std::u16string_view text) {
    std::u16string folded(text);
    for (char16_t& c : folded)
        c = FoldUnit(c);
    return folded;
}

void AssistantJournal::Add(std::u16string_view text) {
    if (text.empty())
        return;
    // Once the ring is full, the next slot is the one with the oldest line. The key is made here
    // once, so a search has only the needle to convert.
    Line& slot = lines_[lineNext_];
    slot.text.assign(text);
    slot.key = Key(text);
    lineNext_ = (lineNext_ + 1) % Capacity;
    lineCount_ = std::min(lineCount_ + 1, Capacity);
}

void AssistantJournal::AddCliloc(std::uint32_t number) {
    clilocs_[clilocNext_] = number;
    clilocNext_ = (clilocNext_ + 1) % Capacity;
    clilocCount_ = std::min(clilocCount_ + 1, Capacity);
}

bool AssistantJournal::Contains(std::u16string_view needle) const {
    // An empty key would be found in every line.
    if (needle.empty())
        return false;
    const std::u16string key = Key(needle);
    for (std::uint32_t i = 0; i < lineCount_; ++i)
        if (lines_[i].key.find(key) != std::u16string::npos)
            return true;
    return false;
}

bool AssistantJournal::ContainsCliloc(std::uint32_t number) const {
    // Only the filled slots are searched. The others hold 0, which is itself a number that can be
    // added, and would match falsely.
    return std::find(clilocs_.begin(), clilocs_.begin() + clilocCount_, number) !=
           clilocs_.begin() + clilocCount_;
}

std::vector<std::u16string> AssistantJournal::Last(std::int32_t n) const {
    // The sign is tested before the cast, which would turn -1 into a huge count and return every
    // line.
    const std::uint32_t m = n <= 0 ? 0 : std::min(static_cast<std::uint32_t>(n), lineCount_);
    std::vector<std::u16string> last;
    last.reserve(m);
    // Steps back m slots from the next one to write. With lineNext_ 3 and m 5, the slots are 126,
    // 127, 0, 1 and 2.
    for (std::uint32_t i = 0; i < m; ++i)
        last.push_back(lines_[(lineNext_ + Capacity - m + i) % Capacity].text);
    return last;
}

void AssistantJournal::Clear() {
    for (Line& line : lines_) {
        line.text.clear();
        line.key.clear();
    }
    clilocs_.fill(0);
    lineNext_ = lineCount_ = clilocNext_ = clilocCount_ = 0;
}
