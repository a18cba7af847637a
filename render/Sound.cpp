// Making and caching the sounds and tracks.
#include "render/Sound.h"

#include "base/data/EOFileManager.h"
#include "base/sounds/SoundsLoader.h"
#include "core/Unicode.h"
#include "core/Utf.h"

#include <system_error>

namespace Renderer::Sounds {

namespace {

// Fills two tables of shared pointers, indexed by sound or track number, from the sounds loader on
// first request. Later requests return the same object, and a failed lookup leaves its slot empty.
bool EndsWithMp3(std::string_view path) {
    if (path.size() < 4)
        return false;
    return Unicode::ToLower(Utf::ToUtf16(path.substr(path.size() - 4))) == u".mp3";
}

} // namespace

Sound::Sound(SoundsLoader& loader)
    : loader_(loader), sounds_(static_cast<std::size_t>(Slots)), music_(static_cast<std::size_t>(Slots)) {
    // The error_code overload turns a missing folder into false instead of an exception. The
    // answer is fixed for the object's lifetime.
    std::error_code ec;
    digitalMusic_ =
        std::filesystem::is_directory(loader.get_Folder().get_BasePath() / "Music" / "Digital", ec);
}

std::shared_ptr<EOSound> Sound::GetSound(std::int32_t index) {
    if (index < 0 || index >= Slots)
        return nullptr;
    // A reference, so the assignment below fills the table itself.
    std::shared_ptr<EOSound>& slot = sounds_[static_cast<std::size_t>(index)];
    if (slot)
        return slot;
    std::optional<SoundsLoader::SoundData> data = loader_.TryGetSound(index);
    if (!data)
        return nullptr;
    slot = std::make_shared<EOSound>(data->name, index, std::move(data->pcm));
    return slot;
}

std::shared_ptr<EOMusic> Sound::GetMusic(std::int32_t index) {
    if (index < 0 || index >= Slots)
        return nullptr;
    std::shared_ptr<EOMusic>& slot = music_[static_cast<std::size_t>(index)];
    if (slot)
        return slot;
    const std::optional<SoundsLoader::MusicData> data = SoundsLoader::TryGetMusicData(index);
    if (!data)
        return nullptr;
    std::string relative = (digitalMusic_ ? "Music/Digital/" : "Music/") + data->fileName;
    // "theme" becomes "Music/theme.mp3", while "theme.MP3" keeps its name, since the comparison
    // ignores case.
    if (!EndsWithMp3(relative))
        relative += ".mp3";
    const std::filesystem::path path = loader_.get_Folder().GetEOFilePath(relative);
    slot = std::make_shared<EOMusic>(index, Utf::ToUtf16(data->fileName), data->loop, path);
    return slot;
}

void Sound::ClearSounds() {
    // Drops just the cache's share: a sound still held elsewhere lives on. The slots remain, so
    // the index checks stay right, and music is untouched.
    for (std::shared_ptr<EOSound>& sound : sounds_)
        sound.reset();
}

} // namespace Renderer::Sounds
