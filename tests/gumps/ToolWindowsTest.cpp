// The debug overlay and the network statistics window: their texts and forms, the object under the
// mouse, the ping hues, double clicks by button, the remembered places and "minimized".
#include "gumps/DebugGump.h"
#include "gumps/NetworkStatsGump.h"

#include <gtest/gtest.h>

#include <tuple>

#include "config/CRVEnviroment.h"
#include "game/Land.h"
#include "game/Mobile.h"
#include "gumps/controls/ControlsFixture.h"
#include "scenes/Scene.h"

namespace {

using Game::UI::Gumps::DebugGump;
using Game::UI::Gumps::NetworkStatsGump;

// The fixture fixes the clock and the frame rate, so the expected texts can be written out in
// full. Both remembered places are shared pointers handed to each window a test creates, so a
// position stored by one window is what the next window in the same test opens with.
class ToolWindowsTest : public ControlsTest::ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        // This is a static value, so it outlives the test; TearDown puts it back to 0 so that 42
        // does not leak into tests that run later in the same process.
        CRVEnviroment::FramesPerSecond = 42;
        world.Services().now = 1000;
    }
    void TearDown() override {
        CRVEnviroment::FramesPerSecond = 0;
        ControlsFixture::TearDown();
    }
    // The lambda looks the scene up through the fixture when the window calls it, so a test can
    // change the camera after creation and see the change at the next refresh. Without a scene the
    // window gets a null pointer.
    std::shared_ptr<DebugGump> Debug(bool withScene) {
        return DebugGump::Create(world.Get(), 100, 100, debugPlace,
                                 [this, withScene]() -> Scene* { return withScene ? &scene : nullptr; });
    }
    // One refresh later.
    template <typename Window>
    void Refresh(Window& window) {
        // The clock moves before Update, because the window has to find that time has passed since
        // its last text. From 1000 the first call gives 1101 and the second 1202.
        world.Services().now += 101;
        window.Update();
    }
    // A null value leaves the attribute out altogether, which is a case of its own beside an
    // unknown value. The returned node is a handle into the document, so the document has to
    // outlive it.
    static pugi::xml_node Element(pugi::xml_document& document, const char* minimized) {
        pugi::xml_node element = document.append_child("gump");
        if (minimized)
            element.append_attribute("minimized") = minimized;
        return element;
    }

    Scene scene;
    std::shared_ptr<DebugGump::RememberedPosition> debugPlace =
        std::make_shared<DebugGump::RememberedPosition>();
    std::shared_ptr<NetworkStatsGump::RememberedPosition> statsPlace =
        std::make_shared<NetworkStatsGump::RememberedPosition>();
};

TEST_F(ToolWindowsTest, TheCompactFormLeavesTheDefaultZoomOut) {
    const auto window = Debug(true);
    scene.Camera.set_Zoom(1.0f);
    Refresh(*window);
    EXPECT_EQ(window->get_Text(), u"FPS: 42");
    scene.Camera.set_Zoom(1.5f);
    Refresh(*window);
    EXPECT_EQ(window->get_Text(), u"FPS: 42\nZoom: 1.50");
    // The shared scene still has a zoom of 1.5 here, so the missing zoom line comes from the null
    // scene and not from the camera.
    const auto outside = Debug(false);
    Refresh(*outside);
    EXPECT_EQ(outside->get_Text(), u"FPS: 42");
}

TEST_F(ToolWindowsTest, TheFullFormShowsVersionsPositionsAndTheObjectUnderTheMouse) {
    PlayerMobile& player = world.EnterWorld(120, 130);
    player.Z = 5;
    Mouse::Current().Position = {300, 200};
    scene.RenderedObjectsCount = 77;
    Mobile& other = world->GetOrCreateMobile(0x1234);
    other.Graphic = 0x190;
    other.X = 121, other.Y = 131, other.Z = 0;
    other.Notoriety = 3;
    // The selection is a raw pointer to a mobile that the world owns. The mobile stands at 121,
    // 131, 0 and the player at 120, 130, 5, so mixing up the two position lines would show.
    SelectedObject::Of(world.Get()).MouseOverObject = &other;
    const auto window = Debug(true);
    // The double click switches the form, but the text is read after the Refresh that follows,
    // since Update is what rebuilds it.
    EXPECT_TRUE(window->OnMouseDoubleClick(0, 0, MouseButtonType::Left));
    Refresh(*window);
    const std::u16string& text = window->get_Text();
    // The comparison stops right after the version's caption, so the test does not depend on which
    // version the build reports.
    EXPECT_TRUE(text.starts_with(u"- FPS: 42 (Min=0, Max=0), Zoom: 1.00, Total Objs: 77\n- CRV version: "))
        << Utf::ToUtf8(text);
    EXPECT_NE(text.find(u"- CharPos: 120, 130, 5\n- Mouse: 300, 200\n- InGamePos: 121, 131, 0\n"),
              std::u16string::npos)
        << Utf::ToUtf8(text);
    // The serial is padded to eight hexadecimal digits and the graphic to four, while the
    // notoriety stays a plain decimal number.
    EXPECT_NE(text.find(u"- Selected: Mobile (0x00001234)  graphic: 0x0190  flags: 0  noto: 3\n"),
              std::u16string::npos);
    EXPECT_EQ(text.find(u"Profiling"), std::u16string::npos);

    // With nothing under the mouse the position falls back to 0xFFFF, 0xFFFF, 0, and the
    // "Selected" line stays in place with nothing after its caption.
    SelectedObject::Of(world.Get()).MouseOverObject = nullptr;
    Refresh(*window);
    EXPECT_NE(window->get_Text().find(u"- InGamePos: 0xFFFF, 0xFFFF, 0\n- Selected: \n"),
              std::u16string::npos);
    // Back to the compact form; the right button switches nothing.
    EXPECT_FALSE(window->OnMouseDoubleClick(0, 0, MouseButtonType::Right));
    EXPECT_TRUE(window->OnMouseDoubleClick(0, 0, MouseButtonType::Left));
    Refresh(*window);
    EXPECT_EQ(window->get_Text(), u"FPS: 42");
}

TEST_F(ToolWindowsTest, ReadObjectNamesEachKindOfObject) {
    Item& item = world->GetOrCreateItem(0x40000001);
    item.Graphic = 0x0EED;
    item.Amount = 12;
    const std::unique_ptr<Land> land = Land::Create(world.Get(), 3);
    land->AvgZ = 4;
    land->MinZ = -2;
    // ReadObject is called without a window. The pairs hold plain pointers: the world keeps the
    // item and the unique_ptr above keeps the land, so both outlive the table. A null object gives
    // an empty text.
    const std::vector<std::pair<const BaseGameObject*, std::u16string>> cases = {
        {&item, u"Item (0x40000001)  graphic: 0x0EED  flags: 0  amount: 12 itemdata: 0"},
        {land.get(), u"Land (0x0003)  flags: 0 stretched: False  avgZ: 4 minZ: -2"},
        {nullptr, u""},
    };
    for (const auto& [object, text] : cases)
        EXPECT_EQ(DebugGump::ReadObject(object), text);
}

TEST_F(ToolWindowsTest, TheStatisticsWithoutConnectionShowZerosFoldedOrNot) {
    const auto window = NetworkStatsGump::Create(world.Get(), 100, 100, statsPlace);
    Refresh(*window);
    EXPECT_EQ(window->get_Text(), u"Ping: 0 ms\nIn: 0 B    Out: 0 B   ");
    EXPECT_FALSE(window->OnMouseDoubleClick(0, 0, MouseButtonType::Right));
    EXPECT_TRUE(window->OnMouseDoubleClick(0, 0, MouseButtonType::Left));
    EXPECT_TRUE(window->IsMinimized);
    Refresh(*window);
    // Folding drops the traffic line and keeps the ping line, again from the next refresh on.
    EXPECT_EQ(window->get_Text(), u"Ping: 0 ms");
    EXPECT_EQ(window->Layer, 0);
}

TEST_F(ToolWindowsTest, PingHuesStepAt150And200And300) {
    // Each limit is tested on both sides, which shows that a limit belongs to the higher step: 149
    // still gives 68 and 150 already gives 52.
    for (const auto& [ping, hue] : std::vector<std::pair<std::uint32_t, std::uint16_t>>{
             {0, 68}, {149, 68}, {150, 52}, {199, 52}, {200, 49}, {299, 49}, {300, 32}})
        EXPECT_EQ(NetworkStatsGump::PingHue(ping), hue) << ping;
}

TEST_F(ToolWindowsTest, WindowsOpenWhereTheLastOneWasLeftUnlessItLeftAtAnEdge) {
    const auto stats = NetworkStatsGump::Create(world.Get(), 100, 100, statsPlace);
    stats->set_OwnPlace({0, 250});
    stats->OnMove(0, 0);
    EXPECT_EQ(*statsPlace, (Platform::Point{0, 250}));
    const auto again = NetworkStatsGump::Create(world.Get(), 100, 100, statsPlace);
    // The statistics window judges each coordinate by itself: the stored 0 for X is replaced by
    // the default 100, while the stored 250 for Y is used.
    EXPECT_EQ((Platform::Point{again->X, again->Y}), (Platform::Point{100, 250}));

    // Minus one in both coordinates stands for "nothing stored yet", and the debug window then
    // opens at its default place.
    EXPECT_EQ(debugPlace->Position, (Platform::Point{-1, -1}));
    const auto debug = Debug(false);
    debug->set_OwnPlace({0, 250});
    debug->OnMove(0, 0);
    // Both coordinates must be at least 1.
    EXPECT_EQ((Platform::Point{Debug(false)->X, Debug(false)->Y}), (Platform::Point{100, 100}));
    // The end of a drag stores the place just as OnMove does. The two Debug calls below build two
    // separate windows, and both read the same stored place.
    debug->set_OwnPlace({30, 40});
    debug->OnDragEnd(0, 0);
    EXPECT_EQ((Platform::Point{Debug(false)->X, Debug(false)->Y}), (Platform::Point{30, 40}));
}

TEST_F(ToolWindowsTest, MinimizedIsTrueOrFalseInAnyCaseAndFalseOtherwise) {
    for (const auto& [value, expected] : std::vector<std::pair<const char*, bool>>{{"True", true},
                                                                                   {"TRUE", true},
                                                                                   {" true ", true},
                                                                                   {"false", false},
                                                                                   {"yes", false},
                                                                                   {nullptr, false}}) {
        // Element appends a new root, so each case gets a document of its own.
        pugi::xml_document document;
        const pugi::xml_node element = Element(document, value);
        const auto stats = NetworkStatsGump::Create(world.Get(), 1, 1, statsPlace);
        stats->Restore(element);
        EXPECT_EQ(stats->IsMinimized, expected) << (value ? value : "none");
        const auto debug = Debug(false);
        debug->Restore(element);
        // The debug window keeps FullDisplay itself under "minimized", not its opposite: "True"
        // restores the full form. Changing the sense on one side alone would swap the form of
        // every saved window.
        EXPECT_EQ(debug->FullDisplay, expected) << (value ? value : "none");
    }
    const auto debug = Debug(false);
    debug->FullDisplay = true;
    pugi::xml_document document;
    pugi::xml_node saved = document.append_child("gump");
    debug->Save(saved);
    // Saving writes the capitalised "True", while reading accepts any case and surrounding spaces.
    EXPECT_STREQ(saved.attribute("minimized").as_string(), "True");
    EXPECT_EQ(saved.attribute("type").as_int(), 19);
}

} // namespace
