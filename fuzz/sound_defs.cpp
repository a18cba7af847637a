// Fuzz target: Sound.def and the music list (Music/Digital/Config.txt) through the sounds loader.
#include "core/Utf.h"
#include "base/data/EOFileManager.h"
#include "base/sounds/SoundsLoader.h"
#include "support/FuzzCheck.h"
#include "support/FuzzFolder.h"
#include "support/FuzzInput.h"
#include "support/FuzzLog.h"

#include <algorithm>

// Parts: Sound.def, Music/Digital/Config.txt, soundidx.mul.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzz::FuzzFolder folder;
    const Fuzz::FuzzInput input(data, size);
    folder.Write("Sound.def", input.Part(0));
    folder.Write("Music/Digital/Config.txt", input.Part(1));
    // Fixed filler, 4096 bytes of value 1, so that offsets and lengths from the fuzzed
    // soundidx.mul have data to point into.
    folder.Write("sound.mul", std::vector<std::uint8_t>(4096, 1));
    folder.Write("soundidx.mul", input.Part(2));

    Fuzz::FuzzLog log;
    EOFileManager manager(0x07000000, folder.Path(), EOFilesOverrideMap({}));
    SoundsLoader sounds(manager);
    sounds.Load();
    // Results are dropped: the lookups only have to survive whatever Sound.def and the index say.
    for (std::int32_t id = 0; id < 64; ++id)
        sounds.TryGetSound(id);
    // Starts at -1 to cover a negative index as well.
    for (std::int32_t index = -1; index < 80; ++index) {
        if (const auto music = SoundsLoader::TryGetMusicData(index))
            sounds.GetTrueFileName(music->fileName);
    }
    // Each line of the list on its own, as the reader parses it.
    const std::string list = input.Text(1);
    // A last line without a newline ends at list.size(), because find then gives npos and min
    // picks the size. For "a\nb" the lines are [0,1) and [2,3); start then becomes 4 and the loop
    // ends.
    for (std::size_t start = 0; start < list.size();) {
        const std::size_t end = std::min(list.find('\n', start), list.size());
        if (const auto line = sounds.TryParseConfigLine(Utf::ToUtf16(list.substr(start, end - start))))
            Fuzz::Require(line->fileName.find('/') == std::string::npos,
                          "a music file name names no folder (it stays inside the music folder)");
        start = end + 1;
    }
    sounds.Dispose();
    return 0;
}
