// A game folder with tiny hand-made fonts and hues, loaded through the manager, for the font tests.
#pragma once

#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "base/fonts/FontsLoader.h"
#include "support/FontDataWriter.h"
#include "support/GameDataWriter.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TestSupport {

class FontFixture : public ::testing::Test {
protected:
    using F = FontDataWriter;
    using W = GameDataWriter;

    // Grey ink (partial hue recolours it) and a coloured ink (it keeps its colour).
    static constexpr std::uint16_t Grey = W::Color15(16, 16, 16);
    static constexpr std::uint16_t Orange = W::Color15(31, 16, 0);

    void WriteHues() {
        W::HueGroupRecord group;
        group.hues[0].colors = W::Ramp(W::Color15(31, 0, 0));
        group.hues[1].colors = W::Ramp(W::Color15(0, 0, 31));
        W::WriteFile(dir_ / "hues.mul", W::Hues({group}));
        W::WriteFile(dir_ / "radarcol.mul", W::RadarColors({1}));
    }

    // Opens the folder through a manager and loads hues and fonts.
    FontsLoader& Open() {
        manager_ = std::make_unique<EOFileManager>(0x07003200, dir_, EOFilesOverrideMap(""));
        manager_->get_Hues()->Load();
        auto* fonts = manager_->get_Fonts();
        fonts->Load();
        return *fonts;
    }
    const HuesLoader& Hues() const { return *manager_->get_Hues(); }

    static std::u16string U(const char* text) {
        std::u16string out;
        for (const char* p = text; *p; ++p)
            out.push_back(static_cast<unsigned char>(*p));
        return out;
    }

    // Where ink lies in a rendered text: one string per row, '#' for any non-zero pixel.
    static std::vector<std::string> Ink(const FontInfo& info) {
        std::vector<std::string> rows;
        for (std::int32_t y = 0; y < info.Height; ++y) {
            std::string row;
            for (std::int32_t x = 0; x < info.Width; ++x)
                row.push_back(info.At(x, y) != 0 ? '#' : '.');
            rows.push_back(row);
        }
        return rows;
    }

    std::filesystem::path dir_ = ScratchDir("fonts");
    std::unique_ptr<EOFileManager> manager_;
};

} // namespace TestSupport
