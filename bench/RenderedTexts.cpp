// A frame of 1,000 overhead texts: laying them out from the pool, drawing them from the glyph atlas, and
// both.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "base/fonts/FontsLoader.h"
#include "platform/Game.h"
#include "platform/GraphicsDevice.h"
#include "platform/GraphicsDeviceManager.h"
#include "platform/RenderTarget2D.h"
#include "render/EldmoorBatcher2D.h"
#include "render/FontGlyphAtlas.h"
#include "render/RenderedText.h"
#include "support/BenchFolder.h"
#include "support/FontDataWriter.h"
#include "support/GameDataWriter.h"

namespace {

using F = TestSupport::FontDataWriter;
using W = TestSupport::GameDataWriter;

// Writes a small set of font and hue files, loads them as the game would, and prepares a thousand
// short lines of talk. The three benchmarks share this one set-up and use it in parts: Make lays a
// line out, Draw puts all texts on an off-screen target, and Destroy gives a text back. A text
// must stay alive until Draw has returned, and each one made must be destroyed.
constexpr int TextsPerFrame = 1000;

// Called with the folder to fill, before the loaders read from it.
void Fill(const std::filesystem::path& root) {
    std::filesystem::create_directories(root);
    std::vector<F::AsciiFont> ascii;
    for (int i = 0; i < 10; ++i)
        ascii.push_back(
            F::RasterizeAscii(F::DejaVuSans(i == 1 || i == 3), i == 6 ? 16 : 12, W::Color15(31, 31, 31)));
    W::WriteFile(root / "fonts.mul", F::AsciiFonts(ascii));
    W::WriteFile(root / "unifont.mul", F::UnicodeFontFile(F::RasterizeUnicode(F::DejaVuSans(), 12)));
    W::WriteFile(root / "unifont1.mul", F::UnicodeFontFile(F::RasterizeUnicode(F::DejaVuSans(true), 12)));
    W::HueGroupRecord group;
    // Every hue gets the same ramp, so the hue number of a text does not change which colours it
    // is drawn with.
    for (auto& hue : group.hues)
        hue.colors = W::Ramp(W::Color15(31, 24, 8));
    W::WriteFile(root / "hues.mul", W::Hues(std::vector<W::HueGroupRecord>(16, group)));
    W::WriteFile(root / "radarcol.mul", W::RadarColors({0}));
}

struct Folder {
    // Must stay the first member: the files are then there before the constructor's body loads
    // them, and outlast everything that read them.
    TestSupport::BenchFolder files{"renderedtexts", Fill};
    Platform::Game game;
    std::unique_ptr<EOFileManager> manager;
    std::unique_ptr<FontGlyphAtlas> atlas;
    std::unique_ptr<EldmoorBatcher2D> batcher;
    std::unique_ptr<Platform::RenderTarget2D> target;
    std::vector<std::u16string> lines;

    Folder() {
        game.Graphics().preferredBackBufferWidth = 64;
        game.Graphics().preferredBackBufferHeight = 64;
        game.Graphics().synchronizeWithVerticalRetrace = false;
        game.Graphics().ApplyChanges();
        manager = std::make_unique<EOFileManager>(0x07003200, files.Path(), EOFilesOverrideMap(""));
        // Hues and fonts must be loaded before the atlas is built from the fonts and before any
        // text is made.
        manager->get_Hues()->Load();
        manager->get_Fonts()->Load();
        atlas = std::make_unique<FontGlyphAtlas>(*manager->get_Fonts(), game.Device());
        batcher = std::make_unique<EldmoorBatcher2D>(game.Device());
        target = std::make_unique<Platform::RenderTarget2D>(game.Device(), 1280, 720);
        RenderedText::StaticInit();
        // The services are shared by all texts and hold plain pointers to the loaders and the
        // atlas, so the destructor clears them before these go.
        RenderedText::SetServices({manager->get_Fonts(), manager->get_Hues(), atlas.get(), 0x07003200});

        // Talk of a busy town: a few words each, from a small vocabulary.
        const char* words[] = {"hail", "traveller", "the", "bank",  "is",     "north", "of",
                               "here", "vendor",    "buy", "sell",  "guards", "help",  "I",
                               "need", "reagents",  "a",   "horse", "yes",    "no"};
        // The fixed seed gives the same lines on every run. The standard fixes the output of
        // mt19937, and taking remainders directly avoids the library's distributions, whose
        // results may differ between platforms.
        std::mt19937 random(110);
        for (int i = 0; i < TextsPerFrame; ++i) {
            std::u16string line;
            const int count = 1 + int(random() % 7);
            for (int w = 0; w < count; ++w) {
                if (w > 0)
                    line += u' ';
                // The words are plain ASCII, so each char widens to one correct UTF-16 unit.
                for (const char* p = words[random() % std::size(words)]; *p; ++p)
                    line += char16_t(*p);
            }
            lines.push_back(line);
        }
    }
    ~Folder() {
        // Takes things down against the order in which they were made: first the shared pointers,
        // then what was built on the device and the fonts, then the manager. The device itself
        // goes last of these, with the game member.
        RenderedText::SetServices({});
        batcher.reset();
        target.reset();
        atlas.reset();
        manager->Dispose();
    }

    static Folder& Get() {
        // Made at the first call and kept until the program ends, so the slow loading happens once
        // for all benchmarks. Each of them calls Get before its timed loop.
        static Folder folder;
        return folder;
    }

    // An overhead message: Unicode font 1 with a black border, centred, at most 200 pixels wide.
    RenderedText* Make(int i) const {
        // The hue runs from 1 to 100 and starts again: text 0 and text 100 both get hue 1. The
        // caller must call Destroy on the result.
        return RenderedText::Create(lines[std::size_t(i)], std::uint16_t(1 + i % 100), 1, true,
                                    FontStyle::Outline, TEXT_ALIGN_TYPE::Center, 200, 30, false, true, false);
    }
    void Draw(const std::vector<RenderedText*>& texts) {
        game.Device().SetRenderTarget(target.get());
        batcher->Begin();
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i]->DrawGlyphs(*batcher, int(i % 40) * 32, int(i / 40) * 28, 0, 1, 0, 1, 0, 0,
                                 texts[i]->Width, texts[i]->Height);
        // The batch must end before the target is unbound, or the texts still waiting in it could
        // land elsewhere.
        batcher->End();
        game.Device().SetRenderTarget(nullptr);
    }
};

void BM_LayOutOverheadTexts(benchmark::State& state) {
    Folder& folder = Folder::Get();
    std::vector<RenderedText*> texts(TextsPerFrame);
    for (auto _ : state) {
        // All thousand texts are made before the first is given back, so the pool has to supply a
        // whole frame's worth at once.
        for (int i = 0; i < TextsPerFrame; ++i)
            texts[std::size_t(i)] = folder.Make(i);
        for (RenderedText* t : texts)
            t->Destroy();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * TextsPerFrame);
}
BENCHMARK(BM_LayOutOverheadTexts)->Unit(benchmark::kMillisecond);

void BM_DrawOverheadTexts(benchmark::State& state) {
    Folder& folder = Folder::Get();
    std::vector<RenderedText*> texts;
    // Laid out once before the loop, so that only drawing is timed.
    for (int i = 0; i < TextsPerFrame; ++i)
        texts.push_back(folder.Make(i));
    folder.Draw(texts); // every glyph in the atlas before timing
    for (auto _ : state)
        folder.Draw(texts);
    for (RenderedText* t : texts)
        t->Destroy();
    state.counters["glyphs"] = double(folder.atlas->get_Count() + folder.atlas->get_ColoredCount());
    state.SetItemsProcessed(std::int64_t(state.iterations()) * TextsPerFrame);
}
BENCHMARK(BM_DrawOverheadTexts)->Unit(benchmark::kMillisecond);

// A whole frame: every text laid out, drawn and returned.
void BM_OverheadTextFrame(benchmark::State& state) {
    Folder& folder = Folder::Get();
    std::vector<RenderedText*> texts(TextsPerFrame);
    for (auto _ : state) {
        for (int i = 0; i < TextsPerFrame; ++i)
            texts[std::size_t(i)] = folder.Make(i);
        folder.Draw(texts);
        // Only after Draw, which still reads the texts through plain pointers.
        for (RenderedText* t : texts)
            t->Destroy();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * TextsPerFrame);
}
BENCHMARK(BM_OverheadTextFrame)->Unit(benchmark::kMillisecond);

} // namespace
