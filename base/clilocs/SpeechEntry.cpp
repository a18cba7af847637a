// Cutting a keyword record's text into its keywords.
#include "base/clilocs/SpeechEntry.h"

// Splits the text at each "*" and drops empty pieces, so "*bank*vault" gives "bank" and "vault"
// with CheckStart set and CheckEnd clear.
SpeechEntry::SpeechEntry(std::int16_t id, std::u16string_view text)
    : KeywordID(id), CheckStart(!text.empty() && text.front() == u'*'),
      CheckEnd(!text.empty() && text.back() == u'*') {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t star = text.find(u'*', start);
        if (star == std::u16string_view::npos)
            star = text.size();
        if (star > start)
            Keywords.emplace_back(text.substr(start, star - start));
        start = star + 1;
    }
}
