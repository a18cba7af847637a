// Process-wide environment values: program folder and version, main thread, run-time modes.
#include "config/CRVEnviroment.h"

#include <cstdlib>
#include <pthread.h>

#include "config/Version.h"
#include "base/text/StringHelper.h"

namespace {

// Keeps the program folder, the version and a name for each thread, and turns locale names into
// three-letter language codes. StaticInit fixes the folder and version early; otherwise the first
// call of each getter does. The folder is filled without a lock, so that first call belongs before
// other threads ask for it. OsLanguage picks an environment variable and leaves its value to
// WindowsLanguageCode, which searches LanguageTable.
std::optional<std::filesystem::path>& Folder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

thread_local std::string threadName;

struct LanguageRow {
    std::string_view language;  // ISO 639-1, lower case
    std::string_view territory; // ISO 3166 upper case; empty: any
    std::string_view code;
};

// Rows with a territory come before the language's catch-all row.
constexpr LanguageRow LanguageTable[] = {
    {"pt", "BR", "PTB"}, {"pt", "", "PTG"},   {"en", "", "ENU"}, {"de", "", "DEU"}, {"fr", "", "FRA"},
    {"es", "", "ESP"},   {"it", "", "ITA"},   {"ja", "", "JPN"}, {"ko", "", "KOR"}, {"ru", "", "RUS"},
    {"zh", "TW", "CHT"}, {"zh", "HK", "CHT"}, {"zh", "", "CHS"}, {"pl", "", "PLK"}, {"nl", "", "NLD"},
    {"cs", "", "CSY"},   {"tr", "", "TRK"},   {"sv", "", "SVE"}, {"da", "", "DAN"}, {"fi", "", "FIN"},
};

} // namespace

void CRVEnviroment::StaticInit() {
    // Called for the side effect: the first call stores the value.
    ProgramFolder();
    Version();
}

const std::filesystem::path& CRVEnviroment::ProgramFolder() {
    // A reference, so the path assigned below stays for later calls.
    auto& folder = Folder();
    if (!folder)
        folder = std::filesystem::current_path();
    return *folder;
}

void CRVEnviroment::SetProgramFolderForTests(const std::filesystem::path& folder) {
    if (folder.empty())
        Folder().reset();
    else
        Folder() = folder;
}

const std::string& CRVEnviroment::Version() {
    static const std::string version = [] {
        std::string number = ::Version::Number();
        if (number.empty())
            return std::string("0.0.0.0");
        // Parts are dots plus one: "0.4.62" has three and gains one ".0"; four or more stay as
        // they are.
        int parts = 1;
        for (char c : number)
            parts += c == '.';
        for (; parts < 4; ++parts)
            number += ".0";
        return number;
    }();
    return version;
}

void CRVEnviroment::NameCurrentThread(std::string_view name) {
    threadName = name;
#if defined(__APPLE__)
    pthread_setname_np(threadName.c_str());
#else
    // Linux keeps at most 15 bytes.
    pthread_setname_np(pthread_self(), threadName.substr(0, 15).c_str());
#endif
}

// The reference is to the calling thread's own copy and ends with that thread.
const std::string& CRVEnviroment::CurrentThreadName() {
    return threadName;
}

std::optional<std::string> CRVEnviroment::OsLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, but the first non-empty one decides: LC_ALL=C gives
        // nothing even when LANG is pt_BR.
        if (value != nullptr && *value != '\0')
            return WindowsLanguageCode(value);
    }
    return std::nullopt;
}

std::optional<std::string> CRVEnviroment::WindowsLanguageCode(std::string_view localeName) {
    // language[_territory][.codeset][@modifier]
    const std::size_t end = localeName.find_first_of(".@");
    if (end != std::string_view::npos)
        localeName = localeName.substr(0, end);
    const std::size_t separator = localeName.find_first_of("_-");
    const std::string language = StringHelper::AsciiToLower(localeName.substr(0, separator));
    const std::string territory = StringHelper::AsciiToUpper(
        separator == std::string_view::npos ? std::string_view() : localeName.substr(separator + 1));
    // The first match wins: "pt_BR.UTF-8" stops at PTB, while "pt_AO" passes that row and takes
    // the catch-all PTG.
    for (const LanguageRow& row : LanguageTable)
        if (row.language == language && (row.territory.empty() || row.territory == territory))
            return std::string(row.code);
    return std::nullopt;
}
