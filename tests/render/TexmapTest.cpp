/*
 * Loads the texmaps of a sample game folder and checks that the sprites on the texture pages match
 * the loader's pixels, and that the hit mask accepts two opposite corners but not the column past
 * the right edge.
 */
#include "render/Texmap.h"

#include "CacheFixture.h"
#include "base/art/TexmapsLoader.h"
#include "support/SampleImages.h"

namespace {

using Slot = EOFileManager::Slot;
using TexmapTest = CacheFixture;

TEST_F(TexmapTest, TexmapsOfTheSampleComeBackPixelExactAndWhollyOpaque) {
    TestSupport::SampleGameFolder::Write(dir_);
    TexmapsLoader& loader = Load<TexmapsLoader>(Slot::Texmaps);
    Texmap texmaps(loader, Device());
    EXPECT_EQ(texmaps.get_Count(), TestSupport::SampleImages::TexmapCount);
    int found = 0;
    for (std::uint32_t id = 0; id < texmaps.get_Count(); ++id) {
        const TexmapInfo expected = loader.GetTexmap(id);
        const SpriteInfo& sprite = texmaps.GetTexmap(id);
        if (expected.Pixels.empty()) {
            EXPECT_EQ(sprite.texture, nullptr) << id;
            continue;
        }
        ++found;
        ASSERT_NE(sprite.texture, nullptr) << id;
        EXPECT_EQ(sprite.texture->Width(), Texmap::PageSize);
        EXPECT_EQ(PagePixels(sprite), expected.Pixels) << id;
        EXPECT_TRUE(texmaps.get_Picker().Get(id, 0, 0));
        EXPECT_TRUE(texmaps.get_Picker().Get(id, expected.Width - 1, expected.Height - 1));
        EXPECT_FALSE(texmaps.get_Picker().Get(id, expected.Width, 0));
    }
    // Keeps the loop from passing on a sample whose ids were all empty.
    EXPECT_GE(found, 3);
    // An id equal to the count is one past the end and gives no texture.
    EXPECT_EQ(texmaps.GetTexmap(texmaps.get_Count()).texture, nullptr);
}

} // namespace
