// ShardProgramRoadTest: a road over the test-shard program itself, started as tools/run-client starts
// it, over its own accounts file, and the production client logged into it with the file's first account.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ShardRoad.h"
#include "config/Settings.h"
#include "support/TestPaths.h"

// The fixture runs the shard as a child process and points the client at it. SetUp lets the base
// class prepare the folder and settings, spawns the program, waits for its port to appear in a
// file, then overrides the login. TearDown ends the child before the base class cleans up.
extern char** environ;

namespace AppTest {

class ShardProgramRoadTest : public ShardRoadTest {
protected:
    explicit ShardProgramRoadTest(const std::string& name) : ShardRoadTest(name, {}) {}

    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ShardRoadTest::SetUp();
        const std::filesystem::path ports = folder / "shard-ports";
        const std::filesystem::path output = folder / "shard.log";
        std::string program = VESMAR_TEST_SHARD;
        std::string accounts = (TestSupport::SourceDir() / "tools/test-shard/accounts.txt").string();
        std::string portsText = ports.string();
        std::string accountsKey = "--accounts", portsKey = "--ports-file";
        // posix_spawn takes pointers to mutable characters, so each argument lives in a named
        // string that outlasts the call; the list must end with a null.
        char* argv[] = {program.data(),  accountsKey.data(), accounts.data(),
                        portsKey.data(), portsText.data(),   nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int spawned = posix_spawn(&shardProgram_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns its error number, so the message is built from the result and not
        // from errno.
        ASSERT_EQ(spawned, 0) << "cannot start " << program << ": " << std::strerror(spawned);
        std::uint16_t login = 0;
        TestSupport::Eventually(
            [&] {
                // The file is opened afresh on each try; login stays 0 while it is missing or
                // empty, which keeps the wait going.
                std::ifstream(ports) >> login;
                return login != 0;
            },
            TestSupport::OutsideWait, std::chrono::milliseconds(50));
        ASSERT_NE(login, 0) << "the test shard gave no ports";
        // These must follow the base SetUp, which fills in its own in-process shard's port and
        // password.
        Settings::Current->Port = login;
        Settings::Current->Username = "tester";
        Settings::Current->Password = "vesmar-local";
    }
    void TearDown() override {
        // A pid of 0 would make kill signal the test's whole process group.
        if (shardProgram_ > 0) {
            ::kill(shardProgram_, SIGTERM);
            int status = 0;
            ::waitpid(shardProgram_, &status, 0);
        }
        ShardRoadTest::TearDown();
    }

private:
    pid_t shardProgram_ = 0;
};

} // namespace AppTest
