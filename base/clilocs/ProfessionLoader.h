// The loader of Prof.txt: the professions and categories of character creation, plus the built-in "Advanced".
#pragma once

#include "base/files/EOFileLoader.h"
#include "base/clilocs/ProfessionInfo.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TextFileParser;

class ProfessionLoader : public EOFileLoader {
public:
    static constexpr std::int64_t MaxFileSize = 1024 * 1024;

    // A top-level entry and its members (a category), or nothing (a profession).
    using Entry = std::pair<std::shared_ptr<ProfessionInfo>,
                            std::optional<std::vector<std::shared_ptr<ProfessionInfo>>>>;

    using EOFileLoader::EOFileLoader;

    // Prof.txt is optional; one above 1 MiB throws.
    void Load() override;

    // 1 to 18 for the keywords, 0 for any other word.
    static int GetKeyCode(std::u16string_view token);
    bool ParseFilePart(TextFileParser& parser);

    // The top-level entries in insertion order.
    const std::vector<Entry>& get_Professions() const { return professions_; }

private:
    std::vector<Entry> professions_;
};
