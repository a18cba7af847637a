// Fuzz target: the override file that maps data-file names to other paths.
#include "base/data/EOFileManager.h"
#include "base/files/EOFilesOverrideMap.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

// Parts: the override file, a name to look up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const auto path = folder.Write("overrides.txt", input.Part(0));

    Fuzz::FuzzLog log;
    EOFilesOverrideMap map(path);
    map.Load();
    std::filesystem::path found;
    (void)map.TryGetValue(input.Text(1), found);
    EOFileManager manager(0x07000000, folder.Path(), std::move(map));
    manager.GetEOFilePath(input.Text(1));
    manager.GetEOFilePath("art.mul");
    return 0;
}
