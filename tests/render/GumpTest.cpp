/*
 * Reads gumps through a loader, the sprite cache and its atlas, and compares the resulting page
 * pixels and pick masks with what the loader itself decodes. A GumpsLoader is first loaded from
 * files in the test folder, then handed with the device to a Gump cache, which fills an entry when
 * an id is asked for. The tests also cover ids without a picture, a picture too wide for a page,
 * and a reload that has to drop both entries and masks.
 */
#include "render/Gump.h"

#include "CacheFixture.h"
#include "base/art/GumpsLoader.h"
#include "base/art/HuesLoader.h"
#include "support/GameDataWriter.h"
#include "support/ImageDataWriter.h"
#include "support/LogCapture.h"
#include "support/SampleImages.h"

namespace {

using TestSupport::GameDataWriter;
using TestSupport::ImageDataWriter;
using TestSupport::SampleImages;
using Slot = EOFileManager::Slot;

class GumpTest : public CacheFixture {
protected:
    // The cast to a reference throws std::bad_cast if the slot holds another loader type, so
    // Load<GumpsLoader> has to run before this is called.
    GumpsLoader& Loader() { return dynamic_cast<GumpsLoader&>(*manager_->GetLoader(Slot::Gumps)); }
};

TEST_F(GumpTest, SampleGumpsComeBackPixelExactWithTheirMasks) {
    TestSupport::SampleGameFolder::Write(dir_);
    // One sample gump is recoloured through gump.def, so the hues are loaded before the gumps; the
    // comparison of the two buttons below depends on it.
    Load<HuesLoader>(Slot::Hues);
    Renderer::Gumps::Gump gumps(Load<GumpsLoader>(Slot::Gumps), Device());
    EXPECT_EQ(gumps.get_Count(), SampleImages::GumpCount);
    for (const std::uint32_t id :
         {std::uint32_t(SampleImages::ButtonNormal), std::uint32_t(SampleImages::ButtonHued),
          std::uint32_t(SampleImages::FrameFirst), SampleImages::FrameFirst + 4u}) {
        const SpriteInfo& sprite = gumps.GetGump(id);
        ASSERT_NE(sprite.texture, nullptr) << id;
        const GumpInfo expected = Loader().GetGump(id);
        ASSERT_EQ(sprite.uv.width, expected.Width);
        EXPECT_EQ(PagePixels(sprite), expected.Pixels) << id;
        // The second request must give the same entry by address, which shows the picture was not
        // looked up and packed again.
        EXPECT_EQ(&gumps.GetGump(id), &sprite);
        for (std::int32_t y = 0; y < expected.Height; ++y)
            for (std::int32_t x = 0; x < expected.Width; ++x)
                ASSERT_EQ(gumps.get_Picker().Get(id, x, y),
                          expected.Pixels[std::size_t(y * expected.Width + x)] != 0)
                    << id << " at " << x << "," << y;
    }
    EXPECT_NE(PagePixels(gumps.GetGump(SampleImages::ButtonHued)),
              PagePixels(gumps.GetGump(SampleImages::ButtonNormal)))
        << "gump.def's hue";
    // Id 5 lies inside the table but has no picture, so neither a texture nor a mask may exist for
    // it.
    EXPECT_EQ(gumps.GetGump(5).texture, nullptr) << "no picture";
    EXPECT_FALSE(gumps.get_Picker().Has(5));
    EXPECT_EQ(gumps.GetGump(SampleImages::GumpCount).texture, nullptr) << "beyond the table";
    EXPECT_EQ(gumps.get_Atlas().get_PagesCount(), 1u);
}

TEST_F(GumpTest, AGumpWiderThanAPageAllowsIsRefusedOnceAndGivesTheEmptyEntry) {
    // One pixel below the page size is already too wide: the accepted picture of 4094 lands at (1,
    // 1), and 4094 plus a pixel on each side makes 4096.
    const std::int32_t wide = Renderer::Gumps::Gump::PageSize - 1;
    const ImageDataWriter::Grid row(std::size_t(wide), 0x7C00);
    const ImageDataWriter::Grid fits(std::size_t(wide - 1) * 2, 0x001F);
    // The index entry packs the size as width in the high 16 bits and height in the low ones, so
    // it must agree with the grid written beside it.
    GameDataWriter::WriteMul(dir_ / "gumpart.mul", dir_ / "gumpidx.mul",
                             {{ImageDataWriter::GumpData(wide, 1, row), wide << 16 | 1},
                              {ImageDataWriter::GumpData(wide - 1, 2, fits), (wide - 1) << 16 | 2}});
    Renderer::Gumps::Gump gumps(Load<GumpsLoader>(Slot::Gumps), Device());
    TestSupport::LogCapture log;
    EXPECT_EQ(gumps.GetGump(0).texture, nullptr);
    EXPECT_EQ(gumps.GetGump(0).texture, nullptr);
    EXPECT_EQ(log.Texts("Error"),
              std::vector<std::string>{"Texture atlas: an image of 4095x1 does not fit a page "
                                       "of 4096x4096"})
        << "one error, not one per request";
    EXPECT_FALSE(gumps.get_Picker().Has(0));
    EXPECT_EQ(gumps.get_Atlas().get_PagesCount(), 0u) << "nothing was written";
    // The refusal of gump 0 must not spoil the atlas for the next picture.
    const SpriteInfo& next = gumps.GetGump(1);
    ASSERT_NE(next.texture, nullptr);
    EXPECT_EQ(next.uv, (Platform::Rectangle{1, 1, wide - 1, 2}));
}

TEST_F(GumpTest, ReloadRereadsOurOwnGumpsAndForgetsEntriesAndMasks) {
    GameDataWriter::WriteMul(dir_ / "gumpart.mul", dir_ / "gumpidx.mul",
                             {{ImageDataWriter::GumpData(2, 1, {0x7C00, 0}), 2 << 16 | 1}});
    Renderer::Gumps::Gump gumps(Load<GumpsLoader>(Slot::Gumps), Device());
    // A copy, not a reference, because Reload drops the cached entries.
    const SpriteInfo before = gumps.GetGump(0);
    EXPECT_TRUE(gumps.get_Picker().Get(0, 0, 0));
    std::filesystem::create_directories(dir_ / "Gumps");
    // The opaque pixel moves from x = 0 to x = 1, so a stale mask would be noticed in both checks
    // below.
    GameDataWriter::WriteFile(dir_ / "Gumps" / "0.gump", ImageDataWriter::OwnGump(2, 1, {0, 0x03E0}));
    GameDataWriter::WriteFile(dir_ / "Gumps" / "40.gump", ImageDataWriter::OwnGump(1, 1, {0x03E0}));
    gumps.Reload();
    EXPECT_FALSE(gumps.get_Picker().Has(0));
    const SpriteInfo& after = gumps.GetGump(0);
    // The atlas page survives the reload, while the new picture gets another place on it.
    EXPECT_EQ(after.texture, before.texture) << "same page";
    EXPECT_NE(after.uv, before.uv);
    EXPECT_FALSE(gumps.get_Picker().Get(0, 0, 0));
    EXPECT_TRUE(gumps.get_Picker().Get(0, 1, 0));
    EXPECT_NE(gumps.GetGump(40).texture, nullptr) << "the table reaches our own gumps";
}

} // namespace
