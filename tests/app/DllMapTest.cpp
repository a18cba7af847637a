/*
 * Checks how the dllmap elements of an FNA.dll.config file become a map from library names to
 * files for one platform, and how a resolver then loads libraries through that map. Map and
 * resolver are static state, so the fixture resets them around each test, and a test that looks
 * for the file several times also resets in between. The platform is passed in, which lets the osx
 * rules be checked on another system; the last test expects to run on Linux.
 */
#include "app/DllMap.h"

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "support/LogCapture.h"

namespace {

// Operating system, processor and word size, each matched against the attribute of the same
// meaning.
const DllMap::Platform Mac{"osx", "x64", "64"};

class DllMapTest : public ::testing::Test {
protected:
    void SetUp() override { DllMap::ResetForTests(); }
    void TearDown() override { DllMap::ResetForTests(); }
    // Lives as long as the fixture object, so it holds the log lines of one test only.
    TestSupport::LogCapture log;
};

TEST_F(DllMapTest, AttributeTextAdmitsByContainmentOrNegation) {
    // A leading exclamation mark negates the whole text, not just the first name: "!windows,osx"
    // refuses osx because osx occurs in the rest. A lone mark refuses nothing, while an empty text
    // admits nothing.
    const struct {
        const char* text;
        const char* value;
        bool admits;
    } cases[] = {
        {"osx", "osx", true},      {"linux,osx", "osx", true}, {"linux", "osx", false},
        {"!windows", "osx", true}, {"!osx", "osx", false},     {"!windows,osx", "osx", false},
        {"", "osx", false},        {"!", "osx", true},         {"x86,x64", "x64", true},
        {"arm64", "x64", false},   {"64", "64", true},         {"32", "64", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DllMap::Admits(c.text, c.value), c.admits) << c.text << " / " << c.value;
}

TEST_F(DllMapTest, FittingEntriesMapTheFirstNameWins) {
    ASSERT_TRUE(DllMap::ReadMap(R"(<?xml version="1.0"?>
<configuration>
  <dllmap dll="SDL3" os="!windows,linux" target="libSDL3.0.dylib"/>
  <dllmap dll="SDL3" os="osx" target="second.dylib"/>
  <dllmap dll="FNA3D" os="osx" cpu="arm64" target="arm.dylib"/>
  <dllmap dll="FNA3D" os="osx" cpu="x64" wordsize="64" target="libFNA3D.0.dylib"/>
  <dllmap dll="FAudio" os="linux" target="libFAudio.so.0"/>
  <dllmap dll="theorafile" wordsize="32" target="32bit.dylib"/>
  <dllmap dll="  " target="blank.dylib"/>
  <dllmap dll="nothing" target=" "/>
  <dllmap target="nodll.dylib"/>
  <nested><dllmap dll="deep" target="libdeep.dylib"/></nested>
</configuration>)",
                                Mac));
    // The first SDL3 entry fits, since its negated list does not contain osx, and it keeps the
    // later one out. The arm64 entry of FNA3D does not fit, so it does not block the x64 one after
    // it. The entry "deep" shows that a missing attribute sets no limit and that nested elements
    // are found. Entries with a blank or missing name or a blank target are dropped.
    const std::unordered_map<std::string, std::string> expected = {
        {"SDL3", "libSDL3.0.dylib"}, {"FNA3D", "libFNA3D.0.dylib"}, {"deep", "libdeep.dylib"}};
    EXPECT_EQ(DllMap::Map, expected);
    EXPECT_FALSE(log.Contains("dllentry"));
}

TEST_F(DllMapTest, DllEntryElementsAreIgnoredWithOneLine) {
    ASSERT_TRUE(DllMap::ReadMap(R"(<configuration><dllmap dll="a" target="b"><dllentry dll="x" name="f"/>
        <dllentry dll="y" name="g"/></dllmap></configuration>)",
                                Mac));
    EXPECT_EQ(DllMap::Map.at("a"), "b");
    const std::string text = log.Text();
    const auto first = text.find("dllentry elements are ignored");
    ASSERT_NE(first, std::string::npos) << text;
    // There are two dllentry elements, but the search from just after the first message must find
    // no second one.
    EXPECT_EQ(text.find("dllentry elements are ignored", first + 1), std::string::npos) << text;
}

TEST_F(DllMapTest, MalformedXmlGivesNoMapAndNoResolver) {
    const auto folder = TestSupport::ScratchDir("dllmap-bad");
    // The entry itself is complete, but the end tags are missing. Nothing read before the break
    // may stay in the map.
    AppTest::WriteFile(folder / "FNA.dll.config", "<configuration><dllmap dll=\"a\" target=\"b\">");
    DllMap::Init(folder, Mac);
    EXPECT_TRUE(DllMap::Map.empty());
    EXPECT_FALSE(DllMap::ResolverInstalled());
    EXPECT_TRUE(log.Contains("not well-formed XML")) << log.Text();
}

TEST_F(DllMapTest, ConfigIsFoundBesideTheProgramOrInTheBundleResources) {
    const auto root = TestSupport::ScratchDir("dllmap-find");
    const auto macos = root / "Vesmar Shard.app" / "Contents" / "MacOS";
    const auto resources = root / "Vesmar Shard.app" / "Contents" / "Resources";
    std::filesystem::create_directories(macos);
    AppTest::WriteFile(resources / "FNA.dll.config",
                       R"(<configuration><dllmap dll="SDL3" target="res"/></configuration>)");

    // At this point only the bundle's Resources folder, beside MacOS, holds a file.
    DllMap::Init(macos, Mac);
    EXPECT_TRUE(DllMap::ResolverInstalled());
    EXPECT_EQ(DllMap::Map.at("SDL3"), "res");

    // Beside the program wins over the bundle's copy.
    DllMap::ResetForTests();
    AppTest::WriteFile(macos / "FNA.dll.config",
                       R"(<configuration><dllmap dll="SDL3" target="beside"/></configuration>)");
    DllMap::Init(macos, Mac);
    EXPECT_EQ(DllMap::Map.at("SDL3"), "beside");

    // No file anywhere: no map, no resolver.
    DllMap::ResetForTests();
    // The root holds the bundle but has no config file of its own, so the search must not descend
    // into the bundle.
    DllMap::Init(root, Mac);
    EXPECT_TRUE(DllMap::Map.empty());
    EXPECT_FALSE(DllMap::ResolverInstalled());
}

TEST_F(DllMapTest, ResolverLoadsTheMappedFile) {
    const auto folder = TestSupport::ScratchDir("dllmap-load");
    AppTest::WriteFile(
        folder / "FNA.dll.config",
        R"(<configuration><dllmap dll="mathlib" os="linux" target="libm.so.6"/></configuration>)");
    EXPECT_EQ(DllMap::Load("mathlib"), nullptr); // no resolver yet: the name as asked

    DllMap::Init(folder, DllMap::Platform{"linux", "x64", "64"});
    ASSERT_TRUE(DllMap::ResolverInstalled());
    // The asked name matches no library by itself, as the call before Init showed, so a handle can
    // only come from the mapped target. Finding cos confirms that it is the math library.
    Native::Handle handle = DllMap::Load("mathlib");
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(Native::GetSymbol(handle, "cos"), nullptr);
    Native::FreeLibrary(handle);
}

TEST_F(DllMapTest, PlatformNameIsTheRunningSystems) {
    EXPECT_EQ(DllMap::getPlatformName(), "linux");
    // Pointer size in bits as text, for example 8 bytes give "64", the form used by the wordsize
    // attribute.
    EXPECT_EQ(DllMap::RunningPlatform().wordSize, std::to_string(sizeof(void*) * 8));
    EXPECT_TRUE(std::filesystem::exists(DllMap::BaseDirectory()));
}

} // namespace
