/*
 * Checks that each sample light reaches its atlas page with the pixels the loader decodes, that a
 * repeated request returns the same entry, and that an id past the end has no texture.
 */
#include "render/Light.h"

#include "CacheFixture.h"
#include "base/art/LightsLoader.h"
#include "support/SampleImages.h"

namespace {

using Slot = EOFileManager::Slot;
using LightTest = CacheFixture;

TEST_F(LightTest, LightsOfTheSampleComeBackPixelExactOnSmallPages) {
    TestSupport::SampleGameFolder::Write(dir_);
    LightsLoader& loader = Load<LightsLoader>(Slot::Lights);
    Light lights(loader, Device());
    ASSERT_EQ(lights.get_Count(), TestSupport::SampleImages::LightCount);
    for (std::uint32_t id = 0; id < lights.get_Count(); ++id) {
        const SpriteInfo& sprite = lights.GetLight(id);
        ASSERT_NE(sprite.texture, nullptr) << id;
        // Sample widths grow by 16 per id, so id 2 is 64 wide; a mixed-up id shows here before the
        // pixels are compared.
        EXPECT_EQ(sprite.uv.width, std::int32_t(32 + 16 * id));
        EXPECT_EQ(PagePixels(sprite), loader.GetLight(id).Pixels) << id;
        EXPECT_EQ(&lights.GetLight(id), &sprite);
    }
    EXPECT_EQ(lights.get_Atlas().get_PagesCount(), 1u);
    EXPECT_EQ(lights.get_Atlas().get_Width(), Light::PageSize);
    // The count itself is the first id beyond the table.
    EXPECT_EQ(lights.GetLight(lights.get_Count()).texture, nullptr);
}

} // namespace
