/*
 * Checks how passwords are saved per account, how failures of the store are reported, and how an
 * old password entry from the settings moves into the store. Most tests run against a fake store
 * whose contents, calls and failures they control, while a log capture proves that no password
 * reaches the log. A failing store gives an empty password or false plus a warning, not an
 * exception. The last test looks at which real store is chosen when no session bus is available.
 */
#include "login/SavedPassword.h"

#include <gtest/gtest.h>

#include <map>

#include "login/Crypter.h"
#include "login/FileSecretStore.h"
#include "support/FakeSecretStore.h"
#include "support/LogCapture.h"
#include "support/ScopedVariable.h"
#include "support/TestPaths.h"

namespace {

using TestSupport::FakeSecretStore;

class SavedPasswordTest : public ::testing::Test {
protected:
    // True when no line of the log holds the text.
    bool LogLacks(const std::string& text) const { return !log.Contains(text); }

    FakeSecretStore store;
    TestSupport::LogCapture log;
};

TEST_F(SavedPasswordTest, ReadsStoresAndDeletesPerAccount) {
    EXPECT_TRUE(SavedPassword::Store(store, "alice", "hunter2"));
    EXPECT_TRUE(SavedPassword::Store(store, "bob", "first"));
    // Saving again for the same account replaces the password.
    EXPECT_TRUE(SavedPassword::Store(store, "bob", "second"));
    EXPECT_EQ(SavedPassword::Read(store, "alice"), "hunter2");
    EXPECT_EQ(SavedPassword::Read(store, "bob"), "second");
    // An unknown account reads as an empty password, the same answer as after a failure; the
    // warning in the log tells the two apart.
    EXPECT_EQ(SavedPassword::Read(store, "carol"), "");

    EXPECT_TRUE(SavedPassword::Delete(store, "alice"));
    EXPECT_EQ(SavedPassword::Read(store, "alice"), "");
    // An empty password deletes rather than saving nothing.
    EXPECT_TRUE(SavedPassword::Store(store, "bob", ""));
    // Both accounts have to be gone by now: alice through Delete, bob through the empty password.
    EXPECT_TRUE(store.secrets.empty());

    // No account, no question to the store.
    store.calls.clear();
    EXPECT_EQ(SavedPassword::Read(store, ""), "");
    // An empty account is refused with false, unlike the empty password above, which is a
    // successful deletion.
    EXPECT_FALSE(SavedPassword::Store(store, "", "x"));
    EXPECT_TRUE(store.calls.empty());
}

TEST_F(SavedPasswordTest, AFailingStoreIsAWarningWithoutThePasswordAndLeavesTheBoxEmpty) {
    // Placed in the map directly, so that there is a password to find and the empty result below
    // can only come from the failure.
    store.secrets["alice"] = "hunter2";
    store.failing = true;
    EXPECT_EQ(SavedPassword::Read(store, "alice"), "");
    EXPECT_FALSE(SavedPassword::Store(store, "alice", "n3wSecret"));
    EXPECT_FALSE(SavedPassword::Delete(store, "alice"));
    const auto warnings = log.Texts("Warning");
    // Each operation gives one warning, which ends with the reason the store reported.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "Vesmar: the saved password could not be read: the test store is locked",
                            "Vesmar: the password could not be saved: the test store is locked",
                            "Vesmar: the saved password could not be deleted: the test store is locked",
                        }));
    EXPECT_TRUE(LogLacks("hunter2"));
    EXPECT_TRUE(LogLacks("n3wSecret"));
}

// The old text is removed whatever happens, even when it cannot be decoded or the store refuses
// it; in those cases the password is lost and a warning is logged. Without a user name it is
// dropped silently. When there was nothing to move, the settings are not saved at all.
TEST_F(SavedPasswordTest, OldEntryMovesIntoTheStoreOnlyWithAUserNameAndIsAlwaysEmptiedAndSaved) {
    struct Case {
        const char* name;
        std::string username;
        std::string password; // as settings.json held it
        bool failing;
        std::map<std::string, std::string> stored;
        int saves;
        bool warned;
    };
    const Case cases[] = {
        {"form 0 with a user name", "alice", "6F7D677E6E7E3F", false, {{"alice", "hunter2"}}, 1, false},
        {"no user name", "", "6F7D677E6E7E3F", false, {}, 1, false},
        {"not hexadecimal", "alice", "zz", false, {}, 1, true},
        {"odd length", "alice", "6F7", false, {}, 1, true},
        {"store fails", "alice", "6F7D677E6E7E3F", true, {}, 1, true},
        {"nothing to move", "alice", "", false, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case keeps a password moved earlier from showing up in the
        // comparison.
        FakeSecretStore target;
        target.failing = c.failing;
        log.Clear();
        // A copy, because MoveOldEntry empties the variable it is given, while the original is
        // still needed for the log check.
        std::string password = c.password;
        int saves = 0;
        SavedPassword::MoveOldEntry(target, c.username, password, [&] {
            // settings.json is written with the password already gone.
            EXPECT_EQ(password, "");
            ++saves;
        });
        // Checked again after the call, since the check in the callback does not run when there is
        // nothing to save.
        EXPECT_EQ(password, "");
        EXPECT_EQ(target.secrets, c.stored);
        EXPECT_EQ(saves, c.saves);
        EXPECT_EQ(!log.Texts("Warning").empty(), c.warned) << log.Text();
        EXPECT_TRUE(LogLacks("hunter2"));
        // The encoded text must stay out of the log as well, since the password can be recovered
        // from it. The case without one has nothing to look for.
        EXPECT_TRUE(c.password.empty() || LogLacks(c.password));
    }
}

TEST_F(SavedPasswordTest, FormOneMovesWithTheDecoderOfThisComputer) {
    std::string password = "1-3838";
    // The decoder is passed in with the fixed key "HOST", so the result does not depend on the
    // computer that runs the test.
    SavedPassword::MoveOldEntry(
        store, "alice", password, [] {},
        [](std::string_view text) { return Crypter::Decrypt(text, "HOST"); });
    EXPECT_EQ(store.secrets, (std::map<std::string, std::string>{{"alice", "pw"}}));
}

TEST_F(SavedPasswordTest, LoginSavesWithSaveAccountAndForgetsThePreviousAccountWithout) {
    // The last argument is the account saved before this login; it is empty here, so there is
    // nothing to forget.
    SavedPassword::AfterLogin(store, true, "alice", "hunter2", "");
    EXPECT_EQ(SavedPassword::Read(store, "alice"), "hunter2");
    // Save Account turned off: the next start finds no password for the
    // account that was saved.
    SavedPassword::AfterLogin(store, false, "alice", "hunter2", "alice");
    EXPECT_EQ(SavedPassword::Read(store, "alice"), "");
    EXPECT_TRUE(store.secrets.empty());
    EXPECT_TRUE(LogLacks("hunter2"));
}

TEST(SavedPasswordDefaultStoreTest, WithoutASessionBusItIsTheOwnerOnlyFileOfTheDataFolder) {
    const auto folder = TestSupport::ScratchDir("data");
    TestSupport::ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS");
    // An empty runtime folder matters because a session bus can also be found through a socket
    // there, even without its address variable. The variables have to be in place before
    // DefaultStore is called.
    TestSupport::ScopedVariable runtime("XDG_RUNTIME_DIR", folder.string());
    TestSupport::ScopedVariable data("XDG_DATA_HOME", folder.string());
    SecretStore& store = SavedPassword::DefaultStore();
    auto* file = dynamic_cast<FileSecretStore*>(&store);
    // The cast gives null for any other kind of store, and the test has to stop here before the
    // pointer is used.
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->get_Path(), folder / "vesmar-shard" / "saved-passwords.json");
}

} // namespace
