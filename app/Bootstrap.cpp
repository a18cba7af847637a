// Start-up entry points: the command-line keys for now.
#include "app/Bootstrap.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "app/CRVEnviroment.h"
#include "app/Settings.h"
#include "base/Log.h"
#include "base/Unicode.h"
#include "base/Utf.h"

namespace {

std::string Lower(std::string_view text) {
    return Utf::ToUtf8(Unicode::ToLower(Utf::ToUtf16(text)));
}
std::string Upper(std::string_view text) {
    return Utf::ToUtf8(Unicode::ToUpper(Utf::ToUtf16(text)));
}

bool IsEmptyOrWhiteSpace(std::string_view text) {
    for (char16_t unit : Utf::ToUtf16(text))
        if (!Unicode::IsWhiteSpace(unit))
            return false;
    return true;
}

bool IsParseSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsParseSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsParseSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A decimal whole number of I's width: surrounding white space and one
// leading sign allowed; out of range does not parse.
template <typename I>
std::optional<I> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    using Limits = std::numeric_limits<I>;
    if (negative) {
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
    const std::string word = Lower(Trim(text));
    if (word == "true")
        return true;
    if (word == "false")
        return false;
    return std::nullopt;
}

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

Settings& S() {
    return *Settings::Current;
}

std::string StoreLanguage(const std::string& value) {
    static constexpr std::string_view Known[] = {"CHT", "DEU", "ESP", "FRA", "ITA",
                                                 "JPN", "KOR", "PTB", "RUS"};
    const std::string code = Upper(value);
    for (std::string_view known : Known)
        if (code == known)
            return code;
    return "ENU";
}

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

const std::unordered_map<std::string_view, KeyAction>& KeyTable() {
    static const std::unordered_map<std::string_view, KeyAction> table = {
        {"username", [](const std::string&, const std::string& v) { S().Username = v; }},
        {"password",
         [](const std::string&, const std::string& v) {
             auto& encrypt = Bootstrap::Hooks().EncryptPassword;
             S().Password = encrypt ? encrypt(v) : v;
         }},
        {"password_enc", [](const std::string&, const std::string& v) { S().Password = v; }},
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
             if (auto fps = ParseInteger<std::int32_t>(v))
                 S().FPS = std::clamp(*fps, 12, 250);
             else
                 WarnInvalid(k, v);
         }},
        {"reconnect", [](const std::string& k, const std::string& v) { SetBool(S().Reconnect, k, v); }},
        {"reconnect_time",
         [](const std::string&, const std::string& v) {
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
         }},
        {"lastcharname",
         [](const std::string&, const std::string& v) {
             if (auto& hook = Bootstrap::Hooks().SetLastCharacterName)
                 hook(v);
         }},
        {"skiploginscreen", [](const std::string&, const std::string&) { CRVEnviroment::SkipLogin = true; }},
        {"no_server_ping", [](const std::string&, const std::string&) { CRVEnviroment::NoPing = true; }},
        {"debug", [](const std::string&, const std::string&) { CRVEnviroment::DebugMode = true; }},
        {"highdpi", [](const std::string&, const std::string&) { CRVEnviroment::HighDpi = true; }},
        {"profiler",
         [](const std::string& k, const std::string& v) {
             const auto enabled = ParseBool(v);
             if (!enabled) {
                 WarnInvalid(k, v);
                 return;
             }
             if (auto& hook = Bootstrap::Hooks().SetProfilerEnabled)
                 hook(*enabled);
         }},
        {"packetlog",
         [](const std::string&, const std::string&) {
             if (auto& hook = Bootstrap::Hooks().OpenPacketLog)
                 hook();
         }},
    };
    return table;
}

bool IsSecretKey(std::string_view key) {
    return key == "password" || key == "password_enc";
}

// Whether argument i+1 is the value of the key at i, by the walk's rule.
bool IsValue(std::string_view next) {
    return !IsEmptyOrWhiteSpace(next) && !next.starts_with('-');
}

} // namespace

Bootstrap::ArgumentHooks& Bootstrap::Hooks() {
    static ArgumentHooks hooks;
    return hooks;
}

void Bootstrap::ReadSettingsFromArgs(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string argument = Lower(args[i]);
        if (argument.empty() || argument.front() != '-')
            continue;
        const std::string key = argument.substr(1);
        std::string value;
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
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == nullptr || argv[i + 1] == nullptr)
            continue;
        const std::string argument = Lower(argv[i]);
        if (argument.empty() || argument.front() != '-')
            continue;
        if (!IsValue(argv[i + 1]))
            continue;
        if (IsSecretKey(std::string_view(argument).substr(1)))
            std::memset(argv[i + 1], 0, std::strlen(argv[i + 1]));
        ++i; // the value was consumed either way
    }
}
