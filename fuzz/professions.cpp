// Fuzz target: Prof.txt, the professions of character creation, through the profession loader.
#include "base/clilocs/ProfessionLoader.h"
#include "base/data/EOFileManager.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

// Parts: Prof.txt.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One folder serves all inputs; each run writes Prof.txt anew before the manager is made.
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("Prof.txt", input.Part(0));

    Fuzz::FuzzLog log;
    // The override map is empty, so no file name is led away from the folder.
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    ProfessionLoader professions(manager);
    professions.Load();
    const auto& list = professions.get_Professions();
    // Must hold for an empty or broken Prof.txt too, since the entry does not come from the file.
    // The emptiness test stands before back().
    Fuzz::Require(!list.empty() && list.back().first && list.back().first->Name == u"Advanced",
                  "the built-in Advanced entry comes last");
    for (const auto& [entry, members] : list) {
        Fuzz::Require(entry != nullptr, "every top-level entry is there");
        // Only entries with a member list are walked.
        if (members)
            for (const auto& member : *members)
                Fuzz::Require(member != nullptr, "every member of a category is there");
    }
    professions.Dispose();
    return 0;
}
