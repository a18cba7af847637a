// Macro hotkeys on a real character folder: the input test that ignores the macro's own binding,
// binding, renaming and unbinding with their saves of macros.xml, and a save that fails.
#include "assistant/macros/AssistantMacroKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/ProfileManager.h"
#include "game/Macro.h"
#include "game/MacroObjectString.h"
#include "game/managers/MacroManager.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"
#include "support/TestWorld.h"

namespace {

using Keys = AssistantMacroKeys;
constexpr std::uint16_t Ctrl = 0x0040;
constexpr std::uint16_t RightShift = 0x0002;

// The character folder is a static of ProfileManager shared by the whole process. The fixture
// points it at a scratch folder and the destructor puts the old value back, even after a test has
// cleared it.
class AssistantMacroKeysTest : public ::testing::Test {
protected:
    AssistantMacroKeysTest() {
        savedFolder = ProfileManager::CharacterFolder;
        folder = TestSupport::ScratchDir("macro-keys") / "Hero";
        std::filesystem::create_directories(folder);
        ProfileManager::CharacterFolder = folder;
        // The tests compare full lists of names and take the last macro, so the manager must start
        // empty.
        world->MacroManager->Clear();
    }
    ~AssistantMacroKeysTest() override { ProfileManager::CharacterFolder = savedFolder; }

    // Gives an empty string when macros.xml doesn't exist, so a search that finds nothing does not
    // by itself show that the file was written.
    std::string File() const {
        std::ifstream in(folder / "macros.xml", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::vector<std::u16string> Names() {
        std::vector<std::u16string> names;
        for (const Macro* macro : world.Get().MacroManager->GetAllMacros())
            names.push_back(macro->Name);
        return names;
    }

    TestSupport::TestWorld world;
    TestSupport::LogCapture log;
    std::filesystem::path savedFolder;
    std::filesystem::path folder;
};

TEST_F(AssistantMacroKeysTest, TakenIgnoresTheMacrosOwnBindingAndOtherModifiersAreAnotherInput) {
    World& w = world.Get();
    Keys::Bind(w, u"mine", 'q', MouseButtonType::None, false, false, Ctrl);
    Keys::Bind(w, u"wheel", 0, MouseButtonType::None, true, true, 0);
    // This macro is made without Bind and carries no "Assistente: " prefix. Taken must look at
    // ordinary macros too and return their names unchanged.
    Macro& plain = *w.MacroManager->PushToBack(Macro::CreateEmptyMacro(u"Open doors"));
    plain.MouseButton = MouseButtonType::Middle;
    plain.Shift = true;

    EXPECT_EQ(Keys::Taken(w, u"mine", 'q', MouseButtonType::None, false, false, 0x0080), std::nullopt)
        << "its own key, with the right Ctrl";
    // The same key and modifier as above, asked for another name, now gives the full name of the
    // macro that holds it.
    EXPECT_EQ(Keys::Taken(w, u"other", 'q', MouseButtonType::None, false, false, Ctrl), u"Assistente: mine");
    EXPECT_EQ(Keys::Taken(w, u"other", 'q', MouseButtonType::None, false, false, 0), std::nullopt)
        << "Ctrl+Q bound does not take Q";
    // The macro stores one Shift flag, while the input carries a bit for one side of the keyboard;
    // either side has to match the flag.
    EXPECT_EQ(Keys::Taken(w, u"other", 0, MouseButtonType::Middle, false, false, RightShift), u"Open doors");
    EXPECT_EQ(Keys::Taken(w, u"other", 0, MouseButtonType::None, true, true, 0), u"Assistente: wheel");
    // Only the last wheel flag differs from the line above, so the two wheel directions are
    // separate inputs.
    EXPECT_EQ(Keys::Taken(w, u"other", 0, MouseButtonType::None, true, false, 0), std::nullopt);
    // With no key, button or wheel there is nothing to bind, and a held modifier alone doesn't
    // count as input.
    EXPECT_EQ(Keys::Taken(w, u"other", 0, MouseButtonType::None, false, false, Ctrl), std::nullopt) << "no input";

    const Macro* mine = Keys::Of(w, u"mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(Keys::HasKey(mine));
    EXPECT_TRUE(mine->Ctrl);
    EXPECT_FALSE(mine->Alt || mine->Shift);
    // The script's name lives in the Text of the string step, so the cast must succeed before it
    // can be checked.
    const auto* step = dynamic_cast<const MacroObjectString*>(mine->FirstStep());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->Code, MacroType::AssistantRunScript);
    EXPECT_EQ(step->Text, u"mine");
    EXPECT_EQ(step->Next, nullptr) << "one step";
    EXPECT_FALSE(Keys::HasKey(nullptr));
    EXPECT_FALSE(Keys::HasKey(Keys::Create(w, u"bare")));
}

TEST_F(AssistantMacroKeysTest, EachChangeSavesTheCharactersMacrosAndNeverWithoutAProfile) {
    World& w = world.Get();
    Keys::Bind(w, u"mine", 'm', MouseButtonType::None, false, false, 0);
    EXPECT_NE(File().find("Assistente: mine"), std::string::npos);

    // An older macro already holds the name that the rename is about to produce, which sets up a
    // duplicate.
    w.MacroManager->PushToBack(Macro::CreateEmptyMacro(u"Assistente: dig"));
    Keys::Rename(w, u"mine", u"dig");
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Assistente: dig", u"Assistente: dig"}))
        << "the renamed one goes last, not merged with the older one";
    // The older macro was created without a key, so finding 'm' on the last one proves that it is
    // the renamed macro and that renaming keeps the binding.
    const Macro* moved = w.MacroManager->GetAllMacros().back();
    EXPECT_EQ(moved->Key, 'm');
    EXPECT_EQ(File().find("Assistente: mine"), std::string::npos);

    Keys::Unbind(w, u"dig");
    EXPECT_EQ(Names().size(), 1u) << "the first of that name goes";
    // With the file gone, any save would create it again, so its absence afterwards shows that the
    // two calls on an unknown name wrote nothing.
    std::filesystem::remove(folder / "macros.xml");
    Keys::Unbind(w, u"nothing");
    Keys::Rename(w, u"nothing", u"else");
    EXPECT_FALSE(std::filesystem::exists(folder / "macros.xml")) << "no change, no save";

    // An empty folder stands for no profile. Bind still changes the macros in memory and only the
    // save is skipped.
    ProfileManager::CharacterFolder.clear();
    Keys::Bind(w, u"late", 'l', MouseButtonType::None, false, false, 0);
    EXPECT_NE(Keys::Of(w, u"late"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder / "macros.xml")) << "no profile, no save";
}

TEST_F(AssistantMacroKeysTest, AFailedSaveIsLoggedAndTheChangeStays) {
    // A directory that isn't empty sits where the file should go, so it can be neither opened for
    // writing nor replaced by a file.
    std::filesystem::create_directories(folder / "macros.xml" / "in-the-way");
    Keys::Bind(world.Get(), u"mine", 'm', MouseButtonType::None, false, false, 0);
    EXPECT_TRUE(log.Contains("assistant: the macros were not saved: "));
    EXPECT_NE(Keys::Of(world.Get(), u"mine"), nullptr);
}

} // namespace
