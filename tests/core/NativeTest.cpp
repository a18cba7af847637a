/*
 * Loads a small library built for the tests, calls a function in it and frees it, then covers the
 * failure results and the mapping of library names to the platform's extension.
 */
#include "core/Native.h"

#include <gtest/gtest.h>

namespace {

TEST(NativeTest, LoadsALibraryFindsASymbolAndFreesIt) {
    Native::Handle handle = Native::LoadLibrary(VESMAR_TEST_NATIVE_LIBRARY);
    ASSERT_NE(handle, nullptr);
    auto* answer = reinterpret_cast<int (*)()>(Native::GetSymbol(handle, "vesmar_test_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(Native::GetSymbol(handle, "no_such_symbol"), nullptr);
    EXPECT_EQ(Native::FreeLibrary(handle), 0);
}

// A library that can't be found gives null, but an empty path is an error and throws. A null
// handle is accepted by both FreeLibrary and GetSymbol.
TEST(NativeTest, MissingLibraryEmptyPathAndNoHandle) {
    EXPECT_EQ(Native::LoadLibrary("/nonexistent/libnothing.so"), nullptr);
    EXPECT_THROW(Native::LoadLibrary(""), std::runtime_error);
    EXPECT_EQ(Native::FreeLibrary(nullptr), 0);
    EXPECT_EQ(Native::GetSymbol(nullptr, "vesmar_test_answer"), nullptr);
}

TEST(NativeTest, LibraryNamesTakeThePlatformsExtension) {
#if defined(__APPLE__)
    const std::string ext = ".dylib";
#else
    const std::string ext = ".so";
#endif
    for (const char* name : {"libvesmar_voice", "libvesmar_voice.dll", "libvesmar_voice.DLL",
                             "libvesmar_voice.so", "libvesmar_voice.dylib"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Native::MapLibraryName(name), "libvesmar_voice" + ext);
    }
    // Only known library extensions are replaced, in either case. Another ending such as .plugin
    // counts as part of the name, and the extension is added after it.
    EXPECT_EQ(Native::MapLibraryName("Assistant.plugin"), "Assistant.plugin" + ext);
}

} // namespace
