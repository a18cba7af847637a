// Device lists, choice by name, accepted formats and conversions, and the failure texts, over the
// scripted device library.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "voice/FakeAudioDevices.h"
#include "voice/src/audio/AudioDevices.h"

using namespace Voice;
using namespace VoiceTest;

namespace {

// Runs the device functions against a scripted set of devices, so that each lookup, format and
// failure can be arranged at will. The tests start from this shared set, change one field and look
// at the list, the device found, or the stream or error that opening gives. Positions in the set
// serve as device keys, so reordering it breaks the expected keys and default indexes. The sample
// conversions and the permission mapping are checked on plain values from tables.
FakeAudioDevices ThreeSpeakersAndAMicrophone() {
    FakeAudioDevices fake;
    fake.devices = {
        {.name = "Speakers", .output = true},
        {.name = "Mic", .input = true, .config = {1, 44100, AudioSampleFormat::I16}},
        {.name = std::nullopt, .output = true}, // nameless
        {.name = "Speakers", .output = true, .config = {6, 48000, AudioSampleFormat::U16}},
        {.name = "Broken", .output = true, .configsUnreadable = true},
        {.name = "", .output = true},
    };
    fake.defaultOutput = 2;
    fake.defaultInput = 1;
    return fake;
}

// Gives a default error when the result holds a stream, so an unexpected success fails the
// comparison instead of throwing from std::get.
AudioError ErrorOf(const AudioResult<OpenedStream>& result) {
    return std::holds_alternative<AudioError>(result) ? std::get<AudioError>(result) : AudioError{};
}

// The callback factory handed to open_stream: it ignores the configuration and returns a callback
// that leaves the buffer alone, as these tests look at opening and not at sound.
Platform::AudioDataCallback Nothing(const AudioStreamConfig&) {
    return [](std::byte*, std::size_t) {};
}

} // namespace

TEST(VoiceAudioDevices, ListsNamedDevicesOfTheKindInEnumerationOrderWithDuplicates) {
    FakeAudioDevices fake = ThreeSpeakersAndAMicrophone();
    // Both devices called Speakers are listed, as duplicates are not merged. The nameless device
    // and the one whose configurations cannot be read are left out.
    EXPECT_EQ(list_device_names(fake, DeviceKind::Output),
              (std::vector<std::string>{"Speakers", "Speakers"}));
    EXPECT_EQ(list_device_names(fake, DeviceKind::Input), (std::vector<std::string>{"Mic"}));
    // A failing enumeration gives an empty list rather than an error.
    fake.enumerationFailure = AudioDeviceFailure(AudioFailureKind::Backend, "gone");
    EXPECT_TRUE(list_device_names(fake, DeviceKind::Output).empty());
}

TEST(VoiceAudioDevices, FindsTheFirstExactNameAndTheDefaultForTheEmptyName) {
    FakeAudioDevices fake = ThreeSpeakersAndAMicrophone();
    // Two outputs share this name, at 0 and 3, and the first one wins.
    EXPECT_EQ(find_device(fake, DeviceKind::Output, "Speakers")->key, 0u);
    // Names are compared with case, and the lookups below show that the direction must match and
    // the configurations must be readable.
    EXPECT_FALSE(find_device(fake, DeviceKind::Output, "speakers"));
    EXPECT_FALSE(find_device(fake, DeviceKind::Input, "Speakers"));
    EXPECT_FALSE(find_device(fake, DeviceKind::Output, "Broken"));
    // The nameless device cannot be chosen by name but is still the default.
    EXPECT_EQ(find_device(fake, DeviceKind::Output, "")->key, 2u);
    // A missing name is reported as an empty string, so callers need not handle an optional.
    EXPECT_EQ(device_name(*find_device(fake, DeviceKind::Output, "")), "");
    // Without a default output the lookup finds nothing and does not fall back to another output.
    fake.defaultOutput.reset();
    EXPECT_FALSE(find_device(fake, DeviceKind::Output, ""));
    fake.enumerationFailure = AudioDeviceFailure(AudioFailureKind::Backend, "gone");
    EXPECT_FALSE(find_device(fake, DeviceKind::Output, "Speakers"));
}

TEST(VoiceAudioDevices, OpeningFailsWithTheNotFoundAndUnsupportedFormatTexts) {
    FakeAudioDevices fake = ThreeSpeakersAndAMicrophone();
    // The text carries the direction and the requested name, so both directions are checked.
    EXPECT_EQ(ErrorOf(open_stream(fake, DeviceKind::Output, "Nope", Nothing)).message,
              "output device not found: Nope");
    EXPECT_EQ(ErrorOf(open_stream(fake, DeviceKind::Input, "Nope", Nothing)).message,
              "input device not found: Nope");
    fake.defaultOutput.reset();
    EXPECT_EQ(ErrorOf(open_stream(fake, DeviceKind::Output, "", Nothing)).message,
              "output device not found: ");
    // These eleven formats are refused in both directions. The check goes by the device's default
    // configuration, which the loop rewrites for the microphone and for the first Speakers.
    const std::pair<AudioSampleFormat, const char*> refused[] = {
        {AudioSampleFormat::F64, "f64"},      {AudioSampleFormat::I8, "i8"},
        {AudioSampleFormat::I24, "i24"},      {AudioSampleFormat::I64, "i64"},
        {AudioSampleFormat::U8, "u8"},        {AudioSampleFormat::U24, "u24"},
        {AudioSampleFormat::U32, "u32"},      {AudioSampleFormat::U64, "u64"},
        {AudioSampleFormat::DsdU8, "dsdu8"},  {AudioSampleFormat::DsdU16, "dsdu16"},
        {AudioSampleFormat::DsdU32, "dsdu32"}};
    for (auto [format, name] : refused) {
        fake.devices[1].config.format = format;
        EXPECT_EQ(ErrorOf(open_stream(fake, DeviceKind::Input, "Mic", Nothing)).message,
                  std::string("unsupported input sample format ") + name);
        fake.devices[0].config.format = format;
        EXPECT_EQ(ErrorOf(open_stream(fake, DeviceKind::Output, "Speakers", Nothing)).message,
                  std::string("unsupported output sample format ") + name);
    }
    // A refused format must not leave a stream behind.
    EXPECT_TRUE(fake.streams.empty());
}

TEST(VoiceAudioDevices, AcceptedFormatsOpenStartedStreamsWithTheDefaultConfiguration) {
    FakeAudioDevices fake = ThreeSpeakersAndAMicrophone();
    // Device 3 shares its name with device 0, so it can be reached only as the default. Its six
    // channels tell its configuration apart from the others.
    fake.defaultOutput = 3;
    for (AudioSampleFormat format :
         {AudioSampleFormat::I16, AudioSampleFormat::I32, AudioSampleFormat::U16, AudioSampleFormat::F32}) {
        fake.devices[3].config.format = format;
        auto result = open_stream(fake, DeviceKind::Output, "", Nothing);
        ASSERT_TRUE(std::holds_alternative<OpenedStream>(result));
        EXPECT_EQ(std::get<OpenedStream>(result).config.channels, 6);
        EXPECT_EQ(std::get<OpenedStream>(result).config.format, format);
        // The cast reaches the fake's own flag: opening must also start the stream, not just build
        // it.
        EXPECT_TRUE(
            static_cast<FakeAudioDevices::Stream*>(std::get<OpenedStream>(result).stream.get())->started);
    }
}

TEST(VoiceAudioDevices, DeviceFailuresBecomeTheirMessageOrTheSentenceOfTheirKind) {
    // The order matters further down, where table[2] is read as the sentence for
    // DeviceNotAvailable.
    const std::pair<AudioFailureKind, const char*> table[] = {
        {AudioFailureKind::DeviceBusy,
         "The requested device is temporarily busy. Another application or stream may be using it."},
        {AudioFailureKind::RouteChanged,
         "The audio route changed. The stream was automatically rerouted to a different device."},
        {AudioFailureKind::DeviceNotAvailable,
         "The requested audio device is not available. It may have been disconnected."},
        {AudioFailureKind::HostNotAvailable, "The requested audio host is not available. The subsystem or "
                                             "daemon may not be installed or running."},
        {AudioFailureKind::InvalidArgument, "Invalid input or argument."},
        {AudioFailureKind::RealtimeDenied,
         "Real-time scheduling was refused for the audio thread. Audio may be "
         "subject to increased latency or glitches under load."},
        {AudioFailureKind::ResourceLimit,
         "An OS resource limit was reached. Freeing resources and retrying may succeed."},
        {AudioFailureKind::ConfigInvalidated,
         "The stream configuration is no longer valid and must be rebuilt."},
        {AudioFailureKind::ConfigNotSupported,
         "The requested stream configuration is not supported by the device."},
        {AudioFailureKind::OperationNotSupported, "The requested operation is not supported."},
        {AudioFailureKind::Xrun, "A buffer underrun or overrun occurred."},
        {AudioFailureKind::Backend, "The audio backend returned an unclassified error."},
        {AudioFailureKind::Other, "An error occurred."},
    };
    for (auto [kind, sentence] : table) {
        // The fixed sentence is used only when the failure brings no text of its own.
        EXPECT_EQ(audio_error_from(AudioDeviceFailure(kind, "")), AudioError::Message(sentence));
        EXPECT_EQ(audio_error_from(AudioDeviceFailure(kind, "own text")), AudioError::Message("own text"));
    }
    // A refused permission becomes its own kind of error, and the text it came with is dropped.
    EXPECT_EQ(audio_error_from(AudioDeviceFailure(AudioFailureKind::PermissionDenied, "x")),
              AudioError::Denied());
    EXPECT_STREQ(audio_failure_sentence(AudioFailureKind::PermissionDenied),
                 "Permission denied. Grant the required access and retry.");

    // Each step of opening reports its failure.
    FakeAudioDevices fake = ThreeSpeakersAndAMicrophone();
    // Reading the configuration, building the stream and starting it are made to fail in turn.
    // Each failure is cleared before the next is set, so only one step can be the cause.
    fake.devices[1].configFailure = AudioDeviceFailure(AudioFailureKind::DeviceNotAvailable, "");
    EXPECT_EQ(ErrorOf(open_stream(fake, DeviceKind::Input, "Mic", Nothing)).message, table[2].second);
    fake.devices[1].configFailure.reset();
    fake.devices[1].openFailure = AudioDeviceFailure(AudioFailureKind::PermissionDenied, "");
    EXPECT_EQ(ErrorOf(open_stream(fake, DeviceKind::Input, "Mic", Nothing)), AudioError::Denied());
    fake.devices[1].openFailure.reset();
    fake.devices[1].startFailure = AudioDeviceFailure(AudioFailureKind::DeviceBusy, "busy now");
    EXPECT_EQ(ErrorOf(open_stream(fake, DeviceKind::Input, "Mic", Nothing)).message, "busy now");
    EXPECT_TRUE(fake.streams.empty()); // nothing built is kept
}

TEST(VoiceAudioDevices, PlaybackConversionsSaturateAndTurnNanIntoZero) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Samples are scaled by 32768 or 2^31, cut toward zero and held to the type's range, so 1.0
    // gives 32767 and not 32768. The u16 value is the i16 value plus 32768: -0.99999 scales to
    // about -32767.67, is cut to -32767 and gives 1, whereas shifting before cutting would give 0.
    // NaN ends at the middle of each range.
    const std::tuple<float, int16_t, int32_t, uint16_t> table[] = {
        {0.0f, 0, 0, 32768},
        {1.0f, 32767, 2147483647, 65535},
        {-1.0f, -32768, -2147483647 - 1, 0},
        {0.5f, 16384, 1073741824, 49152},
        {-0.99999f, -32767, -2147462144, 1},
        {1.5f, 32767, 2147483647, 65535},
        {-inf, -32768, -2147483647 - 1, 0},
        {inf, 32767, 2147483647, 65535},
        {nan, 0, 0, 32768},
    };
    for (auto [x, i16, i32, u16] : table) {
        EXPECT_EQ(to_i16(x), i16) << x;
        EXPECT_EQ(to_i32(x), i32) << x;
        EXPECT_EQ(to_u16(x), u16) << x;
    }
}

TEST(VoiceAudioDevices, CaptureConversionsScaleToAboutMinusOneToOne) {
    // Capture divides by 32768 or 2^31, so the lowest integer is exactly -1 while the highest
    // stays just under 1. For u16 the middle comes off first: (49152 - 32768) / 32768 = 0.5.
    EXPECT_EQ(from_i16(-32768), -1.0f);
    EXPECT_EQ(from_i16(16384), 0.5f);
    EXPECT_EQ(from_i32(-2147483647 - 1), -1.0f);
    EXPECT_EQ(from_i32(1073741824), 0.5f);
    EXPECT_EQ(from_u16(0), -1.0f);
    EXPECT_EQ(from_u16(32768), 0.0f);
    EXPECT_EQ(from_u16(49152), 0.5f);
    const float f = 0.25f;
    std::byte bytes[4];
    write_sample(AudioSampleFormat::F32, f, bytes);
    // F32 samples pass through unscaled, so exact equality is right here.
    EXPECT_EQ(read_sample(AudioSampleFormat::F32, bytes), f);
}

TEST(VoiceAudioDevices, TheSilentSampleIsZeroButMidScaleForU16) {
    for (AudioSampleFormat format :
         {AudioSampleFormat::I16, AudioSampleFormat::I32, AudioSampleFormat::F32}) {
        std::byte bytes[4];
        // The filler is not silence in these formats, so a write_silence that wrote nothing would
        // be noticed.
        std::fill(std::begin(bytes), std::end(bytes), std::byte{0x55});
        write_silence(format, bytes);
        EXPECT_EQ(read_sample(format, bytes), 0.0f);
    }
    std::byte u16[2];
    // Zero would be the lowest u16 level, not silence; the resting level is 32768.
    write_silence(AudioSampleFormat::U16, u16);
    uint16_t v;
    // Copying the bytes avoids reading them through a pointer of another type, for which the array
    // may not be aligned.
    std::memcpy(&v, u16, 2);
    EXPECT_EQ(v, 32768);
}

TEST(VoiceAudioDevices, MicrophonePermissionMapsTheSystemStatus) {
    FakeAudioDevices fake;
    // Only 1 and 2 deny. No status at all and the unlisted 7 both count as granted, so an
    // unfamiliar answer does not block the microphone.
    const std::pair<std::optional<int>, MicPermission> table[] = {
        {std::nullopt, MicPermission::Granted},
        {0, MicPermission::NotDetermined},
        {1, MicPermission::Denied},
        {2, MicPermission::Denied},
        {3, MicPermission::Granted},
        {7, MicPermission::Granted},
    };
    for (auto [status, expected] : table) {
        fake.micStatus = status;
        EXPECT_EQ(check_mic_permission(fake), expected);
    }
}
