// The game container's profile for a new player: the last character of the settings' account on
// the server, and the start-up name that overrides it.
#include <gtest/gtest.h>

#include "GameControllerSupport.h"
#include "app/Bootstrap.h"
#include "app/EldmoorOnline.h"
#include "config/ProfileManager.h"
#include "game/World.h"
#include "game/managers/LastCharacterManager.h"
#include "support/LogCapture.h"

using namespace ControllerTest;

// Two characters are saved for one account on two servers, and creating a player then picks the
// name by the account and the server and leaves the loaded profile in ProfileManager::Current.
// Both cases run on one world, so each clears Current first; otherwise the profile of the case
// before would still be there.
TEST(ContainerLastCharacter, TheWorldsFirstPlayerLoadsTheProfileOfTheLastCharacter) {
    Fixture f("container-last-character");
    f.game->Initialize();
    World& world = *f.game->Container().World;
    Settings::Current->Username = "alice";
    LastCharacterManager::Save("alice", "Shard", "Knight");
    LastCharacterManager::Save("alice", "Other", "Mage");
    LastCharacterManager::ResetForTests();

    struct Case {
        const char* what;
        const char* overrideName;
        const char* expected;
    };
    // Scout was saved for neither server, so in the second case only the override can produce that
    // name.
    const Case cases[] = {{"stored", "", "Knight"}, {"override", "Scout", "Scout"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProfileManager::Current.reset();
        LastCharacterManager::OverrideName = c.overrideName;
        world.ServerName = "Shard";
        world.CreatePlayer(0x100);
        ASSERT_NE(ProfileManager::Current, nullptr);
        EXPECT_EQ(ProfileManager::Current->CharacterName, c.expected);
        EXPECT_EQ(ProfileManager::CharacterFolder,
                  ProfileManager::RootPath() / "alice" / "Shard" / c.expected);
        ASSERT_NE(world.Player, nullptr);
        // A loaded profile stays for the next player.
        world.ServerName = "Other";
        // The name saved for Other is Mage, so a second look-up would show; the name staying as it
        // was proves that a set Current is left alone.
        world.CreatePlayer(0x101);
        EXPECT_EQ(ProfileManager::Current->CharacterName, c.expected);
    }
}

TEST(ContainerLastCharacter, WithoutALastCharacterThePlayerComesWithoutAProfile) {
    Fixture f("container-no-last-character");
    f.game->Initialize();
    World& world = *f.game->Container().World;
    Settings::Current->Username = "alice";
    // Current is static, so a profile left by an earlier test has to go before the null check
    // below can mean anything.
    ProfileManager::Current.reset();
    // Has to exist before CreatePlayer, which writes the line looked for at the end.
    TestSupport::LogCapture log;
    world.ServerName = "Shard";
    world.CreatePlayer(0x100);
    EXPECT_EQ(ProfileManager::Current, nullptr);
    EXPECT_NE(world.Player, nullptr);
    EXPECT_TRUE(log.Contains("Cannot load the character's profile: Invalid profile data"));
}

TEST(ContainerLastCharacter, TheStartUpNameBecomesTheOverrideWhenNoHookTakesIt) {
    AppTest::ResetGlobals("/program");
    // Two spellings of the option feed the same static name, and the later call replaces Bob with
    // Eve.
    Bootstrap::ReadSettingsFromArgs({"-lastcharactername", "Bob"});
    EXPECT_EQ(LastCharacterManager::OverrideName, "Bob");
    Bootstrap::ReadSettingsFromArgs({"-lastcharname", "Eve"});
    EXPECT_EQ(LastCharacterManager::OverrideName, "Eve");
    AppTest::ResetGlobals();
}
