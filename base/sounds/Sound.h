// IO::Audio::Sound: a playable sound over one streamed voice of the platform layer.
//
// The voice is made on the first play and kept; buffers are 16-bit PCM.
// Everything runs on the main thread, the voice's buffer-needed event too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Platform {
class DynamicSoundEffectInstance;
}

namespace IO::Audio {

class Sound {
public:
    static constexpr std::uint32_t DefaultDelay = 250;
    static constexpr std::int32_t DefaultFrequency = 22050;

    virtual ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Starts the sound: false before the next play time or without data.
    bool Play(std::uint32_t now, float volume = 1.0f, float volumeFactor = 0.0f);
    void Stop();
    bool IsPlaying(std::uint32_t now) const;
    void Dispose();

    const std::u16string& get_Name() const { return name_; }
    // Every ".mp3" is removed from the name.
    void set_Name(std::u16string_view name);
    float get_Volume() const { return volume_; }
    // Clamped to 0..1; the voice gets max(0, volume - volume factor).
    void set_Volume(float volume);
    float get_VolumeFactor() const { return volumeFactor_; }
    std::int32_t get_Index() const { return index_; }
    std::int32_t get_Channels() const { return channels_; }
    std::uint32_t get_Delay() const { return delay_; }
    std::int32_t get_Frequency() const { return frequency_; }
    std::uint32_t get_NextPlayTime() const { return nextPlayTime_; }
    double get_EndTime() const { return endTime_; }
    // The voice, null before the first play.
    Platform::DynamicSoundEffectInstance* get_Voice() const { return voice_.get(); }

    // By index; a missing other sound sorts after this one.
    int CompareTo(const Sound* other) const;

protected:
    Sound(std::u16string_view name, std::int32_t index);

    // The next buffer of PCM: the bytes from the span's start, `count` of them.
    struct Buffer {
        std::span<const std::uint8_t> data;
        std::size_t offset = 0;
        std::size_t count = 0;
    };
    virtual Buffer GetBuffer() = 0;
    virtual void OnBufferNeeded(Platform::DynamicSoundEffectInstance& voice) = 0;
    virtual void BeforePlay() {}
    virtual void AfterStop() {}

    std::int32_t channels_ = 1;
    std::uint32_t delay_ = DefaultDelay;
    std::int32_t frequency_ = DefaultFrequency;
    std::unique_ptr<Platform::DynamicSoundEffectInstance> voice_;

private:
    void Attach();

    std::u16string name_;
    std::int32_t index_;
    double endTime_ = 0;
    std::uint32_t nextPlayTime_ = 0;
    float volume_ = 1.0f;
    float volumeFactor_ = 0.0f;
    // The voice's event calls OnBufferNeeded only while attached; it is never
    // reset from inside its own call.
    bool attached_ = false;
};

} // namespace IO::Audio
