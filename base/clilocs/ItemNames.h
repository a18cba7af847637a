// English item names to Portuguese: a table of names and "{}" patterns, the cliloc names, singulars and
// agreement.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ItemNames {
public:
    // The fallback for one normalised English name (the cliloc loader's translated names).
    using Lookup = std::function<std::optional<std::u16string>(const std::u16string&)>;

    struct Pattern {
        std::u16string prefix;
        std::u16string suffix;
        std::u16string templateText;
    };

    static constexpr int MaxDepth = 4;

    // Table lines: "english<TAB>portuguese"; "#" lines and malformed ones are skipped.
    ItemNames(Lookup lookup, const std::vector<std::u16string>* lines);

    std::optional<std::u16string> Translate(std::u16string_view text) const;
    std::u16string Label(std::u16string_view text) const;
    std::u16string Material(std::u16string_view text) const;
    std::optional<std::u16string> Find(const std::u16string& key, int depth) const;

    static std::u16string Agree(std::u16string_view text, std::u16string_view noun);
    static bool Plain(std::u16string_view text);
    static std::u16string Key(std::u16string_view text);
    // Candidates in order: the word before "of" changed, then the last word (at most 8).
    static std::vector<std::u16string> Singulars(const std::u16string& key);

    const std::unordered_map<std::u16string, std::u16string>& get_Names() const { return names_; }
    const std::vector<Pattern>& get_Patterns() const { return patterns_; }

private:
    Lookup lookup_;
    std::unordered_map<std::u16string, std::u16string> names_;
    std::vector<Pattern> patterns_;
};
