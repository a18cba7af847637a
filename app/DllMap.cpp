// The native library name map of the game framework, read from FNA.dll.config.
#include "app/DllMap.h"

#include <climits>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "config/CRVEnviroment.h"
#include "core/Log.h"
#include "core/PlatformHelper.h"

namespace {

constexpr const char* ConfigName = "FNA.dll.config";

// Empty text counts as blank, since the loop then finds nothing to reject. The range from '\t' to
// '\r' covers tab, line feed, vertical tab, form feed and carriage return.
bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && !(c >= '\t' && c <= '\r'))
            return false;
    return true;
}

// The error_code overload turns a failed lookup into false instead of an exception; a folder of
// that name does not count either.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

// A substring test, flipped by a leading "!". For the value "linux", "linux,osx" contains it and
// is not negated, so it fits; "!osx" does not contain it and is negated, so it fits too; "!linux"
// fails. Empty text admits no value except an empty one.
bool DllMap::Admits(std::string_view text, std::string_view value) {
    const bool contains = text.find(value) != std::string_view::npos;
    const bool negated = text.starts_with('!');
    return contains != negated;
}

bool DllMap::ReadMap(std::string_view xml, const Platform& platform) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        Log::Error(std::string("DllMap: ") + ConfigName + " is not well-formed XML (" + parsed.description() +
                   "); native libraries keep their own names");
        return false;
    }

    // The search stops at the first dllentry, so one document gives at most one warning. The
    // dllmap elements are still read.
    if (document.find_node(
            [](const pugi::xml_node& node) { return std::string_view(node.name()) == "dllentry"; }))
        Log::Warn("DllMap: function remapping is not supported; dllentry elements are ignored");

    const struct {
        const char* attribute;
        const std::string& value;
    } tests[] = {{"os", platform.name}, {"cpu", platform.architecture}, {"wordsize", platform.wordSize}};

    // Document order: the first fitting entry of a name wins.
    for (const pugi::xpath_node& found : document.select_nodes("//dllmap")) {
        const pugi::xml_node element = found.node();
        bool fits = true;
        // An absent attribute sets no condition. One that is present must admit its value, and all
        // three tests have to pass.
        for (const auto& test : tests) {
            const pugi::xml_attribute attribute = element.attribute(test.attribute);
            if (attribute && !Admits(attribute.value(), test.value))
                fits = false;
        }
        if (!fits)
            continue;
        const pugi::xml_attribute dll = element.attribute("dll");
        const pugi::xml_attribute target = element.attribute("target");
        if (!dll || !target || IsBlank(dll.value()) || IsBlank(target.value()))
            continue;
        // try_emplace leaves an existing name alone. Map is not cleared here, so entries from an
        // earlier document also win over this one's.
        Map.try_emplace(dll.value(), target.value());
    }
    return true;
}

void DllMap::Init() {
    Init(BaseDirectory(), RunningPlatform());
}

void DllMap::Init(const std::filesystem::path& baseDirectory, const Platform& platform) {
    if (!CRVEnviroment::IsUnix)
        return;

    std::filesystem::path config = baseDirectory / ConfigName;
    if (!Exists(config)) {
        // The resources folder of an application bundle.
        std::error_code error;
        // Dropping the ".." by text alone turns "/x/Contents/MacOS" into
        // "/x/Contents/Resources/FNA.dll.config"; symbolic links are not resolved.
        config = std::filesystem::absolute(baseDirectory / ".." / "Resources" / ConfigName, error)
                     .lexically_normal();
        if (error || !Exists(config))
            return;
    }

    std::ifstream file(config, std::ios::binary);
    if (!file.is_open()) {
        Log::Error("DllMap: cannot read " + config.string());
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();

    if (!ReadMap(text.str(), platform))
        return;
    // Reached for any well-formed file, even when no entry fitted; mapAndLoad then passes names
    // through unchanged.
    resolverInstalled_ = true;
}

Native::Handle DllMap::Load(std::string_view name) {
    if (resolverInstalled_)
        return mapAndLoad(name);
    return LoadByName(std::string(name), {});
}

// One exact, case-sensitive lookup: the target is not looked up again, so entries do not chain.
Native::Handle DllMap::mapAndLoad(std::string_view name, const std::filesystem::path& searchPath) {
    std::string file(name);
    if (auto it = Map.find(file); it != Map.end())
        file = it->second;
    return LoadByName(file, searchPath);
}

// Tries up to three places in turn and returns the first handle: the search folder, the name as
// given, then the decorated name. Null means that none of them loaded.
Native::Handle DllMap::LoadByName(const std::string& name, const std::filesystem::path& searchPath) {
    if (name.empty())
        return nullptr;
    // A name with a slash is already a path, so the search folder is not put before it.
    if (!searchPath.empty() && name.find('/') == std::string::npos)
        if (Native::Handle handle = Native::LoadLibrary(searchPath / name))
            return handle;
    if (Native::Handle handle = Native::LoadLibrary(name))
        return handle;
    // A bare name such as "SDL2": the system's own file name for it.
    if (name.find('/') == std::string::npos && !name.starts_with("lib"))
        return Native::LoadLibrary("lib" + Native::MapLibraryName(name));
    return nullptr;
}

std::string DllMap::getPlatformName() {
#if defined(__APPLE__)
    return "osx";
#else
    return "linux";
#endif
}

DllMap::Platform DllMap::RunningPlatform() {
#if defined(__x86_64__) || defined(_M_X64)
    const char* architecture = "x64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    const char* architecture = "arm64";
#elif defined(__i386__) || defined(_M_IX86)
    const char* architecture = "x86";
#elif defined(__arm__)
    const char* architecture = "arm";
#else
    const char* architecture = "unknown";
#endif
    // The word size comes from the pointer: 8 bytes times 8 bits gives "64". The architecture is
    // the one the program was compiled for.
    return {getPlatformName(), architecture, std::to_string(sizeof(void*) * CHAR_BIT)};
}

std::filesystem::path DllMap::BaseDirectory() {
    return PlatformHelper::ExecutableFolder().value_or(CRVEnviroment::ProgramFolder());
}

void DllMap::ResetForTests() {
    Map.clear();
    resolverInstalled_ = false;
}
