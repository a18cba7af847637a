// TestFonts: a scratch game folder of block fonts and hues, installed as the rendered texts' fonts for
// the test's lifetime (no glyph atlas: texts are laid out and measured, not drawn).
#pragma once

#include <memory>
#include <string>

class EOFileManager;

namespace TestSupport {

class TestFonts {
public:
    // Every ASCII glyph of each of the ten fonts and every printable Unicode glyph of font 0.
    static constexpr int GlyphWidth = 10;
    static constexpr int GlyphHeight = 14;

    // With unicodeFont1, Unicode font 1 too, holding the printable ASCII and the Portuguese letters.
    explicit TestFonts(const std::string& name, bool unicodeFont1 = false);
    ~TestFonts();
    TestFonts(const TestFonts&) = delete;
    TestFonts& operator=(const TestFonts&) = delete;

private:
    std::unique_ptr<EOFileManager> manager_;
};

} // namespace TestSupport
