// ControlsFixture: the window controls over fake art, a headless batcher, a world in game, the
// run's window manager with an 800 x 600 client area and the actions' recorded windows.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/Profile.h"
#include "config/ProfileManager.h"
#include "base/maps/TileDataLoader.h"
#include "game/Item.h"
#include "game/PlayerMobile.h"
#include "game/RecordingGameWindows.h"
#include "game/SelectedObject.h"
#include "gumps/Gump.h"
#include "support/TestWorld.h"
#include "ui/Keyboard.h"
#include "ui/Mouse.h"
#include "ui/UIManager.h"
#include "ui/controls/ControlArtFixture.h"

namespace ControlsTest {

using Game::UI::Controls::Control;
using GumpWindow = Game::UI::Gumps::Gump;

// The serial the tests give the player's backpack.
constexpr std::uint32_t Backpack = 0x40000001;

class ControlsFixture : public ControlTest::ControlArtFixture {
protected:
    void SetUp() override {
        ControlArtFixture::SetUp();
        IUIManager::set_Current(ui);
        savedTiles_ = TileDataLoader::StaticData;
        TileDataLoader::StaticData.resize(0x4000);
        ProfileManager::Current = std::make_shared<Profile>();
    }
    void TearDown() override {
        ui->Clear();
        ui->Update();
        Mouse::Current().Position = {};
        Mouse::Current().LClickPosition = {};
        Mouse::Current().LButtonPressed = false;
        Mouse::Current().LastLeftButtonClickTime = 0;
        Mouse::Current().CancelDoubleClick = false;
        Input::Keyboard::Current().Ctrl = false;
        Input::Keyboard::Current().Shift = false;
        SelectedObject::Of(world.Get()).MouseOverObject = nullptr;
        SelectedObject::Of(world.Get()).MouseOverContainer = nullptr;
        ProfileManager::Current.reset();
        TileDataLoader::StaticData = savedTiles_;
        ControlArtFixture::TearDown();
    }

    // A window of the run at (x, y), 300 x 300.
    std::shared_ptr<GumpWindow> Window(int x = 0, int y = 0) {
        auto window = std::make_shared<GumpWindow>(world.Get());
        window->X = x;
        window->Y = y;
        window->Width = 300;
        window->Height = 300;
        window->WantsUpdateSize = false;
        ui->Add(window);
        return window;
    }
    // The player in the world wearing a backpack of the serial on its layer.
    Item& WearBackpack(std::uint32_t serial) {
        PlayerMobile& player = world.EnterWorld();
        Item& backpack = world->GetOrCreateItem(serial);
        backpack.Graphic = 0x0E75;
        EXPECT_TRUE(world->PutIntoContainer(backpack, player));
        backpack.Layer = 21;
        return backpack;
    }
    // The front-most open window of the type.
    template <typename T>
    std::shared_ptr<T> Open() const {
        return ui->GetGump<T>();
    }

    TestSupport::TestWorld world;
    GameTest::RecordingGameWindows windows;
    Platform::Rectangle client{0, 0, 800, 600};
    std::shared_ptr<UIManager> ui = std::make_shared<UIManager>([this] {
        UIManager::Host host;
        host.ClientBounds = [this] { return client; };
        return host;
    }());

private:
    std::vector<StaticTiles> savedTiles_;
};

} // namespace ControlsTest
