// The saved password of the login: reading, storing and forgetting it, and the move out of settings.json.
#include "login/SavedPassword.h"

#include "core/Log.h"
#include "login/Crypter.h"
#include "login/FileSecretStore.h"
#include "login/LibsecretStore.h"

#include <algorithm>
#include <memory>

namespace {

// Puts a layer over a SecretStore that turns its exceptions into a warning and an empty or false
// result, so a login can go on. Read, Store and Delete test for an empty account before they touch
// the store. MoveOldEntry and AfterLogin are built on Store and Delete and so inherit that
// handling. The helper here overwrites the characters before clearing, because clear() alone only
// resets the length.
void Wipe(std::string& text) {
    std::fill(text.begin(), text.end(), '\0');
    text.clear();
}

// A null result from Probe is what selects the file store.
std::unique_ptr<SecretStore> ChooseStore() {
    if (std::unique_ptr<LibsecretStore> service = LibsecretStore::Probe()) {
        Log::Trace("Vesmar: saved passwords are kept by the Secret Service");
        return service;
    }
    auto file = std::make_unique<FileSecretStore>(FileSecretStore::DefaultPath());
    Log::Trace("Vesmar: saved passwords are kept in " + file->get_Path().string());
    return file;
}

} // namespace

SecretStore& SavedPassword::DefaultStore() {
    // The static runs ChooseStore once, even with several threads calling; a service that starts
    // later in the run is not picked up.
    static const std::unique_ptr<SecretStore> store = ChooseStore();
    return *store;
}

std::string SavedPassword::Read(SecretStore& store, std::string_view account) {
    if (account.empty())
        return {};
    try {
        return store.Read(account);
    } catch (const std::exception& e) {
        // The caller gets the same empty text as for an account with no password, so only the log
        // tells the two apart.
        Log::Warn(std::string("Vesmar: the saved password could not be read: ") + e.what());
        return {};
    }
}

bool SavedPassword::Store(SecretStore& store, std::string_view account, std::string_view password) {
    if (account.empty())
        return false;
    // An empty password is never written, since Read could not tell it from a missing one.
    if (password.empty())
        return Delete(store, account);
    try {
        store.Store(account, password);
        return true;
    } catch (const std::exception& e) {
        Log::Warn(std::string("Vesmar: the password could not be saved: ") + e.what());
        return false;
    }
}

bool SavedPassword::Delete(SecretStore& store, std::string_view account) {
    // Nothing to delete counts as success, unlike in Store; AfterLogin may pass an empty previous
    // account.
    if (account.empty())
        return true;
    try {
        store.Delete(account);
        return true;
    } catch (const std::exception& e) {
        Log::Warn(std::string("Vesmar: the saved password could not be deleted: ") + e.what());
        return false;
    }
}

void SavedPassword::MoveOldEntry(SecretStore& store, std::string_view username, std::string& password,
                                 const std::function<void()>& save) {
    MoveOldEntry(store, username, password, save,
                 [](std::string_view text) { return Crypter::Decrypt(text); });
}

void SavedPassword::MoveOldEntry(SecretStore& store, std::string_view username, std::string& password,
                                 const std::function<void()>& save,
                                 const std::function<std::string(std::string_view)>& decrypt) {
    if (password.empty())
        return;
    std::string decoded = decrypt(password);
    if (decoded.empty())
        Log::Warn(
            "Vesmar: the password saved in settings.json by an older version cannot be read; it was dropped");
    else if (!username.empty())
        Store(store, username, decoded);
    Wipe(decoded);
    // password refers to the caller's own string, so it must be emptied before save() runs. A
    // second call then stops at the empty test above.
    Wipe(password);
    save();
}

void SavedPassword::AfterLogin(SecretStore& store, bool saveAccount, std::string_view account,
                               std::string_view password, std::string_view previousAccount) {
    if (saveAccount)
        Store(store, account, password);
    else
        Delete(store, previousAccount);
}
