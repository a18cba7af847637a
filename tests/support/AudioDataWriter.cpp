// Writing sound containers and WAV files.
#include "support/AudioDataWriter.h"

#include <algorithm>
#include <cstdio>

namespace TestSupport {

using W = GameDataWriter;

// Turns sounds into test files through the GameDataWriter helpers. SoundEntry builds the bytes of
// one sound, and both the MUL and the packed writer use it, so the same list gives the same
// entries in either container. Pcm supplies sample data for those entries, while Wave wraps sample
// bytes in a RIFF header and touches no disk.
W::Bytes AudioDataWriter::SoundEntry(const std::string& name, const Bytes& pcm) {
    W::ByteWriter out;
    std::string field = name.substr(0, 40);
    field.resize(40, '\0');
    out.Raw(field).Raw(pcm);
    return out.Take();
}

W::Bytes AudioDataWriter::Pcm(std::size_t samples, std::int16_t level, std::size_t period) {
    W::ByteWriter out;
    // The sign flips every half period: with period 50, samples 0-24 are `level` and 25-49 are
    // `-level`. A period of 0 or 1 would halve to 0 and divide by zero, so it counts as 1.
    for (std::size_t i = 0; i < samples; ++i)
        out.I16((i / (period / 2 == 0 ? 1 : period / 2)) % 2 == 0 ? level
                                                                  : static_cast<std::int16_t>(-level));
    return out.Take();
}

void AudioDataWriter::WriteSoundMul(const std::filesystem::path& folder,
                                    const std::vector<SoundItem>& sounds) {
    // Starting at -1 makes an empty list give zero records. Ids 0 and 3 give four, with 1 and 2
    // left missing.
    std::int32_t last = -1;
    for (const SoundItem& s : sounds)
        last = std::max(last, s.id);
    std::vector<W::MulItem> items(static_cast<std::size_t>(last + 1),
                                  W::MulItem{.data = {}, .extra = 0, .missing = true});
    // Ids index the vector directly, so they must not be negative; of two sounds with one id, the
    // later wins.
    for (const SoundItem& s : sounds)
        items[static_cast<std::size_t>(s.id)] = W::MulItem{.data = SoundEntry(s.name, s.pcm)};
    W::WriteMul(folder / "sound.mul", folder / "soundidx.mul", items);
}

void AudioDataWriter::WriteSoundEop(const std::filesystem::path& path, const std::vector<SoundItem>& sounds) {
    W::EopBuilder builder;
    for (const SoundItem& s : sounds) {
        char name[64];
        std::snprintf(name, sizeof name, "build/soundlegacymul/%08d.dat", s.id);
        builder.AddStored(name, SoundEntry(s.name, s.pcm));
    }
    builder.Write(path);
}

W::Bytes AudioDataWriter::Wave(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                               const Bytes& data) {
    W::ByteWriter out;
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the "fmt " chunk and 8
    // for the "data" header make 36.
    out.Raw("RIFF").U32(static_cast<std::uint32_t>(36 + data.size())).Raw("WAVE");
    out.Raw("fmt ").U32(16).U16(1).U16(channels).U32(rate);
    // Bytes per second, then bytes per sample frame: 2 channels of 16 bits at 22050 Hz give 88200
    // and 4.
    out.U32(rate * channels * bits / 8).U16(static_cast<std::uint16_t>(channels * bits / 8)).U16(bits);
    out.Raw("data").U32(static_cast<std::uint32_t>(data.size())).Raw(data);
    return out.Take();
}

void AudioDataWriter::WriteMinimal(const std::filesystem::path& folder) {
    WriteSoundMul(folder, {{0, "click", Pcm(200)}, {1, "bell", Pcm(400, 3000, 80)}});
}

} // namespace TestSupport
