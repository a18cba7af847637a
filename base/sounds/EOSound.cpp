// The replay delay of a sound effect.
#include "base/sounds/EOSound.h"

EOSound::EOSound(std::u16string_view name, std::int32_t index, std::vector<std::uint8_t> data)
    : Sound(name, index), data_(std::move(data)) {
    channels_ = 1;
    frequency_ = DefaultFrequency;
    // About half the sound's length: bytes / 88.2 where the sound lasts bytes / 44.1 ms.
    const float delay = (static_cast<float>(data_.size()) - 32.0f) / 88.2f;
    delay_ = delay > 0.0f ? static_cast<std::uint32_t>(delay) : 0;
}
