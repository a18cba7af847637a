// The voice library's side of the audio devices: which devices it lists, how it picks one by name,
// which sample formats it accepts and converts, and how a device failure becomes an AudioError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/AudioDevices.h"

namespace Voice {

enum class DeviceKind { Input, Output };

enum class MicPermission : uint32_t { NotDetermined = 0, Denied = 1, Granted = 2 };

// Permission denied carries no text; every other failure is its text.
struct AudioError {
    bool permissionDenied = false;
    std::string message;

    static AudioError Denied() { return {true, {}}; }
    static AudioError Message(std::string text) { return {false, std::move(text)}; }
    bool operator==(const AudioError&) const = default;
};

template <class T>
using AudioResult = std::variant<T, AudioError>;

// The devices a new voice handle uses (a fresh SDL reference each time); tests put a double in
// their place.
std::shared_ptr<Platform::IAudioDevices> audio_devices();
void set_audio_devices(std::shared_ptr<Platform::IAudioDevices> devices);

MicPermission check_mic_permission(Platform::IAudioDevices& devices);
std::vector<std::string> list_device_names(Platform::IAudioDevices& devices, DeviceKind kind);
std::string device_name(const Platform::AudioDeviceInfo& device);
std::optional<Platform::AudioDeviceInfo> find_device(Platform::IAudioDevices& devices, DeviceKind kind,
                                                     const std::string& name);

// The failure's own message, else the sentence of its kind.
AudioError audio_error_from(const Platform::AudioDeviceFailure& failure);
const char* audio_failure_sentence(Platform::AudioFailureKind kind);

// "i16", "i32", "u16" and "f32".
bool sample_format_accepted(Platform::AudioSampleFormat format);
std::size_t sample_bytes(Platform::AudioSampleFormat format);

// Device sample to float (capture) and float to device sample (playback), at a sample's address.
float read_sample(Platform::AudioSampleFormat format, const std::byte* at);
void write_sample(Platform::AudioSampleFormat format, float x, std::byte* at);
void write_silence(Platform::AudioSampleFormat format, std::byte* at);

int16_t to_i16(float x);
int32_t to_i32(float x);
uint16_t to_u16(float x);
float from_i16(int16_t v);
float from_i32(int32_t v);
float from_u16(uint16_t v);

// Every block a device holds is heard that much later: streams run in blocks of 10 ms, the
// capture pump's own step, instead of the driver's default (SDL's is about 46 ms).
inline constexpr uint32_t DeviceBlockMs = 10;

// A started stream with the configuration it runs at.
struct OpenedStream {
    std::unique_ptr<Platform::IAudioStream> stream;
    Platform::AudioStreamConfig config;
};

// Opening steps common to both directions. `make_callback` is called with the configuration
// once the format is known good and returns the stream's data callback; nothing is negotiated.
AudioResult<OpenedStream> open_stream(
    Platform::IAudioDevices& devices, DeviceKind kind, const std::string& name,
    const std::function<Platform::AudioDataCallback(const Platform::AudioStreamConfig&)>& make_callback);

} // namespace Voice
