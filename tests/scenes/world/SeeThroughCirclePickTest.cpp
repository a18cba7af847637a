// The see-through circle and its no-click zone are one circle: through a real fill of the render list,
// a see-through wall under the pointer is not picked just inside the hole's edge and is picked just
// outside it, in all four directions from the hole's middle, the player's feet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/FrameClock.h"
#include "game/ItemHold.h"
#include "game/SelectedObject.h"
#include "render/BatcherFixture.h"
#include "scenes/ChunkFixture.h"
#include "scenes/GameScene.h"
#include "scenes/IWorldCollectors.h"
#include "scenes/NullGameSceneHost.h"

using namespace ChunkTest;

namespace {

constexpr std::int32_t CircleViewSide = 440;
constexpr std::int32_t CircleRadius = 60;

// The wall's art answers the pick wherever the pointer is: only the circle decides.
class WallEverywhereTextures final : public TableTextures {
public:
    bool PickArt(std::uint16_t graphic, std::int32_t, std::int32_t) const override { return graphic == Wall; }
};

class SeeThroughCirclePickTest : public BatcherFixture {
protected:
    void SetUp() override {
        BatcherFixture::SetUp();
        tables = std::make_unique<GlobalTables>();
        ProfileManager::Current = std::make_shared<Profile>();
        atlas = Texture(64, 128, std::vector<Platform::Color>(64 * 128, Platform::Color(255, 255, 255, 255)));
        textures.art[Grass] = {atlas.get(), {0, 0, 44, 44}};
        textures.art[Wall + 0x4000] = {atlas.get(), {0, 0, 44, 80}};
        // Tall enough that the player's height puts it inside the circle.
        TileDataLoader::StaticData[Wall].Height = 10;
        FrameClock::Now = 1000;
        TestSupport::ChunkMapFolder::Options options;
        options.blocks = 4;
        options.land = [](std::size_t) { return MW::LandBlock(Grass, 0); };
        folder = std::make_unique<TestSupport::ChunkMapFolder>("scenes-circle-pick", std::move(options));
        services.maps = &folder->Maps();
        services.textures = &textures;
        w = std::make_unique<World>(services, sent.Client());
        w->set_MapIndex(0);
        w->CreatePlayer(1);
        w->Player->X = 16;
        w->Player->Y = 16;
        w->Player->AddToTile(16, 16);
        scene = std::make_unique<GameScene>(*w, host, hold);
        scene->Camera.Bounds = {0, 0, CircleViewSide, CircleViewSide};
        SelectedObject::Of(*w).MouseOverObject = nullptr;
    }
    void TearDown() override {
        SelectedObject::Of(*w).MouseOverObject = nullptr;
        scene.reset();
        if (wall)
            wall->RemoveFromTile();
        wall.reset();
        w->Map->Destroy();
        w.reset();
        folder.reset();
        tables.reset();
        atlas.reset();
        BatcherFixture::TearDown();
    }
    // Where the pointer rests in the world view's pixels; what the render list's pick chooses there.
    GameObject* PickAt(std::int32_t x, std::int32_t y) {
        SelectedObject& selected = SelectedObject::Of(*w);
        selected.TranslatedMousePosition = {x, y};
        scene->WorldList().PickAgain();
        return dynamic_cast<GameObject*>(selected.MouseOverObject);
    }

    std::unique_ptr<GlobalTables> tables;
    WallEverywhereTextures textures;
    std::unique_ptr<Platform::Texture2D> atlas;
    Services services;
    TestSupport::SendCapture sent;
    std::unique_ptr<TestSupport::ChunkMapFolder> folder;
    std::unique_ptr<Static> wall;
    std::unique_ptr<World> w;
    NullGameSceneHost host;
    ItemHold hold;
    std::unique_ptr<GameScene> scene;
};

TEST_F(SeeThroughCirclePickTest, ASeeThroughWallIsPickedOnlyOutsideTheHoleAsDrawn) {
    Profile& profile = *ProfileManager::Current;
    profile.UseCircleOfTransparency = true;
    profile.CircleOfTransparencyType = 0;
    profile.CircleOfTransparencyRadius = CircleRadius;
    wall = Static::Create(*w, Wall, 0, 0);
    wall->X = wall->Y = 17;
    wall->Z = wall->PriorityZ = 0;
    wall->AddToTile(17, 17);
    scene->WorldList().FillGameObjectList();
    scene->WorldList().FillGameObjectList();

    // The hole is cut around the viewport's middle, where the player's feet stand.
    const std::int32_t middleX = CircleViewSide / 2, middleY = CircleViewSide / 2;
    ASSERT_EQ(w->Player->ScreenPosition.X + 22, middleX);
    ASSERT_EQ(w->Player->ScreenPosition.Y + 22, middleY);
    ASSERT_EQ(PickAt(middleX + 2 * CircleRadius, middleY), wall.get()) << "the wall is under the pointer";

    struct Row {
        const char* direction;
        std::int32_t dx, dy;
    };
    const Row rows[] = {{"right", 1, 0}, {"left", -1, 0}, {"down", 0, 1}, {"up", 0, -1}};
    for (const Row& row : rows) {
        for (const auto& [distance, picked] :
             {std::pair{CircleRadius - 1, false}, {CircleRadius + 1, true}}) {
            const std::int32_t x = middleX + row.dx * distance, y = middleY + row.dy * distance;
            EXPECT_EQ(PickAt(x, y) == wall.get(), picked)
                << row.direction << " at " << distance << " from the middle";
        }
    }
}

} // namespace
