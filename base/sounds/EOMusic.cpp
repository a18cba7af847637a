// Opening, reading in chunks and looping a streamed music track.
#include "base/sounds/EOMusic.h"

#include "core/Log.h"
#include "base/sounds/Mp3Stream.h"
#include "platform/DynamicSoundEffectInstance.h"

// Plays a track by decoding it piece by piece while the voice runs. The base class's Play calls
// BeforePlay to open the decoder and then GetBuffer for the first chunk; after that OnBufferNeeded
// keeps the voice's queue filled. BeforePlay sets playing_ and stream_ together and AfterStop
// clears them together, so a set playing_ means there is a decoder to read.
EOMusic::EOMusic(std::int32_t index, std::u16string_view name, bool repeat, std::filesystem::path path)
    : Sound(name, index), repeat_(repeat), path_(std::move(path)), opener_(&EOMusic::OpenMp3),
      waveBuffer_(std::make_unique<std::array<std::uint8_t, ChunkSize>>()) {
    channels_ = 2;
    // Replaces the default of 250, so a track may be started again at once.
    delay_ = 0;
}

EOMusic::~EOMusic() {
    // The voice goes before the decoder that feeds it. The base destructor calls Dispose again,
    // which then finds no voice and returns.
    Dispose();
    stream_.reset();
}

std::unique_ptr<EOMusic::DecoderStream> EOMusic::OpenMp3(const std::filesystem::path& path) {
    return std::make_unique<Mp3Stream>(path);
}

void EOMusic::BeforePlay() {
    if (playing_)
        Stop();
    stream_.reset();
    try {
        stream_ = opener_(path_);
        // Must be set here, because Play creates a missing voice from frequency_ right after this
        // call.
        frequency_ = stream_->SampleRate();
        playing_ = true;
    } catch (const std::exception&) {
        // Play then finds no data and returns false; nothing is reported.
        stream_.reset();
        playing_ = false;
    }
}

EOMusic::Buffer EOMusic::GetBuffer() {
    if (!playing_ || !voice_) {
        Stop();
        return {};
    }
    std::uint8_t* wave = waveBuffer_->data();
    try {
        std::size_t n = stream_->Read(wave, ChunkSize);
        // A short read means the track's end. When looping, the rest comes from the start: with
        // 10000 bytes left, 22768 more are read, so the seam falls inside one chunk.
        if (n != ChunkSize) {
            if (repeat_) {
                stream_->Rewind();
                n += stream_->Read(wave + n, ChunkSize - n);
            } else if (n == 0) {
                // n stays 0, so the caller gets an empty buffer and submits nothing. A shorter
                // last chunk is still played, and the call after it ends the track.
                Stop();
            }
        }
        return {std::span<const std::uint8_t>(wave, ChunkSize), 0, n};
    } catch (const std::exception& e) {
        Log::Error(e.what());
        Stop();
        return {};
    }
}

void EOMusic::OnBufferNeeded(Platform::DynamicSoundEffectInstance& voice) {
    if (!playing_)
        return;
    if (!voice_) {
        Stop();
        return;
    }
    while (voice.PendingBufferCount() < Platform::DynamicSoundEffectInstance::TargetPendingBuffers) {
        const Buffer buffer = GetBuffer();
        // GetBuffer may have stopped the track, so its result is checked before each submit.
        if (voice.IsDisposed() || buffer.count == 0)
            break;
        voice.SubmitBuffer(buffer.data, buffer.offset, buffer.count);
    }
}

void EOMusic::AfterStop() {
    if (!playing_)
        return;
    playing_ = false;
    stream_.reset();
}
