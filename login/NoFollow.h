// File operations of the installer that never act through a symbolic link.
//
// The managed root holds files that the installer deletes and replaces; a
// link placed inside it must not carry a deletion or a write elsewhere.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

class NoFollow {
public:
    // True when `target` lies below `base` and none of the folders between
    // them (`base` itself excluded, the target's own folder included) is a
    // symbolic link or missing from the way as a folder. The target itself
    // may be anything: deleting a link removes only the link.
    static bool IsLinkFree(const std::filesystem::path& base, const std::filesystem::path& target);

    // Deletes a file or a symbolic link, never a folder. A missing file is no
    // failure; false with `error` set on any other.
    static bool RemoveFile(const std::filesystem::path& path, std::error_code& error);

    // Deletes a folder and everything in it without following links (a link
    // inside is removed, its target is left); a link to a folder in place of
    // the folder is removed as a link. Anything that is not a folder is left;
    // a missing folder is no failure.
    static bool RemoveTree(const std::filesystem::path& path, std::error_code& error);

    // Writes `text` to a new file at `path` (a leftover file or link of that
    // name is removed first, never written through) and flushes it to disk.
    // Throws std::filesystem::filesystem_error; a half-written file is removed.
    static void WriteNewFile(const std::filesystem::path& path, std::string_view text);
};
