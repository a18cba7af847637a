// InterfaceArt: the texture caches the controls draw and hit-test their art with.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/ITextureCaches.h"

class InterfaceArt {
public:
    using Sprite = ITextureCaches::Sprite;

    // The caches of the loaded game; until they are set (and once cleared) nothing is found.
    static ITextureCaches& Get();
    // The caller keeps the caches alive until it clears them with null.
    static void Set(ITextureCaches* caches);

    static Sprite Gump(std::uint32_t id) { return Get().GetGump(id); }
    static bool Exists(std::uint32_t gumpId) { return Gump(gumpId).Texture != nullptr; }
    // (x, y) relative to the picture.
    static bool PickGump(std::uint32_t id, std::int32_t x, std::int32_t y) {
        return Get().PickGump(id, x, y);
    }
    // The item art of a static graphic.
    static Sprite Static(std::uint16_t graphic) {
        return Get().GetArt(graphic + ITextureCaches::StaticArtBase);
    }
    static bool PickStatic(std::uint16_t graphic, std::int32_t x, std::int32_t y) {
        return Get().PickArt(graphic, x, y);
    }
    // One warning line for a control that removes itself because its picture is missing, so a run
    // shows what its windows lack; nothing while no game's caches are set.
    static void ReportDropped(std::string_view control, std::uint32_t gumpId);
    static void ReportDroppedStatic(std::string_view control, std::uint16_t graphic);
    // The tile data's partial-hue flag of a static graphic; false beyond the table.
    static bool IsPartialHue(std::uint16_t graphic);
};
