// WMapMarker and WMapMarkerFile: the world map's named points and the files they come from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Texture2D;
}

struct WMapMarker {
    std::u16string Name;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t FacetIndex = 0;
    // The colour name as the user markers file writes it; empty for the other formats.
    std::u16string ColorText;
    // Packed colour of the dot; 0 draws no dot.
    std::uint32_t Color = 0;
    // Shared with the icon table of the load that made the marker.
    std::shared_ptr<Platform::Texture2D> IconTexture;
    std::u16string IconKey;
    // Below this zoom index the marker is a dot (or nothing without a colour).
    std::int32_t MinZoomIndex = 3;
};

struct WMapMarkerFile {
    std::u16string Name;
    std::filesystem::path Path;
    std::vector<WMapMarker> Markers;
    bool Hidden = false;
    // Only the user markers file.
    bool Editable = false;
};
