// The art loader: land tiles and statics from the game's art file and the product's own art files.
//
// Art numbers 0 to 0x3FFF are land tiles (a 44 × 44 diamond of 1,012 stored
// 15-bit colours); 0x4000 + g is static graphic g (an 8-byte header with
// width and height, a row table and runs). Nothing decoded is kept: each
// GetArt decodes into a new array. Decoding never reads outside the bytes it
// is given: a static whose rows or runs leave the entry or its image, or whose
// size is outside 1 to 1,024, gives an empty image and one warning.
#pragma once

#include "base/art/ArtInfo.h"
#include "base/files/EOFile.h"
#include "base/files/EOFileLoader.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ArtLoader : public EOFileLoader {
public:
    static constexpr std::uint32_t LandCount = 0x4000;
    static constexpr std::int32_t LandSize = 44;
    static constexpr std::int32_t LandBytes = 2024;
    static constexpr std::int32_t MaxStaticSize = 1024;
    static constexpr std::int64_t OwnStaticLimit = 65536;
    static constexpr std::int64_t OwnLandLimit = 16384;

    explicit ArtLoader(const EOFileFolder& folder);
    ~ArtLoader() override;

    // Opens the game art file (packed or MUL pair), fills its entries, scans own art.
    // Throws FileNotFoundError (naming art.mul or artidx.mul) when no art file exists.
    void Load() override;
    // Rescans Art/Statics and Art/Land of the game folder; replaces both tables.
    void LoadOurs();
    ArtInfo GetArt(std::uint32_t number);
    void ClearResources() override;

    EOFile* get_File() const { return file_.get(); }
    const std::map<std::uint32_t, std::filesystem::path>& get_OwnStatics() const { return ownStatics_; }
    const std::map<std::uint32_t, std::filesystem::path>& get_OwnLand() const { return ownLand_; }

    // ---- Shared with the gump loader: own-file scanning and reading ----

    // Every "<n><extension>" file directly in `folder` with 0 <= n < limit, by n;
    // a later file of the same number replaces the earlier one.
    static std::map<std::uint32_t, std::filesystem::path>
    Gather(const std::filesystem::path& folder, std::string_view extension, std::int64_t limit);
    // A file name stem as a whole decimal integer (white space around it and a sign allowed).
    static std::optional<std::int64_t> ParseNumber(std::string_view stem);
    // The whole file, or nothing with the warning "could not read <path>: <why>".
    static std::optional<std::vector<std::uint8_t>> Slurp(const std::filesystem::path& path);
    // The bytes of an entry in its own file (the table's file when it names none),
    // cut to what the file holds.
    static std::span<const std::uint8_t> EntryBytes(const EOFile* owner, const EOFileIndex& entry);

    // ---- Pure decoders over entry bytes ----

    // The 44 × 44 land tile of 2,024 bytes; stored 0 is opaque black.
    static std::vector<std::uint32_t> Diamond(std::span<const std::uint8_t> bytes);
    // The rows of a static, `data` starting at its row table. Nothing when a row
    // or a run lies outside `data` or a pixel would land outside the image.
    static std::optional<std::vector<std::uint32_t>> Runs(std::span<const std::uint8_t> data,
                                                          std::int32_t width, std::int32_t height);
    // A whole static entry (header included); `name` labels the warnings.
    static ArtInfo DecodeStatic(std::span<const std::uint8_t> entry, const std::string& name);
    // A whole land entry; fewer than 2,024 bytes gives nothing and a warning.
    static ArtInfo DecodeLand(std::span<const std::uint8_t> entry, const std::string& name);

    static ArtInfo OurArt(const std::filesystem::path& path);
    static ArtInfo OurLand(const std::filesystem::path& path);

private:
    ArtInfo LoadArt(const EOFileIndex& entry, std::uint32_t number) const;
    ArtInfo LoadLand(const EOFileIndex& entry, std::uint32_t number) const;

    std::unique_ptr<EOFile> file_;
    std::map<std::uint32_t, std::filesystem::path> ownStatics_;
    std::map<std::uint32_t, std::filesystem::path> ownLand_;
};
