// The voice library binding through the client's own loader: the failure cases that give the
// do-nothing engine, the speaker records, the participant and device lists, the event mapping, the
// token wipe and the exit hook, checked on the stand-in library; and the real library, headless.
#include "features/voice/VesmarNativeVoiceEngine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "config/CRVEnviroment.h"
#include "core/Native.h"
#include "features/voice/NullVoiceEngine.h"
#include "features/voice/VesmarVoiceDevices.h"
#include "support/TestPaths.h"
#include "support/VoiceStub.h"

namespace {

using TestSupport::VoiceStub;

// Drives the voice engine against a stub library that logs the calls it receives and gives the
// answers a test has set. A test either prepares an answer and reads it through the engine, or
// calls the engine and compares the log. TryCreate gives a do-nothing engine when the library
// cannot be used, and this helper accepts only an engine of that type that also says it is
// unavailable. The marshalling and picker tests call static functions without a library, and the
// last test binds the real one directly.
bool IsNull(const std::shared_ptr<IVesmarVoiceEngine>& engine) {
    return dynamic_cast<NullVoiceEngine*>(engine.get()) != nullptr && !engine->get_Available();
}

TEST(VoiceEngineBinding, EveryBrokenLibraryGivesTheDoNothingEngineWithoutAnException) {
    const std::filesystem::path folder = TestSupport::ScratchDir("voice-binding-broken");
    const std::filesystem::path notALibrary = folder / "libvesmar_voice.so";
    std::ofstream(notALibrary) << "not a shared library";
    VoiceStub stub;

    const struct {
        const char* name;
        // Filled in each case here, because without a path TryCreate looks for the library itself,
        // as the next test shows.
        std::optional<std::filesystem::path> path;
        bool failInit;
    } cases[] = {
        {"no file", folder / "missing" / "libvesmar_voice.so", false},
        {"a file that is not a library", notALibrary, false},
        {"lv_init gives null", VoiceStub::Path(), true},
        {"a missing entry point", VoiceStub::IncompletePath(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so that a refused lv_init is the cause in the third case only.
        stub.FailInit(c.failInit);
        std::shared_ptr<IVesmarVoiceEngine> engine;
        ASSERT_NO_THROW(engine = VesmarNativeVoiceEngine::TryCreate(c.path));
        EXPECT_TRUE(IsNull(engine));
        VoiceEvent event;
        // The fallback must also answer its callers, so that they need no null check or special
        // path.
        EXPECT_FALSE(engine->PollEvent(event));
        EXPECT_TRUE(engine->get_Participants().empty());
    }
    stub.FailInit(false);
}

TEST(VoiceEngineBinding, WithoutAPathTheLibraryIsTheOneBesideTheProgramFileNotInTheProgramFolder) {
    // A whole library in the program folder (the working folder of a run), and the one beside this
    // test program, which refuses lv_init until it is told otherwise.
    const std::filesystem::path folder = TestSupport::ScratchDir("voice-binding-beside");
    const std::filesystem::path before = CRVEnviroment::ProgramFolder();
    CRVEnviroment::SetProgramFolderForTests(folder);
    std::filesystem::copy_file(VoiceStub::Path(), folder / "libvesmar_voice.so");
    // Each stub follows its own copy of the library and has its own log, so the logs tell which
    // copy was used.
    VoiceStub inProgramFolder(folder / "libvesmar_voice.so");
    VoiceStub beside(VoiceStub::BesidePath());

    // The first try fails because the copy beside the program refuses lv_init. The engine must
    // then give up rather than turn to the working copy in the program folder.
    EXPECT_TRUE(IsNull(VesmarNativeVoiceEngine::TryCreate(std::nullopt)));
    EXPECT_EQ(beside.Calls("init").size(), 1u) << "the library beside the program was asked";
    EXPECT_TRUE(inProgramFolder.Calls().empty()) << "the program folder's was never loaded";

    // The same call now succeeds, so an earlier failure is not remembered.
    beside.FailInit(false);
    const auto engine = VesmarNativeVoiceEngine::TryCreate(std::nullopt);
    EXPECT_TRUE(engine->get_Available());
    EXPECT_NE(dynamic_cast<VesmarNativeVoiceEngine*>(engine.get()), nullptr);
    EXPECT_TRUE(inProgramFolder.Calls().empty());

    VesmarVoiceNative native;
    // Only the bare name, without the suffix and in this exact case, is resolved. Other names get
    // null.
    EXPECT_EQ(native.Resolve("libvesmar_voice.so"), nullptr) << "the resolver answers one exact name";
    EXPECT_EQ(native.Resolve("LIBVESMAR_VOICE"), nullptr);
    EXPECT_NE(native.Resolve("libvesmar_voice"), nullptr);
    // Both settings outlive this test, so the library goes back to refusing lv_init and the
    // earlier program folder is restored.
    beside.FailInit(true);
    CRVEnviroment::SetProgramFolderForTests(before);
}

class VoiceEngineStub : public ::testing::Test {
protected:
    void SetUp() override {
        engine = VesmarNativeVoiceEngine::TryCreate(VoiceStub::Path());
        native = dynamic_cast<VesmarNativeVoiceEngine*>(engine.get());
        // A null here means that TryCreate fell back to the do-nothing engine. The fatal check
        // then keeps the test body from running with a null pointer.
        ASSERT_NE(native, nullptr);
        // Removes the calls made while starting, so a test can compare the whole log with its own
        // calls.
        stub.ClearCalls();
    }

    // Declared before the engine and so destroyed after it: the stub is still there while the
    // engine is being released.
    VoiceStub stub;
    std::shared_ptr<IVesmarVoiceEngine> engine;
    // The same object as engine, seen as its concrete type. It is not owned here and is valid only
    // as long as engine is.
    VesmarNativeVoiceEngine* native = nullptr;
};

TEST_F(VoiceEngineStub, SpeakerRecordsCarryACutIdentityTheMixAndAFinalNul) {
    // 13 bytes, then a four-byte character that would end at byte 17: it is left out whole.
    const std::string longName = "abcdefghijklm\xF0\x9F\x8E\xA4z";
    engine->SetSpeakers({{"000ABCDE", 0.5f, -0.25f, true}, {longName, 1.0f, 1.0f, false}});
    const std::vector<LvSpeaker> sent = stub.Speakers();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_STREQ(sent[0].identity, "000ABCDE");
    EXPECT_FLOAT_EQ(sent[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(sent[0].pan, -0.25f);
    EXPECT_EQ(sent[0].muffled, 1);
    // The identity field has 16 bytes, the last of them for the NUL. The z is lost as well,
    // although it would fit: the cut ends the text at the first character that is too long and
    // does not skip over it.
    EXPECT_STREQ(sent[1].identity, "abcdefghijklm");
    EXPECT_EQ(sent[1].identity[15], '\0');
    EXPECT_EQ(sent[1].muffled, 0);

    // An empty list is still sent, with a count of 0, so the library learns that no speakers are
    // left.
    engine->SetSpeakers({});
    EXPECT_EQ(stub.Calls("speakers"), (std::vector<std::string>{"speakers 2", "speakers 0"}));
}

TEST_F(VoiceEngineStub, AnUnchangedParticipantListIsTheSameListAndAChangeIsDecodedWithoutEmptyParts) {
    stub.SetParticipants("000ABCDE\n\n00000222\n");
    const std::vector<std::string>& first = engine->get_Participants();
    EXPECT_EQ(first, (std::vector<std::string>{"000ABCDE", "00000222"}));
    // Both addresses are taken before the second call. The first reference names the engine's own
    // list and would show any change made to it, so it could not prove that nothing was rebuilt.
    const std::vector<std::string>* address = &first;
    const std::string* element = first.data();
    const std::vector<std::string>& again = engine->get_Participants();
    EXPECT_EQ(&again, address);
    EXPECT_EQ(again.data(), element) << "no new decoding while the bytes are the same";

    // Longer than the first buffer: it grows and reads the whole list.
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "0000" + std::to_string(1000 + i) + "\n";
    stub.SetParticipants(many);
    // The text is 40 lines of 9 bytes, 360 in all. A read cut off at the old buffer size would
    // give fewer names.
    EXPECT_EQ(engine->get_Participants().size(), 40u);

    // An empty answer must replace the earlier names, not be taken for "no change".
    stub.SetParticipants("");
    EXPECT_TRUE(engine->get_Participants().empty());
}

TEST_F(VoiceEngineStub, DevicesAreListedByKindAndAnEmptyIdSelectsTheDefault) {
    stub.SetDevices(true, "USB Mic\nBuilt-in\n");
    stub.SetDevices(false, "Speakers");
    // The library sends one name per line, and that name serves as both id and label. The last
    // line may lack its line break, as in the speaker list below.
    EXPECT_EQ(engine->ListDevices(true),
              (std::vector<VoiceDevice>{{"USB Mic", "USB Mic", false}, {"Built-in", "Built-in", false}}));
    EXPECT_EQ(engine->ListDevices(false), (std::vector<VoiceDevice>{{"Speakers", "Speakers", false}}));
    stub.SetDevices(true, "");
    EXPECT_TRUE(engine->ListDevices(true).empty());
    engine->SetDevice(true, "");
    engine->SetDevice(false, "Speakers");
    // The flag is turned into the library's own numbers: true goes out as device kind 0 and false
    // as kind 1.
    EXPECT_EQ(stub.Calls("device"), (std::vector<std::string>{"device 0 []", "device 1 [Speakers]"}));
}

TEST_F(VoiceEngineStub, EventsAreMappedAndTheDroppedOnesLetPollingGoOn) {
    // The first four events are dropped: two disconnects with reasons that are not reported, and
    // the kinds 0 and 10. They come first on purpose, because a poll that answered false for a
    // dropped event would end the loop below with nothing seen.
    stub.PushEvent(2, 0, {}, "left");
    stub.PushEvent(2, 0, {}, "ClientInitiated");
    stub.PushEvent(0);
    stub.PushEvent(10);
    stub.PushEvent(1);
    // Kind 2 is divided by its reason text: ParticipantRemoved becomes ServerKicked, while
    // SignalClose becomes a plain Disconnected.
    stub.PushEvent(2, 0, {}, "ParticipantRemoved");
    stub.PushEvent(2, 0, {}, "SignalClose");
    stub.PushEvent(3, 0, {}, "network");
    stub.PushEvent(4);
    stub.PushEvent(5, 0, {}, "boom");
    stub.PushEvent(6, 1, "000ABCDE");
    stub.PushEvent(6, 0, std::string_view("0123456789abcdef", 16));
    stub.PushEvent(7);
    stub.PushEvent(8, 0, {}, "expired");
    // Pushed without a text; the word "unavailable" in the expected result is added by the
    // mapping. Kind 4 likewise has no result of its own and gives Connected, as kind 1 does.
    stub.PushEvent(9);

    std::vector<std::string> seen;
    VoiceEvent event;
    while (engine->PollEvent(event))
        seen.push_back(event.ToString());
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{
            "VoiceEvent { Identity = null, Text = null, Kind = Connected, Speaking = False }",
            "VoiceEvent { Identity = null, Text = ParticipantRemoved, Kind = ServerKicked, Speaking = False "
            "}",
            "VoiceEvent { Identity = null, Text = SignalClose, Kind = Disconnected, Speaking = False }",
            "VoiceEvent { Identity = null, Text = network, Kind = Reconnecting, Speaking = False }",
            "VoiceEvent { Identity = null, Text = null, Kind = Connected, Speaking = False }",
            "VoiceEvent { Identity = null, Text = boom, Kind = Error, Speaking = False }",
            "VoiceEvent { Identity = 000ABCDE, Text = null, Kind = Speaking, Speaking = True }",
            // A full field without a NUL is read to its end.
            "VoiceEvent { Identity = 0123456789abcdef, Text = null, Kind = Speaking, Speaking = False }",
            "VoiceEvent { Identity = null, Text = null, Kind = MicPermissionDenied, Speaking = False }",
            "VoiceEvent { Identity = null, Text = expired, Kind = TokenExpired, Speaking = False }",
            "VoiceEvent { Identity = null, Text = unavailable, Kind = Error, Speaking = False }",
        }));
    EXPECT_EQ(event, VoiceEvent{}) << "no event leaves the out value empty";
}

TEST(VoiceEngineMarshalling, DeviceErrorsThatKeepTheRoomAreNotConnectionFailures) {
    const auto mapped = [](std::uint32_t code) {
        // Zeroed first, so the fields a case does not set are 0 and the texts are terminated.
        LvEvent record{};
        record.kind = 5;
        record.code = code;
        std::strcpy(record.text, "no such card");
        return VesmarNativeVoiceEngine::Map(record);
    };
    // Map returns an optional, and an empty one means that the event is dropped. Codes 0 and 1 of
    // the same kind still come through as errors with their text.
    EXPECT_FALSE(mapped(2)) << "a microphone or publish failure";
    EXPECT_FALSE(mapped(3)) << "an output device failure";
    for (std::uint32_t code : {0u, 1u}) {
        const auto event = mapped(code);
        ASSERT_TRUE(event) << code;
        EXPECT_EQ(event->Kind, VoiceEventKind::Error);
        EXPECT_EQ(event->Text, "no such card");
    }
}

TEST_F(VoiceEngineStub, TheTokenReachesTheLibraryAndIsWipedFromTheCallersString) {
    std::string token = "s3cr3t-token";
    // Join takes the string by reference and empties it. The library's log has the whole token, so
    // the emptying must come after the hand-over.
    engine->Join("wss://voice.example", token);
    EXPECT_TRUE(token.empty());
    EXPECT_EQ(stub.Calls("join"), (std::vector<std::string>{"join wss://voice.example s3cr3t-token"}));
}

TEST_F(VoiceEngineStub, SettingsReachTheLibraryAsItsNumbers) {
    engine->SetMicEnabled(true);
    // The number sent tells whether talking is allowed, not whether push-to-talk is on. It is 0
    // only when push-to-talk is on and the key is up; with the key down, or with push-to-talk off,
    // it is 1.
    engine->SetPtt(true, false);
    engine->SetPtt(true, true);
    engine->SetPtt(false, false);
    // The volume is sent in percent and held at 100: 1.5 gives 100 and 0.25 gives 25.
    engine->SetOutputVolume(1.5f);
    engine->SetOutputVolume(0.25f);
    engine->Leave();
    EXPECT_EQ(stub.Calls(), (std::vector<std::string>{"mic 1", "ptt 0", "ptt 1", "ptt 1", "volume 100",
                                                      "volume 25", "leave"}));
    stub.SetLevel(0.5f);
    EXPECT_FLOAT_EQ(engine->get_InputLevel(), 0.5f);
}

TEST_F(VoiceEngineStub, TheExitHookShutsTheLibraryDownOnceAndLeavesAnEngineThatDoesNothing) {
    // Counted first because the hook closes each open handle, not just this engine's. The number
    // of shutdown calls must equal this count even after the second run, which finds nothing left
    // to close.
    const int live = stub.LiveHandles();
    VesmarNativeVoiceEngine::ShutDownAll();
    VesmarNativeVoiceEngine::ShutDownAll();
    EXPECT_EQ(stub.Calls("shutdown").size(), std::size_t(live));
    EXPECT_EQ(stub.LiveHandles(), 0);
    EXPECT_TRUE(native->get_ShutDown());
    EXPECT_FALSE(engine->get_Available());

    stub.ClearCalls();
    // The library has a participant and an event ready, so the empty answers below can only come
    // from the engine no longer asking it.
    stub.SetParticipants("000ABCDE");
    stub.PushEvent(1);
    std::string token = "t";
    engine->Join("u", token);
    engine->Leave();
    engine->SetSpeakers({{"000ABCDE", 1, 0, false}});
    VoiceEvent event;
    EXPECT_FALSE(engine->PollEvent(event));
    EXPECT_TRUE(engine->get_Participants().empty());
    EXPECT_TRUE(engine->ListDevices(true).empty());
    EXPECT_EQ(engine->get_InputLevel(), 0.0f);
    // No call may reach the library after the shutdown, since the handle it would need is gone.
    EXPECT_TRUE(stub.Calls().empty());
}

TEST(VoiceEngineMarshalling, FixedFieldsUtf8ZAndDeviceText) {
    char field[16];
    // Filled with x first, so the zeros checked below must have been written: the whole field is
    // cleared, not just its first byte.
    std::memset(field, 'x', sizeof field);
    VesmarNativeVoiceEngine::WriteFixed(field, sizeof field, "");
    EXPECT_EQ(std::string(field, 16), std::string(16, '\0'));
    // A two-byte character across the 15-byte limit goes whole.
    VesmarNativeVoiceEngine::WriteFixed(field, sizeof field, "12345678901234\xC3\xA9");
    EXPECT_STREQ(field, "12345678901234");
    // Five bytes with two accented letters fit and are kept whole, so characters of several bytes
    // are not cut without need.
    VesmarNativeVoiceEngine::WriteFixed(field, sizeof field, "\xC3\xA9t\xC3\xA9");
    EXPECT_STREQ(field, "\xC3\xA9t\xC3\xA9");

    // Reading stops at the first NUL or at the given size, whichever comes first. A byte that is
    // not valid UTF-8 becomes the replacement character, EF BF BD.
    EXPECT_EQ(VesmarNativeVoiceEngine::ReadFixed("ab\0cd", 5), "ab");
    EXPECT_EQ(VesmarNativeVoiceEngine::ReadFixed("abcd", 3), "abc");
    EXPECT_EQ(VesmarNativeVoiceEngine::ReadFixed("a\xFF", 2), "a\xEF\xBF\xBD") << "ill-formed bytes";
    EXPECT_EQ(VesmarNativeVoiceEngine::Utf8Z("ok"), (std::vector<char>{'o', 'k', '\0'}));
    // Empty lines are skipped, and the last name counts without a closing line break.
    EXPECT_EQ(VesmarNativeVoiceEngine::ParseDevices("\nA\n\nB").size(), 2u);
}

TEST(VoiceDevicePickers, IndexZeroIsTheDefaultAndNamesMatchIgnoringCase) {
    const std::vector<VoiceDevice> devices{{"id-a", "USB Mic", false}, {"id-b", "Headset", false}};
    // The picker's index is the place in the list plus one, so the second device gives 2. An
    // unknown name, an empty one or a missing list gives 0, the default entry.
    EXPECT_EQ(VesmarVoiceDevices::IndexOf("headset", &devices), 2);
    EXPECT_EQ(VesmarVoiceDevices::IndexOf("gone", &devices), 0);
    EXPECT_EQ(VesmarVoiceDevices::IndexOf("", &devices), 0);
    EXPECT_EQ(VesmarVoiceDevices::IndexOf("USB Mic", nullptr), 0);
    EXPECT_EQ(VesmarVoiceDevices::IdAt(1, &devices), "id-a");
    EXPECT_EQ(VesmarVoiceDevices::NameAt(2, &devices), "Headset");
    // With two devices the valid indices are 1 and 2, so 3 is the first one past the end.
    for (const int outside : {0, -1, 3})
        EXPECT_EQ(VesmarVoiceDevices::IdAt(outside, &devices), "") << outside;
    EXPECT_EQ(VesmarVoiceDevices::IdAt(1, nullptr), "");
    // The function shapes the device names only; the default label is used as given.
    EXPECT_EQ(
        VesmarVoiceDevices::Labels("Default", &devices, [](const std::string& n) { return "[" + n + "]"; }),
        (std::vector<std::string>{"Default", "[USB Mic]", "[Headset]"}));
    EXPECT_EQ(VesmarVoiceDevices::Labels("Default", nullptr), (std::vector<std::string>{"Default"}));
}

// The voice library itself, without a room, on the dummy audio driver.
TEST(VoiceEngineRealLibrary, StartsListsDevicesPollsAndShutsDownHeadless) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path library = std::filesystem::path(VESMAR_BINARY_DIR) / "libvesmar_voice.so";
    ASSERT_TRUE(std::filesystem::exists(library)) << library;
    VesmarVoiceNative native;
    native.SetResolver(library);
    // The entry points are called through this object, so nothing below can run unless binding has
    // worked.
    ASSERT_TRUE(native.Bind()) << Native::LastError();
    LvHandle* handle = native.lv_init(nullptr);
    ASSERT_NE(handle, nullptr);
    // A null buffer of size 0 asks only for the length of the list.
    const int length = native.lv_list_devices(handle, 0, nullptr, 0);
    EXPECT_GE(length, 0);
    // The check above does not stop the test, so a negative length is raised to 0 before the cast,
    // which would otherwise give a huge size. The extra byte keeps the buffer from being empty.
    std::vector<char> buffer(std::size_t(std::max(length, 0)) + 1);
    EXPECT_EQ(native.lv_list_devices(handle, 1, buffer.data(), int(buffer.size())) >= 0, true);
    LvEvent event{};
    // Zero is accepted too, since an event need not be waiting.
    EXPECT_GE(native.lv_poll_event(handle, &event), 0);
    EXPECT_EQ(native.lv_participants(handle, nullptr, 0), 0) << "no room";
    native.lv_shutdown(handle);
}

} // namespace
