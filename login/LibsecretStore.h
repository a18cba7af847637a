// The saved passwords in the desktop's Secret Service, through libsecret.
#pragma once

#include "login/SecretStore.h"

#include <memory>

// Items carry the attributes "service" ("Vesmar Shard") and "account" and go
// into the default collection.
class LibsecretStore : public SecretStore {
public:
    // A store when a Secret Service answers on the session bus, else null.
    // Without a session bus it fails at once, never starting one: GLib would
    // otherwise try to launch a bus (and wait for it) on a headless machine.
    static std::unique_ptr<LibsecretStore> Probe();

    std::string Read(std::string_view account) override;
    void Store(std::string_view account, std::string_view password) override;
    void Delete(std::string_view account) override;

private:
    LibsecretStore() = default;
};
