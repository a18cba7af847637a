// The art loader: land tiles and statics from the game's art file and the product's own art files.
#include "base/art/ArtLoader.h"

#include "base/art/ExpandColor15.h"
#include "core/Log.h"
#include "base/files/EOFileEop.h"
#include "base/files/EOFileFolder.h"
#include "base/files/EOFileMul.h"
#include "base/io/LittleEndian.h"
#include "base/text/StringHelper.h"

#include <array>
#include <charconv>
#include <fstream>
#include <system_error>

namespace {

// ExpandColor15 leaves alpha at 0, so a decoder has to add this to each pixel it draws. A pixel
// that stays 0 is transparent.
constexpr std::uint32_t Opaque = 0xFF000000u;

std::string FileName(const std::filesystem::path& path) {
    return path.filename().string();
}

std::string EntryName(std::uint32_t number) {
    return "art entry " + std::to_string(number);
}

} // namespace

ArtLoader::ArtLoader(const EOFileFolder& folder) : EOFileLoader(folder) {}

ArtLoader::~ArtLoader() = default;

// The packed file is used only when the installation is a packed one and the file exists;
// otherwise both MUL files are required. The entries are filled once file_ is set, and our own art
// is scanned last, so a missing game file ends the load before that scan.
void ArtLoader::Load() {
    const std::filesystem::path packed = get_Folder().GetEOFilePath("artLegacyMUL.eop");
    if (get_Folder().get_IsEOPInstallation() && IsFile(packed)) {
        file_ = std::make_unique<EOFileEop>(packed, "build/artlegacymul/{0:D8}.tga", false);
    } else {
        const std::filesystem::path data = RequiredPath("art.mul");
        const std::filesystem::path index = RequiredPath("artidx.mul");
        file_ = std::make_unique<EOFileMul>(data, index);
    }
    file_->FillEntries();
    LoadOurs();
}

// Both tables are assigned anew, so a file deleted since the last scan drops out. Only paths are
// kept here; the files are read when GetArt asks for them.
void ArtLoader::LoadOurs() {
    ownStatics_ = Gather(get_Folder().get_BasePath() / "Art" / "Statics", ".art", OwnStaticLimit);
    ownLand_ = Gather(get_Folder().get_BasePath() / "Art" / "Land", ".art", OwnLandLimit);
    if (!ownStatics_.empty() || !ownLand_.empty())
        Log::Trace(std::to_string(ownStatics_.size()) + " static(s) and " + std::to_string(ownLand_.size()) +
                   " land tile(s) of our own");
}

// The pointer stays set after the disposal. EntryBytes tests IsDisposed for that reason and gives
// no bytes, while our own art can still be read from disk.
void ArtLoader::ClearResources() {
    if (file_)
        file_->Dispose();
}

// Our own file wins, but one that cannot be read or decoded falls through to the game's entry
// instead of leaving a hole. Own statics are keyed by graphic, so number 0x4005 looks up key 5;
// own land uses the number itself.
ArtInfo ArtLoader::GetArt(std::uint32_t number) {
    if (number < LandCount) {
        if (const auto own = ownLand_.find(number); own != ownLand_.end()) {
            ArtInfo art = OurLand(own->second);
            if (!art.IsEmpty())
                return art;
        }
    } else if (const auto own = ownStatics_.find(number - LandCount); own != ownStatics_.end()) {
        ArtInfo art = OurArt(own->second);
        if (!art.IsEmpty())
            return art;
    }
    // GetValidRefEntry takes a signed index, so a larger number would turn negative in the cast
    // below.
    if (!file_ || number > static_cast<std::uint32_t>(INT32_MAX))
        return {};
    const EOFileIndex& entry = file_->GetValidRefEntry(static_cast<std::int32_t>(number));
    return number < LandCount ? LoadLand(entry, number) : LoadArt(entry, number);
}

ArtInfo ArtLoader::LoadLand(const EOFileIndex& entry, std::uint32_t number) const {
    if (entry.Length <= 0)
        return {};
    // A land tile is always 2,024 bytes from its offset, whatever length the index gives.
    EOFileIndex whole = entry;
    // Only this copy is changed; the shared entry keeps the length from the index. EntryBytes may
    // still cut the span at the end of the file, and DecodeLand then rejects it.
    whole.Length = LandBytes;
    return DecodeLand(EntryBytes(file_.get(), whole), EntryName(number));
}

ArtInfo ArtLoader::LoadArt(const EOFileIndex& entry, std::uint32_t number) const {
    if (entry.Length <= 0)
        return {};
    return DecodeStatic(EntryBytes(file_.get(), entry), EntryName(number));
}

// The span points into the file's own view, so it must not be used after that file is disposed. An
// entry that starts inside the file but runs past its end is shortened: offset 90 and length 20 in
// a 100-byte file give 10 bytes.
std::span<const std::uint8_t> ArtLoader::EntryBytes(const EOFile* owner, const EOFileIndex& entry) {
    const EOFile* file = entry.File ? entry.File : owner;
    if (!file || file->IsDisposed() || entry.Length <= 0 || entry.Offset < 0)
        return {};
    const std::span<const std::uint8_t> all = file->View();
    const auto offset = static_cast<std::uint64_t>(entry.Offset);
    // This test comes before the subtraction below, which would wrap around for an offset past the
    // end.
    if (offset >= all.size())
        return {};
    const std::size_t length =
        std::min<std::uint64_t>(static_cast<std::uint64_t>(entry.Length), all.size() - offset);
    return all.subspan(static_cast<std::size_t>(offset), length);
}

// The pixels outside the diamond stay transparent. Too few bytes give a fully transparent tile,
// not an empty array.
std::vector<std::uint32_t> ArtLoader::Diamond(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint32_t> pixels(LandSize * LandSize, 0);
    if (bytes.size() < static_cast<std::size_t>(LandBytes))
        return pixels;
    std::size_t word = 0;
    for (std::int32_t r = 0; r < LandSize; ++r) {
        // Rows widen by one pixel on each side down to the middle, then narrow again. Row 0 starts
        // at column 21 with 2 pixels, rows 21 and 22 start at 0 with 44, and row 43 is back at 21
        // with 2. That makes 1,012 colours, which is 2,024 bytes.
        const std::int32_t start = r < 22 ? 21 - r : r - 22;
        const std::int32_t count = r < 22 ? 2 * r + 2 : 44 - 2 * (r - 22);
        std::uint32_t* row = pixels.data() + r * LandSize + start;
        for (std::int32_t i = 0; i < count; ++i)
            row[i] = ExpandColor15(LittleEndian::UInt16(bytes, 2 * word++)) | Opaque;
    }
    return pixels;
}

// Positions are counted in 16-bit words. The data opens with one word per row, giving where that
// row's runs start, and each run is an offset, a count and then that many colours.
std::optional<std::vector<std::uint32_t>> ArtLoader::Runs(std::span<const std::uint8_t> data,
                                                          std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    const std::size_t words = data.size() / 2;
    const auto rows = static_cast<std::size_t>(height);
    if (words < rows)
        return std::nullopt;
    const std::size_t total = static_cast<std::size_t>(width) * rows;
    std::vector<std::uint32_t> pixels(total, 0);
    for (std::size_t r = 0; r < rows; ++r) {
        // Row starts are counted from the end of the table: with 10 rows, a stored 6 means word 16
        // of the data.
        std::size_t pos = rows + LittleEndian::UInt16(data, 2 * r);
        std::size_t x = 0;
        for (;;) {
            // Both words of the pair must be present before they are read. As pos grows by at
            // least 2 each time round, this test also ends the loop on data without an end mark.
            if (pos + 2 > words)
                return std::nullopt;
            const std::uint32_t offset = LittleEndian::UInt16(data, 2 * pos);
            const std::uint32_t count = LittleEndian::UInt16(data, 2 * (pos + 1));
            pos += 2;
            // The stop mark of the format: the rest of the image stays transparent.
            if (offset + count >= 2048)
                return pixels;
            // A pair of zeros closes the row. A pair with an offset but no count is not an end; it
            // only moves x.
            if (offset == 0 && count == 0)
                break;
            if (pos + count > words)
                return std::nullopt;
            // The offset is the gap since the end of the previous run, not a column. Pairs (2, 3)
            // and (1, 4) draw columns 2 to 4 and then 6 to 9.
            x += offset;
            const std::size_t base = r * static_cast<std::size_t>(width) + x;
            // Only a run that reaches past the image needs its texels checked one by one.
            const bool inside = base + count <= total;
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint16_t colour = LittleEndian::UInt16(data, 2 * (pos + i));
                // Colour 0 is a hole in the run. It is skipped before the bounds test, so a run
                // may trail past the image as long as only zeros lie there.
                if (colour == 0)
                    continue;
                if (!inside && base + i >= total)
                    return std::nullopt;
                pixels[base + i] = ExpandColor15(colour) | Opaque;
            }
            pos += count;
            x += count;
        }
    }
    return pixels;
}

// The first four bytes of the header are not used; width and height are signed 16-bit values at
// bytes 4 and 6. A size stored above 32,767 reads as negative and is refused with the other bad
// sizes.
ArtInfo ArtLoader::DecodeStatic(std::span<const std::uint8_t> entry, const std::string& name) {
    if (entry.size() < 8) {
        Log::Warn(name + " is too short to be static art");
        return {};
    }
    const std::int16_t width = LittleEndian::Int16(entry, 4);
    const std::int16_t height = LittleEndian::Int16(entry, 6);
    if (width < 1 || width > MaxStaticSize || height < 1 || height > MaxStaticSize) {
        Log::Warn(name + " claims to be " + std::to_string(width) + "x" + std::to_string(height));
        return {};
    }
    // Runs would refuse this too, but testing here gives a warning that names the actual cause.
    if (entry.size() < 8 + 2 * static_cast<std::size_t>(height)) {
        Log::Warn(name + " has no room for " + std::to_string(height) + " rows");
        return {};
    }
    auto pixels = Runs(entry.subspan(8), width, height);
    if (!pixels) {
        Log::Warn(name + " has runs outside its " + std::to_string(width) + "x" + std::to_string(height) +
                  " image or its data");
        return {};
    }
    return {std::move(*pixels), width, height};
}

// Bytes after the first 2,024 are ignored, so a longer file still decodes.
ArtInfo ArtLoader::DecodeLand(std::span<const std::uint8_t> entry, const std::string& name) {
    if (entry.size() < static_cast<std::size_t>(LandBytes)) {
        Log::Warn(name + " is " + std::to_string(entry.size()) + " bytes; a land tile is 2024");
        return {};
    }
    return {Diamond(entry), LandSize, LandSize};
}

// Our own files have the same layout as a game entry, header included, so they share its decoder
// and its checks.
ArtInfo ArtLoader::OurArt(const std::filesystem::path& path) {
    // An unreadable file has had its one warning from Slurp.
    const auto bytes = Slurp(path);
    if (!bytes)
        return {};
    return DecodeStatic(*bytes, FileName(path));
}

ArtInfo ArtLoader::OurLand(const std::filesystem::path& path) {
    const auto bytes = Slurp(path);
    if (!bytes)
        return {};
    return DecodeLand(*bytes, FileName(path));
}

std::optional<std::vector<std::uint8_t>> ArtLoader::Slurp(const std::filesystem::path& path) {
    try {
        std::ifstream in(path, std::ios::binary);
        // The exception is caught below, so a failed open and a failed read end in the same
        // warning. ENOENT stands in when the failed open left no error code.
        if (!in)
            throw std::system_error(errno ? errno : ENOENT, std::generic_category());
        in.exceptions(std::ios::badbit);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        return bytes;
    } catch (const std::exception& e) {
        Log::Warn("could not read " + std::filesystem::absolute(path).string() + ": " + e.what());
        return std::nullopt;
    }
}

std::optional<std::int64_t> ArtLoader::ParseNumber(std::string_view stem) {
    stem = StringHelper::TrimAsciiWhiteSpace(stem);
    if (stem.empty())
        return std::nullopt;
    bool negative = false;
    if (stem.front() == '+' || stem.front() == '-') {
        negative = stem.front() == '-';
        stem.remove_prefix(1);
    }
    // The sign has been removed by now, because from_chars does not accept a plus. It would accept
    // a minus, so a second sign as in "+-5" has to be stopped here.
    if (stem.empty() || stem.front() < '0' || stem.front() > '9')
        return std::nullopt;
    std::int64_t value = 0;
    // The whole stem must be used up, so "12a" is no number. The limit is one higher after a
    // minus, which lets -2147483648 through.
    const auto [end, error] = std::from_chars(stem.data(), stem.data() + stem.size(), value);
    // A number too large for 32 bits does not parse, as an int would not.
    if (error != std::errc() || end != stem.data() + stem.size() ||
        value > INT32_MAX + std::int64_t{negative})
        return std::nullopt;
    return negative ? -value : value;
}

std::map<std::uint32_t, std::filesystem::path>
ArtLoader::Gather(const std::filesystem::path& folder, std::string_view extension, std::int64_t limit) {
    std::map<std::uint32_t, std::filesystem::path> table;
    std::error_code error;
    // A missing folder is normal and gives an empty table without a warning.
    if (!std::filesystem::is_directory(folder, error))
        return table;
    try {
        for (const auto& item : std::filesystem::directory_iterator(folder)) {
            std::error_code itemError;
            // The extension is compared exactly, including case: with ".art" a file named "5.ART"
            // is passed over.
            if (!item.is_regular_file(itemError) || item.path().extension() != extension)
                continue;
            const auto number = ParseNumber(item.path().stem().string());
            if (!number || *number < 0 || *number >= limit)
                continue;
            // Leading zeros do not count, so "7.art" and "007.art" share key 7, and the
            // directory's order decides which one stays. The absolute path keeps working if the
            // current directory changes.
            table[static_cast<std::uint32_t>(*number)] = std::filesystem::absolute(item.path());
        }
    } catch (const std::filesystem::filesystem_error& e) {
        // Files found before the failure stay in the table.
        Log::Warn("could not list " + folder.string() + ": " + e.what());
    }
    return table;
}
