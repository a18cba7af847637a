// Start-up: the process entry, the start-up sequence, the command-line keys and the crash handler.
#include "app/Bootstrap.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <unistd.h>

#include "VesmarBuildInfo.h"
#include "app/Client.h"
#include "app/CrashReport.h"
#include "app/DllMap.h"
#include "app/VesmarSetupSeam.h"
#include "config/CRVEnviroment.h"
#include "config/ConfigurationResolver.h"
#include "config/Settings.h"
#include "config/SettingsJsonContext.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/PlatformHelper.h"
#include "core/Profiler.h"
#include "core/Unicode.h"
#include "core/Utf.h"
#include "base/files/ClientVersion.h"
#include "base/files/ClientVersionHelper.h"
#include "base/data/EOFileManager.h"
#include "base/text/ResGeneral.h"
#include "base/text/StringHelper.h"
#include "base/text/Vesmar.h"
#include "game/managers/LastCharacterManager.h"
#include "login/Crypter.h"
#include "login/SavedPassword.h"
#include "login/VesmarSetup.h"
#include "packets/PacketLogger.h"

namespace {

// The case mapping works on UTF-16, so the text goes there and back to UTF-8. Argument keys and
// the words true and false are compared in this form, so "-Port" finds "port".
std::string Lower(std::string_view text) {
    return Utf::ToUtf8(Unicode::ToLower(Utf::ToUtf16(text)));
}
std::string Upper(std::string_view text) {
    return Utf::ToUtf8(Unicode::ToUpper(Utf::ToUtf16(text)));
}

bool IsEmptyOrWhiteSpace(std::string_view text) {
    return StringHelper::TrimWhiteSpace(Utf::ToUtf16(text)).empty();
}

// A decimal whole number of I's width: surrounding white space and one
// leading sign allowed; out of range does not parse.
template <typename I>
std::optional<I> ParseInteger(std::string_view text) {
    text = StringHelper::TrimAsciiWhiteSpace(text);
    bool negative = false;
    // The sign is taken off by hand because from_chars reads no minus for an unsigned type and no
    // plus for any type. A second sign or a space after the sign then does not parse: "+-5" and "-
    // 5" both give nothing.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // Reading into 64 unsigned bits leaves plain range checks for each target width. from_chars
    // reports anything larger as an error, and an end short of the text's end rejects trailing
    // characters, as in "12px".
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    using Limits = std::numeric_limits<I>;
    if (negative) {
        // The negative side reaches one further than the positive: for std::int32_t the limit is
        // 2147483647 + 1, so "-2147483648" parses and "-2147483649" does not. For an unsigned type
        // the limit is 0, so only a negative zero passes.
        const std::uint64_t limit = std::is_signed_v<I> ? static_cast<std::uint64_t>(Limits::max()) + 1 : 0;
        if (magnitude > limit)
            return std::nullopt;
        return static_cast<I>(-static_cast<std::int64_t>(magnitude));
    }
    if (magnitude > static_cast<std::uint64_t>(Limits::max()))
        return std::nullopt;
    return static_cast<I>(magnitude);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = Lower(StringHelper::TrimAsciiWhiteSpace(text));
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    return std::nullopt;
}

// The value goes to the log as typed, so the action of a secret key must not call this.
void WarnInvalid(const std::string& key, const std::string& value) {
    Log::Warn("Invalid value for -" + key + ": '" + value + "', the setting stays as it was");
}

template <typename I>
void SetInteger(I& field, const std::string& key, const std::string& value) {
    if (auto parsed = ParseInteger<I>(value))
        field = *parsed;
    else
        WarnInvalid(key, value);
}

void SetBool(bool& field, const std::string& key, const std::string& value) {
    if (auto parsed = ParseBool(value))
        field = *parsed;
    else
        WarnInvalid(key, value);
}

// Looks Settings::Current up at each call and keeps no reference, because LoadSettingsFile puts a
// new record there between the two argument passes. The pointer must not be null.
Settings& S() {
    return *Settings::Current;
}

// Any code outside the list becomes ENU, an empty value included, so this key neither warns nor
// keeps the old setting: "deu" gives "DEU" and "xyz" gives "ENU".
std::string StoreLanguage(const std::string& value) {
    static constexpr std::string_view Known[] = {"CHT", "DEU", "ESP", "FRA", "ITA",
                                                 "JPN", "KOR", "PTB", "RUS"};
    const std::string code = Upper(value);
    for (std::string_view known : Known)
        if (code == known)
            return code;
    return "ENU";
}

// Empty pieces are dropped and the others are not trimmed. In "a.dll,,b.dll" the commas are at 5
// and 6: substr(0, 5) is kept, the piece starting at 6 has no length and is skipped, and the rest
// from 7 is "b.dll".
std::vector<std::string> SplitPlugins(const std::string& value) {
    std::vector<std::string> list;
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string::npos)
            comma = value.size();
        if (comma > start)
            list.push_back(value.substr(start, comma - start));
        start = comma + 1;
    }
    return list;
}

using KeyAction = void (*)(const std::string& key, const std::string& value);

// Switches the run's packet log on and opens a new file. Without a file the log still runs (on
// standard output), so a folder that cannot be written does not stop the start-up.
void OpenPacketLog() {
    PacketLogger& logger = PacketLogger::Startup();
    logger.set_Enabled(true);
    try {
        logger.CreateFile();
    } catch (const std::exception& error) {
        Log::Error(std::string("Packet log: cannot open its file: ") + error.what());
    }
}

// Keys are stored in lower case without the dash, the form ReadSettingsFromArgs looks up. Boot
// walks the arguments twice, so an action must bear being run again with the same value. Some
// names share a field, such as eopath and eldmooronlinedirectory; when both are given, the later
// argument wins. The lambdas capture nothing, which lets them convert to the KeyAction pointer.
const std::unordered_map<std::string_view, KeyAction>& KeyTable() {
    static const std::unordered_map<std::string_view, KeyAction> table = {
        {"username", [](const std::string&, const std::string& v) { S().Username = v; }},
        // Both passwords are for this run only: in memory, never in settings.json.
        {"password", [](const std::string&, const std::string& v) { S().Password = v; }},
        {"password_enc", [](const std::string&, const std::string& v) { S().Password = Crypter::Decrypt(v); }},
        {"ip", [](const std::string&, const std::string& v) { S().IP = v; }},
        {"port", [](const std::string& k, const std::string& v) { SetInteger(S().Port, k, v); }},
        {"eldmooronlinedirectory", [](const std::string&, const std::string& v) { S().EldmoorOnlineDirectory = v; }},
        {"eopath", [](const std::string&, const std::string& v) { S().EldmoorOnlineDirectory = v; }},
        {"profilespath", [](const std::string&, const std::string& v) { S().ProfilesPath = v; }},
        {"clientversion", [](const std::string&, const std::string& v) { S().ClientVersion = v; }},
        {"language", [](const std::string&, const std::string& v) { S().Language = StoreLanguage(v); }},
        {"lastservernum", [](const std::string& k, const std::string& v) { SetInteger(S().LastServerNum, k, v); }},
        {"last_server_name", [](const std::string&, const std::string& v) { S().LastServerName = v; }},
        {"fps",
         [](const std::string& k, const std::string& v) {
             // A number out of range is pulled to the nearest bound and not refused: 500 gives 250
             // and 5 gives 12. Only text that is no std::int32_t warns.
             if (auto fps = ParseInteger<std::int32_t>(v))
                 S().FPS = std::clamp(*fps, 12, 250);
             else
                 WarnInvalid(k, v);
         }},
        {"reconnect", [](const std::string& k, const std::string& v) { SetBool(S().Reconnect, k, v); }},
        {"reconnect_time",
         [](const std::string&, const std::string& v) {
             // There is no warning here: a missing, unreadable, zero or negative value gives the
             // minimum of 1, while "30" stays 30.
             const auto seconds = ParseInteger<std::int32_t>(v);
             S().ReconnectTime = seconds && *seconds >= 1 ? *seconds : 1;
         }},
        {"login_music", [](const std::string& k, const std::string& v) { SetBool(S().LoginMusic, k, v); }},
        {"music", [](const std::string& k, const std::string& v) { SetBool(S().LoginMusic, k, v); }},
        {"login_music_volume",
         [](const std::string& k, const std::string& v) { SetInteger(S().LoginMusicVolume, k, v); }},
        {"music_volume", [](const std::string& k, const std::string& v) { SetInteger(S().LoginMusicVolume, k, v); }},
        {"fixed_time_step", [](const std::string& k, const std::string& v) { SetBool(S().FixedTimeStep, k, v); }},
        {"force_driver",
         [](const std::string&, const std::string& v) {
             // Boot turns 1 into OpenGL and 2 into Vulkan. Everything else becomes 0, which forces
             // no driver: "3" fails the comparison, and "300" does not fit std::uint8_t.
             const auto driver = ParseInteger<std::uint8_t>(v);
             S().ForceDriver = driver && (*driver == 1 || *driver == 2) ? *driver : 0;
         }},
        {"use_verdata", [](const std::string& k, const std::string& v) { SetBool(S().UseVerdata, k, v); }},
        {"maps_layouts", [](const std::string&, const std::string& v) { S().MapsLayouts = v; }},
        {"encryption", [](const std::string& k, const std::string& v) { SetInteger(S().Encryption, k, v); }},
        {"plugins", [](const std::string&, const std::string& v) { S().Plugins = SplitPlugins(v); }},
        {"filesoverride", [](const std::string&, const std::string& v) { S().OverrideFile = v; }},
        {"eofilesoverride", [](const std::string&, const std::string& v) { S().OverrideFile = v; }},
        {"saveaccount", [](const std::string& k, const std::string& v) { SetBool(S().SaveAccount, k, v); }},
        {"autologin", [](const std::string& k, const std::string& v) { SetBool(S().AutoLogin, k, v); }},
        {"settings", [](const std::string&, const std::string& v) { Settings::PathOverride = v; }},
        {"lastcharactername",
         [](const std::string&, const std::string& v) {
             if (auto& hook = Bootstrap::Hooks().SetLastCharacterName)
                 hook(v);
             else
                 LastCharacterManager::OverrideName = v;
         }},
        {"lastcharname",
         [](const std::string&, const std::string& v) {
             if (auto& hook = Bootstrap::Hooks().SetLastCharacterName)
                 hook(v);
             else
                 LastCharacterManager::OverrideName = v;
         }},
        {"skiploginscreen", [](const std::string&, const std::string&) { CRVEnviroment::SkipLogin = true; }},
        {"no_server_ping", [](const std::string&, const std::string&) { CRVEnviroment::NoPing = true; }},
        {"debug", [](const std::string&, const std::string&) { CRVEnviroment::DebugMode = true; }},
        {"highdpi", [](const std::string&, const std::string&) { CRVEnviroment::HighDpi = true; }},
        {"profiler",
         [](const std::string& k, const std::string& v) {
             // Unlike the bare switches above, this key needs its word: "-profiler" alone passes
             // an empty value, which warns and leaves the profiler as it was.
             const auto enabled = ParseBool(v);
             if (!enabled) {
                 WarnInvalid(k, v);
                 return;
             }
             Profiler::SetEnabled(*enabled);
         }},
        {"packetlog",
         [](const std::string&, const std::string&) {
             if (auto& hook = Bootstrap::Hooks().OpenPacketLog)
                 hook();
             else
                 OpenPacketLog();
         }},
    };
    return table;
}

// Shared by the argument walk, which hides these values in the log, and by ScrubSecretArguments,
// which wipes them. A new key that carries a secret has to be added here for both to apply.
bool IsSecretKey(std::string_view key) {
    return key == "password" || key == "password_enc";
}

// Whether argument i+1 is the value of the key at i, by the walk's rule.
bool IsValue(std::string_view next) {
    // A text that starts with a dash is taken as the next key, so a value cannot be negative: in
    // "-port -1" the port gets an empty value and a warning, and "-1" is then looked up as the key
    // "1", which the table lacks.
    return !IsEmptyOrWhiteSpace(next) && !next.starts_with('-');
}

} // namespace

Bootstrap::ArgumentHooks& Bootstrap::Hooks() {
    static ArgumentHooks hooks;
    return hooks;
}

void Bootstrap::ReadSettingsFromArgs(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Only the key is lowered; the value keeps its letter case. "--port" is looked up as
        // "-port" and so finds nothing.
        const std::string argument = Lower(args[i]);
        if (argument.empty() || argument.front() != '-')
            continue;
        const std::string key = argument.substr(1);
        std::string value;
        // Advancing i takes the value out of the walk. A key without a value still runs its action
        // with an empty string, which is how switches such as debug work.
        if (i + 1 < args.size() && IsValue(args[i + 1]))
            value = args[++i];

        const bool hidden = key == "username" || IsSecretKey(key);
        Log::Trace("ARG: " + key + ", VALUE: " + (hidden ? std::string() : value));

        const auto& table = KeyTable();
        if (auto it = table.find(key); it != table.end())
            it->second(key, value);
    }
}

void Bootstrap::ScrubSecretArguments(int argc, char** argv) {
    // Follows the same key and value rule as ReadSettingsFromArgs, so that both agree on which
    // argument is the secret. The bound i + 1 < argc leaves out a last argument, which has no
    // value to wipe.
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == nullptr || argv[i + 1] == nullptr)
            continue;
        const std::string argument = Lower(argv[i]);
        if (argument.empty() || argument.front() != '-')
            continue;
        // The next argument may itself be a key, so i moves by one only and that argument gets its
        // turn: "-password -password_enc x" wipes x.
        if (!IsValue(argv[i + 1]))
            continue;
        // The text is not empty here, so substr(1) cannot throw. The whole length is zeroed, since
        // ending the string at its first byte would leave the rest in the argument memory.
        if (IsSecretKey(std::string_view(argument).substr(1)))
            std::memset(argv[i + 1], 0, std::strlen(argv[i + 1]));
        ++i; // the value was consumed either way
    }
}

// ---------------------------------------------------------------------------
// Start-up sequence

namespace {

const std::string& WebAddress() {
    static const std::string address = VESMAR_WEB_URL;
    return address;
}

// The managed set-up behind start-up's hooks; the settings file it picks
// becomes the settings path of the run.
class ManagedSetup final : public VesmarSetupSeam {
public:
    // Runs before the first argument pass, so a -settings argument later replaces the file chosen
    // here. With no file chosen, Settings::PathOverride is left alone.
    void Prepare(const std::vector<std::string>& args) override {
        VesmarSetup::Prepare(args);
        if (const std::optional<std::filesystem::path>& file = VesmarSetup::get_SettingsFile())
            Settings::PathOverride = *file;
    }
    void Apply(Settings& settings) override { VesmarSetup::Apply(settings); }
    void AfterExit() override { VesmarSetup::AfterExit(); }
    bool get_Managed() const override { return VesmarSetup::get_Managed(); }
};

// The services with every empty member filled by the real one.
Bootstrap::Services Resolved() {
    // Works on a copy: BootServices keeps its empty members, and a change made there after this
    // point does not reach the running Boot.
    Bootstrap::Services services = Bootstrap::BootServices();
    // Static because Setup is a bare pointer that has to stay valid after this function returns.
    static ManagedSetup managedSetup;
    if (!services.Setup)
        services.Setup = &managedSetup;
    if (!services.ApplyLanguage)
        services.ApplyLanguage = [](std::string& language) { Vesmar::ApplyLanguage(language); };
    if (!services.OsLanguage)
        services.OsLanguage = [] { return CRVEnviroment::OsLanguage(); };
    if (!services.TryParseFromFile)
        services.TryParseFromFile = [](const std::filesystem::path& path, std::string& text) {
            return ClientVersionHelper::TryParseFromFile(path, text);
        };
    if (!services.GameFolderInvalidText)
        services.GameFolderInvalidText = [] {
            return Utf::ToUtf8(ResGeneral::get_YourEODirectoryIsInvalid());
        };
    if (!services.ClientVersionInvalidText)
        services.ClientVersionInvalidText = [] {
            return Utf::ToUtf8(ResGeneral::get_YourEOClientVersionIsInvalid());
        };
    if (!services.ShowErrorMessage)
        services.ShowErrorMessage = [](const std::string& text) { Client::ShowErrorMessage(text); };
    if (!services.LaunchBrowser)
        services.LaunchBrowser = [](std::string_view address) { PlatformHelper::LaunchBrowser(address); };
    if (!services.RunClient)
        services.RunClient = [](UnmanagedAssistantHost* host) { Client::Run(host); };
    return services;
}

// The last argument, 1, makes setenv overwrite a value inherited from the environment.
void SetVariable(const char* name, const char* value) {
    ::setenv(name, value, 1);
}

// PATH gains the plug-in folder once, with the system's separator.
void AddPluginsToPath() {
    const std::string plugins = (CRVEnviroment::ProgramFolder() / "Data" / "Plugins").string();
    const char* current = std::getenv("PATH");
    std::string path = current ? current : "";
    constexpr char separator = PlatformHelper::IsWindows ? ';' : ':';
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(separator, start);
        if (end == std::string::npos)
            end = path.size();
        // Whole entries are compared, so a longer folder that merely starts with the plug-in path
        // does not count as present.
        if (std::string_view(path).substr(start, end - start) == plugins)
            return;
        start = end + 1;
    }
    if (!path.empty())
        path += separator;
    path += plugins;
    SetVariable("PATH", path.c_str());
}

// Has to follow the first argument pass, which fills HighDpi, and come before the client runs. The
// flag travels by environment variable: Client::Run reads FNA_GRAPHICS_ENABLE_HIGHDPI back and
// sets HighDpi from it.
void SetPlatformVariables() {
    if (CRVEnviroment::HighDpi)
        SetVariable("FNA_GRAPHICS_ENABLE_HIGHDPI", "1");
    SetVariable("FNA3D_D3D11_FORCE_BITBLT", "1");
    SetVariable("FNA3D_BACKBUFFER_SCALE_NEAREST", "1");
    SetVariable("FNA3D_OPENGL_FORCE_COMPATIBILITY_PROFILE", "1");
    SetVariable("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1");
    AddPluginsToPath();
}

// Settings::Current gets a new record whether the load succeeds or not, so references into the
// earlier one must not be used afterwards, and the second argument pass has to apply the arguments
// again.
void LoadSettingsFile() {
    const std::filesystem::path path = Settings::GetSettingsFilepath();
    std::error_code error;
    // With no file yet, the record filled by the first argument pass is saved, so that the load
    // below has something to read. An error from exists gives false and takes the same way.
    if (!std::filesystem::exists(path, error))
        Settings::Current->Save();

    // A file that does not load is set aside as .bad by TryLoad.
    if (auto loaded = ConfigurationResolver::TryLoad(path, SettingsJsonContext::get_Settings(), true)) {
        Settings::Current = std::make_shared<Settings>(std::move(*loaded));
        return;
    }
    // The fallback is a fresh default record, saved before the second argument pass writes into
    // it.
    Settings::Current = std::make_shared<Settings>();
    Settings::Current->Save();
}

void ChooseLanguage(Settings& settings, const Bootstrap::Services& services) {
    // A throw, no answer or a blank answer from the system all end in ENU, so Language is not
    // blank after this. A code that is already filled in is not checked here; ApplyLanguage
    // receives it next.
    if (IsEmptyOrWhiteSpace(settings.Language)) {
        Log::Trace("language is not set. Trying to get the OS language.");
        std::optional<std::string> language;
        try {
            language = services.OsLanguage();
        } catch (const std::exception& e) {
            Log::Error(std::string("Cannot read the OS language: ") + e.what());
        }
        if (!language || IsEmptyOrWhiteSpace(*language)) {
            Log::Warn("cannot read the OS language. Rolled back to ENU");
            language = "ENU";
        }
        settings.Language = *language;
    }
    Log::Trace("language set: '" + settings.Language + "'");
}

// The file is looked up as every data file is: in any letter case.
bool HasTileData(const std::filesystem::path& folder) {
    // The error_code overloads answer false where the plain ones would throw, so an unreadable
    // folder counts as one without data. The folder test comes first, so a missing folder is not
    // searched.
    std::error_code error;
    return std::filesystem::is_directory(folder, error) &&
           std::filesystem::is_regular_file(
               EOFileManager::FindIgnoringCase(folder / "tiledata.mul", "tiledata.mul"), error);
}

// True when the settings' version, or failing it client.exe's, is valid.
bool CheckClientVersion(Settings& settings, const Bootstrap::Services& services) {
    const ClientVersionHelper::Resolution resolved = ClientVersionHelper::Resolve(
        settings.ClientVersion, settings.EldmoorOnlineDirectory, services.TryParseFromFile);
    if (!resolved.version)
        Log::Error("Invalid client version: " + resolved.exeText);
    return resolved.version.has_value();
}

} // namespace

// Boot copies this record on entry, so replacements have to be set before Boot is called.
Bootstrap::Services& Bootstrap::BootServices() {
    static Services services;
    return services;
}

int Bootstrap::Main(const std::vector<std::string>& args) {
    // Both failed checks give the same exit code, so the code alone does not tell a bad folder
    // from a bad version.
    return Boot(nullptr, args) == BootResult::Closed ? ExitClosed : ExitInvalidGameFiles;
}

Bootstrap::BootResult Bootstrap::Boot(UnmanagedAssistantHost* host, const std::vector<std::string>& args) {
    const Services services = Resolved();

    // 1. The managed set-up may move the working directory: before anything
    //    records the program folder.
    services.Setup->Prepare(args);
    // 2. Numbers and dates are formatted the invariant way everywhere.
    std::locale::global(std::locale::classic());
    // 3.
    Log::Start(255);
    CRVEnviroment::StaticInit();
    // 4.
    DllMap::Init();
    // 5.
    CRVEnviroment::MainThread = std::this_thread::get_id();
    CRVEnviroment::NameCurrentThread("CRV_MAIN_THREAD");
    // 6.
    InstallUnhandledExceptionHandler();
    // 7. First pass: into the default record.
    ReadSettingsFromArgs(args);
    // 8.
    SetPlatformVariables();
    // 9.-11.
    LoadSettingsFile();
    // An older version's password in settings.json moves into the secret
    // store before anything reads the settings.
    if (!Settings::Current->Password.empty()) {
        // Comes before the second argument pass, which would otherwise put a -password value,
        // meant for this run only, into the field that is moved to the store here.
        Settings& loaded = *Settings::Current;
        SecretStore& store = services.PasswordStore ? *services.PasswordStore : SavedPassword::DefaultStore();
        SavedPassword::MoveOldEntry(store, loaded.Username, loaded.Password, [&loaded] { loaded.Save(); });
    }
    // 12. Arguments win over the file.
    ReadSettingsFromArgs(args);

    // Bound only now, after LoadSettingsFile has put the new record in place; a reference taken
    // earlier would point into the replaced one.
    Settings& settings = *Settings::Current;
    // 13.-15.
    ChooseLanguage(settings, services);
    // Has to come before the checks, whose error texts are fetched in the interface language. The
    // argument is a reference, so a normalised code goes back into the settings.
    services.ApplyLanguage(settings.Language);
    services.Setup->Apply(settings);
    // 16.
    if (IsEmptyOrWhiteSpace(settings.EldmoorOnlineDirectory))
        settings.EldmoorOnlineDirectory = CRVEnviroment::ProgramFolder().string();
    // 17.-18. The version is checked even when the folder failed.
    const bool folderValid =
        services.Setup->get_Managed() || HasTileData(std::filesystem::path(settings.EldmoorOnlineDirectory));
    const bool versionValid = CheckClientVersion(settings, services);

    BootResult result = BootResult::Closed;
    if (!folderValid || !versionValid) {
        // 19. The folder's text wins when both failed.
        result = !folderValid ? BootResult::InvalidGameFolder : BootResult::InvalidClientVersion;
        services.ShowErrorMessage(!folderValid ? services.GameFolderInvalidText()
                                               : services.ClientVersionInvalidText());
        services.LaunchBrowser(WebAddress());
    } else {
        // 20.
        if (settings.ForceDriver == 1)
            SetVariable("FNA3D_FORCE_DRIVER", "OpenGL");
        else if (settings.ForceDriver == 2)
            SetVariable("FNA3D_FORCE_DRIVER", "Vulkan");
        // 21.-22.
        services.RunClient(host);
        // Reached only when RunClient returns: a failed check does not come here, and an exception
        // from the client leaves Boot before it.
        services.Setup->AfterExit();
    }
    // 23.
    Log::Trace("Closing...");
    return result;
}

// ---------------------------------------------------------------------------
// Crash handler

namespace {

std::atomic<bool> crashing{false};

[[noreturn]] void OnTerminate() {
    // One report per process: a second thread that fails meanwhile waits for
    // the first to end the process.
    if (crashing.exchange(true)) {
        // pause returns after a handled signal, so the loop puts the thread back to sleep.
        for (;;)
            ::pause();
    }
    std::vector<std::string> frames;
    try {
        frames = CrashReport::CaptureStack(__builtin_return_address(0));
    } catch (...) {
        // The report goes out without frames.
    }
    // current_exception is null when std::terminate was called without an exception being handled,
    // as when a joinable std::thread is destroyed; the report is then asked for with a null
    // pointer.
    Bootstrap::OnUnhandledException(std::current_exception(), std::move(frames));
    // _Exit runs no static destructors or atexit handlers, which could fail again in a broken
    // process while other threads still run. It need not write out stdio buffers either, so
    // standard output is flushed first.
    std::fflush(stdout);
    std::_Exit(Bootstrap::ExitUnhandledFailure);
}

} // namespace

// The terminate handler is one for the whole process, so it also covers threads started later and
// replaces a handler set before.
void Bootstrap::InstallUnhandledExceptionHandler() {
    std::set_terminate(OnTerminate);
}

// The overload called here is noexcept, so the catch is reached when taking the stack fails; the
// report is then made without frames.
std::optional<std::filesystem::path> Bootstrap::OnUnhandledException(std::exception_ptr error) noexcept {
    try {
        return OnUnhandledException(error, CrashReport::CaptureStack());
    } catch (...) {
        return OnUnhandledException(error, std::vector<std::string>{});
    }
}

std::optional<std::filesystem::path>
Bootstrap::OnUnhandledException(std::exception_ptr error, std::vector<std::string> frames) noexcept {
    try {
        CrashReport::Facts facts;
        facts.version = CRVEnviroment::Version();
        facts.time = Clock::WallTime();
        facts.threadName = CRVEnviroment::CurrentThreadName();
        // Holding its own shared pointer keeps the settings record alive while the report is
        // built, even if Settings::Current is given another one meanwhile.
        facts.settings = std::atomic_load(&Settings::Current);
        facts.exceptionText = CrashReport::DescribeException(error, frames);
        const std::string text = CrashReport::Build(facts);
        // Logged before the file is written, so the exception's text has already gone to the log
        // if Write fails.
        Log::Panic(facts.exceptionText);
        return CrashReport::Write(text);
    } catch (const std::exception& e) {
        // Written with stdio and not through the log, since Log::Panic is one of the calls inside
        // the try block.
        std::fprintf(stderr, "The crash report could not be written: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "The crash report could not be written\n");
    }
    return std::nullopt;
}
