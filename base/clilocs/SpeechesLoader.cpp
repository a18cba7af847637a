// Reading speech.mul and matching keywords on letter boundaries.
#include "base/clilocs/SpeechesLoader.h"

#include "base/files/EOFileFolder.h"
#include "base/files/EOFileMul.h"
#include "core/Unicode.h"
#include "core/Utf.h"

#include <algorithm>
#include <system_error>

namespace {

// Load turns speech.mul into the entries of speech_, and GetKeywords runs a trimmed sentence
// through IsMatch against each of them. An entry matches as soon as one of its keywords passes
// both end checks and occurs somewhere without a letter directly on either side. Case is ignored
// by lowering both sides.
bool IsLetter(char16_t c) {
    // Upper, lower, title-case, modifier and other letters.
    return Unicode::IsLetter(c);
}

bool EqualIgnoreCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Unicode::ToLower(a[i]) != Unicode::ToLower(b[i]))
            return false;
    return true;
}

} // namespace

void SpeechesLoader::Load() {
    speech_.clear();
    const std::filesystem::path path = get_Folder().GetEOFilePath("speech.mul");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return;
    EOFileMul file(path);
    const std::span<const std::uint8_t> bytes = file.View();
    std::size_t at = 0;
    // A record cut short by the end of the file ends the reading.
    while (at + 4 <= bytes.size()) {
        // High byte first: 01 02 gives 258. An id from 0x8000 up turns negative and so sorts to
        // the front in GetKeywords.
        const auto id = static_cast<std::int16_t>(bytes[at] << 8 | bytes[at + 1]);
        const std::size_t length = static_cast<std::size_t>(bytes[at + 2] << 8 | bytes[at + 3]);
        at += 4;
        if (length == 0)
            continue;
        // With 10 bytes declared and 6 left, the 6 are kept as the last entry's text.
        const std::size_t count = std::min(length, bytes.size() - at);
        const std::u16string text =
            Utf::ToUtf16(std::string_view(reinterpret_cast<const char*>(bytes.data() + at), count));
        at += count;
        speech_.emplace_back(id, text);
    }
    file.Dispose();
}

std::vector<SpeechEntry> SpeechesLoader::GetKeywords(std::u16string_view text) const {
    std::vector<SpeechEntry> list;
    if (get_Folder().get_Version() < FirstKeywordVersion)
        return list;
    // An entry without a star at an end is compared right at the sentence's edge, where a stray
    // space would defeat it.
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    for (const SpeechEntry& entry : speech_)
        if (IsMatch(text, entry))
            list.push_back(entry);
    // Entries sharing an id stay in file order.
    std::stable_sort(list.begin(), list.end(),
                     [](const SpeechEntry& a, const SpeechEntry& b) { return a.KeywordID < b.KeywordID; });
    return list;
}

bool SpeechesLoader::IsMatch(std::u16string_view text, const SpeechEntry& entry) {
    std::u16string lower = Unicode::ToLower(text);
    // Positions below index both texts; a mapping that changed the length cannot be used for that.
    if (lower.size() != text.size())
        lower = std::u16string(text);
    for (const std::u16string& keyword : entry.Keywords) {
        if (keyword.empty() || keyword.size() > text.size())
            continue;
        if (!entry.CheckStart && !EqualIgnoreCase(text.substr(0, keyword.size()), keyword))
            continue;
        // "*bank" has only CheckStart set, so the sentence must end in "bank" but may start with
        // other words.
        if (!entry.CheckEnd && !EqualIgnoreCase(text.substr(text.size() - keyword.size()), keyword))
            continue;
        const std::u16string k = Unicode::ToLower(keyword);
        // A hit inside a longer word is not final: in "banker bank" the one at 0 fails on the e,
        // and the search goes on to 7.
        for (std::size_t at = lower.find(k); at != std::u16string::npos; at = lower.find(k, at + 1)) {
            const bool before = at == 0 || !IsLetter(text[at - 1]);
            const std::size_t after = at + k.size();
            const bool afterOk = after >= text.size() || !IsLetter(text[after]);
            if (before && afterOk)
                return true;
        }
    }
    return false;
}
