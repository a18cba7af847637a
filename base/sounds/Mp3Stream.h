// Mp3Stream: an MP3 file decoded by libmpg123 into 16-bit signed stereo PCM at the file's rate.
#pragma once

#include "base/sounds/EOMusic.h"

#include <filesystem>

struct mpg123_handle_struct;

class Mp3Stream : public EOMusic::DecoderStream {
public:
    // Throws std::runtime_error when the file cannot be opened or holds no MPEG audio.
    explicit Mp3Stream(const std::filesystem::path& path);
    ~Mp3Stream() override;
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    std::size_t Read(std::uint8_t* buffer, std::size_t count) override;
    void Rewind() override;
    std::int32_t SampleRate() const override { return rate_; }

private:
    mpg123_handle_struct* handle_ = nullptr;
    std::int32_t rate_ = 0;
    bool done_ = false;
};
