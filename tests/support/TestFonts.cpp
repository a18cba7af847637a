// TestFonts: writing the block fonts and installing them for rendered texts.
#include "support/TestFonts.h"

#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "base/fonts/FontsLoader.h"
#include "render/RenderedText.h"
#include "support/FontDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"

namespace TestSupport {

namespace {

// Writes small hue, radar colour and font files into a scratch folder, loads them through a file
// manager and hands its loaders to RenderedText. Those services are set statically, so they serve
// every rendered text until the destructor clears them.
constexpr std::uint32_t Version = 0x07003200;

} // namespace

TestFonts::TestFonts(const std::string& name, bool unicodeFont1) {
    using F = FontDataWriter;
    using W = GameDataWriter;
    const std::filesystem::path dir = ScratchDir(name);
    W::HueGroupRecord group;
    group.hues[0].colors = W::Ramp(W::Color15(31, 0, 0));
    W::WriteFile(dir / "hues.mul", W::Hues({group, group, group, group, group}));
    W::WriteFile(dir / "radarcol.mul", W::RadarColors({1}));
    W::WriteFile(dir / "fonts.mul",
                 F::AsciiFonts(std::vector<F::AsciiFont>(10, F::BlockFont(GlyphWidth, GlyphHeight))));
    F::UnicodeFont unicode;
    // The range starts after the space, which gets no glyph of its own here.
    for (char16_t c = u'!'; c <= u'~'; ++c)
        unicode[c] = {0, 0, std::vector<std::string>(GlyphHeight, std::string(GlyphWidth, '#'))};
    W::WriteFile(dir / "unifont.mul", F::UnicodeFontFile(unicode));
    // unifont.mul is already written, so the accented letters added to the same map reach only
    // font 1.
    if (unicodeFont1) {
        for (const char16_t c : std::u16string_view(
                 u"\u00C1\u00E1\u00E0\u00E2\u00E3\u00E7\u00E9\u00EA\u00ED\u00F3\u00F4\u00F5\u00FA"))
            unicode[c] = {0, 0, std::vector<std::string>(GlyphHeight, std::string(GlyphWidth, '#'))};
        W::WriteFile(dir / "unifont1.mul", F::UnicodeFontFile(unicode));
    }
    manager_ = std::make_unique<EOFileManager>(Version, dir, EOFilesOverrideMap(""));
    // Both loaders must have read their files before RenderedText gets them.
    manager_->get_Hues()->Load();
    manager_->get_Fonts()->Load();
    RenderedText::StaticInit();
    RenderedText::SetServices({manager_->get_Fonts(), manager_->get_Hues(), nullptr, Version});
}

TestFonts::~TestFonts() {
    // Cleared before the manager is disposed, so that RenderedText keeps no pointer to its
    // loaders.
    RenderedText::SetServices({});
    manager_->Dispose();
}

} // namespace TestSupport
