// EOMusic: a music track streamed from an MP3 file, decoded in chunks of 32768 bytes, optionally looping.
#pragma once

#include "base/sounds/Sound.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>

class EOMusic : public IO::Audio::Sound {
public:
    static constexpr std::size_t ChunkSize = 32768;

    // The decoded track: 16-bit stereo PCM at its own rate. Read fills up to
    // count bytes (fewer only at the end) and throws on a decoding failure.
    class DecoderStream {
    public:
        virtual ~DecoderStream() = default;
        virtual std::size_t Read(std::uint8_t* buffer, std::size_t count) = 0;
        virtual void Rewind() = 0;
        virtual std::int32_t SampleRate() const = 0;
    };
    // Opens a path; throws when the file cannot be opened or is no MP3.
    using Opener = std::function<std::unique_ptr<DecoderStream>(const std::filesystem::path&)>;

    EOMusic(std::int32_t index, std::u16string_view name, bool repeat, std::filesystem::path path);
    ~EOMusic() override;

    bool get_IsPlaying() const { return playing_; }
    bool get_Repeat() const { return repeat_; }
    const std::filesystem::path& get_Path() const { return path_; }
    // The decoder (the MP3 stream by default); tests hand in others.
    void set_Opener(Opener opener) { opener_ = std::move(opener); }
    static std::unique_ptr<DecoderStream> OpenMp3(const std::filesystem::path& path);

protected:
    Buffer GetBuffer() override;
    void OnBufferNeeded(Platform::DynamicSoundEffectInstance& voice) override;
    void BeforePlay() override;
    void AfterStop() override;

private:
    bool playing_ = false;
    bool repeat_;
    std::filesystem::path path_;
    std::unique_ptr<DecoderStream> stream_;
    Opener opener_;
    std::unique_ptr<std::array<std::uint8_t, ChunkSize>> waveBuffer_;
};
