// Fuzz target: string_dictionary.eop, the packed list of the game's texts.
#include "base/clilocs/StringDictionaryLoader.h"
#include "base/data/EOFileManager.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <stdexcept>

// Parts: string_dictionary.eop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("string_dictionary.eop", input.Part(0));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    StringDictionaryLoader dictionary(manager);
    try {
        dictionary.Load();
    } catch (const std::runtime_error&) {
        return 0; // a damaged container: "Bad eop file"
    }
    // Each text takes at least its 2-byte length in the unpacked data, which
    // cannot be larger than 1032 times the whole file.
    Fuzz::Require(dictionary.get_Strings().size() <= (input.Part(0).size() * 1032 + 1024) / 2,
                  "no more texts than the data can hold");
    dictionary.Dispose();
    return 0;
}
