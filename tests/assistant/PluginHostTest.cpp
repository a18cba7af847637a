// The plug-in host: loading from Data/Plugins, the receive and send chains, the fan-outs and the
// client functions of the table.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "assistant/plugins/PluginFunctions.h"
#include "assistant/plugins/PluginHost.h"
#include "base/maps/TileDataLoader.h"
#include "config/CRVEnviroment.h"
#include "support/LogCapture.h"
#include "support/PluginFolder.h"
#include "support/TestPaths.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test runs in its own scratch program folder, where the host finds Data/Plugins, and with a
// log capture that starts empty, since GoogleTest builds a new fixture object for every test. The
// globals calls and seen lie outside the fixture and keep their contents from one test to the
// next.
class PluginHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder that Place fills and the program folder the host resolves names against have
        // to be the same one, or Create would look for the libraries in the wrong place.
        folder.root = TestSupport::ScratchDir("plugin-host");
        CRVEnviroment::SetProgramFolderForTests(folder.root);
    }
    // The program folder is process-wide, so the override is taken back here; otherwise tests that
    // run later would still look into this scratch folder.
    void TearDown() override { CRVEnviroment::SetProgramFolderForTests({}); }

    TestSupport::PluginFolder folder;
    TestSupport::LogCapture log;
};

// Hooks without captures, recording into these.
std::vector<std::string> calls;
// The bytes KeepNew was last given, copied during the call. Each call replaces them, so with
// several packets only the last one can be checked.
Bytes seen;

TEST_F(PluginHostTest, LoadsALibraryFromASubFolderWithTheTableFilledAndCallsItsInitialiseHook) {
    const auto path = folder.Place(VESMAR_TEST_PLUGIN, "Assistant/libvesmar_test_plugin.so");
    PluginHost::Client client;
    // The client's answers are odd, recognisable values, so that finding them again in the
    // plug-in's table proves which callback filled which slot: 0x07000500 in slot 0 and 0x1234 in
    // slot 28. The window address is compared as a number and not dereferenced here.
    client.clientVersion = [] { return 0x07000500u; };
    client.sdlWindow = [] { return reinterpret_cast<void*>(0x1234); };
    PluginHost host(client);

    // The entry names a .dll while the folder holds a .so: the host has to swap the extension for
    // the platform's before it looks for the file.
    host.Create("./Assistant/libvesmar_test_plugin.dll");

    // An ASSERT, because the next line indexes the first plug-in and would read past the end of an
    // empty list.
    ASSERT_EQ(host.Plugins().size(), 1u);
    EXPECT_EQ(host.Plugins()[0]->get_PluginPath(), std::filesystem::canonical(path));
    TestPluginState* state = TestSupport::PluginFolder::State(path);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->installs, 1);
    EXPECT_EQ(state->initializes, 1);
    EXPECT_EQ(state->table[0], 0x07000500u);
    EXPECT_EQ(state->table[1], 0u);
    EXPECT_EQ(state->table[28], 0x1234u);
    // The in slots are set, the out slots were zero when Install saw them.
    for (int slot : {13, 14, 15, 16, 17, 18, 19, 21, 22, 25, 26, 30, 31, 32})
        EXPECT_NE(state->table[slot], 0u) << slot;
    // Together with slots 0, 1 and 28 above, the two lists check each slot from 0 to 32 exactly
    // once. A new slot has to join one of them.
    for (int slot : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 23, 24, 27, 29})
        EXPECT_EQ(state->table[slot], 0u) << slot;
    EXPECT_TRUE(log.Contains("Loading plugin: " + std::filesystem::canonical(path).string()));
    EXPECT_TRUE(log.Contains("Plugin: " + std::filesystem::canonical(path).string() + " loaded."));
    // Its hooks: the new receive form and the others it set.
    EXPECT_NE(host.Plugins()[0]->get_Hooks().recvNew, nullptr);
    // Hooks the library wrote into its out slots during Install are read back by the host
    // afterwards, which is why they show here although the same slots were zero in the recorded
    // table.
    EXPECT_NE(host.Plugins()[0]->get_Hooks().tick, nullptr);
}

TEST_F(PluginHostTest, SkipsMissingInvalidAndOutsideEntriesWithTheirLogLines) {
    const auto noInstall = folder.Place(VESMAR_TEST_PLUGIN_NO_INSTALL, "libbare.so");
    // The library really exists outside the plug-in folder, so the refusals below cannot be
    // mistaken for a file that was not found.
    folder.Place(VESMAR_TEST_PLUGIN, "../Outside/libvesmar_test_plugin.so");
    const std::filesystem::path plugins = std::filesystem::weakly_canonical(folder.root / "Data" / "Plugins");
    PluginHost host({});

    // Five entries give four errors and one warning: the missing file, then the three outside
    // paths as errors, and libbare.so, which is found but has no Install, as the warning. None of
    // them stops the entries after it.
    host.Create("missing.dll");
    host.Create("libbare.so");
    host.Create("../Outside/libvesmar_test_plugin.so");
    host.Create((folder.root / "Data" / "Outside" / "libvesmar_test_plugin.so").string());
    // Sub/.. cancels itself out and leaves ../Outside, so the check must judge the resolved path
    // and not how the entry begins.
    host.Create("Sub/../../Outside/libvesmar_test_plugin.so");

    EXPECT_TRUE(host.Plugins().empty());
    const auto errors = log.Texts("Error");
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "Plugin '" + (plugins / "missing.so").string() + "' not found.");
    for (std::size_t i = 1; i < errors.size(); ++i)
        EXPECT_NE(errors[i].find("lies outside Data/Plugins: refused."), std::string::npos) << errors[i];
    EXPECT_TRUE(log.Contains("Searching for 'Install' entry point  -  "));
    EXPECT_TRUE(log.Contains("Entry point: 0"));
    const auto warnings = log.Texts("Warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Invalid plugin: " + std::filesystem::canonical(noInstall).string());
}

// Notes the length it was given, so that calls shows both the order of the hooks and what the ones
// before it had done to the packet.
PluginBool KeepNew(std::uint8_t* data, std::int32_t* length) {
    calls.push_back("keep:" + std::to_string(*length));
    seen.assign(data, data + *length);
    return 1;
}
PluginBool RefuseNew(std::uint8_t* data, std::int32_t* length) {
    calls.push_back("refuse:" + std::to_string(*length));
    (void)data;
    return 0;
}
// Changes a byte and cuts the length to 6, which is allowed because it stays within what was
// given. Later hooks must see both changes.
PluginBool ShortenNew(std::uint8_t* data, std::int32_t* length) {
    calls.push_back("shorten:" + std::to_string(*length));
    data[0] = 0xEE;
    *length = 6;
    return 1;
}
// Set beside a new-form hook; an "old" in calls would show that the host had asked both forms.
PluginBool OldNeverCalled(std::uint8_t** /*data*/, std::int32_t* /*length*/) {
    calls.push_back("old");
    return 1;
}
// Claims one byte more than it was given, 11 for a packet of 10, while returning true, so a drop
// can come from the length alone.
PluginBool TooLong(std::uint8_t* /*data*/, std::int32_t* length) {
    *length += 1;
    return 1;
}
PluginBool Negative(std::uint8_t* /*data*/, std::int32_t* length) {
    *length = -1;
    return 1;
}
// The old form may point the host at a buffer of its own. It is static because the host reads it
// after the hook has returned.
PluginBool OldShorter(std::uint8_t** data, std::int32_t* length) {
    static std::uint8_t own[3] = {1, 2, 3};
    *data = own;
    *length = 3;
    return 1;
}
// 70000 is more than a 16-bit length can hold. The receive chain drops such a packet, while the
// send chain cuts it to 65535.
PluginBool OldLonger(std::uint8_t** data, std::int32_t* length) {
    static std::uint8_t own[70000] = {9};
    *data = own;
    *length = 70000;
    return 1;
}
PluginBool ZeroLength(std::uint8_t* /*data*/, std::int32_t* length) {
    *length = 0;
    return 1;
}

// The length goes from 10 to 6 in the first hook; the second refuses, yet the third is still asked
// and sees the 6 shortened bytes. Its true does not undo the refusal, and the caller's packet and
// length carry the changes even though the answer is false.
TEST_F(PluginHostTest, ReceiveChainAsksEveryPluginInOrderOverPrivateCopiesAndDropsOnAnyFalse) {
    PluginHost host({});
    Plugin::Hooks first;
    first.recvNew = &ShortenNew;
    first.recv = &OldNeverCalled;
    Plugin::Hooks second;
    second.recvNew = &RefuseNew;
    Plugin::Hooks third;
    third.recvNew = &KeepNew;
    host.AddForTests(first);
    host.AddForTests(second);
    host.AddForTests(third);
    calls.clear();
    Bytes packet{0x0C, 0, 10, 'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    std::int32_t length = 10;

    EXPECT_FALSE(host.ProcessRecvPacket(packet, length));

    EXPECT_EQ(calls, (std::vector<std::string>{"shorten:10", "refuse:6", "keep:6"}));
    EXPECT_EQ(length, 6);
    EXPECT_EQ(seen, (Bytes{0xEE, 0, 10, 'a', 'b', 'c'}));
    EXPECT_EQ(packet[0], 0xEE);
}

TEST_F(PluginHostTest, LengthsAHookHadNoRightToLeaveDropThePacketWithOneWarningNamingThePlugin) {
    // A null hook is left unset, so each case exercises one form. The length is compared only for
    // the kept case.
    struct Case {
        const char* name;
        OnPacketSendRecv_new fresh;
        OnPacketSendRecv old;
        bool kept;
        std::int32_t length;
    };
    const Case cases[] = {
        {"above the given length", &TooLong, nullptr, false, 0},
        {"negative", &Negative, nullptr, false, 0},
        {"old form, own shorter buffer", nullptr, &OldShorter, true, 3},
        {"old form, own longer buffer", nullptr, &OldLonger, false, 0},
    };
    for (const Case& c : cases) {
        log.Clear();
        PluginHost host({});
        Plugin::Hooks hooks;
        hooks.recvNew = c.fresh;
        hooks.recv = c.old;
        host.AddForTests(hooks, "libbad.so");
        Bytes packet(10, 0x22);
        // Two rounds on the same host tell one warning per plug-in from one per packet: both
        // packets are dropped, but a single warning is expected. The length starts again at 10
        // each time, since a kept round leaves it at 3.
        for (int round = 0; round < 2; ++round) {
            std::int32_t length = 10;
            EXPECT_EQ(host.ProcessRecvPacket(packet, length), c.kept) << c.name;
            if (c.kept) {
                EXPECT_EQ(length, c.length) << c.name;
            }
        }
        EXPECT_EQ(log.Texts("Warning").size(), c.kept ? 0u : 1u) << c.name;
        if (!c.kept) {
            EXPECT_TRUE(log.Contains("Plugin 'libbad.so'")) << c.name;
        }
    }
}

TEST_F(PluginHostTest, SendChainTakesAnOwnBufferOfTheOldFormAndDropsALengthOfZero) {
    PluginHost host({});
    Plugin::Hooks replace;
    replace.send = &OldLonger;
    host.AddForTests(replace);
    Bytes packet(10, 0x22);
    EXPECT_TRUE(host.ProcessSendPacket(packet));
    // The 10-byte packet grows to the cut size of the hook's buffer, and its first byte is the 9
    // from there.
    EXPECT_EQ(packet.size(), 65535u);
    EXPECT_EQ(packet[0], 9);

    PluginHost zero({});
    Plugin::Hooks hooks;
    // ZeroLength returns true, so the false below comes from the length of zero and not from a
    // refusal.
    hooks.sendNew = &ZeroLength;
    hooks.send = &OldNeverCalled;
    zero.AddForTests(hooks);
    calls.clear();
    Bytes other(10, 0x22);
    EXPECT_FALSE(zero.ProcessSendPacket(other));
    EXPECT_TRUE(calls.empty());
}

TEST_F(PluginHostTest, WithoutPluginsEveryFanOutPassesAndNothingIsLogged) {
    PluginHost host({});
    Bytes packet(5, 1);
    std::int32_t length = 5;
    EXPECT_TRUE(host.ProcessRecvPacket(packet, length));
    EXPECT_TRUE(host.ProcessSendPacket(packet));
    EXPECT_TRUE(host.ProcessHotkeys(97, 0, true));
    // For window events the answer with no plug-in is false, unlike the packet and hotkey calls,
    // which answer true.
    EXPECT_FALSE(host.ProcessWndProc(Platform::Event{}));
    host.Tick();
    host.OnClosing();
    EXPECT_TRUE(log.Text().empty());
}

TEST_F(PluginHostTest, InjectAndSendCheckTheirLengthsAndTheConnection) {
    std::vector<Bytes> injected, sent;
    // Captured by reference, so setting it to true further down changes the answer of the host
    // that is already built.
    bool connected = false;
    PluginHost::Client client;
    client.inject = [&](std::span<const std::uint8_t> p) { injected.emplace_back(p.begin(), p.end()); };
    client.send = [&](std::span<const std::uint8_t> p) { sent.emplace_back(p.begin(), p.end()); };
    client.connected = [&] { return connected; };
    PluginHost host(client);
    // One byte more than the largest accepted length, so the same buffer serves both sides of the
    // limit: 65536 is refused and 65535 goes through.
    std::vector<std::uint8_t> big(65536, 0x0C);
    std::uint8_t* pointer = big.data();

    std::int32_t length = 0;
    EXPECT_EQ(PluginFunctions::OnPluginRecv(&pointer, &length), 0);
    length = 65536;
    EXPECT_EQ(PluginFunctions::OnPluginRecv(&pointer, &length), 0);
    EXPECT_EQ(PluginFunctions::OnPluginRecv(nullptr, &length), 0);
    // The new form answers 1 even for input it discards, so its result says nothing about success;
    // the empty injected list is the real check.
    EXPECT_EQ(PluginFunctions::OnPluginRecv_new(nullptr, &length), 1);
    length = -3;
    EXPECT_EQ(PluginFunctions::OnPluginRecv_new(big.data(), &length), 1);
    EXPECT_TRUE(injected.empty());
    length = 65535;
    EXPECT_EQ(PluginFunctions::OnPluginRecv(&pointer, &length), 1);
    length = 4;
    EXPECT_EQ(PluginFunctions::OnPluginRecv_new(big.data(), &length), 1);
    ASSERT_EQ(injected.size(), 2u);
    EXPECT_EQ(injected[0].size(), 65535u);
    EXPECT_EQ(injected[1].size(), 4u);

    // Not connected: answered true, nothing sent.
    EXPECT_EQ(PluginFunctions::OnPluginSend_new(big.data(), &length), 1);
    EXPECT_TRUE(sent.empty());
    connected = true;
    EXPECT_EQ(PluginFunctions::OnPluginSend(&pointer, &length), 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 4u);
}

TEST_F(PluginHostTest, WorldFunctionsAnswerWithinTheirBoundsAndOnlyOnTheMainThread) {
    PluginHost::Client client;
    client.packetLength = [](std::uint8_t id) -> std::int16_t { return id == 0x22 ? 3 : -1; };
    client.gameFolder = [] { return std::string("/games/eldmoor"); };
    PluginHost host(client);
    // The static tiles are a global table that other tests share, so a copy is kept and put back
    // in the last line.
    const auto savedStatics = TileDataLoader::StaticData;
    // With two entries the valid indexes are 0 and 1, which makes 2 the first one past the end.
    TileDataLoader::StaticData.assign(2, StaticTiles{});
    TileDataLoader::StaticData[1].Name = u"lantern";
    TileDataLoader::StaticData[1].Weight = 7;

    EXPECT_EQ(PluginFunctions::OnGetPacketLength(0x22), 3);
    EXPECT_EQ(PluginFunctions::OnGetPacketLength(255), -1);
    EXPECT_EQ(PluginFunctions::OnGetPacketLength(-1), -1);
    // Starting at 5 shows that the call writes zeros to its outputs although it answers 0.
    std::int32_t x = 5, y = 5, z = 5;
    EXPECT_EQ(PluginFunctions::GetPlayerPosition(&x, &y, &z), 0);
    EXPECT_EQ(x + y + z, 0);
    EXPECT_EQ(PluginFunctions::RequestMove(1, 0), 0);
    const char* name = nullptr;
    std::uint8_t weight = 0;
    EXPECT_EQ(PluginFunctions::GetStaticData(81920, nullptr, &weight, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, &name),
              0);
    EXPECT_EQ(PluginFunctions::GetStaticData(2, nullptr, &weight, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             &name),
              0);
    ASSERT_EQ(PluginFunctions::GetStaticData(1, nullptr, &weight, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             &name),
              1);
    EXPECT_STREQ(name, "lantern");
    EXPECT_EQ(weight, 7);
    // The text stays the client's until the next call of the same function.
    const char* folderText = PluginFunctions::GetEOFilePath();
    EXPECT_STREQ(folderText, "/games/eldmoor");
    EXPECT_STREQ(name, "lantern");
    const char* cliloc = "x";
    EXPECT_EQ(PluginFunctions::GetCliloc(500000, "", 0, &cliloc), 0);
    EXPECT_EQ(cliloc, nullptr);

    // Both start with a value the calls must not leave, so the checks after the join prove that
    // the results were really written.
    std::int16_t offThread = 0;
    PluginBool offStatic = 1;
    // Three calls give two warnings: OnGetPacketLength is called twice but logged once, and
    // GetStaticData adds its own.
    std::thread other([&] {
        offThread = PluginFunctions::OnGetPacketLength(0x22);
        offThread = PluginFunctions::OnGetPacketLength(0x22);
        offStatic = PluginFunctions::GetStaticData(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr);
    });
    other.join();
    EXPECT_EQ(offThread, -1);
    EXPECT_EQ(offStatic, 0);
    const auto warnings = log.Texts("Warning");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("OnGetPacketLength called from a thread other than the main thread"),
              std::string::npos);
    TileDataLoader::StaticData = savedStatics;
}

} // namespace
