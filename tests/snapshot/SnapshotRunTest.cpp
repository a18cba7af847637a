// The client program with the harness on, headless over the sample game: the login screen, world
// views of the fake world on the sample's shore, town and wood, a short film and a timing run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/PngCodec.h"
#include "support/SampleGameFolder.h"
#include "support/TestPaths.h"

namespace {

using TestSupport::SampleGameFolder;

// The default picture size, kept small for the world views. It is passed to the program and
// checked again on each decoded picture.
constexpr int32_t Width = 240;
constexpr int32_t Height = 180;

struct ProgramRun {
    // Stays -1 unless the command ended by a normal exit.
    int status = -1;
    std::string log;
};

// Quotes a value for the shell. Inside single quotes only the quote itself is special, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, so a missing
// log or picture shows up in the caller's checks.
std::string Read(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the real program as a child process and judges it from outside. Start returns the exit code
// and the log, ExpectRun checks both against the pictures that should have been saved, and Image
// and Lit look at the pixels. Each test has its own scratch folder, which holds the sample game,
// the profiles, the log and the pictures.
class SnapshotRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestSupport::ScratchDir("run");
        SampleGameFolder::Write(folder / "game");
    }

    // The program over the sample game with the harness's variables and the sample tiles.
    ProgramRun Start(const std::string& scenes,
                     const std::vector<std::pair<std::string, std::string>>& more = {}) {
        std::vector<std::pair<std::string, std::string>> variables = {
            {"VESMAR_SNAPSHOT", (folder / "out").string()},
            {"VESMAR_SNAPSHOT_GUMPS", scenes},
            {"VESMAR_SNAPSHOT_SIZE", std::to_string(width) + "x" + std::to_string(height)},
            {"VESMAR_SNAPSHOT_MAP_WAIT", "200"},
            {"VESMAR_SNAPSHOT_WORLD", Tile(SampleGameFolder::ShoreX, SampleGameFolder::ShoreY)},
            {"VESMAR_SNAPSHOT_TOWN", Tile(SampleGameFolder::TownX, SampleGameFolder::TownY)},
            {"VESMAR_SNAPSHOT_INDOOR", Tile(SampleGameFolder::IndoorX, SampleGameFolder::IndoorY)},
            {"VESMAR_SNAPSHOT_WOOD", Tile(SampleGameFolder::WoodX, SampleGameFolder::WoodY)},
            {"VESMAR_SNAPSHOT_ITEMS",
             (std::filesystem::path(VESMAR_SOURCE_DIR) / "tests/snapshot/world-items.txt").string()},
        };
        // The additions come last on purpose: env keeps the last value given for a name, so a test
        // can replace one of the defaults above, such as the output folder.
        variables.insert(variables.end(), more.begin(), more.end());
        std::string command = "cd " + Quote(folder.string()) + " && env";
        for (const auto& [name, value] : variables)
            command += " " + name + "=" + Quote(value);
        // Both output streams go to run.log, which the next Start overwrites. The text is
        // therefore read into the result at once, and the result of an earlier run stays usable.
        command += " " + Quote(VESMAR_SHARD_PROGRAM) + " -eldmooronlinedirectory " +
                   Quote((folder / "game").string()) + " -profilespath " +
                   Quote((folder / "profiles").string()) + " > " + Quote((folder / "run.log").string()) +
                   " 2>&1";
        // system returns a wait status, not an exit code. A failed cd also ends in a non-zero
        // status, since the program is chained to it with &&.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(folder / "run.log")};
    }
    static std::string Tile(int32_t x, int32_t y) { return std::to_string(x) + "," + std::to_string(y); }

    // The image at the size asked, not one flat colour.
    Platform::PngImage Image(const std::string& name) {
        const std::string bytes = Read(folder / "out" / name);
        const Platform::PngImage image = Platform::PngCodec::Decode(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        EXPECT_EQ(image.width, width) << name;
        EXPECT_EQ(image.height, height) << name;
        // One pixel that differs from the first is enough. This catches a picture that was saved
        // but never drawn on.
        EXPECT_TRUE(std::any_of(image.pixels.begin(), image.pixels.end(),
                                [&](uint32_t p) { return p != image.pixels.front(); }))
            << name << " is one flat colour";
        return image;
    }
    // The world around the player's tile, in the middle of the picture, is not black.
    static void Lit(const Platform::PngImage& image, const std::string& name) {
        // Averages red, green and blue together over the middle 40 x 40 pixels, at 240 x 180 those
        // from 100 to 139 across and 70 to 109 down. The average lies between 0 and 765, so a
        // result above 30 asks for little more than 10 per channel.
        int64_t sum = 0;
        for (int32_t y = image.height / 2 - 20; y < image.height / 2 + 20; ++y)
            for (int32_t x = image.width / 2 - 20; x < image.width / 2 + 20; ++x) {
                const uint32_t p = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
                sum += (p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF);
            }
        EXPECT_GT(sum / (40 * 40), 30) << name << " is black around the player";
    }
    void ExpectRun(const ProgramRun& run, const std::vector<std::string>& images) {
        // On failure only the last 4000 characters of the log are shown; a shorter log is shown
        // whole.
        EXPECT_EQ(run.status, 0) << run.log.substr(run.log.size() > 4000 ? run.log.size() - 4000 : 0);
        EXPECT_NE(run.log.find("Snapshot: done"), std::string::npos);
        for (const std::string& image : images) {
            // The line includes its newline, so the name must end where the line does. Each
            // picture must be reported exactly once: zero means it was not shot and two that it
            // was shot again.
            const std::string line = "Snapshot: saved " + (folder / "out" / image).string() + "\n";
            size_t count = 0;
            for (size_t at = run.log.find(line); at != std::string::npos; at = run.log.find(line, at + 1))
                ++count;
            EXPECT_EQ(count, 1u) << image;
        }
    }

    std::filesystem::path folder;
    // The window size of the run.
    int32_t width = Width;
    // A test or a derived fixture may change the size, but only before Start: Start passes it to
    // the program and Image expects pictures of the same size.
    int32_t height = Height;
};

TEST_F(SnapshotRunTest, TheLoginScreenAndADaylightViewOnTheShore) {
    // The login screen is not in the list but is still expected, as it is in the other runs that
    // shoot a list of scenes in one process.
    const ProgramRun run = Start("mundo-agua");
    ExpectRun(run, {"login.png", "mundo-agua.png"});
    Image("login.png");
    Lit(Image("mundo-agua.png"), "mundo-agua.png");
    // The count comes from world-items.txt, so a change to the items in that file has to be
    // matched here.
    EXPECT_NE(run.log.find("Snapshot: 3 world items from "), std::string::npos);
}

TEST_F(SnapshotRunTest, ALightViewOnTheTownTileWithItsLampsAndTorch) {
    const ProgramRun run = Start("luz-dia,luz-noite", {{"VESMAR_SNAPSHOT_TORCH", "1,1"}});
    ExpectRun(run, {"login.png", "luz-dia.png", "luz-noite.png"});
    // Only the day picture must be bright around the player. The night picture has to have the
    // right size and more than one colour, no more.
    Lit(Image("luz-dia.png"), "luz-dia.png");
    Image("luz-noite.png");
}

TEST_F(SnapshotRunTest, AViewWithWeatherAndOneWithTheBoat) {
    // The last name belongs to no scene. It is logged and passed over, and the run still ends with
    // status 0.
    const ProgramRun run = Start("luz-chuva,mundo-barco,nada");
    ExpectRun(run, {"login.png", "luz-chuva.png", "mundo-barco.png"});
    Image("luz-chuva.png");
    Lit(Image("mundo-barco.png"), "mundo-barco.png");
    EXPECT_NE(run.log.find("Snapshot: no window named nada"), std::string::npos);
}

TEST_F(SnapshotRunTest, AShortFilmNumbersItsFramesAndTheWaterMoves) {
    // The 3 asks for three frames. They are numbered from 000 with three digits and replace the
    // single picture, so mundo-agua.png must not exist.
    const ProgramRun run = Start("mundo-agua", {{"VESMAR_SNAPSHOT_FILM", "3,400"}});
    ExpectRun(run, {"mundo-agua-000.png", "mundo-agua-001.png", "mundo-agua-002.png"});
    EXPECT_FALSE(std::filesystem::exists(folder / "out" / "mundo-agua.png"));
    const Platform::PngImage first = Image("mundo-agua-000.png");
    const Platform::PngImage second = Image("mundo-agua-001.png");
    EXPECT_NE(first.pixels, second.pixels) << "the water moved between the frames";
}

TEST_F(SnapshotRunTest, ATimingRunReportsTheMeasuredFramesAndTheAlternatedEffect) {
    // The 24 comes back in the report as "24 frames", and the second variable brings the closing
    // part that compares the medians with and without the shade.
    const ProgramRun run =
        Start("mundo-agua", {{"VESMAR_SNAPSHOT_BENCH", "24"}, {"VESMAR_SNAPSHOT_NOSHADE", "2"}});
    ExpectRun(run, {"login.png", "mundo-agua.png"});
    const std::string report = Read(folder / "out" / "mundo-agua.txt");
    // Only the shape of the report is fixed: times have three decimals, but their values vary from
    // one machine to another. regex_match needs the whole text to fit, so an extra line or a
    // missing final newline fails.
    const std::regex form(
        "^mundo-agua: frame median [0-9]+\\.[0-9]{3} ms, mean [0-9]+\\.[0-9]{3} ms, p95 "
        "[0-9]+\\.[0-9]{3} ms; water on the processor [0-9]+\\.[0-9]{3} ms, [0-9]+ quads; shade on "
        "the processor [0-9]+\\.[0-9]{3} ms, [0-9]+ sprites, light target [0-9]+ flushes and [0-9]+ "
        "texture switches; 24 frames, [^;\\n]+(; .*)?; by turns, median with the shade "
        "[0-9]+\\.[0-9]{3} ms \\([0-9]+ frames\\), without [0-9]+\\.[0-9]{3} ms \\([0-9]+ frames\\)\n$");
    EXPECT_TRUE(std::regex_match(report, form)) << report;
    // The log carries the same line as the file behind its own prefix; the file's final newline is
    // cut off before the search.
    EXPECT_NE(run.log.find("Snapshot: " + report.substr(0, report.size() - 1)), std::string::npos);
}

TEST_F(SnapshotRunTest, WithAnEmptyFolderVariableTheProgramRunsAsWithoutTheHarness) {
    // The empty value replaces the folder that Start sets by default, and the harness stays off
    // although the other snapshot variables are still there. No harness line in the log and no
    // output folder show it.
    const ProgramRun run = Start("mundo", {{"VESMAR_SNAPSHOT", ""}, {"VESMAR_FRAMES", "40"}});
    EXPECT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(run.log.find("Snapshot:"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));
}

} // namespace

namespace {

// The share of pixels in which two pictures of one size differ.
double Differs(const Platform::PngImage& a, const Platform::PngImage& b) {
    // Pictures that cannot be compared count as wholly different. The pictures passed in here come
    // from Image, which already reports a wrong size by itself.
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty())
        return 1.0;
    size_t differ = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        differ += a.pixels[i] != b.pixels[i];
    return double(differ) / double(a.pixels.size());
}

// Windows need room: the runs of window scenes are larger.
class SnapshotSceneRunTest : public SnapshotRunTest {
protected:
    void SetUp() override {
        // The base fixture goes first because it makes the folder and the sample game; the larger
        // size has to be in place before a test calls Start.
        SnapshotRunTest::SetUp();
        width = 640;
        height = 480;
    }
    // Each scene's picture is its own and shows a window over the login screen.
    void ExpectWindows(const ProgramRun& run, const std::vector<std::string>& scenes, double share = 0.02) {
        // Compares each scene with the login picture of the same run. A window that did not open
        // would leave the two nearly equal; with the default share more than 2 percent must
        // differ, which at 640 x 480 is more than 6144 of 307200 pixels.
        std::vector<std::string> images{"login.png"};
        for (const std::string& scene : scenes)
            images.push_back(scene + ".png");
        ExpectRun(run, images);
        const Platform::PngImage login = Image("login.png");
        for (const std::string& scene : scenes)
            EXPECT_GT(Differs(Image(scene + ".png"), login), share) << scene << " shows no window";
    }
    // The path starts from the source folder because the program runs inside the scratch folder,
    // where a relative path would not lead here.
    static std::string Fixture(const char* name) {
        return (std::filesystem::path(VESMAR_SOURCE_DIR) / "tests/snapshot" / name).string();
    }
};

TEST_F(SnapshotSceneRunTest, TheServerKitOnAndOffAPromptTheToastsAndTheTopBar) {
    const ProgramRun run = Start("server-kit,server-kit-off,pergunta-nome,notificacoes,barra-topo");
    ExpectWindows(run, {"server-kit", "server-kit-off", "pergunta-nome", "notificacoes", "barra-topo"});
    // Any difference at all is enough: the two scenes open the same window, and only the kit's
    // styling can set them apart.
    EXPECT_NE(Differs(Image("server-kit.png"), Image("server-kit-off.png")), 0.0) << "the kit restyles nothing";
}

TEST_F(SnapshotSceneRunTest, AStandardAProductWindowAndCreationStepsOverTheFakeWorld) {
    const ProgramRun run = Start("registro,grupo,update-em-dia,criacao-aparencia,criacao-pericias,criacao-nome");
    ExpectWindows(run, {"registro", "grupo", "update-em-dia", "criacao-aparencia", "criacao-pericias", "criacao-nome"});
    // The figures are left open; what counts is that the creation window offers skills and logs
    // their numbers.
    EXPECT_TRUE(std::regex_search(run.log, std::regex("Snapshot: creation offers [0-9]+ skills: [0-9]+ ")))
        << run.log;
}

TEST_F(SnapshotSceneRunTest, TheStoreOnEachTabWithThePixPictureAChatAndAVoiceScene) {
    const std::vector<std::string> scenes{"loja-skills", "loja-gold",         "loja-patrono",       "loja-compras",
                                          "loja-pix",    "comunicacao-canal", "comms-voz-conectada"};
    // Joins the names with commas, with none before the first, so that one list drives both the
    // run and the checks.
    std::string list;
    for (const std::string& scene : scenes)
        list += (list.empty() ? "" : ",") + scene;
    const ProgramRun run = Start(list);
    ExpectWindows(run, scenes);
    EXPECT_EQ(run.log.find("failed to open"), std::string::npos) << run.log;
    // The Pix step opens from the store, so comparing it with the login screen alone would also
    // pass if the store had stayed on a tab.
    EXPECT_GT(Differs(Image("loja-pix.png"), Image("loja-skills.png")), 0.02) << "the Pix step looks like the tab";
    // The sample payment code is drawn in the window but must not reach the log.
    EXPECT_EQ(run.log.find("BR.EXEMPLO"), std::string::npos) << "the Pix code was logged";
}

TEST_F(SnapshotSceneRunTest, TheAssistantScenesWorkInTheRunsOwnFolderAndLogTheirChecks) {
    // A temporary folder of the test's own, to see where the scenes wrote and that nothing is left.
    const std::filesystem::path temporary = folder / "tmp";
    // Made before the run because the program is pointed at it through TMPDIR, and the checks at
    // the end need it to exist.
    std::filesystem::create_directories(temporary);
    const std::vector<std::string> scenes{"assistente", "assistente-macros-gravando", "assistente-compra-venda",
                                          "assistente-recarregar"};
    std::string list;
    for (const std::string& scene : scenes)
        list += (list.empty() ? "" : ",") + scene;
    const ProgramRun run = Start(list, {{"TMPDIR", temporary.string()}});
    ExpectWindows(run, scenes);
    EXPECT_EQ(run.log.find("failed to open"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Snapshot: agent row amount takes the click ("), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("Snapshot: agent row name selects the row"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("FAILED"), std::string::npos) << run.log;
    // [^\n]* keeps the match within one log line, so the condition and the cast must both stand
    // after the bar in the same report.
    const std::regex outside("Snapshot: outside file now: [^\n]* \\| [^\n]*if mana >= 30[^\n]*cast \"Heal\"");
    EXPECT_TRUE(std::regex_search(run.log, outside)) << run.log;

    const std::regex store("Snapshot: assistant scripts in ([^\n]*)");
    std::size_t stores = 0;
    // Each assistant scene logs its script folder. Its parent must be a vesmar-snapshot- folder
    // directly inside the temporary folder; canonical resolves links in the expected path, to
    // match the resolved one in the log.
    for (std::sregex_iterator at(run.log.begin(), run.log.end(), store), end; at != end; ++at, ++stores) {
        const std::filesystem::path used = (*at)[1].str();
        const std::filesystem::path root = used.parent_path();
        EXPECT_EQ(root.parent_path(), std::filesystem::canonical(temporary)) << used;
        EXPECT_TRUE(root.filename().string().starts_with("vesmar-snapshot-")) << used;
    }
    EXPECT_EQ(stores, scenes.size());
    // The run's folder must be gone once the program has ended, not merely unused. The next check
    // shows that the script did not land in the ordinary profile instead.
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "the run's folder was left behind";
    EXPECT_FALSE(std::filesystem::exists(folder / "profiles" / "assistant" / "scripts" / "Treinar magia.txt"));
}

TEST_F(SnapshotSceneRunTest, TheWorldMapStandsInFrontOfTheCraftingWindowAnEarlierSceneLeftOpen) {
    // Room for the map at 520,120.
    width = 1280;
    // Both sizes are changed before Start, which passes them to the program. The order of the
    // scenes matters too: the crafting window has to be open already when the map appears.
    height = 800;
    const ProgramRun run = Start("craft-marca,mapa-marcadores");
    ExpectWindows(run, {"craft-marca", "mapa-marcadores"});
    const Platform::PngImage craft = Image("craft-marca.png");
    const Platform::PngImage map = Image("mapa-marcadores.png");
    // Inside the map, where the crafting window lay: the crafting window is no longer seen there.
    size_t same = 0;
    size_t all = 0;
    // Compares a block of 540 x 440 pixels that lies inside the map and over the earlier crafting
    // window. If the crafting window were still in front, nearly all of it would be unchanged;
    // fewer than half of the pixels may be equal.
    for (int32_t y = 160; y < 600; ++y)
        for (int32_t x = 560; x < 1100; ++x) {
            const size_t at = size_t(y) * size_t(width) + size_t(x);
            same += craft.pixels[at] == map.pixels[at];
            ++all;
        }
    EXPECT_LT(double(same) / double(all), 0.5) << "the crafting window hides the map";
}

TEST_F(SnapshotSceneRunTest, WorkersThatShareTheListShootTheSamePicturesAsOneProcess) {
    // The maker's mark scene leaves its crafting window open behind the later scenes' windows. None of
    // these pictures shows the clock.
    const std::string scenes = "craft-marca,grupo,criacao-nome,update-em-dia";
    // The single process starts without a profile, just as each worker does below; settings saved
    // by an earlier run could otherwise change a picture.
    std::filesystem::remove_all(folder / "profiles");
    ExpectWindows(Start(scenes), {"craft-marca", "grupo", "criacao-nome", "update-em-dia"});
    std::map<std::string, std::string> alone;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "out"))
        alone[entry.path().filename().string()] = Read(entry.path());
    std::map<std::string, std::string> shared;
    // Each worker gets the full list and its own slice, "0,3" to "2,3", and writes to a folder of
    // its own. The slice counts from 0, while the log counts workers from 1.
    for (int32_t worker = 0; worker < 3; ++worker) {
        const std::filesystem::path out = folder / ("worker-" + std::to_string(worker));
        // Each worker starts without a profile, as the one process did.
        std::filesystem::remove_all(folder / "profiles");
        const ProgramRun run = Start(scenes, {{"VESMAR_SNAPSHOT", out.string()},
                                              {"VESMAR_SNAPSHOT_SLICE", std::to_string(worker) + ",3"}});
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("Snapshot: worker " + std::to_string(worker + 1) + " of 3 shoots from "),
                  std::string::npos)
            << run.log;
        // emplace refuses a name that is already there, so a picture taken by two workers fails
        // here. This covers login.png too: only one worker may save it.
        for (const auto& entry : std::filesystem::directory_iterator(out))
            EXPECT_TRUE(shared.emplace(entry.path().filename().string(), Read(entry.path())).second)
                << entry.path() << " was shot twice";
    }
    // Together with the check for duplicates, equal counts mean that the workers left nothing out.
    ASSERT_EQ(shared.size(), alone.size());
    // Compares file bytes, not decoded pixels. A name the workers never saved is added by the
    // lookup as an empty string and so fails. EXPECT_TRUE keeps the binary data out of the failure
    // message.
    for (const auto& [name, bytes] : alone)
        EXPECT_TRUE(shared[name] == bytes) << name << " differs from the one process's picture";
}

TEST_F(SnapshotSceneRunTest, PicturesAfterFramesThatColourNothingAreThoseOfFullFrames) {
    // Window scenes over the login screen and over the fake world, a view and one that continues it;
    // the waited-out frames leave the pixels alone unless every frame is asked for.
    const std::string scenes = "craft-marca,grupo,mundo,mundo-agua,criacao-nome";
    const std::vector<std::string> images{"login.png",    "craft-marca.png",   "grupo.png",
                                          "mundo.png", "mundo-agua.png", "criacao-nome.png"};
    // Index 0 holds the pictures of the run that skips colouring the waited-out frames, index 1
    // those of the run that draws every frame in full.
    std::map<std::string, std::string> pictures[2];
    for (int full = 0; full < 2; ++full) {
        const std::filesystem::path out = folder / (full ? "full" : "skipped");
        // Both runs start without a profile, so the frame setting is the only thing that differs
        // between them.
        std::filesystem::remove_all(folder / "profiles");
        const ProgramRun run =
            Start(scenes, {{"VESMAR_SNAPSHOT", out.string()}, {"VESMAR_SNAPSHOT_FULL_FRAMES", full ? "1" : "0"}});
        EXPECT_EQ(run.status, 0) << run.log;
        for (const std::string& image : images) {
            // Stops at the first missing picture; two missing files would otherwise read as two
            // equal empty strings and pass the comparison below.
            ASSERT_TRUE(std::filesystem::exists(out / image)) << image << "\n" << run.log;
            pictures[full][image] = Read(out / image);
        }
    }
    for (const std::string& image : images)
        EXPECT_TRUE(pictures[0][image] == pictures[1][image]) << image << " differs from the full frames' picture";
}

TEST_F(SnapshotSceneRunTest, LayoutFilesOfBothFormsThatFitLogNoOverflow) {
    // The variable names a folder here, so the one scene gives a picture for each layout file,
    // named after the file and not after the scene.
    const ProgramRun run = Start("server-layout", {{"VESMAR_SNAPSHOT_LAYOUT", Fixture("layouts")}});
    ExpectWindows(run, {"bau-caido", "mensageiro"});
    EXPECT_NE(run.log.find("Snapshot: layout bau-caido"), std::string::npos);
    // The two layouts are opened in the order of their names.
    EXPECT_LT(run.log.find("Snapshot: layout bau-caido"), run.log.find("Snapshot: layout mensageiro"));
    // These are the beginnings of the lines ReportOverflow writes. Neither may appear, so a change
    // to the fixtures or to text measuring that makes something overflow fails here.
    EXPECT_EQ(run.log.find("Snapshot: outside "), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("Snapshot: overflow "), std::string::npos) << run.log;
}

TEST_F(SnapshotSceneRunTest, ALayoutFileThatOverflowsIsReportedAndAMissingOneIsSkipped) {
    // With a single file the picture takes the scene's name, server-layout.
    const ProgramRun run = Start("server-layout", {{"VESMAR_SNAPSHOT_LAYOUT", Fixture("layouts-overflow/apertado.layout")}});
    ExpectWindows(run, {"server-layout"});
    // 150 + 80 = 230 passes the panel's right edge at 200, while 96 + 20 = 116 stays within its
    // height of 120: one edge is enough for a report.
    EXPECT_NE(run.log.find("Snapshot: outside HtmlControl 150,96 80x20 past the panel 200x120"), std::string::npos)
        << run.log;
    // The amount is left open because it depends on how the font breaks the text into lines.
    const std::regex overflow("Snapshot: overflow 10,10 80x20 by [0-9]+: <BASEFONT COLOR=#FFFFFF>Este text");
    EXPECT_TRUE(std::regex_search(run.log, overflow)) << run.log;

    // The second scene shows that a layout which cannot be read costs only its own picture: the
    // error is logged, and the run goes on and ends with status 0.
    const ProgramRun missing = Start("server-layout,server-kit",
                                     {{"VESMAR_SNAPSHOT_LAYOUT", Fixture("layouts-overflow/nenhum.layout")}});
    EXPECT_NE(missing.log.find("Snapshot: server-layout failed to open: "), std::string::npos) << missing.log;
    ExpectWindows(missing, {"server-kit"});
}

} // namespace
