// Playing, stopping and the volume of a sound's voice.
#include "base/sounds/Sound.h"

#include "core/Log.h"
#include "platform/DynamicSoundEffectInstance.h"
#include "platform/SoundEffect.h"

#include <algorithm>
#include <stdexcept>

namespace IO::Audio {

// The name goes through set_Name, so ".mp3" is removed from it here as well.
Sound::Sound(std::u16string_view name, std::int32_t index) : index_(index) {
    set_Name(name);
}

Sound::~Sound() {
    Dispose();
}

// Copies the pieces between matches: "a.mp3b.mp3" becomes "ab". The match is case-sensitive, so
// ".MP3" stays.
void Sound::set_Name(std::u16string_view name) {
    std::u16string result;
    std::size_t start = 0;
    for (std::size_t at = name.find(u".mp3"); at != std::u16string_view::npos;
         at = name.find(u".mp3", start)) {
        result.append(name.substr(start, at - start));
        start = at + 4;
    }
    result.append(name.substr(start));
    name_ = std::move(result);
}

void Sound::set_Volume(float volume) {
    // NaN counts as silence.
    volume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    // volume_ keeps the value without the factor; only the voice gets the difference. Volume 0.8
    // with factor 0.3 plays at 0.5.
    if (voice_ && !voice_->IsDisposed())
        voice_->SetVolume(std::max(0.0f, volume_ - volumeFactor_));
}

int Sound::CompareTo(const Sound* other) const {
    if (other == nullptr)
        return -1;
    return index_ < other->index_ ? -1 : index_ > other->index_ ? 1 : 0;
}

// The handler is installed once per voice and stays; attached_ alone switches it on and off. It
// captures this, so the voice must not outlive the sound, which the unique_ptr and Dispose ensure.
void Sound::Attach() {
    attached_ = true;
    if (!voice_->BufferNeeded) {
        voice_->BufferNeeded = [this](Platform::DynamicSoundEffectInstance& voice) {
            if (attached_)
                OnBufferNeeded(voice);
        };
    }
}

bool Sound::Play(std::uint32_t now, float volume, float volumeFactor) {
    // The frame clock saturates rather than wrapping, so a plain comparison
    // holds: a sound idle for weeks, or one asked for once the clock has
    // stopped at its maximum, plays.
    if (now < nextPlayTime_)
        return false;
    // The order matters: BeforePlay may set frequency_, the voice is then built from it, and
    // GetBuffer comes after both, as EOMusic returns no data without a voice.
    BeforePlay();
    try {
        if (!voice_ || voice_->IsDisposed())
            voice_ = std::make_unique<Platform::DynamicSoundEffectInstance>(frequency_, channels_);
        else
            voice_->Stop();
    } catch (const std::exception& e) {
        // A rate or channel count the output refuses: nothing can play.
        Log::Error(std::string("sound voice: ") + e.what());
        voice_.reset();
        return false;
    }
    const Buffer buffer = GetBuffer();
    // Leaving here does not touch nextPlayTime_, so a sound without data can be tried again at
    // once.
    if (buffer.count == 0 || !voice_)
        return false;

    // Played at 1000 with a delay of 250, the sound is refused until 1250.
    nextPlayTime_ = now + delay_;
    Attach();
    voice_->SubmitBuffer(buffer.data, buffer.offset, buffer.count);
    volumeFactor_ = volumeFactor;
    set_Volume(volume_);
    set_Volume(volume);
    const std::int64_t ticks =
        Platform::SoundEffect::GetSampleDuration(buffer.count, voice_->SampleRate(), voice_->Channels());
    // Ticks are divided by 10000 to give milliseconds, so 10000000 ticks end the sound 1000 ms
    // after now. Only the first buffer is counted, not those a stream submits later.
    endTime_ = static_cast<double>(now) + static_cast<double>(ticks) / 10000.0;
    voice_->Play();
    return true;
}

// Detaches before stopping the voice, so an event raised meanwhile asks for no more data.
// AfterStop runs even without a voice, which lets EOMusic release its decoder after a failed
// start.
void Sound::Stop() {
    if (voice_) {
        attached_ = false;
        voice_->Stop();
    }
    AfterStop();
}

// Needs both a voice in the playing state and an end time that has not passed.
bool Sound::IsPlaying(std::uint32_t now) const {
    return voice_ && !voice_->IsDisposed() && voice_->State() == Platform::SoundState::Playing &&
           endTime_ > static_cast<double>(now);
}

// May be called repeatedly, and a later Play makes a new voice. It does not call AfterStop, so a
// subclass must release its own resources, as the EOMusic destructor does.
void Sound::Dispose() {
    if (!voice_)
        return;
    attached_ = false;
    if (!voice_->IsDisposed()) {
        voice_->Stop();
        voice_->Dispose();
    }
    voice_.reset();
}

} // namespace IO::Audio
