// Fuzz target: speech.mul, the speech keywords, and the keyword match of a spoken sentence.
#include "base/clilocs/SpeechesLoader.h"
#include "core/Utf.h"
#include "base/data/EOFileManager.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

// Parts: speech.mul, the sentence (UTF-8).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("speech.mul", input.Part(0));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    SpeechesLoader speeches(manager);
    speeches.Load();
    // A mutation can put any bytes here, so the sentence need not be valid UTF-8; without a second
    // part it is empty.
    const std::u16string sentence = Utf::ToUtf16(input.Text(1));
    const auto keywords = speeches.GetKeywords(sentence);
    // Starts at 1, so no match or a single one passes. Equal ids may follow each other: 5, 5, 9
    // holds, 9, 5 does not.
    for (std::size_t i = 1; i < keywords.size(); ++i)
        Fuzz::Require(keywords[i - 1].KeywordID <= keywords[i].KeywordID, "matches are sorted by id");
    // Bounds the total only, by the number of loaded entries.
    Fuzz::Require(keywords.size() <= speeches.get_Speech().size(), "each entry matches at most once");
    speeches.Dispose();
    return 0;
}
