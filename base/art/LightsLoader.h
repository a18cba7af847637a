// The light loader: grey glow pictures from light.mul, sized by their index records.
//
// An entry is Width × Height bytes; byte b gives intensity b for b <= 31,
// else (NOT b) AND 31. Intensity v shows as grey v × 8, 0 as transparent.
#pragma once

#include "base/files/EOFile.h"
#include "base/files/EOFileLoader.h"
#include "base/art/LightInfo.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

class LightsLoader : public EOFileLoader {
public:
    explicit LightsLoader(const EOFileFolder& folder);
    ~LightsLoader() override;

    // Throws std::filesystem::filesystem_error naming light.mul or lightidx.mul when missing.
    void Load() override;
    LightInfo GetLight(std::uint32_t index) const;
    void ClearResources() override;

    EOFile* get_LightFile() const { return lightFile_.get(); }

    static constexpr std::uint8_t Intensity(std::uint8_t b) {
        return b <= 31 ? b : static_cast<std::uint8_t>(~b & 31);
    }
    // `bytes` must hold width × height bytes.
    static LightInfo Decode(std::span<const std::uint8_t> bytes, std::int32_t width, std::int32_t height);

private:
    std::unique_ptr<EOFile> lightFile_;
};
