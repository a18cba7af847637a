// The file manager of the art loader tests over a scratch game folder.
#pragma once

#include "base/data/EOFileManager.h"
#include "support/GameDataWriter.h"

#include <filesystem>
#include <memory>

// A manager over the folder; `packed` makes it a packed-era installation (7.0.0.0 with MainMisc.eop).
inline std::unique_ptr<EOFileManager> ManagerOf(const std::filesystem::path& dir, bool packed = false) {
    if (packed)
        TestSupport::GameDataWriter::WriteFile(dir / "MainMisc.eop", TestSupport::GameDataWriter::Bytes{0});
    return std::make_unique<EOFileManager>(packed ? 0x07000000 : 0x06000000, dir, EOFilesOverrideMap(""));
}
