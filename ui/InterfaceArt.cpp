// InterfaceArt: the texture caches the controls draw and hit-test their art with.
#include "ui/InterfaceArt.h"

#include <string>

#include "base/maps/TileDataLoader.h"
#include "core/Log.h"
#include "game/NullTextureCaches.h"

namespace {

ITextureCaches* current = nullptr;

} // namespace

ITextureCaches& InterfaceArt::Get() {
    static NullTextureCaches none;
    return current ? *current : none;
}

void InterfaceArt::Set(ITextureCaches* caches) {
    current = caches;
}

bool InterfaceArt::IsPartialHue(std::uint16_t graphic) {
    const auto& tiles = TileDataLoader::StaticData;
    // The size test has to come first: in a table of 100 entries, graphic 100 answers false
    // instead of reading past the end.
    return graphic < tiles.size() && tiles[graphic].get_IsPartialHue();
}

void InterfaceArt::ReportDropped(std::string_view control, std::uint32_t gumpId) {
    if (current)
        Log::Warn("Interface: a " + std::string(control) + " removed itself: gump " + std::to_string(gumpId) +
                  " is missing");
}

void InterfaceArt::ReportDroppedStatic(std::string_view control, std::uint16_t graphic) {
    if (current)
        Log::Warn("Interface: a " + std::string(control) + " removed itself: item art " +
                  std::to_string(graphic) + " is missing");
}
