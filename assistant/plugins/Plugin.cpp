// Plugin: one loaded plug-in library, its hooks as "Install" left them, and its draw resources.
#include "assistant/plugins/Plugin.h"

#include <cstdio>
#include <fmt/format.h>

#include "assistant/plugins/PluginResources.h"
#include "core/Log.h"
#include "core/Native.h"

namespace {
// Gives the pointer as a decimal number for the log; a null pointer shows as 0.
std::string Address(const void* pointer) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(pointer));
}
} // namespace

Plugin::Plugin(std::filesystem::path path)
    : path_(std::move(path)), resources_(std::make_unique<PluginResources>()) {}

// Defined here and not in the header, where PluginResources is only declared: the unique_ptr needs
// the complete type to delete it.
Plugin::~Plugin() = default;

// The insert succeeds only for a key not yet in the set, so test and record are one step under the
// lock and two threads cannot both be told they are first.
bool Plugin::FirstWarning(const std::string& key) {
    std::lock_guard guard(warningsLock_);
    return warnings_.insert(key).second;
}

// The table is taken by value, so Install writes its hooks into this call's own copy. Each early
// return leaves hooks_ and valid_ untouched. After success the library stays loaded, because the
// hooks point into its code.
void Plugin::Load(PluginTable table) {
    Native::Handle handle = Native::LoadLibrary(path_);
    Log::Trace("assembly: " + Address(handle));
    if (!handle)
        return;
    Log::Trace("Searching for 'Install' entry point  -  " + Address(handle));
    auto install = reinterpret_cast<OnInstall>(Native::GetSymbol(handle, "Install"));
    Log::Trace("Entry point: " + Address(reinterpret_cast<void*>(install)));
    if (!install) {
        Native::FreeLibrary(handle);
        std::puts("free lib done");
        std::fflush(stdout);
        return;
    }
    // An exception from Install ends the load before any slot is copied, so a half-filled table is
    // not used.
    try {
        install(&table);
    } catch (...) {
        Log::Error("Plugin '" + path_.string() + "' failed inside Install");
        return;
    }
    std::printf(">>> ADDRESS %llu\n",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(table.initialize)));
    std::fflush(stdout);

    // The out slots are read once: a plug-in cannot add hooks later.
    hooks_.recv = table.recv;
    hooks_.send = table.send;
    hooks_.recvNew = table.recvNew;
    hooks_.sendNew = table.sendNew;
    hooks_.hotkey = table.hotkey;
    hooks_.mouse = table.mouse;
    hooks_.playerPosition = table.playerPosition;
    hooks_.closing = table.closing;
    hooks_.initialize = table.initialize;
    hooks_.connected = table.connected;
    hooks_.disconnected = table.disconnected;
    hooks_.focusGained = table.focusGained;
    hooks_.focusLost = table.focusLost;
    hooks_.tick = table.tick;
    hooks_.drawCmdList = table.drawCmdList;
    hooks_.wndProc = table.wndProc;
    // Set after the copy and before initialize runs, so that a call back into the program from
    // that hook already finds a valid plug-in with its hooks in place.
    valid_ = true;
    if (hooks_.initialize)
        hooks_.initialize();
}
