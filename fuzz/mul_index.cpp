// Fuzz target: a MUL data file with its index of 12-byte records, and one that is its own index.
#include "base/files/EOFileMul.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"

#include <cstring>

// Parts: the data file, the index file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const auto dataPath = folder.Write("data.mul", input.Part(0));
    const auto indexPath = folder.Write("dataidx.mul", input.Part(1));
    const auto& index = input.Part(1);

    EOFileMul file(dataPath, indexPath);
    file.FillEntries();
    // The division drops an unfinished last record: 30 index bytes must give 2 entries. This check
    // also keeps the copies below inside the index, since n stays under size / 12.
    Fuzz::Require(file.get_Entries().size() == index.size() / 12, "one entry per whole index record");
    for (std::size_t n = 0; n < file.get_Entries().size(); ++n) {
        const EOFileIndex& entry = file.get_Entries()[n];
        std::uint32_t offset = 0;
        std::int32_t length = 0;
        // The offset is the first four bytes of a record and the length the next four, so record 2
        // is read at bytes 24 and 28. Copying avoids a misaligned read.
        std::memcpy(&offset, index.data() + n * 12, 4);
        std::memcpy(&length, index.data() + n * 12 + 4, 4);
        Fuzz::Require(entry.Offset == offset && entry.Length == length, "an entry is its record");
        const EOFileIndex& valid = file.GetValidRefEntry(static_cast<std::int32_t>(n));
        Fuzz::Require(valid.IsValid() || valid.Length == 0, "an invalid entry reads as the empty one");
    }
    // Indexes on both sides of the table must be survivable; the results are not looked at.
    file.GetValidRefEntry(-1);
    file.GetValidRefEntry(0x7FFFFFFF);
    file.Dispose();

    // Opened without an index path, the data file's own bytes are counted as 12-byte records.
    EOFileMul alone(dataPath);
    alone.FillEntries();
    Fuzz::Require(alone.get_Entries().size() == input.Part(0).size() / 12,
                  "a file without index is its own index");
    alone.Dispose();
    return 0;
}
