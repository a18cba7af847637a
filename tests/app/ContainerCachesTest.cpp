// The texture caches that the game container makes over the sample folder's loaders.
#include <gtest/gtest.h>

#include "GameControllerSupport.h"
#include "app/EldmoorOnline.h"
#include "game/TextObject.h"
#include "game/World.h"
#include "game/managers/MessageManager.h"
#include "render/Animations.h"
#include "render/Art.h"
#include "render/FontGlyphAtlas.h"
#include "render/Gump.h"
#include "render/Light.h"
#include "render/MultiMap.h"
#include "render/Texmap.h"
#include "support/SampleGameFolder.h"
#include "support/SampleImages.h"

using namespace ControllerTest;

TEST(ContainerCaches, EveryCacheIsMadeOverItsLoaderAndServesTheSampleArt) {
    using S = TestSupport::SampleGameFolder;
    Fixture f("container-caches");
    f.game->Initialize();
    EldmoorOnline& container = f.game->Container();
    // ASSERT and not EXPECT, since the lines below follow these pointers and a null would crash
    // the run.
    ASSERT_NE(container.Animations, nullptr);
    ASSERT_NE(container.Art, nullptr);
    ASSERT_NE(container.GumpArt, nullptr);
    ASSERT_NE(container.Texmap, nullptr);
    ASSERT_NE(container.Light, nullptr);
    ASSERT_NE(container.FacetMap, nullptr);
    // Has to stand before the Get calls, because decoding art for the first of them adds an atlas
    // page.
    EXPECT_EQ(container.Art->get_Atlas().get_PagesCount(), 0u) << "nothing is decoded before it is asked for";

    // Static art shares one index with the land tiles and starts at 0x4000, so the offset is added
    // here and not for GetLand.
    EXPECT_NE(container.Art->Get(0x4000u + S::Wall).texture, nullptr);
    EXPECT_NE(container.Art->GetLand(S::Grass).texture, nullptr);
    EXPECT_NE(container.GumpArt->GetGump(TestSupport::SampleImages::ButtonNormal).texture, nullptr);
    EXPECT_NE(container.Light->GetLight(0).texture, nullptr);
    std::uint16_t hue = 0;
    bool packed = false;
    EXPECT_EQ(container.Animations->GetAnimationFrames(S::WalkingBody, 0, 0, hue, packed).size(),
              std::size_t(S::WalkFrames));
}

// A message is laid out through the glyph atlas, so the atlas and the world are checked before one
// is made. A width above 0 shows that the letters were measured, beyond a text object merely
// existing.
TEST(ContainerCaches, OverheadTextsAreLaidOutInTheGamesFonts) {
    Fixture f("container-fonts");
    f.game->Initialize();
    EldmoorOnline& container = f.game->Container();
    ASSERT_NE(container.GlyphAtlas, nullptr);
    ASSERT_NE(container.World, nullptr);
    auto text =
        container.World->MessageManager->CreateMessage(u"hello", 0x35, 1, true, MessageType::Regular, 2);
    ASSERT_NE(text->RenderedText, nullptr);
    EXPECT_TRUE(text->HasLiveText());
    EXPECT_GT(text->Width, 0);
}
