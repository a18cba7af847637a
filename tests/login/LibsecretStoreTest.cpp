/*
 * Checks that probing for the secret service gives null when the environment leads to no session
 * bus, whether its variables are absent or point at something that is no socket.
 */
#include "login/LibsecretStore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/ScopedVariable.h"
#include "support/TestPaths.h"

namespace {

// None of these may need, start or wait for a session bus.
TEST(LibsecretStoreTest, ProbeFindsNoServiceWithoutASessionBus) {
    const auto folder = TestSupport::ScratchDir("runtime");
    // Exists but cannot be connected to, unlike "missing", which is never created.
    std::ofstream(folder / "not-a-socket") << "";
    struct Case {
        const char* name;
        std::optional<std::string> address;
        std::optional<std::string> runtime;
    };
    const Case cases[] = {
        {"nothing known", std::nullopt, std::nullopt},
        {"runtime folder without a bus", std::nullopt, folder.string()},
        {"relative runtime folder", std::nullopt, "relative"},
        {"bus address of a missing socket", "unix:path=" + (folder / "missing").string(), folder.string()},
        {"bus address of a plain file", "unix:path=" + (folder / "not-a-socket").string(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made afresh on every pass and before the setenv calls, so that what one case sets does
        // not outlive it.
        TestSupport::ScopedVariable address("DBUS_SESSION_BUS_ADDRESS");
        TestSupport::ScopedVariable runtime("XDG_RUNTIME_DIR");
        TestSupport::ScopedVariable display("DISPLAY");
        if (c.address)
            ::setenv("DBUS_SESSION_BUS_ADDRESS", c.address->c_str(), 1);
        if (c.runtime)
            ::setenv("XDG_RUNTIME_DIR", c.runtime->c_str(), 1);
        EXPECT_EQ(LibsecretStore::Probe(), nullptr);
    }
}

} // namespace
