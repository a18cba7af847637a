// Packing and checking client version texts, and reading the version of client.exe.
//
// The packed version is major << 24 | minor << 16 | build << 8 | revision.
#pragma once

#include <cstdint>
#include <filesystem>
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
};
