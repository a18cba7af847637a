#include "login/FileSecretStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "support/LogCapture.h"
#include "support/ScopedVariable.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

unsigned Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

void WriteText(const fs::path& path, const std::string& text, unsigned mode) {
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileSecretStoreTest : public ::testing::Test {
protected:
    fs::path root = TestSupport::ScratchDir("secrets");
    fs::path path = root / "vesmar-shard" / "saved-passwords.json";
};

TEST_F(FileSecretStoreTest, KeepsOnePasswordPerAccountInAnOwnerOnlyFile) {
    FileSecretStore store(path);
    EXPECT_EQ(store.Read("alice"), "");
    store.Store("alice", "hunter2");
    store.Store("bob", "b0b");
    store.Store("alice", "n3w");

    EXPECT_EQ(Mode(path), 0600u);
    EXPECT_EQ(Mode(path.parent_path()), 0700u);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    EXPECT_EQ(ReadText(path),
              "{\n  \"service\": \"Vesmar Shard\",\n  \"passwords\": {\n    \"alice\": \"n3w\",\n"
              "    \"bob\": \"b0b\"\n  }\n}");

    FileSecretStore again(path);
    EXPECT_EQ(again.Read("alice"), "n3w");
    EXPECT_EQ(again.Read("bob"), "b0b");
    again.Delete("alice");
    again.Delete("nobody");
    EXPECT_EQ(FileSecretStore(path).Read("alice"), "");
    EXPECT_EQ(FileSecretStore(path).Read("bob"), "b0b");
}

TEST_F(FileSecretStoreTest, WiderRightsOfAnOlderFileOrTemporaryFileAreNarrowed) {
    fs::create_directories(path.parent_path());
    WriteText(path, R"({"service": "Vesmar Shard", "passwords": {"bob": "b0b"}})", 0644);
    WriteText(path.string() + ".tmp", "left over", 0666);
    FileSecretStore store(path);
    store.Store("alice", "hunter2");
    EXPECT_EQ(Mode(path), 0600u);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    EXPECT_EQ(store.Read("bob"), "b0b");
}

TEST_F(FileSecretStoreTest, ABrokenFileFailsToReadAndIsSetAsideByTheNextStore) {
    TestSupport::LogCapture log;
    fs::create_directories(path.parent_path());
    const char* broken[] = {"{\"passwords\": {\"alice\": \"hunter2\"", "[]", "{\"passwords\": [\"hunter2\"]}",
                            "{\"passwords\": {\"alice\": 7}}"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        WriteText(path, text, 0600);
        FileSecretStore store(path);
        try {
            store.Read("alice");
            ADD_FAILURE() << "no error";
        } catch (const SecretStore::Error& e) {
            EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
        }
        EXPECT_THROW(store.Delete("alice"), SecretStore::Error);

        store.Store("bob", "b0b");
        EXPECT_EQ(ReadText(path.string() + ".bad"), text);
        EXPECT_EQ(store.Read("bob"), "b0b");
        EXPECT_EQ(store.Read("alice"), "");
    }
    EXPECT_FALSE(log.Contains("hunter2"));
}

TEST_F(FileSecretStoreTest, AFolderThatCannotBeCreatedIsAnError) {
    WriteText(root / "vesmar-shard", "a file where the folder belongs", 0600);
    FileSecretStore store(path);
    EXPECT_EQ(store.Read("alice"), "");
    EXPECT_THROW(store.Store("alice", "hunter2"), SecretStore::Error);
}

TEST(FileSecretStorePathTest, LiesInTheUsersDataFolder) {
    struct Case {
        const char* data;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/alice", "/xdg/data/vesmar-shard/saved-passwords.json"},
        // A relative XDG_DATA_HOME does not count.
        {"relative", "/home/alice", "/home/alice/.local/share/vesmar-shard/saved-passwords.json"},
        {nullptr, "/home/alice", "/home/alice/.local/share/vesmar-shard/saved-passwords.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        TestSupport::ScopedVariable data("XDG_DATA_HOME");
        if (c.data != nullptr)
            ::setenv("XDG_DATA_HOME", c.data, 1);
        TestSupport::ScopedVariable home("HOME", c.home);
        EXPECT_EQ(FileSecretStore::DefaultPath(), fs::path(c.expected));
    }
}

} // namespace
