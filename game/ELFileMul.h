// EldmoorLive::ELFileMul: one live copy of a map, staidx or statics file, read through a shared mapping and
// written in place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "base/files/EOFile.h"
#include "game/EldmoorLive.h"

class EldmoorLive::ELFileMul : public EOFile {
public:
    // Opens an existing copy for reading and writing; a symbolic link is not
    // followed. Throws std::filesystem::filesystem_error when it cannot.
    static std::unique_ptr<ELFileMul> Open(ELMapLoader& owner, const std::filesystem::path& path);

    ELFileMul(ELMapLoader& owner, const std::filesystem::path& path, int descriptor);

    FileReader& get_Reader() { return *this; }

    // Writes the bytes at the position from the start; the view follows when
    // the file grew. Throws std::system_error when the write fails.
    void WriteArray(std::uint64_t position, std::span<const std::uint8_t> bytes);

    // Closes the copy, then disposes the installed map loader.
    void Dispose() override;

private:
    ELMapLoader& owner_;
};
