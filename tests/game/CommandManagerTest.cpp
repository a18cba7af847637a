// The client commands and the ignore list: names in any case, the picks they open, the prints, and
// the exact bytes of ignore_list.xml.
#include "game/managers/CommandManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "config/CRVEnviroment.h"
#include "config/ProfileManager.h"
#include "core/Clock.h"
#include "game/GameActions.h"
#include "game/World.h"
#include "game/WorldFixture.h"
#include "game/managers/IgnoreManager.h"
#include "game/managers/TargetManager.h"
#include "support/LogCapture.h"
#include "support/TestPaths.h"

namespace {

using Words = std::vector<std::u16string>;

// Routes client messages into prints and keeps the log for the command and ignore list tests.
// Every message that reaches the sink must carry the same hue, font and unicode flag, so each test
// checks these in passing. The sink is a static hook that captures this fixture.
class CommandsTest : public WorldTest::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        GameActions::MessageSink = [this](World&, const GameActions::Message& m) {
            prints.push_back(m.text);
            EXPECT_EQ(m.hue, 946);
            EXPECT_EQ(m.font, 3);
            EXPECT_TRUE(m.unicode);
        };
    }
    // The sink must go before the fixture does, or a later message would call into a destroyed
    // object. CharacterFolder is cleared here on behalf of IgnoreFileTest, which sets it and has
    // no TearDown of its own.
    void TearDown() override {
        GameActions::MessageSink = nullptr;
        ProfileManager::CharacterFolder.clear();
        WorldFixture::TearDown();
    }
    CommandManager& commands() { return *world->CommandManager; }
    IgnoreManager& ignores() { return *world->IgnoreManager; }

    std::vector<std::u16string> prints;
    TestSupport::LogCapture log;
};

// A second registration under the same name is logged and ignored, so the third call still reaches
// the first action and records "echo", not "second". After UnRegister the fourth call records
// nothing and logs that the command does not exist. The log shows the name in lower case even
// though it was registered as "eCHO".
TEST_F(CommandsTest, NamesAreCaseInsensitiveAndActionsGetEveryWord) {
    std::vector<Words> calls;
    commands().Register(u"Echo", [&](const Words& words) { calls.push_back(words); });
    commands().Execute(u"ECHO", {u"ECHO", u"a", u"b"});
    commands().Execute(u"echo", {u"echo"});
    commands().Register(u"eCHO", [&](const Words&) { calls.push_back({u"second"}); });
    commands().Execute(u"echo", {u"echo"});
    commands().UnRegister(u"ECHO");
    commands().Execute(u"echo", {u"echo"});

    EXPECT_EQ(calls, (std::vector<Words>{{u"ECHO", u"a", u"b"}, {u"echo"}, {u"echo"}}));
    EXPECT_TRUE(log.Contains("Attempted to register command: 'echo' twice."));
    EXPECT_TRUE(log.Contains("Command: 'echo' not exists"));
}

TEST_F(CommandsTest, ASecondInitializeKeepsTheFirstCommands) {
    commands().Initialize();
    for (const char16_t* name : {u"info", u"datetime", u"hue", u"tutorial", u"debug"})
        EXPECT_TRUE(commands().IsRegistered(name));
    commands().Initialize();
    EXPECT_TRUE(log.Contains("Attempted to register command: 'hue' twice."));

    // DebugMode is static, so the command runs twice: the first call proves the toggle, the second
    // restores the value for later tests.
    const bool debug = CRVEnviroment::DebugMode;
    commands().Execute(u"DEBUG", {u"DEBUG"});
    EXPECT_NE(CRVEnviroment::DebugMode, debug);
    commands().Execute(u"debug", {u"debug"});
    EXPECT_EQ(CRVEnviroment::DebugMode, debug);

    Words tutorial;
    // The callback is assigned after Initialize, so the registered command has to look it up when
    // it runs and not when it is registered.
    commands().TutorialCommand = [&](const Words& words) { tutorial = words; };
    commands().Execute(u"tutorial", {u"tutorial", u"next"});
    EXPECT_EQ(tutorial, (Words{u"tutorial", u"next"}));

    commands().Execute(u"datetime", {u"datetime"});
    EXPECT_TRUE(prints.empty()); // no player yet
}

TEST_F(CommandsTest, InfoOpensTheClientPickAndDatetimePrintsTheLocalTime) {
    // The command prints local time, so the zone is fixed to UTC to make the text the same on
    // every machine. The wall source yields 1772600767 seconds after the epoch, which is 4 March
    // 2026, 05:06:07, printed with the month first. The source is process-wide and is reset before
    // the text is compared.
    setenv("TZ", "UTC", 1);
    tzset();
    Clock::SetWallSource([] { return std::chrono::system_clock::from_time_t(1772600767); });
    EnterWorld();
    commands().Initialize();
    commands().Execute(u"INFO", {u"INFO"});
    EXPECT_EQ(world->TargetManager->TargetingState, TargetingKind::ClientSide);
    EXPECT_EQ(world->TargetManager->CursorId, 6983686u);
    commands().Execute(u"datetime", {u"datetime"});
    Clock::ResetForTests();
    EXPECT_EQ(prints, std::vector<std::u16string>{u"The current date and time is 03/04/2026 05:06:07."});
}

// Both picks, this one and that of the info command, use the same CursorId; TargetingState is what
// tells them apart.
TEST_F(CommandsTest, HueCommandAnswersThePickThenPrints) {
    EnterWorld();
    Mobile& mobile = MobileAt(0x1234, 101, 100);
    mobile.Graphic = 0x190;
    mobile.Hue = 0x83EA;
    commands().Initialize();
    commands().Execute(u"Hue", {u"Hue"});
    auto& targets = *world->TargetManager;
    ASSERT_TRUE(targets.IsTargeting);
    EXPECT_EQ(targets.TargetingState, TargetingKind::HueCommand);
    EXPECT_EQ(targets.CursorId, 6983686u);

    int cleared = 0;
    commands().ClearLastLeftClick = [&] { ++cleared; };
    // A null pick clears the last click but leaves the targeting open, so the player can pick
    // again.
    commands().OnHueTarget(nullptr);
    EXPECT_TRUE(targets.IsTargeting);
    EXPECT_EQ(cleared, 1);
    // Empties the sink, so that the count of one below covers just the answer to the valid pick.
    sink.Take();

    commands().OnHueTarget(&mobile);
    const auto sent = sink.Take();
    ASSERT_EQ(sent.size(), 1u);
    const auto& p = sent[0];
    // Guards the reads up to p[10].
    ASSERT_GE(p.size(), 11u);
    EXPECT_EQ(p[0], 0x6C);
    // Numbers are sent with the high byte first. The top byte is widened to unsigned before the
    // shift by 24, so a set high bit cannot land in the sign of an int.
    EXPECT_EQ((std::uint32_t(p[2]) << 24 | p[3] << 16 | p[4] << 8 | p[5]), 6983686u);
    EXPECT_EQ((std::uint32_t(p[7]) << 24 | p[8] << 16 | p[9] << 8 | p[10]), 0x1234u);
    EXPECT_EQ(cleared, 2);
    ASSERT_EQ(prints.size(), 1u);
    // Both numbers print in decimal and unmasked: 0x190 is 400 and 0x83EA is 33770, with the top
    // bit of the hue still included.
    EXPECT_EQ(prints[0], u"Item ID: 400\nHue: 33770");
}

// Four picks are refused with the same text: the player itself, a mobile with YellowBarFlag, an
// item and null. ListChanged fires once for the three kinds of outcome, so neither a refusal nor a
// duplicate triggers it.
TEST_F(CommandsTest, IgnoreTakesOnlyOtherPlayers) {
    PlayerMobile& player = EnterWorld();
    player.Name = u"Me";
    Mobile& npc = MobileAt(0x30, 101, 100);
    npc.Name = u"Guard";
    npc.Flags = Mobile::YellowBarFlag;
    Mobile& other = MobileAt(0x31, 102, 100);
    other.Name = u"Bob";
    Item& item = GroundItem(0x40000001, 100, 101);
    int rebuilt = 0;
    ignores().ListChanged = [&] { ++rebuilt; };

    for (Entity* picked : std::initializer_list<Entity*>{&player, &npc, &item, nullptr})
        ignores().AddIgnoredTarget(picked);
    ignores().AddIgnoredTarget(&other);
    ignores().AddIgnoredTarget(&other);

    EXPECT_EQ(prints, (std::vector<std::u16string>{u"This is not a player.", u"This is not a player.",
                                                   u"This is not a player.", u"This is not a player.",
                                                   u"Added Bob to ignore list.",
                                                   u"Character Bob already exist in a list."}));
    EXPECT_EQ(ignores().IgnoredNames, (std::set<std::u16string>{u"Bob"}));
    EXPECT_EQ(rebuilt, 1);
    // Names in the list are matched by exact case, unlike command names: "bob" leaves Bob in
    // place.
    ignores().RemoveIgnoredTarget(u"bob");
    EXPECT_TRUE(ignores().IsIgnored(u"Bob"));
    ignores().RemoveIgnoredTarget(u"Bob");
    EXPECT_TRUE(ignores().IgnoredNames.empty());
}

// Gives each test a character folder named after the test, so that no saved list leaks from one to
// another.
class IgnoreFileTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        folder = TestSupport::ScratchDir(std::string("Ignore-") +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ProfileManager::CharacterFolder = folder;
    }
    std::string Saved() const {
        // Binary mode keeps the bytes as written, which the exact comparison depends on. A file
        // that cannot be opened gives an empty string.
        std::ifstream in(folder / "ignore_list.xml", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::filesystem::path folder;
};

// Fixes the saved file byte for byte: a UTF-8 byte order mark, line feeds, tabs and the order of
// the names. IgnoredNames is a sorted set, so Bob and Ann are written as Ann, Bob.
TEST_F(IgnoreFileTest, FileBytes) {
    const std::string head = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n";
    struct Case {
        const char* label;
        std::vector<std::u16string> names;
        std::string body;
    };
    const Case cases[] = {
        {"empty", {}, "<ignore />\n"},
        {"two",
         {u"Bob", u"Ann"},
         "<ignore>\n\t<info charname=\"Ann\" />\n\t<info charname=\"Bob\" />\n</ignore>\n"},
        {"escaped", {u"<A&\"B'>"}, "<ignore>\n\t<info charname=\"&lt;A&amp;&quot;B'>\" />\n</ignore>\n"},
        {"forbidden dropped",
         {std::u16string(u"X\u0001Y\uFFFE") + char16_t(0xD800) + u"\u00e9"},
         "<ignore>\n\t<info charname=\"XY\xC3\xA9\" />\n</ignore>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ignores().IgnoredNames = {c.names.begin(), c.names.end()};
        ignores().SaveIgnoreList();
        EXPECT_EQ(Saved(), head + c.body);
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "ignore_list.xml.tmp"));
}

TEST_F(IgnoreFileTest, AFailedWriteIsLoggedWithoutTheFolder) {
    ignores().IgnoredNames = {u"Bob"};
    // A directory that holds an entry takes the place of the file, so it can be neither opened for
    // writing nor replaced by a rename. The save must survive this, log the file name without its
    // path, and leave the entry alone.
    std::filesystem::create_directories(folder / "ignore_list.xml" / "blocker");
    EXPECT_NO_THROW(ignores().SaveIgnoreList());
    EXPECT_TRUE(log.Contains("ignore_list.xml"));
    EXPECT_FALSE(log.Contains(folder.string()));
    EXPECT_TRUE(std::filesystem::exists(folder / "ignore_list.xml" / "blocker"));
}

} // namespace
