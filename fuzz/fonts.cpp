// Fuzz target: fonts.mul and a Unicode font, with the text layout and rendering of both kinds.
#include "base/art/HuesLoader.h"
#include "core/Utf.h"
#include "base/data/EOFileManager.h"
#include "base/fonts/FontsLoader.h"
#include "support/FontFiles.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"
#include "support/TextChecks.h"

#include <stdexcept>

// Parts: fonts.mul, the Unicode glyph bytes, the text (UTF-8), the layout
// (width u16, style u16, alignment, font).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    // Both font files have to be in the folder before fonts.Load() runs.
    Fuzz::WriteFontFiles(folder, input.Part(0), input.Part(1));
    const std::u16string text = Utf::ToUtf16(input.Text(2));
    const auto& layout = input.Part(3);
    // A byte past the end of the layout reads as 0, so a short or empty part still gives a full
    // set of settings: width, style, alignment and font 0.
    const auto at = [&](std::size_t i) { return i < layout.size() ? layout[i] : std::uint8_t{0}; };
    // Keeps 13 bits, a width of 0 to 8191. The bytes 2C 21 give 0x2C | 0x01 << 8 = 300, as the
    // mask drops the upper three bits of the second byte.
    const std::int32_t width = at(0) | (at(1) & 0x1F) << 8;
    // The mask keeps the low ten bits, so combinations of style flags are tried, not just single
    // ones.
    const auto style = static_cast<FontStyle>((at(2) | at(3) << 8) & 0x3FF);
    // The remainders bring any byte into range: alignment 0 to 2 here and font 0 to 3 on the next
    // line, so a byte of 7 means 1 and 3.
    const auto align = static_cast<TEXT_ALIGN_TYPE>(at(4) % 3);
    const std::uint8_t font = at(5) % 4;

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    FontsLoader fonts(manager);
    fonts.Load();

    Fuzz::CheckRendered(fonts.GenerateASCII(font, text, 0, width, align, style, 0));
    // The measuring calls get the same text and layout as the rendering above. Their results are
    // dropped, as they only have to return.
    fonts.GetWidthASCII(font, text);
    fonts.GetHeightASCII(font, text, width, align, style);
    fonts.GetInfoASCII(font, text, static_cast<std::int32_t>(text.size()), align, style, width, true, true);
    // The cut may add three dots, so a text of 10 characters may come back with at most 13.
    const std::u16string cutAscii = fonts.GetTextByWidthASCII(font, text, width, true, align, style);
    Fuzz::Require(cutAscii.size() <= text.size() + 3,
                  "a text cut to a width is no longer than the text and dots");
    // Asks for the caret in the middle of the text: index 2 of 5 characters, 0 for an empty text.
    fonts.GetCaretPosASCII(font, text, static_cast<std::int32_t>(text.size() / 2), width, align, style);

    Fuzz::CheckRendered(fonts.GenerateUnicode(font, text, 0xFFFF, 0, width, align, style, 0));
    fonts.GetWidthUnicode(font, text);
    fonts.GetHeightUnicode(font, text, width, align, style);
    fonts.GetInfoUnicode(font, text, static_cast<std::int32_t>(text.size()), align, style, width, true, true);
    const std::u16string cutUnicode = fonts.GetTextByWidthUnicode(font, text, width, true, align, style);
    Fuzz::Require(cutUnicode.size() <= text.size() + 3,
                  "a text cut to a width is no longer than the text and dots");
    fonts.GetCaretPosUnicode(font, text, static_cast<std::int32_t>(text.size() / 2), width, align, style);
    // At most eight glyphs are drawn one by one; substr shortens the range itself, so an empty
    // text is fine. Each c is a UTF-16 unit, so a surrogate pair arrives as two separate halves.
    for (char16_t c : text.substr(0, 8)) {
        fonts.RenderSingleGlyphASCII(font, c, 0);
        fonts.RenderSingleGlyphUnicode(font, c, true, true, true, 0xFFFFFFFF);
    }
    fonts.Dispose();
    return 0;
}
