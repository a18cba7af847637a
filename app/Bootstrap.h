// Start-up entry points: the command-line keys for now.
#pragma once

#include <functional>
#include <string>
#include <vector>

class Bootstrap {
public:
    // Where keys go that belong to parts not wired in yet. Each hook may be
    // empty; the key then only logs its "ARG:" line.
    struct ArgumentHooks {
        // The stored form of a password typed on the command line; without a
        // hook the password is kept as typed (in memory only: settings.json
        // never holds it).
        std::function<std::string(const std::string& password)> EncryptPassword;
        std::function<void(bool enabled)> SetProfilerEnabled;
        // Enables the packet log and opens its file (closing an open one).
        std::function<void()> OpenPacketLog;
        // The forced last-character name of the last-character store.
        std::function<void(const std::string& name)> SetLastCharacterName;
    };
    static ArgumentHooks& Hooks();

    // Applies every key of the argument list (without the program's own path)
    // in order to Settings::Current, CRVEnviroment and the hooks. Unknown keys
    // are ignored; a value that does not parse for a strict key logs a Warning
    // and keeps the previous setting.
    static void ReadSettingsFromArgs(const std::vector<std::string>& args);

    // Overwrites, in the process's own argument memory, the value that follows
    // "-password" or "-password_enc", so that it no longer shows in the
    // process list. Call it after the arguments were copied.
    static void ScrubSecretArguments(int argc, char** argv);
};
