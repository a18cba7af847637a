// Packing and checking client version texts, and reading the version of client.exe.
//
// The packed version is major << 24 | minor << 16 | build << 8 | revision.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ClientVersionHelper {
public:
    // "7.0.50.0", "7.0.50" or "5.0.9a" (a letter after a three-part version is
    // the revision: a 0 ... z 25, any other letter 26). version is 0 when false.
    [[nodiscard]] static bool IsClientVersionValid(std::string_view text, std::uint32_t& version);

    // The file version of the executable's version resource as
    // "major.minor.build.private"; text is emptied when false.
    [[nodiscard]] static bool TryParseFromFile(const std::filesystem::path& path, std::string& text);

    // Reads the version text of a client.exe; TryParseFromFile unless a test gives another.
    using FileParser = std::function<bool(const std::filesystem::path& clientExe, std::string& text)>;
    struct Resolution {
        // Nothing when neither the given text nor client.exe holds a valid version.
        std::optional<std::uint32_t> version;
        // What client.exe gave; empty when it was not read or held nothing.
        std::string exeText;
    };
    // The one resolution of the configured version: the text's own version
    // when it is valid; otherwise, after the warning "Client version [<text>]
    // is invalid, let's try to read the client.exe", the version of the game
    // folder's client.exe, whose text then replaces `text` (with the trace
    // "Found a valid client.exe [<text> - <version>]"). The caller reports a
    // failure in its own words.
    static Resolution Resolve(std::string& text, const std::filesystem::path& gameFolder,
                              const FileParser& parse = {});
};
