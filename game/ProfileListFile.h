// ProfileListFile: one XML list file of the character's profile folder (macros, skill groups, info bar).
//
// The files are small and rewritten whole: the text is written to a temporary
// file that is renamed over the old one, so a failed save never leaves a
// half-written list. Log lines name the file only; the folder path carries the
// account and character names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

class ProfileListFile {
public:
    // An attribute that is missing or does not parse; the text names the element and attribute.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // The file could not be written; the text names the file, never its folder.
    class WriteError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit ProfileListFile(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    // The current character's folder joined with the name; empty while no character is loaded.
    std::filesystem::path Path() const;
    bool Exists() const;

    // Parses the file. On failure `error` gets the parser's reason (no path) and false comes back.
    bool Read(pugi::xml_document& document, std::string& error) const;
    // Writes UTF-8 with a byte-order mark, a standalone declaration and one tab per level.
    void Write(const pugi::xml_document& document) const;
    // Renames the file to "<name><suffix>", replacing an older copy; false (logged) when it fails.
    bool KeepAs(std::string_view suffix) const;

    // The words a list's load logs: its root element, one entry and the entries ("macros",
    // "macro", "macros").
    struct ListWords {
        const char* root;
        const char* entry;
        const char* entries;
    };
    // False, with one Error, while no character profile is loaded.
    bool HasProfile() const;
    // The load of a list file that exists. An unreadable file gives false with the reason in
    // `error`, and nothing is cleared. Otherwise `clear` empties the list and `readEntries` reads
    // the root element: a missing root or a bad entry (FormatError; the entries before it stay) is
    // logged once and leaves the file not read in full.
    bool ReadList(const ListWords& words, std::string& error, const std::function<void()>& clear,
                  const std::function<void(const pugi::xml_node& root)>& readEntries);
    // The first file of a list made from its defaults: written now (a failure is logged) and the
    // list's own.
    void SaveNew(const std::function<void()>& write);

    // Whether the last read took the whole file. A file read only in part is never saved over
    // automatically, so that the entries not read are not lost.
    bool get_ReadInFull() const { return readInFull_; }
    void set_ReadInFull(bool value) { readInFull_ = value; }
    // The user's own save: writes and makes the file the list's own again.
    void Save(const std::function<void()>& write);
    // An automatic save: skipped with a Warning ("... until <list> saved") while the file was read
    // only in part; a failed write is logged.
    void AutoSave(std::string_view list, const std::function<void()>& write);

    // The document text exactly as Write stores it.
    static std::string Serialize(const pugi::xml_document& document);
    // A new document holding the declaration and the empty root element.
    static pugi::xml_node Begin(pugi::xml_document& document, const char* root);

    // Decimal integer within [min, max]; blanks around it and a sign are allowed.
    static std::int64_t ReadInteger(const pugi::xml_node& element, const char* attribute, std::int64_t min,
                                    std::int64_t max);
    // "True" or "False" in any letter case, blanks around it allowed.
    static bool ReadBool(const pugi::xml_node& element, const char* attribute);
    static bool ParseInteger(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& value);
    static bool ParseBool(std::string_view text, bool& value);

private:
    std::string name_;
    bool readInFull_ = true;
};
