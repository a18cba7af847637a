// The loader of the sound effects (own WAV files, the game's sound container, Sound.def) and the music list.
//
// A container entry is a 40-byte name and 16-bit mono PCM at 22050 Hz. The
// music list is process-wide: Config.txt of the game's Music folder or,
// without it, the built-in list of 67 tracks.
#pragma once

#include "base/files/EOFile.h"
#include "base/files/EOFileLoader.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SoundsLoader : public EOFileLoader {
public:
    static constexpr std::int32_t MaxSoundId = 0xFFFE;
    static constexpr std::int32_t NameLength = 40;
    // From 4.0.11.99 on the music list lies in Music/Digital.
    static constexpr std::int32_t DigitalMusicVersion = 0x04000B63;

    struct MusicData {
        std::string fileName;
        bool loop = false;
    };
    struct SoundData {
        std::vector<std::uint8_t> pcm;
        std::u16string name;
    };
    struct ConfigLine {
        std::int32_t index = 0;
        std::string fileName;
        bool loop = false;
    };

    using EOFileLoader::EOFileLoader;

    // Opens the container ("no sounds found" when there is none), the own
    // sounds, Sound.def and the music list.
    void Load() override;
    void LoadOurs();
    // Reads the data on every call; nothing is cached here.
    std::optional<SoundData> TryGetSound(std::int32_t id) const;
    static std::optional<MusicData> TryGetMusicData(std::int32_t index);
    void ClearResources() override;

    // The PCM of a 22050 Hz mono 16-bit WAV file; nothing, with a warning, otherwise.
    static std::optional<std::vector<std::uint8_t>> ReadWave(const std::filesystem::path& path);
    std::optional<ConfigLine> TryParseConfigLine(std::u16string_view line) const;
    // The spelling of "<name>.mp3" found under the game's Music folder.
    std::string GetTrueFileName(const std::string& name) const;
    static void StaticInit();

    static const std::vector<MusicData>& BuiltInMusic();
    const std::map<std::int32_t, std::filesystem::path>& get_OwnSounds() const { return ownSounds_; }
    EOFile* get_File() const { return file_.get(); }

private:
    void ApplySoundDef();
    void ReadMusicList();

    std::map<std::int32_t, std::filesystem::path> ownSounds_;
    std::unique_ptr<EOFile> file_;
};
