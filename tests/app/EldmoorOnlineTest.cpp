// The game container: version normalisation, client flags, failure paths and the lookup textures.
#include <gtest/gtest.h>

#include <fstream>

#include "app/EldmoorOnline.h"
#include "app/GameControllerSupport.h"
#include "base/data/EOFileManager.h"
#include "config/ClientFlags.h"
#include "game/BuffTable.h"
#include "game/ChairTable.h"
#include "game/EldmoorLive.h"
#include "game/Mobile.h"
#include "game/World.h"
#include "packets/PacketHandlers.h"
#include "platform/GraphicsDevice.h"
#include "platform/Texture2D.h"
#include "scenes/effects/VesmarSky.h"
#include "support/GameDataWriter.h"
#include "support/LogCapture.h"
#include "support/ScopedVariable.h"

using namespace ControllerTest;

namespace {

// The first part lands in the highest byte, so packed versions compare in the same order as the
// versions themselves. Nothing is masked: a part above 255 would spill into its neighbour. Pack(7,
// 0, 50, 0) gives 0x07003200.
uint32_t Pack(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

// A clean program folder, made before the context so that the context takes the fresh settings record.
std::filesystem::path CleanFolder(const std::string& name) {
    const std::filesystem::path folder = TestSupport::ScratchDir(name);
    AppTest::ResetGlobals(folder);
    return folder;
}

// The order of the members matters: the folder is made first, then the recorder, then the context,
// and the container comes after both because it is built from them. The error box callback holds a
// pointer to this object, so the fixture must stay where it was made.
struct ContainerFixture {
    std::filesystem::path folder;
    std::shared_ptr<RecordingServices> recorder = std::make_shared<RecordingServices>();
    RecordingServices& services = *recorder;
    GameContext context;
    EldmoorOnline container{RecordingServices::Table(recorder).cursor, context};
    std::vector<std::pair<std::string, std::string>> boxes;

    explicit ContainerFixture(const std::string& name) : folder(CleanFolder(name)) {
        TestSupport::SampleGameFolder::Write(folder / "game");
        // Set here, after CleanFolder has reset the globals; a test that wants another folder or
        // version overwrites the setting before it calls LoadEOFiles.
        Settings::Current->EldmoorOnlineDirectory = (folder / "game").string();
        container.ShowErrorMessage = [this](const std::string& t, const std::string& m) {
            boxes.emplace_back(t, m);
        };
    }
    // This body runs before the members are destroyed, so the globals are reset while the
    // container and its context still exist.
    ~ContainerFixture() { AppTest::ResetGlobals(); }
};

} // namespace

TEST(EldmoorOnline, ClientFlagsFollowTheVersionBounds) {
    struct Case {
        uint32_t version;
        uint32_t flags;
    };
    for (const Case c :
         {Case{Pack(1, 255, 255, 255), 0}, Case{Pack(2, 0, 0, 0), 0x01}, Case{Pack(3, 0, 0, 0), 0x03},
          Case{Pack(3, 0, 8, 0), 0x07}, Case{Pack(3, 0, 8, 121), 0x07}, Case{Pack(3, 0, 8, 122), 0x0F},
          Case{Pack(4, 0, 5, 97), 0x1F}, Case{Pack(6, 0, 14, 3), 0x1F}, Case{Pack(6, 0, 14, 4), 0x3F},
          Case{Pack(7, 0, 50, 0), 0x3F}}) {
        EXPECT_EQ(ClientFlags::FromVersion(c.version), c.flags) << std::hex << c.version;
    }
}

// The setting is rewritten in place: commas become dots, blanks go and letters turn to lower case.
// The letter stays in the text but adds nothing to the number, so 5.0.9A is stored as 5.0.9a and
// packs as 5.0.9.0.
TEST(EldmoorOnline, VersionTextIsNormalisedAndStoredBack) {
    struct Case {
        const char* given;
        const char* stored;
        uint32_t version;
    };
    for (const Case c :
         {Case{"7, 0, 50, 0", "7.0.50.0", Pack(7, 0, 50, 0)}, Case{"5.0.9A", "5.0.9a", Pack(5, 0, 9, 0)},
          Case{" 6,0,14,4 ", "6.0.14.4", Pack(6, 0, 14, 4)}}) {
        // A fixture for each case, so that the text stored by one case is reset before the next
        // begins.
        ContainerFixture f("container-version");
        Settings::Current->ClientVersion = c.given;
        f.container.LoadEOFiles();
        EXPECT_EQ(Settings::Current->ClientVersion, c.stored);
        EXPECT_EQ(f.container.Version, c.version) << c.given;
        EXPECT_EQ(f.container.ClientFlags, ClientFlags::FromVersion(c.version));
        EXPECT_EQ(f.container.ClientPath, f.folder / "game");
    }
}

TEST(EldmoorOnline, TheVersionLinesShowTheNameOfAKnownVersion) {
    const struct {
        const char* version;
        std::string shown;
    } cases[] = {{"7.0.9.0", "CV_7090"}, {"7.0.50.0", std::to_string(Pack(7, 0, 50, 0))}};
    for (const auto& c : cases) {
        ContainerFixture f("container-version-name");
        Settings::Current->ClientVersion = c.version;
        TestSupport::LogCapture log;
        f.container.LoadEOFiles();
        // The newline in the expected text pins the end of the line, so a longer name that merely
        // starts with CV_7090 would not pass.
        EXPECT_TRUE(log.Contains("Client version: " + c.shown + "\n")) << log.Text();
    }
}

TEST(EldmoorOnline, LoadingTheFilesEnablesTheLiveMapLastWithTheUsersDataFolder) {
    ContainerFixture f("container-live");
    // Set before the load and kept until the test ends, because the path check at the bottom still
    // depends on it.
    TestSupport::ScopedVariable data("XDG_DATA_HOME", (f.folder / "data").string());
    // Without this check, a handler registered earlier would let the later ones pass even if the
    // load added nothing.
    ASSERT_FALSE(f.context.Handlers().HasHandler(0x3F));
    TestSupport::LogCapture log;
    f.container.LoadEOFiles();
    // Into the handler table of the container's own game.
    EXPECT_TRUE(f.context.Handlers().HasHandler(0x3F));
    EXPECT_TRUE(f.context.Handlers().HasHandler(0x40));
    const std::vector<std::string> traces = log.Texts("Trace");
    ASSERT_FALSE(traces.empty());
    // Being the last trace of the whole load is what shows that the live map is set up after the
    // other steps that write traces.
    EXPECT_EQ(traces.back(), "Setup packet for EldmoorLive");
    EXPECT_EQ(EldmoorLive::ValidatePath(u"shard"), f.folder / "data" / "shard");
}

// The box and the exception carry different wording, and both name the folder. The load has to
// fail before it reaches the recorded services, hence the empty call list at the end.
TEST(EldmoorOnline, MissingFolderShowsTheMessageThenThrows) {
    ContainerFixture f("container-folder");
    const std::string missing = (f.folder / "nowhere").string();
    Settings::Current->EldmoorOnlineDirectory = missing;
    TestSupport::LogCapture log;
    try {
        f.container.LoadEOFiles();
        // FAIL leaves the test at once, so the checks after the handler run only when the expected
        // exception was caught.
        FAIL() << "no exception";
    } catch (const EldmoorOnline::InvalidClientDirectory& e) {
        EXPECT_EQ(std::string(e.what()), "'" + missing + "' is not a valid directory");
    }
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].second, "'" + missing + "' is not a valid EO directory");
    EXPECT_TRUE(log.Contains("Invalid client directory: " + missing));
    EXPECT_TRUE(f.services.calls.empty());
}

// The blanks are stripped before the text is judged, so every message quotes 'notaversion' and not
// the text as it was set.
TEST(EldmoorOnline, InvalidVersionWithoutClientExeShowsTheMessageThenThrows) {
    ContainerFixture f("container-badversion");
    // When the setting cannot be parsed, the load turns to client.exe for the version. With that
    // file gone the fallback has nothing to read, and the failure path is reached.
    std::filesystem::remove(f.folder / "game" / "client.exe");
    Settings::Current->ClientVersion = "not a version";
    TestSupport::LogCapture log;
    try {
        f.container.LoadEOFiles();
        FAIL() << "no exception";
    } catch (const EldmoorOnline::InvalidClientVersion& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid client version: 'notaversion'");
    }
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].second, "Impossible to define the client version.\nClient version: 'notaversion'");
    EXPECT_TRUE(log.Contains("Client version [notaversion] is invalid, let's try to read the client.exe"));
    EXPECT_TRUE(log.Contains("Invalid client version: notaversion"));
}

TEST(EldmoorOnline, LoadBindsTheHueAndLightTexturesToSlotsOneAndTwo) {
    Fixture game("container-textures");
    game.game->Initialize();
    // Two hue groups of our own (16 hues), without the sample's verdata patch.
    using W = TestSupport::GameDataWriter;
    // Two groups of 8 hues with 32 colours each fill texels 0 to 511, which makes 512 the first
    // texel past the last hue.
    std::vector<W::HueGroupRecord> groups(2);
    groups[0].hues[0].colors[0] = W::Color15(31, 0, 0);
    groups[0].hues[0].colors[31] = W::Color15(0, 31, 0);
    groups[0].hues[1].colors[0] = W::Color15(0, 0, 31);
    // Hue 16, colour 31, so texel 15 * 32 + 31 = 511. Its channels 16, 8 and 4 become 131, 65 and
    // 32, or 0x83, 0x41 and 0x20, which reads as 0xFF204183.
    groups[1].hues[7].colors[31] = W::Color15(16, 8, 4);
    // Written after Initialize and before the second container loads, so that this container is
    // the one to read the new hues.
    W::WriteFile(game.folder / "game" / "hues.mul", W::Hues(groups));
    std::filesystem::remove(game.folder / "game" / "verdata.mul");

    EldmoorOnline container(RecordingServices::Table(game.services).cursor, game.game->Context());
    container.Load(game.game->Device(), 1.0f);
    const Platform::Texture2D* hues = game.game->Device().Texture(1);
    const Platform::Texture2D* lights = game.game->Device().Texture(2);
    ASSERT_NE(hues, nullptr);
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(hues->Width(), 512);
    EXPECT_EQ(hues->Height(), 1024);
    EXPECT_EQ(lights->Width(), 32);
    EXPECT_EQ(lights->Height(), 63);
    std::vector<uint32_t> h(512 * 1024);
    hues->GetData(h);
    // Hue h at texels (h - 1) * 32 onwards; channels through i * 255 / 31 rounded down, red in the
    // lowest byte, alpha 255; texels past the last hue stay zero.
    const struct {
        size_t texel;
        uint32_t colour;
    } texels[] = {
        {0, 0xFF0000FFu},   {31, 0xFF00FF00u},  {32, 0xFFFF0000u}, {33, 0xFF000000u},
        {511, 0xFF204183u}, {512, 0x00000000u}, {524287, 0u},
    };
    // Texel 33 is an unset colour of an existing hue, black with full alpha, while 512 lies past
    // the hues and is zero throughout; the two must not be confused.
    for (const auto& t : texels) {
        EXPECT_EQ(h[t.texel], t.colour) << t.texel;
    }
    // The light colours share the start of the buffer: none of the hue texels under them shows.
    // Row r holds shader r + 1: 30 runs from black to orange, 3 is white.
    std::vector<uint32_t> l(32 * 63, 0xDEADBEEFu);
    // The buffer was filled with a marker value beforehand, so a texel that is not copied cannot
    // pass for black.
    lights->GetData(l);
    EXPECT_EQ(l[29 * 32], 0xFF000000u);
    EXPECT_EQ(l[29 * 32 + 31], 0xFF007FFFu);
    EXPECT_EQ(l[2 * 32 + 31], 0xFFFFFFFFu);
    // The hue texture holds red at this index, so a leftover from the shared buffer would show
    // here.
    EXPECT_EQ(l[0], 0xFF000000u);
    // The editable tables of the load step were written into the program folder.
    for (const char* table :
         {"cave.txt", "vegetation.txt", "tree.txt", "seasons.txt", "lights.txt", "lightshaders.txt"})
        EXPECT_TRUE(std::filesystem::exists(game.folder / "Data" / "Client" / table)) << table;
    EXPECT_TRUE(container.IsLoaded());
    EXPECT_EQ(game.services->calls.back(), "CursorCreate");
    container.Unload();
    // The device belongs to the game and outlives the container, so the slots that Load filled are
    // emptied by hand.
    game.game->Device().SetTexture(1, nullptr);
    game.game->Device().SetTexture(2, nullptr);
}

// Unload has to cope with three things: no files at all, files loaded without the graphics step,
// and a file manager that stays reachable, though disposed, afterwards.
TEST(EldmoorOnline, UnloadReleasesOnlyWhatWasLoaded) {
    ContainerFixture f("container-unload");
    f.container.Unload();
    EXPECT_TRUE(f.services.calls.empty());
    EXPECT_EQ(f.container.FileManager, nullptr);
    f.container.LoadEOFiles();
    ASSERT_NE(f.container.FileManager, nullptr);
    EXPECT_NE(f.container.FileManager->get_TileData(), nullptr);
    EXPECT_FALSE(f.container.FileManager->get_IsDisposed());
    // Drops whatever the load recorded, so the next check sees the calls of Unload alone.
    f.services.Clear();
    f.container.Unload();
    EXPECT_TRUE(f.services.calls.empty());
    EXPECT_TRUE(f.container.FileManager->get_IsDisposed());
}

TEST(EldmoorOnline, AMobileLeavingTheWorldTakesItsGlowFromTheSky) {
    Fixture game("container-glow");
    game.game->Initialize();
    EldmoorOnline container(RecordingServices::Table(game.services).cursor, game.game->Context());
    container.Load(game.game->Device(), 1.0f);
    ASSERT_NE(container.World, nullptr);
    container.World->GetOrCreateMobile(0x1234);
    VesmarSky& sky = game.game->Context().Sky();
    sky.SetGlow(0x1234, 200);
    // Proves that the glow was there; otherwise its absence after the removal would say nothing.
    ASSERT_TRUE(sky.get_State().glows.contains(0x1234));
    container.World->RemoveMobile(0x1234, true);
    EXPECT_FALSE(sky.get_State().glows.contains(0x1234));
    container.Unload();
    game.game->Device().SetTexture(1, nullptr);
    game.game->Device().SetTexture(2, nullptr);
}

TEST(EldmoorOnline, LoadingTheFilesWritesTheChairTableAndReadsTheBuffTable) {
    ContainerFixture f("container-tables");
    const auto client = f.folder / "Data" / "Client";
    std::filesystem::create_directories(client);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it.
    std::ofstream(client / "buff.txt") << "30046\n";
    f.container.LoadEOFiles();
    EXPECT_TRUE(std::filesystem::exists(client / "chair.txt"));
    EXPECT_EQ(ChairTable::Table().size(), 171u);
    EXPECT_EQ(BuffTable::Table, std::vector<std::uint16_t>{30046});
    // The buff table is static and outlives the fixture, so it is loaded again once the file is
    // gone and this test's single entry is not left behind for later tests.
    std::filesystem::remove(client / "buff.txt");
    BuffTable::Load();
}
