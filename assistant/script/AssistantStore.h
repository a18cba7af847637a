// AssistantStore: the player's saved scripts, one "<name>.txt" file each in one folder. The only
// code that touches those files: which names are acceptable, listing, reading, writing (through a
// ".new" file moved over the old one), deleting, renaming and proposing a free name.
//
// Names are equal when they are equal ignoring case (Unicode case folding), also on a file system
// that keeps case apart: a name resolves to the existing file that matches it ignoring case (the
// file of exactly that name first), so no operation can put a second script beside, or over,
// another one whose name differs only in case. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AssistantStore {
public:
    static constexpr std::size_t MaxName = 40;
    static constexpr std::uintmax_t MaxFileBytes = 262144;
    static constexpr std::size_t MaxText = 65536;

    explicit AssistantStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The scripts folder of a profiles root: "assistant/scripts", beside the character folders.
    static std::filesystem::path FolderIn(const std::filesystem::path& profilesRoot) {
        return profilesRoot / "assistant" / "scripts";
    }
    const std::filesystem::path& Folder() const { return folder_; }

    // 1 to 40 letters, decimal digits, spaces, "-" and "_", no space at either end, not a reserved
    // device name (ignoring case).
    static bool ValidName(const std::optional<std::u16string>& name);
    // The characters of `text` that a name allows (at most 40), trimmed; empty for a reserved name.
    static std::u16string CleanName(const std::optional<std::u16string>& text);
    // The bytes of a file of at most `max` bytes; none when it is missing, larger or does not read.
    static std::optional<std::string> ReadBytes(const std::filesystem::path& path, std::uintmax_t max);
    // A script file of at most 262144 bytes as UTF-8 text with "\r\n" and "\r" turned into "\n";
    // none when it is missing, larger or does not read.
    static std::optional<std::u16string> ReadText(const std::filesystem::path& path);
    // The case-folded form under which names are compared.
    static std::u16string Fold(std::u16string_view name);

    // The folder combined with name + ".txt"; callers check ValidName first.
    std::filesystem::path PathOf(std::u16string_view name) const;
    // One valid name for every folded name among the folder's "*.txt" files, in the collation
    // order of `culture` (a language tag such as "pt-BR"; empty: the root order), case ignored.
    // Files hidden because another one has their name in another case are logged.
    std::vector<std::u16string> Names(const std::string& culture = {}) const;
    // None for an invalid name, a missing file or one above 262144 bytes; line ends become "\n"
    // and the text is cut to 65536 code units.
    std::optional<std::u16string> Read(const std::optional<std::u16string>& name) const;
    // False for an invalid name, an absent or too long text, a name that another script holds in
    // another case, or a failed write (which leaves the old file whole).
    bool Write(const std::optional<std::u16string>& name, const std::optional<std::u16string>& text) const;
    // True also when there was no such file.
    bool Delete(const std::optional<std::u16string>& name) const;
    // False when a name is invalid, `from` has no file or `to` is the file of another script.
    bool Rename(const std::optional<std::u16string>& from, const std::optional<std::u16string>& to) const;
    // CleanName(wanted) (or "Script"), with " 2" ... " 999" when that name is taken.
    std::u16string FreeName(const std::optional<std::u16string>& wanted) const;

private:
    // The file that `name` stands for: the exact one when it exists, else the first (ordinal) of
    // the files that match it ignoring case; none when no file matches.
    std::optional<std::filesystem::path> Resolve(std::u16string_view name) const;

    std::filesystem::path folder_;
};
