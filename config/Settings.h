// The program settings of the run and their file, settings.json.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/Point2.h"

class Settings {
public:
    // The login server used until settings.json or the command line names another.
    static constexpr const char* DefaultIP = "login.vesmarshard.com";
    // The first entry of the interface-language list; kept here until the
    // language tables are in place.
    static constexpr const char* DefaultLanguage = "PTB";
    static constexpr std::int32_t DefaultConnectTimeoutMs = 15000;
    static constexpr std::int32_t MinConnectTimeoutMs = 1000;
    static constexpr std::int32_t MaxConnectTimeoutMs = 120000;

    // Fields in file order (the order of settings.json's keys).
    std::string Username;
    // In memory only: settings.json always gets an empty "password" (the saved
    // password lives in the protected store).
    std::string Password;
    std::string IP = DefaultIP;
    std::uint16_t Port = 2593;
    bool IgnoreRelayIp = false;
    std::string EldmoorOnlineDirectory;
    std::string ProfilesPath;
    std::string ClientVersion = "7.0.50.0";
    std::string Language = DefaultLanguage;
    std::string VoiceInputDevice;
    std::string VoiceOutputDevice;
    std::uint16_t LastServerNum = 1;
    std::string LastServerName;
    std::int32_t FPS = 60;
    float ScreenScale = 1.0f;
    std::optional<Point2> WindowPosition;
    std::optional<Point2> WindowSize;
    bool IsWindowMaximized = true;
    bool SaveAccount = false;
    bool AutoLogin = false;
    bool Reconnect = false;
    std::int32_t ReconnectTime = 1;
    bool LoginMusic = true;
    std::int32_t LoginMusicVolume = 70;
    bool FixedTimeStep = true;
    bool RunMouseInASeparateThread = true;
    std::uint8_t ForceDriver = 0;
    bool UseVerdata = false;
    std::optional<std::string> MapsLayouts;
    std::uint8_t Encryption = 1;
    std::optional<std::vector<std::string>> Plugins = std::vector<std::string>{"./Assistant/Reriv.dll"};
    std::optional<std::string> OverrideFile;
    // The data file of the ciphers' protocol constants; empty: none, and the
    // cipher kinds that need them refuse to connect.
    std::string CipherTablesPath;
    // How long a connect may wait; see ConnectTimeout for the range used.
    std::int32_t ConnectTimeoutMs = DefaultConnectTimeoutMs;

    // The record of the run; a default record until start-up replaces it.
    static inline std::shared_ptr<Settings> Current = std::make_shared<Settings>();
    // Set by "-settings" or by the managed set-up; absent by default.
    static inline std::optional<std::filesystem::path> PathOverride;

    // The override when absolute; else the program folder joined with the
    // override, or with "settings.json" when there is no (or an empty) override.
    static std::filesystem::path GetSettingsFilepath();

    // Writes a copy of the record to the settings path: the account only while
    // SaveAccount is set, never the password, never the profiles root. The
    // record itself is not changed.
    void Save() const;
    // The copy that Save writes.
    Settings ForFile() const;
    // ConnectTimeoutMs within MinConnectTimeoutMs..MaxConnectTimeoutMs: a
    // hand-edited 0 or a huge value must neither fail every connect at once
    // nor hang the login screen.
    std::chrono::milliseconds ConnectTimeout() const;

    friend bool operator==(const Settings&, const Settings&) = default;
};
