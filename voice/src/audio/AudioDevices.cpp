// Device lists in enumeration order, exact name matching, the accepted formats and their
// conversions, and the failure texts.
#include "voice/src/audio/AudioDevices.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "core/SaturatingConvert.h"
#include "platform/SdlAudioDevices.h"

namespace Voice {

using Platform::AudioDeviceFailure;
using Platform::AudioDeviceInfo;
using Platform::AudioDirection;
using Platform::AudioFailureKind;
using Platform::AudioSampleFormat;

namespace {

// Guards the slot, not the devices in it: callers receive their own shared pointer and use it
// outside the lock.
std::mutex devicesLock;
// Built on first use. An empty slot means that audio_devices creates SDL devices; both users of
// the slot hold devicesLock.
std::shared_ptr<Platform::IAudioDevices>& devicesSlot() {
    static std::shared_ptr<Platform::IAudioDevices> slot;
    return slot;
}

AudioDirection DirectionOf(DeviceKind kind) {
    return kind == DeviceKind::Input ? AudioDirection::Capture : AudioDirection::Playback;
}

// A failure is contained to the one device, so a single broken device does not empty the whole
// list.
bool OffersKind(Platform::IAudioDevices& devices, const AudioDeviceInfo& device, DeviceKind kind) {
    try {
        return devices.HasConfigs(device, DirectionOf(kind));
    } catch (const AudioDeviceFailure&) {
        return false; // unreadable configurations count as none
    }
}

// Keeps enumeration order, which decides the winner when names are equal. If enumeration itself
// fails the result is an empty list, not an exception, so callers can't tell that from having no
// devices.
std::vector<AudioDeviceInfo> DevicesOfKind(Platform::IAudioDevices& devices, DeviceKind kind) {
    std::vector<AudioDeviceInfo> all;
    try {
        all = devices.Devices();
    } catch (const AudioDeviceFailure&) {
        return {};
    }
    std::vector<AudioDeviceInfo> kept;
    for (AudioDeviceInfo& device : all)
        if (OffersKind(devices, device, kind))
            kept.push_back(std::move(device));
    return kept;
}

} // namespace

std::shared_ptr<Platform::IAudioDevices> audio_devices() {
    std::lock_guard lock(devicesLock);
    // The shared pointer is copied into the result while the lock is still held, so a concurrent
    // set_audio_devices cannot replace it halfway.
    if (auto& slot = devicesSlot())
        return slot;
    // Each holder keeps its own reference to SDL's audio subsystem, released with it.
    return std::make_shared<Platform::SdlAudioDevices>();
}

// Passing null brings back the SDL devices. Holders of the previous object keep it, as only later
// calls to audio_devices see the change.
void set_audio_devices(std::shared_ptr<Platform::IAudioDevices> devices) {
    std::lock_guard lock(devicesLock);
    devicesSlot() = std::move(devices);
}

// Statuses 1 and 2 both count as Denied, and every value other than 0, 1 and 2 as Granted.
MicPermission check_mic_permission(Platform::IAudioDevices& devices) {
    const std::optional<int> status = devices.MicAuthorizationStatus();
    if (!status)
        return MicPermission::Granted; // no status to read
    switch (*status) {
    case 0:
        return MicPermission::NotDetermined;
    case 1:
    case 2:
        return MicPermission::Denied;
    default:
        return MicPermission::Granted;
    }
}

// A device without a name gives an empty string, which list_device_names then leaves out.
std::string device_name(const AudioDeviceInfo& device) {
    return device.name.value_or(std::string());
}

std::vector<std::string> list_device_names(Platform::IAudioDevices& devices, DeviceKind kind) {
    std::vector<std::string> names;
    for (const AudioDeviceInfo& device : DevicesOfKind(devices, kind)) {
        std::string name = device_name(device);
        // An empty name must not be listed, because find_device reads it as a request for the
        // default device. Equal names are all kept.
        if (!name.empty())
            names.push_back(std::move(name));
    }
    return names;
}

std::optional<AudioDeviceInfo> find_device(Platform::IAudioDevices& devices, DeviceKind kind,
                                           const std::string& name) {
    // The default is returned as the platform reports it, without the configuration check that
    // listed devices go through.
    if (name.empty())
        return devices.DefaultDevice(DirectionOf(kind));
    // The match is exact, including case. Among devices with equal names the first one enumerated
    // wins, so the later ones can't be chosen by name.
    for (AudioDeviceInfo& device : DevicesOfKind(devices, kind))
        if (device.name && *device.name == name)
            return std::move(device);
    return std::nullopt;
}

const char* audio_failure_sentence(AudioFailureKind kind) {
    // There is no default label, so a compiler can warn when a new kind has no sentence. The
    // return after the switch covers values outside the enumeration.
    switch (kind) {
    case AudioFailureKind::DeviceBusy:
        return "The requested device is temporarily busy. Another application or stream may be using it.";
    case AudioFailureKind::RouteChanged:
        return "The audio route changed. The stream was automatically rerouted to a different device.";
    case AudioFailureKind::DeviceNotAvailable:
        return "The requested audio device is not available. It may have been disconnected.";
    case AudioFailureKind::HostNotAvailable:
        return "The requested audio host is not available. The subsystem or daemon may not be installed or "
               "running.";
    case AudioFailureKind::InvalidArgument:
        return "Invalid input or argument.";
    case AudioFailureKind::PermissionDenied:
        return "Permission denied. Grant the required access and retry.";
    case AudioFailureKind::RealtimeDenied:
        return "Real-time scheduling was refused for the audio thread. Audio may be subject to increased "
               "latency or glitches under load.";
    case AudioFailureKind::ResourceLimit:
        return "An OS resource limit was reached. Freeing resources and retrying may succeed.";
    case AudioFailureKind::ConfigInvalidated:
        return "The stream configuration is no longer valid and must be rebuilt.";
    case AudioFailureKind::ConfigNotSupported:
        return "The requested stream configuration is not supported by the device.";
    case AudioFailureKind::OperationNotSupported:
        return "The requested operation is not supported.";
    case AudioFailureKind::Xrun:
        return "A buffer underrun or overrun occurred.";
    case AudioFailureKind::Backend:
        return "The audio backend returned an unclassified error.";
    case AudioFailureKind::Other:
        return "An error occurred.";
    }
    return "An error occurred.";
}

// Denial is tested first and wins even when the failure has a message; that message is dropped.
// Callers recognise it by the flag and not by text.
AudioError audio_error_from(const AudioDeviceFailure& failure) {
    if (failure.kind == AudioFailureKind::PermissionDenied)
        return AudioError::Denied();
    if (!failure.message.empty())
        return AudioError::Message(failure.message);
    return AudioError::Message(audio_failure_sentence(failure.kind));
}

// This list has to agree with sample_bytes, read_sample and write_sample: a format added here
// alone would have width 0 and read as silence.
bool sample_format_accepted(AudioSampleFormat format) {
    return format == AudioSampleFormat::I16 || format == AudioSampleFormat::I32 ||
           format == AudioSampleFormat::U16 || format == AudioSampleFormat::F32;
}

std::size_t sample_bytes(AudioSampleFormat format) {
    switch (format) {
    case AudioSampleFormat::I16:
    case AudioSampleFormat::U16:
        return 2;
    case AudioSampleFormat::I32:
    case AudioSampleFormat::F32:
        return 4;
    default:
        // Zero marks an unsupported format: capture_callback stops on it and write_silence writes
        // nothing.
        return 0;
    }
}

int16_t to_i16(float x) {
    // 0.5 becomes 16384 and -1.0 becomes -32768, while 1.0 would be 32768 and is held at 32767.
    // NaN passes through std::clamp unchanged and is left to the converter.
    const double scaled = std::clamp(static_cast<double>(x) * 32768.0, -32768.0, 32767.0);
    return static_cast<int16_t>(SaturatingConvert::ToInt32(scaled)); // NaN gives 0
}
int32_t to_i32(float x) {
    // 1.0 scales to 2147483648, one above the largest int32_t, so a plain cast would be undefined
    // here. The product is formed in double, which holds it exactly.
    return SaturatingConvert::ToInt32(static_cast<double>(x) * 2147483648.0);
}
uint16_t to_u16(float x) {
    // Flipping the top bit shifts the signed range up by 32768: -32768 becomes 0, 0 becomes 32768
    // and 32767 becomes 65535.
    return static_cast<uint16_t>(static_cast<uint16_t>(to_i16(x)) ^ 0x8000u);
}
float from_i16(int16_t v) {
    // Dividing by 32768 maps -32768 to exactly -1.0, while 32767 stays just below 1.0.
    return static_cast<float>(v) * 0x1p-15f;
}
float from_i32(int32_t v) {
    // A float has 24 significant bits, so large values are rounded: the largest int32_t comes out
    // as exactly 1.0.
    return static_cast<float>(v) * 0x1p-31f;
}
float from_u16(uint16_t v) {
    // Widened before the subtraction so that values below the midpoint turn negative: 0 gives -1.0
    // and 32768 gives 0.0.
    return static_cast<float>(static_cast<int32_t>(v) - 32768) * 0x1p-15f;
}

// The bytes are copied out with memcpy because the address need not be aligned for the sample
// type. An unsupported format gives 0.0 without touching the address.
float read_sample(AudioSampleFormat format, const std::byte* at) {
    switch (format) {
    case AudioSampleFormat::I16: {
        int16_t v;
        std::memcpy(&v, at, sizeof v);
        return from_i16(v);
    }
    case AudioSampleFormat::U16: {
        uint16_t v;
        std::memcpy(&v, at, sizeof v);
        return from_u16(v);
    }
    case AudioSampleFormat::I32: {
        int32_t v;
        std::memcpy(&v, at, sizeof v);
        return from_i32(v);
    }
    case AudioSampleFormat::F32: {
        float v;
        std::memcpy(&v, at, sizeof v);
        // Float samples pass unchanged, including values beyond 1.0 and NaN, so callers must cope
        // with both.
        return v;
    }
    default:
        return 0.0f;
    }
}

// The counterpart of read_sample. The integer formats are limited to their range on the way, F32
// is not, and an unsupported format leaves the destination as it was.
void write_sample(AudioSampleFormat format, float x, std::byte* at) {
    switch (format) {
    case AudioSampleFormat::I16: {
        const int16_t v = to_i16(x);
        std::memcpy(at, &v, sizeof v);
        break;
    }
    case AudioSampleFormat::U16: {
        const uint16_t v = to_u16(x);
        std::memcpy(at, &v, sizeof v);
        break;
    }
    case AudioSampleFormat::I32: {
        const int32_t v = to_i32(x);
        std::memcpy(at, &v, sizeof v);
        break;
    }
    case AudioSampleFormat::F32:
        std::memcpy(at, &x, sizeof x);
        break;
    default:
        break;
    }
}

void write_silence(AudioSampleFormat format, std::byte* at) {
    // Unsigned samples rest at their midpoint; zero bytes would read back as -1.0, the lowest
    // level. For the other accepted formats zero bytes are 0.
    if (format == AudioSampleFormat::U16) {
        const uint16_t v = 32768;
        std::memcpy(at, &v, sizeof v);
    } else {
        std::memset(at, 0, sample_bytes(format));
    }
}

// Runs lookup, configuration, format check, callback creation, opening and starting in that order.
// A missing device, a refused format or an AudioDeviceFailure inside the try block comes back as
// an AudioError.
AudioResult<OpenedStream> open_stream(
    Platform::IAudioDevices& devices, DeviceKind kind, const std::string& name,
    const std::function<Platform::AudioDataCallback(const Platform::AudioStreamConfig&)>& make_callback) {
    const bool input = kind == DeviceKind::Input;
    const std::optional<AudioDeviceInfo> device = find_device(devices, kind, name);
    if (!device)
        return AudioError::Message((input ? "input device not found: " : "output device not found: ") + name);
    try {
        Platform::AudioStreamConfig config = devices.DefaultConfig(*device, DirectionOf(kind));
        // At 48000 Hz this gives 480 frames, at 44100 Hz 441. Multiplying first keeps the
        // precision; 22050 Hz gives 220, with the half frame cut off.
        config.blockFrames = config.sampleRate * DeviceBlockMs / 1000;
        // Checked before make_callback runs, so a callback is never built for a format that the
        // sample functions can't handle.
        if (!sample_format_accepted(config.format))
            return AudioError::Message(
                (input ? "unsupported input sample format " : "unsupported output sample format ") +
                std::string(Platform::AudioSampleFormatName(config.format)));
        // A running stream's errors change nothing: the stream stays open until it is closed.
        auto stream = devices.Open(*device, DirectionOf(kind), config, make_callback(config),
                                   [](const AudioDeviceFailure&) {});
        // If starting throws, the stream is still owned here and is destroyed before the error is
        // returned.
        stream->Start();
        return OpenedStream{std::move(stream), config};
    } catch (const AudioDeviceFailure& failure) {
        return audio_error_from(failure);
    }
}

} // namespace Voice
