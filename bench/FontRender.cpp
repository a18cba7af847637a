// Rendering a 200-character paragraph bold with outline, and parsing and laying out a 4 KB server text.
#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "base/fonts/FontsLoader.h"
#include "support/SampleGameFolder.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// The sample folder's fonts, loaded once; the folder is removed after loading.
struct Fixture {
    std::unique_ptr<EOFileManager> manager;
    // Borrowed from the manager, so it must not be used once the manager is disposed.
    FontsLoader* fonts = nullptr;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vesmar_bench_fonts_" + std::to_string(::getpid()));

    Fixture() {
        // The folder has to be complete before the manager is built on it. Hues are loaded ahead
        // of the fonts.
        TestSupport::SampleGameFolder::Write(folder);
        manager = std::make_unique<EOFileManager>(TestSupport::SampleGameFolder::ClientVersion, folder,
                                                  EOFilesOverrideMap(""));
        manager->get_Hues()->Load();
        fonts = manager->get_Fonts();
        fonts->Load();
    }
    ~Fixture() {
        // The manager is disposed first, so that it is finished with the folder's files before
        // they are deleted. A failed deletion is ignored.
        manager->Dispose();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// Repeats the 63-character sentence until the text is long enough, then cuts it to the exact
// length. For 200 that is four copies, 252 characters, cut back to 200; a length of 0 gives an
// empty text.
std::u16string Paragraph(std::size_t length) {
    const std::u16string words = u"The quick brown fox jumps over the lazy dog near the old mill. ";
    std::u16string text;
    while (text.size() < length)
        text += words;
    text.resize(length);
    return text;
}

void BM_RenderParagraphBoldOutline(benchmark::State& state) {
    FontsLoader& fonts = *Shared().fonts;
    const std::u16string text = Paragraph(200);
    for (auto _ : state) {
        FontInfo info = fonts.GeneratePixelsUnicode(0, text, 0xFFFF, 0, 300, TEXT_ALIGN_TYPE::Left,
                                                    FontStyle::Bold | FontStyle::Outline);
        benchmark::DoNotOptimize(info.Pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RenderParagraphBoldOutline);

void BM_ParseAndLayoutServerText(benchmark::State& state) {
    FontsLoader& fonts = *Shared().fonts;
    std::u16string html = u"<body text=#E0E0E0 link=#80C0FF leftmargin=4>";
    const std::u16string piece =
        u"<p align=left><b>Quest:</b> bring <basefont color=#FFD000>ten</basefont> pelts to "
        u"<a href=\"https://example.org/quests/1\">the hunter</a>.<br><i>Reward</i>: gold</p>";
    while (html.size() < 4096)
        html += piece;
    // The cut goes by length alone and takes no account of tags. The result is 4096 UTF-16 units,
    // or 8192 bytes, which is why the byte count below doubles the size.
    html.resize(4096);
    // The mode is a setting of the shared loader, not of one call. It is switched on outside the
    // timed loop and off again afterwards, so that other users of the fixture do not inherit it.
    fonts.set_HtmlMode(true);
    for (auto _ : state) {
        auto lines = fonts.GetInfoUnicode(0, html, static_cast<std::int32_t>(html.size()),
                                          TEXT_ALIGN_TYPE::Left, FontStyle::None, 300, false, false);
        benchmark::DoNotOptimize(lines.get());
    }
    fonts.set_HtmlMode(false);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(html.size() * 2));
}
BENCHMARK(BM_ParseAndLayoutServerText);

} // namespace
