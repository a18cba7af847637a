// TextFixture: a headless batcher over a scratch game folder of tiny hand-made fonts and hues, with the glyph
// atlas installed for rendered texts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BatcherFixture.h"
#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "render/PixelPicker.h"
#include "base/fonts/FontsLoader.h"
#include "render/FontGlyphAtlas.h"
#include "render/RenderedText.h"
#include "render/SolidColorTextureCache.h"
#include "support/FontDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"

class TextFixture : public BatcherFixture {
protected:
    using F = TestSupport::FontDataWriter;
    using W = TestSupport::GameDataWriter;

    static constexpr std::uint16_t Grey = W::Color15(16, 16, 16);

    // Nine ASCII fonts of 4 x 6 grey blocks (5 x 6 in font 1) with a blank space and an 'o' with a hole.
    static std::vector<F::AsciiFont> AsciiFonts() {
        std::vector<F::AsciiFont> fonts;
        for (int f = 0; f < 9; ++f) {
            F::AsciiFont font = F::BlockFont(f == 1 ? 5 : 4, 6, Grey);
            font[0].pixels.assign(font[0].pixels.size(), 0);
            font['o' - 32] = F::AsciiFromRows({"####", "#..#", "#..#", "#..#", "#..#", "####"}, Grey);
            fonts.push_back(font);
        }
        return fonts;
    }
    // Unicode font 0: blocks of 5 x 7 ('A'), 4 x 5 ('a', two rows down) and a hollow 'o'.
    static F::UnicodeFont UnicodeFont() {
        F::UnicodeFont font;
        font[u'A'] = {0, 0, std::vector<std::string>(7, "#####")};
        font[u'B'] = {0, 0, std::vector<std::string>(7, "####")};
        font[u'a'] = {0, 2, std::vector<std::string>(5, "####")};
        font[u'o'] = {0, 2, {"####", "#..#", "#..#", "####"}};
        return font;
    }

    void SetUp() override {
        BatcherFixture::SetUp();
        const std::filesystem::path dir = TestSupport::ScratchDir("renderedtext");
        W::HueGroupRecord group;
        group.hues[0].colors = W::Ramp(W::Color15(31, 0, 0));
        group.hues[1].colors = W::Ramp(W::Color15(0, 0, 31));
        W::WriteFile(dir / "hues.mul", W::Hues({group, group, group, group, group}));
        W::WriteFile(dir / "radarcol.mul", W::RadarColors({1}));
        W::WriteFile(dir / "fonts.mul", F::AsciiFonts(AsciiFonts()));
        W::WriteFile(dir / "unifont.mul", F::UnicodeFontFile(UnicodeFont()));
        manager_ = std::make_unique<EOFileManager>(0x07003200, dir, EOFilesOverrideMap(""));
        manager_->get_Hues()->Load();
        manager_->get_Fonts()->Load();
        atlas_ = std::make_unique<FontGlyphAtlas>(Fonts(), Device());
        RenderedText::StaticInit();
        RenderedText::SetServices({&Fonts(), manager_->get_Hues(), atlas_.get(), 0x07003200});
        SolidColorTextureCache::Initialize(Device());
    }
    void TearDown() override {
        for (RenderedText* text : texts_)
            text->Destroy();
        RenderedText::SetServices({});
        // The hit masks outlive their texts; the next test counts its own.
        RenderedText::get_Picker().Clear();
        SolidColorTextureCache::Reset();
        atlas_.reset();
        manager_->Dispose();
        manager_.reset();
        BatcherFixture::TearDown();
    }

    FontsLoader& Fonts() const { return *manager_->get_Fonts(); }
    const HuesLoader& Hues() const { return *manager_->get_Hues(); }

    // A text destroyed at the end of the test.
    RenderedText* Text(std::u16string_view text, std::uint8_t font = 0, bool unicode = false,
                       FontStyle style = FontStyle::None, TEXT_ALIGN_TYPE align = TEXT_ALIGN_TYPE::Left,
                       std::int32_t maxWidth = 0, std::uint16_t hue = 0, bool html = false,
                       bool mask = false) {
        RenderedText* t =
            RenderedText::Create(text, hue, font, unicode, style, align, maxWidth, 30, html, true, mask);
        texts_.push_back(t);
        return t;
    }

    // The queued sprites' top-left corners and sizes, in queue order.
    std::vector<Platform::Rectangle> Queued() const {
        std::vector<Platform::Rectangle> out;
        for (const SpriteQuad& s : batcher_->QueuedSprites()) {
            const auto& a = s.vertices[0].position;
            const auto& d = s.vertices[3].position;
            out.push_back({int(a.x), int(a.y), int(d.x - a.x), int(d.y - a.y)});
        }
        return out;
    }

    std::unique_ptr<EOFileManager> manager_;
    std::unique_ptr<FontGlyphAtlas> atlas_;
    std::vector<RenderedText*> texts_;
};
