// The sample game folder's fonts against the product's own texts: every letter and sign of every
// text table, in both languages, has a glyph in every Unicode face the windows may name, and every
// Latin-1 one in every ASCII face.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "base/fonts/FontsLoader.h"
#include "base/maps/TileDataLoader.h"
#include "core/Utf.h"
#include "support/SampleGameFolder.h"
#include "support/TestPaths.h"

namespace {

using TestSupport::SampleGameFolder;

// The characters of the tables' texts (every field after the key, the escapes \n, \t and \\ read as
// what they stand for), read as they are now.
std::set<char16_t> TableCharacters() {
    std::set<char16_t> found;
    const std::filesystem::path data = TestSupport::SourceDir() / "base" / "text" / "data";
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".tsv" && !name.starts_with("vesmar."))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            const std::size_t tab = line.find('\t');
            if (tab == std::string::npos)
                continue;
            // The names table has no key: both of its fields are texts.
            const std::u16string texts =
                Utf::ToUtf16(name.starts_with("vesmar.names.") ? line : line.substr(tab + 1));
            for (std::size_t i = 0; i < texts.size(); ++i) {
                if (texts[i] == u'\\' && i + 1 < texts.size()) {
                    ++i;
                    continue;
                }
                found.insert(texts[i]);
            }
        }
    }
    return found;
}

std::string CodePoint(char16_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

TEST(SampleFontsCoverageTest, EveryCharacterOfTheTextTablesHasAGlyphInEveryFace) {
    std::set<char16_t> characters = TableCharacters();
    ASSERT_GT(characters.size(), 80u) << "the tables were read";
    for (const char16_t c : std::u16string(u"ãúçÁ")) // the tables hold these today
        EXPECT_TRUE(characters.contains(c)) << CodePoint(c);
    // Signs the windows draw beside the tables' texts: the pet bar's fold button and ellipsis, the
    // bullets, the dashes and quotes, the arrow and the infinity of numbers.
    for (const char16_t c : std::u16string(u"–—“”•…→∞"))
        characters.insert(c);
    for (const char16_t blank : {u' ', u'\t', u'\r', u'\n', u'\u00A0'})
        characters.erase(blank);

    const std::filesystem::path dir = TestSupport::ScratchDir("sample-font-coverage");
    SampleGameFolder::Write(dir);
    EOFileManager manager(SampleGameFolder::ClientVersion, dir, EOFilesOverrideMap(""));
    manager.get_Hues()->Load();
    FontsLoader& fonts = *manager.get_Fonts();
    fonts.Load();

    std::vector<std::string> missing;
    for (std::int32_t font = 0; font < SampleGameFolder::UnicodeFontFiles; ++font) {
        const auto face = static_cast<std::uint8_t>(font);
        if (!fonts.UnicodeFontExists(face)) {
            missing.push_back("Unicode font " + std::to_string(font));
            continue;
        }
        for (const char16_t c : characters)
            if (fonts.GetCharWidthUnicode(face, c) <= 0)
                missing.push_back("Unicode font " + std::to_string(font) + ": " + CodePoint(c));
    }
    // The ASCII faces hold Latin-1; their accented letters are drawn with the base letter.
    for (std::int32_t font = 0; font < SampleGameFolder::AsciiFontCount; ++font)
        for (const char16_t c : characters)
            if (c <= 0xFF && fonts.GetCharWidthASCII(static_cast<std::uint8_t>(font), c) <= 0)
                missing.push_back("ASCII font " + std::to_string(font) + ": " + CodePoint(c));
    for (const std::string& glyph : missing)
        ADD_FAILURE() << "no glyph: " << glyph;
    manager.Dispose();
    TileDataLoader::LandData.clear();
    TileDataLoader::StaticData.clear();
}

} // namespace
