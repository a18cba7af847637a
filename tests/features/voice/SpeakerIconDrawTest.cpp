// The speaking icon draws opaque colours, lit and unlit.
#include <gtest/gtest.h>

#include "features/voice/VesmarSpeakerIcon.h"
#include "ui/controls/VesmarFixture.h"
#include "ui/controls/VesmarPalette.h"

namespace {

// Draws the icon unlit and lit, then checks that each part has a full alpha byte and that the gold
// of that state appears.
class SpeakerIconDraw : public ControlTest::VesmarFixture {};

TEST_F(SpeakerIconDraw, EveryPartOfTheGlyphIsOpaque) {
    for (const bool lit : {false, true}) {
        VesmarSpeakerIcon::Draw(*batcher_, 4, 4, 1, lit, 1);
        const auto drawn = Read();
        // With nothing drawn, the loop below would pass without checking a part.
        ASSERT_FALSE(drawn.empty());
        for (const auto& part : drawn)
            EXPECT_EQ(part.colour >> 24, 0xFFu) << std::hex << part.colour;
        EXPECT_FALSE(OfColour(drawn, lit ? Game::UI::Controls::VesmarPalette::LightGold : Game::UI::Controls::VesmarPalette::DimGold).empty());
    }
}

} // namespace
