// Writers of the sound files: sound.mul with soundidx.mul, the packed sound container and WAV files.
#pragma once

#include "support/GameDataWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSupport {

class AudioDataWriter {
public:
    using Bytes = GameDataWriter::Bytes;

    // One container entry: the name cut or NUL-padded to 40 bytes, then the PCM.
    static Bytes SoundEntry(const std::string& name, const Bytes& pcm);
    // `count` samples of a square wave (16-bit little-endian).
    static Bytes Pcm(std::size_t samples, std::int16_t level = 4000, std::size_t period = 50);

    struct SoundItem {
        std::int32_t id;
        std::string name;
        Bytes pcm;
    };
    // sound.mul/soundidx.mul with one record per id up to the largest; ids without a sound are missing.
    static void WriteSoundMul(const std::filesystem::path& folder, const std::vector<SoundItem>& sounds);
    // soundLegacyMUL.eop with entries "build/soundlegacymul/<id:D8>.dat".
    static void WriteSoundEop(const std::filesystem::path& path, const std::vector<SoundItem>& sounds);

    // A RIFF WAVE file with one "fmt " chunk (PCM) and one "data" chunk.
    static Bytes Wave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, const Bytes& data);

    // The sound files the manager needs to start: two short sounds.
    static void WriteMinimal(const std::filesystem::path& folder);
};

} // namespace TestSupport
