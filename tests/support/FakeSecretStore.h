// A secret store held in memory that can be told to fail, in place of the desktop's Secret Service.
#pragma once

#include "login/SecretStore.h"

#include <map>
#include <string>
#include <vector>

namespace TestSupport {

class FakeSecretStore final : public SecretStore {
public:
    std::string Read(std::string_view account) override {
        calls.push_back("Read " + std::string(account));
        if (failing)
            throw Error("the test store is locked");
        const auto found = secrets.find(std::string(account));
        return found == secrets.end() ? std::string() : found->second;
    }
    void Store(std::string_view account, std::string_view password) override {
        calls.push_back("Store " + std::string(account));
        if (failing)
            throw Error("the test store is locked");
        secrets[std::string(account)] = std::string(password);
    }
    void Delete(std::string_view account) override {
        calls.push_back("Delete " + std::string(account));
        if (failing)
            throw Error("the test store is locked");
        secrets.erase(std::string(account));
    }

    std::map<std::string, std::string> secrets;
    // What was asked, without the passwords.
    std::vector<std::string> calls;
    bool failing = false;
};

} // namespace TestSupport
