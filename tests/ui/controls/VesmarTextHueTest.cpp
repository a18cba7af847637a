// The sample game's hues under the product's texts: every hue a product window gives its text reads
// on the panel behind it (a contrast ratio of at least 4.5).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/art/HuesLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/TileDataLoader.h"
#include "support/LogCapture.h"
#include "support/SampleGameFolder.h"
#include "support/TestPaths.h"
#include "ui/controls/VesmarButton.h"
#include "ui/controls/VesmarPalette.h"

namespace {

using Game::UI::Controls::VesmarButton;
using Game::UI::Controls::VesmarPalette;
using TestSupport::SampleGameFolder;

// The relative luminance of a packed colour (red in the low byte).
double Luminance(std::uint32_t colour) {
    const auto linear = [](std::uint32_t channel) {
        const double c = double(channel & 0xFF) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour) + 0.7152 * linear(colour >> 8) + 0.0722 * linear(colour >> 16);
}

double Contrast(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(VesmarTextHueTest, EveryTextHueOfTheProductWindowsReadsOnItsPanelInTheSampleHues) {
    const auto dir = TestSupport::ScratchDir("text-hues");
    SampleGameFolder::Write(dir);
    TestSupport::LogCapture log;
    EOFileManager manager(SampleGameFolder::ClientVersion, dir, EOFilesOverrideMap(""));
    manager.Load(false, "ENU", std::nullopt);
    const HuesLoader& hues = *manager.get_Hues();

    // The dark fills behind the product's texts: the panel, both ends of its gradient strip and the
    // buttons, plain, hovered and dangerous.
    const std::vector<std::uint32_t> dark = {VesmarPalette::Dark,        VesmarPalette::Gradient(0),
                                             VesmarPalette::Gradient(1), VesmarPalette::ButtonFill,
                                             VesmarPalette::ButtonHover, VesmarPalette::DangerFill,
                                             VesmarPalette::DangerHover};
    // The gold rows of the primary button, plain and hovered.
    std::vector<std::uint32_t> gold;
    for (const bool hovered : {false, true})
        for (std::int32_t row = 0; row < 24; ++row)
            gold.push_back(VesmarButton::PrimaryRow(row, 24, hovered));
    const struct {
        std::uint16_t hue;
        const char* use;
        const std::vector<std::uint32_t>* panels;
    } cases[] = {
        {VesmarPalette::Text, "plain text", &dark},
        {VesmarPalette::Heading, "titles", &dark},
        {VesmarPalette::CaptionGold, "captions and focused boxes", &dark},
        {VesmarPalette::CaptionHover, "hovered captions", &dark},
        {946, "system messages", &dark},
        {1150, "journal lines", &dark},
        {33, "hotbar, boss bar, comms and store highlights", &dark},
        {68, "store and comms values", &dark},
        {89, "comms names", &dark},
        {902, "pet bar names", &dark},
        {38, "pet bar warnings", &dark},
        {1, "primary button captions", &gold},
    };
    for (const auto& c : cases) {
        // Unicode texts take ramp entry 30, the ASCII fonts' white glyphs entry 31.
        const std::uint32_t unicode = hues.GetPolygoneColor(30, c.hue);
        const std::uint32_t ascii = hues.GetColor(0x7FFF, c.hue);
        for (const std::uint32_t panel : *c.panels)
            for (const std::uint32_t text : {unicode, ascii})
                EXPECT_GE(Contrast(text, panel), 4.5)
                    << "hue " << c.hue << " (" << c.use << ") as " << std::hex << text << " on " << panel;
    }
    manager.Dispose();
    TileDataLoader::LandData.clear();
    TileDataLoader::StaticData.clear();
}

} // namespace
