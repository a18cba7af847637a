// The loader of string_dictionary.eop: the game's packed list of texts, kept for the run.
//
// The one entry is zlib-packed: 8 unused bytes, a u32 count, 4 unused
// bytes, then records of a u16 length and UTF-8 text.
#pragma once

#include "base/files/EOFileLoader.h"

#include <string>
#include <vector>

class StringDictionaryLoader : public EOFileLoader {
public:
    using EOFileLoader::EOFileLoader;

    // A missing file, entry or a failed inflation leaves the list empty.
    void Load() override;

    const std::vector<std::u16string>& get_Strings() const { return strings_; }

private:
    std::vector<std::u16string> strings_;
};
