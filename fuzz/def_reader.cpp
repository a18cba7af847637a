// Fuzz target: the reader of the game's ".def" tables (art.def, gump.def, TexTerr.def and the others).
#include "base/io/DefReader.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <stdexcept>

// Parts: the file, the reads (one byte each).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const auto path = folder.Write("table.def", input.Part(0));
    const auto& reads = input.Part(1);

    Fuzz::FuzzLog log;
    DefReader reader(path, 1 + input.Byte(2) % 4);
    std::size_t r = 0;
    for (std::int32_t lines = 0; lines < 256 && reader.Next(); ++lines) {
        const std::int32_t parts = reader.get_PartsCount();
        Fuzz::Require(parts >= 0, "a line has a count of tokens");
        for (std::int32_t k = 0; k < 4; ++k, ++r) {
            const std::uint8_t op = r < reads.size() ? reads[r] : static_cast<std::uint8_t>(k);
            switch (op % 3) {
            case 0:
                reader.ReadInt();
                break;
            case 1: {
                const auto group = reader.ReadGroup();
                (void)group;
                break;
            }
            case 2:
                try {
                    reader.ReadGroupInt(op / 3 % 4);
                } catch (const std::runtime_error&) {
                    // "It's not a group", an index past the group or a bad element: documented.
                }
                break;
            }
        }
    }
    reader.Dispose();
    return 0;
}
