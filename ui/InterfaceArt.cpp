// InterfaceArt: the texture caches the controls draw and hit-test their art with.
#include "ui/InterfaceArt.h"

#include "base/maps/TileDataLoader.h"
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
    return graphic < tiles.size() && tiles[graphic].get_IsPartialHue();
}
