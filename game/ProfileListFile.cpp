// ProfileListFile: one XML list file of the character's profile folder (macros, skill groups, info bar).
#include "game/ProfileListFile.h"

#include <charconv>
#include <cstdint>
#include <sstream>
#include <system_error>

#include "base/text/StringHelper.h"
#include "config/ConfigurationResolver.h"
#include "config/ProfileManager.h"
#include "core/Log.h"

// Loads and saves one XML list file in the loaded character's folder and leaves the list's own
// format to the callbacks passed in. ReadList parses the document, empties the old list and hands
// over the root element; Save, SaveNew and AutoSave run a callback that can build a document with
// Begin and store it with Write. The flag readInFull_ ties both sides together: a partial read
// turns it off, and AutoSave then leaves the file alone until the flag is set again. The path is
// worked out afresh on each call, and an empty one means that no character is loaded.
std::filesystem::path ProfileListFile::Path() const {
    if (ProfileManager::CharacterFolder.empty())
        return {};
    return ProfileManager::CharacterFolder / name_;
}

bool ProfileListFile::Exists() const {
    const std::filesystem::path path = Path();
    // With an error code the lookup does not throw; a folder that cannot be examined counts as no
    // file.
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

bool ProfileListFile::Read(pugi::xml_document& document, std::string& error) const {
    const std::filesystem::path path = Path();
    std::error_code code;
    // A folder is caught before the parser tries to open it, so the reason names the real cause
    // instead of a general read error.
    if (path.empty() || std::filesystem::is_directory(path, code)) {
        error = path.empty() ? "no character profile is loaded" : "is a folder, not a file";
        return false;
    }
    const pugi::xml_parse_result result =
        document.load_file(path.c_str(), pugi::parse_default, pugi::encoding_auto);
    if (result)
        return true;
    error = result.description();
    // These three results describe trouble with the file or with memory, not a place in the text,
    // so the offset is added for the other failures only.
    if (result.status != pugi::status_file_not_found && result.status != pugi::status_io_error &&
        result.status != pugi::status_out_of_memory)
        error += " at offset " + std::to_string(result.offset);
    return false;
}

std::string ProfileListFile::Serialize(const pugi::xml_document& document) {
    std::ostringstream out;
    // pugixml writes a short declaration of its own when the document has none; the one added by
    // Begin takes its place.
    document.save(out, "\t", pugi::format_indent | pugi::format_write_bom, pugi::encoding_utf8);
    return std::move(out).str();
}

pugi::xml_node ProfileListFile::Begin(pugi::xml_document& document, const char* root) {
    // Node handles taken from the document earlier are invalid after this. The returned root is
    // such a handle too, and is usable only while the document lives.
    document.reset();
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    declaration.append_attribute("standalone") = "yes";
    return document.append_child(root);
}

void ProfileListFile::Write(const pugi::xml_document& document) const {
    const std::filesystem::path path = Path();
    if (path.empty())
        throw WriteError(name_ + ": no character profile is loaded");
    try {
        ConfigurationResolver::WriteFile(path, Serialize(document), false);
    } catch (const std::system_error& e) {
        // Only the code's message is used: the what() text of a filesystem error can contain the
        // full path, which must stay out of the message. This handler has to come before the
        // general one, which would otherwise catch system errors as well.
        throw WriteError(name_ + ": cannot be written: " + e.code().message());
    } catch (const std::exception&) {
        throw WriteError(name_ + ": cannot be written");
    }
}

bool ProfileListFile::KeepAs(std::string_view suffix) const {
    const std::filesystem::path path = Path();
    std::filesystem::path copy = path;
    copy += std::string(suffix);
    std::error_code error;
    std::filesystem::rename(path, copy, error);
    if (error) {
        Log::Error("Cannot keep " + name_ + " as " + name_ + std::string(suffix) + ": " + error.message());
        return false;
    }
    Log::Warn(name_ + " could not be read; it was kept as " + name_ + std::string(suffix));
    return true;
}

// Leaves value untouched unless the whole text is accepted, so a caller's default survives a
// failure.
bool ProfileListFile::ParseInteger(std::string_view text, std::int64_t min, std::int64_t max,
                                   std::int64_t& value) {
    text = StringHelper::TrimAsciiWhiteSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A digit must follow the optional sign directly, so "-", "+-5" and "- 5" are all refused.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The negative side reaches one further than the positive: 9223372036854775808 is accepted
    // after a minus sign and refused without one.
    const std::uint64_t limit = negative ? std::uint64_t(1) << 63 : std::uint64_t(INT64_MAX);
    // The number has to use up all of the text, so "12px" fails although 12 was read; a magnitude
    // beyond 64 bits arrives here as an error.
    if (error != std::errc() || end != text.data() + text.size() || magnitude > limit)
        return false;
    // Negated in unsigned arithmetic, so the smallest 64-bit value is exact too.
    const std::int64_t signedValue =
        negative ? static_cast<std::int64_t>(~magnitude + 1) : static_cast<std::int64_t>(magnitude);
    if (signedValue < min || signedValue > max)
        return false;
    value = signedValue;
    return true;
}

bool ProfileListFile::ParseBool(std::string_view text, bool& value) {
    text = StringHelper::TrimAsciiWhiteSpace(text);
    if (StringHelper::EqualsIgnoreAsciiCase(text, "true")) {
        value = true;
        return true;
    }
    if (StringHelper::EqualsIgnoreAsciiCase(text, "false")) {
        value = false;
        return true;
    }
    // Other spellings such as "1", "yes" or an empty text are refused, and value keeps what it
    // had.
    return false;
}

std::int64_t ProfileListFile::ReadInteger(const pugi::xml_node& element, const char* attribute,
                                          std::int64_t min, std::int64_t max) {
    const pugi::xml_attribute value = element.attribute(attribute);
    std::int64_t number = 0;
    // A missing attribute is told apart from a malformed one, so that the message says which it
    // is. With a range of 0 to 10, the text "12" passes this test and is reported by the next.
    if (!value)
        throw FormatError(std::string("\"") + element.name() + "\" without \"" + attribute + "\"");
    if (!ParseInteger(value.value(), min, max, number))
        throw FormatError(std::string("\"") + element.name() + "\" has \"" + attribute + "\" \"" +
                          value.value() + "\", not a number from " + std::to_string(min) + " to " +
                          std::to_string(max));
    return number;
}

bool ProfileListFile::ReadBool(const pugi::xml_node& element, const char* attribute) {
    const pugi::xml_attribute value = element.attribute(attribute);
    bool truth = false;
    if (!value)
        throw FormatError(std::string("\"") + element.name() + "\" without \"" + attribute + "\"");
    if (!ParseBool(value.value(), truth))
        throw FormatError(std::string("\"") + element.name() + "\" has \"" + attribute + "\" \"" +
                          value.value() + "\", not True or False");
    return truth;
}

bool ProfileListFile::HasProfile() const {
    if (!Path().empty())
        return true;
    Log::Error(name_ + ": no character profile is loaded");
    return false;
}

bool ProfileListFile::ReadList(const ListWords& words, std::string& error, const std::function<void()>& clear,
                               const std::function<void(const pugi::xml_node& root)>& readEntries) {
    pugi::xml_document document;
    if (!Read(document, error))
        return false;
    // Clearing waits until the parse has succeeded, so an unreadable file leaves the list in
    // memory as it was.
    if (clear)
        clear();
    readInFull_ = true;
    const pugi::xml_node root = document.child(words.root);
    if (!root) {
        Log::Error(name_ + ": no \"" + words.root + "\" element; no " + words.entry + " read");
        readInFull_ = false;
        // Still true, because the file itself was readable; the list stays empty, and the flag
        // keeps AutoSave from overwriting the file.
        return true;
    }
    try {
        readEntries(root);
    } catch (const FormatError& e) {
        Log::Error(name_ + ": " + e.what() + "; the " + words.entries + " before it are kept");
        // Only FormatError ends here; another exception from the callback goes on to the caller
        // with the flag still true.
        readInFull_ = false;
    }
    return true;
}

void ProfileListFile::SaveNew(const std::function<void()>& write) {
    // Set before the attempt, so a later AutoSave may try again even when this write fails.
    readInFull_ = true;
    try {
        Save(write);
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}

void ProfileListFile::Save(const std::function<void()>& write) {
    // The write comes first: if it throws, the flag keeps its value and a partly read file stays
    // protected from AutoSave.
    write();
    readInFull_ = true;
}

void ProfileListFile::AutoSave(std::string_view list, const std::function<void()>& write) {
    if (!readInFull_) {
        Log::Warn(name_ + " was not read in full; it is kept until " + std::string(list) + " saved");
        return;
    }
    try {
        write();
    } catch (const std::exception& e) {
        Log::Error(e.what());
    }
}
