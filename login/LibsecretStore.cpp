// The saved passwords in the desktop's Secret Service, through libsecret.
#include "login/LibsecretStore.h"

#include "core/Log.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include <libsecret/secret.h>
#include <sys/stat.h>

namespace {

constexpr const char* SecretsName = "org.freedesktop.secrets";
// How long the probe waits for the bus to answer one question.
constexpr int ProbeTimeoutMs = 1500;

const SecretSchema* Schema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "com.vesmarshard.SavedPassword";
        s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        s.attributes[0].name = "service";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        s.attributes[1].name = "account";
        s.attributes[1].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

// Takes a GError and frees it.
std::string Take(GError* error) {
    std::string text = error != nullptr && error->message != nullptr ? error->message : "unknown failure";
    if (error != nullptr)
        g_error_free(error);
    return text;
}

// A session bus that can be reached without launching one: an address in
// the environment, or the user's bus socket.
bool SessionBusKnown() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr && address[0] != 0)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/')
        return false;
    struct stat info {};
    return ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// True when the reply of a bus question holds a true boolean.
bool AskBool(GDBusConnection* bus, const char* method, const char* name) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", method, g_variant_new("(s)", name),
                                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
                                                  ProbeTimeoutMs, nullptr, &error);
    if (reply == nullptr) {
        Log::Trace("Vesmar: no Secret Service (" + Take(error) + ")");
        return false;
    }
    gboolean value = FALSE;
    g_variant_get(reply, "(b)", &value);
    g_variant_unref(reply);
    return value != FALSE;
}

// True when the bus can start the service on demand.
bool Activatable(GDBusConnection* bus) {
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ListActivatableNames",
        nullptr, G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, ProbeTimeoutMs, nullptr, &error);
    if (reply == nullptr) {
        Log::Trace("Vesmar: no Secret Service (" + Take(error) + ")");
        return false;
    }
    GVariantIter* names = nullptr;
    g_variant_get(reply, "(as)", &names);
    bool found = false;
    const gchar* name = nullptr;
    while (!found && g_variant_iter_loop(names, "&s", &name))
        found = std::string_view(name) == SecretsName;
    g_variant_iter_free(names);
    g_variant_unref(reply);
    return found;
}

} // namespace

std::unique_ptr<LibsecretStore> LibsecretStore::Probe() {
    if (!SessionBusKnown()) {
        Log::Trace("Vesmar: no session bus, so no Secret Service");
        return nullptr;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        Log::Trace("Vesmar: the session bus does not answer (" + Take(error) + ")");
        return nullptr;
    }
    const bool answers = AskBool(bus, "NameHasOwner", SecretsName) || Activatable(bus);
    g_object_unref(bus);
    if (!answers)
        return nullptr;
    return std::unique_ptr<LibsecretStore>(new LibsecretStore());
}

std::string LibsecretStore::Read(std::string_view account) {
    const std::string name(account);
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "service", ServiceName, "account",
                                                name.c_str(), nullptr);
    if (error != nullptr)
        throw Error("the Secret Service cannot be read: " + Take(error));
    if (secret == nullptr)
        return {};
    std::string password = secret;
    // Wipes the service's copy as it frees it.
    secret_password_free(secret);
    return password;
}

void LibsecretStore::Store(std::string_view account, std::string_view password) {
    const std::string name(account);
    const std::string label = std::string(ServiceName) + " (" + name + ")";
    std::string secret(password);
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                   nullptr, &error, "service", ServiceName, "account", name.c_str(), nullptr);
    std::fill(secret.begin(), secret.end(), '\0');
    if (!stored || error != nullptr)
        throw Error("the Secret Service cannot store the password: " + Take(error));
}

void LibsecretStore::Delete(std::string_view account) {
    const std::string name(account);
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "service", ServiceName, "account", name.c_str(),
                               nullptr);
    if (error != nullptr)
        throw Error("the Secret Service cannot delete the password: " + Take(error));
}
