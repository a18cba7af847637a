// Fuzz target: the packed data container (header, block chain, slots) and its numbered table.
#include "base/files/EOFileEop.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <stdexcept>

// Parts: the container, the choice ('X' items carry a width and height).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const auto path = folder.Write("Container.eop", input.Part(0));

    Fuzz::FuzzLog log;
    EOFileEop file(path, "build/gumpartlegacymul/{0:D8}.tga", input.Byte(1) == 'X');
    try {
        file.FillEntries();
    } catch (const std::runtime_error&) {
        // "Bad eop file", a name found twice, or an item header past the end.
        Fuzz::Require(file.get_Entries().empty(), "a refused container has no table");
        return 0;
    }
    const auto slots = (input.Part(0).size() / 34) + 1;
    Fuzz::Require(file.get_Hashes().size() <= slots, "no more items than the file has room for");
    Fuzz::Require(file.get_Entries().size() >= 65535, "the numbered table has its least size");
    for (std::int32_t i = 0; i < 128; ++i)
        file.GetValidRefEntry(i);
    file.Dispose();
    return 0;
}
