// AudioDevices: the sound cards as the voice library sees them: device lists per direction, the
// default device, each device's default stream format and callback-driven streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class AudioDirection { Capture, Playback };

// The sample formats a device may report; the backend maps its own onto these names.
enum class AudioSampleFormat {
    I8,
    I16,
    I24,
    I32,
    I64,
    U8,
    U16,
    U24,
    U32,
    U64,
    F32,
    F64,
    DsdU8,
    DsdU16,
    DsdU32
};

// "i16", "f64", "dsdu8", ...
std::string_view AudioSampleFormatName(AudioSampleFormat format);

struct AudioStreamConfig {
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    AudioSampleFormat format = AudioSampleFormat::F32;
    uint32_t blockFrames = 0; // frames per callback block; 0 leaves it to the driver
};

// What went wrong in the device library; the kind picks the sentence when there is no message.
enum class AudioFailureKind {
    DeviceBusy,
    RouteChanged,
    DeviceNotAvailable,
    HostNotAvailable,
    InvalidArgument,
    PermissionDenied,
    RealtimeDenied,
    ResourceLimit,
    ConfigInvalidated,
    ConfigNotSupported,
    OperationNotSupported,
    Xrun,
    Backend,
    Other,
};

class AudioDeviceFailure : public std::runtime_error {
public:
    AudioDeviceFailure(AudioFailureKind kind, std::string message)
        : std::runtime_error(message.empty() ? "audio device failure" : message), kind(kind),
          message(std::move(message)) {}
    AudioFailureKind kind;
    // The backend's own text; empty when it gave none.
    std::string message;
};

// One device of the system. `key` is the backend's own handle for it.
struct AudioDeviceInfo {
    uint64_t key = 0;
    // None when the backend cannot report a name.
    std::optional<std::string> name;
};

// A built stream. Destroying it stops the device and waits until no callback runs any more.
class IAudioStream {
public:
    virtual ~IAudioStream() = default;
    // Throws AudioDeviceFailure.
    virtual void Start() = 0;
};

// Runs on the device's own thread with the interleaved samples to fill (playback) or read (capture).
using AudioDataCallback = std::function<void(std::byte* data, std::size_t bytes)>;
// Errors of a running stream.
using AudioErrorCallback = std::function<void(const AudioDeviceFailure&)>;

class IAudioDevices {
public:
    virtual ~IAudioDevices() = default;

    // Every device of the system in the backend's order; throws AudioDeviceFailure.
    virtual std::vector<AudioDeviceInfo> Devices() = 0;
    // Whether the device offers a stream configuration in the direction; throws when the
    // configurations cannot be read.
    virtual bool HasConfigs(const AudioDeviceInfo& device, AudioDirection direction) = 0;
    // The system's default device of the direction, none when it cannot say.
    virtual std::optional<AudioDeviceInfo> DefaultDevice(AudioDirection direction) = 0;
    // Throws AudioDeviceFailure.
    virtual AudioStreamConfig DefaultConfig(const AudioDeviceInfo& device, AudioDirection direction) = 0;
    // Builds a stream with the default buffer size, not yet started; throws AudioDeviceFailure.
    virtual std::unique_ptr<IAudioStream> Open(const AudioDeviceInfo& device, AudioDirection direction,
                                               const AudioStreamConfig& config, AudioDataCallback data,
                                               AudioErrorCallback error) = 0;
    // The microphone authorization status of the system's media framework (0 not determined,
    // 1 restricted, 2 denied, 3 authorized), none where there is no such query.
    virtual std::optional<int> MicAuthorizationStatus() = 0;
};

} // namespace Platform
