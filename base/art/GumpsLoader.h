// The gump loader: interface pictures from the game's gump file, gump.def and the product's own gump files.
//
// Gump data is a row table (one u32 per row: where its runs start, in 4-byte
// units from the table's start) and runs (u16 15-bit colour, u16 count). Runs
// flow on into the next row and are cut at the end of the image; nothing is
// read outside the data. A size outside 1 to 4,096 gives an empty image and one
// warning. Nothing decoded is kept: each GetGump decodes into a new array.
#pragma once

#include "base/files/EOFile.h"
#include "base/files/EOFileLoader.h"
#include "base/art/GumpInfo.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class GumpsLoader : public EOFileLoader {
public:
    // The hued 15-bit colour of a 15-bit colour (the hues loader's GetColor16).
    using HueColor = std::function<std::uint16_t(std::uint16_t colour, std::uint16_t hue)>;

    static constexpr std::int32_t MaxSize = 4096;
    static constexpr std::int64_t OwnLimit = 65536;
    // Far above any real gump (4,096 × 4,096 runs of 4 bytes, plus its table);
    // a larger decompressed length is refused before allocating.
    static constexpr std::int32_t MaxDecompressedLength = 8 + 4 * MaxSize + 4 * MaxSize * MaxSize;

    explicit GumpsLoader(const EOFileFolder& folder);
    ~GumpsLoader() override;

    // Opens the game gump file, fills its entries, scans own gumps, applies gump.def.
    // A missing MUL pair throws the file system's error.
    void Load() override;
    void LoadOurs();
    GumpInfo GetGump(std::uint32_t number);
    void ClearResources() override;

    EOFile* get_File() const { return file_.get(); }
    bool get_PackedGumps() const { return packedGumps_; }
    const std::map<std::uint32_t, std::filesystem::path>& get_OwnGumps() const { return ownGumps_; }

    // ---- Pure decoders ----

    // `data` starts at the row table. Hue 0 (or no hueColor) leaves colours as stored.
    static GumpInfo Decode(std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                           std::uint16_t hue, const HueColor& hueColor = {});
    // A whole own gump file's bytes (width, height, then the data); `name` labels the warnings.
    static GumpInfo DecodeOwn(std::span<const std::uint8_t> bytes, const std::string& name);
    static GumpInfo ReadOurs(const std::filesystem::path& path);

private:
    void ApplyGumpDef();

    bool packedGumps_ = false;
    std::unique_ptr<EOFile> file_;
    std::map<std::uint32_t, std::filesystem::path> ownGumps_;
};
