// Fuzz target: sound.mul with soundidx.mul and the product's own WAV files, through the sounds loader.
#include "base/data/EOFileManager.h"
#include "base/sounds/SoundsLoader.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <algorithm>

// Parts: sound.mul, soundidx.mul, an own WAV file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("sound.mul", input.Part(0));
    folder.Write("soundidx.mul", input.Part(1));
    // The path is kept because ReadWave is also called on this file directly below.
    const auto wave = folder.Write("Sounds/3.wav", input.Part(2));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    SoundsLoader sounds(manager);
    sounds.Load();
    // Capped at 64 because the fuzzed index decides how many entries there are.
    const std::size_t count = std::min<std::size_t>(sounds.get_File()->get_Entries().size(), 64);
    for (std::size_t id = 0; id < count; ++id) {
        // Sound 3 has its own WAV file in the folder, so its samples need not match its sound.mul
        // entry. It is looked up at the end, without this check.
        if (id == 3)
            continue;
        const EOFileIndex& entry = sounds.get_File()->GetValidRefEntry(static_cast<std::int32_t>(id));
        const auto sound = sounds.TryGetSound(static_cast<std::int32_t>(id));
        // A 100-byte entry must give 60 bytes of samples. The length test comes first: for a
        // shorter entry the subtraction would go negative and turn huge in the cast.
        if (sound)
            Fuzz::Require(entry.Length >= SoundsLoader::NameLength &&
                              sound->pcm.size() ==
                                  static_cast<std::size_t>(entry.Length - SoundsLoader::NameLength),
                          "a sound is its entry less the 40-byte name");
    }
    // Drops the warnings of Load and the lookups, so that the count below belongs to ReadWave
    // alone.
    log.Clear();
    const auto pcm = SoundsLoader::ReadWave(wave);
    Fuzz::Require(pcm ? log.Warnings() == 0 : log.Warnings() == 1,
                  "a WAV that is not used gives one warning");
    if (pcm)
        Fuzz::Require(pcm->size() <= input.Part(2).size(), "the samples come from the file");
    sounds.TryGetSound(3);
    sounds.Dispose();
    return 0;
}
