// Opening, entry look-up and disposal of a game data file.
#include "base/files/EOFile.h"

#include "core/Log.h"

// Adds load and unload logging and a bounds-checked entry look-up to the mapped file; a bad index
// or invalid entry yields one shared empty entry.
EOFile::EOFile(const std::filesystem::path& path) : MMFileReader(path) {
    Log::Trace("Loading file:\t\t" + path.string());
}

EOFile::EOFile(const std::filesystem::path& path, int descriptor) : MMFileReader(path, descriptor) {
    Log::Trace("Loading file:\t\t" + path.string());
}

const EOFileIndex& EOFile::EmptyEntry() {
    static const EOFileIndex empty{};
    return empty;
}

const EOFileIndex& EOFile::GetValidRefEntry(std::int32_t index) const {
    if (index >= 0 && static_cast<std::size_t>(index) < entries_.size()) {
        const EOFileIndex& entry = entries_[static_cast<std::size_t>(index)];
        if (entry.IsValid())
            return entry;
    }
    return EmptyEntry();
}

void EOFile::Dispose() {
    // Makes repeated calls harmless: the mapping is released and the unload logged only once.
    if (IsDisposed())
        return;
    MMFileReader::Dispose();
    Log::Trace("Unloaded:\t\t" + get_FilePath().string());
}
