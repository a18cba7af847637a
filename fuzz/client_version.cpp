// Fuzz target: the version resource of client.exe and the client version texts.
#include "base/files/ClientVersionHelper.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

// Parts: client.exe, a version text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    const auto path = folder.Write("client.exe", input.Part(0));

    Fuzz::FuzzLog log;
    // A marker that is not empty: a failed parse that left the text alone would be caught by the
    // check in the else branch.
    std::string text = "untouched";
    if (ClientVersionHelper::TryParseFromFile(path, text)) {
        // "major.minor.build.private", four 16-bit numbers.
        std::size_t dots = 0;
        // Starts false for an empty text, since the loop would find no wrong character in it.
        bool digits = !text.empty();
        for (const char c : text) {
            dots += c == '.' ? 1 : 0;
            digits = digits && (c == '.' || (c >= '0' && c <= '9'));
        }
        // The longest version is 65535.65535.65535.65535: four numbers of five digits and three
        // dots, 4 x 5 + 3 = 23 characters.
        Fuzz::Require(dots == 3 && digits && text.size() <= 23, "a read version is four numbers");
    } else {
        Fuzz::Require(text.empty(), "the text is emptied when the file has no version");
    }
    // Starts at 1 so that a refusal has to write the 0 itself; with 0 here the check below could
    // not fail.
    std::uint32_t version = 1;
    if (!ClientVersionHelper::IsClientVersionValid(input.Text(1), version))
        Fuzz::Require(version == 0, "version is 0 when the text is not a version");
    return 0;
}
