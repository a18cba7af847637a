// FakeAudioDevices: a scripted device library for the cases no real driver produces; its streams
// run their callback on the test's thread when asked.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioDevices.h"

namespace VoiceTest {

using namespace Platform;

// The script for one device. Each failure is thrown at its own stage: configFailure when the
// default config is asked for, openFailure on opening and startFailure on starting the stream.
struct FakeDevice {
    std::optional<std::string> name;
    bool input = false;
    bool output = false;
    AudioStreamConfig config{2, 48000, AudioSampleFormat::F32};
    // Makes the query for configs throw, which differs from a device that answers with no support
    // for a direction.
    bool configsUnreadable = false;
    std::optional<AudioDeviceFailure> configFailure = std::nullopt;
    std::optional<AudioDeviceFailure> openFailure = std::nullopt;
    std::optional<AudioDeviceFailure> startFailure = std::nullopt;
};

// A device's position in the list is its key, so the list must not be reordered while a test still
// uses infos taken from it.
class FakeAudioDevices final : public IAudioDevices {
public:
    class Stream final : public IAudioStream {
    public:
        Stream(FakeAudioDevices& owner, AudioDataCallback data,
               std::optional<AudioDeviceFailure> startFailure)
            : owner_(owner), data_(std::move(data)), startFailure_(std::move(startFailure)) {}
        // The destructor reaches into the owner, so the device library has to outlive its streams.
        ~Stream() override { owner_.streams.erase(this); }
        void Start() override {
            // A scripted failure leaves started false.
            if (startFailure_)
                throw *startFailure_;
            started = true;
        }
        // Calls the callback at once on the caller's thread, whether or not the stream was
        // started.
        void Run(std::byte* data, std::size_t bytes) { data_(data, bytes); }
        bool started = false;

    private:
        FakeAudioDevices& owner_;
        AudioDataCallback data_;
        std::optional<AudioDeviceFailure> startFailure_;
    };

    std::vector<FakeDevice> devices;
    std::optional<AudioDeviceFailure> enumerationFailure;
    std::optional<std::size_t> defaultInput;
    std::optional<std::size_t> defaultOutput;
    std::optional<int> micStatus;
    // Holds the streams alive at the moment without owning them: opening adds one, its destructor
    // takes it out.
    std::map<Stream*, AudioStreamConfig> streams;
    std::vector<std::size_t> opened; // device indices, in order

    // Returns null both for no stream and for several, so a test that expects one notices either.
    Stream* OnlyStream() { return streams.size() == 1 ? streams.begin()->first : nullptr; }

    std::vector<AudioDeviceInfo> Devices() override {
        if (enumerationFailure)
            throw *enumerationFailure;
        std::vector<AudioDeviceInfo> all;
        for (std::size_t i = 0; i < devices.size(); ++i)
            all.push_back({i, devices[i].name});
        return all;
    }
    bool HasConfigs(const AudioDeviceInfo& device, AudioDirection direction) override {
        // A key beyond the list throws std::out_of_range here.
        const FakeDevice& d = devices.at(device.key);
        if (d.configsUnreadable)
            throw AudioDeviceFailure(AudioFailureKind::Backend, "unreadable");
        return direction == AudioDirection::Capture ? d.input : d.output;
    }
    std::optional<AudioDeviceInfo> DefaultDevice(AudioDirection direction) override {
        // An unset index means that there is no default device for that direction, which is not a
        // failure.
        const auto& index = direction == AudioDirection::Capture ? defaultInput : defaultOutput;
        if (!index)
            return std::nullopt;
        return AudioDeviceInfo{*index, devices.at(*index).name};
    }
    AudioStreamConfig DefaultConfig(const AudioDeviceInfo& device, AudioDirection) override {
        const FakeDevice& d = devices.at(device.key);
        if (d.configFailure)
            throw *d.configFailure;
        return d.config;
    }
    std::unique_ptr<IAudioStream> Open(const AudioDeviceInfo& device, AudioDirection,
                                       const AudioStreamConfig& config, AudioDataCallback data,
                                       AudioErrorCallback) override {
        const FakeDevice& d = devices.at(device.key);
        // Thrown before anything is recorded, so a failed open leaves no entry in opened.
        if (d.openFailure)
            throw *d.openFailure;
        // Recorded on opening, so a stream whose start fails later is listed too.
        opened.push_back(device.key);
        // The stream gets its own copy of the start failure; changing the script afterwards
        // affects only streams opened later.
        auto stream = std::make_unique<Stream>(*this, std::move(data), d.startFailure);
        streams[stream.get()] = config;
        return stream;
    }
    std::optional<int> MicAuthorizationStatus() override { return micStatus; }
};

} // namespace VoiceTest
