// The light loader: grey glow pictures from light.mul, sized by their index records.
#include "base/art/LightsLoader.h"

#include "core/Log.h"
#include "base/files/EOFileFolder.h"
#include "base/files/EOFileMul.h"

// Turns one light's intensity bytes into 32-bit grey pixels on request. Load opens the data and
// index files and fills the entry table; GetLight finds the entry, checks its range against the
// file and hands exactly that range to Decode. Nothing decoded is kept, so each call builds a new
// picture, and failed lookups give an empty one.
LightsLoader::LightsLoader(const EOFileFolder& folder) : EOFileLoader(folder) {}

LightsLoader::~LightsLoader() = default;

void LightsLoader::Load() {
    // Both paths are resolved before lightFile_ is replaced, so a missing file leaves the previous
    // one in place.
    const std::filesystem::path data = RequiredPath("light.mul");
    const std::filesystem::path index = RequiredPath("lightidx.mul");
    lightFile_ = std::make_unique<EOFileMul>(data, index);
    lightFile_->FillEntries();
}

void LightsLoader::ClearResources() {
    if (lightFile_)
        lightFile_->Dispose();
}

LightInfo LightsLoader::GetLight(std::uint32_t index) const {
    if (!lightFile_ || index > static_cast<std::uint32_t>(INT32_MAX))
        return {};
    const EOFileIndex& entry = lightFile_->GetValidRefEntry(static_cast<std::int32_t>(index));
    // A record without a (positive) size has no picture.
    if (entry.Width <= 0 || entry.Height <= 0)
        return {};
    // An entry may name another file that holds its data; the offset then counts in that file.
    const EOFile* file = entry.File ? entry.File : lightFile_.get();
    // Checked before allocating: the index may claim up to 32,767 × 32,767.
    const std::size_t bytes = static_cast<std::size_t>(entry.Width) * static_cast<std::size_t>(entry.Height);
    const std::span<const std::uint8_t> all = file->View();
    const auto offset = static_cast<std::uint64_t>(entry.Offset);
    // The offset is tested first, since the subtraction would wrap around if it were past the end.
    if (offset > all.size() || all.size() - offset < bytes) {
        Log::Warn("light " + std::to_string(index) + " of " + std::to_string(entry.Width) + "x" +
                  std::to_string(entry.Height) + " lies past the end of " +
                  file->get_FilePath().filename().string());
        return {};
    }
    return Decode(all.subspan(static_cast<std::size_t>(offset), bytes), entry.Width, entry.Height);
}

LightInfo LightsLoader::Decode(std::span<const std::uint8_t> bytes, std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0)
        return {};
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (bytes.size() < count)
        return {};
    LightInfo info{std::vector<std::uint32_t>(count, 0), width, height};
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t v = Intensity(bytes[i]);
        if (v != 0) {
            // Byte 250 gives intensity 5, grey 40 and pixel 0xFF282828; the brightest grey is 31 ×
            // 8 = 248. Intensity 0 keeps the zero the vector was filled with.
            const std::uint32_t grey = v * 8;
            info.Pixels[i] = grey | grey << 8 | grey << 16 | 0xFF000000u;
        }
    }
    return info;
}
