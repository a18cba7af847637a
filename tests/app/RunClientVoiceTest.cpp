// What `make run` runs, run as it runs: tools/run-client starts the loopback room server and the
// test shard, then the built program from its own run folder, headless; a character whose profile
// has voice on asks the shard for a token, gets a room of that room server and connects to it with
// the voice library found beside the program file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/SampleGameFolder.h"
#include "support/TestPaths.h"
#include "support/WallClock.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The run-client script in a process group of its own, its output in one file; the group is ended
// when the test is done with it.
class ClientRun {
public:
    ClientRun(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& variables,
              const std::vector<std::string>& unset, const fs::path& output) {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            if (!variables.contains(name) && std::find(unset.begin(), unset.end(), name) == unset.end())
                environment.push_back(text);
        }
        for (const auto& [name, value] : variables)
            environment.push_back(name + "=" + value);
        std::vector<char*> envp, argv;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::vector<std::string> args = arguments;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0)
            pid_ = 0;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ClientRun() { Stop(); }

    bool Started() const { return pid_ > 0; }

    // The script's exit status once it has ended by itself; none while it runs.
    std::optional<int> Ended() {
        if (!exit_ && pid_ > 0) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_)
                exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return exit_;
    }

    // Ends the client, the shard and the room server together, as Ctrl+C in a terminal does.
    void Stop() {
        if (pid_ <= 0)
            return;
        ::kill(-pid_, SIGTERM);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!Ended() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!Ended()) {
            ::kill(-pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    std::optional<int> exit_;
};

TEST(RunClientVoice, APlayerWithVoiceOnConnectsToTheLoopbackRoomServerFromTheRunFolder) {
    const fs::path folder = TestSupport::ScratchDir("run-client-voice");
    const fs::path run = folder / "run", game = folder / "game", output = folder / "output.txt";
    TestSupport::SampleGameFolder::Write(game);
    // The first account's character turned voice on in an earlier session.
    const fs::path profile = run / "Data" / "Profiles" / "tester" / "Vesmar Test Shard" / "Ardan";
    fs::create_directories(profile);
    std::ofstream(profile / "profile.json") << R"({"vesmar_voice_enabled": true})";

    const fs::path binary = fs::path(VESMAR_BINARY_DIR) / "vesmar-shard";
    ClientRun client({fs::path(VESMAR_SOURCE_DIR) / "tools" / "run-client", binary.string()},
                     {{"RUN_DIR", run.string()},
                      {"GAME", game.string()},
                      {"SDL_VIDEODRIVER", "offscreen"},
                      {"SDL_AUDIODRIVER", "dummy"},
                      // The wait below ends the run, by the wall clock.
                      {"VESMAR_FRAMES", "100000000"}},
                     {"DISPLAY", "WAYLAND_DISPLAY", "SHARD", "ROOM", "ACCOUNTS"}, output);
    ASSERT_TRUE(client.Started());

    const fs::path accounts = fs::path(VESMAR_SOURCE_DIR) / "tools" / "test-shard" / "accounts.txt";
    const std::vector<std::string> expected = {
        "run-client: voice room server at ws://127.0.0.1:",
        // What a newcomer needs before the client's log: the account, where its password is, how it ends.
        "test account \"tester\" (its password is in " + accounts.string() + ")",
        "run-client: no display: the client logs in by itself as \"tester\" and ends the run after 100000000 frames",
        ": \"Ardan\" enters the world",
        ": a voice token for \"Ardan\"",
        " joined vesmar",
        " media connected",
        "Vesmar: voice connected",
    };
    const auto seenAll = [&] {
        const std::string text = ReadAll(output);
        for (const std::string& line : expected)
            if (text.find(line) == std::string::npos)
                return false;
        return true;
    };
    const TestSupport::Deadline deadline;
    while (!seenAll() && !client.Ended() && !deadline.Passed())
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    client.Stop();

    const std::string text = ReadAll(output);
    for (const std::string& line : expected)
        EXPECT_NE(text.find(line), std::string::npos) << "missing \"" << line << "\" in:\n" << text;
    EXPECT_EQ(text.find("Vesmar: voice Error"), std::string::npos) << text;
    EXPECT_EQ(text.find("Vesmar: voice Disconnected"), std::string::npos) << text;
    // The token key stays in the run folder, for its owner only, and in no output.
    const fs::perms mode = fs::status(run / "room-secret").permissions();
    EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
    const std::string secret = ReadAll(run / "room-secret");
    ASSERT_FALSE(secret.empty());
    EXPECT_EQ(text.find(secret), std::string::npos);
}

} // namespace
