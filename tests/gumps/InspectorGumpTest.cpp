// The object inspector: the properties by kind of object in name order, the click that copies
// exactly the value, and the dump file with its lines read back from the folder.
#include "gumps/InspectorGump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/Utf.h"
#include "game/Land.h"
#include "game/Mobile.h"
#include "gumps/controls/ControlsFixture.h"
#include "support/FakeClipboard.h"
#include "support/TestPaths.h"
#include "ui/controls/Label.h"

namespace {

using Game::UI::Controls::Label;
using Game::UI::Gumps::InspectorGump;

class InspectorGumpTest : public ControlsTest::ControlsFixture {
protected:
    // Puts one mobile with known values near the player. The fields not set here, such as Z, are
    // expected at their defaults.
    void SetUp() override {
        ControlsFixture::SetUp();
        world.EnterWorld();
        Mobile& mobile = world->GetOrCreateMobile(0x00000B01);
        mobile.Name = u"Brann";
        mobile.Graphic = 0x0190;
        mobile.Hits = 40;
        mobile.HitsMax = 50;
        mobile.Notoriety = 3;
        mobile.X = 102;
        mobile.Y = 100;
        brann = &mobile;
    }
    // Clipboard and folder are passed in, so a test touches neither the system clipboard nor the
    // user's files.
    std::shared_ptr<InspectorGump> Open(GameObject& object) {
        auto window = InspectorGump::Create(world.Get(), object, clipboard, folder);
        ui->Add(window);
        return window;
    }

    // Not owned: the world holds the mobile, so do not use this once the mobile has been removed.
    Mobile* brann = nullptr;
    std::shared_ptr<TestSupport::FakeClipboard> clipboard = std::make_shared<TestSupport::FakeClipboard>();
    std::filesystem::path folder = TestSupport::ScratchDir("inspector-dump");
};

TEST_F(InspectorGumpTest, AMobileListsItsFieldsAndAClickCopiesExactlyTheValue) {
    const auto window = Open(*brann);
    // A property that is missing makes `at` throw, which fails the test just as a wrong value
    // does.
    const InspectorGump::Properties& shown = window->get_Shown();
    EXPECT_EQ(shown.at("Serial"), u"0x00000B01");
    EXPECT_EQ(shown.at("Graphics"), u"0x0190");
    EXPECT_EQ(shown.at("HP"), u"40/50");
    EXPECT_EQ(shown.at("Notoriety"), u"Gray");
    EXPECT_EQ(shown.at("Position"), u"X=102, Y=100, Z=0");
    EXPECT_EQ(shown.at("Distance"), u"2");
    EXPECT_EQ(shown.at("IsDead"), u"False");

    // The values stand in the window in name order; clicking one copies it.
    std::vector<std::u16string> values;
    // Walking the labels and the sorted properties side by side proves that each value is shown
    // once and in name order.
    for (const auto& label : window->get_Values())
        values.push_back(label->get_Text());
    std::vector<std::u16string> expected;
    for (const auto& [name, value] : shown)
        expected.push_back(value);
    EXPECT_EQ(values, expected);
    // The label is found by its text. If none matched, nothing would be copied and the check below
    // would fail.
    for (const auto& label : window->get_Values())
        if (label->get_Text() == u"40/50")
            window->OnLabelClick(*label);
    // The copied text is the bare value in UTF-8, without the name "HP" in front.
    EXPECT_EQ(clipboard->text, std::optional<std::string>("40/50"));
}

TEST_F(InspectorGumpTest, ALandTileShowsTheCommonAndTheLandFieldsOnly) {
    Land land(world.Get());
    land.Graphic = 3;
    // The property list comes from a static function, so a land tile can be checked without
    // opening a window.
    const InspectorGump::Properties shown = InspectorGump::GetGameObjectProperties(world.Get(), land);
    EXPECT_EQ(shown.count("Serial"), 0u);
    EXPECT_EQ(shown.at("IsFlat"), u"True");
    // Seven common fields and eight land fields make 15. The exact size catches a field of another
    // kind of object slipping in; a new field means changing this number.
    EXPECT_EQ(shown.size(), 7u + 8u);
    EXPECT_EQ(InspectorGump::TypeName(land), "Land");
}

TEST_F(InspectorGumpTest, TheDumpWritesEveryPropertyInWindowOrderToAFileInTheFolder) {
    const auto window = Open(*brann);
    const std::filesystem::path written = window->Dump();
    // An empty path is how Dump reports that nothing was written.
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.parent_path(), folder);
    // Only the fixed end of the file name is checked, as the part before it is not known to the
    // test.
    EXPECT_NE(written.filename().string().find("_dump_gameobject.txt"), std::string::npos);
    std::ifstream file(written);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    // The five extra lines are the opening rule, the version, the object type, the closing rule
    // and an empty line. This must be an ASSERT, because the indexes below rely on it: with n
    // properties the last one read is n + 4.
    ASSERT_EQ(lines.size(), window->get_Shown().size() + 5);
    EXPECT_EQ(lines[0], "###################################################");
    // Only the prefix is compared, so a new version number does not break the test.
    EXPECT_EQ(lines[1].rfind("CRV version: ", 0), 0u);
    EXPECT_EQ(lines[2], "OBJECT TYPE: Mobile");
    // The properties start after the three header lines, and `i` then runs on to the closing rule.
    std::size_t i = 3;
    for (const auto& [name, value] : window->get_Shown())
        EXPECT_EQ(lines[i++], name + " = " + Utf::ToUtf8(value));
    EXPECT_EQ(lines[i++], "###################################################");
    EXPECT_EQ(lines[i], "");

    // A mobile that is gone by then is dumped as the window showed it.
    world->RemoveMobile(0x00000B01, true);
    EXPECT_FALSE(window->Dump().empty());
}

} // namespace
