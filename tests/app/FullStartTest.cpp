// A full start over the sample game folder: every loader, then the login scene.
#include <gtest/gtest.h>

#include "app/GameControllerSupport.h"
#include "app/EldmoorOnline.h"
#include "base/clilocs/ClilocLoader.h"
#include "base/data/EOFileManager.h"
#include "base/clilocs/ProfessionLoader.h"
#include "base/clilocs/SkillsLoader.h"
#include "base/sounds/SoundsLoader.h"
#include "base/clilocs/SpeechesLoader.h"
#include "base/clilocs/StringDictionaryLoader.h"
#include "render/Sound.h"
#include "support/LogCapture.h"

#include <regex>

using namespace ControllerTest;

// The language is set before Initialize because the loaders choose their tables during it. The log
// is captured over the same span, then the loaded data is sampled loader by loader.
TEST(FullStart, LoadsEveryLoaderOverTheSampleFolderAndReachesTheLogin) {
    Fixture f("full-start");
    Settings::Current->Language = "PTB";
    TestSupport::LogCapture log;
    f.game->Initialize();

    bool timed = false;
    bool rolledBack = false;
    for (const auto& line : log.Lines()) {
        // regex_match has to cover the whole text, so extra words around the time would leave the
        // flag unset.
        timed = timed || (line.level == "Trace" &&
                          std::regex_match(line.text, std::regex("Files loaded in: \\d+ ms!")));
        rolledBack = rolledBack || line.text.find("Rolled back to") != std::string::npos;
        // One error line from any loader fails the test, and the message shows which.
        EXPECT_NE(line.level, "Error") << line.text;
    }
    EXPECT_TRUE(timed);
    // The sample folder has its Portuguese table.
    EXPECT_FALSE(rolledBack);
    ASSERT_NE(f.game->CurrentScene(), nullptr);
    EXPECT_TRUE(f.game->CurrentScene()->IsLoaded());

    EldmoorOnline& container = f.game->Container();
    EOFileManager& files = *container.FileManager;
    ClilocLoader& clilocs = *files.get_Clilocs();
    EXPECT_EQ(clilocs.GetString(TestSupport::SampleGameFolder::OwnCliloc), u"Sample folder text of our own");
    EXPECT_EQ(clilocs.GetString(2100000), u"Menu Vesmar");
    ASSERT_NE(clilocs.get_ItemNames(), nullptr);
    EXPECT_EQ(files.get_Skills()->get_Skills().size(), 58u);
    // The Portuguese name shows that the skill names follow the chosen language too.
    EXPECT_EQ(files.get_Skills()->get_Skills()[0]->Name, u"Alquimia");
    EXPECT_EQ(files.get_Professions()->get_Professions().size(), 3u);
    EXPECT_EQ(files.get_Speeches()->GetKeywords(u"my balance please").size(), 1u);
    EXPECT_EQ(files.get_StringDictionary()->get_Strings().size(), 3u);

    // Checked before use, since the sound lookups below go through this pointer.
    ASSERT_NE(container.Sounds, nullptr);
    EXPECT_NE(container.Sounds->GetSound(TestSupport::SampleGameFolder::BellSound), nullptr);
    EXPECT_NE(container.Sounds->GetSound(TestSupport::SampleGameFolder::OwnSound), nullptr);
    EXPECT_NE(container.Sounds->GetSound(TestSupport::SampleGameFolder::AliasSound), nullptr);
    const auto music = container.Sounds->GetMusic(0);
    ASSERT_NE(music, nullptr);
    // Play has to report success even under the test's audio setup; the music is stopped at once
    // so that it does not run on into later tests.
    EXPECT_TRUE(music->Play(0));
    music->Stop();
}
