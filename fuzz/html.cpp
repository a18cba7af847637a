// Fuzz target: the HTML subset of server texts (tags, colours, links, page settings) through layout and
// rendering.
#include "core/Utf.h"
#include "base/data/EOFileManager.h"
#include "base/fonts/FontsLoader.h"
#include "support/FontFiles.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"
#include "support/TextChecks.h"

// Parts: the HTML text (UTF-8), the Unicode glyph bytes, the layout (width u16, style u16).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    // No bytes are given for fonts.mul; the calls below use the Unicode side of the loader.
    Fuzz::WriteFontFiles(folder, {}, input.Part(1));
    const std::u16string text = Utf::ToUtf16(input.Text(0));
    const auto& layout = input.Part(2);
    const auto at = [&](std::size_t i) { return i < layout.size() ? layout[i] : std::uint8_t{0}; };
    // Width 0 to 8191 and ten style bits; bytes missing from the layout count as 0.
    const std::int32_t width = at(0) | (at(1) & 0x1F) << 8;
    const auto style = static_cast<FontStyle>((at(2) | at(3) << 8) & 0x3FF);

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    FontsLoader fonts(manager);
    fonts.Load();
    // Stays on for every call down to the matching set_HtmlMode(false), so the measuring calls at
    // the end also run in this mode.
    fonts.set_HtmlMode(true);

    std::vector<HTMLChar> parsed;
    std::vector<std::u16string> links;
    // Goes in as the length of the text and comes back as the number of visible characters, so it
    // cannot be const and is checked after the call.
    auto count = static_cast<std::int32_t>(text.size());
    // Empties the log so that the count below covers this one parse and nothing logged while
    // loading.
    log.Clear();
    fonts.GetHTMLData(parsed, 0, text, count, TEXT_ALIGN_TYPE::Left, style, &links);
    Fuzz::Require(count >= 0 && static_cast<std::size_t>(count) <= text.size(),
                  "the visible characters are no more than the text's");
    // Checked before the text is generated, since further work on the same text could log the
    // warning again and break the limit of one.
    Fuzz::Require(log.Starting("HTML: more than ") <= 1,
                  "tags past the depth limit give one warning a parse");

    // Has to run before the margins are read, so that the check covers what the page settings of
    // this text left in the loader.
    const FontInfo info = fonts.GenerateUnicode(0, text, 0xFFFF, 0, width, TEXT_ALIGN_TYPE::Left, style, 0);
    Fuzz::CheckRendered(info);
    // Both ends are allowed: 0 and 4,096 pass, while -1 and 4,097 fail.
    const auto margin = [](std::int32_t m) { return m >= 0 && m <= FontsLoader::MaxTextureSize; };
    Fuzz::Require(margin(fonts.get_LeftMargin()) && margin(fonts.get_TopMargin()) &&
                      margin(fonts.get_RightMargin()) && margin(fonts.get_BottomMargin()),
                  "page margins stay within 0 to 4,096");
    fonts.GetInfoHTML(0, text, static_cast<std::int32_t>(text.size()), TEXT_ALIGN_TYPE::Left, style, width);
    fonts.GetWidthUnicode(0, text);
    fonts.GetHeightUnicode(0, text, width, TEXT_ALIGN_TYPE::Left, style);
    // Asks for the caret at the very end, one past the last character, counted in the raw text
    // with its tags.
    fonts.GetCaretPosUnicode(0, text, static_cast<std::int32_t>(text.size()), width, TEXT_ALIGN_TYPE::Left,
                             style);
    fonts.set_HtmlMode(false);
    fonts.Dispose();
    return 0;
}
