// Loading native libraries through the system's dynamic loader (for the plug-in host).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class Native {
public:
    // An opaque library handle; nullptr means none.
    using Handle = void*;
    // Whether the library's symbols also serve the libraries loaded after it.
    enum class Scope { Local, Global };

    // The dynamic loader of Unix systems (dlopen); the only loader built here.
    class UnixNativeLoader {
    public:
        // nullptr when the library cannot be loaded; an empty path throws.
        Handle LoadLibrary(const std::filesystem::path& path, Scope scope = Scope::Local) const;
        // nullptr for a missing symbol or no handle.
        void* GetSymbol(Handle handle, const std::string& name) const;
        void FreeLibrary(Handle handle) const;
    };

    static const UnixNativeLoader& Loader();

    static Handle LoadLibrary(const std::filesystem::path& path, Scope scope = Scope::Local) {
        return Loader().LoadLibrary(path, scope);
    }
    // The loader's description of the last failed load on this thread; empty when none.
    static std::string LastError();
    static void* GetSymbol(Handle handle, const std::string& name) {
        return Loader().GetSymbol(handle, name);
    }
    // Closes a loaded library; nothing for nullptr. Always 0 on Unix systems.
    static int FreeLibrary(Handle handle);

    // The platform's file name of a library: a ".dll", ".so" or ".dylib" ending
    // is replaced by the running system's (".so" here, ".dylib" on macOS).
    static std::string MapLibraryName(std::string_view name);
};
