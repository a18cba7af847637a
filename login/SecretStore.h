// The protected store of saved passwords: one secret per account name.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Only the current user can read what a store holds. Every operation throws
// SecretStore::Error when the store cannot be read or written; the error's
// text never holds the password.
class SecretStore {
public:
    // The service name under which every secret of the product is kept.
    static constexpr const char* ServiceName = "Vesmar Shard";

    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    virtual ~SecretStore() = default;

    // The saved password of the account, or an empty text when none is stored.
    virtual std::string Read(std::string_view account) = 0;
    // Stores the password of the account, replacing an older one.
    virtual void Store(std::string_view account, std::string_view password) = 0;
    // Deletes the password of the account; nothing happens when none is stored.
    virtual void Delete(std::string_view account) = 0;
};
