// The native library name map of the game framework, read from FNA.dll.config.
//
// The file is the XML map of dllmap elements (dll, target, os, cpu,
// wordsize). Entries whose os, cpu and wordsize fit the running system map
// a library name as the framework asks for it to the file that is loaded in
// its place; the first fitting entry of a name wins.
//
// The framework's own libraries (SDL2, GL, FAudio) are linked when the
// program is built, so the map changes nothing for them; it applies only to
// libraries loaded by name through Load.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/Native.h"

class DllMap {
public:
    // What entries are compared against.
    struct Platform {
        std::string name;         // "linux", "osx"
        std::string architecture; // "x64", "arm64"
        std::string wordSize;     // "64"
    };

    static inline std::unordered_map<std::string, std::string> Map;

    // Reads FNA.dll.config beside the executable, else in the application
    // bundle's Resources folder, and installs the resolver. Without a file
    // there is no map and no resolver. Does nothing outside Unix systems.
    static void Init();
    // The same for a given program folder and platform (tests).
    static void Init(const std::filesystem::path& baseDirectory, const Platform& platform);
    // Adds the fitting entries of one map document to Map; false (and an
    // Error line) when the text is not well-formed XML.
    static bool ReadMap(std::string_view xml, const Platform& platform);
    // Whether one os, cpu or wordsize text admits the value: it contains the
    // value and does not start with "!", or starts with "!" and does not.
    static bool Admits(std::string_view text, std::string_view value);

    // Whether Init installed mapAndLoad as the framework's library resolver.
    static bool ResolverInstalled() { return resolverInstalled_; }
    // The framework's loader: through mapAndLoad when installed, else the
    // name as asked.
    static Native::Handle Load(std::string_view name);
    // Loads `name`, or the file the map names in its place, by the system's
    // ordinary search rules (the search path first when one is given).
    static Native::Handle mapAndLoad(std::string_view name, const std::filesystem::path& searchPath = {});
    // The map's own name of the running system.
    static std::string getPlatformName();
    static Platform RunningPlatform();
    // The folder of the running executable.
    static std::filesystem::path BaseDirectory();

    static void ResetForTests();

private:
    static Native::Handle LoadByName(const std::string& name, const std::filesystem::path& searchPath);
    static inline bool resolverInstalled_ = false;
};
