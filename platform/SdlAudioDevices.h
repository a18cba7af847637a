// SdlAudioDevices: the audio devices through SDL's audio subsystem, shared by reference count with
// the client's own sound output.
#pragma once

#include <memory>

#include "platform/AudioDevices.h"

namespace Platform {

class SdlAudioDevices final : public IAudioDevices {
public:
    SdlAudioDevices();
    ~SdlAudioDevices() override;

    std::vector<AudioDeviceInfo> Devices() override;
    bool HasConfigs(const AudioDeviceInfo& device, AudioDirection direction) override;
    std::optional<AudioDeviceInfo> DefaultDevice(AudioDirection direction) override;
    AudioStreamConfig DefaultConfig(const AudioDeviceInfo& device, AudioDirection direction) override;
    std::unique_ptr<IAudioStream> Open(const AudioDeviceInfo& device, AudioDirection direction,
                                       const AudioStreamConfig& config, AudioDataCallback data,
                                       AudioErrorCallback error) override;
    std::optional<int> MicAuthorizationStatus() override;

    class Subsystem;

private:
    std::shared_ptr<Subsystem> subsystem_;
};

} // namespace Platform
