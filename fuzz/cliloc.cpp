// Fuzz target: Cliloc files (plain and block-sorted), Clilocs.txt and Translate with server arguments.
#include "base/clilocs/ClilocLoader.h"
#include "core/Utf.h"
#include "base/data/EOFileManager.h"
#include "base/text/Vesmar.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <algorithm>

// Parts: Cliloc.enu, Cliloc.deu, Clilocs.txt, the arguments (UTF-8, TAB-separated), the number to translate
// (i32).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("Cliloc.enu", input.Part(0));
    folder.Write("Cliloc.deu", input.Part(1));
    folder.Write("Clilocs.txt", input.Part(2));
    const std::u16string arguments = Utf::ToUtf16(input.Text(3));
    const auto& pick = input.Part(4);

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    ClilocLoader clilocs(manager);
    // Asks for the German file only when the input brings one; otherwise the English one is the
    // language loaded.
    clilocs.Load(input.Part(1).empty() ? "enu" : "deu");

    std::vector<std::int32_t> numbers;
    // Little-endian: the bytes 20 A1 07 00 give 0x0007A120, which is 500000. The last byte is
    // widened to unsigned before its shift, because a value of 0x80 or more shifted by 24 would
    // not fit a signed int. With fewer than four bytes no number is picked.
    if (pick.size() >= 4)
        numbers.push_back(static_cast<std::int32_t>(pick[0] | pick[1] << 8 | pick[2] << 16 |
                                                    static_cast<std::uint32_t>(pick[3]) << 24));
    // The picked number comes first and loaded entries fill the list up to 16, which bounds the
    // work however large the table is. The numbers are copied out, so nothing iterates over the
    // entries while Translate runs.
    for (const auto& [number, text] : clilocs.get_Entries()) {
        numbers.push_back(number);
        if (numbers.size() >= 16)
            break;
    }
    for (const std::int32_t number : numbers) {
        // The parity of the number chooses the last argument, so even numbers run with true and
        // odd ones with false.
        const std::u16string translated = clilocs.Translate(number, arguments, number % 2 == 0);
        Fuzz::Require(translated.size() <= ClilocLoader::MaxTranslatedLength,
                      "a translated text stays within its limit");
        clilocs.GetString(number, std::u16string_view(u"fallback"));
    }
    clilocs.TranslatedName(arguments);
    clilocs.Dispose();
    // The source is held outside this function while clilocs is a local that ends here, so it is
    // cleared before returning.
    Vesmar::SetClilocSource(nullptr);
    return 0;
}
