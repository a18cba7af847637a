// The localized message table (clilocs): the game's Cliloc file, the product translations, Clilocs.txt.
//
// Cliloc.<lang> (little-endian): 6 header bytes, then records of number
// i32, flag u8, length i16 and UTF-8 text ending at the first NUL. A file
// whose byte 3 is 0x8E is BWT-packed as a whole. Later sources overwrite
// earlier ones: Cliloc.enu, the chosen file, the product lines, Clilocs.txt.
#pragma once

#include "base/clilocs/ItemNames.h"
#include "base/files/EOFileLoader.h"
#include "base/text/VesmarClilocSource.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Once loaded, the loader (when a shared pointer owns it, as its manager's does) is the product
// texts' cliloc source (Vesmar::SetClilocSource) until it is cleared or its manager goes; a copy of
// the source keeps the loader alive.
class ClilocLoader : public EOFileLoader, public VesmarClilocSource {
public:
    using TextSource = std::function<std::optional<std::vector<std::u16string>>(std::string_view)>;

    static constexpr std::int32_t PluralMessage = 1050039;
    static constexpr std::int32_t ItemMessage = 1042971;
    static constexpr std::size_t MaxNameKeyLength = 80;
    // A translated text is cut here: a hostile text of thousands of
    // placeholders and a long argument would otherwise grow without bound.
    static constexpr std::size_t MaxTranslatedLength = 65536;

    explicit ClilocLoader(const EOFileFolder& folder);
    ~ClilocLoader() override;

    // Chooses Cliloc.<language> (or Cliloc.enu when it is missing) and loads.
    void Load(std::string_view language);
    void Load() override;
    void Reload();
    void ClearResources() override;

    // The text of `number`, or "ReraVedoda: missing <number> [~1_val~] [~2_val~]".
    std::u16string GetString(std::int32_t number) const override;
    // The text of `number`, or the fallback (which may be none).
    std::optional<std::u16string> GetString(std::int32_t number,
                                            std::optional<std::u16string_view> fallback) const;
    // Fills ~n_name~ placeholders from the TAB-separated arguments.
    std::u16string Translate(std::int32_t number, std::u16string_view arguments = {},
                             bool capitalize = false) const;
    std::optional<std::u16string> TranslatedName(const std::u16string& name) const;

    static int Rank(std::int32_t number);
    static bool Many(std::u16string_view arguments, std::u16string_view firstArgument, std::size_t count);
    static std::u16string Unescape(std::u16string_view text);
    static std::u16string MissingText(std::int32_t number);

    // True when a product translation line set the number.
    bool IsTranslated(std::int32_t id) const override { return translatedNumbers_.contains(id); }

    const std::string& get_Language() const { return language_; }
    const std::string& get_FileName() const { return fileName_; }
    const std::unordered_map<std::int32_t, std::u16string_view>& get_Entries() const { return entries_; }
    const std::unordered_set<std::int32_t>& get_TranslatedNumbers() const { return translatedNumbers_; }
    const std::unordered_map<std::u16string, std::int32_t>& get_NameNumbers() const { return nameNumbers_; }
    const ItemNames* get_ItemNames() const { return itemNames_.get(); }
    void set_TranslationSource(TextSource source) { translationSource_ = std::move(source); }
    void set_ItemNameSource(TextSource source) { itemNameSource_ = std::move(source); }
    // The entry of `number`, or null.
    const std::u16string_view* TryGetEntry(std::int32_t number) const;

private:
    void ReadClilocFile(const std::filesystem::path& path);
    void Store(std::int32_t number, std::u16string_view text);
    void ApplyTranslations();
    void ReadOwnClilocs();

    std::string language_ = "enu";
    std::string fileName_;
    // Texts of the product lines and Clilocs.txt; the files' texts lie in blocks, one per file.
    std::unordered_set<std::u16string> pool_;
    std::vector<std::unique_ptr<char16_t[]>> blocks_;
    std::unordered_map<std::int32_t, std::u16string_view> entries_;
    std::unordered_set<std::int32_t> translatedNumbers_;
    std::unordered_map<std::u16string, std::int32_t> nameNumbers_;
    TextSource translationSource_;
    TextSource itemNameSource_;
    std::unique_ptr<ItemNames> itemNames_;
};
