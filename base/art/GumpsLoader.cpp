// The gump loader: interface pictures from the game's gump file, gump.def and the product's own gump files.
#include "base/art/GumpsLoader.h"

#include "base/art/ArtLoader.h"
#include "base/art/ExpandColor15.h"
#include "base/art/HuesLoader.h"
#include "core/Log.h"
#include "base/files/EOFileEop.h"
#include "base/files/EOFileFolder.h"
#include "base/files/EOFileMul.h"
#include "base/io/BwtDecompress.h"
#include "base/io/DefReader.h"
#include "base/io/LittleEndian.h"
#include "base/io/ZLib.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Sizes read from data pass through here before pixels are allocated. A header value above the
// signed 32-bit range has turned negative by then and fails the lower bound.
bool SizeIsSound(std::int32_t width, std::int32_t height) {
    return width >= 1 && width <= GumpsLoader::MaxSize && height >= 1 && height <= GumpsLoader::MaxSize;
}

std::string ClaimText(const std::string& name, std::int32_t width, std::int32_t height) {
    return name + " claims to be " + std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

GumpsLoader::GumpsLoader(const EOFileFolder& folder) : EOFileLoader(folder) {}

GumpsLoader::~GumpsLoader() = default;

// The order matters: ApplyGumpDef looks for empty entries and copies filled ones, so it has to run
// after FillEntries.
void GumpsLoader::Load() {
    const std::filesystem::path packed = get_Folder().GetEOFilePath("gumpartLegacyMUL.eop");
    if (get_Folder().get_IsEOPInstallation() && IsFile(packed)) {
        file_ = std::make_unique<EOFileEop>(packed, "build/gumpartlegacymul/{0:D8}.tga", true);
        packedGumps_ = true;
    } else {
        std::filesystem::path data = get_Folder().GetEOFilePath("gumpart.mul");
        // The name is tried in a second spelling for file systems that tell upper and lower case
        // apart.
        if (!IsFile(data))
            data = get_Folder().GetEOFilePath("Gumpart.mul");
        std::filesystem::path index = get_Folder().GetEOFilePath("gumpidx.mul");
        if (!IsFile(index))
            index = get_Folder().GetEOFilePath("Gumpidx.mul");
        file_ = std::make_unique<EOFileMul>(data, index);
        packedGumps_ = false;
    }
    file_->FillEntries();
    LoadOurs();
    ApplyGumpDef();
}

void GumpsLoader::LoadOurs() {
    const std::filesystem::path folder = get_Folder().get_BasePath() / "Gumps";
    ownGumps_ = ArtLoader::Gather(folder, ".gump", OwnLimit);
    if (!ownGumps_.empty())
        Log::Trace(std::to_string(ownGumps_.size()) + " gump(s) of our own in " +
                   std::filesystem::absolute(folder).string());
}

// A line gives a target, a group of candidates and a hue. For "5 {10 11} 33" with 5 and 10 empty,
// entry 5 becomes a copy of entry 11 with hue 33. Entries change as lines are read, so a later
// line can draw on a target filled by an earlier one.
void GumpsLoader::ApplyGumpDef() {
    const std::filesystem::path path = get_Folder().GetEOFilePath("gump.def");
    if (!IsFile(path))
        return;
    auto& entries = file_->get_Entries();
    const auto inTable = [&](std::int32_t n) {
        return n >= 0 && n <= 65535 && static_cast<std::size_t>(n) < entries.size();
    };
    DefReader reader(path, 3);
    while (reader.Next()) {
        const std::int32_t target = reader.ReadInt();
        // A gump that has data of its own is not replaced.
        if (!inTable(target) || entries[static_cast<std::size_t>(target)].Length > 0)
            continue;
        const auto group = reader.ReadGroup();
        if (!group)
            continue;
        for (const std::int32_t candidate : *group) {
            if (!inTable(candidate) || file_->GetValidRefEntry(candidate).Length <= 0)
                continue;
            EOFileIndex copy = entries[static_cast<std::size_t>(candidate)];
            // The hue follows the group on the line, so it is read only once a usable candidate is
            // found. The break below keeps it from being read again for the next candidate.
            copy.Hue = static_cast<std::uint16_t>(reader.ReadInt());
            entries[static_cast<std::size_t>(target)] = copy;
            break;
        }
    }
    reader.Dispose();
}

void GumpsLoader::ClearResources() {
    if (file_)
        file_->Dispose();
}

// Our own file comes first, and the game's entry is used when that file gives no image. Game
// entries take their size from the table when stored plain, and from the first 8 inflated bytes
// when compressed.
GumpInfo GumpsLoader::GetGump(std::uint32_t number) {
    if (const auto own = ownGumps_.find(number); own != ownGumps_.end()) {
        GumpInfo gump = ReadOurs(own->second);
        if (gump.Width > 0)
            return gump;
    }
    if (!file_ || number > 65535)
        return {};
    const EOFileIndex& entry = file_->GetValidRefEntry(static_cast<std::int32_t>(number));
    const bool bwt = entry.Compression() == CompressionType::ZlibBwt;
    // A ZlibBwt entry may lack a size in the table, since its real size is known only after
    // inflating.
    if (!bwt && entry.Width <= 0 && entry.Height <= 0)
        return {};
    const std::span<const std::uint8_t> stored = ArtLoader::EntryBytes(file_.get(), entry);
    const std::string name = "gump " + std::to_string(number);
    HueColor hueColor;
    // Without a hue or a hue table the function stays empty, and Decode then leaves the colours as
    // they are.
    if (const HuesLoader* hues = get_Folder().get_Hues(); hues != nullptr && entry.Hue != 0)
        hueColor = [hues](std::uint16_t colour, std::uint16_t hue) { return hues->GetColor16(colour, hue); };
    if (entry.CompressionFlag == 0) {
        if (!SizeIsSound(entry.Width, entry.Height)) {
            Log::Warn(ClaimText(name, entry.Width, entry.Height));
            return {};
        }
        return Decode(stored, entry.Width, entry.Height, entry.Hue, hueColor);
    }

    // The length is checked before it sets the size of the buffer below.
    if (entry.DecompressedLength <= 0 || entry.DecompressedLength > MaxDecompressedLength) {
        Log::Warn(name + " claims to inflate to " + std::to_string(entry.DecompressedLength) + " bytes");
        return {};
    }
    std::vector<std::uint8_t> inflated(static_cast<std::size_t>(entry.DecompressedLength));
    if (ZLib::Decompress(stored.data(), static_cast<std::int32_t>(stored.size()), inflated.data(),
                         entry.DecompressedLength) != 0)
        return {};
    // These entries are packed twice: the zlib output is itself the input of the second step. The
    // result replaces the buffer and may differ in length from DecompressedLength.
    if (bwt) {
        try {
            inflated = BwtDecompress::Decompress(inflated);
        } catch (const BwtDecompress::Error&) {
            return {};
        }
    }
    // The view is taken only now because the step above may have replaced the buffer, which would
    // leave an earlier view dangling.
    const std::span<const std::uint8_t> bytes = inflated;
    // Data too short for a size reads as 0 and is refused by the size check below.
    const std::int32_t width =
        bytes.size() >= 4 ? static_cast<std::int32_t>(LittleEndian::UInt32(bytes, 0)) : 0;
    const std::int32_t height =
        bytes.size() >= 8 ? static_cast<std::int32_t>(LittleEndian::UInt32(bytes, 4)) : 0;
    // Later size queries (the entry table is read elsewhere) see the real size.
    EOFileIndex& record = file_->get_Entries()[number];
    // A size already in the table is kept. The decoding below uses the size from the data either
    // way.
    if (record.Width <= 0)
        record.Width = width;
    if (record.Height <= 0)
        record.Height = height;
    if (!SizeIsSound(width, height)) {
        Log::Warn(ClaimText(name, width, height));
        return {};
    }
    return Decode(bytes.subspan(std::min<std::size_t>(8, bytes.size())), width, height, entry.Hue, hueColor);
}

// Everything is counted in units of 4 bytes. The data opens with one unit per row giving where its
// runs start, counted from the start of the data, table included; a run is a 16-bit colour and a
// 16-bit count.
GumpInfo GumpsLoader::Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                             std::uint16_t hue, const HueColor& hueColor) {
    if (width <= 0 || height <= 0)
        return {};
    const auto rows = static_cast<std::size_t>(height);
    const std::size_t total = static_cast<std::size_t>(width) * rows;
    GumpInfo gump{std::vector<std::uint32_t>(total, 0), width, height};
    const std::size_t units = data.size() / 4;
    // A table that the data cannot hold reads as all 0: every row starts at the table.
    const bool haveTable = units >= rows;
    const auto tableAt = [&](std::size_t r) -> std::size_t {
        return haveTable ? LittleEndian::UInt32(data, 4 * r) : 0;
    };
    const bool hued = hue != 0 && hueColor;
    std::uint32_t* pixels = gump.Pixels.data();
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t start = tableAt(r);
        // A row ends where the next one starts, and the last ends with the data. With two rows,
        // starts 2 and 4 and 7 units in total, row 0 has units 2 and 3 and row 1 has 4 to 6. A
        // start at or past the end leaves the row transparent.
        const std::size_t end = std::min(r + 1 < rows ? tableAt(r + 1) : units, units);
        // The position is set afresh for each row, so runs that fall short leave the rest of that
        // row transparent.
        std::size_t index = r * static_cast<std::size_t>(width);
        for (std::size_t run = start; run < end && index < total; ++run) {
            std::uint16_t colour = LittleEndian::UInt16(data, 4 * run);
            const std::size_t count = LittleEndian::UInt16(data, 4 * run + 2);
            // Colour 0 means transparent and is kept from the hue, which could otherwise turn it
            // into a visible colour.
            if (hued && colour != 0)
                colour = hueColor(colour, hue);
            const std::uint32_t value = colour == 0 ? 0 : ExpandColor15(colour) | 0xFF000000u;
            // The last run is cut at the end of the image: with 5 pixels left, a count of 10
            // writes 5.
            const std::size_t n = std::min(count, total - index);
            std::fill_n(pixels + index, n, value);
            index += n;
        }
    }
    return gump;
}

// The layout is that of an inflated game entry: width and height in 4 bytes each, then the row
// table and runs. No hue is applied.
GumpInfo GumpsLoader::DecodeOwn(std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() < 8) {
        Log::Warn(name + " is too short to be a gump");
        return {};
    }
    const auto width = static_cast<std::int32_t>(LittleEndian::UInt32(bytes, 0));
    const auto height = static_cast<std::int32_t>(LittleEndian::UInt32(bytes, 4));
    if (!SizeIsSound(width, height)) {
        Log::Warn(ClaimText(name, width, height));
        return {};
    }
    // The subtraction cannot wrap because at least 8 bytes are known to be there. Without this
    // test Decode would accept a table that is cut short and read its rows as starting at 0.
    if ((bytes.size() - 8) / 4 < static_cast<std::size_t>(height)) {
        Log::Warn(name + " has no room for " + std::to_string(height) + " rows");
        return {};
    }
    return Decode(bytes.subspan(8), width, height, 0);
}

// A failure gives a gump of width 0, which tells GetGump to go on to the game's file.
GumpInfo GumpsLoader::ReadOurs(const std::filesystem::path& path) {
    const auto bytes = ArtLoader::Slurp(path);
    if (!bytes)
        return {};
    return DecodeOwn(*bytes, path.filename().string());
}
