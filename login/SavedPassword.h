// The saved password of the login: reading, storing and forgetting it, and the move out of settings.json.
#pragma once

#include "login/SecretStore.h"

#include <functional>
#include <string>
#include <string_view>

// Every operation here takes the store it works on; DefaultStore is the
// platform's. A store that fails is logged at the warning level (never with
// the password) and the login goes on without a saved password.
class SavedPassword {
public:
    // The Secret Service when one answers, else the owner-only file of
    // FileSecretStore::DefaultPath. Chosen on first use and kept for the run.
    static SecretStore& DefaultStore();

    // The saved password of the account; empty when none is stored, when the
    // account is empty or when the store fails.
    static std::string Read(SecretStore& store, std::string_view account);
    // Stores the password for the account (an empty password deletes it);
    // false when the account is empty or the store fails.
    static bool Store(SecretStore& store, std::string_view account, std::string_view password);
    // Deletes the account's password; false when the store fails.
    static bool Delete(SecretStore& store, std::string_view account);

    // The move of an old entry when settings.json has been loaded with a
    // non-empty "password": the decoded password goes into the store for the
    // user name (only when both are non-empty), then `password` is emptied
    // and `save` writes settings.json. An entry that does not decode is
    // dropped. Nothing happens for an empty `password`.
    static void MoveOldEntry(SecretStore& store, std::string_view username, std::string& password,
                             const std::function<void()>& save);
    // The same with a decoder of the scrambled text (Crypter::Decrypt by default).
    static void MoveOldEntry(SecretStore& store, std::string_view username, std::string& password,
                             const std::function<void()>& save,
                             const std::function<std::string(std::string_view)>& decrypt);

    // After a login: with Save Account on the password is stored for the
    // account; with it off the password of the previously saved account is
    // deleted (settings.json then holds no user name either).
    static void AfterLogin(SecretStore& store, bool saveAccount, std::string_view account,
                           std::string_view password, std::string_view previousAccount);
};
