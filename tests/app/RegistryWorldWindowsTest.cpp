// The world's window calls of the running client: the paperdoll's refresh and close through the
// window registry, and the windows of world objects that the player's walk checks for reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/RegistryWorldWindows.h"
#include "features/widgets/VesmarWindowParts.h"
#include "gumps/ContainerGump.h"
#include "gumps/Gump.h"
#include "gumps/MapGump.h"
#include "gumps/PaperDollGump.h"
#include "gumps/ShopGump.h"
#include "support/StubWindowRegistry.h"
#include "support/TestWorld.h"
#include "ui/UIManager.h"

namespace {

using Kind = IWorldWindows::ObjectWindow::Kind;

// The three windows differ in one thing at a time: own and other share the kind, own and container
// share the serial. A call that matched only the kind or only the serial would touch a second
// window and fail the checks.
TEST(RegistryWorldWindows, ThePaperdollOfASerialIsRefreshedAndClosedThroughTheRegistry) {
    TestSupport::StubWindowRegistry registry;
    const auto own = registry.Open(WindowKind::PaperDoll, 0x10);
    const auto other = registry.Open(WindowKind::PaperDoll, 0x20);
    const auto container = registry.Open(WindowKind::Container, 0x10);
    // The registry is reached through a function, which here captures it by reference, so the
    // registry must outlive the windows object.
    RegistryWorldWindows windows([&registry]() -> IWindowRegistry* { return &registry; });

    windows.RefreshPaperDoll(0x10);
    EXPECT_EQ(own->refreshes, 1);
    EXPECT_EQ(other->refreshes, 0);
    EXPECT_EQ(container->refreshes, 0);

    windows.ClosePaperDoll(0x10);
    EXPECT_TRUE(own->disposed);
    EXPECT_FALSE(other->disposed);
    EXPECT_FALSE(container->disposed);
    // Nothing open for the serial, and no registry: nothing happens.
    windows.RefreshPaperDoll(0x30);
    // Serial 0x20 is still open in the registry, but this object was given an empty function and
    // so cannot reach it.
    RegistryWorldWindows({}).ClosePaperDoll(0x20);
    EXPECT_FALSE(other->disposed);
}

// Four windows of world objects and one plain gump go into a real window manager. The test lists
// them, closes the map by the id from the listing, and checks that the others stay open.
TEST(RegistryWorldWindows, TheWalkSeesTheWindowsOfWorldObjectsAndClosesTheOneItNames) {
    TestSupport::TestWorld world;
    world.EnterWorld();
    auto manager = std::make_shared<UIManager>();
    auto container = std::make_shared<Game::UI::Gumps::ContainerGump>(
        world.Get(), 0x40000001, 0x3C, Game::UI::Gumps::ContainerGump::SoundPlayer{});
    auto map = MapGump::Create(world.Get(), 0x40000002, 0x139D, 100, 100);
    auto shop = std::make_shared<Game::UI::Gumps::ShopGump>(world.Get(), 0x00000003, true);
    auto paperdoll =
        std::make_shared<Game::UI::Gumps::PaperDollGump>(world.Get(), std::make_shared<VesmarWindowParts>());
    // The constructor takes no serial, so the paperdoll gets the one to be listed here.
    paperdoll->LocalSerial = 0x00000004;
    // A window that shows no world object.
    auto plain = std::make_shared<Game::UI::Gumps::Gump>(world.Get(), 0x40000005, 0);
    for (const auto& window :
         std::vector<std::shared_ptr<Game::UI::Controls::Control>>{container, map, shop, paperdoll, plain})
        manager->Add(window);
    // Only the last function is given, so the listing and the closing here work through the window
    // manager alone.
    RegistryWorldWindows windows({}, {}, {}, [&manager] { return manager.get(); });

    std::vector<std::pair<Kind, std::uint32_t>> listed;
    std::uint32_t mapId = 0;
    for (const IWorldWindows::ObjectWindow& window : windows.ListObjectWindows()) {
        listed.emplace_back(window.kind, window.serial);
        // Closing goes by the listing's id and not by the serial, so the map's id has to be kept
        // from here.
        if (window.kind == Kind::Map)
            mapId = window.id;
    }
    // Both lists are sorted by kind and then serial, so the comparison does not depend on the
    // order in which the windows are listed.
    std::sort(listed.begin(), listed.end());
    std::vector<std::pair<Kind, std::uint32_t>> expected = {{Kind::PaperDoll, 0x00000004},
                                                            {Kind::Map, 0x40000002},
                                                            {Kind::Shop, 0x00000003},
                                                            {Kind::Container, 0x40000001}};
    std::sort(expected.begin(), expected.end());
    // The plain gump has a serial too, 0x40000005, yet must be missing: a serial alone does not
    // make a window one of a world object.
    EXPECT_EQ(listed, expected);

    windows.CloseObjectWindow(mapId);
    EXPECT_TRUE(map->get_IsDisposed());
    for (const auto& window :
         std::vector<std::shared_ptr<Game::UI::Controls::Control>>{container, shop, paperdoll, plain})
        EXPECT_FALSE(window->get_IsDisposed());
    // A closed window is listed no more; an id past the listing closes nothing.
    EXPECT_EQ(windows.ListObjectWindows().size(), 3u);
    // No listed window has this id, and the call must neither fail nor close another one.
    windows.CloseObjectWindow(99);
    EXPECT_FALSE(container->get_IsDisposed());
    // Without a window manager nothing is listed.
    EXPECT_TRUE(RegistryWorldWindows({}).ListObjectWindows().empty());
}

} // namespace
