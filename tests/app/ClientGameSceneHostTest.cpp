// The production scene host: holding the button paints with the world's house designer only while
// a component is chosen and neither erasing nor picking is on.
#include <gtest/gtest.h>

#include <memory>

#include "app/ClientGameSceneHost.h"
#include "game/World.h"
#include "game/managers/HouseCustomizationManager.h"
#include "support/TestWorld.h"

TEST(ClientGameSceneHostTest, HeldButtonPaintingFollowsTheWorldsHouseDesigner) {
    TestSupport::TestWorld world;
    ClientGameSceneHost host;
    EXPECT_FALSE(host.DesignerPlacing(world.Get())) << "no designer is open";
    world->HouseCustomizationManager = std::make_unique<HouseCustomizationManager>(world.Get(), 0x40000001);
    HouseCustomizationManager& designer = *world->HouseCustomizationManager;
    const struct {
        std::uint16_t graphic;
        bool erase, pick, placing;
    } cases[] = {{0, false, false, false},
                 {0x100, false, false, true},
                 {0x100, true, false, false},
                 {0x100, false, true, false}};
    for (const auto& c : cases) {
        designer.SelectedGraphic = c.graphic;
        designer.EraseMode = c.erase;
        designer.PickMode = c.pick;
        EXPECT_EQ(host.DesignerPlacing(world.Get()), c.placing) << c.graphic << c.erase << c.pick;
    }
    world->HouseCustomizationManager.reset();
}
