// The game cursor behind the controller: the production cursor slot is made over the loaded world,
// follows its map changes and goes with the game container.
#include <gtest/gtest.h>

#include "app/ClientServices.h"
#include "app/EldmoorOnline.h"
#include "app/GameControllerSupport.h"
#include "game/World.h"
#include "network/NetClient.h"
#include "ui/GameCursorDriver.h"
#include "ui/UIManager.h"

using namespace ControllerTest;

TEST(GameCursorWiring, TheLoadedGameMakesTheCursorOverItsWorld) {
    std::shared_ptr<GameCursorDriver> cursor;
    {
        Fixture f("cursor-wiring", nullptr, [&cursor](GameServices& table) {
            table.context = std::make_shared<GameContext>();
            const std::shared_ptr<UIManager> ui = ClientServices::CreateWindows(*table.context);
            table.windows = ui;
            cursor = ClientServices::CreateCursor(*table.context, ui);
            table.cursor = cursor;
        });
        EXPECT_FALSE(cursor->get_Exists());
        f.game->Initialize();
        ASSERT_TRUE(cursor->get_Exists());
        EXPECT_EQ(&cursor->get_Cursor()->World, f.game->Container().World.get());
        // A map change makes the next update choose the graphic again.
        cursor->get_Cursor()->NeedGraphicUpdate = false;
        f.game->Container().World->set_MapIndex(1);
        EXPECT_EQ(cursor->get_Cursor()->Graphic, GameCursor::NoGraphic);
        EXPECT_TRUE(cursor->get_Cursor()->NeedGraphicUpdate);
        // A plug-in taking the pointer releases it.
        cursor->ReleaseSystemCursor();
        EXPECT_FALSE(cursor->get_SystemCursorOwned());
    }
    EXPECT_FALSE(cursor->get_Exists());
}

TEST(GameCursorWiring, TheProductionTableHoldsTheGameCursor) {
    NetClient connection;
    GameServices services = ClientServices::Create(connection);
    EXPECT_NE(std::dynamic_pointer_cast<GameCursorDriver>(services.cursor), nullptr);
}
