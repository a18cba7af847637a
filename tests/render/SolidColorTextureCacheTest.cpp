/*
 * Checks a static cache that makes a 1 by 1 texture for a packed colour on first request and
 * returns that same texture afterwards.
 */
#include "render/SolidColorTextureCache.h"

#include "platform/GraphicsFixture.h"

namespace {

using SolidColorTest = GraphicsFixture;

// Reset comes first and last because the cache is static and would otherwise carry textures
// between tests.
TEST_F(SolidColorTest, EachColourHasOneTextureOfThatColourForTheRun) {
    SolidColorTextureCache::Reset();
    EXPECT_EQ(SolidColorTextureCache::GetTexture(0xFF0000FFu), nullptr) << "no device yet";
    SolidColorTextureCache::Initialize(Device());
    Platform::Texture2D* red = SolidColorTextureCache::GetTexture(0xFF0000FFu);
    Platform::Texture2D* gold = SolidColorTextureCache::GetTexture(0xFF5CA4C9u);
    ASSERT_NE(red, nullptr);
    ASSERT_NE(gold, nullptr);
    EXPECT_NE(red, gold);
    EXPECT_EQ(SolidColorTextureCache::GetTexture(0xFF0000FFu), red);
    // Repeating Initialize with the same device must not invalidate pointers already handed out.
    SolidColorTextureCache::Initialize(Device());
    EXPECT_EQ(SolidColorTextureCache::GetTexture(0xFF5CA4C9u), gold) << "the same device keeps its textures";
    EXPECT_EQ(red->Width(), 1);
    EXPECT_EQ(red->Height(), 1);
    EXPECT_EQ(Read(*red), std::vector<std::uint32_t>{0xFF0000FFu});
    EXPECT_EQ(Read(*gold), std::vector<std::uint32_t>{0xFF5CA4C9u});
    SolidColorTextureCache::Reset();
}

} // namespace
