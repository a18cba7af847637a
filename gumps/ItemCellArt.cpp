// ItemCellArt: item art fitted into cells, their frames and fills.
#include "gumps/ItemCellArt.h"

#include "game/World.h"
#include "render/EldmoorBatcher2D.h"
#include "render/SolidColorTextureCache.h"
#include "ui/IUIRenderLists.h"
#include "ui/InterfaceArt.h"

// QueueItem calls this once for the width and once for the height, so the axes are independent and
// proportions may change: 80 by 20 art in a 50 by 50 area becomes 50 by 20. Smaller art is centred
// with whole-number halves: 30 in 45 gives 22 - 15 = 7 on the left and 8 on the right.
void ItemCellArt::Fit(std::int32_t bounds, std::int32_t area, std::int32_t& offset, std::int32_t& size) {
    if (bounds < area) {
        offset = area / 2 - bounds / 2;
        size = bounds;
    } else {
        offset = 0;
        size = area;
    }
}

void ItemCellArt::QueueItem(IUIRenderLists& lists, const World& world, std::uint16_t graphic,
                            const Platform::Rectangle& area, Platform::Vector3 hue, float depth) {
    const InterfaceArt::Sprite art = InterfaceArt::Static(graphic);
    if (!art.Texture)
        return;
    Platform::Rectangle bounds = world.Services().ArtOpaqueBounds(graphic);
    // Empty opaque bounds would give nothing to draw, so the whole sprite is used in their place.
    if (bounds.width <= 0 || bounds.height <= 0)
        bounds = {0, 0, art.Source.width, art.Source.height};
    // The opaque bounds count from the sprite's own corner, so the sprite's position in its
    // texture is added to get the source rectangle.
    const Platform::Rectangle source{art.Source.x + bounds.x, art.Source.y + bounds.y, bounds.width,
                                     bounds.height};
    std::int32_t dx = 0, dy = 0, w = 0, h = 0;
    Fit(bounds.width, area.width, dx, w);
    Fit(bounds.height, area.height, dy, h);
    const Platform::Rectangle target{area.x + dx, area.y + dy, w, h};
    lists.AddGumpWithAtlas([texture = art.Texture, target, source, hue, depth](EldmoorBatcher2D& batcher) {
        batcher.Draw(*texture, target, hue, depth, source);
        return true;
    });
}

void ItemCellArt::QueueOutline(IUIRenderLists& lists, std::uint32_t colour, const Platform::Rectangle& area,
                               Platform::Vector3 hue, float depth) {
    // The values are copied because the callback runs after this method has returned.
    lists.AddGumpNoAtlas([colour, area, hue, depth](EldmoorBatcher2D& batcher) {
        const Platform::Texture2D* texture = SolidColorTextureCache::GetTexture(colour);
        if (!texture)
            return false;
        batcher.DrawRectangle(*texture, area.x, area.y, area.width, area.height, hue, depth);
        return true;
    });
}

void ItemCellArt::QueueFill(IUIRenderLists& lists, std::uint32_t colour, const Platform::Rectangle& area,
                            float alpha, float depth) {
    lists.AddGumpNoAtlas([colour, area, alpha, depth](EldmoorBatcher2D& batcher) {
        const Platform::Texture2D* texture = SolidColorTextureCache::GetTexture(colour);
        if (!texture)
            return false;
        // The third component of the hue vector carries the alpha; the first two stay zero, so the
        // colour comes from the texture.
        batcher.Draw(*texture, area, {0, 0, alpha}, depth);
        return true;
    });
}
