// dlopen, dlsym and dlclose behind the library helper.
#include "core/Native.h"

#include <algorithm>
#include <dlfcn.h>
#include <stdexcept>

const Native::UnixNativeLoader& Native::Loader() {
    static const UnixNativeLoader loader;
    return loader;
}

Native::Handle Native::UnixNativeLoader::LoadLibrary(const std::filesystem::path& path, Scope scope) const {
    if (path.empty())
        throw std::runtime_error("Native: the library path is empty.");
    return ::dlopen(path.c_str(), RTLD_NOW | (scope == Scope::Global ? RTLD_GLOBAL : RTLD_LOCAL));
}

std::string Native::LastError() {
    const char* text = ::dlerror();
    return text ? std::string(text) : std::string();
}

void* Native::UnixNativeLoader::GetSymbol(Handle handle, const std::string& name) const {
    if (!handle)
        return nullptr;
    return ::dlsym(handle, name.c_str());
}

void Native::UnixNativeLoader::FreeLibrary(Handle handle) const {
    if (handle)
        ::dlclose(handle);
}

int Native::FreeLibrary(Handle handle) {
    Loader().FreeLibrary(handle);
    return 0;
}

std::string Native::MapLibraryName(std::string_view name) {
#if defined(__APPLE__)
    constexpr std::string_view extension = ".dylib";
#else
    constexpr std::string_view extension = ".so";
#endif
    auto endsWith = [&](std::string_view suffix) {
        if (name.size() < suffix.size())
            return false;
        return std::equal(suffix.begin(), suffix.end(),
                          name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                          [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? char(b + 32) : b); });
    };
    for (std::string_view known :
         {std::string_view(".dll"), std::string_view(".dylib"), std::string_view(".so")}) {
        if (endsWith(known)) {
            name.remove_suffix(known.size());
            break;
        }
    }
    return std::string(name) + std::string(extension);
}
