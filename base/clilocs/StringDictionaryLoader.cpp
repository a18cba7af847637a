// Reading the string dictionary.
#include "base/clilocs/StringDictionaryLoader.h"

#include "core/Log.h"
#include "core/Utf.h"
#include "base/files/EOFileEop.h"
#include "base/files/EOFileFolder.h"
#include "base/io/LittleEndian.h"
#include "base/io/ZLib.h"

#include <string>
#include <system_error>

namespace {

// Texts beyond this count cannot be in a file the size of the data anyway.
constexpr std::uint32_t MaxTexts = 1u << 24;
// Deflate never unpacks more than about 1032 bytes from one; a larger
// declared length is a broken entry, refused before allocating for it.
constexpr std::int64_t MaxInflateRatio = 1032;
constexpr std::int64_t InflateSlack = 1024;

} // namespace

void StringDictionaryLoader::Load() {
    strings_.clear();
    const std::filesystem::path path = get_Folder().GetEOFilePath("string_dictionary.eop");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return;
    EOFileEop file(path, "build/stringdictionary/string_dictionary.bin", false);
    struct Closer {
        EOFileEop& file;
        ~Closer() { file.Dispose(); }
    } closer{file};
    file.FillEntries();
    const EOFileIndex& entry = file.GetValidRefEntry(0);
    if (entry.Length <= 0 || entry.DecompressedLength <= 0)
        return;
    const std::span<const std::uint8_t> bytes = file.View();
    const auto offset = static_cast<std::uint64_t>(entry.Offset);
    if (offset > bytes.size() || bytes.size() - offset < static_cast<std::uint64_t>(entry.Length))
        return;
    if (entry.DecompressedLength > entry.Length * MaxInflateRatio + InflateSlack) {
        Log::Error("string dictionary: unpacked length " + std::to_string(entry.DecompressedLength) +
                   " cannot come from " + std::to_string(entry.Length) + " packed bytes");
        return;
    }
    std::vector<std::uint8_t> data(static_cast<std::size_t>(entry.DecompressedLength));
    if (ZLib::Decompress(bytes.data() + offset, entry.Length, data.data(), entry.DecompressedLength) != 0)
        return;
    if (data.size() < 16)
        return;
    const std::uint32_t count = LittleEndian::UInt32(data, 8);
    // Every text takes at least its 2-byte length: a count that the data
    // cannot hold is a damaged entry, refused before reserving for it.
    if (count > MaxTexts || count > (data.size() - 16) / 2) {
        Log::Error("string dictionary: " + std::to_string(count) + " texts cannot lie in " +
                   std::to_string(data.size() - 16) + " bytes");
        return;
    }
    strings_.reserve(count);
    std::size_t at = 16;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 2 > data.size()) {
            strings_.emplace_back();
            continue;
        }
        const std::size_t length = LittleEndian::UInt16(data, at);
        at += 2;
        // A text that runs past the data keeps what is there.
        const std::size_t available = std::min(length, data.size() - at);
        strings_.push_back(
            Utf::ToUtf16(std::string_view(reinterpret_cast<const char*>(data.data() + at), available)));
        at += available;
    }
}
