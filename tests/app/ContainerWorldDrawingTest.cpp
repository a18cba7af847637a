// The world drawn through the game container's own services: the render caches behind its texture
// look-ups, its data files and the batcher's stretched land.
#include <gtest/gtest.h>

#include <functional>

#include "GameControllerSupport.h"
#include "app/EldmoorOnline.h"
#include "base/animations/AnimationsLoader.h"
#include "base/art/ArtLoader.h"
#include "base/art/TexmapsLoader.h"
#include "base/data/EOFileManager.h"
#include "base/maps/LandTiles.h"
#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "game/GameObject.h"
#include "game/ItemHold.h"
#include "game/Land.h"
#include "game/RenderTextureCaches.h"
#include "game/Static.h"
#include "game/World.h"
#include "game/WorldServices.h"
#include "render/Animations.h"
#include "render/Art.h"
#include "render/EldmoorBatcher2D.h"
#include "render/Gump.h"
#include "render/Texmap.h"
#include "scenes/GameScene.h"
#include "scenes/NullGameSceneHost.h"
#include "scenes/effects/VesmarShadows.h"
#include "scenes/effects/VesmarTrees.h"
#include "support/SampleGameFolder.h"
#include "support/SampleImages.h"

using namespace ControllerTest;
using S = TestSupport::SampleGameFolder;

// Each draw adds one entry to the batcher's queue, which is read back before a flush: entry 0 is
// the static, 1 the flat land and 2 the stretched land. The textures are compared as pointers with
// those of the container's caches, so a picture loaded a second time elsewhere would fail.
TEST(ContainerWorldDrawing, StaticsAndLandReachTheBatcherWithTheCachesTextures) {
    Fixture f("container-world-drawing");
    f.game->Initialize();
    EldmoorOnline& container = f.game->Container();
    ASSERT_NE(container.World, nullptr);
    World& world = *container.World;
    WorldServices& services = world.Services();
    EXPECT_EQ(services.Multis(), container.FileManager->get_Multis());
    EXPECT_EQ(services.ArtFile(), container.FileManager->get_Arts()->get_File());
    EXPECT_EQ(services.TexmapFile(), container.FileManager->get_Texmaps()->get_TexmapFile());
    // The equalities above would also hold between two nulls, so the pointers are checked by
    // themselves.
    ASSERT_NE(services.Multis(), nullptr);
    ASSERT_NE(services.ArtFile(), nullptr);
    ASSERT_NE(services.TexmapFile(), nullptr);

    EldmoorBatcher2D& batcher = f.game->get_Batcher();
    // Empties the queue, so that the counts and the indices below start from zero.
    batcher.Flush();
    // A static needs both its art and its art-file entry to be drawn.
    GameObject::DrawStatic(world, batcher, S::Wall, 200, 300, false, {0, 0, 1}, 4);
    ASSERT_EQ(batcher.QueuedCount(), 1u);
    const SpriteInfo& wall = container.Art->Get(Art::StaticBase + S::Wall);
    ASSERT_NE(wall.texture, nullptr);
    EXPECT_EQ(batcher.QueuedTextures()[0], wall.texture);

    auto land = Land::Create(world, S::Grass);
    EXPECT_TRUE(land->Draw(batcher, 40, 50, 2));
    ASSERT_EQ(batcher.QueuedCount(), 2u);
    // Flat land takes its picture from the art cache; once stretched, the same tile takes it from
    // the texmap cache under the TexID of its tile data.
    EXPECT_EQ(batcher.QueuedTextures()[1], container.Art->GetLand(S::Grass).texture);

    // Stretched, the tile is the batcher's land quad over its ground texture.
    land->IsStretched = true;
    // Each offset lifts one corner. Drawn at y 50, the first vertex lies at 50 - 8 = 42, and the
    // last, 44 further down, at 50 + 44 - 12 = 82.
    land->YOffsets = {8, 4, 0, 12};
    EXPECT_TRUE(land->Draw(batcher, 40, 50, 2));
    ASSERT_EQ(batcher.QueuedCount(), 3u);
    const SpriteInfo& ground = container.Texmap->GetTexmap(land->get_TileData().TexID);
    ASSERT_NE(ground.texture, nullptr);
    EXPECT_EQ(batcher.QueuedTextures()[2], ground.texture);
    EXPECT_EQ(batcher.QueuedSprites()[2].vertices[0].position.y, 42.0f);
    EXPECT_EQ(batcher.QueuedSprites()[2].vertices[3].position.y, 82.0f);
    batcher.Flush();
}

// Asks each look-up twice, through the adapter and straight from the container's caches, and
// expects the same answer. The same calls on an adapter built over null caches have to come back
// empty and not fail.
TEST(ContainerWorldDrawing, TheAdapterAnswersAsTheRenderCachesAndFindsNothingWithoutThem) {
    Fixture f("container-texture-adapter");
    f.game->Initialize();
    EldmoorOnline& container = f.game->Container();
    ITextureCaches& textures = container.World->Services().Textures();
    RenderTextureCaches none(nullptr, nullptr, nullptr, nullptr, nullptr);
    using Sprite = ITextureCaches::Sprite;

    struct Case {
        // The question takes the adapter as its argument, so that one lambda serves both the
        // container's adapter and the one without caches; the other lambda goes round the adapter
        // for the expected sprite.
        const char* what;
        std::function<Sprite(ITextureCaches&)> ask;
        std::function<SpriteInfo()> cache;
    };
    // Read from the grass tile's data, so the texmap case follows the sample folder and not a
    // fixed number.
    const std::uint16_t texture = Land::Create(*container.World, S::Grass)->get_TileData().TexID;
    // The land case sets StaticBase in the id and still expects the sprite of the plain id, so the
    // adapter has to drop those bits. The two ids beyond the tables expect a default SpriteInfo,
    // which is how a missing picture is told.
    const Case cases[] = {
        {"static", [](ITextureCaches& t) { return t.GetArt(Art::StaticBase + S::Wall); },
         [&] { return container.Art->Get(Art::StaticBase + S::Wall); }},
        {"land", [](ITextureCaches& t) { return t.GetLand(S::Grass | Art::StaticBase); },
         [&] { return container.Art->GetLand(S::Grass); }},
        {"gump", [](ITextureCaches& t) { return t.GetGump(TestSupport::SampleImages::ButtonNormal); },
         [&] { return container.GumpArt->GetGump(TestSupport::SampleImages::ButtonNormal); }},
        {"texmap", [&](ITextureCaches& t) { return t.GetTexmap(texture); },
         [&] { return container.Texmap->GetTexmap(texture); }},
        {"texmap beyond the table", [](ITextureCaches& t) { return t.GetTexmap(0xFFFFFFu); },
         [] { return SpriteInfo{}; }},
        {"beyond the art table", [](ITextureCaches& t) { return t.GetArt(0xFFFFFFu); },
         [] { return SpriteInfo{}; }},
    };
    for (const Case& c : cases) {
        // The adapter is asked before the cache, so its answer can't lean on a picture that the
        // direct call has just loaded.
        const Sprite got = c.ask(textures);
        const SpriteInfo want = c.cache();
        EXPECT_EQ(got.Texture, want.texture) << c.what;
        EXPECT_EQ(got.Source, want.uv) << c.what;
        EXPECT_EQ(c.ask(none).Texture, nullptr) << c.what;
    }

    // Hit masks: the art picker keyed by static id, the animation picker by the frame key.
    const Platform::Rectangle wall = textures.GetArt(Art::StaticBase + S::Wall).Source;
    // The points are the centre, the first corner, one column left of the picture and the first
    // column past its right edge; valid x runs from 0 to width - 1.
    for (const auto& [x, y] :
         {std::pair{wall.width / 2, wall.height / 2}, {0, 0}, {-1, 0}, {wall.width, 0}}) {
        EXPECT_EQ(textures.PickArt(S::Wall, x, y), container.Art->get_Picker().Get(S::Wall, x, y))
            << x << "," << y;
        EXPECT_FALSE(none.PickArt(S::Wall, x, y));
    }
    // The comparisons above would pass if both pickers said false everywhere, so one point has to
    // be a hit.
    EXPECT_TRUE(textures.PickArt(S::Wall, wall.width / 2, wall.height / 2));

    // Both are passed by reference and written by the call. They start at 7 and true so that the 0
    // and false expected afterwards can only come from it.
    std::uint16_t hue = 7;
    bool packed = true;
    const auto frames = textures.GetAnimationFrames(S::WalkingBody, 0, 0, hue, packed, true, false, false);
    ASSERT_EQ(frames.size(), std::size_t(S::WalkFrames));
    EXPECT_EQ(hue, 0);
    EXPECT_FALSE(packed);
    const auto cached = container.Animations->GetAnimationFrames(S::WalkingBody, 0, 0, hue, packed);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].Sprite.Texture, cached[i].sprite.texture) << i;
        EXPECT_EQ(frames[i].Sprite.Source, cached[i].sprite.uv) << i;
        EXPECT_EQ(frames[i].CenterX, cached[i].centerX) << i;
        EXPECT_EQ(frames[i].CenterY, cached[i].centerY) << i;
    }
    const Platform::Rectangle first = frames[0].Sprite.Source;
    // Made from the same five values that PickAnimation gets ahead of the point, so both sides ask
    // for the mask of one frame.
    const std::uint64_t key = Animations::Key(S::WalkingBody, 0, 0, 0, false);
    for (const auto& [x, y] : {std::pair{first.width / 2, first.height / 2}, {0, 0}, {first.width, 0}})
        EXPECT_EQ(textures.PickAnimation(S::WalkingBody, 0, 0, 0, false, x, y),
                  container.Animations->get_Picker().Get(key, x, y))
            << x << "," << y;
    // Set again because the calls above cleared them: the adapter without caches has to write 0
    // and false too, and not just return no frames.
    hue = 7;
    packed = true;
    EXPECT_TRUE(none.GetAnimationFrames(S::WalkingBody, 0, 0, hue, packed, true, false, false).empty());
    EXPECT_EQ(hue, 0);
    EXPECT_FALSE(packed);

    // Worn pieces come only from people and equipment bodies.
    EXPECT_FALSE(
        textures.GetAnimationFrames(S::EquipmentAnimation, 0, 0, hue, packed, false, true, false).empty());

    // Starts as Unknown, so that Human has to be written by the look-up.
    AnimationGroupsType type = AnimationGroupsType::Unknown;
    AnimationFlags flags = AnimationFlags::Found;
    EXPECT_TRUE(textures.GetBodyRecord(S::WalkingBody, type, flags));
    EXPECT_EQ(type, AnimationGroupsType::Human);
    EXPECT_FALSE(textures.GetBodyRecord(std::uint16_t(Animations::InitialBodies + 1), type, flags));
    EXPECT_FALSE(none.GetBodyRecord(S::WalkingBody, type, flags));

    // Piece 60 has a conversion for this body and 61 has none; the missing one is a null pointer,
    // not an empty record, so callers have to test it.
    const EquipConvData* worn = textures.GetEquipConversion(S::WalkingBody, 60);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->Graphic, S::EquipmentAnimation);
    EXPECT_EQ(textures.GetEquipConversion(S::WalkingBody, 61), nullptr);
    EXPECT_EQ(none.GetEquipConversion(S::WalkingBody, 60), nullptr);

    // The call may change the group through its reference. Two variables with the same start let
    // the adapter and the loader each change their own, and both the answer and the changed value
    // are compared.
    std::uint8_t group = 3, direct = 3;
    EXPECT_EQ(textures.ReplaceEopGroup(S::WalkingBody, group),
              container.FileManager->get_Animations()->ReplaceEopGroup(S::WalkingBody, direct));
    EXPECT_EQ(group, direct);
    EXPECT_FALSE(none.ReplaceEopGroup(S::WalkingBody, group));
    std::uint16_t body = S::WalkingBody;
    // Without caches there is no conversion to look up, and the body stays as it was passed in.
    none.ConvertBodyIfNeeded(body, true);
    EXPECT_EQ(body, S::WalkingBody);
}

// The container's own world effects behind the frame's static drawing: with the game scene's sway
// pass begun, a tree static goes to that scene's sway pass instead of straight to the batcher, and its
// shadow to the scene's shadow pass; without a game scene it goes straight to the batcher.
TEST(ContainerWorldDrawing, ATreeStaticReachesTheSwayPassAndItsShadowTheShadowPass) {
    // Before the controller, which keeps the scene to its end.
    NullGameSceneHost host;
    // Locals are destroyed in reverse order, so host and hold outlive the fixture even when a
    // failed ASSERT leaves the test while the controller still owns the scene built over them.
    ItemHold hold;
    Fixture f("container-sway-shadow");
    f.game->Initialize();
    World& world = *f.game->Container().World;
    ProfileManager::Current = std::make_shared<Profile>();
    // Where the game scene saves the profile when it unloads.
    ProfileManager::CharacterFolder = f.folder / "character";
    Profile& profile = *ProfileManager::Current;
    // The sway and both shadow switches are on so that the tree has a pass to go to, and
    // TreeToStumps is off so that it is drawn as a tree.
    profile.VesmarTreeSway = true;
    profile.TreeToStumps = false;
    profile.ShadowsEnabled = true;
    profile.ShadowsStatics = true;
    world.set_MapIndex(0);
    world.CreatePlayer(1);
    std::unique_ptr<Static> tree = Static::Create(world, S::Tree, 0, 0);
    tree->X = 21;
    tree->Y = 21;

    EldmoorBatcher2D& batcher = f.game->get_Batcher();
    batcher.Flush();
    // The same draw as the one made later with a scene; only the scene and its begun passes differ
    // between the two, so the change of route is theirs.
    ASSERT_TRUE(tree->Draw(batcher, 100, 100, 3));
    EXPECT_EQ(batcher.QueuedCount(), 1u) << "no game scene: straight to the batcher";
    batcher.Flush();

    auto made = std::make_unique<GameScene>(world, host, hold);
    // Taken before the move: afterwards `made` is empty and the controller owns the scene.
    GameScene& scene = *made;
    f.game->SetScene(std::move(made));
    VesmarTrees& trees = scene.WorldPasses().Trees;
    VesmarShadows& shadows = scene.WorldPasses().Shadows;
    // Both passes have to be begun before the tree is drawn. Each then counts one addition while
    // the batcher's queue stays at 0.
    trees.Begin(&profile, world);
    shadows.Begin();
    ASSERT_TRUE(trees.get_Active());
    ASSERT_TRUE(tree->Draw(batcher, 100, 100, 3));
    EXPECT_EQ(trees.get_TreesAdded(), 1);
    EXPECT_EQ(shadows.get_ShadowsAdded(), 1);
    EXPECT_EQ(batcher.QueuedCount(), 0u);
    trees.Begin(nullptr, world);
    shadows.Begin();
    batcher.Flush();
    // The scene was built over this world, so it goes first and the world is cleared after it.
    // Unloading writes the profile into the folder set above.
    f.game->SetScene(nullptr);
    world.Clear();
}
