// A program folder with copies of the test plug-ins under Data/Plugins, and their state as the
// loaded copies hold it. Every folder's copies are libraries of their own, with fresh state.
#pragma once

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "support/pluginstub/TestPlugin.h"

namespace TestSupport {

struct PluginFolder {
    std::filesystem::path root;

    // Copies a built test plug-in to Data/Plugins/<relative> and gives its full path.
    std::filesystem::path Place(const char* built, const std::filesystem::path& relative) const {
        const std::filesystem::path to = root / "Data" / "Plugins" / relative;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(built, to, std::filesystem::copy_options::overwrite_existing);
        return to;
    }

    // The state of the copy at `path` once the client has loaded it; null before.
    static TestPluginState* State(const std::filesystem::path& path) {
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return nullptr;
        using StateFunction = TestPluginState* (*)();
        auto state = reinterpret_cast<StateFunction>(::dlsym(handle, "TestPlugin_State"));
        ::dlclose(handle);
        return state ? state() : nullptr;
    }
    // Starts the copy's thread: `count` packets injected and as many sent.
    static void StartThread(const std::filesystem::path& path, int count) {
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!handle)
            return;
        using Start = void (*)(int);
        if (auto start = reinterpret_cast<Start>(::dlsym(handle, "TestPlugin_StartThread")))
            start(count);
        ::dlclose(handle);
    }
};

} // namespace TestSupport
