// SDL's audio devices: one list per direction, SDL's sample formats mapped onto the format names,
// SDL's error text as the failure's message.
#include "platform/SdlAudioDevices.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#if defined(__APPLE__)
#include "platform/MacMicPermission.h"
#endif

namespace Platform {

// One reference to SDL's audio subsystem; SDL counts them, so the client's sound output and the
// voice library can both hold one.
class SdlAudioDevices::Subsystem {
public:
    Subsystem() : ok(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0), error(ok ? "" : SDL_GetError()) {}
    ~Subsystem() {
        if (ok)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const bool ok;
    const std::string error;
};

namespace {

// A key holds the direction in bit 32 and the device index + 1 below it; index 0 is the system's
// default device, opened without a name.
constexpr uint64_t CaptureBit = uint64_t(1) << 32;

uint64_t MakeKey(AudioDirection direction, uint32_t slot) {
    return (direction == AudioDirection::Capture ? CaptureBit : 0) | slot;
}
AudioDirection DirectionOf(uint64_t key) {
    return (key & CaptureBit) ? AudioDirection::Capture : AudioDirection::Playback;
}
uint32_t SlotOf(uint64_t key) {
    return static_cast<uint32_t>(key & 0xFFFFFFFFu);
}
int IsCapture(AudioDirection direction) {
    return direction == AudioDirection::Capture ? 1 : 0;
}

std::string SdlError() {
    const char* text = SDL_GetError();
    return text ? text : "";
}

std::optional<AudioSampleFormat> FromSdl(SDL_AudioFormat format) {
    switch (format) {
    case AUDIO_U8:
        return AudioSampleFormat::U8;
    case AUDIO_S8:
        return AudioSampleFormat::I8;
    case AUDIO_S16LSB:
    case AUDIO_S16MSB:
        return AudioSampleFormat::I16;
    case AUDIO_U16LSB:
    case AUDIO_U16MSB:
        return AudioSampleFormat::U16;
    case AUDIO_S32LSB:
    case AUDIO_S32MSB:
        return AudioSampleFormat::I32;
    case AUDIO_F32LSB:
    case AUDIO_F32MSB:
        return AudioSampleFormat::F32;
    default:
        return std::nullopt;
    }
}

// The system's byte order: SDL converts when the hardware differs.
std::optional<SDL_AudioFormat> ToSdl(AudioSampleFormat format) {
    switch (format) {
    case AudioSampleFormat::U8:
        return AUDIO_U8;
    case AudioSampleFormat::I8:
        return AUDIO_S8;
    case AudioSampleFormat::I16:
        return AUDIO_S16SYS;
    case AudioSampleFormat::U16:
        return AUDIO_U16SYS;
    case AudioSampleFormat::I32:
        return AUDIO_S32SYS;
    case AudioSampleFormat::F32:
        return AUDIO_F32SYS;
    default:
        return std::nullopt;
    }
}

// Drivers without hardware (disk, dummy) report no stream format; they take whatever is asked.
AudioStreamConfig ConfigOf(const SDL_AudioSpec& spec, AudioDirection direction) {
    auto format = FromSdl(spec.format);
    if (spec.freq <= 0 || spec.channels == 0 || !format)
        return {static_cast<uint16_t>(direction == AudioDirection::Capture ? 1 : 2), 48000,
                AudioSampleFormat::F32};
    return {spec.channels, static_cast<uint32_t>(spec.freq), *format};
}

class SdlAudioStream final : public IAudioStream {
public:
    SdlAudioStream(std::shared_ptr<SdlAudioDevices::Subsystem> subsystem, AudioDataCallback data)
        : subsystem_(std::move(subsystem)), data_(std::move(data)) {}
    ~SdlAudioStream() override {
        if (device_ != 0)
            SDL_CloseAudioDevice(device_); // waits for the callback to return
    }

    void OpenDevice(const char* name, AudioDirection direction, const AudioStreamConfig& config,
                    SDL_AudioFormat format) {
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(config.sampleRate);
        want.format = format;
        want.channels = static_cast<Uint8>(config.channels);
        // 0 takes SDL's default for the rate (about 46 ms).
        want.samples = static_cast<Uint16>(std::min<uint32_t>(config.blockFrames, 65535));
        want.callback = &SdlAudioStream::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(name, IsCapture(direction), &want, &have, 0);
        if (device_ == 0)
            throw AudioDeviceFailure(AudioFailureKind::Backend, SdlError());
        // The device opens paused: no callback reads this before Start.
        const char* driver = SDL_GetCurrentAudioDriver();
        if (driver && std::strcmp(driver, "disk") == 0 && have.freq > 0 && have.samples > 0)
            block_ = std::chrono::nanoseconds(int64_t(1'000'000'000) * have.samples / have.freq);
    }

    void Start() override { SDL_PauseAudioDevice(device_, 0); }

private:
    using Clock = std::chrono::steady_clock;

    static void SDLCALL Callback(void* self, Uint8* stream, int len) {
        auto* me = static_cast<SdlAudioStream*>(self);
        if (me->block_.count() > 0)
            me->Pace();
        me->data_(reinterpret_cast<std::byte*>(stream), static_cast<std::size_t>(len > 0 ? len : 0));
    }

    // SDL's disk driver has no clock of its own: it sleeps SDL_DISKAUDIODELAY milliseconds after
    // each block (a whole block by default, so it runs slower than real time by what the block's
    // work takes). With that delay at 0, the blocks are paced here on deadlines a block apart on
    // the monotonic clock, as a sound card's clock would; after a stall the blocks catch up,
    // unless the stream fell more than a quarter of a second behind.
    void Pace() {
        const Clock::time_point now = Clock::now();
        if (next_ == Clock::time_point{} || now - next_ > std::chrono::milliseconds(250))
            next_ = now;
        else if (next_ > now)
            std::this_thread::sleep_until(next_);
        next_ += block_;
    }

    std::shared_ptr<SdlAudioDevices::Subsystem> subsystem_;
    AudioDataCallback data_;
    SDL_AudioDeviceID device_ = 0;
    Clock::duration block_{0}; // the disk driver's block, which this stream paces
    Clock::time_point next_{};
};

} // namespace

SdlAudioDevices::SdlAudioDevices() : subsystem_(std::make_shared<Subsystem>()) {}
SdlAudioDevices::~SdlAudioDevices() = default;

std::vector<AudioDeviceInfo> SdlAudioDevices::Devices() {
    if (!subsystem_->ok)
        throw AudioDeviceFailure(AudioFailureKind::HostNotAvailable, subsystem_->error);
    std::vector<AudioDeviceInfo> devices;
    for (AudioDirection direction : {AudioDirection::Capture, AudioDirection::Playback}) {
        const int count = SDL_GetNumAudioDevices(IsCapture(direction));
        if (count < 0)
            throw AudioDeviceFailure(AudioFailureKind::Backend, SdlError());
        for (int i = 0; i < count; ++i) {
            AudioDeviceInfo info{MakeKey(direction, static_cast<uint32_t>(i) + 1), std::nullopt};
            if (const char* name = SDL_GetAudioDeviceName(i, IsCapture(direction)))
                info.name = name;
            devices.push_back(std::move(info));
        }
    }
    return devices;
}

bool SdlAudioDevices::HasConfigs(const AudioDeviceInfo& device, AudioDirection direction) {
    return DirectionOf(device.key) == direction;
}

std::optional<AudioDeviceInfo> SdlAudioDevices::DefaultDevice(AudioDirection direction) {
    if (!subsystem_->ok)
        return std::nullopt;
    AudioDeviceInfo info{MakeKey(direction, 0), std::nullopt};
    char* name = nullptr;
    SDL_AudioSpec spec{};
    if (SDL_GetDefaultAudioInfo(&name, &spec, IsCapture(direction)) == 0) {
        if (name)
            info.name = name;
        SDL_free(name);
        return info;
    }
    // Drivers that cannot name their default still open one when they have any device.
    if (SDL_GetNumAudioDevices(IsCapture(direction)) > 0)
        return info;
    return std::nullopt;
}

AudioStreamConfig SdlAudioDevices::DefaultConfig(const AudioDeviceInfo& device, AudioDirection direction) {
    if (!subsystem_->ok)
        throw AudioDeviceFailure(AudioFailureKind::HostNotAvailable, subsystem_->error);
    SDL_AudioSpec spec{};
    const uint32_t slot = SlotOf(device.key);
    if (slot == 0) {
        char* name = nullptr;
        if (SDL_GetDefaultAudioInfo(&name, &spec, IsCapture(direction)) == 0)
            SDL_free(name);
        else
            spec = SDL_AudioSpec{};
    } else if (SDL_GetAudioDeviceSpec(static_cast<int>(slot - 1), IsCapture(direction), &spec) != 0) {
        throw AudioDeviceFailure(AudioFailureKind::Backend, SdlError());
    }
    return ConfigOf(spec, direction);
}

std::unique_ptr<IAudioStream> SdlAudioDevices::Open(const AudioDeviceInfo& device, AudioDirection direction,
                                                    const AudioStreamConfig& config, AudioDataCallback data,
                                                    AudioErrorCallback) {
    if (!subsystem_->ok)
        throw AudioDeviceFailure(AudioFailureKind::HostNotAvailable, subsystem_->error);
    const auto format = ToSdl(config.format);
    if (!format)
        throw AudioDeviceFailure(AudioFailureKind::ConfigNotSupported, "");
    const char* name = nullptr;
    if (const uint32_t slot = SlotOf(device.key); slot != 0) {
        name = SDL_GetAudioDeviceName(static_cast<int>(slot - 1), IsCapture(direction));
        if (!name)
            throw AudioDeviceFailure(AudioFailureKind::DeviceNotAvailable, SdlError());
    }
    auto stream = std::make_unique<SdlAudioStream>(subsystem_, std::move(data));
    stream->OpenDevice(name, direction, config, *format);
    return stream;
}

std::optional<int> SdlAudioDevices::MicAuthorizationStatus() {
#if defined(__APPLE__)
    return MacMicAuthorizationStatus();
#else
    return std::nullopt; // Linux has no such query
#endif
}

} // namespace Platform
