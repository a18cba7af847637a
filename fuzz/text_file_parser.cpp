// Fuzz target: the text-file parser (lines, delimiters, comments, quote pairs) with the settings its callers
// use.
#include "core/Utf.h"
#include "base/io/TextFileParser.h"
#include "support/FuzzCheck.h"
#include "support/FuzzInput.h"

// Parts: the text (UTF-8), the choice of settings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::FuzzInput input(data, size);
    const std::u16string text = Utf::ToUtf16(input.Text(0));
    struct Settings {
        const char16_t* delimiters;
        const char16_t* comments;
        const char16_t* quotes;
    };
    // Prof.txt's, a book's, and odd ones: one quote character, unequal pairs.
    const Settings settings[] = {
        {u" \t,", u"#;", u"\"\""}, {u" ", u"//", u"\"\"()"}, {u"\t", u"", u"'"}, {u" =", u"#", u"[]{}"}};
    const Settings& s = settings[input.Byte(1) % std::size(settings)];

    TextFileParser parser(text, s.delimiters, s.comments, s.quotes);
    std::size_t lines = 0;
    std::int32_t last = -1;
    while (!parser.IsEOF()) {
        parser.ReadTokens(input.Byte(2) % 2 == 0);
        Fuzz::Require(parser.Position() > last, "every ReadTokens moves on");
        last = parser.Position();
        Fuzz::Require(++lines <= text.size() + 1, "no more lines than characters");
    }
    const auto all = parser.GetTokens(text, true);
    std::size_t units = 0;
    for (const auto& token : all)
        units += token.size();
    Fuzz::Require(units <= text.size(), "tokens hold no more than the text");
    return 0;
}
