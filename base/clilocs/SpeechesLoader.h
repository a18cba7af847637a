// The loader of speech.mul, the game's speech keywords, and the keyword match of a sentence.
//
// speech.mul: records of id u16 BE, length u16 BE and UTF-8 text, no header.
#pragma once

#include "base/files/EOFileLoader.h"
#include "base/clilocs/SpeechEntry.h"

#include <string_view>
#include <vector>

class SpeechesLoader : public EOFileLoader {
public:
    // Older protocols carry no keywords (3.0.5.100).
    static constexpr std::int32_t FirstKeywordVersion = 0x03000564;

    using EOFileLoader::EOFileLoader;

    // A missing speech.mul leaves no entries.
    void Load() override;

    // The matching entries sorted by id; empty below FirstKeywordVersion.
    std::vector<SpeechEntry> GetKeywords(std::u16string_view text) const;
    static bool IsMatch(std::u16string_view text, const SpeechEntry& entry);

    const std::vector<SpeechEntry>& get_Speech() const { return speech_; }

private:
    std::vector<SpeechEntry> speech_;
};
