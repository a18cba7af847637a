// EOSound: a sound effect whose whole 16-bit mono PCM at 22050 Hz lies in memory.
#pragma once

#include "base/sounds/Sound.h"

#include <vector>

class EOSound : public IO::Audio::Sound {
public:
    EOSound(std::u16string_view name, std::int32_t index, std::vector<std::uint8_t> data);

    const std::vector<std::uint8_t>& get_Data() const { return data_; }

    // Where the sound comes from, set by the audio manager after a play.
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool CalculateByDistance = false;

protected:
    Buffer GetBuffer() override { return {data_, 0, data_.size()}; }
    void OnBufferNeeded(Platform::DynamicSoundEffectInstance&) override {}

private:
    std::vector<std::uint8_t> data_;
};
